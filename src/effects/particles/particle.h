#pragma once
// One particle of a particle effect: a textured quad with position, velocity, colour, life and
// a local transform. It carries its own render quad, so drawing allocates nothing; the quad
// stays filed with the renderer until the renderer empties its lists.

#include <cstdint>

#include "render/device/render_types.h"
#include "render/math/matrix.h"
#include "render/math/vector.h"
#include "render/math/vector_angle.h"

class CTexture;

class CParticle {
public:
    CParticle(float x, float y, float z, int renderFlags);
    virtual ~CParticle() = default;
    CParticle(const CParticle&) = delete;
    CParticle& operator=(const CParticle&) = delete;

    // The pool that holds the particle (null outside one), its place there and its flag, kept
    // by the pool next to the fields every step reads.
    const class ParticlePool* m_pool = nullptr;
    int m_poolSlot = -1;
    bool m_inUse = false;

    // Alive while the life is unlimited (0.0) or the life in seconds at 60 steps a second is
    // more than the steps lived.
    bool IsAlive() const { return m_life == 0.0f || m_life * 60.0f > float(m_age); }
    void SetTexture(const char* name);
    // A component of -1 keeps its value.
    void SetColor(int16_t red, int16_t green, int16_t blue);
    static void SetUnitCorners(TLVertex corners[4]);
    void SetCornerColorUV(TLVertex corners[4], float vTop, float vBottom, float uLeft,
                          float uRight) const;
    uint32_t PackedColor() const;
    // placed: m_matrix is the whole world transform; otherwise a billboard at m_pos turned by
    // the camera's heading.
    void Render(bool placed, float vTop, float vBottom, float uLeft, float uRight);
    // The same five values as one record.
    struct RenderArgs {
        bool placed = false;
        float vTop = 0.0f;
        float vBottom = 1.0f;
        float uLeft = 0.0f;
        float uRight = 1.0f;
    };
    void Render(const RenderArgs& args) {
        Render(args.placed, args.vTop, args.vBottom, args.uLeft, args.uRight);
    }

    // What every step reads comes first, next to the pool's flag, so that a pass over the
    // particles touches few cache lines; the drawing's own records follow.
    float m_life = 0.0f; // seconds; 0.0 never expires
    int m_age = 0;
    Vector3d m_pos;
    float m_size = 1.0f;
    int m_alpha = 255;
    int16_t m_red = 255;
    int16_t m_green = 255;
    int16_t m_blue = 255;
    float m_speed = 0.0f;
    Matrix m_matrix;
    Vector3d m_offset;
    int m_work0 = 0;
    Vector3d m_velocity;
    int m_work1 = 0;
    int m_type = 0;
    int m_kind = 0;
    int m_index = 0;
    int m_subIndex = 0;
    int m_state = 0;
    float m_rotation = 0.0f;
    float m_work2 = 0.0f;
    float m_work3 = 0.0f;
    float m_work4 = 0.0f;
    float m_work5 = 0.0f;
    float m_work6 = 0.0f;
    float m_work7 = 0.0f;
    float m_work8 = 0.0f;
    float m_work9 = 0.0f;
    int m_work10 = 0;
    int m_flags = 0;
    CTexture* m_texture = nullptr;
    int m_renderFlags = 0;
    int m_srcBlend = 5;
    int m_destBlend = 2;
    RenderQuad m_quad;
    Matrix m_aux; // effect-specific; smoke keeps its direction here
    TLVertex m_corners[4];
    Vector3d m_cornerWork[4];
};

// The particles' name for the one ground-direction rule.
inline int16_t DirectionToDegrees(float x, float z) {
    return VectorAngle(x, z);
}
