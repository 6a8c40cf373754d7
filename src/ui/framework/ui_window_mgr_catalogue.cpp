// The window manager's catalogue operations: making and closing windows by id, showing the few
// windows whose show state it keeps, and the windows the scripts place.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/app_globals.h"
#include "app/lua_host.h"
#include "render/device/renderer.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/snap_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"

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

} // namespace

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
    if (!entry || !entry->make)
        return nullptr;
    UIWindow* window = entry->make();
    if (!window)
        return nullptr;
    const int w = entry->width == -1 ? ScreenW(*this) : entry->width;
    int h = entry->height == -1 ? (id == 1 ? m_chatWndHeight : ScreenH(*this)) : entry->height;
    int width = w;
    if (id == 51 && m_isJapanese) {
        width = 120;
        h = 212;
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

UIWindow* UIWindowMgr::MakeWindow(int id) {
    // Ids come from packets and replays too.
    if (id < 0 || id > kMaxWindowId)
        return nullptr;
    PushRecentWindow(id);
    const WndCatalogueEntry* entry = FindCatalogueEntry(id);
    if (!entry)
        return nullptr;
    UIWindow*& pointer = m_idWindows[size_t(PointerSlot(id))];
    UIWindow* window = nullptr;
    switch (entry->rule) {
    case WndRule::Reached:
        return nullptr;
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
            pointer = window;
            if (id == 140)
                BringToTop(window);
            window->SetShow(1);
        }
        break;
    case WndRule::Fresh:
        window = BuildCatalogueWindow(id);
        if (window)
            pointer = window;
        break;
    case WndRule::SingleUntilClosed:
        if (pointer)
            return nullptr;
        window = BuildCatalogueWindow(id);
        if (window)
            pointer = window;
        break;
    case WndRule::Toggle:
        if (pointer) {
            DeleteWindow(id);
            return nullptr;
        }
        window = BuildCatalogueWindow(id);
        if (window)
            pointer = window;
        break;
    case WndRule::Found:
        if (UIWindow* existing = GetWindow(id)) {
            window = existing;
            if (id != 232)
                window->SetShow(1);
            break;
        }
        window = BuildCatalogueWindow(id);
        break;
    }
    if (!window)
        return nullptr;
    window->m_id = id;
    m_windowById[id] = window;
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
        }
    } else if (entry && entry->rule == WndRule::Found) {
        if (UIWindow* window = GetWindow(id)) {
            RemoveWindow(window);
            closed = true;
        }
    } else if (entry && entry->rule != WndRule::Fresh) {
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
        if (g_isReplayPlayback)
            return false;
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
    const WndCatalogueEntry* entry = FindCatalogueEntry(id);
    if (!entry || !entry->make)
        return nullptr;
    UIWindow* window = entry->make();
    if (!window)
        return nullptr;
    if (id == 156)
        m_idWindows[156] = window;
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
