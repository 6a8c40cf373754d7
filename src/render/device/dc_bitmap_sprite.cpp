/*
 * Presents a sprite resource and one action motion as a SpriteLayerSource, so drawing code can ask
 * for layers and their index frames without reading the resources itself. The source holds
 * references to both, so they must outlive it.
 */
#include "files/action.h"
#include "files/sprite.h"
#include "render/device/dc_bitmap.h"

namespace {

class ResourceLayers : public SpriteLayerSource {
public:
    ResourceLayers(const CSprRes& sprite, const ActMotion& motion)
        : m_sprite(sprite), m_motion(motion) {}

    int LayerCount() const override { return int(m_motion.layers.size()); }

    SpriteLayerRef Layer(int index) const override {
        // The index is not checked here: it must lie between 0 and LayerCount() - 1.
        const ActLayer& layer = m_motion.layers[size_t(index)];
        return SpriteLayerRef{layer.spriteIndex, layer.spriteType, layer.mirror != 0};
    }

    bool Frame(int spriteType, int spriteIndex, PaletteFrame& out) const override {
        const SprFrame* frame = m_sprite.GetFrame(spriteType, spriteIndex);
        // 32-bit frames carry a texture instead of indexes and are not drawn here.
        if (!frame || frame->pixels.empty())
            return false;
        out = PaletteFrame{frame->width, frame->height, frame->pixels.data(), frame->pixels.size()};
        return true;
    }

private:
    const CSprRes& m_sprite;
    const ActMotion& m_motion;
};

} // namespace

std::unique_ptr<SpriteLayerSource> MakeSpriteLayerSource(const CSprRes* sprite,
                                                         const ActMotion* motion) {
    // Without both resources there is no source, so the caller must test the result before using
    // it.
    if (!sprite || !motion)
        return nullptr;
    return std::make_unique<ResourceLayers>(*sprite, *motion);
}
