// The window manager's drop of a dragged item or skill: the window under the point receives it,
// and a recording replay notes the drop as an item message.

#include "session/drag_info.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_makers.h"

bool UIWindowMgr::DropOnWindow(int x, int y, GameDragInfo* drag) {
    UIWindow* hit = HitTest(x, y);
    if (!hit || !drag)
        return false;
    int gx = 0, gy = 0;
    hit->GetGlobalCoor(gx, gy);
    x -= gx;
    y -= gy;
    if (auto record = GetWindowMakers().recordDrop)
        record(hit, x, y, *drag);
    drag->targetWnd = hit;
    hit->DragAndDrop(x, y, drag);
    return true;
}
