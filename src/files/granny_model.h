#pragma once
// Skinned models of the "gr2" format ("model\3dmob\"), read through the platform's granny
// layer: their textures, the first model's instance with one entry per mesh, and what the actors
// call to pose, draw and place them. Here the layer reads no file, so every load fails and the
// actors take their no-model paths.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/res.h"
#include "platform/granny/granny.h"
#include "render/math/matrix.h"
#include "render/math/vector.h"

class CTexture;
class GrannyAnimBank;

// Textures of these models belong to the resource; the texture manager above the file layer
// makes and deletes them. The game layer installs the seam; its screen entry gives the
// renderer's projection for GetScreenBounds.
struct GrannyScreen {
    float scaleX = 1.0f, scaleY = 1.0f;
    float centreX = 0.0f, centreY = 0.0f;
    int width = 0, height = 0;
};
struct GrannySeams {
    CTexture* (*createTexture)(int width, int height, const uint32_t* pixels, bool alpha) = nullptr;
    void (*deleteTexture)(CTexture* texture) = nullptr;
    void (*screen)(GrannyScreen& out) = nullptr;
    // The job name whose model holds a kind's stand animation.
    const char* (*jobName)(int jobId) = nullptr;
};
void SetGrannySeams(const GrannySeams& link);
const GrannySeams& GetGrannySeams();

struct GrannyTextureEntry {
    std::string fileName;
    CTexture* texture = nullptr;
};

struct GrannyMeshEntry {
    const granny::Mesh* mesh = nullptr;
    std::unique_ptr<granny::MeshBinding> binding;
    std::unique_ptr<granny::MeshDeformer> deformer; // null for a rigid mesh
    std::vector<uint16_t> indices;
    std::vector<granny::Pnt332Vertex> rigidVertices;
    int materialCount = 0;
    std::vector<GrannyTextureEntry*> materials;
};

struct GrannyInstanceRecord {
    std::unique_ptr<granny::ModelInstance> instance;
    std::unique_ptr<granny::WorldPose> worldPose;
    int meshCount = 0;
    std::vector<GrannyMeshEntry> meshes;
};

struct GrannyHairPivot {
    int meshIndex = -1;
    float matrix[4][3] = {};
};

struct GrannyScreenRect {
    float left = 0, top = 0, right = 0, bottom = 0, w = 0;
};

// The largest bone count and deformable size of what was instantiated, and the local pose
// sized for them; shared by the model resource and the animation bank.
struct GrannyInstantiation {
    int maxBones = 0;
    size_t maxDeformBytes = 0;
    int deformFlag = 0;
    std::unique_ptr<granny::LocalPose> localPose;
};

class C3dGrannyModelRes : public CRes {
public:
    static constexpr float kFrameRate = 1920.0f;
    static constexpr size_t kMaxTriangles = 10000;

    C3dGrannyModelRes() = default;
    ~C3dGrannyModelRes() override;

    std::unique_ptr<CRes> Clone() const override { return std::make_unique<C3dGrannyModelRes>(); }
    bool Load(const char* name) override;
    void Reset() override;

    // The control made active again, a new one of the bank's animation, or null.
    granny::Control* PlayAnimation(int action, granny::ModelInstance* instance,
                                   granny::Control* control, int loopCount);
    void FreeAnimControl(granny::Control* control);
    const granny::WorldPose* UpdatePose(float clock, granny::ModelInstance* instance);
    // The vertices to draw (32 bytes each), or null for a deformable mesh without deformer.
    const granny::Pnt332Vertex* GetMeshDrawData(int mesh, CTexture*& texture,
                                                const uint16_t*& indices, int& triangleCount,
                                                Matrix& matrix, const granny::WorldPose* worldPose);
    const granny::Pnt332Vertex* GetRigidMeshData(int mesh) const;
    int GetTriangleCount(int mesh) const;
    void RebindMeshes(const C3dGrannyModelRes& other);
    bool FindHairPivot();
    // False when the model lies off the screen.
    bool GetScreenBounds(GrannyScreenRect& rect, const Matrix& view, const Matrix& model,
                         const Vector3d& eye) const;

    float m_frameRate = 0.0f;
    std::unique_ptr<granny::File> m_file;
    int m_textureCount = 0;
    std::vector<GrannyTextureEntry> m_textures;
    int32_t m_artToolValue = 0;
    std::unique_ptr<GrannyInstanceRecord> m_record;
    GrannyInstantiation m_sizes;
    granny::Pnt332Vertex* m_deformBuffer = nullptr; // the user's, large enough for every mesh
    std::string m_fileName;
    const granny::Model* m_model = nullptr;
    Vector3d m_boundsOffset;
    float m_radiusA = 10.0f;
    float m_radiusB = 10.0f;
    GrannyAnimBank* m_bank = nullptr;
    int32_t m_kind = 0;
    GrannyHairPivot* m_hairPivot = nullptr;
    const granny::Skeleton* m_skeleton = nullptr;
};

// One record for the first model of a file, with a mesh entry per mesh. With textures, each
// entry's materials point into them.
std::unique_ptr<GrannyInstanceRecord>
InstantiateGrannyModel(const granny::Model& model, GrannyInstantiation& sizes,
                       std::vector<GrannyTextureEntry>* textures);

// The kind a model's file name gives: the number after its first '_' (at most 4 characters, up
// to a '.'); false when the name has no '_'.
bool GrannyKindFromName(const char* name, int32_t& kind);

// Installs the "gr2" prototype with the resource manager; start-up calls it.
void RegisterGrannyResources();

// The read failure every file meets here is written once per run, not per model.
void ReportGrannyReadFailure(const char* text);
