// Sprite animations driven by the primitive's elements: three drifting doubles of the sprite
// outlined in green, a sprite that fades in and out with a faint outline, a sprite sitting on its
// owner in the owner's action, and a sprite spark drawn at each element's point with a soft halo.
#include <algorithm>

#include "common/random.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"
#include "effects/prim/sprite_layers.h"
#include "render/device/fog.h"

namespace {

constexpr uint32_t kImageFlags = 0x101;
constexpr uint32_t kGlowFlags = 5;
constexpr int kStrongVariant = 2;

// Each angle swings by 2 degrees per step towards its target; a new target is drawn when it is
// passed.
void WanderImageAngle(float& v, float& t) {
    // A target equal to v counts as below it, so the angle sinks. Both directions compare again
    // after the move, because a step of 2 can land past the target as well as on it.
    if (t <= v) {
        v -= 2.0f;
        if (v <= t)
            t = float(Rand() % 360);
        // Targets drawn here lie in 0..359, so v can only leave the circle on a step that also
        // passes its target. With v = 1 and t = 0, v becomes -1, a new target is drawn, and v
        // wraps to 359. Wrapping before the comparison would hide that the target was passed.
        if (v < 0.0f)
            v += 360.0f;
    } else {
        v += 2.0f;
        if (t <= v)
            t = float(Rand() % 360);
        if (v >= 360.0f)
            v -= 360.0f;
    }
}

// The depth of a screen edge of the drifting images, with the renderer's sprite depth slope.
float ImageEdgeRhw(float edge, const PlacedLayer& placed, float bias) {
    // On the anchor line the slope drops out and the result is 1 / depth + bias: a depth of 200
    // with a bias of 0.0001 gives 0.0051. A larger result is nearer to the viewer, which is how
    // the bias pulls one quad in front of another.
    return 1.0f / ((edge - placed.anchorY) * g_billboardDepthSlope + placed.depth) + bias;
}

// Works from quad.top and quad.bottom as they stand, so it has to run again after each GrowAndMove
// that changes the rectangle.
void EdgeRhws(SpriteQuad& quad, const PlacedLayer& placed, float bias) {
    quad.topRhw = CalcLayerRhw(quad.top, placed.anchorY, placed.depth) + bias;
    quad.bottomRhw = CalcLayerRhw(quad.bottom, placed.anchorY, placed.depth) + bias;
}

// Points into the layer itself, not at a copy: red, green, blue, then alpha at index 3. Code that
// wants to alter a colour must copy the bytes first, as RenderOutlinedSprite does.
const uint8_t* LayerColour(const PlacedLayer& placed) {
    return placed.layer->color;
}

// The layer's quad on its own rectangle, turned by the layer's angle and the primitive's.
SpriteQuad LayerQuad(const PlacedLayer& placed, float angleZ) {
    // Colour and edge depths are left unset here. Each caller fills them in before it hands the
    // quad to RenderSpriteQuad.
    SpriteQuad quad;
    quad.angle = float(placed.layer->angle) + angleZ;
    quad.image = placed.image;
    GrowAndMove(placed, 0.0f, 0.0f, 0.0f, quad);
    return quad;
}

// The closing steps of the element sprites: alpha, after-images, animation.
bool FinishSpriteStep(CEffectPrim& prim) {
    // The updates change m_alpha before they come here, so StepPrimAlpha works on this step's
    // value. Only the result of StepSpriteAnim goes back as the update's own result.
    prim.StepPrimAlpha();
    prim.ShiftSpriteCopies();
    return prim.StepSpriteAnim();
}

} // namespace

bool CEffectPrim::UpdateDriftingImages() {
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        // Once per active element: several elements ramp the alpha faster.
        if (f < 30) {
            // From 0 and with one active element, the strong variant gains 3 on each of frames 1
            // to 29 and reaches 87, short of its cap of 100. The other variant stops at 10 after
            // ten frames.
            if (e.modes[0] == kStrongVariant)
                m_alpha = std::min(m_alpha + 3.0f, 100.0f);
            else
                m_alpha = std::min(m_alpha + 1.0f, 10.0f);
        } else if (f > m_lifetime - 30) {
            // Reached only from frame 30 on, so in a short life the rise wins: with a lifetime of
            // 40, frames 1 to 29 still raise the alpha and the fall starts at frame 30.
            m_alpha = std::max(m_alpha - 3.0f, 0.0f);
        }
        // values[0..5] are the current angles and values[6..11] their targets, paired six apart.
        for (int i = 0; i < 6; ++i)
            WanderImageAngle(e.values[i], e.values[i + 6]);
        const float r = e.radius;
        // vel, pos and vel2 serve here as the screen offsets of the three images, which
        // RenderDriftingImages reads back. Each axis has its own angle, so an image moves by at
        // most r per axis and step and its path keeps bending.
        e.vel.x += r * ElemCosF(e.values[0]);
        e.vel.y += r * ElemSinF(e.values[1]);
        e.pos.x -= r * ElemCosF(e.values[2]);
        e.pos.y += r * ElemSinF(e.values[3]);
        e.vel2.x -= r * ElemCosF(e.values[4]);
        e.vel2.y -= r * ElemSinF(e.values[5]);
    }
    return FinishSpriteStep(*this);
}

void CEffectPrim::RenderDriftingImages(const Matrix& viewMatrix) {
    const CSprRes* spr = GetSpriteRes();
    if (!spr)
        return;
    const int a = int(m_alpha);
    for (const PrimElement& e : m_elements) {
        // The state byte is read as signed, so values from 128 up count as negative and are not
        // drawn. Any positive state is drawn, although only state 1 is moved by the update.
        if (int8_t(e.state) <= 0 || m_alpha <= 0.0f || m_copyCount <= 0)
            continue;
        const uint32_t glow = e.modes[0] == kStrongVariant ? SpriteArgb(a, 10, 255, 10)
                                                           : SpriteArgb(a, 100, 255, 100);
        // The pos image is drawn at half strength: an alpha of 87 gives 43. The glow colour is
        // built from the full alpha, so all three outlines are equally strong.
        const struct {
            float dx, dy;
            int alpha;
        } images[3] = {{e.vel.x, e.vel.y, a}, {e.pos.x, e.pos.y, a / 2}, {e.vel2.x, e.vel2.y, a}};
        ForEachPlacedLayer(*this, viewMatrix, Vector3d{}, [&](const PlacedLayer& placed) {
            const uint8_t* c = LayerColour(placed);
            for (const auto& image : images) {
                // Built afresh for each image, because the glow pass below leaves the previous
                // quad widened, moved and recoloured.
                SpriteQuad quad = LayerQuad(placed, m_angleZ);
                GrowAndMove(placed, 0.0f, image.dx, image.dy, quad);
                quad.topRhw = ImageEdgeRhw(quad.top, placed, 0.0001f);
                quad.bottomRhw = ImageEdgeRhw(quad.bottom, placed, 0.0001f);
                quad.color = SpriteArgb(image.alpha, c[0], c[1], c[2]);
                RenderSpriteQuad(quad, &spr->m_palette, kImageFlags);
                // The glow sits just in front of its image.
                GrowAndMove(placed, 2.0f, image.dx, image.dy, quad);
                quad.topRhw = ImageEdgeRhw(quad.top, placed, 0.0002f);
                quad.bottomRhw = ImageEdgeRhw(quad.bottom, placed, 0.0002f);
                // Only the rectangle, depths and colour change between the two passes. Angle and
                // picture stay, so the glow follows the shape of its image.
                quad.color = glow;
                RenderSpriteQuad(quad, &spr->m_palette, kGlowFlags);
            }
        });
    }
}

bool CEffectPrim::UpdateFadingElementSprite() {
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        // From 0, one active element brings m_alpha to 150 in 30 frames, holds it there, and takes
        // it back to 0 within 30 frames of passing m_lifetime - 50. m_alpha belongs to the whole
        // primitive, so each further active element adds its own 5 per step.
        ++e.frame;
        if (e.frame < 50)
            m_alpha = std::min(m_alpha + 5.0f, 150.0f);
        else if (e.frame > m_lifetime - 50)
            m_alpha = std::max(m_alpha - 5.0f, 0.0f);
    }
    return FinishSpriteStep(*this);
}

void CEffectPrim::RenderOutlinedSprite(const Matrix& viewMatrix) {
    const CSprRes* spr = GetSpriteRes();
    if (!spr)
        return;
    for (const PrimElement& e : m_elements) {
        if (int8_t(e.state) <= 0 || m_alpha <= 0.0f)
            continue;
        // With modes[2] at 1 the sprite itself is drawn with the same flags as its outline;
        // otherwise only the outline uses them.
        const uint32_t flags = e.modes[2] == 1 ? kGlowFlags : kImageFlags;
        ForEachPlacedLayer(*this, viewMatrix, Vector3d{}, [&](const PlacedLayer& placed) {
            uint8_t red = placed.layer->color[0], green = placed.layer->color[1],
                    blue = placed.layer->color[2];
            // Works on local copies, so an override tints this draw and leaves the layer's stored
            // colour alone.
            ApplyColorOverride(&red, &green, &blue);
            SpriteQuad quad = LayerQuad(placed, m_angleZ);
            quad.color = SpriteArgb(int(m_alpha), red, green, blue);
            EdgeRhws(quad, placed, 0.0001f);
            RenderSpriteQuad(quad, &spr->m_palette, flags);
            // A faint outline one pixel wider on every side.
            GrowAndMove(placed, 1.0f, 0.0f, 0.0f, quad);
            EdgeRhws(quad, placed, 0.0001f);
            RenderSpriteQuad(quad, &spr->m_palette, kGlowFlags);
        });
    }
}

bool CEffectPrim::UpdateOwnerSprite() {
    m_pos = m_owner->m_pos;
    // Reduces the owner's action to 0..7: action 21 becomes 5. Position and action are copied
    // before the loop, so they follow the owner even when no element is active.
    m_curAction = m_owner->m_curAction % 8;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        ++e.frame;
        // RenderElementSprite uses m_alpha only to decide whether to draw at all; the strength it
        // draws with is the layer's own alpha byte.
        m_alpha = 255.0f;
    }
    return FinishSpriteStep(*this);
}

void CEffectPrim::RenderElementSprite(const Matrix& viewMatrix) {
    const CSprRes* spr = GetSpriteRes();
    if (!spr)
        return;
    for (const PrimElement& e : m_elements) {
        if (int8_t(e.state) <= 0 || m_alpha <= 0.0f)
            continue;
        ForEachPlacedLayer(*this, viewMatrix, Vector3d{}, [&](const PlacedLayer& placed) {
            const uint8_t* c = LayerColour(placed);
            SpriteQuad quad = LayerQuad(placed, m_angleZ);
            quad.color = SpriteArgb(c[3], c[0], c[1], c[2]);
            // Ten times the bias of the other sprites' first pass, which puts this one in front of
            // them at equal depth.
            EdgeRhws(quad, placed, 0.001f);
            RenderSpriteQuad(quad, &spr->m_palette, uint32_t(m_renderFlags));
        });
    }
}

bool CEffectPrim::UpdateDriftingSprite() {
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        // pos accumulates the drift: values[0] is the distance per step along the whole-degree
        // heading, on the ground plane. RenderHaloSprite hands this point to ForEachPlacedLayer,
        // where the other draws pass a zero vector.
        e.pos.x += ElemCos(e.heading) * e.values[0];
        e.pos.z += ElemSin(e.heading) * e.values[0];
    }
    return UpdateSpriteFlight();
}

void CEffectPrim::RenderHaloSprite(const Matrix& viewMatrix) {
    const CSprRes* spr = GetSpriteRes();
    if (!spr)
        return;
    const bool ownColours = (m_flags & 0x200) != 0;
    // Every element's point, whatever its state.
    for (const PrimElement& e : m_elements) {
        ForEachPlacedLayer(*this, viewMatrix, e.pos, [&](const PlacedLayer& placed) {
            const uint8_t* c = LayerColour(placed);
            const int a = c[3];
            // Both colours start as the copy's own, so without flag 0x200, or with a mode other
            // than 0 and 1, sprite and halo look alike apart from size.
            uint32_t main = placed.copy->argb, halo = placed.copy->argb;
            // A colour type without colours of its own keeps the after-image's.
            if (ownColours && e.modes[0] == 0) {
                // The fractions are cut, not rounded: a layer alpha of 255 gives 216 for the
                // sprite and 127 for the halo. The halo keeps just the layer's red and fixes the
                // other two channels.
                main = SpriteArgb(int(float(a) * 0.85f), c[0], c[1], c[2]);
                halo = SpriteArgb(int(float(a) * 0.5f), c[0], 55, 55);
            } else if (ownColours && e.modes[0] == 1) {
                main = SpriteArgb(int(float(a) * 0.85f), 55, 55, 255);
                halo = SpriteArgb(int(float(a) * 0.5f), 55, 55, 255);
            }
            SpriteQuad quad = LayerQuad(placed, m_angleZ);
            quad.color = main;
            EdgeRhws(quad, placed, 0.0001f);
            RenderSpriteQuad(quad, &spr->m_palette, kGlowFlags);
            quad.color = halo;
            // The halo reaches 4 pixels further out and its larger bias puts it in front of the
            // sprite it surrounds.
            GrowAndMove(placed, 4.0f, 0.0f, 0.0f, quad);
            EdgeRhws(quad, placed, 0.0002f);
            RenderSpriteQuad(quad, &spr->m_palette, kGlowFlags);
        });
    }
}
