// The ground's cells queued into the renderer's lists: water, lit and lightmapped faces, and
// the decals laid on altitude cells.

#include <algorithm>
#include <cstdio>

#include "files/res_mgr.h"
#include "platform/code_page_convert.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/screen_draw.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "render/math/intersect.h"
#include "render/math/trig_tables.h"
#include "render/world/ground.h"
#include "render/world/light_fade.h"
#include "render/world/node_render_flag.h"

namespace {

// White at alpha 0x90, 144 of 255, so the ground beneath shows through at a little under half
// strength.
constexpr uint32_t kWaterColour = 0x90FFFFFFu;
constexpr int32_t kBlackWaterType = 4;
// Both biases are taken off a decal's projected z in DrawCellTextureWithBias, so that it does not
// tie with the ground face it lies on. This one is 1/32768.
constexpr float kDecalBias = 0.000030517578125f;
constexpr float kBiasedDecalBias = 0.10003051906824112f;

// Cuts out the byte at shift, scales it and drops the fraction: 200 at factor 0.5 gives 100. The
// factor has to stay within 0 to 1, since the mask keeps only the low byte and 300 would come back
// as 44.
uint32_t Scaled(uint32_t colour, int shift, float factor) {
    return uint32_t(float((colour >> shift) & 0xFF) * factor) & 0xFF;
}

// True only when every vertex lies beyond the same edge. A face whose corners are outside
// different edges is kept, because it may still cross the screen.
bool WhollyOffScreen(const TLVertex* v, int n, const CRenderer& r) {
    const float w = float(r.m_screenWidth), h = float(r.m_screenHeight);
    bool right = true, left = true, below = true, above = true;
    for (int i = 0; i < n; ++i) {
        right = right && v[i].x >= w;
        left = left && v[i].x < 0.0f;
        below = below && v[i].y >= h;
        above = above && v[i].y < 0.0f;
    }
    return right || left || below || above;
}

// Projects a face's corners; false when a clipped face lies wholly off the screen.
bool ProjectFace(const Matrix& view, const GroundSurface& face, int clip, TLVertex (&p)[4]) {
    // Needs a renderer: DrawCells and DrawCellsSimple return early without one, and a direct
    // caller of DrawSurface has to see to it too. All of p is filled even when the answer is
    // false.
    const CRenderer& r = *g_renderer;
    for (int k = 0; k < 4; ++k)
        r.ProjectVertex(face.vertex[k].position, view, p[k]);
    return !(clip && WhollyOffScreen(p, 4, r));
}

void CopyVertex(TLVertex& out, const TLVertex& projected, uint32_t colour, float u, float v) {
    out = projected;
    out.diffuse = colour;
    out.u = u;
    out.v = v;
}

} // namespace

// The sum n is the same for vertices along one diagonal, so waves run diagonally. With pitch 50,
// phase 10 and n = 3 the sine is taken at 160. Cells sharing a vertex pass the same n for it, so
// their water meets without gaps.
float C3dGround15::WaterHeight(int32_t n) const {
    if (m_waveHeight == 0.0f)
        return m_waterLevel;
    return GetSin(m_wavePitch * n + m_wavePhase) * m_waveHeight + m_waterLevel;
}

void C3dGround15::NextWaterFrame() {
    // At least 1, because the counter is divided by it below.
    const int32_t speed = std::max(1, m_waterAnimSpeed);
    // The speed comes from the world file: counted wide, so that no speed overflows.
    if (++m_waterCounter >= int64_t{speed} * 32)
        m_waterCounter = 0;
    // The counter runs from 0 to speed * 32 - 1, giving frames 0 to 31. At speed 3 each picture
    // stays for three calls: counter 95 is frame 31, and the next call wraps to frame 0.
    const int32_t frame = m_waterCounter / speed;
    const char* folder = CodePageLiteral("워터\\", 949);
    char name[128];
    std::snprintf(name, sizeof name, "%swater%d%02d.jpg", folder, m_waterType, frame);
    CTexture* texture = g_textureCache.GetTexture(name, false);
    // The cache never answers null: a set it does not have comes back as its blank texture, or
    // as the one-pixel stand-in of a missing picture.
    if (!texture || texture == &g_blankTexture ||
        (texture->m_w == 1 && texture->m_h == 1 && !GetResMgr().Exists(name))) {
        // Falls back on one of the first eight water sets: type 9 uses the pictures of type 1. For
        // types 0 to 7 this is the same name again.
        std::snprintf(name, sizeof name, "%swater%d%02d.jpg", folder, m_waterType % 8, frame);
        texture = g_textureCache.GetTexture(name, false);
    }
    SetWaterTexture(texture);
    // Taking off a full turn leaves the sine unchanged and keeps the phase small: 179 + 2 = 181
    // becomes -179.
    m_wavePhase += m_waveSpeed;
    if (m_wavePhase > 180)
        m_wavePhase -= 360;
}

void C3dGround15::DrawCells(const Matrix& view, const CellRect& rect, int clip) {
    CRenderer* r = g_renderer;
    if (!r)
        return;
    // The rectangle includes its bottom and right cells, and clamping it to the grid keeps the
    // index into m_cells in range. A rectangle wholly outside leaves the loops empty.
    const int32_t top = std::max(0, rect.top), left = std::max(0, rect.left);
    const int32_t bottom = std::min(m_height - 1, rect.bottom);
    const int32_t right = std::min(m_width - 1, rect.right);
    for (int32_t i = top; i <= bottom; ++i) {
        for (int32_t j = left; j <= right; ++j) {
            GroundCell& cell = m_cells[size_t(j) + size_t(i) * size_t(m_width)];
            // The stamp lets overlapping rectangles be drawn in one frame without queuing a cell
            // twice. It also means that a second DrawCells with another view in the same frame
            // skips the cells already drawn.
            if (cell.frameStamp == r->m_frameCount)
                continue;
            cell.frameStamp = r->m_frameCount;
            if (GroundSurface* face = cell.topSurface) {
                // The level along the cell's middle diagonal, corners 1 and 2, decides for the
                // whole cell. Larger y counts as lower here, so one ground corner with a y above w
                // is enough to bring in water.
                const float w = WaterHeight(i + j);
                bool under = false;
                for (const GroundVertex& v : face->vertex)
                    under = under || w < v.position.y;
                if (under) {
                    // Only the heights are renewed, as the wave moves between frames; x and z stay
                    // as stored in the cell.
                    cell.waterQuad[0].y = WaterHeight(i + j - 1);
                    cell.waterQuad[1].y = w;
                    cell.waterQuad[2].y = w;
                    cell.waterQuad[3].y = WaterHeight(i + j + 1);
                    TLVertex p[4];
                    for (int k = 0; k < 4; ++k)
                        r->ProjectVertex(cell.waterQuad[k], view, p[k]);
                    // Winding test on the projected corners: the quad is queued only when it is
                    // seen from above. With p0 at (0, 0) and p1 at (10, 0), a p2 at (0, -10) gives
                    // -100 < 0 and passes, while (0, 10) gives 100 and is skipped. An edge-on quad
                    // gives equality and is skipped as well.
                    if ((p[2].y - p[0].y) * (p[1].x - p[0].x) <
                        (p[1].y - p[0].y) * (p[2].x - p[0].x)) {
                        // Loads the first picture on demand. The call also moves the counter and
                        // the wave phase on by one step.
                        if (!m_waterTexture)
                            NextWaterFrame();
                        uint32_t colour = kWaterColour;
                        // This type is opaque and takes the map's ambient colour instead of
                        // translucent white: a base of (0.5, 0.25, 1) gives 0xFF7F3FFF. The
                        // channels are not masked, so the base must lie within 0 to 1 or one would
                        // spill into the next.
                        if (m_waterType == kBlackWaterType && !g_nodeRenderFlag) {
                            const float* a = g_lightFade.m_base;
                            colour = 0xFF000000u | uint32_t(a[0] * 255.0f) << 16 |
                                     uint32_t(a[1] * 255.0f) << 8 | uint32_t(a[2] * 255.0f);
                        }
                        // One water picture spans four by four cells: column 5 takes u from 0.25
                        // to 0.5, and column 8 starts again at 0.
                        const float u0 = float(j % 4) * 0.25f, u1 = float(j % 4 + 1) * 0.25f;
                        const float v0 = float(i % 4) * 0.25f, v1 = float(i % 4 + 1) * 0.25f;
                        TLVertex q[4];
                        CopyVertex(q[0], p[0], colour, u0, v0);
                        CopyVertex(q[1], p[1], colour, u1, v0);
                        CopyVertex(q[2], p[2], colour, u0, v1);
                        CopyVertex(q[3], p[3], colour, u1, v1);
                        QueueScreenQuad(q, m_waterTexture, PF_BLENDED);
                    }
                }
                DrawSurface(view, *face, clip);
            }
            if (cell.frontSurface)
                DrawSurface(view, *cell.frontSurface, clip);
            if (cell.rightSurface)
                DrawSurface(view, *cell.rightSurface, clip);
        }
    }
}

void C3dGround15::DrawCellsSimple(const Matrix& view, const CellRect& rect, int clip) {
    if (!g_renderer)
        return;
    const int32_t top = std::max(0, rect.top), left = std::max(0, rect.left);
    const int32_t bottom = std::min(m_height - 1, rect.bottom);
    const int32_t right = std::min(m_width - 1, rect.right);
    for (int32_t i = top; i <= bottom; ++i)
        for (int32_t j = left; j <= right; ++j) {
            GroundCell& cell = m_cells[size_t(j) + size_t(i) * size_t(m_width)];
            for (GroundSurface* face : {cell.topSurface, cell.frontSurface, cell.rightSurface})
                if (face)
                    DrawSurfaceSimple(view, *face, clip);
        }
}

// Lights the face with the result of the last CLightFade::Update, then queues it as one
// two-texture quad, as a lightmap quad plus a base quad, or as the base quad alone when lightmaps
// are off.
void C3dGround15::DrawSurface(const Matrix& view, GroundSurface& face, int clip) {
    TLVertex p[4];
    if (!ProjectFace(view, face, clip, p))
        return;
    uint32_t colour[4];
    const float* f = g_lightFade.m_result;
    for (int k = 0; k < 4; ++k) {
        const uint32_t c = face.vertex[k].colour;
        // A lit face keeps its alpha and has its colour scaled by the fade: 0xFFC8C8C8 at 0.5
        // becomes 0xFF646464. A see-through face keeps its unfaded colour and gets alpha 0x80,
        // unless g_nodeRenderFlag is set, which ignores the mark.
        if (g_nodeRenderFlag || !face.seeThrough)
            colour[k] = (c & 0xFF000000u) | Scaled(c, 16, f[0]) << 16 | Scaled(c, 8, f[1]) << 8 |
                        Scaled(c, 0, f[2]);
        else
            colour[k] = (c & 0x00FFFFFFu) | 0x80000000u;
    }
    const bool lightmaps = g_worldRenderFlag != 0;
    if (lightmaps && g_hasTwoStageBlend) {
        CRenderer* r = g_renderer;
        // When no quad can be had the face is left out; it does not fall through to the two-quad
        // path below.
        if (RenderDualQuad* q = r->AllocDualQuad()) {
            q->vertices = q->quad;
            q->vertexCount = 4;
            q->primitiveType = 5;
            q->indexCount = 0;
            for (int k = 0; k < 4; ++k) {
                TL2Vertex& v = q->quad[k];
                v.x = p[k].x;
                v.y = p[k].y;
                v.z = p[k].z;
                v.rhw = p[k].rhw;
                v.diffuse = colour[k];
                v.u = face.vertex[k].u;
                v.v = face.vertex[k].v;
                v.u2 = face.vertex[k].lightmapU;
                v.v2 = face.vertex[k].lightmapV;
            }
            q->texture = face.texture;
            q->texture2 = face.lightmapTexture;
            r->AddDualPoly(q);
        }
        return;
    }
    TLVertex q[4];
    if (lightmaps) {
        // Both quads share positions and colours and differ only in texture, coordinates and list.
        for (int k = 0; k < 4; ++k)
            CopyVertex(q[k], p[k], colour[k], face.vertex[k].lightmapU, face.vertex[k].lightmapV);
        QueueScreenQuad(q, face.lightmapTexture, PF_TERRAIN_LIGHTMAP);
    }
    for (int k = 0; k < 4; ++k)
        CopyVertex(q[k], p[k], colour[k], face.vertex[k].u, face.vertex[k].v);
    QueueScreenQuad(q, face.texture, PF_TERRAIN);
}

// Every face comes out at alpha 0x80 with its unfaded vertex colours, whatever its see-through
// mark, and without a lightmap.
void C3dGround15::DrawSurfaceSimple(const Matrix& view, GroundSurface& face, int clip) {
    TLVertex p[4];
    if (!ProjectFace(view, face, clip, p))
        return;
    TLVertex q[4];
    for (int k = 0; k < 4; ++k)
        CopyVertex(q[k], p[k], (face.vertex[k].colour & 0x00FFFFFFu) | 0x80000000u,
                   face.vertex[k].u, face.vertex[k].v);
    QueueScreenQuad(q, face.texture, PF_TERRAIN);
}

void C3dGround15::DrawCellTexture(const Matrix& view, int32_t a, int32_t b, uint32_t colour,
                                  CTexture* texture, const float uv[8]) {
    DrawCellTextureWithBias(view, a, b, colour, texture, uv, kDecalBias);
}

void C3dGround15::DrawCellTextureBiased(const Matrix& view, int32_t a, int32_t b, uint32_t colour,
                                        CTexture* texture, const float uv[8]) {
    DrawCellTextureWithBias(view, a, b, colour, texture, uv, kBiasedDecalBias);
}

// Altitude cells are half as wide as ground cells, so the corners fetched for (a, b) are narrowed
// to one quarter before projection. Nothing is queued without a renderer or corners.
void C3dGround15::DrawCellTextureWithBias(const Matrix& view, int32_t a, int32_t b, uint32_t colour,
                                          CTexture* texture, const float uv[8], float bias) {
    CRenderer* r = g_renderer;
    float c[12];
    if (!r || !GetCellCorners(c, a, b))
        return;
    Vector3d p[4];
    for (int k = 0; k < 4; ++k)
        p[k] = {c[k * 3], c[k * 3 + 1], c[k * 3 + 2]};
    // Corners 0 and 2 are the low-x side, 0 and 1 the near (low-z) side.
    auto halfway = [](Vector3d& moved, const Vector3d& toward) {
        moved.x = (moved.x + toward.x) * 0.5f;
        moved.y = (moved.y + toward.y) * 0.5f;
        moved.z = (moved.z + toward.z) * 0.5f;
    };
    // The parity of a picks the half in x, then that of b the half in z: a = 5, b = 2 is the
    // high-x, low-z quarter of ground cell (2, 1). The second step works on the already moved
    // corners, so the inner one ends at the average of all four: heights 0, 4, 8, 12 give 6.
    if (a % 2 == 0) {
        halfway(p[1], p[0]);
        halfway(p[3], p[2]);
    } else {
        halfway(p[0], p[1]);
        halfway(p[2], p[3]);
    }
    if (b % 2 == 0) {
        halfway(p[2], p[0]);
        halfway(p[3], p[1]);
    } else {
        halfway(p[0], p[2]);
        halfway(p[1], p[3]);
    }
    // The picture may fill only part of its texture, so uv is scaled to the used part: 200 used of
    // 256 gives 0.78125. Without a texture or with a zero size the factors stay 1.
    float fu = 1.0f, fv = 1.0f;
    if (texture && texture->m_w && texture->m_h) {
        fu = float(texture->m_usedWidth) / float(texture->m_w);
        fv = float(texture->m_usedHeight) / float(texture->m_h);
    }
    // Blended quads are drawn with source alpha over inverse source alpha.
    TLVertex q[4];
    for (int k = 0; k < 4; ++k) {
        TLVertex projected;
        r->ProjectVertex(p[k], view, projected);
        projected.z -= bias;
        CopyVertex(q[k], projected, colour, uv[k * 2] * fu, uv[k * 2 + 1] * fv);
    }
    QueueScreenQuad(q, texture, PF_BLENDED);
}

void C3dGround15::DrawCellHighlight(const Matrix& view, int32_t a, int32_t b, uint32_t colour) {
    // Tested before halving, since integer division rounds toward zero and -1 / 2 would select
    // cell 0.
    if (a < 0 || b < 0)
        return;
    const GroundCell* cell = GetCell(a / 2, b / 2);
    if (!cell || !cell->topSurface)
        return;
    static constexpr float kFullTexture[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    DrawCellTexture(view, a, b, colour, g_textureCache.GetTexture("grid.tga", false), kFullTexture);
}

// Tests the up to three faces of one cell, each as two triangles sharing the diagonal from corner
// 1 to corner 2. Only hits nearer than limit count. The mark is only ever set here, so a miss
// leaves an earlier one in place.
void C3dGround15::MarkSeeThrough(const Ray& ray, int32_t x, int32_t y, float limit) {
    GroundCell* cell = const_cast<GroundCell*>(GetCell(x, y));
    if (!cell)
        return;
    for (GroundSurface* face : {cell->topSurface, cell->frontSurface, cell->rightSurface}) {
        if (!face)
            continue;
        const GroundVertex* v = face->vertex;
        float u = 0, w = 0, t = 0;
        if (IntersectRayTriangle(ray, v[0].position, v[1].position, v[2].position, u, w, t) &&
            limit > t)
            face->seeThrough = 1;
        else if (IntersectRayTriangle(ray, v[1].position, v[3].position, v[2].position, u, w, t) &&
                 limit > t)
            face->seeThrough = 1;
    }
}
