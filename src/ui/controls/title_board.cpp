/*
 * Draws the signs for chat rooms and shops and turns clicks on them into requests. A sign makes
 * its title text in OnCreate; a message later brings the title and the font face, and ShowTitle
 * puts them on the text and redraws the sign. The room record or the owner id kept from those
 * messages decides what a click asks of the game mode. Both sign types share the helpers for the
 * title, the cursor and sending.
 */
#include "ui/controls/title_board.h"

#include <new>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "common/format.h"
#include "files/bitmap_res.h"
#include "session/game_session.h"
#include "ui/controls/control_support.h"
#include "ui/controls/static_text.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/game_services.h"

namespace {

constexpr uint32_t kColourKey = 0xFFFF00FFu;
constexpr int kShopWndId = 43;
constexpr int kBuyingStoreWndId = 177;

CBitmapRes* Picture(const char* utf8) {
    return GetUIBitmap(UIPathText(utf8));
}

// The text starts at x 31 and leaves 3 pixels on the right: a board 200 wide gets a text of 166,
// ending at 197. Returns null when allocation fails, which ShowTitle accepts.
UIStaticText* MakeTitleText(UIWindow& board, int w) {
    auto* text = new (std::nothrow) UIStaticText();
    if (!text)
        return nullptr;
    text->Create(w - 34, 15);
    text->Move(31, 8);
    text->SetTextEllipsis("");
    text->SetFont(0, 12);
    board.AddChild(text);
    return text;
}

void ShowTitle(UIWindow& board, UIStaticText* text, int face, const std::string& title) {
    if (!text)
        return;
    text->SetFont(FontKindOfFace(face), 12);
    text->SetTextEllipsis(title.c_str());
    board.Invalidate();
}

void PointerCursor(const UIWindow& board, int x, int y) {
    SetModeCursor(x >= 0 && x < board.m_w && y >= 0 && y <= board.m_h ? 2 : 0);
}

// The request is dropped when there is no game service object to take it.
void SendGameMode(int message, int a) {
    if (CGameServices* mode = GameServices())
        mode->SendMsg(message, a, 0, 0, 0);
}

} // namespace

// ---- chat rooms ----

UIChatRoomTitle::~UIChatRoomTitle() = default;

void UIChatRoomTitle::OnCreate(int w, int) {
    m_titleText = MakeTitleText(*this, w);
}

void UIChatRoomTitle::OnDraw() {
    ClearDC(kColourKey);
    CBitmapRes* lu = Picture("유저인터페이스\\sysbox_lu.bmp");
    CBitmapRes* ru = Picture("유저인터페이스\\sysbox_ru.bmp");
    CBitmapRes* mu = Picture("유저인터페이스\\sysbox_mu.bmp");
    CBitmapRes* ld = Picture("유저인터페이스\\sysbox_ld.bmp");
    CBitmapRes* rd = Picture("유저인터페이스\\sysbox_rd.bmp");
    CBitmapRes* md = Picture("유저인터페이스\\sysbox_md.bmp");
    CBitmapRes* arrow = Picture("유저인터페이스\\sysbox_arr_l.bmp");
    // A picture that failed to load counts as size 0, so the positions below can still be worked
    // out.
    auto h = [](CBitmapRes* b) { return b ? int(b->m_height) : 0; };
    auto w = [](CBitmapRes* b) { return b ? int(b->m_width) : 0; };
    // Rounds up so the 12-pixel pieces leave no gap between the corners: a width of 100 leaves 76
    // pixels, and (76 + 11) / 12 = 7 pieces cover 84.
    const int pieces = (m_w - 24 + 11) / 12;
    DrawBitmap(0, 0, lu, false);
    DrawBitmap(m_w - w(ru), 0, ru, false);
    for (int i = 0; i < pieces; ++i)
        DrawBitmap(12 + 12 * i, 0, mu, false);
    // The lower edge sits 6 pixels above the bottom of the window, leaving a strip for the tip of
    // the arrow.
    DrawBitmap(0, m_h - h(ld) - 6, ld, false);
    DrawBitmap(m_w - w(rd), m_h - h(rd) - 6, rd, false);
    for (int i = 0; i < pieces; ++i)
        DrawBitmap(12 + 12 * i, m_h - h(md) - 6, md, false);
    DrawBitmap(m_w / 2 - w(arrow) / 2, m_h - h(arrow), arrow, false);
    DrawBitmap(3, 3,
               Picture(m_room.type == 0 ? "유저인터페이스\\chat_close.bmp"
                                        : "유저인터페이스\\chat_open.bmp"),
               true);
}

// A type 0 room first opens the password window and hands it the room id. Type 3 ignores the
// double click, and other types ask to enter at once.
void UIChatRoomTitle::OnLBtnDblClk(int, int) {
    if (m_room.type == 0) {
        if (UIWindow* password = g_windowMgr.MakeWindow(kPasswordWnd))
            password->SendMsg(nullptr, kWndMsgSetRoomId, m_room.roomId, 0, 0, 0);
    } else if (m_room.type != 3) {
        SendGameMode(MM_REQ_ENTER_CHATROOM, m_room.roomId);
    }
}

void UIChatRoomTitle::OnSetCursor(int x, int y) {
    PointerCursor(*this, x, y);
}

intptr_t UIChatRoomTitle::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    if (message == 34) {
        // The record is copied, so the sender may release its own afterwards. A null pointer keeps
        // the room already held and just rebuilds the title with the new face.
        if (const auto* room = reinterpret_cast<const ChatRoomInfo*>(a))
            m_room = *room;
        m_fontFace = int16_t(b);
        // A type 3 room shows its bare title; others add the count, as in "Trade (3/20)". The
        // title is passed as an argument and not as the format, so a percent sign in it stays
        // plain text.
        const std::string title = m_room.type == 3
                                      ? FormatString("%s", m_room.title.c_str())
                                      : FormatString("%s (%d/%d)", m_room.title.c_str(),
                                                     m_room.memberCount, m_room.memberLimit);
        ShowTitle(*this, m_titleText, m_fontFace, title);
        return 0;
    }
    if (message == 6)
        return 0;
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}

// ---- shops ----

UIMerchantShopTitle::UIMerchantShopTitle(int kind) : m_kind(kind) {
    m_id = kShopSign;
}

UIMerchantShopTitle::~UIMerchantShopTitle() = default;

void UIMerchantShopTitle::OnCreate(int w, int) {
    m_titleText = MakeTitleText(*this, w);
}

void UIMerchantShopTitle::OnDraw() {
    ClearDC(kColourKey);
    // The sign of the store now selected in the session is filled yellow, so it stands out from
    // the white ones.
    const bool chosen = m_ownerId == g_session.m_selectedStoreId;
    FillRoundBox(0, 0, m_w, m_h - 6, chosen ? RGB(255, 250, 125) : RGB(255, 255, 255));
    DrawRoundFrame(2, 2, m_w - 4, m_h - 10, RGB(195, 195, 195));
    DrawBitmap(3, 3,
               Picture(m_kind == 1 ? "유저인터페이스\\buyingshop.bmp" : "유저인터페이스\\shop.bmp"),
               true);
}

// Nothing is asked while the window for this kind of shop is already open. A buying store and a
// vending shop check different windows and send different messages.
void UIMerchantShopTitle::OpenShop() {
    if (m_kind == 1) {
        if (!g_windowMgr.GetWindow(kBuyingStoreWndId))
            SendGameMode(267, m_ownerId);
    } else if (!g_windowMgr.GetWindow(kShopWndId)) {
        SendGameMode(84, m_ownerId);
    }
}

void UIMerchantShopTitle::OnLBtnDblClk(int, int) {
    OpenShop();
}

// A single click opens the shop only while the session's shopping flag is on; a double click does
// so regardless of it.
void UIMerchantShopTitle::OnLBtnDown(int, int) {
    if (g_session.m_isShoppingOn)
        OpenShop();
}

// With the shopping flag on, a right click ends the trade: the mode is told to close the trade
// windows, then the session's trade lists are emptied.
void UIMerchantShopTitle::OnRBtnDown(int, int) {
    if (!g_session.m_isShoppingOn)
        return;
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(MM_CLOSE_TRADE_WINDOWS, 0, 0, 0, 0);
    g_session.ClearMerchantTradeLists();
}

void UIMerchantShopTitle::OnSetCursor(int x, int y) {
    PointerCursor(*this, x, y);
}

intptr_t UIMerchantShopTitle::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                      intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgSetOwner:
        m_ownerId = int(a);
        return 0;
    case kWndMsgSetUp:
        m_fontFace = int16_t(b);
        // A null title is shown as an empty one.
        ShowTitle(*this, m_titleText, m_fontFace,
                  FormatString("%s", a ? reinterpret_cast<const char*>(a) : ""));
        return 0;
    case kWndMsgCommand:
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}
