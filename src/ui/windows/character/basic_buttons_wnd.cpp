/*
 * Builds a block of menu buttons, flows them into rows and opens or closes a window for each
 * click; a second, smaller class shows and hides a single target window. Clicks arrive as commands
 * in SendMsg, pass the replay check and are then looked up in a table that names either a window
 * to toggle or a function to call. The single toggle tells its target about the new state with the
 * kShowFlag command, which the button block answers by changing its background colour.
 */
#include "ui/windows/character/basic_buttons_wnd.h"

#include <new>
#include <string>

#include "app/replay_status.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "render/device/screen_draw.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_path.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/entry_queue_mgr.h"

namespace {

constexpr int kShowFlag = 225; // value: shown or not
constexpr int kFadeStart = 128;

// One row per button. The suffix array is indexed by the button state 0 to 2, so it needs three
// entries, and the rows must keep the order of the slots array in OnCreate.
struct ButtonRow {
    const char* stem; // UTF-8, below the UI folder, without the state suffix
    const char* const* suffixes;
    int control;
};
constexpr const char* kNumbered[3] = {"1.bmp", "2.bmp", "3.bmp"};
constexpr const char* kLettered[3] = {"_a.bmp", "_b.bmp", "_c.bmp"};
// The eight menu buttons, then booking, replay recording, battleground and navigation.
constexpr ButtonRow kButtonRows[] = {
    {"유저인터페이스\\basic_interface\\info", kNumbered, 146},
    {"유저인터페이스\\basic_interface\\skill", kNumbered, 150},
    {"유저인터페이스\\basic_interface\\item", kNumbered, 148},
    {"유저인터페이스\\basic_interface\\map", kNumbered, 173},
    {"유저인터페이스\\basic_interface\\party", kNumbered, 153},
    {"유저인터페이스\\basic_interface\\guild", kNumbered, 327},
    {"유저인터페이스\\basic_interface\\quest", kNumbered, 315},
    {"유저인터페이스\\basic_interface\\option", kNumbered, 147},
    {"유저인터페이스\\basic_interface\\booking", kNumbered, 333},
    {"유저인터페이스\\replay_interface\\rec", kNumbered, 352},
    {"유저인터페이스\\basic_interface\\btn_battle_field", kNumbered, 330},
    {"유저인터페이스\\navigation_interface\\btn_Navigation", kLettered, 383},
};

// ---- what each control opens

void Toggle(int id) {
    // DeleteWindow doubles as the test: when there was no window to delete, the window is made
    // instead.
    if (!g_windowMgr.DeleteWindow(id))
        g_windowMgr.MakeWindow(id);
}

// A row uses one of its two targets: act wins when it is set, so toggled is -1 there. A control in
// kButtonRows without a row here would fall through to the base class.
struct ControlRow {
    int control;
    int toggled;   // the window a click toggles, or -1
    void (*act)(); // else this step
};
constexpr ControlRow kControls[] = {
    {146, kEquipWnd, nullptr},
    {147, kEscOptionWnd, nullptr},
    {148, kItemWnd, nullptr},
    {150, kNewSkillListWnd, nullptr},
    {153, kMessengerTabWnd, nullptr},
    {173, kVoMapWnd, nullptr},
    {315, kNewQuestWnd, nullptr},
    {327, -1, &UIButtonsOfBasicWnd::OpenGuild},
    {333, kSeekPartyListWnd, nullptr},
    {330, -1, &UIButtonsOfBasicWnd::OpenBattleground},
    {352, -1, &UIButtonsOfBasicWnd::OpenRecording},
    {383, -1, &UIButtonsOfBasicWnd::OpenNavigation},
};

// During playback: the windows the replay lets the player open, each by its own flag.
struct ReplayGateRow {
    // The flag is a pointer to a member, so the check reads the replay's current value on each
    // click.
    int control;
    uint8_t CReplayStatus::*flag;
};
constexpr ReplayGateRow kReplayGates[] = {
    {146, &CReplayStatus::m_playEquip},
    {148, &CReplayStatus::m_playItem},
    {150, &CReplayStatus::m_playSkill},
    {153, &CReplayStatus::m_playParty},
};
// These open during playback even when m_playWindows is off.
constexpr int kAlwaysInReplay[] = {173, 315};

} // namespace

void UIButtonsOfBasicWnd::OpenGuild() {
    // A guild id of 0 or less counts as having no guild and opens the helper window instead.
    Toggle(g_guildInfo.m_guildId > 0 ? kGuildWnd : kGuildHelperWnd);
}

// A player waiting in a queue asks where the queue stands; the answer shows the stand-by window.
void UIButtonsOfBasicWnd::OpenBattleground() {
    CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance();
    if (queue && queue->IsWaiting()) {
        queue->ReqStatus();
        return;
    }
    Toggle(kEntryQueueWnd);
}

void UIButtonsOfBasicWnd::OpenRecording() {
    // The recording window opens only while the replay state is idle; otherwise a box with a
    // single OK button appears.
    if (ReplayStatus().GetState() == kReplayIdle)
        Toggle(kReplayRECControlWnd);
    else
        g_windowMgr.ErrorMsg("REC End please", 0, 1, 0, 0, CodePageLiteral("메시지", 949));
}

void UIButtonsOfBasicWnd::OpenNavigation() {
    // An open navigation window is sent a close command rather than being deleted from here, so it
    // handles its own closing.
    if (UIWindow* navigation = g_windowMgr.GetWindow(kNavigationWnd))
        navigation->SendMsg(nullptr, kWndMsgCommand, kClose, 0, 0, 0);
    else
        g_windowMgr.MakeWindow(kNavigationWnd);
}

bool UIButtonsOfBasicWnd::IsAllowedInReplay(int control) {
    // kShowFlag passes because it reports a change of visibility and is not a button.
    if (!g_isReplayPlayback || control == kShowFlag)
        return true;
    for (int always : kAlwaysInReplay)
        if (always == control)
            return true;
    const CReplayStatus& replay = ReplayStatus();
    if (!replay.m_playWindows)
        return false;
    // Control 146 needs both m_playWindows and m_playEquip. A control without a row, such as 147,
    // is refused during playback.
    for (const ReplayGateRow& row : kReplayGates)
        if (row.control == control)
            return replay.*row.flag != 0;
    return false;
}

void UIButtonsOfBasicWnd::OnCreate(int, int) {
    // Entry i receives the button of kButtonRows[i]; adding or moving a button means changing both
    // lists together.
    UIBitmapButton** slots[] = {&m_menuButtons[0], &m_menuButtons[1], &m_menuButtons[2],
                                &m_menuButtons[3], &m_menuButtons[4], &m_menuButtons[5],
                                &m_menuButtons[6], &m_menuButtons[7], &m_bookingButton,
                                &m_recordButton,   &m_battleButton,   &m_naviButton};
    // One time for all the fades, so the buttons and the window brighten from 128 to 255 in step.
    const uint32_t now = platform::timeGetTime();
    for (size_t i = 0; i < std::size(kButtonRows); ++i) {
        const ButtonRow& row = kButtonRows[i];
        auto* button = new (std::nothrow) UIBitmapButton();
        // A button that cannot be made is skipped and its slot is not written; LayoutButtons
        // passes over null slots.
        if (!button)
            continue;
        for (int state = 0; state < 3; ++state)
            button->SetBitmapName(
                UIPathText((std::string(row.stem) + row.suffixes[state]).c_str()).c_str(), state);
        // The size comes from the pictures loaded just above.
        button->Create(button->m_widest, button->m_tallest);
        button->m_id = row.control;
        button->m_alpha = kFadeStart;
        button->SetTargetAlpha(255, now);
        AddChild(button);
        *slots[i] = button;
    }
    m_alpha = kFadeStart;
    SetTargetAlpha(255, now);
    LayoutButtons();
}

void UIButtonsOfBasicWnd::LayoutButtons() {
    int x = 0, y = 0;
    auto place = [&](UIBitmapButton* button) {
        if (!button)
            return;
        button->Move(x, y);
        // Tests whether another button of the same width would fit after this one. With a window
        // 100 wide and buttons 30 wide, x = 0 and 30 leave room (60 and 90), but at 60 the sum is
        // 120, so the next button starts a new row: three per row.
        if (x + 2 * button->m_w > m_w) {
            x = 0;
            y += button->m_h;
        } else {
            x += button->m_w;
        }
        // The window grows to hold the row just begun. With a height of 50 and buttons 30 high, y
        // reaches 60 after two full rows and the height becomes 90. Nothing here shrinks it again.
        if (y > m_h)
            Resize(m_w, y + button->m_h);
    };
    for (UIBitmapButton* button : m_menuButtons)
        place(button);
    place(m_bookingButton);
    place(m_recordButton);
    // When the icon is off, the button is parked outside the window and takes no place, so the
    // navigation button moves up into the gap. This is decided anew on each layout, which the
    // refresh message triggers.
    if (g_session.m_bShowBattleFieldIcon)
        place(m_battleButton);
    else if (m_battleButton)
        m_battleButton->Move(-100, -100);
    place(m_naviButton);
}

bool UIButtonsOfBasicWnd::GetTransBoxInfo2(void*) {
    return true;
}

void UIButtonsOfBasicWnd::DrawTransBox() {
    DrawButtonBoxes();
}

void UIButtonsOfBasicWnd::DrawButtonBoxes() {
    for (UIWindow* child : m_children) {
        // Skips parked buttons, which have negative positions; otherwise a box would be painted
        // where no button is seen.
        if (child->m_x < 0 || child->m_y < 0)
            continue;
        int x = 0, y = 0;
        child->GetGlobalCoor(x, y);
        FillScreenRect(x, y, child->m_w, child->m_h, m_backColor);
    }
}

intptr_t UIButtonsOfBasicWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                      intptr_t c, intptr_t d) {
    if (message == kWndMsgRefreshState) {
        LayoutButtons();
        return 0;
    }
    if (message != kWndMsgCommand)
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    const int control = int(a);
    // Checked before the table, so a refused click is swallowed and does not reach the base class
    // either.
    if (!IsAllowedInReplay(control))
        return 0;
    if (control == kShowFlag) {
        // Opaque white when shown, and the same white with a lower alpha (0x90) when hidden.
        // DrawButtonBoxes uses this colour behind each button.
        m_backColor = b != 0 ? 0xFFFFFFFFu : 0x90FFFFFFu;
        return 0;
    }
    for (const ControlRow& row : kControls) {
        if (row.control != control)
            continue;
        if (row.act)
            row.act();
        else
            Toggle(row.toggled);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// ---- the single toggle

namespace {

bool BitmapExists(const std::string& name) {
    // The cast gives null both when nothing was loaded and when the resource is not a bitmap.
    return dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(name.c_str())) != nullptr;
}

} // namespace

void UIMiniBtnWnd::SetBitmaps(const char* shown, const char* hidden) {
    if (!shown || !hidden)
        return;
    std::string a = shown, b = hidden;
    if (g_serviceType != kServiceKorea) {
        a = ResolveUIPath(shown);
        b = ResolveUIPath(hidden);
    }
    // The pair is taken together or not at all: if either picture is missing, the earlier names
    // stay, so the two states keep matching pictures.
    if (BitmapExists(a) && BitmapExists(b)) {
        m_shownBitmap = a;
        m_hiddenBitmap = b;
    }
}

void UIMiniBtnWnd::OnDraw() {
    if (m_id < 0)
        return;
    // The target is looked up on each draw instead of being kept, since it can be made or deleted
    // at any time. A missing target is drawn like a hidden one.
    UIWindow* target = g_windowMgr.GetWindow(m_targetWndId);
    const std::string& name = target && target->m_show ? m_shownBitmap : m_hiddenBitmap;
    if (!name.empty())
        DrawBitmap(0, 0, dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(name.c_str())), true);
}

void UIMiniBtnWnd::OnLBtnDown(int, int) {
    Toggle();
}

void UIMiniBtnWnd::Toggle() {
    UIWindow* target = g_windowMgr.GetWindow(m_targetWndId);
    int flag = 1;
    // A visible target gets 0 and a hidden one 1; a missing one is made and gets 1. An existing
    // target is only hidden, not deleted, unlike with the table's Toggle.
    if (target)
        flag = target->m_show ? 0 : 1;
    else
        target = g_windowMgr.MakeWindow(m_targetWndId);
    if (target) {
        target->SetShow(flag);
        target->SendMsg(this, kWndMsgCommand, kShowFlag, flag, 0, 0);
    }
    Invalidate();
}
