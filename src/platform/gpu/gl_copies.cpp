// Clears and copies between surfaces and the render target.

#include "platform/gpu/gl_device.h"

#include <algorithm>
#include <cstring>

namespace gpu::gl {

namespace {
// The most scratch textures BltToTarget keeps between two presents; a seventeenth copy starts
// again at slot 0.
constexpr size_t kBltScratchLimit = 16;
} // namespace

// Only records the clear; ApplyPendingClear makes the GL call once something draws, copies, reads
// or presents. Until then a later clear can replace it and DropPendingClear can cancel it.
bool GlDevice::Clear(uint32_t flags, uint32_t colour, float z) {
    if (!m_fbo || !MakeCurrent())
        return false;
    // What was drawn before goes out before the clear; a clear that does not cover the pending
    // one comes after it.
    Flush();
    // With colour and depth pending, a colour-only clear leaves depth uncovered, so the pending
    // clear runs first. With only colour pending, a clear of both replaces it and the earlier one
    // never reaches GL.
    if ((m_pendingClearFlags & flags) != m_pendingClearFlags)
        ApplyPendingClear();
    m_pendingClearFlags |= flags & (CLEAR_TARGET | CLEAR_ZBUFFER);
    if (flags & CLEAR_TARGET)
        m_pendingClearColour = colour;
    if (flags & CLEAR_ZBUFFER)
        m_pendingClearZ = z;
    ++m_workCount;
    return true;
}

// Forgets the recorded clear without running it, so the target keeps the pixels it already had.
bool GlDevice::DropPendingClear() {
    m_pendingClearFlags = 0;
    return true;
}

// The recorded clear and the queued draws belong to the old area. Since UseDrawArea reads
// m_drawArea only when work is submitted, both have to go out before the new area is stored. A
// null area means the whole target.
void GlDevice::SetDrawArea(const Rect* area) {
    ApplyPendingClear();
    Flush();
    m_hasDrawArea = area != nullptr;
    if (area)
        m_drawArea = *area;
}

// Brings the GL scissor into line with the wanted area. m_scissorOn and m_scissor mirror what GL
// holds, so calls that would change nothing are skipped; code that switches the test elsewhere, as
// Present does, has to update m_scissorOn too.
void GlDevice::UseDrawArea() {
    if (!m_hasDrawArea) {
        if (m_scissorOn)
            glDisable(GL_SCISSOR_TEST);
        m_scissorOn = false;
        return;
    }
    if (!m_scissorOn)
        glEnable(GL_SCISSOR_TEST);
    m_scissorOn = true;
    const Rect& a = m_drawArea;
    // GL keeps the box while the test is off, so m_scissor stays valid across a spell without an
    // area. An inverted rectangle becomes a box of zero size, because GL rejects negative sizes.
    if (a != m_scissor) {
        // The target's first row is the top of the picture.
        glScissor(a.left, a.top, std::max(a.right - a.left, 0), std::max(a.bottom - a.top, 0));
        m_scissor = a;
    }
}

void GlDevice::ApplyPendingClear() {
    const uint32_t flags = m_pendingClearFlags;
    if (!flags || !m_fbo)
        return;
    m_pendingClearFlags = 0;
    const uint32_t colour = m_pendingClearColour;
    const float z = m_pendingClearZ;
    Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    // glClear obeys the scissor test, so the area has to be in force before the clear.
    UseDrawArea();
    GLbitfield bits = 0;
    if (flags & CLEAR_TARGET) {
        // The colour is packed as ARGB: 0xFF804000 gives red 128/255, green 64/255, blue 0 and
        // alpha 1.
        glClearColor(float((colour >> 16) & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                     float(colour & 0xFF) / 255.0f, float(colour >> 24) / 255.0f);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & CLEAR_ZBUFFER) && m_hasDepth) {
        // With depth writes masked off glClear would leave the depth buffer as it was. Turning
        // them on here goes behind the back of the applied state, so m_appliedValid is dropped and
        // the next draw sets its states afresh.
        glDepthMask(GL_TRUE);
        glClearDepth(z);
        bits |= GL_DEPTH_BUFFER_BIT;
        m_appliedValid = false;
    }
    if (bits)
        glClear(bits);
}

namespace {

// The scratch texel of source row y (from the rectangle's top) into `out`, sw of them: keyed
// pixels transparent, others opaque. The rectangle lies inside the source (checked by the caller).
void ScratchRow(const Surface& src, const Rect& srcRect, bool useKey,
                const PixelToArgbConverter& toArgb, int32_t y, uint32_t* out) {
    const int32_t sw = srcRect.right - srcRect.left;
    const uint32_t bpp = src.Format().BytesPerPixel();
    const uint8_t* row = src.Pixels() + size_t(srcRect.top + y) * src.Pitch() +
                         size_t(srcRect.left) * bpp;
    const bool keyed = useKey && src.HasColorKey();
    const uint32_t key = src.ColorKey();
    for (int32_t x = 0; x < sw; ++x) {
        uint32_t v;
        if (bpp == 4) {
            std::memcpy(&v, row + size_t(x) * 4, 4);
        } else if (bpp == 2) {
            uint16_t h;
            std::memcpy(&h, row + size_t(x) * 2, 2);
            v = h;
        } else {
            v = row[x];
        }
        // The key is compared with the raw pixel in the source's own format, before conversion.
        // Setting the top byte makes the other pixels opaque even where the format carries alpha
        // of its own.
        out[x] = keyed && v == key ? 0 : (toArgb(v) | 0xFF000000);
    }
}

// Tells whether rows of sw ARGB pixels can be compared and copied whole. A larger surface also
// fits, since rows are found by its own pitch.
bool HeldRowsFit(const Surface& held, int32_t sw, int32_t sh) {
    return held.Format().BytesPerPixel() == 4 && held.Width() >= uint32_t(sw) &&
           held.Height() >= uint32_t(sh);
}

} // namespace

// Row by row, the source read in place and each row made once: rows that come out as the
// scratch already holds them are left alone, and the scratch is locked at the first that differs.
void GlDevice::RefreshScratch(Texture& scratch, const Surface& src, const Rect& srcRect,
                              bool useKey) {
    const int32_t sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
    const PixelToArgbConverter toArgb(src.Format());
    const Surface& held = scratch.Read();
    // Stays true while each row so far matches. If row 10 of 64 is the first to differ, rows 0 to
    // 9 are left alone and rows 10 to 63 are all written without further comparing.
    bool same = !scratch.IsDirty() && HeldRowsFit(held, sw, sh);
    Surface* texels = nullptr;
    m_bltRow.resize(size_t(sw));
    for (int32_t y = 0; y < sh; ++y) {
        ScratchRow(src, srcRect, useKey, toArgb, y, m_bltRow.data());
        if (same) {
            if (std::memcmp(held.Pixels() + size_t(y) * held.Pitch(), m_bltRow.data(),
                            size_t(sw) * 4) == 0)
                continue;
            same = false;
        }
        if (!texels)
            texels = &scratch.Lock(nullptr);
        // Tested on the surface Lock returned, not on the one read before; if its layout does not
        // fit, pixels go in one at a time.
        if (HeldRowsFit(*texels, sw, sh)) {
            std::memcpy(texels->Pixels() + size_t(y) * texels->Pitch(), m_bltRow.data(),
                        size_t(sw) * 4);
        } else {
            for (int32_t x = 0; x < sw; ++x)
                texels->SetPixel(uint32_t(x), uint32_t(y), m_bltRow[size_t(x)]);
        }
    }
}

// Draws the source rectangle stretched over the destination rectangle. The source rectangle must
// lie inside the source and both must have a positive size, otherwise nothing is touched and the
// result is false.
bool GlDevice::BltToTarget(const Surface& src, const Rect& srcRect, const Rect& dstRect,
                           bool useKey) {
    int32_t sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
    if (!m_fbo || src.Empty() || sw <= 0 || sh <= 0 || srcRect.left < 0 || srcRect.top < 0 ||
        srcRect.right > int32_t(src.Width()) || srcRect.bottom > int32_t(src.Height()) ||
        dstRect.right <= dstRect.left || dstRect.bottom <= dstRect.top)
        return false;
    ApplyPendingClear();
    ++m_workCount;
    Flush();
    // The copy is a textured quad drawn with states of its own; the caller's states come back
    // afterwards. Its texture stays for the copy of the same size in the next frame, and keeps
    // its texels when they come out the same (nothing to make or upload again). Copies outside
    // any frame take the same few again.
    if (m_bltUsed == kBltScratchLimit)
        m_bltUsed = 0;
    // m_bltUsed rises by one per copy and so never passes the vector's size; one new empty slot is
    // enough.
    if (m_bltUsed == m_bltScratch.size())
        m_bltScratch.emplace_back();
    std::unique_ptr<Texture>& slot = m_bltScratch[m_bltUsed++];
    if (!slot || slot->Width() != uint32_t(sw) || slot->Height() != uint32_t(sh))
        slot = std::make_unique<Texture>(uint32_t(sw), uint32_t(sh), kFormatA8R8G8B8, 1);
    Texture& scratch = *slot;
    RefreshScratch(scratch, src, srcRect, useKey);
    // Drawing reads its states from these members, so the whole arrays are set aside and put back
    // after the quad is submitted.
    uint32_t savedRs[RS_COUNT];
    uint32_t savedStages[kEvaluatedStages][TSS_COUNT];
    Texture* savedTex[kEvaluatedStages];
    std::memcpy(savedRs, m_renderStates, sizeof savedRs);
    std::memcpy(savedStages, m_stageStates, sizeof savedStages);
    std::memcpy(savedTex, m_textures, sizeof savedTex);

    m_renderStates[RS_ZENABLE] = 0;
    m_renderStates[RS_ALPHABLENDENABLE] = 0;
    // ScratchRow gives alpha 0 or 255, and point sampling keeps it so. Against the reference of
    // 128 keyed pixels fail and leave the target as it was, while the rest pass.
    m_renderStates[RS_ALPHATESTENABLE] = useKey ? 1 : 0;
    m_renderStates[RS_ALPHAFUNC] = CMP_GREATEREQUAL;
    m_renderStates[RS_ALPHAREF] = 128;
    m_renderStates[RS_FOGENABLE] = 0;
    m_renderStates[RS_CULLMODE] = CULL_NONE;
    uint32_t* st = m_stageStates[0];
    st[TSS_COLOROP] = TOP_SELECTARG1;
    st[TSS_COLORARG1] = TA_TEXTURE;
    st[TSS_ALPHAOP] = TOP_SELECTARG1;
    st[TSS_ALPHAARG1] = TA_TEXTURE;
    st[TSS_TEXCOORDINDEX] = 0;
    st[TSS_ADDRESSU] = st[TSS_ADDRESSV] = TADDRESS_CLAMP;
    st[TSS_MAGFILTER] = st[TSS_MINFILTER] = TFG_POINT;
    st[TSS_MIPFILTER] = TFP_NONE;
    m_stageStates[1][TSS_COLOROP] = TOP_DISABLE;
    m_textures[0] = &scratch;
    m_textures[1] = nullptr;
    // The arrays were written directly, so both flags are needed: the first makes StateForDraw
    // take a new snapshot, the second makes Flush apply it to GL.
    m_stateChanged = true;
    m_appliedValid = false;

    // Pixel-centre rules: the quad's edges lie half a pixel before the first covered centre.
    float l = float(dstRect.left) - 0.5f, t = float(dstRect.top) - 0.5f;
    // A destination from 10 to 14 gets edges at 9.5 and 13.5, which cover the centres 10, 11, 12
    // and 13: exactly four pixels.
    float r = float(dstRect.right) - 0.5f, b = float(dstRect.bottom) - 0.5f;
    TL2Vertex quad[4] = {{l, t, 0, 1, 0xFFFFFFFF, 0xFF000000, 0, 0, 0, 0},
                         {r, t, 0, 1, 0xFFFFFFFF, 0xFF000000, 1, 0, 0, 0},
                         {l, b, 0, 1, 0xFFFFFFFF, 0xFF000000, 0, 1, 0, 0},
                         {r, b, 0, 1, 0xFFFFFFFF, 0xFF000000, 1, 1, 0, 0}};
    AppendVertices(PT_TRIANGLESTRIP, FVF_TL2VERTEX, reinterpret_cast<const uint8_t*>(quad), 4,
                   nullptr, 0);
    // The texels are uploaded during the flush, so the quad is submitted before this scratch can
    // be filled for another copy.
    Flush();

    std::memcpy(m_renderStates, savedRs, sizeof savedRs);
    std::memcpy(m_stageStates, savedStages, sizeof savedStages);
    std::memcpy(m_textures, savedTex, sizeof savedTex);
    // Without this the next draw would go on using the quad's snapshot instead of the restored
    // states.
    m_stateChanged = true;
    m_appliedValid = false;
    return true;
}

// Copies the part that target and dst share, from the top left corner; pixels of a larger dst
// beyond it are not written.
bool GlDevice::ReadTarget(Surface& dst) {
    if (!m_fbo || dst.Empty() || !MakeCurrent())
        return false;
    ApplyPendingClear();
    Flush();
    uint32_t w = std::min(dst.Width(), m_targetWidth), h = std::min(dst.Height(), m_targetHeight);
    m_scratch.resize(size_t(w) * h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    // This format and type give each pixel as one 0xAARRGGBB word. The target's first row is the
    // top of the picture, so no rows are swapped.
    glReadPixels(0, 0, GLsizei(w), GLsizei(h), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 m_scratch.data());
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    const PixelFormat& f = dst.Format();
    bool same = f == kFormatX8R8G8B8;
    for (uint32_t y = 0; y < h; ++y) {
        const uint32_t* row = m_scratch.data() + size_t(y) * w;
        for (uint32_t x = 0; x < w; ++x)
            dst.SetPixel(x, y, same ? (row[x] & 0xFFFFFF) : ArgbToPixel(row[x], f));
    }
    return glGetError() == GL_NO_ERROR;
}

// Pixels keep their place: target pixel (x, y) lands at (x, y) in dst, not at dst's corner. The
// area is clipped to both; columns 600 to 700 of a 640 wide target give 40 columns.
bool GlDevice::ReadTargetArea(Surface& dst, const Rect& area) {
    if (!m_fbo || dst.Empty() || !MakeCurrent())
        return false;
    const int32_t right = std::min<int32_t>(area.right, int32_t(std::min(dst.Width(), m_targetWidth)));
    const int32_t bottom =
        std::min<int32_t>(area.bottom, int32_t(std::min(dst.Height(), m_targetHeight)));
    const int32_t left = std::max<int32_t>(area.left, 0), top = std::max<int32_t>(area.top, 0);
    // Nothing left after clipping counts as success, and the pending clear and queued draws stay
    // where they are.
    if (right <= left || bottom <= top)
        return true;
    ApplyPendingClear();
    Flush();
    const uint32_t w = uint32_t(right - left), h = uint32_t(bottom - top);
    m_scratch.resize(size_t(w) * h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glReadPixels(left, top, GLsizei(w), GLsizei(h), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 m_scratch.data());
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    const PixelFormat& f = dst.Format();
    const bool same = f == kFormatX8R8G8B8;
    for (uint32_t y = 0; y < h; ++y) {
        const uint32_t* row = m_scratch.data() + size_t(y) * w;
        if (same) {
            // The area lies within dst: each row goes in whole.
            uint8_t* to = dst.Pixels() + size_t(uint32_t(top) + y) * dst.Pitch() + size_t(left) * 4;
            for (uint32_t x = 0; x < w; ++x) {
                const uint32_t p = row[x] & 0xFFFFFF;
                std::memcpy(to + size_t(x) * 4, &p, 4);
            }
            continue;
        }
        for (uint32_t x = 0; x < w; ++x)
            dst.SetPixel(uint32_t(left) + x, uint32_t(top) + y, ArgbToPixel(row[x], f));
    }
    return glGetError() == GL_NO_ERROR;
}

// An unscaled, unkeyed copy of the part both share. It goes through BltToTarget, so it is confined
// to the current draw area and an empty source gives false.
bool GlDevice::WriteTarget(const Surface& src) {
    Rect all{0, 0, int32_t(std::min(src.Width(), m_targetWidth)),
             int32_t(std::min(src.Height(), m_targetHeight))};
    return BltToTarget(src, all, all, false);
}

} // namespace gpu::gl
