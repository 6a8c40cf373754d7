#pragma once
// Least body of the render object: the position, facing, action and frame, the visibility
// switch, the sprite and action resources and the one sprite-quad queueing that the effect
// primitives use. The actor subsystem grows the rest.

#include <cstdint>

#include "actors/game_object.h"
#include "render/math/vector.h"

class CActRes;
class CSprRes;
struct SprFrame;
struct SprPalette;

// One sprite layer on the screen, as the sprite rectangle computation hands it on.
struct SpriteQuad {
    float top = 0.0f;
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float bottomRhw = 0.0f;
    float topRhw = 0.0f;
    uint32_t color = 0xFFFFFFFFu;
    float angle = 0.0f; // degrees; 0 is not rotated
    const SprFrame* image = nullptr;
};

class CRenderObject : public CGameObject {
public:
    CRenderObject() = default;
    ~CRenderObject() override;

    bool OnProcess() override { return false; }

    // A name that does not load leaves the object without that resource.
    void AssignSpriteRes(const char* name);
    void AssignActRes(const char* name);
    // Tests and callers that hold the resources already.
    void SetSpriteRes(CSprRes* res);
    void SetActRes(CActRes* res);
    CSprRes* GetSpriteRes() const { return m_sprRes; }
    CActRes* GetActRes() const { return m_actRes; }

    // Distance on the ground plane from m_pos.
    float GetDistance(float x, float z) const;

    // Queues one textured quad of the layer image for the frame: the image's own texture, or
    // its sprite-atlas cell with the palette.
    void RenderSpriteQuad(const SpriteQuad& quad, const SprPalette* palette, uint32_t flags);

    Vector3d m_pos;
    int m_curAction = 0;
    int m_curMotion = 0;
    float m_roty = 0.0f;
    uint8_t m_isVisible = 1;

private:
    CSprRes* m_sprRes = nullptr;
    CActRes* m_actRes = nullptr;
};
