/*
 * Stores the states and texture pointers that a backend draws with, and gives the drawing calls a
 * fallback. The base class has no output of its own, so mode changes, draws, clears, copies and
 * presenting return false unless a derived class overrides them. Writes with an index out of range
 * are ignored, and such reads give 0 or null. Scenes are tracked by one flag, so BeginScene and
 * EndScene must alternate.
 */
#include "platform/gpu/gpu_device.h"

#include <algorithm>
#include <iterator>

namespace gpu {

Device::Device() {
    ResetStates();
}

void Device::ResetStates() {
    // States not named below stay 0, which leaves blending, alpha testing, fog and lighting off.
    std::fill(std::begin(m_renderStates), std::end(m_renderStates), 0u);
    // The defaults of the Direct3D 7 device the program was written against.
    m_renderStates[RS_TEXTUREPERSPECTIVE] = 1;
    m_renderStates[RS_ZENABLE] = 1;
    m_renderStates[RS_ZWRITEENABLE] = 1;
    m_renderStates[RS_SRCBLEND] = BLEND_ONE;
    m_renderStates[RS_DESTBLEND] = BLEND_ZERO;
    m_renderStates[RS_CULLMODE] = CULL_CCW;
    m_renderStates[RS_ZFUNC] = CMP_LESSEQUAL;
    m_renderStates[RS_ALPHAFUNC] = CMP_ALWAYS;
    m_renderStates[RS_FOGTABLEMODE] = FOG_NONE;
    m_renderStates[RS_FOGVERTEXMODE] = FOG_NONE;
    for (uint32_t s = 0; s < kMaxStages; ++s) {
        uint32_t* st = m_stageStates[s];
        std::fill(st, st + TSS_COUNT, 0u);
        m_textures[s] = nullptr;
        // Only stage 0 is active at first: it multiplies the texture with the current colour,
        // which at the first stage is the diffuse colour. Its alpha comes from the texture alone.
        st[TSS_COLOROP] = s == 0 ? TOP_MODULATE : TOP_DISABLE;
        st[TSS_COLORARG1] = TA_TEXTURE;
        st[TSS_COLORARG2] = TA_CURRENT;
        st[TSS_ALPHAOP] = s == 0 ? TOP_SELECTARG1 : TOP_DISABLE;
        st[TSS_ALPHAARG1] = TA_TEXTURE;
        st[TSS_ALPHAARG2] = TA_CURRENT;
        // Each stage starts with the coordinate set of its own number.
        st[TSS_TEXCOORDINDEX] = s;
        st[TSS_ADDRESS] = TADDRESS_WRAP;
        st[TSS_ADDRESSU] = TADDRESS_WRAP;
        st[TSS_ADDRESSV] = TADDRESS_WRAP;
        st[TSS_MAGFILTER] = TFG_POINT;
        st[TSS_MINFILTER] = TFG_POINT;
        st[TSS_MIPFILTER] = TFP_NONE;
    }
}

bool Device::SetDisplayMode(uint32_t, uint32_t, uint32_t) {
    return false;
}

bool Device::CreateRenderTarget(uint32_t w, uint32_t h) {
    // Counted before the size is checked, so the serial changes even when a zero side makes the
    // call return false.
    ++m_targetSerial;
    m_targetWidth = w;
    m_targetHeight = h;
    return w > 0 && h > 0;
}

bool Device::CreateDepthBuffer(const PixelFormat& format) {
    // Only the format is judged here; no buffer is made.
    return (format.flags & PF_ZBUFFER) != 0;
}

void Device::SetRenderState(uint32_t state, uint32_t value) {
    if (state < RS_COUNT)
        m_renderStates[state] = value;
}

uint32_t Device::GetRenderState(uint32_t state) const {
    return state < RS_COUNT ? m_renderStates[state] : 0;
}

void Device::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
    if (stage >= kMaxStages || state >= TSS_COUNT)
        return;
    m_stageStates[stage][state] = value;
    // One address value stands for both directions.
    if (state == TSS_ADDRESS) {
        // A later write to TSS_ADDRESSU alone changes just that direction, and TSS_ADDRESS then
        // still reads back the older common value.
        m_stageStates[stage][TSS_ADDRESSU] = value;
        m_stageStates[stage][TSS_ADDRESSV] = value;
    }
}

uint32_t Device::GetTextureStageState(uint32_t stage, uint32_t state) const {
    return stage < kMaxStages && state < TSS_COUNT ? m_stageStates[stage][state] : 0;
}

// Keeps the bare pointer and takes no ownership.
void Device::SetTexture(uint32_t stage, Texture* texture) {
    if (stage < kMaxStages)
        m_textures[stage] = texture;
}

Texture* Device::GetTexture(uint32_t stage) const {
    return stage < kMaxStages ? m_textures[stage] : nullptr;
}

bool Device::BeginScene() {
    // A second begin fails but leaves the open scene open.
    if (m_inScene)
        return false;
    m_inScene = true;
    return true;
}

bool Device::EndScene() {
    if (!m_inScene)
        return false;
    m_inScene = false;
    return true;
}

bool Device::DrawPrimitive(uint32_t, uint32_t, const void*, uint32_t) {
    return false;
}

bool Device::DrawIndexedPrimitive(uint32_t, uint32_t, const void*, uint32_t, const uint16_t*,
                                  uint32_t) {
    return false;
}

bool Device::Clear(uint32_t, uint32_t, float) {
    return false;
}

bool Device::BltToTarget(const Surface&, const Rect&, const Rect&, bool) {
    return false;
}

bool Device::ReadTarget(Surface&) {
    return false;
}

bool Device::WriteTarget(const Surface&) {
    return false;
}

// Ignores the area and goes through the virtual ReadTarget, so a backend that overrides only the
// full read still answers this call.
bool Device::ReadTargetArea(Surface& dst, const Rect&) {
    return ReadTarget(dst);
}

bool Device::Present(bool) {
    return false;
}

} // namespace gpu
