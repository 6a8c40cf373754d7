/*
 * Builds the escape menu and the three choice boxes and turns a pressed button into a request to
 * the game mode. The menu makes its eight buttons up front, parked outside the window, and
 * LayoutButtons brings in the ones that fit the kind EscMenuKind found from the player's state. A
 * press arrives in SendMsg as kWndMsgCommand with the button's id in a. The menu answers with its
 * own switch, while the boxes first check that the id is one of theirs, pass it to RequestOfChoice
 * and then delete themselves.
 */
#include "ui/windows/character/esc_option_wnd.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "session/status_timers.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "world/game_services.h"

namespace {

// These ids travel in argument a of kWndMsgCommand. Ids that meet in one switch must differ, which
// is why the menu's and the box's quit buttons can share a case body but not a value.
constexpr int kCloseMenu = kCancel;
constexpr int kToSelect = 325;
constexpr int kSelectFromBox = 206;
constexpr int kRestartHere = 174;
constexpr int kQuitFromMenu = 205;
constexpr int kQuitFromBox = kExit;
constexpr int kRevive = 307;
constexpr int kDetailLevel = 322;
constexpr int kOptions = 323;
constexpr int kHotKeys = 324;
constexpr int kRestartAsked = 326;

constexpr int kMsgTitle = 1483;
constexpr int kMsgRestartQuestion = 1548;
// A status timer with this id lets a dead player's menu offer the revive button.
constexpr int kReviveStatus = 580;

struct ButtonRow {
    const char* stem;
    int id, x, y;
};

// A button of the pictures stem + "a.bmp", "b.bmp" and "c.bmp", sized to them.
UIBitmapButton* MakeEscButton(UIWindow* parent, const char* stem, int id, int x, int y) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    const std::string path = UIPathText("유저인터페이스\\") + stem;
    button->SetBitmapName((path + "a.bmp").c_str(), 0);
    button->SetBitmapName((path + "b.bmp").c_str(), 1);
    button->SetBitmapName((path + "c.bmp").c_str(), 2);
    // Create takes its size from m_widest and m_tallest, so the three pictures have to be set
    // before it.
    button->Create(button->m_widest, button->m_tallest);
    button->Move(x, y);
    button->m_id = id;
    parent->AddChild(button);
    return button;
}

// N comes from the array itself, so a row can be added to a box without a separate count. The
// pointers are not kept here; the buttons are reached as children of the parent.
template <size_t N> void MakeEscButtons(UIWindow* parent, const ButtonRow (&rows)[N]) {
    for (const ButtonRow& row : rows)
        MakeEscButton(parent, row.stem, row.id, row.x, row.y);
}

void Request(int message, int a = 0) {
    SendModeMsg(message, a, 0);
}

// DeleteWindow's result tells whether there was a window to close, so a second press on the same
// button closes what the first one opened.
void Toggle(int id) {
    if (!g_windowMgr.DeleteWindow(id))
        g_windowMgr.MakeWindow(id);
}

// What a choice box's button asks of the game; false for a button that asks nothing.
bool RequestOfChoice(int id) {
    switch (id) {
    case kRestartHere:
        // The argument picks the kind of restart: 0 stays with the character, 1 goes back to
        // character selection.
        Request(MM_REQ_RESTART, 0);
        return true;
    case kSelectFromBox:
        Request(MM_REQ_RESTART, 1);
        return true;
    case kQuitFromMenu:
    case kQuitFromBox:
        Request(MM_REQ_QUIT);
        return true;
    case kRevive:
        Request(MM_REQ_STANDING_RESURRECTION);
        return true;
    // kCloseMenu ends up here. It asks nothing of the game, and the calling box closes all the
    // same.
    default:
        return false;
    }
}

bool IsIn(int id, std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The menu's buttons, in member order.
constexpr ButtonRow kMenuButtons[] = {
    {"esc_01", kToSelect, -100, -100},     {"esc_06", kDetailLevel, -100, -100},
    {"esc_07", kOptions, -100, -100},      {"esc_08", kHotKeys, -100, -100},
    {"esc_09", kQuitFromMenu, -100, -100}, {"esc_02", kCloseMenu, -100, -100},
    {"esc_05", kRevive, -100, -100},       {"esc_10", kRestartAsked, -100, -100},
};
// These values index both kMenuButtons and m_buttons, so the order must match the table: kBtnQuit
// is 4, and row 4 is "esc_09" with kQuitFromMenu. A button added to one list must be added at the
// same place in the other.
enum MenuButton {
    kBtnSelect,
    kBtnDetail,
    kBtnOptions,
    kBtnHotKeys,
    kBtnQuit,
    kBtnClose,
    kBtnRevive,
    kBtnRestart
};

// Per kind: the window's height below the title and the buttons from the top, 23 apart.
struct MenuLayout {
    // The height is 5 above the first button, 23 for each button and 2 below: 5 + 6 * 23 + 2 =
    // 145, and likewise 53 for two buttons and 76 for three.
    int height;
    int buttons[6];
    int count;
};
// Indexed by the menu kind, so the rows stand in the order alive, dead, dead and able to revive.
constexpr MenuLayout kLayouts[] = {
    {145, {kBtnSelect, kBtnDetail, kBtnOptions, kBtnHotKeys, kBtnQuit, kBtnClose}, 6},
    {53, {kBtnRestart, kBtnClose}, 2},
    {76, {kBtnRevive, kBtnRestart, kBtnClose}, 3},
};

} // namespace

// Outside a mode that offers CGameServices the cast gives null, and the menu falls back to kind 0
// as for a living player.
int EscMenuKind() {
    auto* game = dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
    if (!game || !game->IsPlayerDead())
        return 0;
    const bool reviveStatus =
        std::any_of(g_statusTimers.begin(), g_statusTimers.end(),
                    [](const StatusTimer& t) { return t.statusId == kReviveStatus; });
    // The conditional takes the whole "or" as its test, so either the item or the status is enough
    // for kind 2.
    return game->CanUseItem7621() || reviveStatus ? 2 : 1;
}

// The kind is taken once, when the menu is made. A later change of m_menuKind shows only after
// LayoutButtons has run again.
UIEscOptionWnd::UIEscOptionWnd() : m_menuKind(EscMenuKind()) {}

void UIEscOptionWnd::OnCreate(int, int) {
    for (size_t i = 0; i < std::size(kMenuButtons); ++i) {
        const ButtonRow& row = kMenuButtons[i];
        m_buttons[i] = MakeEscButton(this, row.stem, row.id, row.x, row.y);
    }
    LayoutButtons();
}

void UIEscOptionWnd::LayoutButtons() {
    // The clamp keeps an unexpected kind inside the three rows of the table.
    const MenuLayout& layout = kLayouts[std::clamp(m_menuKind, 0, 2)];
    // Parking the whole set first clears away buttons of an earlier kind. With kind 2 and a title
    // height of 17, revive, restart and close then land at y 22, 45 and 68, and the window becomes
    // 93 high.
    for (UIBitmapButton* button : m_buttons)
        if (button)
            button->Move(-100, -100);
    for (int k = 0; k < layout.count; ++k)
        if (UIBitmapButton* button = m_buttons[layout.buttons[k]])
            button->Move(29, m_titleHeight + 5 + 23 * k);
    Resize(m_w, m_titleHeight + layout.height);
    Invalidate();
}

void UIEscOptionWnd::OnDraw() {
    // The height that the title bar reports is kept for the next LayoutButtons.
    m_titleHeight = DrawTitleBar(true, GetMsgStr(kMsgTitle), m_w);
    DrawBody(m_titleHeight, m_w, nullptr);
}

intptr_t UIEscOptionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    if (message != kWndMsgCommand)
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    switch (a) {
    case kCloseMenu:
        g_windowMgr.DeleteWindow(kEscOptionWnd);
        break;
    case kQuitFromMenu:
        g_windowMgr.DeleteWindow(kEscOptionWnd);
        Request(MM_REQ_QUIT);
        break;
    case kRevive:
        Request(MM_REQ_STANDING_RESURRECTION);
        g_windowMgr.DeleteWindow(kEscOptionWnd);
        break;
    case kDetailLevel:
        Toggle(kDetailLevelWnd);
        break;
    case kOptions:
        Toggle(kOptionWnd);
        break;
    case kHotKeys:
        Toggle(kHotKeyWnd);
        break;
    // Going back to character selection also closes the party search window, which the other
    // restart below leaves alone.
    case kToSelect:
        Request(MM_REQ_RESTART, 1);
        g_windowMgr.DeleteWindow(kEscOptionWnd);
        g_windowMgr.DeleteWindow(kSeekPartyWnd);
        break;
    case kRestartAsked:
        // Only a yes restarts and closes the menu; any other answer leaves it open.
        if (g_windowMgr.ErrorMsg(GetMsgStr(kMsgRestartQuestion), 2, 0, 0, 0, MessageTitle()) ==
            kYes) {
            Request(MM_REQ_RESTART, 0);
            g_windowMgr.DeleteWindow(kEscOptionWnd);
        }
        break;
    // Unknown commands end here and are not handed to the base class.
    default:
        break;
    }
    return 0;
}

// ---- the choice boxes

void UIQuitWnd::OnCreate(int, int) {
    constexpr ButtonRow kButtons[] = {{"esc_01", kRestartHere, 29, 30},
                                      {"esc_03", kQuitFromBox, 29, 61},
                                      {"esc_02", kCloseMenu, 29, 96}};
    MakeEscButtons(this, kButtons);
    // The code names this box's quit button, while the other two boxes name the way back to
    // character selection.
    m_confirmCode = kQuitFromBox;
}

void UIQuitWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\win_msgbox.bmp"), false);
}

intptr_t UIQuitWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                            intptr_t d) {
    // Messages that are not commands, and commands from buttons this box does not own, stay with
    // the base class and leave the box open.
    if (message != kWndMsgCommand || !IsIn(int(a), {kRestartHere, kQuitFromBox, kCloseMenu}))
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    // In this box the first button goes back to character selection.
    if (a == kRestartHere)
        Request(MM_REQ_RESTART, 1);
    else
        RequestOfChoice(int(a));
    g_windowMgr.DeleteWindow(kQuitWnd);
    return 0;
}

void UIRestartWnd::OnCreate(int, int) {
    constexpr ButtonRow kButtons[] = {{"esc_04", kRestartHere, 29, 22},
                                      {"esc_01", kSelectFromBox, 29, 45},
                                      {"esc_03", kQuitFromMenu, 29, 68},
                                      {"esc_02", kCloseMenu, 29, 96}};
    MakeEscButtons(this, kButtons);
    m_confirmCode = kSelectFromBox;
}

void UIRestartWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\win_msgbox.bmp"), false);
}

intptr_t UIRestartWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    if (message != kWndMsgCommand ||
        !IsIn(int(a), {kRestartHere, kSelectFromBox, kQuitFromMenu, kCloseMenu}))
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    // In this box kRestartHere keeps its plain meaning and sends restart 0, unlike in UIQuitWnd.
    // The result is ignored because the box closes for the close button too.
    RequestOfChoice(int(a));
    g_windowMgr.DeleteWindow(kRestartWnd);
    return 0;
}

void UIRebirthWnd::OnCreate(int, int) {
    // The first four rows are 23 apart; the close button stands a little further off, 28 below the
    // last of them.
    constexpr ButtonRow kButtons[] = {{"esc_05", kRevive, 29, 22},
                                      {"esc_04", kRestartHere, 29, 45},
                                      {"esc_01", kSelectFromBox, 29, 68},
                                      {"esc_03", kQuitFromMenu, 29, 91},
                                      {"esc_02", kCloseMenu, 29, 119}};
    MakeEscButtons(this, kButtons);
    m_confirmCode = kSelectFromBox;
}

void UIRebirthWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\win_msgbox1.bmp"), false);
}

intptr_t UIRebirthWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    if (message != kWndMsgCommand ||
        !IsIn(int(a), {kRevive, kRestartHere, kSelectFromBox, kQuitFromMenu, kCloseMenu}))
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    // Revive is handled by the shared switch as well, so this box needs no case of its own.
    RequestOfChoice(int(a));
    g_windowMgr.DeleteWindow(kRebirthWnd);
    return 0;
}
