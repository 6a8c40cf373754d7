/*
 * Turns the window's fields into a search packet and shows the results kept in g_session, which
 * also holds the more-pages flag, the searches left and the chosen shop. Find runs Search, which
 * builds and posts the request and leaves the window in its searching state; the outcome comes
 * back as kWndMsgRefreshState with a status code, handled by UpdateStatus. The same message with a
 * at 0 only brings the page buttons and the picture up to date. Hovering and clicking go through
 * PickRow, which maps a point to a result on the current page. OnDraw also enables and disables
 * the find button and the fields, so control state follows the item name at each redraw.
 */
#include "ui/windows/items/store_search_wnd.h"

#include <cstring>
#include <new>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "common/format.h"
#include "common/number_text.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "session/game_session.h"
#include "session/item_tables.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/text_button.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/framework/window_text.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kPartialCheck = kCheckBox;
constexpr int kSpecialKind = 1;
constexpr int kTypeLabels[2] = {1778, 1779};
constexpr int kMsgTitle = 1780, kMsgSpecial = 1307, kMsgNeedName = 1809, kMsgNoItem = 1799;
constexpr int kMsgNoCard = 1812, kMsgTooMany = 1784, kMsgBadPrice = 1804, kMsgFound = 1803;
constexpr int kMsgNoResult = 1798, kMsgBlocked = 1800, kMsgShopGone = 1797, kMsgSearching = 1102;
constexpr int kMsgLeft = 1802, kMsgAskSelect = 1785, kMsgCardTip = 1801, kMsgPartial = 1788;
constexpr int kStatusFound = 0, kStatusTooMany = 1, kStatusNone = 2, kStatusBlocked = 3;
constexpr int kStatusShopGone = 4, kStatusFirstPage = 341;
constexpr int kEditX[4] = {100, 187, 275, 364};
constexpr uint32_t kRed = 0x0000FF;

// Returned by reference because UpdateStatus clears the flag through it as well as reading it.
uint8_t& MorePages() {
    return g_session.m_storeSearchState[ItemsState::kStoreSearchMorePages];
}

int SearchesLeft() {
    return g_session.m_storeSearchState[ItemsState::kStoreSearchesLeft];
}

// The shop id and its mark are reset together, so no mark stays behind for a shop that is no
// longer chosen.
void ResetSelectedShop() {
    g_session.m_selectedStoreId = -1;
    g_session.m_storeSearchMarkX = g_session.m_storeSearchMarkY = -1;
}

void Post(uint8_t* packet, int length) {
    ConnectionInstance()->PostPacket(length, packet);
}

// Only for packets that consist of their id alone: the length comes from the connection's table
// while the array here holds just two bytes.
void PostBare(uint16_t id) {
    uint8_t packet[2] = {uint8_t(id), uint8_t(id >> 8)};
    Post(packet, CVelConnection::PacketLengthOf(id));
}

// Writes the low byte first, so 0x12345678 becomes 78 56 34 12. Going byte by byte lets it write
// at odd offsets such as packet[5].
void PutU32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(v >> (8 * i));
}

// The text cut to whole characters within a pixel width, "..." after a cut when asked.
std::string CutToWidth(const std::string& text, int width, bool dots) {
    if (UIWindow::GetTextWidth(text.c_str(), text.size(), 0, 12, false) <= width)
        return text;
    // The dots are paid for out of the width before any character is measured: if they take 9 of
    // 100 pixels, the text itself gets 91.
    const int room = width - (dots ? UIWindow::GetTextWidth("...", 3, 0, 12, false) : 0);
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    const char* fit = begin;
    for (const char* p = begin; p < end;) {
        // Stepping with TextNextChar keeps a multi-byte character from being split. The whole
        // prefix is measured each time, and fit stays at the last end that still had room; when
        // not even the first character fits, only the dots or an empty text remain.
        const char* n = TextNextChar(p, end);
        if (UIWindow::GetTextWidth(begin, size_t(n - begin), 0, 12, false) > room)
            break;
        fit = p = n;
    }
    return std::string(begin, fit) + (dots ? "..." : "");
}

// Returns null when the allocation fails, which is why the edits are tested before each use
// elsewhere.
UIEditCtrl* MakeEdit(UIWindow* parent, int x) {
    auto* edit = new (std::nothrow) UIEditCtrl();
    if (!edit)
        return nullptr;
    edit->Create(76, 16);
    edit->Move(x, 36);
    edit->SetLimit(50);
    edit->SetBackColor(232, 232, 232);
    edit->SetFrameColor(192, 192, 192);
    parent->AddChild(edit);
    return edit;
}

UITextButton* MakePageButton(UIWindow* parent, int msg, int id) {
    auto* button = new (std::nothrow) UITextButton();
    if (!button)
        return nullptr;
    button->SetText(GetMsgStr(msg), 0x8E8E8E, 0, 12, 0, 0);
    button->m_hoverColour = 0xEFB700;
    // The width is set from the text here, so callers place the button only afterwards; OnCreate
    // needs m_w to put the previous-page button left of the centre.
    button->FitToText();
    button->m_id = id;
    parent->AddChild(button);
    return button;
}

} // namespace

bool ReadSearchPrice(const char* text, int& value) {
    // Set first, so an empty text and every refused one leave 0 in value.
    value = 0;
    if (!text || !*text)
        return true;
    long long n = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        n = n * 10 + (*p - '0');
        // Testing after each digit stops the number long before a long long could overflow,
        // however long the text is. 2147483647 passes and 2147483648 is refused.
        if (n > 0x7FFFFFFF)
            return false;
    }
    // Digits alone are not enough: "007" reads as 7, prints back as "7" and so is refused, while
    // "0" passes.
    if (FormatString("%d", int(n)) != text)
        return false;
    value = int(n);
    return true;
}

UISerachStoreInfoWnd::UISerachStoreInfoWnd() = default;
UISerachStoreInfoWnd::~UISerachStoreInfoWnd() = default;

void UISerachStoreInfoWnd::OnCreate(int w, int h) {
    for (int i = 0; i < 2; ++i) {
        // A control that could not be allocated is left out and its pointer stays null; the rest
        // of the window is still built.
        if (!(m_radios[i] = new (std::nothrow) UIRadioBtn()))
            continue;
        m_radios[i]->Create(w / 2, 12);
        m_radios[i]->Move(10 + 40 * i, 40);
        m_radios[i]->SetText(GetMsgStr(kTypeLabels[i]));
        m_radios[i]->m_state = i == m_searchType;
        AddChild(m_radios[i]);
    }
    m_itemNameEdit = MakeEdit(this, kEditX[0]);
    m_cardNameEdit = MakeEdit(this, kEditX[1]);
    if (m_cardNameEdit)
        m_cardNameEdit->m_toolTip = GetMsgStr(kMsgCardTip);
    m_minPriceEdit = MakeEdit(this, kEditX[2]);
    m_maxPriceEdit = MakeEdit(this, kEditX[3]);
    if ((m_partialCheck = new (std::nothrow) UICheckBox())) {
        m_partialCheck->Create(160, 12);
        m_partialCheck->Move(100, 60);
        m_partialCheck->SetBitmapsAndLabel(UIPathText("유저인터페이스\\checkbox_1.bmp").c_str(),
                                           UIPathText("유저인터페이스\\checkbox_0.bmp").c_str(),
                                           GetMsgStr(kMsgPartial));
        m_partialCheck->SetCheckNoNotify(m_partialMatch);
        AddChild(m_partialCheck);
    }
    m_findButton = MakeStateButton(this, "유저인터페이스\\btn_find", w - 45, 56, kFind);
    // The two page buttons keep 20 pixels clear on each side of the centre, where OnDraw prints
    // the page number.
    if ((m_prevButton = MakePageButton(this, 1053, kPrevPage)))
        m_prevButton->Move(w / 2 - m_prevButton->m_w - 20, h - 21);
    if ((m_nextButton = MakePageButton(this, 1054, kNextPage)))
        m_nextButton->Move(w / 2 + 20, h - 21);
    MakeBaseButton();
    MakeCloseButton(nullptr, w);
    // Comes last because it sets the state of the page buttons, which must exist by then. On page
    // 1 the previous button starts out disabled.
    SendMsg(this, kWndMsgRefreshState, 0, 0, 0, 0);
}

void UISerachStoreInfoWnd::SetStatus(int msg) {
    m_status = GetMsgStr(msg);
}

void UISerachStoreInfoWnd::EnableFind(bool on) {
    // Drawing asks for the state each time; only a change redraws the button.
    if (m_findButton && m_findButton->m_disabled != (on ? 0 : 1))
        m_findButton->SetDisabled(on ? 0 : 1);
}

// The checks run in the order name, card, count, prices, and the first that fails ends the build,
// so the status names one problem at a time. Names are turned into item ids here, and the packet
// carries the ids instead of the text.
std::vector<uint8_t> UISerachStoreInfoWnd::BuildSearchRequest() {
    const char* name = m_itemNameEdit ? m_itemNameEdit->GetText() : "";
    if (!name || !*name) {
        SetStatus(kMsgNeedName);
        return {};
    }
    const std::vector<int> items = FindItemIdsByName(name, false, m_partialMatch != 0);
    if (items.empty()) {
        SetStatus(kMsgNoItem);
        return {};
    }
    std::vector<int> cards;
    const char* card = m_cardNameEdit ? m_cardNameEdit->GetText() : "";
    // An empty card field is no error; it leaves the list empty and the packet then says 0 cards.
    if (card && *card) {
        cards = FindItemIdsByName(card, true, m_partialMatch != 0);
        if (cards.empty()) {
            SetStatus(kMsgNoCard);
            return {};
        }
    }
    // The limit covers items and cards together: 15 items with 6 cards make 21 and are refused.
    // This refusal goes through the status code instead of SetStatus, so it is handled like a
    // reply with the same code.
    if (items.size() + cards.size() > size_t(kMaxIds)) {
        SendMsg(this, kWndMsgRefreshState, 1, kStatusTooMany, 0, 0);
        return {};
    }
    int minPrice = 0, maxPrice = 0;
    const char* maxText = m_maxPriceEdit ? m_maxPriceEdit->GetText() : "";
    // The range is compared only when a maximum was typed. With a minimum of 100, an empty maximum
    // passes and is sent as 0, but a typed 0 is refused.
    if (!ReadSearchPrice(m_minPriceEdit ? m_minPriceEdit->GetText() : "", minPrice) ||
        !ReadSearchPrice(maxText, maxPrice) || (maxText && *maxText && maxPrice < minPrice)) {
        SetStatus(kMsgBadPrice);
        return {};
    }
    // Fifteen fixed bytes come before the ids, at two bytes each: 3 items and 1 card give 15 + 2 *
    // 4 = 23.
    const size_t length = 15 + 2 * (items.size() + cards.size());
    if (length > kMaxRequest)
        return {};
    std::vector<uint8_t> packet(length, 0);
    packet[0] = uint8_t(PACKET_CZ_SEARCH_STORE_INFO);
    packet[1] = uint8_t(PACKET_CZ_SEARCH_STORE_INFO >> 8);
    packet[2] = uint8_t(length);
    packet[3] = uint8_t(length >> 8);
    packet[4] = uint8_t(m_searchType);
    // The maximum goes before the minimum. The two counts further on fit in one byte each, as the
    // ids were held to kMaxIds above.
    PutU32(&packet[5], uint32_t(maxPrice));
    PutU32(&packet[9], uint32_t(minPrice));
    packet[13] = uint8_t(items.size());
    packet[14] = uint8_t(cards.size());
    size_t at = 15;
    // The cast gives both pointers the same const type, without which the braced list would not
    // compile. Items must go before cards, since only the counts in bytes 13 and 14 tell where one
    // list ends and the other begins.
    for (const std::vector<int>* ids : {&items, static_cast<const std::vector<int>*>(&cards)})
        for (int id : *ids) {
            packet[at++] = uint8_t(id);
            packet[at++] = uint8_t(id >> 8);
        }
    return packet;
}

void UISerachStoreInfoWnd::Search() {
    // Set before the request is built and left set after a post, so that OnDraw does not enable
    // the find button again while the answer is awaited.
    m_searching = 1;
    EnableFind(false);
    std::vector<uint8_t> packet = BuildSearchRequest();
    if (!packet.empty()) {
        Post(packet.data(), int(packet.size()));
        return;
    }
    // Must be cleared before the refresh below: with no results and m_searching still set,
    // UpdateStatus would replace the reason for the refusal with the searching text.
    m_searching = 0;
    EnableFind(true);
    SendMsg(this, kWndMsgRefreshState, 0, 0, 0, 0);
}

// With done set, code is the outcome of a search and replaces the status text. Without it, code is
// ignored and an existing status stays, unless a search is under way with no results yet.
void UISerachStoreInfoWnd::UpdateStatus(bool done, int code) {
    auto& results = g_session.m_storeSearchResults;
    if (done) {
        m_status.clear();
        switch (code) {
        // Empties the stored results and the more-pages flag, so whatever belongs to the new
        // search has to be stored after this message; anything put there earlier is lost.
        case kStatusFound:
            m_page = 1;
            results.clear();
            MorePages() = 0;
            SetStatus(kMsgFound);
            break;
        case kStatusTooMany:
            SetStatus(kMsgTooMany);
            break;
        case kStatusNone:
            SetStatus(kMsgNoResult);
            break;
        case kStatusBlocked:
            g_windowMgr.ErrorMsg(GetMsgStr(kMsgBlocked), 0, 1, 0, 0, MessageTitle());
            return;
        case kStatusShopGone:
            // The chosen shop is forgotten before the message box opens, so its mark is already
            // reset while the box is up.
            ResetSelectedShop();
            g_windowMgr.ErrorMsg(GetMsgStr(kMsgShopGone), 0, 1, 0, 0, MessageTitle());
            return;
        case kStatusFirstPage:
            m_page = 1;
            break;
        default:
            break;
        }
        m_searching = 0;
        EnableFind(true);
    } else if (results.empty() && m_searching) {
        SetStatus(kMsgSearching);
    }
    if (m_prevButton)
        m_prevButton->SetDisabled(m_page != 1 ? 0 : 1);
    // There is a next page if the server has more or if results beyond this page are already
    // stored. On page 1 without the flag, 10 results disable the button and 11 enable it.
    if (m_nextButton)
        m_nextButton->SetDisabled(MorePages() || kRowsPerPage * m_page < int(results.size()) ? 0
                                                                                             : 1);
    Invalidate();
}

void UISerachStoreInfoWnd::NextPage() {
    m_selectedRow = -1;
    // Stored results are used up before the server is asked. With 20 results, going from page 1 to
    // 2 needs no request, but leaving page 2 does, and only if the more-pages flag is set.
    if (kRowsPerPage * m_page < int(g_session.m_storeSearchResults.size())) {
        ++m_page;
        SendMsg(this, kWndMsgRefreshState, 0, 0, 0, 0);
    } else if (MorePages()) {
        // The page number moves on before the answer arrives, so the table has no rows until the
        // stored results reach past the earlier pages.
        ++m_page;
        PostBare(PACKET_CZ_SEARCH_STORE_INFO_NEXT_PAGE);
    }
}

intptr_t UISerachStoreInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                       intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        switch (a) {
        case kClose:
            PostBare(PACKET_CZ_CLOSE_SEARCH_STORE_INFO);
            ResetSelectedShop();
            // The results live in the session and not in the window, so they would otherwise still
            // be there when the window is opened again.
            g_session.m_storeSearchResults.clear();
            g_windowMgr.DeleteWindow(kSerachStoreInfoWnd);
            return 0;
        case kPartialCheck:
            m_partialMatch = b != 0;
            return 0;
        case kRadio:
            // The radio buttons are told apart by the sender's address. Both are then set from
            // m_searchType, which keeps one of them on and the other off.
            for (int i = 0; i < 2; ++i)
                if (sender && sender == m_radios[i])
                    m_searchType = i;
            for (int i = 0; i < 2; ++i)
                if (m_radios[i])
                    m_radios[i]->SendMsg(this, kWndMsgSetCountMode, i == m_searchType, 0, 0, 0);
            return 0;
        case kFind:
            Search();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
    case kWndMsgRefreshState:
        UpdateStatus(a != 0, int(b));
        return 0;
    case kWndMsgTextClicked:
        // Going back needs no request, because the earlier pages are still in the stored results.
        if (a == kPrevPage) {
            if (m_page > 1) {
                --m_page;
                m_selectedRow = -1;
                SendMsg(this, kWndMsgRefreshState, 0, 0, 0, 0);
            }
        } else if (a == kNextPage) {
            NextPage();
        }
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// The row is marked even where it holds no result, while a point outside the table leaves the old
// mark alone. The pointer leads into the session's list and holds only until that list changes.
const StoreSearchResult* UISerachStoreInfoWnd::PickRow(int x, int y) {
    const auto& results = g_session.m_storeSearchResults;
    if (results.empty() || x <= 5 || x >= m_w - 10 || y <= kTableTop ||
        y >= kTableTop + kRowsPerPage * kRowHeight)
        return nullptr;
    // On page 2, y = 130 gives row (130 - 100) / 25 = 1 and so result 10 + 1 = 11, counted from 0.
    m_selectedRow = (y - kTableTop) / kRowHeight;
    const size_t at = size_t((m_page - 1) * kRowsPerPage + m_selectedRow);
    return at < results.size() ? &results[at] : nullptr;
}

void UISerachStoreInfoWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    const StoreSearchResult* result = PickRow(x, y);
    CMode* mode = g_modeMgr.GetCurMode();
    if (!result)
        return;
    // The ranges follow the columns OnDraw draws, leaving out the dividing lines at 50, 160 and
    // 330. Count and price show no tooltip.
    const bool icon = x >= 6 && x <= 49, shop = x >= 51 && x <= 159, name = x >= 161 && x <= 329;
    if (mode && (icon || shop || name)) {
        // Snapping to steps of 32 pixels keeps the tooltip still during small movements: x = 100
        // gives 72 and y = 150 gives 129, before the change to global coordinates.
        int sx = (x - 40) / 32 * 32 + 40, sy = (y - 17) / 32 * 32 + 1;
        GetGlobalCoor(sx, sy);
        // The table cuts both names to their columns, so the tooltip is where they can be read in
        // full.
        const std::string text = shop ? result->m_shopName : result->m_item.MakeFullName();
        mode->ShowTooltip(text.c_str(), sx, sy, g_session.GetItemListColor(result->m_item));
        if (shop)
            mode->SetCursorAction(2);
    }
    Invalidate();
}

void UISerachStoreInfoWnd::OnLBtnDblClk(int x, int y) {
    const StoreSearchResult* result = PickRow(x, y);
    if (!result || x < 51 || x > 159)
        return;
    // A copy, because the question below waits for an answer and the session's results may change
    // in the meantime, which would leave the pointer dangling.
    const StoreSearchResult chosen = *result;
    if (g_session.m_storeSearchValue == kSpecialKind &&
        g_windowMgr.ErrorMsg(GetMsgStr(kMsgAskSelect), 2, 1, 0, 0, MessageTitle()) != kYes)
        return;
    // The old choice goes before the new request is sent, and the new one is recorded only after
    // the post.
    ResetSelectedShop();
    // Twelve bytes: the packet id, the owner's id at 2, the shop's id at 6 and the low 16 bits of
    // the item id at 10.
    uint8_t packet[12] = {uint8_t(PACKET_CZ_SEARCH_STORE_SELECT),
                          uint8_t(PACKET_CZ_SEARCH_STORE_SELECT >> 8)};
    PutU32(packet + 2, chosen.m_ownerId);
    PutU32(packet + 6, chosen.m_storeId);
    const int itemId = chosen.m_item.GetItemId();
    packet[10] = uint8_t(itemId);
    packet[11] = uint8_t(itemId >> 8);
    Post(packet, CVelConnection::PacketLengthOf(PACKET_CZ_SEARCH_STORE_SELECT));
    // What is kept here is the owner's id, not the m_storeId that was sent along with it.
    g_session.m_selectedStoreId = int(chosen.m_ownerId);
}

void UISerachStoreInfoWnd::OnRBtnDown(int x, int y) {
    const StoreSearchResult* result = PickRow(x, y);
    if (!result || !((x >= 6 && x <= 49) || (x >= 161 && x <= 329)))
        return;
    // The message passes the address of this local, which is gone when the handler returns, so the
    // receiving window must copy whatever it wants to keep.
    const ItemInfo item = result->m_item;
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemCollectionWnd))
        description->SendMsg(this, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

void UISerachStoreInfoWnd::OnDraw() {
    const bool named = m_itemNameEdit && m_itemNameEdit->GetTextLength() > 0;
    // An empty name always disables the button. With a name it comes back only when no search is
    // running, so typing during a search cannot start a second one.
    if (!named)
        EnableFind(false);
    else if (!m_searching)
        EnableFind(true);
    // Card and prices only narrow a search by item name, so they stay disabled until there is one.
    for (UIEditCtrl* edit : {m_cardNameEdit, m_minPriceEdit, m_maxPriceEdit})
        if (edit)
            edit->m_disabled = named ? 0 : 1;
    std::string title = GetMsgStr(kMsgTitle);
    if (g_session.m_storeSearchValue == kSpecialKind)
        title = FormatString("%s(%s)", GetMsgStr(kMsgTitle), GetMsgStr(kMsgSpecial));
    const int top = DrawTitleBar(true, title.c_str(), 0);
    DrawBody(top, 0, nullptr);
    const struct {
        const char* text;
        int x;
    } labels[] = {{"Type", 5}, {"Item", 98}, {"Card", 185}, {"Zeny", 273}};
    for (const auto& label : labels)
        TextOutWithOutline(label.x, 20, label.text, 0, 0x7F3CFF, 0xFFFFFF, 0, 11, false);
    TextOutA(353, 38, "~", 0, 0, 12, 0);
    const std::string leftText = FormatMsg(kMsgLeft, {SearchesLeft()});
    TextOutRight(m_w - 60, 60, leftText.c_str(), 0, 0, 12, 0);

    // Ten rows of 25 plus 21 for the header make 271, so the frame runs from 80 to about 351, just
    // past the last row that PickRow accepts.
    const int tableH = kRowsPerPage * kRowHeight + 21;
    DrawBox(5, 80, m_w - 10, 20, 0xDFFFFE);
    DrawRoundFrame(5, 80, m_w - 10, tableH, 0xC0C0C0);
    DrawFrame(50, 80, 110, 21, 0xC0C0C0);
    DrawFrame(330, 80, 30, 21, 0xC0C0C0);
    DrawBox(5, 100, m_w - 10, 1, 0xC0C0C0);
    // A text 30 pixels wide in the column at 50 with width 110 starts at 50 + 40 = 90. The sum may
    // go negative, in which case the text sticks out evenly on both sides.
    auto centred = [this](const char* text, int x, int width, int y, uint32_t colour) {
        const int tw = GetTextWidth(text, 0, 0, 12, false);
        TextOutA(x + (width - tw) / 2, y, text, 0, 0, 12, colour);
    };
    centred(GetMsgStr(1781), 50, 110, 85, 0);
    centred(GetMsgStr(1060), 160, 170, 85, 0);
    centred(GetMsgStr(1782), 330, 30, 85, 0);
    centred(GetMsgStr(1783), 360, 75, 85, 0);
    if (!m_status.empty())
        TextOutA(5, m_h - 20, m_status.c_str(), 0, 0, 12, kRed);

    const auto& results = g_session.m_storeSearchResults;
    const size_t first = size_t((m_page - 1) * kRowsPerPage);
    // The second condition ends a part-filled page early and draws no rows for a page whose
    // results have not arrived.
    for (int t = 0; t < kRowsPerPage && first + size_t(t) < results.size(); ++t) {
        const StoreSearchResult& result = results[first + size_t(t)];
        const int y = kTableTop + kRowHeight * t;
        // The highlight is filled in before the row's frames, picture and texts, which would
        // otherwise be painted over.
        if (t == m_selectedRow)
            DrawBox(5, y, m_w - 10, kRowHeight, 0xFBDFCA);
        // One pixel taller than the row, so the bottom line falls on the top line of the next row
        // and the dividers join up.
        DrawFrame(50, y, 110, 26, 0xC0C0C0);
        DrawFrame(330, y, 30, 26, 0xC0C0C0);
        if (t < kRowsPerPage - 1)
            DrawBox(5, y + kRowHeight, m_w - 10, 1, 0xC0C0C0);
        DrawItemBitmap(13, y, result.m_item.m_itemName.c_str(), true);
        TextOutA(55, y + 7, CutToWidth(result.m_shopName, 100, true).c_str(), 0, 0, 12, 0);
        TextOutA(165, y + 7, CutToWidth(result.m_item.MakeFullName(), 160, false).c_str(), 0, 0, 12,
                 0);
        centred(FormatString("%d", result.m_count).c_str(), 330, 30, y + 7, 0);
        const std::string price = FormatThousands(result.m_price) + " Z";
        // Aligned right by subtracting the text's width from 435, the right edge of the price
        // column at 360 + 75.
        DrawPriceText(result.m_price, price.c_str(),
                      435 - GetTextWidth(price.c_str(), 0, 0, 12, false), y + 7);
    }
    const std::string page = FormatString(" %d ", m_page);
    centred(page.c_str(), 0, m_w, m_h - 20, 0);
}
