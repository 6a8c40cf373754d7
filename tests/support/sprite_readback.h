#pragma once
// The offscreen device made ready for tests that draw sprites and read the pixels back.

#include <initializer_list>

#include "actors/render_object.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "support/test_device.h"

// The device with the sprite loaders linked to it, no lists or cached sprites left from an
// earlier test, no fog and a black clear. False when no OpenGL context can be had.
inline bool StartSpriteReadback() {
    if (!StartTestDevice())
        return false;
    InstallSpriteResourceSeams();
    g_renderer->ResetLists();
    g_renderer->ClearSpriteCache();
    g_renderer->SetFog(false);
    g_renderer->m_clearColor = 0xFF000000u;
    return true;
}

// One cleared frame of `objects` seen through `view`. False when the scene did not draw.
inline bool DrawObjects(std::initializer_list<CRenderObject*> objects, const Matrix& view) {
    g_renderer->BeginFrame();
    g_renderer->ClearFrame(true);
    for (CRenderObject* o : objects)
        o->Render(view);
    return g_renderer->DrawScene();
}

// Drops what the test's frames left in the renderer.
inline void EndSpriteReadback() {
    if (g_renderer) {
        g_renderer->ResetLists();
        g_renderer->ClearSpriteCache();
    }
}
