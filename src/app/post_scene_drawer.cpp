/*
 * Gives overlay code one shared drawer that forwards texture and sprite requests, made by name, to
 * the game mode's static quad functions.
 */
#include "app/post_scene_drawer.h"

#include "app/mode.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"

namespace {

// The game mode's texture and sprite quads.
class ModeDrawer : public OverlayDrawer {
public:
    void DrawTexture(const char* textureName, float left, float top, float right, float bottom,
                     float rhw, uint32_t colour) override {
        // When the cache yields no texture for the name, nothing is drawn.
        if (CTexture* texture = g_textureCache.GetTexture(textureName, false))
            CMode::DrawTexture(left, top, right, bottom, 0, rhw, colour, texture, 0.0f, 0.0f, 1.0f,
                               1.0f);
    }
    void DrawSprite(const char* spriteName, const char* actionName, int action, int x, int y,
                    uint32_t colour) override {
        // The names swap places here: CMode takes the action name before the sprite name.
        CMode::DrawSprite(float(x), float(y), actionName, spriteName, action, 0, 1.0f, 0, colour);
    }
};

} // namespace

OverlayDrawer& GameModeOverlayDrawer() {
    static ModeDrawer drawer;
    return drawer;
}
