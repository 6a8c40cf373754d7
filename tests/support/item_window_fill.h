#pragma once
// The item description and notice windows made by their ids and filled as the game fills them,
// for tests and benchmarks: each returns the window placed at (x, y), or null when the manager
// made nothing. The tables and pictures the windows read are the caller's.

#include <cstdint>

#include "app/window_messages.h"
#include "session/item_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_collection_wnd.h"

// The description of an item as a right click shows it (a preview never closes an open one).
inline UIItemCollectionWnd* FillDescription(const ItemInfo& item, int x, int y, int preview = 1) {
    auto* window = dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.MakeWindow(kItemCollectionWnd));
    if (!window)
        return nullptr;
    window->SendMsg(nullptr, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), preview, 0, 0);
    window->Move(x, y);
    window->Invalidate();
    return window;
}

// The banner of an item gain as the gain packet fills it.
inline UIWindow* FillBanner(const ItemInfo& item, int amount, int x, int y) {
    UIWindow* window = g_windowMgr.MakeWindow(kNotifyItemObtainWnd);
    if (!window)
        return nullptr;
    window->SendMsg(nullptr, 76, item.m_identified, 0, 0, 0);
    window->SendMsg(nullptr, 36, 0, amount, reinterpret_cast<intptr_t>(item.m_itemName.c_str()), 0);
    window->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
    window->Move(x, y);
    window->Invalidate();
    return window;
}

// The comparison of an item against the worn equipment, as the description's preview asks it.
inline UIWindow* FillComparison(const char* itemIdText, int x, int y) {
    UIWindow* window = g_windowMgr.MakeWindow(kItemParamChangeDisplayWnd);
    if (!window)
        return nullptr;
    window->SendMsg(nullptr, 64, reinterpret_cast<intptr_t>(itemIdText), 1, 0, 0);
    window->Move(x, y);
    window->Invalidate();
    return window;
}

// The details of a quest of the session's quest list, as the quest list opens them.
inline UIWindow* FillQuestDetail(int questId, int x, int y) {
    UIWindow* window = g_windowMgr.MakeWindow(kQuestDetailWnd);
    if (!window)
        return nullptr;
    window->SendMsg(nullptr, 61, questId, 0, 0, 0);
    window->Move(x, y);
    window->Invalidate();
    return window;
}

// A notice icon (level up, job level up, quest, quest call) as the packets make it.
inline UIWindow* FillNotice(int id, int x, int y) {
    UIWindow* window = g_windowMgr.MakeWindow(id);
    if (window) {
        window->Move(x, y);
        window->Invalidate();
    }
    return window;
}
