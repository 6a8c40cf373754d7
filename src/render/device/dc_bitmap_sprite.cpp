#include "render/device/dc_bitmap.h"

// The sprite and action resources are not part of this program yet; until they are, a frame
// shows no layers rather than pretending to have drawn any.
std::unique_ptr<SpriteLayerSource> MakeSpriteLayerSource(const CSprRes*, const ActMotion*) {
    return nullptr;
}
