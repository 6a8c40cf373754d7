#pragma once
// A window's surface queued straight into the renderer, tile by tile, as the window manager
// draws it: what a manager frame is measured against.

#include <algorithm>

#include "render/device/dc_bitmap.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"

// The window's surface with its top left corner at (x, y).
inline void QueueTilesAt(const UIWindow& w, int x, int y) {
    const auto& tiles = w.m_dc->Tiles();
    size_t n = 0;
    for (int oy = 0; oy < w.m_h; oy += 256)
        for (int ox = 0; ox < w.m_w; ox += 256)
            if (n < tiles.size() && tiles[n])
                tiles[n++]->DrawSurface(x + ox, y + oy, std::min(256, w.m_w - ox),
                                        std::min(256, w.m_h - oy), 0xFFFFFFFF);
}

inline void QueueWindowTiles(const UIWindow& w) {
    QueueTilesAt(w, w.m_x, w.m_y);
}

// Every surface of a window tree, tile by tile, at its place on the screen.
inline void QueueTreeTiles(const UIWindow& w) {
    if (!w.m_show)
        return;
    if (w.m_dc) {
        int x = 0, y = 0;
        w.GetGlobalCoor(x, y);
        QueueTilesAt(w, x, y);
    }
    for (const UIWindow* child : w.m_children)
        QueueTreeTiles(*child);
}

// One frame as the window manager draws it, waited for.
inline void WindowManagerFrame() {
    g_renderer->BeginFrame();
    g_windowMgr.Render();
    g_renderer->DrawScene();
    g_device.Gpu()->WaitIdle();
}

// The shown windows' own surfaces queued straight into the renderer, waited for.
template <class Windows> void QueuedShownWindowsFrame(const Windows& windows) {
    g_renderer->BeginFrame();
    for (const UIWindow* w : windows)
        if (w->m_show)
            QueueWindowTiles(*w);
    g_renderer->DrawScene();
    g_device.Gpu()->WaitIdle();
}

// The same windows' surface trees queued straight into the renderer, waited for.
template <class Windows> void QueuedTreesFrame(const Windows& windows) {
    g_renderer->BeginFrame();
    for (const UIWindow* w : windows)
        QueueTreeTiles(*w);
    g_renderer->DrawScene();
    g_device.Gpu()->WaitIdle();
}
