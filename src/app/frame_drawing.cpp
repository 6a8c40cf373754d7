#include "app/frame_drawing.h"

#include "app/app_globals.h"
#include "app/frame_res.h"
#include "app/mode.h"
#include "files/action.h"
#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "platform/window/window.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/screen_draw.h"
#include "render/device/screenshot.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"

namespace {
constexpr const char* kCursorAct = "cursors.act";
constexpr const char* kCursorSpr = "cursors.spr";
constexpr const char* kScreenshotLogo = "scr_logo.bmp";

// The cursor's action and sprite once both have loaded: they stand while nothing was unloaded,
// so that the cursor of every frame is counted and drawn without looking its files up again.
// Until both load, every frame looks for them as before.
struct LoadedCursor {
    CActRes* act = nullptr;
    CSprRes* spr = nullptr;
    uint32_t unloadCount = 0;
};

LoadedCursor& Cursor() {
    static LoadedCursor cursor;
    return cursor;
}

// True when the cursor's resources are known loaded; marks them used, as a look-up would.
bool CursorLoaded() {
    LoadedCursor& c = Cursor();
    if (!c.act || !c.spr || c.unloadCount != GetResMgr().UnloadCount())
        return false;
    c.act->Touch();
    c.spr->Touch();
    return true;
}
} // namespace

int ScreenWidth() {
    if (g_device.m_width)
        return static_cast<int>(g_device.m_width);
    int w = 640, h = 480;
    platform::GetClientSize(g_hMainWnd, w, h);
    return w;
}
int ScreenHeight() {
    if (g_device.m_height)
        return static_cast<int>(g_device.m_height);
    int w = 640, h = 480;
    platform::GetClientSize(g_hMainWnd, w, h);
    return h;
}
void FillWholeScreen(uint32_t argb) {
    FillScreenRect(0, 0, ScreenWidth(), ScreenHeight(), argb);
}
void DrawBitmapAt(const char* bitmap, int x, int y) {
    if (CTexture* texture = g_textureCache.GetTexture(bitmap, false))
        texture->DrawSurface(x, y, static_cast<int>(texture->m_usedWidth),
                             static_cast<int>(texture->m_usedHeight), 0xFFFFFFFF);
}
// Without readable cursor files the frame goes on without a cursor, and without an error box.
int CursorFrameCount(int kind) {
    if (CursorLoaded())
        return Cursor().act->GetMotionCount(kind);
    if (!GetResMgr().Exists(kCursorSpr))
        return 0;
    const CActRes* act = dynamic_cast<CActRes*>(GetFrameRes(kCursorAct));
    return act ? act->GetMotionCount(kind) : 0;
}
void DrawCursorSprite(int x, int y, int kind, int frame) {
    LoadedCursor& c = Cursor();
    if (!CursorLoaded()) {
        const uint32_t unloads = GetResMgr().UnloadCount();
        c.act = dynamic_cast<CActRes*>(GetFrameRes(kCursorAct));
        c.spr = dynamic_cast<CSprRes*>(GetFrameRes(kCursorSpr));
        c.unloadCount = unloads;
    }
    CMode::DrawSprite(static_cast<float>(x), static_cast<float>(y), c.act, c.spr, kind, frame, 1.0f,
                      0, 0xFAFFFFFF);
}
// The corner picture is optional: without it the screen is saved as it is.
bool SaveScreenshot(const std::string& path, bool bmp) {
    if (!g_renderer)
        return false;
    const CBitmapRes* logo = GetResMgr().Exists(kScreenshotLogo)
                                 ? dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(kScreenshotLogo))
                                 : nullptr;
    return bmp ? SaveScreenshotBmp(*g_renderer, path.c_str(), logo)
               : SaveScreenshotJpg(*g_renderer, path.c_str(), logo);
}
void ResetRendererForModeExit() {
    if (g_renderer) {
        g_renderer->ResetLists();
        g_renderer->ClearSpriteCache();
    }
}
