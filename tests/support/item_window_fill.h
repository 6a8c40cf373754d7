#pragma once
// The item description and notice windows made by their ids and filled as the game fills them,
// for tests and benchmarks: each returns the window placed at (x, y), or null when the manager
// made nothing. The tables and pictures the windows read are the caller's.

#include <cstdint>

#include "session/item_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/framework/window_messages.h"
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
