// Hot keys: the behaviour the player bound to a key, and running it: shortcut slots, buttons of
// the basic information window, window toggles, chat macros, service links, hiding every window,
// and the battle-mode letter keys.

#include <algorithm>
#include <iterator>

#include "actors/player.h"
#include "app/app_globals.h"
#include "app/lua_host.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/cursor_cell.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

// The hot-key behaviours this file acts on by number (the key file stores these numbers).
enum HotKeyBehaviour : int {
    // The two messenger numbers must stay consecutive, as the tab is found by subtracting the
    // first from the behaviour.
    kHotKeyMessengerFirstTab = 104,
    kHotKeyMessengerSecondTab = 105,
    kHotKeyWorldMap = 108,
    kHotKeyGuild = 110,
    kHotKeyEmotionList = 111,
    kHotKeyRunChatCommand = 112,
    kHotKeyMinimap = 113,
    kHotKeyEmotion = 114,
    kHotKeyCommandList = 115,
    kHotKeyHideWindows = 116,
    kHotKeyShortcutBar = 117,
    kHotKeyChatWindow = 118,
    kHotKeyChatWindowSize = 119,
    kHotKeyPlayerGauge = 120,
    kHotKeyScreenShot = 121,
    kHotKeyMemorialDungeon = 122,
    kHotKeyPetInfo = 123,
    kHotKeyHomunculusInfo = 124,
    kHotKeyMercenaryInfo = 125,
    kHotKeyHomunculusCommand = 126,
    kHotKeyMercenaryCommand = 127,
    kHotKeyFriendOption = 128,
    kHotKeyPartySettings = 129,
    kHotKeyChatInput = 131,
    kHotKeyMarkCell = 135,
    kHotKeyNavigation = 142,
};

constexpr int kHideButton = 176;

// Behaviours that press a button of the basic information window.
constexpr struct {
    // Searched before the toggle table and the switch in RunHotKeyAction, so a number listed here
    // never reaches them.
    int behaviour, button;
} kButtonBehaviours[] = {{100, 156}, {101, 149}, {102, 150}, {103, 315},
                         {106, 168}, {107, 201}, {109, 148}};

// Behaviours that toggle a window while the basic information window exists.
constexpr struct {
    // Only toggles with no further condition belong here; those that also depend on a guild, a
    // party or a companion are handled in the switch.
    int behaviour, window;
} kToggleBehaviours[] = {{kHotKeyWorldMap, kVoMapWnd},  {kHotKeyEmotionList, kEmotionListWnd},
                         {kHotKeyEmotion, kEmotionWnd}, {kHotKeyCommandList, kCommandListWnd},
                         {kHotKeyPetInfo, kPetInfoWnd}, {kHotKeyFriendOption, kFriendOptionWnd}};

// Pages of the service links by behaviour and service type; any other pair opens nothing.
constexpr struct {
    // The same key can open different pages: 212 opens page 48 for Korea and page 13 for Russia.
    int behaviour, serviceType, page;
} kServiceLinks[] = {
    {210, kServiceKorea, 13},       {210, kServiceIndonesia, 13}, {210, kServiceBrazil, 51},
    {210, kServiceIndia, 64},       {210, kServiceRussia, 66},    {211, kServiceKorea, 35},
    {211, kServiceIndonesia, 35},   {211, kServiceRussia, 67},    {212, kServiceKorea, 48},
    {212, kServicePhilippines, 48}, {212, kServiceRussia, 13},    {213, kServiceKorea, 49},
    {213, kServiceMalaysia, 49},    {213, kServiceRussia, 35},    {214, kServiceKorea, 50},
    {214, kServiceMalaysia, 50},    {214, kServiceRussia, 48},    {215, kServiceKorea, 51},
    {215, kServiceRussia, 49},      {216, kServiceKorea, 64},     {216, kServiceTaiwan, 64},
    {216, kServiceRussia, 50},      {217, kServiceKorea, 66},     {217, kServiceRussia, 51},
    {218, kServiceKorea, 67},       {218, kServiceRussia, 64},
};

// The replay's recorded flag that lets a behaviour run during playback; -1 always. Any other
// behaviour is refused during playback.
constexpr struct {
    // Flags are indexes into the replay's m_hotKeyFlags, and behaviours may share one: 101, 122,
    // 123 and 124 all depend on flag 7.
    int behaviour, flag;
} kReplayFlags[] = {{103, -1}, {108, -1}, {113, -1}, {115, -1}, {120, -1}, {100, 0},
                    {102, 1},  {104, 2},  {105, 2},  {107, 3},  {109, 3},  {117, 4},
                    {118, 5},  {119, 6},  {101, 7},  {122, 7},  {123, 7},  {124, 7}};

int ReplayFlagOf(int behaviour) {
    for (const auto& r : kReplayFlags)
        if (r.behaviour == behaviour)
            return r.flag;
    // Kept apart from -1, so a behaviour missing from the table isn't taken for one that is always
    // allowed.
    return -2;
}

// The status icon column the player shows while the windows do.
constexpr int kStatusIconEffect = 164;

CPlayer* LocalPlayer() {
    auto* game = dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
    // Null when the current mode isn't a game mode or has no world yet, so callers test the
    // result.
    return game && game->World() ? game->World()->m_player : nullptr;
}

// The companion's script reads command 9 and drops what it was doing.
void ResetCompanionAI(int kind) {
    constexpr int kAiReset = 9;
    auto* game = dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
    if (CGameActor* companion = game ? game->CompanionWithAI(kind) : nullptr)
        companion->SetAICommand(AICommandMsg{{kAiReset, 0, 0, 0, 0, 0}}, kind);
}

intptr_t ModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    CMode* mode = g_modeMgr.GetCurMode();
    // With no current mode the message is dropped and the result is 0.
    return mode ? mode->SendMsg(message, a, b, 0, 0) : 0;
}

} // namespace

bool UIWindowMgr::ReplayAllowsBehavior(int behaviour) const {
    if (!g_isReplayPlayback)
        return true;
    const int flag = ReplayFlagOf(behaviour);
    if (flag == -1)
        return true;
    // The sign test comes first so that -2 never indexes the flags. Shortcut slots, macros and
    // service links aren't in the table, so they are refused during playback.
    return flag >= 0 && ReplayStatus().m_hotKeyFlags[flag] != 0;
}

int UIWindowMgr::GetHotKeyBehavior() {
    int behaviour = -1;
    // The script function takes the key and modifier and gives back one number. A missing host or
    // a failed call sets -1 again, whatever the call may have left in the variable.
    if (!g_session.m_luaHost || !LuaCall(g_session.m_luaHost, DataScript::GetBehaviorOfHotKey,
                                         "dd>d", m_key, m_keyModifier, &behaviour))
        behaviour = -1;
    // When Shift plus the key has no binding of its own, the key is matched against the shortcut
    // slots without looking at their modifier. This is skipped during text input, where Shift is
    // part of typing.
    if (behaviour == -1 && m_keyModifier == VK_SHIFT && !m_isChatInputOn &&
        !IsEditFocusedInWindow()) {
        // The first visible binding of the key whose shortcut slot holds something.
        for (int i = 0, n = g_session.GetOriginalHotKeyListSize(0); i < n; ++i) {
            // The range test must come first because the key list may be longer than the slot
            // array. The index returned is itself the behaviour number of the slot.
            if (i < CGameSession::kShortcutRecords && g_session.m_shortcutSlots[i].kind != 0 &&
                g_session.GetHotKey(0, i).key == m_key)
                return i;
        }
    }
    return behaviour;
}

// False when the basic information window is absent, so RunHotKeyAction reports the key as unused.
bool UIWindowMgr::PressBasicButton(int button) {
    UIWindow* basic = GetWindow(kBasicInfoWnd);
    if (!basic)
        return false;
    basic->SendMsg(nullptr, kWndMsgCommand, button, 0, 0, 0);
    return true;
}

bool UIWindowMgr::ToggleWindow(int id) {
    // DeleteWindow's result tells whether there was a window to close; only if there was none is
    // one made. The result is true either way.
    if (!DeleteWindow(id))
        MakeWindow(id);
    return true;
}

// True means the key was used. The number ranges and tables are tried in turn, and the switch gets
// what is left.
bool UIWindowMgr::RunHotKeyAction(int translation) {
    if (translation != 4)
        return false;
    const int behaviour = GetHotKeyBehavior();
    if (behaviour < 0 || !ReplayAllowsBehavior(behaviour))
        return false;
    // Slots run in rows of nine: behaviour 22 is column 4 of row 2.
    if (behaviour <= 35) {
        UIWindow* shortcut = GetWindow(kShortCutWnd);
        if (shortcut)
            shortcut->SendMsg(nullptr, kWndMsgUseShortcut, behaviour % 9, behaviour / 9, 0, 0);
        return shortcut != nullptr;
    }
    for (const auto& b : kButtonBehaviours)
        if (b.behaviour == behaviour)
            return PressBasicButton(b.button);
    for (const auto& t : kToggleBehaviours)
        if (t.behaviour == behaviour)
            return GetWindow(kBasicInfoWnd) && ToggleWindow(t.window);
    if (behaviour >= 200 && behaviour <= 209)
        return RunChatMacro(behaviour - 200);
    if (behaviour >= 210 && behaviour <= 219)
        return OpenServiceLink(behaviour);
    switch (behaviour) {
    case kHotKeyRunChatCommand:
        ModeMsg(MM_CHAT_COMMAND, 22);
        return true;
    case kHotKeyHideWindows:
        ToggleHideWindows();
        return true;
    case kHotKeyShortcutBar:
        if (UIWindow* shortcut = GetWindow(kShortCutWnd)) {
            shortcut->SendMsg(nullptr, kWndMsgShortcutScroll, 3, shortcut->m_show, 0, 0);
            return true;
        }
        return false;
    case kHotKeyChatWindow:
        if (!GetWindow(kBasicInfoWnd))
            return false;
        // Goes by the manager's own m_chatWndShow, not by the window's m_show as the size key
        // below does.
        SetWindowShow(kNewChatWnd, m_chatWndShow ? 0 : 1);
        return true;
    case kHotKeyChatWindowSize: {
        UIWindow* chat = GetWindow(kNewChatWnd);
        if (!chat)
            return false;
        if (chat->m_show) {
            // Each press steps the chat window to its next state, and state 0 hides it. The press
            // after that shows it again and lays out the input line afresh.
            chat->SendMsg(nullptr, kWndMsgChatNextState, 0, 0, 0, 0);
            if (!chat->m_state)
                SetWindowShow(kNewChatWnd, 0);
        } else {
            SetWindowShow(kNewChatWnd, 1);
            LayoutChatInputLine();
        }
        return true;
    }
    case kHotKeyPlayerGauge:
        ModeMsg(MM_TOGGLE_PLAYER_GAGE);
        return true;
    case kHotKeyScreenShot:
        ModeMsg(kModeMsgScreenShot);
        return true;
    case kHotKeyMemorialDungeon:
        // An existing window is hidden, not deleted, so the same window comes back on the next
        // press.
        if (UIWindow* memorial = GetWindow(kMemorialDunWnd))
            memorial->SetShow(memorial->m_show ? 0 : 1);
        else
            MakeWindow(kMemorialDunWnd);
        return true;
    case kHotKeyChatInput: {
        if (!GetWindow(kBasicInfoWnd) || !m_bCanSetChatMode)
            return false;
        // Focus in an edit box outside the chat input line blocks the key, so it can't take the
        // input away from that box.
        if (!GetWindow(kNewChatWnd) || (m_focusEdit && !IsChatEditFocused()))
            return false;
        ToggleChatInputLine();
        // Read again after the toggle, which may have changed or cleared the focus.
        if (m_focusEdit)
            m_focusEdit->SendMsg(nullptr, kWndMsgConfirm, 0, 0, 0, 0);
        return true;
    }
    case kHotKeyNavigation:
        // An open navigation window is sent a button command and stays under its own control; it
        // isn't closed here.
        if (UIWindow* navigation = GetWindow(kNavigationWnd))
            navigation->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
        else
            MakeWindow(kNavigationWnd);
        return true;
    case kHotKeyMessengerFirstTab:
    case kHotKeyMessengerSecondTab: {
        if (!GetWindow(kBasicInfoWnd))
            return false;
        const int tab = behaviour - kHotKeyMessengerFirstTab;
        // Must be read before the new tab is set. With tab 0 open, 105 closes the window and
        // reopens it on tab 1; pressing 105 again finds the tab unchanged and only closes it.
        const bool unchanged = MessengerTab() == tab;
        SetMessengerTab(tab);
        if (DeleteWindow(kMessengerTabWnd) && unchanged)
            return true;
        MakeWindow(kMessengerTabWnd);
        return true;
    }
    case kHotKeyGuild:
        if (!GetWindow(kBasicInfoWnd))
            return false;
        // A guild id of 0 means no guild, and the helper window is toggled instead.
        return ToggleWindow(g_guildInfo.m_guildId != 0 ? kGuildWnd : kGuildHelperWnd);
    case kHotKeyMinimap: {
        auto* game = dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
        if (!game || !game->DrawsMinimap())
            return false;
        // The presses form a cycle. An opaque map with the zoom window turns translucent (alpha
        // 0xAA), the next press closes the zoom window, and the one after reopens it and makes the
        // map opaque.
        if (m_minimapArgb == 0xFFFFFFFFu) {
            m_minimapArgb = 0xAAFFFFFFu;
        } else if (!DeleteWindow(kMinimapZoomWnd)) {
            MakeWindow(kMinimapZoomWnd);
            m_minimapArgb = 0xFFFFFFFFu;
        }
        return true;
    }
    case kHotKeyHomunculusInfo:
    case kHotKeyMercenaryInfo: {
        const int companion =
            behaviour == kHotKeyHomunculusInfo ? g_session.m_homunId : g_session.m_merId;
        // An id of -1 means the player has no such companion, and the key does nothing.
        if (!GetWindow(kBasicInfoWnd) || companion == -1)
            return false;
        return ToggleWindow(behaviour == kHotKeyHomunculusInfo ? kHomunInfoWnd : kMerInfoWnd);
    }
    case kHotKeyHomunculusCommand:
        if (g_session.m_homunId == -1)
            return false;
        g_session.ClearHomunculusInfo();
        ResetCompanionAI(CGameServices::kHomunculus);
        return true;
    case kHotKeyMercenaryCommand:
        if (g_session.m_merId == -1)
            return false;
        g_session.ClearMercenaryInfo();
        ResetCompanionAI(CGameServices::kMercenary);
        return true;
    case kHotKeyPartySettings:
        if (!GetWindow(kBasicInfoWnd))
            return false;
        // Closing is tried first, so an open window can be closed even after the party is gone;
        // only opening needs party members.
        if (!DeleteWindow(kPartySettingWnd) && g_session.GetPartyMemberCount() > 0)
            MakeWindow(kPartySettingWnd);
        return true;
    case kHotKeyMarkCell:
        g_markCellMode = g_markCellMode ? 0 : 1;
        return true;
    default:
        // 132 flips a layout flag of the basic information window itself, which is not built
        // yet; other numbers name no behaviour.
        return false;
    }
}

bool UIWindowMgr::RunChatMacro(int index) {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || size_t(index) >= g_session.m_emotionCommands.size())
        return false;
    const std::string& text = g_session.m_emotionCommands[size_t(index)];
    if (text.empty())
        return false;
    if (text[0] == '/') {
        // Emotions are tried first; only text that isn't one is parsed as a chat command.
        if (g_session.ReqEmotionByMsgStr(text.c_str()))
            return true;
        int command = 0;
        std::vector<std::string> args;
        // A command that takes no text of its own (-1) still runs.
        const int own = g_session.ParseChatPrefixCommand(text.c_str(), command, args);
        // The result is where the command's own text starts. An offset equal to the length gives
        // an empty string, while a larger one would make substr throw.
        if (own >= 0 && size_t(own) <= text.size())
            g_chatText = text.substr(size_t(own));
        // The mode gets a pointer to a local vector, so it must be done with it when the call
        // returns.
        ModeMsg(MM_CHAT_COMMAND, command, reinterpret_cast<intptr_t>(&args));
        return true;
    }
    g_chatText = text;
    // Points into g_chatText, so it holds only until that string is changed.
    const intptr_t said = reinterpret_cast<intptr_t>(g_chatText.c_str());
    // The guild comes before the party: a player in both speaks to the guild, and plain chat is
    // used only by a player in neither.
    if (g_guildInfo.m_guildId != 0)
        ModeMsg(MM_GUILD_CHAT, said);
    else if (g_session.GetPartyMemberCount() > 0)
        ModeMsg(MM_PARTY_CHAT, said);
    else
        ModeMsg(MM_CHAT, said);
    return true;
}

bool UIWindowMgr::OpenServiceLink(int behaviour) {
    for (const auto& link : kServiceLinks)
        if (link.behaviour == behaviour && link.serviceType == g_serviceType) {
            ModeMsg(MM_REQ_EMOTION, link.page);
            return true;
        }
    return behaviour >= 210 && behaviour <= 219; // a link key that opens no page here
}

void UIWindowMgr::ToggleHideWindows() {
    // A copy is walked because deleting windows can change m_zOrder during the loops.
    const std::vector<UIWindow*> windows(m_zOrder.begin(), m_zOrder.end());
    auto listed = [this](int id) { return m_hideShown.count(id) != 0; };
    // The window ids serve as plain state numbers here, while the branches store 1 and 2; giving
    // those ids other values would change which branch runs.
    switch (m_hideState) {
    case kBasicInfoWnd:
        PressBasicButton(kHideButton);
        // The list is filled only while it is empty. It records which windows were showing, so the
        // later steps know which to hide and bring back and which to close.
        if (m_hideShown.empty())
            for (UIWindow* w : windows)
                if (w->m_show)
                    m_hideShown[w->m_id] = true;
        m_hideState = 1;
        return;
    case kNewChatWnd: {
        bool closedAny = false;
        for (UIWindow* w : windows) {
            if (!w->m_show || listed(w->m_id))
                continue;
            if (IsEscapeExempt(w->m_id)) {
                m_hideShown[w->m_id] = true;
                continue;
            }
            // DeleteWindow stands on the left so that it runs for each such window, even once
            // closedAny is true.
            closedAny = DeleteWindow(w->m_id) || closedAny;
        }
        // Ends this press, since the copied list may now hold deleted windows that the next loop
        // would touch. The state is unchanged, so another press with nothing left to close does
        // the hiding.
        if (closedAny) {
            PressBasicButton(kHideButton);
            return;
        }
        for (UIWindow* w : windows)
            w->SetShow(0);
        // The status icons go with the windows.
        if (CPlayer* player = LocalPlayer())
            player->SendMsg(nullptr, AM_END_EFFECT, kStatusIconEffect, 0, 0, 0);
        DeleteWindow(kMinimapZoomWnd);
        m_hideState = 2;
        return;
    }
    default: {
        // Windows that appeared while the rest were hidden are put away first: listed ones are
        // hidden, others deleted. Only a press that finds nothing showing brings the listed
        // windows back.
        bool changed = false;
        for (UIWindow* w : windows) {
            if (!w->m_show)
                continue;
            if (listed(w->m_id))
                w->SetShow(0);
            else
                DeleteWindow(w->m_id);
            changed = true;
        }
        if (changed) {
            PressBasicButton(kHideButton);
            return;
        }
        for (UIWindow* w : windows)
            if (listed(w->m_id))
                w->SetShow(1);
        // Restores what the hiding step took away: the zoom window here and the status icons
        // below.
        MakeWindow(kMinimapZoomWnd);
        if (CPlayer* player = LocalPlayer())
            player->StartStatusIcons();
        m_hideState = 1;
        return;
    }
    }
}

// The result is false on every path, even after a slot was used, so the key is never reported as
// handled here.
bool UIWindowMgr::ProcessBattleKey(int, LPARAM keyData) {
    if (!g_session.m_isBattleMode || g_session.m_isBattleModeChat)
        return false;
    UIWindow* shortcut = GetWindow(kShortCutWnd);
    if (!shortcut)
        return false;
    const uint32_t data = uint32_t(keyData);
    // Bits 16 to 23, the scan code, are ignored. The rest must be a repeat count of 1 with no
    // extended, Alt, previous-state or release bit: 0x00100001 passes, while a held key's
    // 0x40100001 is refused.
    if ((data & 0xFF00FFFFu) != 1u)
        return false;
    const int scan = int(KeyScanCode(keyData));
    // The first scan codes of the three letter rows, each covering nine keys. The ranges don't
    // overlap, so one press uses at most one slot: scan 0x20 is column 2 of row 2. Scan codes
    // follow key positions, whatever the keyboard layout.
    constexpr struct { int first, row; } kRows[] = {{0x10, 1}, {0x1E, 2}, {0x2C, 0}};
    for (const auto& r : kRows)
        if (scan >= r.first && scan < r.first + 9)
            shortcut->SendMsg(nullptr, kWndMsgUseShortcut, scan - r.first, r.row, 0, 0);
    return false;
}
