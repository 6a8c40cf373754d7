/*
 * Collects a frame's drawing into lists, then replays them to the GPU device in a fixed order of
 * passes, and skips or narrows that work when the frame repeats the last one. Entries come from
 * pools that ResetLists rewinds, so a pointer to one is good for a single frame. A frame runs
 * through BeginFrame, the Alloc and Add calls, DrawScene and, when that returns true, Flip.
 * DrawScene may run FlushLists twice, first into a FrameDigest that takes the device's place, then
 * for real. Work counts noted along the way tell whether anything else drew in between.
 */
#include "render/device/renderer.h"

#include <algorithm>
#include <cstring>

#include "render/device/device.h"
#include "render/device/frame_digest.h"
#include "render/device/renderer_seams.h"
#include "render/device/texture.h"

CRenderer* g_renderer = nullptr;
int g_worldRenderFlag = 1;

namespace {

constexpr size_t kListReserve = 1000;
// In vertices. Growing past this is allowed but costs a move of the block and a walk over the
// frame's entries in AllocVertices.
constexpr size_t kArenaReserve = 10240;

// Function objects rather than functions, so that the sorts compare inline instead of calling
// through a pointer for every comparison.
constexpr auto ByTexture = [](const RenderPoly* a, const RenderPoly* b) {
    // std::less orders pointers to unrelated objects, which a bare < does not promise. Equal
    // textures end up side by side, so BindTexture can skip repeats; entries sharing a texture
    // keep no particular order.
    return std::less<const CTexture*>()(a->texture, b->texture);
};

constexpr auto ByKey = [](const DepthEntry& a, const DepthEntry& b) {
    // Ascending 1/w puts the farthest first: 0.01 draws before 0.05, so nearer blended entries go
    // over farther ones. The filing number settles ties because std::sort is not stable.
    if (a.key != b.key)
        return a.key < b.key;
    return a.order < b.order;
};

} // namespace

// A second call frees the earlier array, so nothing may still point into it. For n = 2 it holds 6
// vertices; n of zero or less leaves none. vertexCount is not touched and must be set by the
// caller.
void RenderPoly::AllocTriangles(int n) {
    m_owned.reset(n > 0 ? new (std::nothrow) TLVertex[size_t(n) * 3] : nullptr);
    vertices = m_owned.get();
}

CRenderer::CRenderer(int pixelKind, gpu::Device* device, uint32_t width, uint32_t height)
    : m_pixelKind(pixelKind), m_device(device), m_width(int(width)), m_height(int(height)) {
    for (auto* list : {&m_opaqueList, &m_groundList, &m_groundLightmapList, &m_customBlendList})
        list->reserve(kListReserve);
    for (auto* list : {&m_alphaDepthWriteList, &m_alphaList, &m_overlayList,
                       &m_additiveDepthWriteList, &m_additiveList, &m_additiveOverlayList})
        list->reserve(kListReserve);
    m_dualTextureList.reserve(kListReserve);
    // The pools are deques because the lists keep raw pointers to entries: growth at the end
    // leaves existing elements where they are. A quad also points at its own array, so it could
    // not be moved without breaking that pointer.
    m_polyPool.resize(1024);
    m_quadPool.resize(512);
    m_dualQuadPool.resize(4096);
    m_vertexArena.reserve(kArenaReserve);
    SetScreenSize(int(width), int(height));
}

CRenderer::~CRenderer() = default;

void CRenderer::BeginFrame() {
    m_spriteAtlas.BeginFrame();
    if (!m_device)
        return;
    // Must come before the clear below, which would otherwise be confined to an area left from an
    // earlier frame.
    EndDrawArea();
    // Compared before this frame's own clear is issued; the mark is then taken again after it, so
    // DrawScene can test the stretch from here to there in the same way.
    m_quietStart = m_device->WorkCount() == m_workMark;
    m_frameClearColour = m_clearColor;
    m_device->Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, m_clearColor, 1.0f);
    m_workMark = m_device->WorkCount();
}

// With all false the colours stay and only depth goes back to 1.0, the far end, so what is drawn
// next covers the picture already there.
void CRenderer::ClearFrame(bool all) {
    if (!m_device)
        return;
    if (all)
        m_device->Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF000000, 1.0f);
    else
        m_device->Clear(gpu::CLEAR_ZBUFFER, 0, 1.0f);
}

// A reused entry has only its index count reset, so that it is not drawn with old indices.
// Vertices, counts, texture, blends and primitive type still hold what the last user left, and the
// caller must set those it relies on.
RenderPoly* CRenderer::AllocPoly() {
    if (m_polyCursor >= m_polyPool.size()) {
        m_polyPool.emplace_back();
        m_polyCursor = m_polyPool.size();
        return &m_polyPool.back();
    }
    RenderPoly* p = &m_polyPool[m_polyCursor++];
    p->indexCount = 0;
    return p;
}

// Nothing is reset on reuse: the quad's corners, texture and any changed field are those of its
// last use.
RenderQuad* CRenderer::AllocQuad() {
    if (m_quadCursor >= m_quadPool.size()) {
        m_quadPool.emplace_back();
        m_quadCursor = m_quadPool.size();
        return &m_quadPool.back();
    }
    return &m_quadPool[m_quadCursor++];
}

RenderDualQuad* CRenderer::AllocDualQuad() {
    if (m_dualQuadCursor >= m_dualQuadPool.size()) {
        m_dualQuadPool.emplace_back();
        m_dualQuadCursor = m_dualQuadPool.size();
        return &m_dualQuadPool.back();
    }
    return &m_dualQuadPool[m_dualQuadCursor++];
}

// Hands out n consecutive vertices of the frame's shared block. The pointer survives a later
// growth only if it is stored in an entry from AllocPoly; a copy kept elsewhere goes stale. With n
// of zero or less the current end is returned and nothing is added.
TLVertex* CRenderer::AllocVertices(int n) {
    if (n <= 0)
        n = 0;
    size_t need = m_vertexArena.size() + size_t(n);
    if (m_vertexArena.capacity() < need) {
        // The old range is kept as integers because the old block is gone after the reserve. If
        // 10200 of 10240 vertices are used and 100 more are asked for, the block moves, and an
        // entry that pointed at vertex 300 is set to vertex 300 of the new one.
        uintptr_t oldBegin = reinterpret_cast<uintptr_t>(m_vertexArena.data());
        uintptr_t oldEnd = oldBegin + m_vertexArena.capacity() * sizeof(TLVertex);
        m_vertexArena.reserve(need);
        // The block moved: entries of this frame that point into it follow.
        for (size_t i = 0; i < m_polyCursor && i < m_polyPool.size(); ++i) {
            RenderPoly& p = m_polyPool[i];
            uintptr_t v = reinterpret_cast<uintptr_t>(p.vertices);
            // Entries whose vertices live elsewhere, such as those AddTriangle borrows from its
            // caller, fall outside the range and are left alone.
            if (p.vertices && v >= oldBegin && v < oldEnd)
                p.vertices = m_vertexArena.data() + (v - oldBegin) / sizeof(TLVertex);
        }
    }
    size_t first = m_vertexArena.size();
    // Capacity already suffices here, so this cannot move the block again. The new vertices start
    // with their default values.
    m_vertexArena.resize(need);
    return m_vertexArena.data() + first;
}

void CRenderer::AddPoly(RenderPoly* entry, uint32_t flags) {
    if (!entry)
        return;
    // The fog factor is derived from each 1/w at this moment and overwrites the specular, so the
    // vertices must be final before filing.
    if (m_vertexFog)
        entry->ApplyFog();
    // Without PF_BLENDED the additive, custom blend and depth flags have no effect; only the two
    // terrain flags choose the list.
    if (!(flags & PF_BLENDED)) {
        if (flags & PF_TERRAIN)
            m_groundList.push_back(entry);
        else if (flags & PF_TERRAIN_LIGHTMAP)
            m_groundLightmapList.push_back(entry);
        else
            m_opaqueList.push_back(entry);
        return;
    }
    // These get no depth key: they are drawn in the order of filing, each with its own blend
    // factors and stage kind.
    if (flags & PF_CUSTOM_BLEND) {
        m_customBlendList.push_back(entry);
        return;
    }
    std::vector<DepthEntry>* list;
    bool firstOnly = false;
    if (flags & PF_ADDITIVE) {
        // PF_WRITE_DEPTH wins when PF_NO_DEPTH_TEST is given as well, here and in the alpha branch
        // below.
        if (flags & PF_WRITE_DEPTH)
            list = &m_additiveDepthWriteList;
        else if (flags & PF_NO_DEPTH_TEST)
            list = &m_additiveOverlayList;
        else
            list = &m_additiveList;
    } else {
        if (flags & PF_WRITE_DEPTH) {
            list = &m_alphaDepthWriteList;
        } else if (flags & PF_NO_DEPTH_TEST) {
            list = &m_overlayList;
        } else {
            list = &m_alphaList;
            firstOnly = true;
        }
    }
    // An entry with fewer than two vertices has no second 1/w to average with.
    float key = 0.0f;
    // The key is the mean of the first two 1/w values: 0.5 and 0.25 give 0.25 + 0.25 * 0.5 =
    // 0.375. For m_alphaList the first vertex alone counts, giving 0.5.
    if (entry->vertices && entry->vertexCount >= 2 && !firstOnly)
        key = entry->vertices[1].rhw + (entry->vertices[0].rhw - entry->vertices[1].rhw) * 0.5f;
    else if (entry->vertices && entry->vertexCount >= 1)
        key = entry->vertices[0].rhw;
    list->push_back(DepthEntry{key, m_depthFiled, entry});
    ++m_depthFiled;
}

// The pool entry borrows the triangle's vertices instead of copying them, so vertex fog is written
// into the caller's own record.
void CRenderer::AddTriangle(RenderTriangle* triangle, uint32_t flags) {
    if (!triangle)
        return;
    RenderPoly* p = AllocPoly();
    p->vertices = triangle->vertices;
    p->vertexCount = 3;
    p->texture = triangle->texture;
    p->srcBlend = triangle->srcBlend;
    p->destBlend = triangle->destBlend;
    p->stageKind = 0;
    p->primitiveType = gpu::PT_TRIANGLELIST;
    AddPoly(p, flags);
}

// There are no flags and no depth key here. The list is drawn only in the two-stage ground pass of
// FlushLists.
void CRenderer::AddDualPoly(RenderDualPoly* entry) {
    if (!entry)
        return;
    if (m_vertexFog)
        entry->ApplyFog();
    m_dualTextureList.push_back(entry);
}

bool CRenderer::DrawScene(uint64_t postSceneKey) {
    // The frame's sprites have all been looked up by now.
    m_spriteAtlas.EndFrame();
    m_width = int(g_device.m_width ? g_device.m_width : uint32_t(m_width));
    m_height = int(g_device.m_height ? g_device.m_height : uint32_t(m_height));
    // True only if nothing but BeginFrame's clear has reached the device since the last frame
    // ended. The flag is used up here, so a second DrawScene without a BeginFrame does not count
    // as quiet.
    const bool quiet = m_quietStart && m_device && m_device->WorkCount() == m_workMark;
    m_quietStart = false;
    if (!m_device || !m_device->BeginScene()) {
        // Emptied although nothing was drawn, else this frame's entries would be drawn with the
        // next frame's while their pool slots are handed out again.
        ResetLists();
        return false;
    }
    // Only a frame that started from the cleared target and reached the device through the
    // lists alone can be told by its digest.
    // A mode that drew after the lists last frame (unnamed) most likely does again, which
    // would throw this digest away at Flip: the lists are not filed twice for nothing.
    uint64_t digest = 0;
    if (m_skipRepeats && quiet && !m_drewAfterScene && m_device->KeepsTarget())
        digest = FrameDigestOf(postSceneKey);
    m_drewAfterScene = false;
    // Dropping the pending clear comes last in the test because it changes the device: it may
    // happen only once the frame is known to be a repeat. If it fails, the frame is drawn in full.
    if (digest != 0 && digest == m_lastFrameDigest && m_device->DropPendingClear()) {
        ResetLists();
        m_device->EndScene();
        m_workMark = m_device->WorkCount();
        ++m_repeatedFrames;
        // Counted as Flip counts a shown frame: the ground cells and models filed for this one
        // carry its count as their drawn stamp, and the next frame must file them again.
        ++m_frameCount;
        return false;
    }
    // The frame's clear goes again, within the area: the target keeps the rest of the last
    // frame, which the same calls would draw again to the same pixels.
    gpu::Rect area;
    // Both digests must be non-zero because only then were both sets of marks recorded. An equal
    // key means that clear colour, size, target and the later drawing agree, so that the marks
    // alone describe the difference.
    if (digest != 0 && m_lastFrameDigest != 0 && m_frameKey == m_lastFrameKey &&
        ChangedArea(m_lastMarks, m_marks, area) && m_device->DropPendingClear()) {
        m_device->SetDrawArea(&area);
        m_drawAreaSet = true;
        m_device->Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, m_frameClearColour, 1.0f);
        ++m_partlyRedrawnFrames;
    }
    FlushLists();
    // The last frame drew nothing after its lists unless a key names it: then the same drawing
    // is done again within the area only, over the rest that holds it already; else the target
    // now holds the whole frame, on which anything may be drawn.
    if (postSceneKey == 0)
        EndDrawArea();
    ResetLists();
    m_device->EndScene();
    // A digest of 0 is stored too, and keeps the next frame from being compared with marks that do
    // not belong to this one.
    m_lastFrameDigest = digest;
    m_lastFrameKey = m_frameKey;
    std::swap(m_lastMarks, m_marks);
    m_postSceneKeyed = postSceneKey != 0;
    // Taken after EndScene, so that Flip sees a higher count only if the caller itself drew onto
    // the target.
    m_workAfterScene = m_device->WorkCount();
    return true;
}

// Runs the real FlushLists with the digest in the device's place, so every state, texture and draw
// that would be sent is hashed without a second description of the passes to keep in step.
// m_device is swapped meanwhile, so nothing called from FlushLists may hold on to it.
uint64_t CRenderer::FrameDigestOf(uint64_t postSceneKey) {
    if (!m_digest)
        m_digest = std::make_unique<FrameDigest>(*m_device);
    else
        m_digest->Restart(*m_device);
    FrameDigest& digest = *m_digest;
    m_marks.clear();
    digest.KeepMarks(&m_marks);
    gpu::Device* real = m_device;
    CTexture* const texture = m_curTexture;
    CTexture* const texture2 = m_curTexture2;
    const int fogDirty = m_fogDirty;
    m_device = &digest;
    // Starting from no bound textures makes the result independent of what the last frame left
    // bound. The real values return afterwards, since the real device never saw these bindings.
    m_curTexture = m_curTexture2 = nullptr;
    FlushLists();
    m_device = real;
    m_curTexture = texture;
    m_curTexture2 = texture2;
    m_fogDirty = fogDirty;
    // The sorts just done hold for the real pass. An entry filed between here and ResetLists would
    // not be sorted in.
    m_listsSorted = true;
    // Width fills the upper 32 bits and height the lower, so 800 by 600 and 600 by 800 give
    // different values.
    const uint64_t size = uint64_t(uint32_t(m_width)) << 32 | uint32_t(m_height);
    m_frameKey = HashOfValues({m_frameClearColour, size, real->TargetSerial(), postSceneKey});
    digest.Mix(m_frameKey);
    return digest.Value();
}

void CRenderer::EndDrawArea() {
    if (!m_drawAreaSet)
        return;
    m_drawAreaSet = false;
    if (m_device)
        m_device->SetDrawArea(nullptr);
}

// Ends the life of all the frame's entries and arena vertices. Lists and pool cursors must be
// reset together, since a list that kept a pointer would draw an entry already refilled by someone
// else.
void CRenderer::ResetLists() {
    OnRenderListsReset();
    for (auto* list : {&m_opaqueList, &m_groundList, &m_groundLightmapList, &m_customBlendList})
        list->clear();
    for (auto* list : {&m_alphaDepthWriteList, &m_alphaList, &m_overlayList,
                       &m_additiveDepthWriteList, &m_additiveList, &m_additiveOverlayList})
        list->clear();
    m_dualTextureList.clear();
    m_listsSorted = false;
    m_depthFiled = 0;
    // Clearing keeps the capacity, so a following frame of the same size does not move the block.
    m_vertexArena.clear();
    m_polyCursor = 0;
    m_quadCursor = 0;
    m_dualQuadCursor = 0;
}

void CRenderer::Flip(bool wait) {
    ++m_frameCount;
    // Drawing after the lists that no key names makes the target's frame one that cannot be
    // told again.
    if (m_device && !m_postSceneKeyed && m_device->WorkCount() != m_workAfterScene) {
        m_lastFrameDigest = 0;
        m_drewAfterScene = true;
    }
    m_postSceneKeyed = false;
    // What a key names after the lists of a frame drawn within an area stays within it.
    EndDrawArea();
    // The lock of the old back buffer only waited for the pending drawing.
    if (m_device)
        m_device->WaitIdle();
    // A failed present means the target cannot be counted on for a repeat, so the next frame is
    // drawn whole.
    if (g_device.Present(wait) < 0) {
        m_lastFrameDigest = 0;
        g_device.RestoreRenderTarget();
    }
    // Whatever Flip itself did is taken into the mark, so BeginFrame asks only about work done
    // after it.
    if (m_device)
        m_workMark = m_device->WorkCount();
}

bool CRenderer::LockBackBuffer() {
    if (!m_device || m_device->TargetWidth() == 0)
        return false;
    gpu::PixelFormat format = m_device->ScreenFormat();
    // The copy is kept between locks and made anew only when the target's size or format changes.
    // Pointers from an earlier lock may therefore be dead after a resize.
    if (!m_lockCopy || m_lockCopy->Width() != m_device->TargetWidth() ||
        m_lockCopy->Height() != m_device->TargetHeight() || !(m_lockCopy->Format() == format))
        m_lockCopy = std::make_unique<gpu::Surface>(m_device->TargetWidth(),
                                                    m_device->TargetHeight(), format);
    if (m_lockCopy->Empty())
        return false;
    // On failure m_lockedPixels is not set, so callers must go by the return value.
    if (!m_device->ReadTarget(*m_lockCopy))
        return false;
    m_lockedPixels = m_lockCopy->Pixels();
    m_lockedPitch = int(m_lockCopy->Pitch());
    m_lockedBitsPerPixel = int(format.bitCount);
    return true;
}

// The whole copy is written back, so anything drawn to the target since the lock is overwritten.
// Pass false after merely reading.
void CRenderer::UnlockBackBuffer(bool written) {
    if (written && m_lockCopy && m_device)
        m_device->WriteTarget(*m_lockCopy);
    m_lockedPixels = nullptr;
}

void CRenderer::SaveBackBuffer() {
    g_device.SaveRenderTarget();
}

void CRenderer::RestoreBackBuffer() {
    g_device.RestoreRenderTarget();
}

// The direction is stored reversed, pointing towards the light: (0, -1, 0) is kept as (0, 1, 0).
void CRenderer::SetSunLight(const Vector3d& direction, const Vector3d& diffuse,
                            const Vector3d& ambient) {
    // Only pre-transformed vertices are drawn, which the device never lights; the light is
    // kept for the parts that light their own vertices.
    m_sunDirection = Vector3d{-direction.x, -direction.y, -direction.z};
    m_sunDiffuse = diffuse;
    m_sunAmbient = ambient;
}

// A kind outside 0 to 15 changes nothing, so the stages stay as the previous call left them.
void CRenderer::SetStageKind(int kind) {
    if (!m_device || kind < 0 || kind > 15)
        return;
    using namespace gpu;
    struct Stage {
        uint32_t colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2;
    };
    constexpr uint32_t T = TA_TEXTURE, D = TA_DIFFUSE, C = TA_CURRENT, X = TA_COMPLEMENT,
                       R = TA_ALPHAREPLICATE;
    // Even a disabled stage gets its arguments set to texture and current. The two-stage ground
    // pass relies on this, as it switches only the colour operation of stage 1.
    constexpr Stage kOff{TOP_DISABLE, T, C, TOP_DISABLE, T, C};
    struct Kind {
        Stage s0, s1;
    };
    // Indexed by kind; kinds 0 to 4 use one stage. Kind 5, for example, multiplies texture by
    // diffuse and takes alpha from diffuse, then multiplies by the second texture and takes the
    // final alpha from that.
    static constexpr Kind kKinds[16] = {
        {{TOP_MODULATE, T, D, TOP_MODULATE, T, D}, kOff},
        {{TOP_MODULATE, T, D, TOP_SELECTARG1, T, D}, kOff},
        {{TOP_MODULATE, T, D, TOP_SELECTARG1, T, D}, kOff},
        {{TOP_ADD, T, D, TOP_SELECTARG2, T, D}, kOff},
        {{TOP_BLENDTEXTUREALPHA, T, D, TOP_SELECTARG2, T, D}, kOff},
        {{TOP_MODULATE, T, D, TOP_SELECTARG2, T, D}, {TOP_MODULATE, T, C, TOP_SELECTARG1, T, C}},
        {{TOP_MODULATE, T | X, D, TOP_SELECTARG2, T, D},
         {TOP_MODULATE, T | X, C, TOP_SELECTARG1, T, C}},
        {{TOP_SELECTARG1, T, D, TOP_SELECTARG1, T, D},
         {TOP_MODULATE, T | R, C, TOP_SELECTARG1, T, C}},
        {{TOP_MODULATE, T, D, TOP_SELECTARG1, T, D}, {TOP_ADD, T, C, TOP_SELECTARG1, T, C}},
        {{TOP_MODULATE, T, D, TOP_SELECTARG2, T, D},
         {TOP_BLENDTEXTUREALPHA, T, C, TOP_SELECTARG1, T, C}},
        {{TOP_MODULATE, T, D, TOP_SELECTARG2, T, D},
         {TOP_BLENDDIFFUSEALPHA, T, C, TOP_SELECTARG1, T, C}},
        {{TOP_MODULATE, T, D, TOP_SELECTARG2, T, D}, {TOP_ADD, T, C, TOP_SELECTARG1, T, C}},
        {{TOP_MODULATE, T, D, TOP_SELECTARG2, T, D}, {TOP_ADD, T | X, C, TOP_SELECTARG1, T, C}},
        {{TOP_ADD, T, D, TOP_SELECTARG1, T, D}, {TOP_MODULATE, T, C, TOP_SELECTARG1, T, C}},
        {{TOP_MODULATE, T, D, TOP_SELECTARG2, T, D}, {TOP_MODULATE2X, T, C, TOP_SELECTARG1, T, C}},
        {{TOP_MODULATE, T, D, TOP_SELECTARG2, T, D}, {TOP_ADDSIGNED, T, C, TOP_SELECTARG1, T, C}},
    };
    const Kind& k = kKinds[kind];
    auto set = [&](uint32_t stage, const Stage& s) {
        m_device->SetTextureStageState(stage, TSS_COLOROP, s.colorOp);
        m_device->SetTextureStageState(stage, TSS_COLORARG1, s.colorArg1);
        m_device->SetTextureStageState(stage, TSS_COLORARG2, s.colorArg2);
        m_device->SetTextureStageState(stage, TSS_ALPHAOP, s.alphaOp);
        m_device->SetTextureStageState(stage, TSS_ALPHAARG1, s.alphaArg1);
        m_device->SetTextureStageState(stage, TSS_ALPHAARG2, s.alphaArg2);
    };
    m_device->SetTextureStageState(0, TSS_TEXCOORDINDEX, 0);
    set(0, k.s0);
    if (kind >= 5)
        m_device->SetTextureStageState(1, TSS_TEXCOORDINDEX, 1);
    set(1, k.s1);
}

void CRenderer::ResetStages() {
    // Stage kind 0 with the arguments of the device's start: nothing a custom entry chose
    // reaches the lists drawn after it.
    SetStageKind(0);
    // SetStageKind(0) leaves this index alone, yet the dual entries need it to sample their second
    // texture at u2 and v2.
    m_device->SetTextureStageState(1, gpu::TSS_TEXCOORDINDEX, 1);
}

void CRenderer::BindTexture(CTexture* texture) {
    gpu::Texture* surface = texture ? texture->Gpu() : nullptr;
    // The device forgets a texture that was destroyed, so its address alone is not enough.
    if (texture == m_curTexture && m_device->GetTexture(0) == surface)
        return;
    m_curTexture = texture;
    m_device->SetTexture(0, surface);
}

// The texture is bound even when there is nothing to draw. Indices are used only if both the count
// and the pointer are there; otherwise the vertices go out in their own order.
void CRenderer::DrawEntry(RenderPoly* p) {
    BindTexture(p->texture);
    if (p->vertexCount == 0 || !p->vertices)
        return;
    if (p->indexCount != 0 && p->indices)
        m_device->DrawIndexedPrimitive(uint32_t(p->primitiveType), gpu::FVF_TLVERTEX, p->vertices,
                                       uint32_t(p->vertexCount), p->indices,
                                       uint32_t(p->indexCount));
    else
        m_device->DrawPrimitive(uint32_t(p->primitiveType), gpu::FVF_TLVERTEX, p->vertices,
                                uint32_t(p->vertexCount));
}

void CRenderer::DrawPolyList(std::vector<RenderPoly*>& list) {
    if (!m_listsSorted)
        std::sort(list.begin(), list.end(), ByTexture);
    for (RenderPoly* p : list)
        DrawEntry(p);
}

// Without sorting, entries draw as filed and their keys are ignored.
void CRenderer::DrawDepthList(std::vector<DepthEntry>& list, bool sort) {
    if (sort && !m_listsSorted)
        std::sort(list.begin(), list.end(), ByKey);
    for (const DepthEntry& e : list)
        DrawEntry(e.poly);
}

// Never sorted, because the result of mixed blend factors depends on the order of filing.
void CRenderer::DrawCustomList() {
    for (RenderPoly* p : m_customBlendList) {
        BindTexture(p->texture);
        SetStageKind(p->stageKind);
        m_device->SetRenderState(gpu::RS_SRCBLEND, uint32_t(p->srcBlend));
        m_device->SetRenderState(gpu::RS_DESTBLEND, uint32_t(p->destBlend));
        if (p->vertexCount == 0 || !p->vertices)
            continue;
        if (p->indexCount != 0 && p->indices)
            m_device->DrawIndexedPrimitive(uint32_t(p->primitiveType), gpu::FVF_TLVERTEX,
                                           p->vertices, uint32_t(p->vertexCount), p->indices,
                                           uint32_t(p->indexCount));
        else
            m_device->DrawPrimitive(uint32_t(p->primitiveType), gpu::FVF_TLVERTEX, p->vertices,
                                    uint32_t(p->vertexCount));
    }
    // Only the stages are put back; the blend factors stay as the last entry set them, so the pass
    // after this one must set its own.
    if (!m_customBlendList.empty())
        ResetStages();
}

void CRenderer::DrawDualList() {
    if (!m_listsSorted)
        std::sort(m_dualTextureList.begin(), m_dualTextureList.end(),
                  [](const RenderDualPoly* a, const RenderDualPoly* b) {
                      // The second texture orders only entries that share the first, so both
                      // bindings change as seldom as the sort allows.
                      if (a->texture != b->texture)
                          return std::less<const CTexture*>()(a->texture, b->texture);
                      return std::less<const CTexture*>()(a->texture2, b->texture2);
                  });
    for (RenderDualPoly* p : m_dualTextureList) {
        if (p->vertexCount <= 0 || !p->vertices)
            continue;
        BindTexture(p->texture);
        gpu::Texture* second = p->texture2 ? p->texture2->Gpu() : nullptr;
        // The device is asked as well, for the same reason as in BindTexture: a destroyed texture
        // may have left the stage while the remembered pointer still matches.
        if (p->texture2 != m_curTexture2 || m_device->GetTexture(1) != second) {
            m_curTexture2 = p->texture2;
            m_device->SetTexture(1, second);
        }
        if (p->indexCount != 0 && p->indices)
            m_device->DrawIndexedPrimitive(uint32_t(p->primitiveType), gpu::FVF_TL2VERTEX,
                                           p->vertices, uint32_t(p->vertexCount), p->indices,
                                           uint32_t(p->indexCount));
        else
            m_device->DrawPrimitive(uint32_t(p->primitiveType), gpu::FVF_TL2VERTEX, p->vertices,
                                    uint32_t(p->vertexCount));
    }
}

// Solid things come first and write depth, blended ones follow and are tested against it, overlays
// come last without a test. Each pass sets only the states that differ from the pass before, so
// moving or removing one changes what the later ones inherit.
void CRenderer::FlushLists() {
    using namespace gpu;
    gpu::Device& d = *m_device;
    d.SetTextureStageState(0, TSS_MIPFILTER, TFP_LINEAR);
    SetupFog();
    ResetStages();
    d.SetRenderState(RS_FOGENABLE, m_fogOn ? 1 : 0);
    d.SetRenderState(RS_ALPHAREF, 207);
    d.SetRenderState(RS_ALPHATESTENABLE, 1);
    d.SetRenderState(RS_ALPHABLENDENABLE, 0);
    d.SetRenderState(RS_ZENABLE, 1);
    d.SetRenderState(RS_ZWRITEENABLE, 1);
    DrawPolyList(m_opaqueList);
    // The dual list leaves its last texture bound on stage 1 when the frame ends; it is released
    // here.
    if (m_curTexture2) {
        d.SetTexture(1, nullptr);
        m_curTexture2 = nullptr;
    }

    d.SetRenderState(RS_AMBIENT, 0xFFFFFFFF);
    d.SetRenderState(RS_CULLMODE, CULL_CW);
    // Only one of three ways of drawing the ground runs. Entries in a list that the chosen way
    // does not use are silently discarded at ResetLists, so the ground must be filed to match
    // these two switches.
    if (!g_worldRenderFlag) {
        DrawPolyList(m_groundList);
    } else if (g_hasTwoStageBlend) {
        // Yields lightmap colour plus ground colour times lightmap alpha in one draw: ground 100
        // with lightmap colour 20 and alpha 0.5 gives 20 + 50 = 70.
        d.SetTextureStageState(1, TSS_COLOROP, TOP_MODULATEALPHA_ADDCOLOR);
        DrawDualList();
        d.SetTextureStageState(1, TSS_COLOROP, TOP_DISABLE);
    } else {
        DrawPolyList(m_groundList);
        // The same sum in two passes: the lightmap's own colour is added whole (BLEND_ONE) and the
        // ground already in the target is scaled by the lightmap's alpha. The states changed for
        // it are put back below.
        d.SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
        d.SetTextureStageState(0, TSS_ALPHAOP, TOP_SELECTARG1);
        d.SetRenderState(RS_ALPHABLENDENABLE, 1);
        d.SetRenderState(RS_ALPHAREF, 1);
        d.SetRenderState(RS_SRCBLEND, BLEND_ONE);
        d.SetRenderState(RS_DESTBLEND, BLEND_SRCALPHA);
        DrawPolyList(m_groundLightmapList);
        d.SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
        d.SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
        d.SetRenderState(RS_ALPHABLENDENABLE, 0);
        d.SetRenderState(RS_ALPHAREF, 207);
    }

    d.SetRenderState(RS_AMBIENT, 0);
    d.SetRenderState(RS_CULLMODE, CULL_NONE);
    d.SetRenderState(RS_ALPHAREF, 1);
    d.SetRenderState(RS_ALPHABLENDENABLE, 1);
    d.SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    d.SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    DrawDepthList(m_alphaDepthWriteList, true);

    d.SetRenderState(RS_SRCBLEND, BLEND_ONE);
    d.SetRenderState(RS_DESTBLEND, BLEND_ONE);
    DrawDepthList(m_additiveDepthWriteList, true);

    // From here on nothing writes depth, so these entries cannot hide one another and only their
    // order decides.
    d.SetRenderState(RS_ZWRITEENABLE, 0);
    d.SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    d.SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    DrawDepthList(m_alphaList, true);

    // Fog stays off for all the remaining passes; the next flush sets it again from m_fogOn.
    d.SetRenderState(RS_FOGENABLE, 0);
    d.SetRenderState(RS_SRCBLEND, BLEND_ONE);
    d.SetRenderState(RS_DESTBLEND, BLEND_ONE);
    DrawDepthList(m_additiveList, true);
    DrawCustomList();

    d.SetRenderState(RS_ZENABLE, 0);
    d.SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    d.SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    // Overlays layer in the order they were filed, so a later one covers an earlier one whatever
    // its 1/w.
    DrawDepthList(m_overlayList, false);

    d.SetRenderState(RS_SRCBLEND, BLEND_ONE);
    d.SetRenderState(RS_DESTBLEND, BLEND_ONE);
    DrawDepthList(m_additiveOverlayList, true);

    // Ordinary alpha blending is left set, for whatever is drawn after the lists.
    d.SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    d.SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    d.SetTextureStageState(0, TSS_MIPFILTER, TFP_NONE);
}
