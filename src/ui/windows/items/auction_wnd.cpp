/*
 * Runs the auction house window, the dialog that confirms an action on one auction, and the small
 * picture menu opened on a search row. The current page of records sits in the session's mail and
 * auction state and is decoded again at each use; the window itself keeps the tab, the page and
 * the selected row. Clicks and drops arrive in SendMsg, which changes that state, sends mode
 * messages and calls Layout. Layout must follow a change of tab, page or selection, since it alone
 * decides which controls show. The dialog gets its mode and data by message from OpenDialog and
 * sends the resulting request itself.
 */
#include "ui/windows/items/auction_wnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "common/date_time.h"
#include "common/format.h"
#include "common/number_text.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/mail_auction.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/img_menu.h"
#include "ui/controls/text_button.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/framework/window_text.h"
#include "ui/windows/items/mail_auction_parts.h"
#include "world/game_services.h"

namespace {

// Indexed by the tab constants: SendMsg compares a command with kTabButtons[kSearchTab] and so on,
// so the order of the ids has to follow the order of the tabs.
constexpr int kTabButtons[4] = {265, 266, 267, 268};
constexpr int kRowName = 269, kAdd = 272, kFinish = 273;
constexpr int kBuy = 274, kSearch = 275;
// kFromInventory is compared with the kind of a drag. kByText and kByNumber are search kinds that
// continue after 0 to 3, the numbers of the category radios, so one stored number tells which
// search a page turn repeats.
constexpr int kFromInventory = 1, kByText = 4, kByNumber = 5;
// kMaxPrice written with separators is 999,999,999, which is 11 characters, exactly the limit
// given to the two price boxes.
constexpr int kMaxPrice = 999999999, kMaxHours = 48, kFeePerHour = 12000;
constexpr int kMsgBusyItem = 1074, kMsgNoItem = 1073, kMsgBadFields = 1072;
constexpr int kMsgUnidentified = 1171, kMsgNotForSale = 1172, kMsgDate = 1066;
// Colours hold red in the lowest byte, as a Windows COLORREF does, so 0x0000FF is red.
constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0x0000FF;
constexpr int kCategoryX[4] = {10, 73, 123, 173};
constexpr int kCategoryText[4] = {1091, 113, 1092, 1093};
constexpr int kTabNames[4] = {1056, 1057, 1058, 1059};
constexpr char kMenuPicture[] = "유저인터페이스\\basic_interface\\auction_menu";

// Puts a little-endian number together byte by byte, so the record needs no alignment. The bytes
// 10 27 00 00 (hex) give 10000. The casts come before the shifts, so the top byte never shifts
// into a sign bit.
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// A text that fills its field has no terminator, so the length is bounded by the field: a 24 byte
// name gives 24 characters and does not run into the next field.
std::string Field(const uint8_t* p, size_t size) {
    return std::string(reinterpret_cast<const char*>(p),
                       strnlen(reinterpret_cast<const char*>(p), size));
}

MailAuctionState& State() {
    return g_session.m_mailAuction;
}

// The list may hold more records than the window has rows. Drawing, placing and selecting all stop
// at this count, so the row arrays are never indexed beyond kRows.
int PageSize() {
    return std::min(int(State().m_auctionList.size()), UIAuctionWnd::kRows);
}

// A position outside the page gives a default entry, so a row number left over from a longer page
// does not read past the list.
AuctionEntry EntryAt(int position) {
    if (position < 0 || position >= PageSize())
        return {};
    return ReadAuctionEntry(State().m_auctionList[size_t(position)]);
}

// The box starts out of sight at -100, -100 and waits for its owner to place it. The result is
// null when memory runs out, which is why the users of the stored pointers test them.
UIEditCtrl2* MakeAuctionEdit(UIWindow* parent, int w, int limit, const char* text) {
    auto* edit = new (std::nothrow) UIEditCtrl2();
    if (!edit)
        return nullptr;
    edit->Create(w, 16);
    edit->Move(-100, -100);
    edit->SetLimit(limit);
    edit->SetBackColor(255, 255, 255);
    edit->SetText(text);
    parent->AddChild(edit);
    return edit;
}

UIRadioBtn* MakeRadio(UIWindow* parent, int w, int text) {
    auto* radio = new (std::nothrow) UIRadioBtn();
    if (!radio)
        return nullptr;
    radio->Create(w, 12);
    radio->Move(-100, -100);
    radio->SetText(GetMsgStr(text));
    parent->AddChild(radio);
    return radio;
}

// Tells every button of the group its state, using the count mode message as the check message.
// Just the button whose index equals on is set; an index outside the group clears them all.
void CheckGroup(UIRadioBtn* const* radios, int count, int on) {
    for (int i = 0; i < count; ++i)
        if (radios[i])
            radios[i]->SendMsg(nullptr, kWndMsgSetCountMode, i == on, 0, 0, 0);
}

// A text wider than its column gets a negative offset and spills over evenly: 180 pixels in a
// column of 150 start 15 pixels left of x.
void Centred(UIWindow* window, const std::string& text, int x, int width, int y, uint32_t colour) {
    const int w = UIWindow::GetTextWidth(text.c_str(), text.size(), 0, 12, false);
    window->TextOutA(x + (width - w) / 2, y, text.c_str(), 0, 0, 12, colour);
}

// The order matters: the text is set first, FitToText then sizes the button to it, and the
// centring reads the resulting m_w.
void CentreButton(UITextButton* button, const std::string& text, int x, int width, int y) {
    if (!button)
        return;
    button->SetText(text.c_str(), 0, 0, 12, 0, 0);
    button->m_hoverColour = 0x9A9AFF;
    button->FitToText();
    button->Move(x + (width - button->m_w) / 2, y);
}

std::string Prices(const AuctionEntry& entry) {
    return FormatThousands(entry.price) + " / " + FormatThousands(entry.buyNow);
}

} // namespace

// Decodes a packed record in which each field starts where the one before ends: the seller at 4
// takes 24 bytes, so the item id is at 28, and the four 2 byte slots from 39 end where the price
// begins at 47. The last field starts at 79, so 83 bytes are read. A change to one width moves all
// the offsets behind it.
AuctionEntry ReadAuctionEntry(const AuctionRecord& record) {
    const uint8_t* b = record.bytes;
    AuctionEntry entry;
    entry.id = U32(b);
    entry.seller = Field(b + 4, 24);
    entry.item.SetItemId(U16(b + 28));
    entry.item.m_kind = int(U32(b + 30));
    entry.item.m_count = U16(b + 34);
    entry.item.m_identified = b[36];
    entry.item.m_damaged = b[37];
    entry.item.m_refine = b[38];
    for (int i = 0; i < 4; ++i)
        entry.item.m_slots[i] = U16(b + 39 + 2 * i);
    // The record has no inventory index. Since 0 stands for "no item" in this window, 1 marks the
    // entry as holding one, and the right click on an icon depends on that.
    entry.item.m_itemIndex = 1;
    entry.price = int(U32(b + 47));
    entry.buyNow = int(U32(b + 51));
    entry.bidder = Field(b + 55, 24);
    entry.endTime = int32_t(U32(b + 79));
    return entry;
}

// Cuts between characters only, so a two-byte letter is not split: with a limit of 4, a one-byte
// letter followed by two two-byte ones keeps 3 bytes. Text that fits comes back as the same
// pointer, and so does text whose first character is already too long. A cut text lives in a
// static buffer that the next cut overwrites, so callers copy or use it at once.
const char* UIAuctionWnd::CutTextToBytes(const char* text, size_t maxBytes) {
    static std::string s_result;
    if (!text)
        return text;
    const size_t len = std::strlen(text);
    if (len <= maxBytes)
        return text;
    const char* end = text + len;
    const char* fit = text;
    for (const char* p = text; p < end;) {
        const char* n = TextNextChar(p, end);
        if (size_t(n - text) > maxBytes)
            break;
        fit = p = n;
    }
    if (fit == text)
        return text;
    s_result.assign(text, fit);
    return s_result.c_str();
}

// ---- the auction house ----

UIAuctionWnd::UIAuctionWnd() = default;
UIAuctionWnd::~UIAuctionWnd() = default;

// Creates the controls of all four tabs at once, so a change of tab only hides and places them.
// The closing Layout call puts the starting tab in order.
void UIAuctionWnd::OnCreate(int w, int) {
    if (auto* close =
            MakeHoverButton(this, "유저인터페이스\\basic_interface\\close", w - 15, 2, kClose))
        close->SetToolTip("Close");
    const char* tabs[4] = {"auction_view", "auction_add", "auction_sell", "auction_buy"};
    const int tabX[4] = {6, 77, 148, 218};
    for (int i = 0; i < 4; ++i)
        MakeHoverButton(this, (std::string("유저인터페이스\\basic_interface\\") + tabs[i]).c_str(),
                        tabX[i], 264, kTabButtons[i]);
    for (int r = 0; r < kRows; ++r) {
        if ((m_rowIcons[r] = new (std::nothrow) UIBitmapButton2())) {
            m_rowIcons[r]->Create(24, 24);
            m_rowIcons[r]->Move(-100, -100);
            AddChild(m_rowIcons[r]);
        }
        // The name link has an id that the click handlers test for. The seller and bidder links
        // have id 0, so a click on them selects nothing.
        m_rowNames[r] = MakeLinkButton(this, "", 0, 0x9A9AFF, kRowName);
        m_rowSellers[r] = MakeLinkButton(this, "", 0, 0x9A9AFF, 0);
        m_rowBidders[r] = MakeLinkButton(this, "", 0, 0x9A9AFF, 0);
    }
    m_prevButton = MakeLinkButton(this, GetMsgStr(1053), 0xC0C0C0, 0x9A9AFF, kPrevPage);
    m_nextButton = MakeLinkButton(this, GetMsgStr(1054), 0xC0C0C0, 0x9A9AFF, kNextPage);
    for (int i = 0; i < 4; ++i)
        m_categoryRadios[i] = MakeRadio(this, 60, kCategoryText[i]);
    m_searchByRadios[0] = MakeRadio(this, 70, 1061);
    m_searchByRadios[1] = MakeRadio(this, 70, 1094);
    CheckGroup(m_categoryRadios, 4, 0);
    CheckGroup(m_searchByRadios, 2, 0);
    m_searchEdit = MakeAuctionEdit(this, 80, 255, "");
    if ((m_searchButton = MakeHoverButton(this, "유저인터페이스\\basic_interface\\search", -100,
                                          -100, kSearch))) {
        // Picture slots 1 and 2 both get the plain search picture, in place of whatever
        // MakeHoverButton put there.
        m_searchButton->SetBitmapName(
            UIPathText("유저인터페이스\\basic_interface\\search.bmp").c_str(), 1);
        m_searchButton->SetBitmapName(
            UIPathText("유저인터페이스\\basic_interface\\search.bmp").c_str(), 2);
        m_searchButton->SetToolTip(GetMsgStr(1095));
    }
    if ((m_registerIcon = new (std::nothrow) UIBitmapButton2())) {
        m_registerIcon->Create(24, 24);
        m_registerIcon->Move(-100, -100);
        AddChild(m_registerIcon);
    }
    m_registerName = MakeLinkButton(this, "", 0, 0x9A9AFF, 0);
    m_ownName = MakeLinkButton(this, "", 0, 0, 0);
    m_priceEdit = MakeAuctionEdit(this, 65, 11, "10,000,000");
    // One more than the starting price, the smallest value KeepAddFieldsInForm lets stand beside
    // it.
    m_buyNowEdit = MakeAuctionEdit(this, 65, 11, "10,000,001");
    m_hoursEdit = MakeAuctionEdit(this, 28, 2, "");
    m_addButton = MakeHoverButton(this, "유저인터페이스\\basic_interface\\add", -100, -100, kAdd);
    m_cancelButton =
        MakeHoverButton(this, "유저인터페이스\\basic_interface\\cancel", -100, -100, kCancel);
    m_finishButton =
        MakeHoverButton(this, "유저인터페이스\\basic_interface\\finish", -100, -100, kFinish);
    m_buyButton = MakeHoverButton(this, "유저인터페이스\\basic_interface\\buy", -100, -100, kBuy);
    Layout();
}

// Starts from nothing: whatever a tab may show is hidden, then the current tab places its own
// controls. A new control that belongs to one tab has to join the lists below, or it stays visible
// on the others.
void UIAuctionWnd::Layout() {
    for (int r = 0; r < kRows; ++r)
        for (UIWindow* control : std::initializer_list<UIWindow*>{m_rowIcons[r], m_rowNames[r],
                                                                  m_rowSellers[r], m_rowBidders[r]})
            HideControl(control);
    for (UIWindow* control : std::initializer_list<UIWindow*>{
             m_prevButton,        m_nextButton,        m_searchEdit,        m_searchButton,
             m_registerIcon,      m_registerName,      m_ownName,           m_priceEdit,
             m_buyNowEdit,        m_hoursEdit,         m_addButton,         m_cancelButton,
             m_finishButton,      m_buyButton,         m_categoryRadios[0], m_categoryRadios[1],
             m_categoryRadios[2], m_categoryRadios[3], m_searchByRadios[0], m_searchByRadios[1]})
        HideControl(control);
    // A selection may be left over from a longer page, so it counts only while it lies within the
    // present one.
    const bool selected = m_selected >= 0 && m_selected < PageSize();
    switch (m_tab) {
    case kSearchTab:
        PlaceControl(m_prevButton, 325, 240);
        PlaceControl(m_nextButton, 400, 240);
        if (m_prevButton)
            m_prevButton->SetDisabled(0);
        if (m_nextButton)
            m_nextButton->SetDisabled(0);
        // Pages count from 1. On page 1 of 3 only the next link shows, on page 3 only the previous
        // one, and before a page count is known neither does on page 1.
        if (m_page <= 1) {
            HideControl(m_prevButton);
            if (m_prevButton)
                m_prevButton->SetDisabled(1);
        }
        if (m_pageCount == 0 || m_page >= m_pageCount) {
            HideControl(m_nextButton);
            if (m_nextButton)
                m_nextButton->SetDisabled(1);
        }
        for (int i = 0; i < 4; ++i)
            PlaceControl(m_categoryRadios[i], kCategoryX[i], 242);
        PlaceControl(m_searchByRadios[0], 292, 272);
        PlaceControl(m_searchByRadios[1], 362, 272);
        PlaceControl(m_searchEdit, 427, 270);
        PlaceControl(m_searchButton, 515, 265);
        break;
    case kAddTab:
        PlaceControl(m_priceEdit, 162, 80);
        PlaceControl(m_buyNowEdit, 240, 80);
        PlaceControl(m_hoursEdit, 420, 80);
        PlaceControl(m_addButton, 438, 265);
        PlaceControl(m_cancelButton, 496, 265);
        // Index 0 means that no item has been dropped here, so the icon and name stay hidden.
        if (m_registerItem.m_itemIndex != 0) {
            PlaceControl(m_registerIcon, 20, 74);
            CentreButton(m_registerName, m_registerItem.MakeFullName(), 63, 94, 80);
        }
        CentreButton(m_ownName, g_session.GetCharName(), 310, 83, 80);
        break;
    case kMyAuctionsTab:
        // Both buttons act on the selected auction, so without a selection they are disabled and
        // also left hidden.
        if (m_finishButton)
            m_finishButton->SetDisabled(!selected);
        if (m_cancelButton)
            m_cancelButton->SetDisabled(!selected);
        if (selected) {
            PlaceControl(m_finishButton, 438, 265);
            PlaceControl(m_cancelButton, 496, 265);
        }
        break;
    case kMyBidsTab:
        // Unlike finish and cancel, this button stays in sight without a selection and is merely
        // disabled.
        PlaceControl(m_buyButton, 465, 265);
        if (m_buyButton)
            m_buyButton->SetDisabled(!selected);
        break;
    default:
        break;
    }
    // The rows of the page.
    const bool search = m_tab == kSearchTab;
    // Rows past the end of the page were hidden at the top and stay so.
    if (m_tab != kAddTab)
        for (int r = 0; r < PageSize(); ++r) {
            const AuctionEntry entry = EntryAt(r);
            // OnDraw computes the row position with the same formula, so the two must change
            // together. Row 2 lies at 138 on the search tab and at 148 on the others.
            const int y = search ? 70 + 34 * r : 72 + 38 * r;
            if (m_rowIcons[r]) {
                // The auction id, not the row number, travels with the icon and the name link. The
                // click handlers look the row up again from it.
                m_rowIcons[r]->m_id = int(entry.id);
                m_rowIcons[r]->SetToolTip(
                    FormatMsg(183, {entry.item.MakeFullName(), entry.item.m_count}).c_str());
                PlaceControl(m_rowIcons[r], search ? 21 : 20, y - 4);
            }
            // CutTextToBytes may hand back a pointer into the temporary name, which lives until
            // this whole call has ended; splitting the expression would leave it dangling.
            CentreButton(m_rowNames[r], CutTextToBytes(entry.item.MakeFullName().c_str(), 86), 68,
                         search ? 86 : 99, y);
            if (m_rowNames[r])
                m_rowNames[r]->m_value = int(entry.id);
            if (search) {
                CentreButton(m_rowSellers[r], entry.seller, 309, 72, y);
                if (!entry.bidder.empty())
                    CentreButton(m_rowBidders[r], entry.bidder, 384, 72, y);
            } else {
                // On the player's own tabs the seller column shows the other party: the bidder on
                // one's own auctions, the seller on one's bids. The separate bidder link stays
                // hidden there.
                const std::string& who = m_tab == kMyAuctionsTab ? entry.bidder : entry.seller;
                if (!who.empty())
                    CentreButton(m_rowSellers[r], who, 344, 93, y);
            }
        }
    Invalidate();
}

// A row number means nothing without its list, so the selection goes together with the records.
void UIAuctionWnd::ClearPage() {
    State().m_auctionList.clear();
    m_selected = m_selectedRow = -1;
}

// Gives the value that belongs to the stored search kind, so that the last search can be repeated.
// Categories have none and give 0. A text goes out as a pointer into the session state, so it
// stays valid after this method returns.
intptr_t UIAuctionWnd::SearchValue() const {
    const int type = State().m_auctionSearchKind;
    if (type == kByNumber)
        return m_searchNumber;
    if (type == kByText)
        return reinterpret_cast<intptr_t>(State().m_auctionSearchText);
    return 0;
}

// The request takes its page from m_page, so callers set that first.
void UIAuctionWnd::Search(int type, intptr_t value) {
    MailModeMsg(MM_REQ_AUCTION_SEARCH, type, value, m_page);
}

// Starts a new search at page 1. The old rows are cleared and the window laid out before the
// request goes out, and m_searching makes OnDraw show the waiting text meanwhile.
void UIAuctionWnd::SearchButton() {
    ClearPage();
    m_page = 1;
    m_searching = 1;
    Layout();
    const char* text = m_searchEdit ? m_searchEdit->GetText() : "";
    MailAuctionState& state = State();
    if (m_searchByNumber) {
        state.m_auctionSearchKind = kByNumber;
        // A text that does not start with a number gives 0.
        m_searchNumber = std::atoi(text ? text : "");
        Search(kByNumber, m_searchNumber);
    } else if (text && *text) {
        // Later pages repeat the search with the first four bytes the record keeps.
        state.m_auctionSearchKind = kByText;
        const char* kept = CutTextToBytes(text, 4);
        std::memset(state.m_auctionSearchText, 0, sizeof state.m_auctionSearchText);
        // The buffer was zeroed and the copy stops one byte short of its size, so the kept text
        // stays terminated even when the cut returned a longer one.
        std::memcpy(state.m_auctionSearchText, kept,
                    std::min(std::strlen(kept), sizeof state.m_auctionSearchText - 1));
        Search(kByText, reinterpret_cast<intptr_t>(text));
    }
}

// Sends the offer when an item is in place, no request is pending and all three numbers are
// positive. Afterwards the add button is disabled and the pending flag set, so a second press does
// not send the same offer again.
void UIAuctionWnd::Register() {
    MailAuctionState& state = State();
    const bool hasItem = m_registerItem.m_itemIndex != 0;
    if (state.m_requestPending || !hasItem) {
        // A missing item is reported first, even when a request is pending as well.
        PrintMailLine(GetMsgStr(state.m_requestPending && hasItem ? kMsgBusyItem : kMsgNoItem),
                      kWhite);
        return;
    }
    const int price = ParseThousands(m_priceEdit->GetText());
    const int buyNow = ParseThousands(m_buyNowEdit->GetText());
    const int hours = ParseThousands(m_hoursEdit->GetText());
    if (price > 0 && buyNow > 0 && hours > 0) {
        m_addButton->SetDisabled(1);
        MailModeMsg(MM_REQ_AUCTION_ADD, price, buyNow, hours);
        state.m_requestPending = 1;
        return;
    }
    PrintMailLine(GetMsgStr(kMsgBadFields), kWhite);
    // The focus goes to the first field that fails, from left to right: with price and hours both
    // 0, it goes to the price.
    g_windowMgr.SetFocusEdit(price <= 0 ? m_priceEdit : buyNow <= 0 ? m_buyNowEdit : m_hoursEdit);
}

// Turns the item being dragged into the item on offer. The drag is read from the game mode rather
// than passed in, so it must still be active when this runs.
void UIAuctionWnd::TakeDragged() {
    auto* game = dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
    if (m_tab != kAddTab || !game)
        return;
    // With an item already in place, the message that Cancel sends on this tab goes out before the
    // new item is dealt with.
    if (m_registerItem.m_itemIndex != 0)
        MailModeMsg(MM_REQ_AUCTION_CREATE, 1);
    const GameDragInfo& drag = game->DragInfo();
    // The first test wins, so an unidentified item of type 0 to 2 is reported as unidentified. An
    // identified one of those types is refused as not for sale.
    const int refused = !drag.identified                           ? kMsgUnidentified
                        : drag.itemType >= 0 && drag.itemType <= 2 ? kMsgNotForSale
                                                                   : 0;
    if (refused) {
        // A refused drop also empties the place, so the earlier item no longer shows as on offer.
        m_registerItem = ItemInfo();
        PrintMailLine(GetMsgStr(refused), kRed);
    } else {
        m_registerItem = ItemInfo();
        m_registerItem.m_kind = drag.itemType;
        m_registerItem.m_itemIndex = drag.itemIndex;
        m_registerItem.m_identified = drag.identified;
        m_registerItem.m_itemName = drag.idText;
        for (int i = 0; i < 4; ++i)
            m_registerItem.m_slots[i] = drag.cards[i];
        m_registerItem.m_refine = drag.refine;
        // One piece is offered however large the dragged stack is, and the request below passes
        // the same 1.
        m_registerItem.m_count = 1;
        if (m_registerIcon) {
            char path[128] = {};
            g_session.GetItemBitmapPath(m_registerItem.m_itemName.c_str(), path, true);
            m_registerIcon->SetBitmapName(path, 0);
            m_registerIcon->SetToolTip(
                FormatMsg(183, {m_registerItem.MakeFullName(), m_registerItem.m_count}).c_str());
        }
        MailModeMsg(MM_REQ_AUCTION_ADD_ITEM, m_registerItem.m_itemIndex, 1);
    }
    Layout();
    MailModeMsg(MM_CANCEL_DRAG);
}

// Looks the row up by id on the present page. The selection is cleared first, so an id that is no
// longer listed leaves nothing selected.
void UIAuctionWnd::Select(uint32_t auctionId) {
    m_selected = m_selectedRow = -1;
    for (int r = 0; r < PageSize(); ++r)
        if (EntryAt(r).id == auctionId)
            m_selected = m_selectedRow = r;
}

// Does nothing without a selection. A dialog still open is closed first, so there is one at a time
// and it speaks of the auction chosen last. The name is a local whose pointer is good only during
// the call, and the dialog copies it. With buyNow set the dialog gets the buy-now price, otherwise
// the current one.
void UIAuctionWnd::OpenDialog(int mode, bool buyNow) {
    if (m_selected < 0)
        return;
    const AuctionEntry entry = EntryAt(m_selected);
    g_windowMgr.DeleteWindow(kAuctionMsgWnd);
    UIWindow* dialog = g_windowMgr.MakeWindow(kAuctionMsgWnd);
    if (!dialog)
        return;
    const std::string name = entry.item.MakeFullName();
    dialog->SendMsg(this, kWndMsgSetCountMode, mode, 0, 0, 0);
    dialog->SendMsg(this, kWndMsgSetUp, intptr_t(entry.id),
                    reinterpret_cast<intptr_t>(name.c_str()), buyNow ? entry.buyNow : entry.price,
                    0);
}

namespace {

// Drawing keeps the fields in form each time; only a change redraws them.
void SetIfChanged(UIEditCtrl* edit, const std::string& text) {
    if (edit && text != edit->GetText())
        edit->SetText(text.c_str());
}

} // namespace

// Runs at each draw of the add tab. A price box that has the focus is left alone, so the text does
// not change under the cursor; it is put in form at the first draw after the focus has moved on.
void UIAuctionWnd::KeepAddFieldsInForm() {
    UIWindow* focus = g_windowMgr.GetFocusEdit();
    int price = ParseThousands(m_priceEdit ? m_priceEdit->GetText() : "");
    if (m_priceEdit && focus != m_priceEdit)
        SetIfChanged(m_priceEdit, FormatThousands(price));
    if (m_buyNowEdit && focus != m_buyNowEdit) {
        int buyNow = ParseThousands(m_buyNowEdit->GetText());
        // The buy-now price has to lie above the starting price: 4,000 beside a price of 5,000
        // becomes 5,001. The cap is applied last, so the raise cannot push the value past
        // kMaxPrice.
        if (buyNow <= price)
            buyNow = price + 1;
        buyNow = std::min(buyNow, kMaxPrice);
        SetIfChanged(m_buyNowEdit, FormatThousands(buyNow));
    }
    if (m_hoursEdit) {
        const int hours = std::atoi(m_hoursEdit->GetText());
        // The hours are corrected even while being typed. The box takes two characters, so 49 to
        // 99 become 48.
        if (hours > kMaxHours)
            SetIfChanged(m_hoursEdit, "48");
        else if (hours < 0)
            SetIfChanged(m_hoursEdit, "0");
    }
}

// Clamps the hours itself rather than rely on the box having been corrected. An empty box costs 0,
// 24 hours cost 288,000, and the maximum of 48 costs 576,000.
int UIAuctionWnd::Fee() const {
    const int hours = m_hoursEdit ? std::clamp(std::atoi(m_hoursEdit->GetText()), 0, kMaxHours) : 0;
    return hours * kFeePerHour;
}

// Takes only a drag from the inventory, and none while the exchange window is open; anything else
// is cancelled. The position is ignored, so a drop counts anywhere on the window.
intptr_t UIAuctionWnd::DragAndDrop(int, int, void*) {
    auto* game = dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
    if (game && !g_windowMgr.GetWindow(kExchangeWnd) && game->DragInfo().kind == kFromInventory)
        SendMsg(this, kWndMsgFinishDrop, 0, 0, 0, 0);
    else
        MailModeMsg(MM_CANCEL_DRAG);
    return 0;
}

// Only a press in the top strip, down to y = 16, reaches the frame; one further down does nothing.
void UIAuctionWnd::OnLBtnDown(int x, int y) {
    if (y <= 16)
        UIFrameWnd::OnLBtnDown(x, y);
}

// A release on the window itself closes the picture menu and drops the selection. Layout then
// takes back the buttons that need one.
void UIAuctionWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    g_windowMgr.DeleteWindow(kImgMenuWnd);
    m_selected = m_selectedRow = -1;
    Layout();
}

// Handled exactly as a left release, so a right click beside the rows clears the menu and the
// selection too.
void UIAuctionWnd::OnRBtnUp(int x, int y) {
    OnLBtnUp(x, y);
}

intptr_t UIAuctionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    MailAuctionState& state = State();
    switch (message) {
    case kWndMsgCommand:
        if (a == kCancel) {
            // Cancel depends on the tab: here it gives up the offer and closes the window, while
            // on the player's own auctions it cancels the selected one.
            if (m_tab == kAddTab) {
                // The flag lives in the session and would outlast the window, and Register would
                // then refuse the next offer.
                state.m_requestPending = 0;
                MailModeMsg(MM_REQ_AUCTION_CREATE, 1);
                g_windowMgr.DeleteWindow(kAuctionWnd);
            } else if (m_tab == kMyAuctionsTab && m_selected >= 0) {
                MailModeMsg(MM_REQ_AUCTION_CANCEL, intptr_t(EntryAt(m_selected).id));
                m_page = 1;
                Search(state.m_auctionSearchKind, SearchValue());
            }
        } else if (a == kClose) {
            g_windowMgr.DeleteWindow(kAuctionWnd);
        } else if (a == kRadio) {
            // Both radio groups send the same command, so the sender's pointer tells them apart. A
            // category starts its search at once; a choice in the other group only decides how the
            // next press of the search button reads the box.
            m_page = 1;
            m_pageCount = 0;
            for (int i = 0; i < 4; ++i)
                if (sender && sender == m_categoryRadios[i]) {
                    ClearPage();
                    m_searching = 1;
                    Layout();
                    state.m_auctionSearchKind = i;
                    Search(i, 0);
                    m_searchCategory = i;
                    CheckGroup(m_categoryRadios, 4, i);
                }
            for (int i = 0; i < 2; ++i)
                if (sender && sender == m_searchByRadios[i]) {
                    m_searchByNumber = i;
                    CheckGroup(m_searchByRadios, 2, i);
                }
        } else if (a == kTabButtons[kSearchTab]) {
            m_tab = kSearchTab;
            // The radios, the stored kind and the page go back to the start together, so what is
            // shown agrees with the request sent below for category 0, page 1.
            m_searchCategory = m_searchByNumber = 0;
            CheckGroup(m_categoryRadios, 4, 0);
            CheckGroup(m_searchByRadios, 2, 0);
            state.m_auctionSearchKind = 0;
            m_page = 1;
            Layout();
            Search(0, 0);
        } else if (a == kTabButtons[kAddTab]) {
            if (m_addButton)
                m_addButton->SetDisabled(0);
            m_tab = kAddTab;
            // The tab starts afresh each time it is opened: no item, the starting prices, no
            // hours, and an add button that works again after Register disabled it.
            m_registerItem = ItemInfo();
            m_priceEdit->SetText("10,000,000");
            m_buyNowEdit->SetText("10,000,001");
            m_hoursEdit->SetText("");
            MailModeMsg(MM_REQ_AUCTION_CREATE, 0);
            Layout();
        } else if (a == kTabButtons[kMyAuctionsTab] || a == kTabButtons[kMyBidsTab]) {
            m_tab = a == kTabButtons[kMyAuctionsTab] ? kMyAuctionsTab : kMyBidsTab;
            Layout();
            MailModeMsg(MM_REQ_AUCTION_MY_INFO, m_tab == kMyAuctionsTab ? 0 : 1);
        } else if (a == kAdd) {
            Register();
        } else if (a == kFinish) {
            OpenDialog(UIAuctionMsgWnd::kEnd, false);
        } else if (a == kBuy) {
            OpenDialog(UIAuctionMsgWnd::kBidAgain, false);
        } else if (a == kSearch) {
            SearchButton();
        } else {
            return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
        return 0;
    case kWndMsgFinishDrop:
        TakeDragged();
        return 0;
    case kWndMsgMenuChosen:
        // Entry 0 of the picture menu bids and entry 1 buys at once. Both act on the row that the
        // right click selected; other values do nothing.
        if (a == 0)
            OpenDialog(UIAuctionMsgWnd::kBid, false);
        else if (a == 1)
            OpenDialog(UIAuctionMsgWnd::kBuyNow, true);
        return 0;
    case kWndMsgRefreshState:
        // The two values are independent: a nonzero a ends the waiting text, and a nonzero b is
        // the new page count, so a refresh without one keeps the count already known.
        if (a)
            m_searching = 0;
        if (b)
            m_pageCount = int(b);
        Layout();
        InvalidateTree();
        return 0;
    case kWndMsgTextClicked:
        if (a == kRowName && (m_tab == kMyAuctionsTab || m_tab == kMyBidsTab)) {
            Select(uint32_t(b));
            Layout();
        } else if ((a == kPrevPage && m_page > 1) || (a == kNextPage && m_page < m_pageCount)) {
            // The bounds are tested here as well as by hiding the links. The stored search is then
            // repeated for the new page number.
            m_page += a == kNextPage ? 1 : -1;
            Search(state.m_auctionSearchKind, SearchValue());
        }
        return 0;
    case kWndMsgTextRightClicked:
        if (a == kRowName && m_tab == kSearchTab) {
            // The row has to be selected before the menu opens, because OpenDialog reads
            // m_selected when the choice comes back.
            Select(uint32_t(b));
            g_windowMgr.DeleteWindow(kImgMenuWnd);
            if (UIWindow* menu = g_windowMgr.MakeWindow(kImgMenuWnd)) {
                const std::string picture = UIPathText(kMenuPicture);
                menu->SendMsg(this, kWndMsgSetUp, 0, 2, reinterpret_cast<intptr_t>(picture.c_str()),
                              0);
                menu->SendMsg(this, 102, b, 0, 0, 0);
                // The size is set before the move below, since UIImgMenuWnd::Move uses it to keep
                // the menu on the screen.
                menu->Resize(55, 40);
                menu->SendMsg(this, kWndMsgSetMenuOwner, kAuctionWnd, 0, 0, 0);
                // The menu opens 40 pixels lower for each row, so row 2 gives y = 152 inside the
                // window. The max treats a row that was not found, -1, as row 0. GetGlobalCoor
                // then turns the point into the coordinates Move expects.
                int x = 140, y = 40 * std::max(m_selectedRow, 0) + 72;
                GetGlobalCoor(x, y);
                menu->Move(x, y);
            }
        }
        return 0;
    case kWndMsgIconRightClicked: {
        // On the add tab the icon stands for the item on offer, on the others for the record whose
        // id came with the click. If none matches, the item stays empty and no window opens. The
        // address of this local is passed on, so it holds good only during the call.
        ItemInfo item = m_registerItem;
        if (m_tab != kAddTab) {
            item = ItemInfo();
            for (int r = 0; r < PageSize(); ++r)
                if (EntryAt(r).id == uint32_t(a))
                    item = EntryAt(r).item;
        }
        if (item.m_itemIndex != 0)
            if (UIWindow* description = g_windowMgr.MakeWindow(kItemCollectionWnd))
                description->SendMsg(this, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0,
                                     0);
        return 0;
    }
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIAuctionWnd::OnDraw() {
    // Nothing to search for: the button takes no press until the box holds a text.
    if (m_searchButton && m_searchEdit) {
        const char* text = m_searchEdit->GetText();
        const int dead = text && *text ? 0 : 1;
        // The state is set only when it differs, since this runs at each draw.
        if (m_searchButton->m_disabled != dead)
            m_searchButton->SetDisabled(dead);
    }
    static const char* const kBackgrounds[3] = {
        "유저인터페이스\\basic_interface\\auction_bg_0.bmp",
        "유저인터페이스\\basic_interface\\auction_bg_1.bmp",
        "유저인터페이스\\basic_interface\\auction_bg_2.bmp"};
    // Four tabs share three backgrounds: the min gives both of the player's own tabs the third
    // picture.
    DrawBitmap(0, 0, GetUIBitmap(UIPathText(kBackgrounds[std::min(m_tab, 2)])), false);
    const std::string title = FormatString("%s - %s", GetMsgStr(1055), GetMsgStr(kTabNames[m_tab]));
    // The white copy goes first, one pixel right and down, so that the black text lies over it as
    // over a shadow.
    TextOutA(11, 3, title.c_str(), 0, 0, 12, kWhite);
    TextOutA(10, 2, title.c_str(), 0, 0, 12, 0);
    TextOutA(16, 30, GetMsgStr(1060), 0, 0, 12, 0);
    struct Label {
        int text, x;
    };
    static constexpr Label kSearchLabels[] = {
        {1061, 88}, {1062, 177}, {1063, 327}, {1064, 401}, {1065, 480}};
    static constexpr Label kAddLabels[] = {
        {1061, 88}, {1062, 180}, {1063, 334}, {1067, 406}, {1068, 490}};
    // Built anew at each draw, unlike the two tables above, because one of its headings depends on
    // the tab.
    const Label ownLabels[] = {
        {1061, 97}, {1062, 206}, {m_tab == kMyAuctionsTab ? 1063 : 1064, 375}, {1065, 471}};
    const Label* labels = m_tab == kSearchTab ? kSearchLabels
                          : m_tab == kAddTab  ? kAddLabels
                                              : ownLabels;
    // Must match the lengths of the tables above: four headings on the player's own tabs, five on
    // the other two.
    const int labelCount = m_tab >= kMyAuctionsTab ? 4 : 5;
    for (int i = 0; i < labelCount; ++i)
        TextOutA(labels[i].x, 30, GetMsgStr(labels[i].text), 0, 0, 12, 0);
    if (m_tab == kAddTab) {
        // Comes before the fee is drawn, so the fee and the hours on show agree.
        KeepAddFieldsInForm();
        if (m_registerItem.m_itemIndex != 0)
            DrawItemBitmap(20, 74, m_registerItem.m_itemName.c_str(), true);
        DrawBox(164, 96, 63, 1, 0xC2C2C2);
        DrawBox(242, 96, 63, 1, 0xC2C2C2);
        DrawBox(417, 96, 24, 1, 0xC2C2C2);
        TextOutA(233, 82, "/", 0, 0, 12, 0);
        TextOutRight(520, 82, FormatThousands(Fee()).c_str(), 0, 0, 12, 0);
        TextOutA(526, 82, "Z", 0, 0, 12, 0);
        // This tab lists no records, so the row drawing below is skipped.
        return;
    }
    const bool search = m_tab == kSearchTab;
    const int rows = PageSize();
    for (int r = 0; r < rows; ++r) {
        const AuctionEntry entry = EntryAt(r);
        const int y = search ? 70 + 34 * r : 72 + 38 * r;
        // The bar of the selected row is drawn before its icon and texts, so they stand on top of
        // it.
        if (r == m_selectedRow)
            DrawBox(1, y - 8, 548, 31, 0xE3DFFE);
        DrawItemBitmap(search ? 21 : 20, y - 4, entry.item.m_itemName.c_str(),
                       entry.item.m_identified != 0);
        Centred(this, Prices(entry), search ? 156 : 170, search ? 150 : 171, y + 2, 0);
        Centred(this, FormatLocalDate(GetMsgStr(kMsgDate), entry.endTime), search ? 459 : 440,
                search ? 90 : 109, y + 2, 0);
    }
    if (search) {
        TextOutA(362, 242, FormatString("%d / %d", m_page, m_pageCount).c_str(), 0, 0, 12,
                 0xC0C0C0);
        DrawBox(428, 286, 78, 1, 0x9994FE);
        // An empty list has two meanings: while m_searching is set an answer is still awaited,
        // afterwards there was nothing to list.
        if (rows == 0) {
            if (m_searching)
                TextOutA(250, 100, GetMsgStr(1102), 0, 0, 12, 0);
            else
                TextOutA(200, 100, GetMsgStr(1069), 0, 0, 12, 0);
        }
    } else if (rows == 0) {
        TextOutA(200, 100, GetMsgStr(m_tab == kMyAuctionsTab ? 1070 : 1071), 0, 0, 12, 0);
    }
}

// ---- the confirmation dialog ----

UIAuctionMsgWnd::UIAuctionMsgWnd() = default;
UIAuctionMsgWnd::~UIAuctionMsgWnd() = default;

void UIAuctionMsgWnd::OnCreate(int w, int) {
    MakeHoverButton(this, "유저인터페이스\\basic_interface\\close", w - 15, 4, kClose);
    // The box is created out of sight, because the mode that decides whether it is needed arrives
    // by message after creation.
    m_moneyEdit = MakeAuctionEdit(this, 65, 11, "");
    MakeHoverButton(this, "유저인터페이스\\basic_interface\\ok", 122, 129, kOk);
    MakeHoverButton(this, "유저인터페이스\\basic_interface\\cancel", 180, 129, kCancel);
}

void UIAuctionMsgWnd::OnDraw() {
    // Both tables are indexed by the clamped mode, so their entries have to follow the order of
    // the mode constants.
    static constexpr int kTitles[4] = {1084, 1085, 1087, 1086};
    static constexpr int kPriceLabels[4] = {1075, 1077, 1079, 1080};
    if (m_moneyEdit) {
        // Only the two bidding modes take an amount. The box is placed at each draw, so a change
        // of mode takes effect with the redraw that message asks for.
        if (m_mode == kBid || m_mode == kBidAgain)
            m_moneyEdit->Move(100, 88);
        else
            m_moneyEdit->Move(-100, -100);
    }
    DrawBitmap(0, 0, GetUIBitmap(UIPathText("유저인터페이스\\basic_interface\\auction_msg.bmp")),
               false);
    // Keeps the table index valid if a message has set a mode outside 0 to 3.
    const int mode = std::clamp(m_mode, 0, 3);
    TextOutA(11, 4, GetMsgStr(kTitles[mode]), 0, 0, 12, kWhite);
    TextOutA(10, 3, GetMsgStr(kTitles[mode]), 0, 0, 12, 0);
    TextOutA(16, 31, FormatString("%s : %s", GetMsgStr(1061), m_itemName.c_str()).c_str(), 0, 0, 12,
             0);
    TextOutA(
        16, 62,
        FormatString("%s : %s", GetMsgStr(kPriceLabels[mode]), FormatThousands(m_price).c_str())
            .c_str(),
        0, 0, 12, 0);
    switch (mode) {
    case kBid:
        TextOutA(16, 91, FormatString("%s : ", GetMsgStr(1076)).c_str(), 0, 0, 12, 0);
        break;
    case kBuyNow:
        TextOutA(
            16, 91,
            FormatString("%s : %s", GetMsgStr(1078), FormatThousands(g_session.m_money).c_str())
                .c_str(),
            0, 0, 12, 0);
        TextOutA(16, 130, GetMsgStr(1082), 0, 0, 12, 0);
        break;
    case kEnd:
        TextOutA(16, 91, GetMsgStr(1083), 0, 0, 12, 0);
        break;
    default:
        TextOutA(16, 91, FormatString("%s : ", GetMsgStr(1081)).c_str(), 0, 0, 12, 0);
        break;
    }
}

intptr_t UIAuctionMsgWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    switch (message) {
    case kWndMsgSetCountMode:
        m_mode = int(a);
        Invalidate();
        return 0;
    case kWndMsgSetUp:
        m_auctionId = uint32_t(a);
        // Copied here, because the sender's string need not outlive its call; a null pointer gives
        // an empty name.
        m_itemName = b ? reinterpret_cast<const char*>(b) : "";
        m_price = int(c);
        return 0;
    case kWndMsgCommand:
        if (a == kOk) {
            if (m_mode == kBid || m_mode == kBidAgain) {
                const int amount = ParseThousands(m_moneyEdit ? m_moneyEdit->GetText() : "");
                // The amount is written back in thousands form, so the box shows the number that
                // was read from it.
                if (m_moneyEdit)
                    m_moneyEdit->SetText(FormatThousands(amount).c_str());
                MailModeMsg(MM_REQ_AUCTION_BID, intptr_t(m_auctionId), amount);
            } else if (m_mode == kBuyNow) {
                // Buying at once is a bid of the full buy-now price, which OpenDialog passed as
                // m_price for this mode.
                MailModeMsg(MM_REQ_AUCTION_BID, intptr_t(m_auctionId), m_price);
            } else if (m_mode == kEnd) {
                MailModeMsg(MM_REQ_AUCTION_END, intptr_t(m_auctionId));
            }
            // The dialog closes as soon as the request is sent and waits for no answer.
            g_windowMgr.DeleteWindow(kAuctionMsgWnd);
            return 0;
        }
        if (a == kCancel || a == kClose) {
            g_windowMgr.DeleteWindow(kAuctionMsgWnd);
            return 0;
        }
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- the picture menu ----

UIImgMenuWnd::UIImgMenuWnd() = default;
UIImgMenuWnd::~UIImgMenuWnd() = default;

// When memory runs out m_menu stays null, and the other methods test for that.
void UIImgMenuWnd::OnCreate(int w, int h) {
    if ((m_menu = new (std::nothrow) UIImgMenu())) {
        m_menu->Create(w, h);
        m_menu->Setup(w, h, 0, 2, UIPathText(kMenuPicture).c_str());
        AddChild(m_menu);
    }
}

void UIImgMenuWnd::Resize(int w, int h) {
    UIFrameWnd::Resize(w, h);
    // The child is kept 3 pixels larger than the window in each direction: a window of 55 by 40
    // gives it 58 by 43.
    if (m_menu)
        m_menu->Resize(w + 3, h + 3);
}

// A menu that would cross the right or lower edge is pulled back to 10 pixels inside it: 55 wide
// at x = 770 on a width of 800, it moves to 735.
void UIImgMenuWnd::Move(int x, int y) {
    const int W = g_windowMgr.m_width, H = g_windowMgr.m_height;
    if (x + m_w > W)
        x = W - m_w - 10;
    if (y + m_h > H)
        y = H - m_h - 10;
    UIWindow::Move(x, y);
}

void UIImgMenuWnd::OnDraw() {
    ClearDC(0xFFFF00FF);
}

// Hands every message to the child menu, including those the auction window sends to set it up,
// and none to the base class. Without a child the answer is 0.
intptr_t UIImgMenuWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    return m_menu ? m_menu->SendMsg(sender, message, a, b, c, d) : 0;
}
