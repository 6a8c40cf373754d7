#pragma once
// A skinned model as the model actors hold it: the shared model resource, their own instance of
// its model, the animation clock, and per mesh a polygon set and a buffer of its triangles'
// vertices (three per triangle) that the last pose was skinned into.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/granny/granny.h"
#include "render/device/render_types.h"
#include "render/math/matrix.h"
#include "render/math/vector.h"

class C3dGrannyModelRes;
class CTexture;

// How a mesh's vertices are lit: each channel is (scale x n + base, cut toward zero, + add)
// mod 256, n the vertex normal against the light clamped to 0..1.
struct GrannyLighting {
    Vector3d direction;
    float scale = 128.0f;
    float base = 127.0f;
    int add = 256;
    uint8_t alpha = 255;
    // Replaces the texture of mesh 1 when set (the guild flag's emblem).
    CTexture* mesh1Texture = nullptr;
};

class GrannyModelBody {
public:
    static constexpr int kMaxMeshes = 30;
    static constexpr int kControls = 20;

    GrannyModelBody() = default;
    ~GrannyModelBody() { Free(); }
    GrannyModelBody(const GrannyModelBody&) = delete;
    GrannyModelBody& operator=(const GrannyModelBody&) = delete;

    // Looks the model up and makes its instance, polygon sets and buffers, replacing earlier
    // ones; false (left empty) when the file cannot be had. Meshes past the thirtieth are left
    // out, with one warning for the model.
    bool Load(const char* name);
    void Free();
    bool HasModel() const { return m_modelInstance != nullptr; }
    int MeshCount() const { return m_meshCount; }

    void StartClock();
    // The clock stamp moves on; the animation time gains the elapsed seconds x factor.
    void AdvanceClock(float factor);
    void Pose();

    // The control of that animation number made anew (playOnce: one loop, else looping).
    granny::Control* Play(int number, bool playOnce);
    void FreeControl(granny::Control*& control);
    // False for a control the library has already let go of.
    bool IsAlive(const granny::Control* control) const;
    // No play left: ended, or already let go of.
    bool HasEnded(const granny::Control* control) const;

    // Skins mesh i of the last pose into its buffer; false when it has no draw data.
    bool Skin(int mesh);
    // Projects and lights mesh i's buffer and files it in the renderer.
    void Submit(int mesh, const Matrix& vertexMatrix, const GrannyLighting& light);
    // Skins and submits every mesh: model x view, the light in view space.
    void DrawAll(const Matrix& model, const Matrix& view, const GrannyLighting& light);

    C3dGrannyModelRes* m_modelRes = nullptr;
    std::unique_ptr<granny::ModelInstance> m_modelInstance;
    RenderPoly m_meshPolys[kMaxMeshes];
    std::vector<granny::Pnt332Vertex> m_meshVertices[kMaxMeshes];
    granny::SystemClock m_clockNow;
    granny::SystemClock m_clockLast;
    float m_animTime = 0.0f;
    // What the last skinning of each mesh gave.
    CTexture* m_meshTextures[kMaxMeshes] = {};
    Matrix m_meshMatrices[kMaxMeshes];
    int m_meshTriangles[kMaxMeshes] = {};
    const granny::WorldPose* m_pose = nullptr;
    // Polygon sets filed in the renderer by the last draw.
    int m_submitted = 0;
    uint32_t m_lastColor = 0; // of the last lit vertex

private:
    int m_meshCount = 0;
    std::vector<granny::Pnt332Vertex> m_deformScratch;
};

// The light vector of the world carried into a space whose matrix is given (its inverse applied,
// translation left out), normalised.
Vector3d GrannyLightIn(const Matrix& space);
