// The window manager's catalogue operations: making and closing windows by id, showing the few
// windows whose show state it keeps, and the windows the scripts place.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/app_globals.h"
#include "app/lua_host.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "login/login_globals.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/snap_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"
#include "ui/windows/account/second_password_wnd.h"
#include "ui/windows/account/select_char_wnd.h"

namespace {

int ScreenW(const UIWindowMgr& mgr) {
    return g_renderer ? g_renderer->m_width : mgr.m_width;
}
int ScreenH(const UIWindowMgr& mgr) {
    return g_renderer ? g_renderer->m_height : mgr.m_height;
}

// Ids 53 and 212 share one window pointer.
int PointerSlot(int id) {
    return id == 212 ? 53 : id;
}

bool IsIn(int id, std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The saved-info record of an id, by its value-name prefix; empty for ids without one.
std::string RecordPrefix(int id) {
    switch (id) {
    case 0:
        return "BASICINFOWNDINFO";
    case 8:
        return "ITEMWNDINFO";
    case 10:
        return "EQUIPWNDINFO";
    case 11:
        return "STATUSWNDINFO";
    case 13:
        return "OPTIONWNDINFO";
    case 33:
        return "ITEMSTOREWNDINFO";
    case 34:
        return "MESSENGERGROUPWNDINFO";
    case 36:
        return "SHORTCUTWNDINFO";
    case 37:
        return "SKILLLISTWNDINFO";
    case 40:
        return "MERCHANTITEMWNDINFO";
    case 130:
        return "SUBCHATWNDST";
    case 131:
        return "SUBCHATWNDBT";
    case 134:
    case 205:
        return "QUESTWNDINFO";
    case 153:
        return "ITEMSTOREFINDWNDINFO";
    case 157:
        return "BATTLEFIELDWNDINFO";
    case 159:
        return "QUICKSLOTWNDINFO";
    case 217:
        return "GUILDHELPERWNDINFO";
    default:
        if (id >= 146 && id <= 152)
            return "ITEMSTOREWNDINFO_" + std::to_string(id - 146);
        return std::string();
    }
}

// The windows whose open state survives map changes in their record's show value.
bool KeepsOpenFlag(int id) {
    return IsIn(id, {8, 10, 11, 13, 34, 37, 40, 134, 205});
}

void SetOpenFlag(int id, int open) {
    if (!KeepsOpenFlag(id))
        return;
    const std::string prefix = RecordPrefix(id);
    WndRectInfo* record = GetUIRectInfo(prefix);
    const int show = UIRectExtraIndex(prefix, ".SHOW");
    if (record && show >= 0)
        record->extra[show] = open;
}

// Windows the snapping group moves together.
bool Snaps(int id) {
    return IsIn(id, {0, 8, 10, 11, 13, 36, 134, 139, 205});
}

int RecordValue(const char* prefix, const char* suffix) {
    WndRectInfo* record = GetUIRectInfo(prefix);
    const int index = UIRectExtraIndex(prefix, suffix);
    return record && index >= 0 ? record->extra[index] : 0;
}

void SetRecordValue(const char* prefix, const char* suffix, int value) {
    WndRectInfo* record = GetUIRectInfo(prefix);
    const int index = UIRectExtraIndex(prefix, suffix);
    if (record && index >= 0)
        record->extra[index] = value;
}

bool OpenFlagSet(int id) {
    const std::string prefix = RecordPrefix(id);
    return RecordValue(prefix.c_str(), ".SHOW") != 0;
}

bool GameModeDrawsMinimap() {
    auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetCurMode());
    return game && game->m_drawMinimap;
}

} // namespace

int g_isPartyBookingOn = 0;
int g_isStoreSearchOn = 0;
int g_navigationWndX = -1;
int g_navigationWndY = -1;

int MessengerTab() {
    return RecordValue("MESSENGERGROUPWNDINFO", ".RADIO");
}

void SetMessengerTab(int tab) {
    SetRecordValue("MESSENGERGROUPWNDINFO", ".RADIO", tab);
}

bool PlaceSecondPasswordWindow(int screenW, int screenH, int& x, int& y) {
    // Both tests are strict: below 543 x 368 no draw can pass, so the window stays where it is
    // instead of drawing forever.
    const int r = screenW - 540, s = screenH - 365;
    if (r < 3 || s < 3)
        return false;
    for (;;) {
        x = std::rand() % r;
        y = std::rand() % s;
        if (r / 2 < x && x < r && s / 2 < y && y < s)
            return true;
        std::rand();
        std::rand();
    }
}

int CentreScreenX(int x) {
    return x + (g_windowMgr.m_width - 640) / 2;
}

int CentreScreenY(int y) {
    return y + (g_windowMgr.m_height - 480) / 2;
}

UIWindow* UIWindowMgr::BuildCatalogueWindow(int id) {
    const WndCatalogueEntry* entry = FindCatalogueEntry(id);
    UIWindow* (*make)() = CatalogueFactory(id);
    if (!entry || !make)
        return nullptr;
    UIWindow* window = make();
    if (!window)
        return nullptr;
    const int w = entry->width == -1 ? ScreenW(*this) : entry->width;
    int h = entry->height == -1 ? (id == 1 ? m_chatWndHeight : ScreenH(*this)) : entry->height;
    int width = w;
    if (id == 51 && m_isJapanese) {
        width = 120;
        h = 212;
    } else if (id == 95 && g_session.m_cartValue >= 101) {
        h = 190;
    } else if (id == 127 && g_unitedCharCount >= 13) {
        width = 783;
    }
    window->m_id = id;
    window->Create(width, h);
    PlaceCatalogueWindow(id, window);
    if (id == 78)
        AddWindowBottom(window);
    else
        AddWindow(window);
    if (WndRectInfo* record = GetUIRectInfo(RecordPrefix(id)))
        window->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(record), 0, 0, 0);
    SetOpenFlag(id, 1);
    if (Snaps(id) && window->IsFrameWnd()) {
        auto* frame = static_cast<UIFrameWnd*>(window);
        if (id == 0)
            g_snapMgr.RegisterAnchor(frame);
        else
            g_snapMgr.AddWindow(frame);
    }
    return window;
}

void UIWindowMgr::PlaceCatalogueWindow(int id, UIWindow* window) {
    const WndCatalogueEntry* entry = FindCatalogueEntry(id);
    if (!entry)
        return;
    const int W = ScreenW(*this), H = ScreenH(*this);
    switch (entry->place) {
    case WndPlace::NotMoved:
        return;
    case WndPlace::CentredScaled:
        window->Move(CentreScreenX(entry->a), ScaleScreenY(entry->b) + entry->c);
        return;
    case WndPlace::Centred:
        window->Move(CentreScreenX(entry->a), CentreScreenY(entry->b));
        return;
    case WndPlace::CentredX:
        window->Move(CentreScreenX(entry->a), entry->b);
        return;
    case WndPlace::Fixed:
        window->Move(entry->a, entry->b);
        return;
    case WndPlace::Screen:
        window->Move((entry->a ? W / entry->a : 0) + entry->b,
                     (entry->c ? H / entry->c : 0) + entry->d);
        return;
    case WndPlace::BottomRight:
        window->Move(ScaleScreenX(640) - window->m_w, ScaleScreenY(480) - window->m_h);
        return;
    case WndPlace::Special:
        break;
    }
    switch (id) {
    case 51:
        window->Move(W - window->m_w, H - window->m_h);
        break;
    case 127:
        window->Move((W - window->m_w) / 2, (H - 400) / 2);
        break;
    case 232:
        window->Move(int(double(W) / 2.0), int(double(H) / 2.0));
        break;
    case 137:
        if (g_memorialDunWndX >= 0 && g_memorialDunWndY >= 0)
            window->Move(g_memorialDunWndX, g_memorialDunWndY);
        else
            window->Move(0, 310);
        g_memorialDunPosSet = 1;
        break;
    case 203:
        if (g_navigationWndX == -1 && g_navigationWndY == -1) {
            g_navigationWndX = CentreScreenX(375);
            g_navigationWndY = CentreScreenY(179);
        }
        window->Move(g_navigationWndX, g_navigationWndY);
        break;
    case 204:
        window->Move(m_width - 320, 150);
        break;
    case 199:
    case 200: {
        int x = 0, y = 0;
        if (PlaceSecondPasswordWindow(W, H, x, y))
            window->Move(x, y);
        break;
    }
    default:
        break;
    }
}

bool UIWindowMgr::PrepareToMake(int id) {
    auto refuseWithLine = [this](int msg) {
        SendMsg(3, 0, 0, 0, 0);
        SendMsg(1, reinterpret_cast<intptr_t>(GetMsgStr(msg)), 255, 0, 0);
        return false;
    };
    auto dropExisting = [this](int pointerId) {
        if (UIWindow*& old = m_idWindows[size_t(pointerId)]) {
            RemoveWindow(old);
            old = nullptr;
        }
    };
    switch (id) {
    case 34:
        if (g_isReplayPlayback && !CReplayMgr::GetInstance()->m_playMessenger)
            return false;
        DeleteWindow(69);
        return true;
    case 40:
        return GetWindow(117) || GetWindow(118) ? refuseWithLine(1174) : true;
    case 117:
    case 118:
        return GetWindow(40) ? refuseWithLine(1173) : true;
    case 50:
        return g_serviceType != 15;
    case 88:
        return g_session.m_petId != -1;
    case 113:
        return g_session.m_homunId != -1;
    case 125:
        return g_session.m_merId != -1;
    case 137:
        return !g_session.m_memorialDunName.empty();
    case 99:
        dropExisting(99);
        return true;
    case 168:
        dropExisting(168);
        if (GetWindow(164)) {
            ErrorMsg(GetMsgStr(2062), 0, 1, 0, 0, CodePageLiteral("메시지", 949));
            return false;
        }
        return true;
    case 203:
        if (!m_idWindows[203])
            RecordReplayOpen(203);
        return true;
    default:
        return true;
    }
}

UIWindow* UIWindowMgr::MakeReachedWindow(int id) {
    switch (id) {
    case 59:
        if (g_session.m_guildTab < 0 || g_session.m_guildTab > 6)
            g_session.m_guildTab = 0;
        return MakeWindow(60 + g_session.m_guildTab);
    case 69:
        if (UIWindow* messenger = MakeWindow(34))
            messenger->SendMsg(nullptr, 6, 169, MessengerTab() ? 2 : 1, 0, 0);
        return nullptr;
    case 204:
        if (g_session.m_questDisplay == 1 && !m_idWindows[204])
            if (UIWindow* display = BuildCatalogueWindow(204)) {
                m_idWindows[204] = display;
                m_windowById[204] = display;
                WndRectInfo* quest = GetUIRectInfo("QUESTWNDINFO");
                const int part = UIRectExtraIndex("QUESTWNDINFO", ".QUESTDISPLAY");
                if (quest && part >= 0)
                    display->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(&quest->extra[part]),
                                     0, 0, 0);
                display->SetShow(1);
            }
        return nullptr;
    default:
        return nullptr;
    }
}

void UIWindowMgr::FinishMake(int id, UIWindow* window, bool built) {
    switch (id) {
    case 0: {
        if (g_isReplayPlayback) {
            const int shown = CReplayMgr::GetInstance()->m_showBasicInfo;
            window->SetShow(shown);
            if (UIWindow* buttons = GetWindow(182))
                buttons->SetShow(shown);
        } else {
            window->SetShow(1);
        }
        for (int reopened : {8, 10, 13, 37, 205})
            if (OpenFlagSet(reopened))
                MakeWindow(reopened);
        if (GameModeDrawsMinimap())
            MakeWindow(14);
        if (OpenFlagSet(34))
            MakeWindow(69);
        SetWindowShow(1, m_chatWndShow);
        SetWindowShow(36, RecordValue("SHORTCUTWNDINFO", ".SHOW"));
        if (UIWindow* dropCount = MakeWindow(15))
            dropCount->SetShow(0);
        break;
    }
    case 1:
        window->SendMsg(nullptr, 34, 0, 0, 0, 0);
        break;
    case 5:
        if (auto* select = dynamic_cast<UISelectCharWnd*>(window)) {
            if (g_secondPwdState == 1) {
                select->ShowButton(371);
            } else {
                for (int code : {371, 369, 370})
                    select->HideButton(code);
            }
        }
        break;
    case 11:
        DeleteWindow(21);
        break;
    case 23:
        MakeWindow(50);
        break;
    case 41:
        MakeWindow(42);
        break;
    case 174:
        MakeWindow(175);
        break;
    case 37:
        DeleteWindow(49);
        break;
    case 134:
    case 205:
        DeleteWindow(143);
        break;
    case 130:
    case 131:
        if (built)
            window->SetShow(0);
        break;
    case 164:
        g_isPartyBookingOn = 1;
        break;
    case 199:
    case 200:
        if (auto* keypad = dynamic_cast<UISecondPasswordInputWnd*>(window)) {
            keypad->BuildShuffledKeypad(g_secondPwdSeed);
            keypad->SetEditMode(id == 200 ? 1 : 0);
        }
        break;
    default:
        break;
    }
}

UIWindow* UIWindowMgr::MakeWindow(int id) {
    // Ids come from packets and replays too.
    if (id < 0 || id > kMaxWindowId)
        return nullptr;
    PushRecentWindow(id);
    UIWindow* window = MakeCatalogueWindow(id);
    // An id that was refused or builds nothing does not hold Escape: the window below it is
    // the one Escape closes.
    if (!window && !GetWindow(id))
        RemoveRecentWindow(id);
    return window;
}

UIWindow* UIWindowMgr::MakeCatalogueWindow(int id) {
    const WndCatalogueEntry* entry = FindCatalogueEntry(id);
    if (!entry || !PrepareToMake(id))
        return nullptr;
    UIWindow*& pointer = m_idWindows[size_t(PointerSlot(id))];
    UIWindow* window = nullptr;
    bool built = false;
    switch (entry->rule) {
    case WndRule::Reached:
        return MakeReachedWindow(id);
    case WndRule::LuaPlaced:
        window = MakeLuaPlacedWindow(id);
        if (window)
            window->SetShow(1);
        break;
    case WndRule::Singleton:
        if (pointer) {
            window = pointer;
            if (id == 78)
                window->SendMsg(nullptr, 34, -1, 0, 0, 0);
            else if (id != 36)
                window->SetShow(1);
            break;
        }
        window = BuildCatalogueWindow(id);
        if (window) {
            built = true;
            pointer = window;
            if (id == 140)
                BringToTop(window);
            window->SetShow(1);
        }
        break;
    case WndRule::Fresh:
    case WndRule::SingleUntilClosed:
    case WndRule::Toggle:
        if (pointer && entry->rule == WndRule::SingleUntilClosed)
            return nullptr;
        if (pointer && entry->rule == WndRule::Toggle) {
            DeleteWindow(id);
            return nullptr;
        }
        window = BuildCatalogueWindow(id);
        if (window) {
            built = true;
            pointer = window;
        }
        break;
    case WndRule::Found:
        if (UIWindow* existing = GetWindow(id)) {
            window = existing;
            if (id != 232)
                window->SetShow(1);
            break;
        }
        window = BuildCatalogueWindow(id);
        built = window != nullptr;
        break;
    }
    if (!window)
        return nullptr;
    window->m_id = id;
    m_windowById[id] = window;
    FinishMake(id, window, built);
    return window;
}

bool UIWindowMgr::DeleteWindow(int id) {
    if (id < 0 || id > kMaxWindowId)
        return false;
    SaveWindowRect(id);
    if (m_modalBox)
        return false;
    // These close their companions whether or not their own window is open.
    if (id == 1)
        DeleteWindow(26);
    else if (id == 37)
        DeleteWindow(46);
    else if (id == 41)
        DeleteWindow(42);
    else if (id == 174)
        DeleteWindow(175);
    const WndCatalogueEntry* entry = FindCatalogueEntry(id);
    bool closed = false;
    if (id == 59) {
        for (int guild = 60; guild <= 66; ++guild)
            closed = DeleteWindow(guild) || closed;
    } else if (id == 69) {
        if (UIWindow* messenger = GetWindow(34))
            messenger->StoreInfo();
        closed = DeleteWindow(34);
    } else if (entry && entry->rule == WndRule::LuaPlaced) {
        if (GetWindow(id)) {
            closed = DeleteLuaPlacedWindow(id);
            if (id == 156)
                m_idWindows[156] = nullptr;
            else if (id == 181)
                g_session.ClearMapData();
        }
    } else if (entry && entry->rule == WndRule::Found) {
        if (UIWindow* window = GetWindow(id)) {
            RemoveWindow(window);
            closed = true;
        }
    } else if (entry && entry->rule != WndRule::Fresh && !IsIn(id, {7, 36})) {
        // The fresh ids, the loading bar and the shortcut bar close themselves.
        UIWindow*& pointer = m_idWindows[size_t(PointerSlot(id))];
        UIWindow* window = pointer;
        if (!window) {
            auto it = m_windowById.find(id);
            window = it == m_windowById.end() ? nullptr : it->second;
        }
        if (window) {
            if (id == 10)
                DeleteWindow(11);
            else if (id == 34) {
                DeleteWindow(53);
                DeleteWindow(68);
            } else if (id == 1) {
                m_chatWndShow = 0;
            } else if (id == 46) {
                m_isSkillDescribeShown = 0;
            }
            if ((id >= 60 && id <= 66) || id == 130 || id == 131)
                window->StoreInfo();
            if (id == 137) {
                window->StoreInfo();
                g_memorialDunPosSet = 0;
            } else if (id == 164) {
                g_isPartyBookingOn = 0;
            }
            SetOpenFlag(id, 0);
            RemoveWindow(window);
            pointer = nullptr;
            // Closing these reports false, yet their id leaves the Escape order so that Escape
            // does not stay on a closed window.
            if (IsIn(id, {79, 80, 81, 85, 107, 111})) {
                m_windowById.erase(id);
                RemoveRecentWindow(id);
                return false;
            }
            closed = true;
        }
    }
    m_windowById.erase(id);
    if (closed)
        RemoveRecentWindow(id);
    return closed;
}

bool UIWindowMgr::SetWindowShow(int id, int show) {
    auto raiseOrStore = [this, show](UIWindow* window) {
        if (!window)
            return;
        window->SetShow(show);
        if (show)
            BringToTop(window);
        else
            window->StoreInfo();
    };
    switch (id) {
    case 1: {
        if (g_isReplayPlayback && !CReplayMgr::GetInstance()->m_playChat)
            return false;
        m_chatWndShow = show;
        UIWindow* chat = GetWindow(1);
        if (!chat)
            chat = MakeWindow(1);
        raiseOrStore(chat);
        return true;
    }
    case 15: {
        UIWindow* window = GetWindow(15);
        if (!window)
            window = MakeWindow(15);
        if (window) {
            if (window->m_show != show)
                window->SetShow(show);
            if (show)
                BringToTop(window);
        }
        return false;
    }
    case 36: {
        if (g_isReplayPlayback && !CReplayMgr::GetInstance()->m_playShortcut)
            return false;
        SetRecordValue("SHORTCUTWNDINFO", ".SHOW", show);
        for (int shown : {36, 159}) {
            UIWindow* window = MakeWindow(shown);
            if (window) {
                window->SetShow(show);
                if (show)
                    BringToTop(window);
            }
        }
        return true;
    }
    case 46: {
        m_isSkillDescribeShown = show;
        UIWindow* window = GetWindow(46);
        if (!window && show)
            window = MakeWindow(46);
        raiseOrStore(window);
        return true;
    }
    default:
        return false;
    }
}

void UIWindowMgr::ResetOpenFlags(int chatShown, int shortcutShown) {
    for (int id : {8, 10, 11, 13, 34, 37, 40, 134})
        SetOpenFlag(id, 0);
    m_chatWndShow = chatShown;
    const int show = UIRectExtraIndex("SHORTCUTWNDINFO", ".SHOW");
    if (WndRectInfo* record = GetUIRectInfo("SHORTCUTWNDINFO"))
        record->extra[show] = shortcutShown;
}

UIWindow* UIWindowMgr::MakeLuaPlacedWindow(int id) {
    int width = 0, height = 0, x = 0, y = 0;
    if (!g_session.m_luaHost ||
        !LuaCall(g_session.m_luaHost, "GetWindowInfo", "d>dddd", id, &width, &height, &x, &y))
        return nullptr;
    const int W = ScreenW(*this), H = ScreenH(*this);
    x = W * x / 1024;
    y = H * y / 768;
    if (UIWindow* existing = GetWindow(id))
        return existing;
    UIWindow* (*make)() = CatalogueFactory(id);
    UIWindow* window = make ? make() : nullptr;
    if (!window)
        return nullptr;
    if (id == 156)
        m_idWindows[156] = window;
    else if (id == 181)
        g_isStoreSearchOn = 1;
    int candidateX, candidateY;
    auto saved = m_savedRects.find(id);
    if (saved != m_savedRects.end() && saved->second) {
        candidateX = saved->second->x;
        candidateY = saved->second->y;
    } else {
        candidateX = g_session.GetOptionValue("", x);
        candidateY = g_session.GetOptionValue("", y);
    }
    window->m_id = id;
    window->Create(width, height);
    if (candidateX >= 0 && candidateX <= W - width && candidateY >= 0 && candidateY <= H - height)
        window->Move(candidateX, candidateY);
    else
        window->Move(x, y);
    AddWindow(window);
    if (id == 159)
        if (WndRectInfo* record = GetUIRectInfo("QUICKSLOTWNDINFO"))
            window->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(record), 0, 0, 0);
    return window;
}

bool UIWindowMgr::DeleteLuaPlacedWindow(int id) {
    UIWindow* window = GetWindow(id);
    if (!window)
        return false;
    RemoveWindow(window);
    m_windowById.erase(id);
    return true;
}

void UIWindowMgr::RefreshItemWindows() {
    for (int id : {8, 36, 159})
        if (UIWindow* window = GetWindow(id))
            window->SendMsg(nullptr, 23, 0, 0, 0, 0);
}

void UIWindowMgr::RefreshGuildWindows() {
    for (int id = 60; id <= 66; ++id)
        if (UIWindow* window = GetWindow(id))
            window->SendMsg(nullptr, 60, 0, 0, 0, 0);
}

void UIWindowMgr::RefreshStopWatch() {
    if (UIWindow* window = GetWindow(202))
        window->SendMsg(nullptr, 60, 0, 0, 0, 0);
}
