#include "render/device/post_scene.h"

namespace {

// The game mode's texture and sprite quads are not part of this program yet; until they are,
// the overlays queue nothing.
class PendingDrawer : public OverlayDrawer {
public:
    void DrawTexture(const char*, float, float, float, float, float, uint32_t) override {}
    void DrawSprite(const char*, const char*, int, int, int, uint32_t) override {}
};

} // namespace

OverlayDrawer& GameModeOverlayDrawer() {
    static PendingDrawer drawer;
    return drawer;
}
