#include "actors/granny_body.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "files/granny_model.h"
#include "files/res_mgr.h"
#include "render/device/renderer.h"
#include "render/world/light_fade.h"

namespace {

uint32_t Channel(float n, const GrannyLighting& light) {
    const int i = int(light.scale * n + light.base);
    return uint32_t((i + light.add) % 256);
}

} // namespace

Vector3d GrannyLightIn(const Matrix& space) {
    Matrix turn = space;
    turn.m[3][0] = turn.m[3][1] = turn.m[3][2] = 0.0f;
    Matrix inverse;
    inverse.Invert(turn);
    Vector3d light;
    light.Transform(g_lightFade.GetLightVector(), inverse);
    light.Normalize();
    return light;
}

bool GrannyModelBody::Load(const char* name) {
    Free();
    auto* res = dynamic_cast<C3dGrannyModelRes*>(GetResMgr().GetRes(name));
    if (!res || !res->m_model || !res->m_record)
        return false;
    m_modelRes = res;
    m_modelInstance = granny::InstantiateModel(*res->m_model);
    const int meshes = res->m_record->meshCount;
    if (meshes > kMaxMeshes)
        std::fprintf(stderr, "%s: %d meshes, only the first %d are drawn\n", name, meshes,
                     kMaxMeshes);
    m_meshCount = std::min(meshes, kMaxMeshes);
    for (int i = 0; i < m_meshCount; ++i) {
        const int triangles = res->GetTriangleCount(i);
        m_meshPolys[i].AllocTriangles(triangles);
        m_meshVertices[i].assign(size_t(triangles) * 3, granny::Pnt332Vertex{});
        m_meshTriangles[i] = 0;
        m_meshTextures[i] = nullptr;
    }
    m_deformScratch.assign(res->m_sizes.maxDeformBytes / sizeof(granny::Pnt332Vertex),
                           granny::Pnt332Vertex{});
    StartClock();
    m_animTime = 0.0f;
    return true;
}

void GrannyModelBody::Free() {
    for (int i = 0; i < m_meshCount; ++i) {
        m_meshPolys[i].AllocTriangles(0);
        m_meshPolys[i].vertexCount = 0;
        m_meshVertices[i].clear();
        m_meshTriangles[i] = 0;
    }
    m_meshCount = 0;
    m_modelInstance.reset();
    m_modelRes = nullptr;
    m_pose = nullptr;
}

void GrannyModelBody::StartClock() {
    granny::GetSystemSeconds(m_clockLast);
    m_clockNow = m_clockLast;
}

void GrannyModelBody::AdvanceClock(float factor) {
    granny::GetSystemSeconds(m_clockNow);
    m_animTime += granny::GetSecondsElapsed(m_clockLast, m_clockNow) * factor;
    m_clockLast = m_clockNow;
    // Between poses the controls' play left is still read at the current time.
    if (m_modelInstance)
        granny::SetModelClock(*m_modelInstance, m_animTime);
}

void GrannyModelBody::Pose() {
    if (m_modelRes && m_modelInstance)
        m_pose = m_modelRes->UpdatePose(m_animTime, m_modelInstance.get());
}

granny::Control* GrannyModelBody::Play(int number, bool playOnce) {
    if (!m_modelRes || !m_modelInstance)
        return nullptr;
    return m_modelRes->PlayAnimation(number, m_modelInstance.get(), nullptr, playOnce ? 1 : 0);
}

void GrannyModelBody::FreeControl(granny::Control*& control) {
    if (m_modelRes && IsAlive(control))
        m_modelRes->FreeAnimControl(control);
    control = nullptr;
}

bool GrannyModelBody::IsAlive(const granny::Control* control) const {
    if (!control || !m_modelInstance)
        return false;
    for (const auto& c : m_modelInstance->controls)
        if (c.get() == control)
            return true;
    return false;
}

bool GrannyModelBody::HasEnded(const granny::Control* control) const {
    return !IsAlive(control) || granny::GetControlDurationLeft(*control) <= 0.0f;
}

bool GrannyModelBody::Skin(int mesh) {
    m_meshTriangles[mesh] = 0;
    if (!m_modelRes || !m_pose || mesh < 0 || mesh >= m_meshCount)
        return false;
    CTexture* texture = nullptr;
    const uint16_t* indices = nullptr;
    int triangles = 0;
    m_modelRes->m_deformBuffer = m_deformScratch.empty() ? nullptr : m_deformScratch.data();
    const granny::Pnt332Vertex* vertices = m_modelRes->GetMeshDrawData(
        mesh, texture, indices, triangles, m_meshMatrices[mesh], m_pose);
    m_modelRes->m_deformBuffer = nullptr;
    m_meshTextures[mesh] = texture;
    if (!vertices || !texture || !indices)
        return false;
    const size_t vertexCount =
        granny::GetMeshVertexCount(*m_modelRes->m_record->meshes[size_t(mesh)].mesh);
    std::vector<granny::Pnt332Vertex>& out = m_meshVertices[mesh];
    triangles = std::min(triangles, int(out.size() / 3));
    for (int t = 0; t < triangles; ++t)
        for (int k = 0; k < 3; ++k) {
            const uint16_t index = indices[t * 3 + k];
            out[size_t(t * 3 + k)] = index < vertexCount ? vertices[index] : granny::Pnt332Vertex{};
        }
    m_meshTriangles[mesh] = triangles;
    return true;
}

void GrannyModelBody::Submit(int mesh, const Matrix& vertexMatrix, const GrannyLighting& light) {
    RenderPoly& poly = m_meshPolys[mesh];
    const int triangles = m_meshTriangles[mesh];
    CTexture* texture = mesh == 1 && light.mesh1Texture ? light.mesh1Texture : m_meshTextures[mesh];
    if (triangles <= 0 || !texture || !poly.vertices || !g_renderer)
        return;
    const std::vector<granny::Pnt332Vertex>& in = m_meshVertices[mesh];
    for (int v = 0; v < triangles * 3; ++v) {
        const granny::Pnt332Vertex& src = in[size_t(v)];
        TLVertex& out = poly.vertices[v];
        g_renderer->ProjectVertex(Vector3d{src.position[0], src.position[1], src.position[2]},
                                  vertexMatrix, out);
        out.u = src.uv[0];
        out.v = src.uv[1];
        const Vector3d normal{src.normal[0], src.normal[1], src.normal[2]};
        const float n = std::clamp(normal.Dot(light.direction), 0.0f, 1.0f);
        const uint32_t c = Channel(n, light);
        out.diffuse = uint32_t(light.alpha) << 24 | c << 16 | c << 8 | c;
        m_lastColor = out.diffuse;
    }
    poly.vertexCount = triangles * 3;
    poly.texture = texture;
    poly.indices = nullptr;
    poly.indexCount = 0;
    g_renderer->AddPoly(&poly, 0);
    ++m_submitted;
}

void GrannyModelBody::DrawAll(const Matrix& model, const Matrix& view,
                              const GrannyLighting& light) {
    for (int i = 0; i < m_meshCount; ++i) {
        if (!Skin(i))
            continue;
        Matrix meshModel, vertexMatrix;
        meshModel.Multiply(m_meshMatrices[i], model);
        vertexMatrix.Multiply(meshModel, view);
        Submit(i, vertexMatrix, light);
    }
}
