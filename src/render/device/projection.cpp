// The renderer's fixed perspective (15-degree field of view, near 10, far 1500) and its linear
// fog over the same depth range.

#include <cmath>
#include <cstring>

#include "render/device/device.h"
#include "render/device/device_messages.h"
#include "render/device/fog.h"
#include "render/device/renderer.h"

// Start and end are fractions of the depth range: 0 is the near plane at 10, 1 the far plane at
// 1500.
float g_fogStart = 0.0f;
float g_fogEnd = 1.0f;
uint32_t g_fogColor = 0;
float g_fogDensity = 0.0f;
int g_fogMode = 0;
int g_rangeFog = 0;

float g_spriteScale = 1.0f;
float g_billboardDepthSlope = 0.16f;
float g_billboardDepthSlope2 = 0.16f;

namespace {

constexpr float kHalfFov = 0.13089966773986816f;    // 7.5 degrees
// The tangent of this angle is the cotangent of the half field of view, as the two add up to 90
// degrees.
constexpr float kHalfFovComp = 1.4398963451385498f; // 82.5 degrees
constexpr float kNear = 10.0f;
constexpr float kDepthRange = 1490.0f;

uint32_t FloatBits(float f) {
    uint32_t v;
    std::memcpy(&v, &f, sizeof v);
    return v;
}

} // namespace

void CRenderer::SetScreenSize(int width, int height) {
    m_screenWidth = width;
    m_screenHeight = height;
    m_halfWidth = width / 2;
    m_halfHeight = height / 2;
    m_centreX = width / 2;
    m_centreY = height / 2;
    // Height over width, the inverse of the usual ratio: 0.75 at 640 by 480.
    m_aspect = width ? float(height) / float(width) : 0.0f;
    m_xRatio = float(width) / 640.0f;
    m_yRatio = float(height) / 480.0f;
    m_cotangent = std::tan(kHalfFovComp);
    m_aspectCotangent = m_aspect * m_cotangent;
    m_focalY = (float(height) / 2.0f) / std::tan(kHalfFov);
    // The aspect turns half the width into half the height, so both focal lengths agree (about
    // 1823 at 640 by 480) and pixels stay square. GetPickRay divides by them, so it needs a size
    // other than zero.
    m_focalX = m_aspect * (float(width) / 2.0f) / std::tan(kHalfFov);
    g_spriteScale = float(height) * 1.34f / 768.0f;
    g_billboardDepthSlope = g_billboardDepthBase / (m_yRatio ? m_yRatio : 1.0f);
    g_billboardDepthSlope2 = g_billboardDepthSlope;
}

// Points are row vectors, with the translation in the matrix's fourth row. w is the depth in front
// of the eye and must not be 0; nothing is clipped here, so that is up to the caller.
void CRenderer::ProjectVertex(const Vector3d& p, const Matrix& m, TLVertex& v) const {
    const auto& a = m.m;
    float w = p.x * a[0][2] + p.y * a[1][2] + p.z * a[2][2] + a[3][2];
    float rhw = 1.0f / w;
    v.rhw = rhw;
    v.x = (p.x * a[0][0] + p.y * a[1][0] + p.z * a[2][0] + a[3][0]) * rhw * m_focalX +
          float(m_halfWidth);
    v.y = (p.x * a[0][1] + p.y * a[1][1] + p.z * a[2][1] + a[3][1]) * rhw * m_focalY +
          float(m_halfHeight);
    v.z = RhwToDepth(rhw);
}

void CRenderer::ProjectPoint(const Vector3d& p, const Matrix& m, float& x, float& y,
                             float& rhw) const {
    const auto& a = m.m;
    float w = p.x * a[0][2] + p.y * a[1][2] + p.z * a[2][2] + a[3][2];
    rhw = 1.0f / w;
    x = (p.x * a[0][0] + p.y * a[1][0] + p.z * a[2][0] + a[3][0]) * rhw * m_focalX +
        float(m_centreX);
    y = (p.x * a[0][1] + p.y * a[1][1] + p.z * a[2][1] + a[3][1]) * rhw * m_focalY +
        float(m_centreY);
}

float RhwToDepth(float rhw) {
    // The factor is 1500 / 1490, far over the depth range. Depth 10 gives 0 and 1500 gives 1, but
    // not evenly between: 100 already gives about 0.906. It must agree with kNear and with the
    // planes SetupFog passes.
    return (1.0f / rhw - kNear) * 1.0067114093959733f * rhw;
}

// Undoes ProjectVertex's centring and scaling to get a direction at depth 1, then turns it by the
// three axes. The middle of the screen gives rotation[2] itself, normalised.
void CRenderer::GetPickRay(float x, float y, const Vector3d& eye, const Vector3d rotation[3],
                           Ray& ray) const {
    float dx = (x - float(m_halfWidth)) / m_focalX;
    float dy = (y - float(m_halfHeight)) / m_focalY;
    Vector3d d{dx * rotation[0].x + dy * rotation[1].x + rotation[2].x,
               dx * rotation[0].y + dy * rotation[1].y + rotation[2].y,
               dx * rotation[0].z + dy * rotation[1].z + rotation[2].z};
    d.Normalize();
    ray.origin = eye;
    ray.direction = d;
}

int32_t BuildProjectionMatrix(float out[4][4], float fov, float aspect, float nearZ, float farZ) {
    // Both divisors are checked before anything is written, so on failure the caller's matrix is
    // unchanged.
    if (std::fabs(farZ - nearZ) < 0.01f || std::fabs(std::sin(fov / 2)) < 0.01f)
        return E_INVALIDARG;
    float cot = std::cos(fov / 2) / std::sin(fov / 2);
    float q = farZ / (farZ - nearZ);
    std::memset(out, 0, sizeof(float) * 16);
    out[0][0] = aspect * cot;
    out[1][1] = cot;
    out[2][2] = q;
    // Copies the depth into w, so that the divide by w gives the perspective.
    out[2][3] = 1.0f;
    out[3][2] = -q * nearZ;
    return 0;
}

// Returns the fog factor in the top byte, 255 for no fog and 0 for full fog. With the default
// range a depth of 755 is halfway: 0.5 * 255 is cut to 127, giving 0x7F000000.
uint32_t ComputeFogFactor(float rhw) {
    float d = (1.0f / rhw - kNear) / kDepthRange;
    // Equal start and end would divide by zero, so the plain depth fraction is used then.
    if (g_fogEnd != g_fogStart)
        d = (d - g_fogStart) / (g_fogEnd - g_fogStart);
    // Written as a negated test so that a value that is not a number also becomes 0.
    if (!(d >= 0.0f))
        d = 0.0f;
    if (d > 1.0f)
        d = 1.0f;
    return uint32_t(int((1.0f - d) * 255.0f)) << 24;
}

void RenderPoly::ApplyFog() {
    if (!vertices)
        return;
    for (int i = 0; i < vertexCount; ++i)
        vertices[i].specular = ComputeFogFactor(vertices[i].rhw);
}

void RenderDualPoly::ApplyFog() {
    if (!vertices)
        return;
    for (int i = 0; i < vertexCount; ++i)
        vertices[i].specular = ComputeFogFactor(vertices[i].rhw);
}

void CRenderer::SetFog(bool on) {
    m_vertexFog = m_device && (m_device->GetCaps().rasterCaps & gpu::RASTERCAPS_FOGVERTEX) ? 1 : 0;
    m_fogOn = on ? 1 : 0;
    if (m_device)
        m_device->SetRenderState(gpu::RS_FOGENABLE, on ? 1 : 0);
    // Only the enable state is sent at once; the other fog states wait for SetupFog, which does
    // nothing until this flag is set.
    m_fogDirty = 1;
    g_rangeFog = 1;
    g_fogMode = 3;
}

void CRenderer::SetupFog() {
    if (!m_fogDirty)
        return;
    m_fogDirty = 0;
    if (!m_fogOn || !m_device)
        return;
    gpu::Device& d = *m_device;
    float start = g_fogStart * kDepthRange + kNear;
    float end = g_fogEnd * kDepthRange + kNear;
    // Pre-transformed vertices pass no transforms; the projection is kept for reference only.
    BuildProjectionMatrix(m_projection4, 0.26179934f, m_aspect, 10.0f, 1500.0f);
    d.SetRenderState(gpu::RS_FOGCOLOR, g_fogColor);
    bool vertexFog = (d.GetCaps().rasterCaps & gpu::RASTERCAPS_FOGVERTEX) != 0;
    if (g_fogMode == gpu::FOG_LINEAR) {
        if (vertexFog) {
            // Render states are 32-bit integers, so a float is passed by its bits; a plain
            // conversion would lose the fraction.
            d.SetRenderState(gpu::RS_FOGSTART, FloatBits(start));
            d.SetRenderState(gpu::RS_FOGEND, FloatBits(end));
            d.SetRenderState(gpu::RS_FOGDENSITY, FloatBits(g_fogDensity));
            d.SetRenderState(gpu::RS_FOGTABLEMODE, gpu::FOG_NONE);
            d.SetRenderState(gpu::RS_FOGVERTEXMODE, uint32_t(g_fogMode));
            if (g_rangeFog)
                d.SetRenderState(gpu::RS_RANGEFOGENABLE, 1);
        } else {
            // Takes back the enable state SetFog sent. m_fogOn keeps the caller's wish.
            d.SetRenderState(gpu::RS_FOGENABLE, 0);
        }
        return;
    }
    if (vertexFog) {
        d.SetRenderState(gpu::RS_FOGTABLEMODE, gpu::FOG_NONE);
        d.SetRenderState(gpu::RS_FOGVERTEXMODE, uint32_t(g_fogMode));
    } else {
        DeviceErrorMsg("Your graphic accelerator does not support fog effect.");
    }
    d.SetRenderState(gpu::RS_FOGDENSITY, FloatBits(g_fogDensity));
    if (vertexFog && g_rangeFog)
        d.SetRenderState(gpu::RS_RANGEFOGENABLE, 1);
}
