// The quad emitters that fill the triangle buffer, and the screen quad of kinds 0 and 1.
#include <array>

#include "app/replay_status.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_draw.h"
#include "effects/prim/prim_world.h"
#include "effects/prim/quad_run.h"
#include "effects/prim/status_icon_wipes.h"
#include "platform/clock.h"
#include "render/device/renderer.h"
#include "render/math/trig_tables.h"
#include "render/world/node_render_flag.h"
#include "session/status_timers.h"

namespace {

// FileScreenRecord writes these two onto each screen vertex, so the quad never goes through the
// view matrix.
constexpr float kScreenDepth = 1e-6f;
constexpr float kScreenRhw = 0.999999f;
// A timer whose end equals this value counts as not running, just like an end of 0.
constexpr uint32_t kStatusNoEnd = 999999;
constexpr uint32_t kWipeColour = 0xAAFFFFFFu;

// The member defaults, white with additive blending, also serve scales that fall outside the
// table.
struct ColourPreset {
    uint8_t red = 255, green = 255, blue = 255;
    int destBlend = gpu::BLEND_ONE;
    float vTop = 1.0f;
    int alpha = -1; // replaces the quad's alpha when not -1
};

// Both ends are inclusive. The rows cover 0 to 100 without gaps; if two overlapped, the later one
// would win.
struct PresetRow {
    int first, last;
    ColourPreset preset;
};

// Presets by the truncated scale.
constexpr PresetRow kPresetRows[] = {
    {0, 0, {255, 255, 255, 6, 1.0f, -1}},     {1, 1, {255, 175, 175, 2, 1.0f, -1}},
    {2, 2, {195, 195, 255, 6, 1.0f, -1}},     {3, 3, {255, 255, 255, 6, 1.0f, 80}},
    {4, 4, {100, 100, 255, 2, 1.0f, -1}},     {5, 5, {255, 255, 255, 2, 1.0f, -1}},
    {6, 6, {255, 100, 100, 2, 1.0f, -1}},     {7, 7, {100, 255, 100, 2, 1.0f, -1}},
    {8, 8, {255, 255, 170, 2, 1.0f, -1}},     {9, 9, {140, 210, 140, 2, 1.0f, -1}},
    {10, 10, {255, 89, 182, 2, 1.0f, -1}},    {11, 11, {170, 170, 255, 2, 1.0f, -1}},
    {12, 12, {50, 50, 50, 6, 1.0f, -1}},      {13, 13, {255, 50, 255, 6, 1.0f, -1}},
    {14, 14, {120, 120, 255, 6, 1.0f, -1}},   {15, 15, {10, 255, 10, 2, 1.0f, -1}},
    {16, 16, {20, 255, 20, 2, 1.0f, -1}},     {17, 17, {0, 0, 255, 2, 1.0f, -1}},
    {18, 18, {255, 0, 0, 2, 1.0f, -1}},       {19, 19, {0, 255, 0, 2, 1.0f, -1}},
    {20, 20, {255, 255, 0, 2, 1.0f, -1}},     {21, 21, {255, 0, 255, 2, 1.0f, -1}},
    {22, 22, {0, 255, 255, 2, 1.0f, -1}},     {23, 23, {41, 94, 188, 6, 1.0f, -1}},
    {24, 39, {255, 255, 255, 2, 1.0f, -1}},   {40, 40, {70, 70, 255, 2, 1.0f, -1}},
    {41, 41, {30, 30, 255, 2, 1.0f, -1}},     {42, 99, {255, 255, 255, 2, 1.0f, -1}},
    {100, 100, {250, 250, 255, 6, 0.9f, -1}},
};

// One more than the highest last in kPresetRows. The table is built at compile time, so a row
// reaching past this count fails to compile.
constexpr int kPresetCount = 101;

// The rows spread out by preset, for one lookup per quad.
constexpr std::array<ColourPreset, kPresetCount> MakePresets() {
    std::array<ColourPreset, kPresetCount> presets{};
    for (const PresetRow& row : kPresetRows) {
        for (int i = row.first; i <= row.last; ++i)
            presets[size_t(i)] = row.preset;
    }
    return presets;
}

constexpr std::array<ColourPreset, kPresetCount> kPresets = MakePresets();

} // namespace

// Without an owner the three colours stay as they came in.
void CEffectPrim::ApplyColorOverride(uint8_t* red, uint8_t* green, uint8_t* blue) const {
    if (m_owner)
        ApplyTints(m_owner->m_colorOverride, *red, *green, *blue);
}

// A full buffer or a missing renderer drops the quad and leaves the count as it was. Mind the
// parameter order: v is passed as vB, vA but u as uA, uB.
void CEffectPrim::AddPrimQuad(int* count, int16_t alpha, const Vector3d& p0, const Vector3d& p1,
                              const Vector3d& p2, const Vector3d& p3, const Matrix& viewMatrix,
                              int16_t blendMode, int8_t textureIndex, uint8_t absolute,
                              uint8_t red, uint8_t green, uint8_t blue, float vB, float vA,
                              float uA, float uB, uint8_t flat) {
    if (*count >= kPolyLimit || !g_renderer)
        return;
    const QuadCorners corners = QuadCorners::Of(p0, p1, p2, p3);
    // Corner by corner, p0 gets (uA, vA), p1 (uB, vA), p2 (uB, vB) and p3 (uA, vB). Swapping two
    // corners in the call therefore mirrors or twists the texture. Only a flat of exactly 1 sets
    // the last member.
    const QuadTexels texels = {{uA, uB, uB, uA}, {vA, vA, vB, vB}, flat == 1};
    PrimQuadRun(*this, viewMatrix, absolute != 0)
        .Add(count, alpha, corners, blendMode, textureIndex, red, green, blue, texels);
}

// m_scale serves here as a preset number, not as a size. The unnamed int16_t parameter is ignored.
void CEffectPrim::AddPresetQuad(int* count, int column, int16_t alpha, int16_t, const Vector3d& p0,
                                const Vector3d& p1, const Vector3d& p2, const Vector3d& p3,
                                const Matrix& viewMatrix, int8_t textureIndex) {
    if (*count >= kPolyLimit || !g_renderer)
        return;
    // Truncation goes towards zero, so 3.9 picks preset 3 and -0.5 picks preset 0. The range test
    // below catches -1 and 101.
    const int index = int(m_scale);
    // A copy, so that nothing done to the colour here can reach the shared table.
    ColourPreset preset =
        index >= 0 && index < kPresetCount ? kPresets[size_t(index)] : ColourPreset{};
    // Preset 3, for instance, draws with alpha 80 whatever the caller passed.
    if (preset.alpha != -1)
        alpha = int16_t(preset.alpha);
    PrimQuadRun run(*this, viewMatrix);
    run.Tint(preset.red, preset.green, preset.blue);
    const int dest = run.DestBlend(preset.destBlend);
    float uA, uB;
    // Columns below 100 cut the texture into 21 equal strips: column 3 spans u 3/21 to 4/21, and
    // column 20 ends at exactly 1. From 100 on the column is a code for one of three fixed strips
    // a tenth wide, with everything above 101 sharing the last.
    if (column < 100) {
        uA = float(column) / 21.0f;
        uB = float(column + 1) / 21.0f;
    } else if (column == 100) {
        uA = 0.35f;
        uB = 0.45f;
    } else if (column == 101) {
        uA = 0.45f;
        uB = 0.55f;
    } else {
        uA = 0.55f;
        uB = 0.65f;
    }
    const QuadCorners corners = QuadCorners::Of(p0, p1, p2, p3);
    // The edge p0-p1 samples vTop and the edge p2-p3 samples 0, so preset 100, with vTop 0.9,
    // leaves out the last tenth of the texture.
    const QuadTexels texels = {{uA, uB, uB, uA}, {preset.vTop, preset.vTop, 0.0f, 0.0f}};
    run.File(count, corners, texels, PackColour(alpha, preset.red, preset.green, preset.blue),
             {gpu::BLEND_SRCALPHA, dest}, TextureAt(textureIndex));
}

// The strips run along v here, not along u as in AddPresetQuad, and the texture is always the
// primitive's first.
void CEffectPrim::AddBandQuad(int* count, int band, int16_t alpha, int16_t, const Vector3d& p0,
                              const Vector3d& p1, const Vector3d& p2, const Vector3d& p3,
                              const Matrix& viewMatrix, uint8_t blendFlag, uint8_t red,
                              uint8_t green, uint8_t blue) {
    if (*count >= kPolyLimit || !g_renderer)
        return;
    PrimQuadRun run(*this, viewMatrix);
    run.Tint(red, green, blue);
    const int dest = run.DestBlend(blendFlag ? gpu::BLEND_INVSRCALPHA : gpu::BLEND_ONE);
    // Band 0 spans v 0 to 1/21 and band 20 spans 20/21 to 1.
    const float b0 = float(band) / 21.0f;
    const float b1 = float(band + 1) / 21.0f;
    const QuadCorners corners = QuadCorners::Of(p0, p1, p2, p3);
    const QuadTexels texels = {{1.0f, 1.0f, 0.0f, 0.0f}, {b0, b1, b1, b0}};
    run.File(count, corners, texels, PackColour(alpha, red, green, blue),
             {gpu::BLEND_SRCALPHA, dest}, TextureAt(0));
}

// Overwrites depth, rhw and specular; the caller must already have set position, diffuse, texture
// coordinates, texture and blends.
void CEffectPrim::FileScreenRecord(PrimPoly& record, uint32_t flags) {
    for (TLVertex& v : record.vertices) {
        v.z = kScreenDepth;
        v.rhw = kScreenRhw;
        v.specular = 0xFF000000u;
    }
    // The renderer keeps this pointer until the scene is drawn, so the record has to live in
    // m_polys and not on the stack.
    if (g_renderer)
        g_renderer->AddTriangle(&record, flags);
}

// m_pos is taken as screen pixels, with y growing downwards, and the matrix is ignored.
void CEffectPrim::RenderScreenQuad(const Matrix&) {
    // State 98 on element 0 marks a status icon, which keeps to texture 0 and gets a wipe over it.
    const bool statusIcon = m_elements[0].state == 98;
    if (statusIcon)
        m_curMotion = 0;
    const float s = GetSin(int32_t(m_angleZ));
    const float c = GetCos(int32_t(m_angleZ));
    const float w = m_width, h = m_height;
    // With flag 0x1 the quad stands on m_pos, otherwise it is centred there. For a height of 16
    // the top and bottom are -32 and 0, or -16 and 16.
    const float top = (m_flags & 0x1) ? -2.0f * h : -h;
    const float bottom = (m_flags & 0x1) ? 0.0f : h;
    struct Corner {
        float x, y, u, v;
    };
    // The two triangles share the diagonal from bottom right to top left.
    const Corner corners[2][3] = {
        {{-w, bottom, 0, 1}, {-w, top, 0, 0}, {w, bottom, 1, 1}},
        {{w, bottom, 1, 1}, {-w, top, 0, 0}, {w, top, 1, 0}},
    };
    CTexture* texture = TextureAt(m_curMotion);
    for (int r = 0; r < 2; ++r) {
        PrimPoly& record = m_polys[r];
        for (int k = 0; k < 3; ++k) {
            const Corner& p = corners[r][k];
            TLVertex& v = record.vertices[k];
            // The half pixel comes off after the rotation, so the shift stays the same at every
            // angle.
            v.x = m_pos.x + p.x * c - p.y * s - 0.5f;
            v.y = m_pos.y + p.x * s + p.y * c - 0.5f;
            v.diffuse = m_argb;
            v.u = p.u;
            v.v = p.v;
        }
        record.texture = texture;
        record.SetBlends(gpu::BLEND_SRCALPHA, gpu::BLEND_INVSRCALPHA);
        FileScreenRecord(record, PF_BLENDED);
    }
    if (!statusIcon)
        return;
    const uint32_t now = platform::timeGetTime();
    const uint32_t replayNow = ReplayStatus().GetReplayTime();
    for (const StatusTimer& timer : g_statusTimers) {
        // For a status icon, element 0's heading holds the status id, not an angle.
        if (timer.statusId != m_elements[0].heading)
            continue;
        const uint32_t end = timer.endTime;
        // During replay playback either clock may keep the timer running: with an end of 5000, a
        // system time of 6000 and a replay time of 4500, the wipe is still drawn.
        const bool running = end != 0 && end != kStatusNoEnd &&
                             (end > now || (g_isReplayPlayback && end > replayNow));
        if (!running)
            continue;
        DrawStatusIconWipe(timer.statusId, int(m_pos.x), int(m_pos.y), 16, 16, kWipeColour);
    }
    // Called once after the loop, even when no timer matched.
    FinishStatusIconWipes(g_nodeRenderFlag == 1);
}

// Turns each vector in place, first by pitch about the x axis and then by yaw about the y axis;
// the reverse order gives another result. With pitch 90 and yaw 90, (0, 1, 0) becomes (0, 0, -1)
// and then (1, 0, 0). Passing the same vector twice would turn it twice.
void RotateVectors(Vector3d* a, Vector3d* b, Vector3d* c, Vector3d* d, int16_t yaw, int16_t pitch) {
    const float sp = ElemSin(pitch), cp = ElemCos(pitch);
    const float sy = ElemSin(yaw), cy = ElemCos(yaw);
    for (Vector3d* p : {a, b, c, d}) {
        const float y = p->y * cp + p->z * sp;
        const float z = p->z * cp - p->y * sp;
        const float x = p->x * cy - z * sy;
        // Needs the old p->x, so it must come before the store to p->x below.
        p->z = p->x * sy + z * cy;
        p->x = x;
        p->y = y;
    }
}

// The yaw comes from element 0 and the pitch from element 1, so both faceAngle values must be set
// before this is called.
void CEffectPrim::FaceCamera(Vector3d (&corners)[4]) const {
    RotateVectors(&corners[0], &corners[1], &corners[2], &corners[3], m_elements[0].faceAngle,
                  m_elements[1].faceAngle);
}
