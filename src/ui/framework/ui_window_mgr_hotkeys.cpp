// Hot keys: the behaviour the player bound to a key, and running it: shortcut slots, buttons of
// the basic information window, window toggles, chat macros, service links, hiding every window,
// and the battle-mode letter keys.

#include <algorithm>
#include <iterator>

#include "actors/player.h"
#include "app/app_globals.h"
#include "app/lua_host.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "gamemode/cursor_cell.h"
#include "gamemode/game_mode.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "world/world.h"

namespace {

constexpr int kBasicInfo = 0, kChat = 1, kShortcut = 36;
constexpr int kHideButton = 176;

// Behaviours that press a button of the basic information window.
constexpr struct {
    int behaviour, button;
} kButtonBehaviours[] = {{100, 156}, {101, 149}, {102, 150}, {103, 315},
                         {106, 168}, {107, 201}, {109, 148}};

// Behaviours that toggle a window while the basic information window exists.
constexpr struct {
    int behaviour, window;
} kToggleBehaviours[] = {{108, 140}, {111, 87}, {114, 86}, {115, 112}, {123, 88}, {128, 68}};

// Pages of the service links by behaviour and service type; any other pair opens nothing.
constexpr struct {
    int behaviour, serviceType, page;
} kServiceLinks[] = {
    {210, 0, 13},  {210, 6, 13},  {210, 12, 51}, {210, 11, 64}, {210, 14, 66}, {211, 0, 35},
    {211, 6, 35},  {211, 14, 67}, {212, 0, 48},  {212, 7, 48},  {212, 14, 13}, {213, 0, 49},
    {213, 8, 49},  {213, 14, 35}, {214, 0, 50},  {214, 8, 50},  {214, 14, 48}, {215, 0, 51},
    {215, 14, 49}, {216, 0, 64},  {216, 4, 64},  {216, 14, 50}, {217, 0, 66},  {217, 14, 51},
    {218, 0, 67},  {218, 14, 64},
};

// The replay's recorded flag that lets a behaviour run during playback; -1 always, -2 never.
int ReplayFlagOf(int behaviour) {
    switch (behaviour) {
    case 103:
    case 108:
    case 113:
    case 115:
    case 120:
        return -1;
    case 100:
        return 0;
    case 102:
        return 1;
    case 104:
    case 105:
        return 2;
    case 107:
    case 109:
        return 3;
    case 117:
        return 4;
    case 118:
        return 5;
    case 119:
        return 6;
    case 101:
    case 122:
    case 123:
    case 124:
        return 7;
    default:
        return -2;
    }
}

CPlayer* LocalPlayer() {
    auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetCurMode());
    return game && game->m_world ? game->m_world->m_player : nullptr;
}

intptr_t ModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    CMode* mode = g_modeMgr.GetCurMode();
    return mode ? mode->SendMsg(message, a, b, 0, 0) : 0;
}

} // namespace

bool UIWindowMgr::ReplayAllowsBehavior(int behaviour) const {
    if (!g_isReplayPlayback)
        return true;
    const int flag = ReplayFlagOf(behaviour);
    if (flag == -1)
        return true;
    return flag >= 0 && CReplayMgr::GetInstance()->m_hotKeyFlags[flag] != 0;
}

int UIWindowMgr::GetHotKeyBehavior() {
    int behaviour = -1;
    if (!g_session.m_luaHost || !LuaCall(g_session.m_luaHost, "GetBehaviorOfHotKey", "dd>d", m_key,
                                         m_keyModifier, &behaviour))
        behaviour = -1;
    if (behaviour == -1 && m_keyModifier == VK_SHIFT && !m_isChatInputOn &&
        !IsEditFocusedInWindow()) {
        // The first visible binding of the key whose shortcut slot holds something.
        for (int i = 0, n = g_session.GetOriginalHotKeyListSize(0); i < n; ++i) {
            if (i < CGameSession::kShortcutRecords && g_session.m_shortcutSlots[i].kind != 0 &&
                g_session.GetHotKey(0, i).key == m_key)
                return i;
        }
    }
    return behaviour;
}

bool UIWindowMgr::PressBasicButton(int button) {
    UIWindow* basic = GetWindow(kBasicInfo);
    if (!basic)
        return false;
    basic->SendMsg(nullptr, 6, button, 0, 0, 0);
    return true;
}

bool UIWindowMgr::ToggleWindow(int id) {
    if (!DeleteWindow(id))
        MakeWindow(id);
    return true;
}

bool UIWindowMgr::RunHotKeyAction(int translation) {
    if (translation != 4)
        return false;
    const int behaviour = GetHotKeyBehavior();
    if (behaviour < 0 || !ReplayAllowsBehavior(behaviour))
        return false;
    if (behaviour <= 35) {
        UIWindow* shortcut = GetWindow(kShortcut);
        if (shortcut)
            shortcut->SendMsg(nullptr, 41, behaviour % 9, behaviour / 9, 0, 0);
        return shortcut != nullptr;
    }
    for (const auto& b : kButtonBehaviours)
        if (b.behaviour == behaviour)
            return PressBasicButton(b.button);
    for (const auto& t : kToggleBehaviours)
        if (t.behaviour == behaviour)
            return GetWindow(kBasicInfo) && ToggleWindow(t.window);
    if (behaviour >= 200 && behaviour <= 209)
        return RunChatMacro(behaviour - 200);
    if (behaviour >= 210 && behaviour <= 219)
        return OpenServiceLink(behaviour);
    switch (behaviour) {
    case 112:
        ModeMsg(42, 22);
        return true;
    case 116:
        ToggleHideWindows();
        return true;
    case 117:
        if (UIWindow* shortcut = GetWindow(kShortcut)) {
            shortcut->SendMsg(nullptr, 14, 3, shortcut->m_show, 0, 0);
            return true;
        }
        return false;
    case 118:
        if (!GetWindow(kBasicInfo))
            return false;
        SetWindowShow(kChat, m_chatWndShow ? 0 : 1);
        return true;
    case 119: {
        auto* chat = static_cast<UINewChatWnd*>(GetWindow(kChat));
        if (!chat)
            return false;
        if (chat->m_show) {
            chat->SendMsg(nullptr, 2, 0, 0, 0, 0);
            if (!chat->m_state)
                SetWindowShow(kChat, 0);
        } else {
            SetWindowShow(kChat, 1);
            chat->LayoutInputLine();
        }
        return true;
    }
    case 120:
        ModeMsg(41);
        return true;
    case 121:
        ModeMsg(68);
        return true;
    case 122:
        if (UIWindow* memorial = GetWindow(137))
            memorial->SetShow(memorial->m_show ? 0 : 1);
        else
            MakeWindow(137);
        return true;
    case 131: {
        if (!GetWindow(kBasicInfo) || !m_bCanSetChatMode)
            return false;
        auto* chat = static_cast<UINewChatWnd*>(GetWindow(kChat));
        if (!chat || (m_focusEdit && !IsChatEditFocused()))
            return false;
        chat->ToggleInputLine();
        if (m_focusEdit)
            m_focusEdit->SendMsg(nullptr, 0, 0, 0, 0, 0);
        return true;
    }
    case 142:
        if (UIWindow* navigation = GetWindow(203))
            navigation->SendMsg(nullptr, 6, 155, 0, 0, 0);
        else
            MakeWindow(203);
        return true;
    case 104:
    case 105: {
        if (!GetWindow(kBasicInfo))
            return false;
        const int tab = behaviour - 104;
        const bool unchanged = MessengerTab() == tab;
        SetMessengerTab(tab);
        if (DeleteWindow(69) && unchanged)
            return true;
        MakeWindow(69);
        return true;
    }
    case 110:
        if (!GetWindow(kBasicInfo))
            return false;
        return ToggleWindow(g_session.m_hasGuild ? 59 : 217);
    case 113: {
        auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetCurMode());
        if (!game || !game->m_drawMinimap)
            return false;
        if (m_minimapArgb == 0xFFFFFFFFu) {
            m_minimapArgb = 0xAAFFFFFFu;
        } else if (!DeleteWindow(14)) {
            MakeWindow(14);
            m_minimapArgb = 0xFFFFFFFFu;
        }
        return true;
    }
    case 124:
    case 125: {
        const int companion = behaviour == 124 ? g_session.m_homunId : g_session.m_merId;
        if (!GetWindow(kBasicInfo) || companion == -1)
            return false;
        return ToggleWindow(behaviour == 124 ? 113 : 125);
    }
    case 126:
        // The companion actor's AI command comes with the actors; the session side is done here.
        if (g_session.m_homunId == -1)
            return false;
        g_session.ClearHomunculusInfo();
        return true;
    case 127:
        if (g_session.m_merId == -1)
            return false;
        g_session.ClearMercenaryInfo();
        return true;
    case 129:
        if (!GetWindow(kBasicInfo))
            return false;
        if (!DeleteWindow(53) && g_session.GetPartyMemberCount() > 0)
            MakeWindow(53);
        return true;
    case 135:
        g_markCellMode = g_markCellMode ? 0 : 1;
        return true;
    default:
        // 132 flips a layout flag of the basic information window itself, which is not built
        // yet; other numbers name no behaviour.
        return false;
    }
}

bool UIWindowMgr::RunChatMacro(int index) {
    if (index < 0 || size_t(index) >= g_session.m_emotionCommands.size())
        return false;
    const std::string& text = g_session.m_emotionCommands[size_t(index)];
    if (text.empty())
        return false;
    if (text[0] == '/') {
        if (g_session.ReqEmotionByMsgStr(text.c_str()))
            return true;
        int command = 0;
        std::vector<std::string> args;
        const int own = g_session.ParseChatPrefixCommand(text.c_str(), command, args);
        if (own >= 0) {
            if (size_t(own) <= text.size())
                g_chatText = text.substr(size_t(own));
            ModeMsg(42, command, reinterpret_cast<intptr_t>(&args));
            return true;
        }
    }
    g_chatText = text;
    const intptr_t said = reinterpret_cast<intptr_t>(g_chatText.c_str());
    if (g_session.m_hasGuild)
        ModeMsg(129, said);
    else if (g_session.GetPartyMemberCount() > 0)
        ModeMsg(66, said);
    else
        ModeMsg(6, said);
    return true;
}

bool UIWindowMgr::OpenServiceLink(int behaviour) {
    for (const auto& link : kServiceLinks)
        if (link.behaviour == behaviour && link.serviceType == g_serviceType) {
            ModeMsg(31, link.page);
            return true;
        }
    return behaviour >= 210 && behaviour <= 219; // a link key that opens no page here
}

void UIWindowMgr::ToggleHideWindows() {
    const std::vector<UIWindow*> windows(m_zOrder.begin(), m_zOrder.end());
    auto listed = [this](int id) { return m_hideShown.count(id) != 0; };
    switch (m_hideState) {
    case 0:
        PressBasicButton(kHideButton);
        if (m_hideShown.empty())
            for (UIWindow* w : windows)
                if (w->m_show)
                    m_hideShown[w->m_id] = true;
        m_hideState = 1;
        return;
    case 1: {
        bool closedAny = false;
        for (UIWindow* w : windows) {
            if (!w->m_show || listed(w->m_id))
                continue;
            if (IsEscapeExempt(w->m_id)) {
                m_hideShown[w->m_id] = true;
                continue;
            }
            closedAny = DeleteWindow(w->m_id) || closedAny;
        }
        if (closedAny) {
            PressBasicButton(kHideButton);
            return;
        }
        for (UIWindow* w : windows)
            w->SetShow(0);
        DeleteWindow(14);
        m_hideState = 2;
        return;
    }
    default: {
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
        MakeWindow(14);
        if (CPlayer* player = LocalPlayer())
            player->m_currentEffect = player->StartEffectById(164, 0, 0, 0, 0);
        m_hideState = 1;
        return;
    }
    }
}

bool UIWindowMgr::ProcessBattleKey(int, LPARAM keyData) {
    if (!g_session.m_isBattleMode || g_session.m_isBattleModeChat)
        return false;
    UIWindow* shortcut = GetWindow(kShortcut);
    if (!shortcut)
        return false;
    const uint32_t data = uint32_t(keyData);
    if ((data & 0xFF00FFFFu) != 1u)
        return false;
    const int scan = int(data >> 16 & 0xFF);
    constexpr struct { int first, row; } kRows[] = {{0x10, 1}, {0x1E, 2}, {0x2C, 0}};
    for (const auto& r : kRows)
        if (scan >= r.first && scan < r.first + 9)
            shortcut->SendMsg(nullptr, 41, scan - r.first, r.row, 0, 0);
    return false;
}
