/*
 * Runs the window in which two players offer items and money to each other. The item lists are
 * copies that Refresh takes from g_session; drags, typed money and button presses leave as
 * requests through TradeModeMsg. Notices come in through SendMsg, and the lock flags they set
 * decide when the money box goes and where LayOutButtons puts the buttons. GetStateData saves the
 * partner, the locks and the pressed flags as tagged blocks, and RestoreState replays partner and
 * locks through the same messages that a live deal uses.
 */
#include "ui/windows/social/exchange_wnd.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "session/drag_info.h"
#include "session/game_session.h"
#include "session/tagged_block.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/items/choose_sell_buy_wnd.h"
#include "ui/windows/items/item_base_wnd.h"
#include "ui/windows/items/trade_money.h"
#include "world/game_services.h"

namespace {

constexpr int kTrade = 184;
constexpr int kScreenshotCheck = kCheckBox;
constexpr int kFromInventory = 1;
constexpr int kCountModeDeal = 5;
// Added to a button's y to hide it: the buttons sit at m_h - 23, so 120 more puts them 97 pixels
// below the window's bottom edge.
constexpr int kHiddenDrop = 120;
constexpr int kWndMsgChatFocus = 54;
constexpr int kMsgScreenshotLabel = 1831;
constexpr int kMsgScreenshotName = 1832;
constexpr int kMsgPartnerWord = 206;
constexpr int kNameCut = 259;
constexpr char kIdLetters[] = "ABCDEFGHJK";

enum : uint16_t {
    kTagStart = 20600,
    kTagEnd = 20601,
    kTagName = 20602,
    kTagId = 20603,
    kTagLevel = 20604,
    kTagMyLocked = 20605,
    kTagPartnerLocked = 20606,
    kTagOk = 20607,
    kTagTrade = 20608,
    kTagCancel = 20609,
};

CGameServices* GameMode() {
    return dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
}

// Writes the low bytes of v, lowest first, whatever the machine's byte order. The buffer holds
// four, so bytes must not exceed 4; 0x1234 in two bytes becomes 34 12.
void PutLe(std::vector<uint8_t>& out, uint16_t tag, uint32_t v, int bytes) {
    uint8_t b[4];
    for (int i = 0; i < bytes; ++i)
        b[i] = uint8_t(v >> (8 * i));
    AppendTaggedBlock(out, tag, b, uint32_t(bytes));
}

// The reverse of PutLe. n must not exceed 4, because shifting a 32-bit value by 32 or more is
// undefined; RestoreState checks the block length first.
uint32_t ReadLe(const uint8_t* p, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i)
        v |= uint32_t(p[i]) << (8 * i);
    return v;
}

bool IsHiddenDealEntry(const ItemInfo& item) {
    return UIItemBaseWnd::IsHiddenEntry(item);
}

} // namespace

// Zero and negative ids give an empty string, which also keeps a minus sign out of the table
// lookup. 1089 becomes BAJK.
std::string ExchangeIdCode(int32_t id) {
    if (id <= 0)
        return "";
    std::string digits = std::to_string(id);
    for (char& c : digits)
        c = kIdLetters[c - '0'];
    return digits;
}

UIExchangeWnd::UIExchangeWnd() = default;

UIExchangeWnd::~UIExchangeWnd() = default;

void UIExchangeWnd::OnCreate(int, int h) {
    SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
    m_myLocked = m_partnerLocked = 0;
    m_okPressed = m_tradePressed = m_cancelPressed = 0;
    m_saveScreenshot = 0;
    m_okButton = MakeStateButton(this, "유저인터페이스\\btn_ok", 3, h - 23, kOk);
    // Starts below the window's edge. LayOutButtons brings it up once both sides are locked; until
    // then the disabled picture from OnDraw shows in its place.
    m_tradeButton =
        MakeStateButton(this, "유저인터페이스\\btn_exchange", 260, h - 23 + kHiddenDrop, kTrade);
    m_cancelButton = MakeStateButton(this, "유저인터페이스\\btn_cancel", 510, h - 23, kCancel);
    m_moneyEdit = new (std::nothrow) UIEditCtrl();
    if (m_moneyEdit) {
        m_moneyEdit->Create(64, 16);
        m_moneyEdit->Move(160, 330);
        m_moneyEdit->SetBackColor(232, 232, 232);
        m_moneyEdit->SetLimit(9);
        m_moneyEdit->SetText("0");
        AddChild(m_moneyEdit);
        g_windowMgr.SetFocusEdit(m_moneyEdit);
        m_moneyEdit->SelectAll();
    }
    m_screenshotCheck = new (std::nothrow) UICheckBox();
    if (m_screenshotCheck) {
        m_screenshotCheck->SetBitmaps(UIPathText("유저인터페이스\\checkbox_1.bmp").c_str(),
                                      UIPathText("유저인터페이스\\checkbox_0.bmp").c_str());
        m_screenshotCheck->Move(105, h - 19);
        m_screenshotCheck->m_id = kScreenshotCheck;
        AddChild(m_screenshotCheck);
    }
}

// Rebuilds both lists from nothing. Slots with a count of 0 are left out, so an index into a list
// is not a slot number: offers in slots 0 and 3 become entries 0 and 1.
void UIExchangeWnd::Refresh() {
    m_myItems.clear();
    m_partnerItems.clear();
    for (int slot = 0; slot < CGameSession::kExchangeSlots; ++slot) {
        const ItemInfo mine = g_session.GetOwnExchangeItem(slot);
        if (mine.m_count != 0)
            m_myItems.push_back(mine);
        const ItemInfo theirs = g_session.GetPartnerExchangeItem(slot);
        if (theirs.m_count != 0)
            m_partnerItems.push_back(theirs);
    }
    Invalidate();
}

void UIExchangeWnd::SendMoney() {
    if (!m_moneyEdit)
        return;
    // Nine characters at most; text that is not a number offers nothing.
    int64_t amount = ParseBoundedNumber(m_moneyEdit->GetText(), INT32_MIN, INT32_MAX).value_or(0);
    // Limits the typed amount to what the player holds, counting a negative purse as 0. With 300
    // held, typing 500 gives 300; with 200 already on offer, the request then names the new total,
    // 500.
    amount = std::clamp<int64_t>(amount, 0, std::max(g_session.m_money, 0));
    // Added in 64 bits, because two large int values could overflow; the request caps the sum at
    // INT32_MAX.
    const int64_t offered = amount + g_session.m_myExchangeMoney;
    TradeModeMsg(MM_REQ_ADD_EXCHANGE_ITEM, 0, intptr_t(std::min<int64_t>(offered, INT32_MAX)));
    RemoveMoneyBox();
}

// Puts the money box away once the own side is locked, and does nothing before that. The control
// is moved aside and stays a child of the window; clearing m_moneyEdit keeps SendMoney from
// reading it again and makes a second call harmless.
void UIExchangeWnd::RemoveMoneyBox() {
    if (!m_myLocked || !m_moneyEdit)
        return;
    g_windowMgr.SetFocusEdit(nullptr);
    m_moneyEdit->Move(129, 500);
    m_moneyEdit = nullptr;
    if (UIWindow* chat = g_windowMgr.GetWindow(kNewChatWnd))
        chat->SendMsg(this, kWndMsgChatFocus, 0, 0, 0, 0);
    Invalidate();
}

// Places the buttons by the flags. With the own side unlocked, OK shows and trade is hidden; with
// only the own side locked, both are hidden; with both locked, trade shows until it is pressed. A
// hidden button uncovers its disabled picture.
void UIExchangeWnd::LayOutButtons() {
    const int okDrop = m_myLocked ? kHiddenDrop : 0;
    const int tradeDrop = m_myLocked && m_partnerLocked && !m_tradePressed ? 0 : kHiddenDrop;
    if (m_okButton)
        m_okButton->Move(3, m_h - 23 + okDrop);
    if (m_tradeButton)
        m_tradeButton->Move(260, m_h - 23 + tradeDrop);
    if (m_cancelButton)
        m_cancelButton->Move(510, m_h - 23);
    Invalidate();
}

// Offers what the drag info names at this moment, then ends the drag. A direct drop and
// kWndMsgFinishDrop both end here, so the drag info must stay valid while the count prompt is
// open.
void UIExchangeWnd::AddDragged() {
    if (CGameServices* game = GameMode())
        TradeModeMsg(MM_REQ_ADD_EXCHANGE_ITEM, game->DragInfo().itemIndex, game->DragInfo().count);
    TradeModeMsg(MM_CANCEL_DRAG);
}

intptr_t UIExchangeWnd::DragAndDrop(int, int, void*) {
    CGameServices* game = GameMode();
    if (!game || m_myLocked || game->DragInfo().kind != kFromInventory) {
        TradeModeMsg(MM_CANCEL_DRAG);
        return 0;
    }
    // A single piece needs no count. Otherwise the drag is left open, and the offer waits for
    // kWndMsgFinishDrop.
    if (game->DragInfo().count == 1) {
        AddDragged();
        return 0;
    }
    g_windowMgr.SetWindowShow(kItemDropCntWnd, 1);
    if (UIWindow* prompt = g_windowMgr.GetWindow(kItemDropCntWnd))
        prompt->SendMsg(this, kWndMsgSetCountMode, kCountModeDeal, 0, 0, 0);
    return 0;
}

// Without a positive id the name stands alone. Level 50 and id 1089 add "Lv50 (BAJK)" after it,
// and service type 6 drops the code in brackets.
std::string UIExchangeWnd::PartnerLine() const {
    if (m_partnerId <= 0)
        return m_partnerName;
    std::string line = m_partnerName + "  Lv" + std::to_string(m_partnerLevel);
    if (g_serviceType != 6)
        line += " (" + ExchangeIdCode(m_partnerId) + ")";
    return line;
}

// Turns a window point into a list entry. Rows are counted from y 17, so at the default height of
// 30, y 46 is row 0 and y 47 is row 1; x 280 and beyond is the partner's side. Outside the list
// area row and partner are not written. The pointer refers into a list and is no longer valid
// after the next Refresh.
const ItemInfo* UIExchangeWnd::EntryAt(int x, int y, int* row, bool* partner) const {
    if (x < 4 || x > m_w - 4 || y < 20 || y > m_h - 41)
        return nullptr;
    *row = (y - 17) / m_rowHeight;
    *partner = x >= 280;
    const std::vector<ItemInfo>& list = *partner ? m_partnerItems : m_myItems;
    return *row >= 0 && *row < int(list.size()) ? &list[size_t(*row)] : nullptr;
}

void UIExchangeWnd::OnMouseHover(int x, int y) {
    m_hoverX = int16_t(x);
    int row = 0;
    bool partner = false;
    const ItemInfo* entry = EntryAt(x, y, &row, &partner);
    CMode* mode = g_modeMgr.GetCurMode();
    if (!entry || !mode)
        return;
    // As a kind 20 record, so that refine and cards always show in the name.
    ItemInfo shown = *entry;
    shown.m_kind = 20;
    int sx = partner ? 321 : 42, sy = 30 * row + 4;
    GetGlobalCoor(sx, sy);
    mode->ShowTooltip(shown.MakeFullName().c_str(), sx, sy, g_session.GetItemListColor(*entry));
}

void UIExchangeWnd::OnRBtnDown(int x, int y) {
    int row = 0;
    bool partner = false;
    const ItemInfo* entry = EntryAt(x, y, &row, &partner);
    if (!entry)
        return;
    // A local copy whose address goes out in the message, so the pointer is good only until
    // SendMsg returns.
    ItemInfo item = *entry;
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemCollectionWnd))
        description->SendMsg(this, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

void UIExchangeWnd::OnWheel(int delta) {
    SendMsg(this, kWndMsgScrollRows, delta > 0 ? -1 : 1, 0, 0, 0);
}

// The order of drawing matters: backgrounds and disabled button pictures go down first, then the
// boxes that mark a locked side, then items and money, which would otherwise be covered.
void UIExchangeWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\basic_interface\\titlebar_fix2.bmp"), false);
    DrawBitmap(0, 17, LoadUIBitmap("유저인터페이스\\basic_interface\\exchange_bg2.bmp"), false);
    const char* label = GetMsgStr(kMsgScreenshotLabel);
    TextOutWithOutline(123, m_h - 20, label, 0, 0x0000FF, 0xFFFFFF, 0, 12, false);
    const std::string word = std::string(GetMsgStr(kMsgPartnerWord)) + " : ";
    TextOutA(13, 4, word.c_str(), 0, 0, 12, 0xFFFFFF);
    TextOutA(12, 3, word.c_str(), 0, 0, 12, 0);
    const std::string line = PartnerLine();
    TextOutA(63, 4, line.c_str(), 0, 0, 12, 0xB4B4B4);
    TextOutA(62, 3, line.c_str(), 0, 0, 12, 0);
    DrawBitmap(3, m_h - 23, LoadUIBitmap("유저인터페이스\\btn_ok_dis.bmp"), false);
    DrawBitmap(260, m_h - 23, LoadUIBitmap("유저인터페이스\\btn_exchange_dis.bmp"), false);
    for (int j = 0; j < 10; ++j) {
        DrawItemWinMid(12, 20 + 30 * j);
        DrawItemWinMid(291, 20 + 30 * j);
    }
    if (m_myLocked)
        DrawBox(4, 21, 272, 310, ColorChipColorRef(10, 6));
    if (m_partnerLocked)
        DrawBox(283, 21, 272, 310, ColorChipColorRef(10, 6));
    const auto drawSide = [this](const std::vector<ItemInfo>& items, int iconX, int nameX) {
        int row = 0;
        for (const ItemInfo& item : items) {
            if (row >= 10)
                break;
            if (IsHiddenDealEntry(item))
                continue;
            DrawItemIconWithCount(iconX, 30 * row + 21, item, false, false);
            DrawItemName(nameX, 30 * row + 29, item, 0, 12);
            ++row;
        }
    };
    drawSide(m_myItems, 16, 48);
    drawSide(m_partnerItems, 295, 327);
    const std::string mine = FormatMoney(g_session.m_myExchangeMoney);
    const std::string theirs = FormatMoney(g_session.m_partnerExchangeMoney);
    for (int x : {219, 220})
        TextOutRight(x, 331, mine.c_str(), 0, 1, 16, 0xC8C8C8);
    TextOutRight(220, 332, mine.c_str(), 0, 1, 16, 0);
    for (int x : {499, 500})
        TextOutRight(x, 331, theirs.c_str(), 0, 1, 16, 0xC8C8C8);
    TextOutRight(500, 332, theirs.c_str(), 0, 1, 16, 0);
}

std::vector<uint8_t> UIExchangeWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kTagStart, nullptr, 0);
    // Id and level must be written before the name: RestoreState merely collects them, and its
    // name block passes all three on together.
    PutLe(out, kTagId, uint32_t(m_partnerId), 4);
    PutLe(out, kTagLevel, uint16_t(m_partnerLevel), 2);
    AppendTaggedBlock(out, kTagName, m_partnerName.data(), uint32_t(m_partnerName.size()));
    PutLe(out, kTagMyLocked, uint32_t(m_myLocked), 4);
    PutLe(out, kTagPartnerLocked, uint32_t(m_partnerLocked), 4);
    PutLe(out, kTagOk, uint32_t(m_okPressed), 4);
    PutLe(out, kTagTrade, uint32_t(m_tradePressed), 4);
    PutLe(out, kTagCancel, uint32_t(m_cancelPressed), 4);
    AppendTaggedBlock(out, kTagEnd, nullptr, 0);
    return out;
}

void UIExchangeWnd::RestoreState(const uint8_t* data, size_t size) {
    int32_t id = 0;
    int16_t level = 0;
    bool ended = false;
    WalkStateBlocks(data, size, kTagStart, [&](uint16_t tag, const uint8_t* body, size_t n) {
        if (ended)
            return;
        const bool four = n == 4;
        switch (tag) {
        case kTagId:
            if (four)
                id = int32_t(ReadLe(body, 4));
            break;
        case kTagLevel:
            if (n == 2)
                level = int16_t(ReadLe(body, 2));
            break;
        case kTagName: {
            const std::string name(reinterpret_cast<const char*>(body),
                                   std::min<size_t>(n, kNameCut));
            SendMsg(this, kWndMsgPartner, reinterpret_cast<intptr_t>(name.c_str()), id, level, 0);
            break;
        }
        case kTagMyLocked:
            // A nonzero lock is replayed as the live message, so that the money box goes and the
            // buttons are laid out too; zero is just stored.
            if (four && (m_myLocked = int(ReadLe(body, 4))))
                SendMsg(this, kWndMsgOwnLocked, 0, 0, 0, 0);
            break;
        case kTagPartnerLocked:
            if (four && (m_partnerLocked = int(ReadLe(body, 4))))
                SendMsg(this, kWndMsgPartnerLocked, 0, 0, 0, 0);
            break;
        case kTagOk:
            if (four)
                m_okPressed = int(ReadLe(body, 4));
            break;
        case kTagTrade:
            if (four)
                m_tradePressed = int(ReadLe(body, 4));
            break;
        case kTagCancel:
            if (four)
                m_cancelPressed = int(ReadLe(body, 4));
            break;
        case kTagEnd:
            SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
            ended = true;
            break;
        default:
            break;
        }
    });
}

intptr_t UIExchangeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kOk && !m_okPressed) {
            // The money goes out before the conclude request, since the money box is taken away
            // once the own side is locked.
            SendMoney();
            TradeModeMsg(MM_REQ_CONCLUDE_EXCHANGE);
            m_okPressed = 1;
        } else if (a == kCancel && !m_cancelPressed) {
            TradeModeMsg(MM_REQ_CANCEL_EXCHANGE);
            m_cancelPressed = 1;
        } else if (a == kTrade && !m_tradePressed) {
            // The picture is requested before the trade, while both offers are still on show. Only
            // the pointer of name is passed, so the string has to outlive the call.
            if (m_saveScreenshot) {
                const std::string name = FormatMsg(kMsgScreenshotName, {m_partnerName});
                TradeModeMsg(kModeMsgScreenShot, reinterpret_cast<intptr_t>(name.c_str()));
            }
            TradeModeMsg(MM_REQ_EXEC_EXCHANGE);
            m_tradePressed = 1;
            LayOutButtons();
        } else if (a == kScreenshotCheck) {
            m_saveScreenshot = b != 0;
        }
        return 0;
    case kWndMsgScrollRows:
        return 0;
    case kWndMsgRefreshItems:
        Refresh();
        return 0;
    case kWndMsgFinishDrop:
        AddDragged();
        return 0;
    case kWndMsgPartner:
        m_partnerName = a ? reinterpret_cast<const char*>(a) : "";
        m_partnerId = int32_t(b);
        m_partnerLevel = int16_t(c);
        return 0;
    case kWndMsgOwnLocked:
        m_myLocked = 1;
        RemoveMoneyBox();
        LayOutButtons();
        return 0;
    // RemoveMoneyBox does nothing here unless the own side is locked too, so a player whose
    // partner locks first can still enter money.
    case kWndMsgPartnerLocked:
        m_partnerLocked = 1;
        RemoveMoneyBox();
        LayOutButtons();
        return 0;
    case kWndMsgReplayState:
        RestoreState(reinterpret_cast<const uint8_t*>(a), size_t(b));
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
