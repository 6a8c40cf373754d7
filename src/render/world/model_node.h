#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "files/key_frame.h"
#include "render/math/matrix.h"
#include "render/math/mesh_data.h"

class C3dModelInstance;
class CRenderer;
class CTexture;
struct ModelNode;

// The older-accelerator switch of the device settings, copied here for the model drawing: with
// it, faces must lie inside the renderer's guard band.
extern int g_modelVoodooFlag;

// The shade colour of the current map's ground under a world position (255, 255, 255 outside
// it). The ground sets this when a map's ground is built; without one, models get white.
using GroundShadeFn = void (*)(float x, float z, uint8_t rgb[3]);
void SetModelGroundShade(GroundShadeFn shade);

// Points the model loader's texture link at the texture manager. Done once at start-up by a
// static initialiser of model drawing; tests that replace the link call it to put it back.
void InstallModelTextureSeams();

// The drawn form of one face: three packed colours (0xAARRGGBB), then three (u, v) pairs, then
// the ground's shade under each corner (r, g, b of each).
struct NodeFace {
    uint32_t colour[3] = {0, 0, 0};
    float u[3] = {0.0f, 0.0f, 0.0f};
    float v[3] = {0.0f, 0.0f, 0.0f};
    int32_t ground[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
};

// The lit faces of a node, in a room its placed model set aside when it was built (not owned
// here) or, once it needs more than that, in an array of its own.
class NodeFaceList {
public:
    NodeFaceList() = default;
    NodeFaceList(const NodeFaceList&) = delete;
    NodeFaceList& operator=(const NodeFaceList&) = delete;

    // Room for capacity faces that outlives this list; nothing is built in it yet.
    void UseRoom(NodeFace* room, size_t capacity);
    void assign(size_t count, const NodeFace& face);
    void resize(size_t count);
    void clear() { m_size = 0; }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    NodeFace* data() { return m_data; }
    const NodeFace* data() const { return m_data; }
    NodeFace& operator[](size_t i) { return m_data[i]; }
    const NodeFace& operator[](size_t i) const { return m_data[i]; }
    NodeFace* begin() { return m_data; }
    NodeFace* end() { return m_data + m_size; }
    const NodeFace* begin() const { return m_data; }
    const NodeFace* end() const { return m_data + m_size; }

private:
    void Reserve(size_t count);

    NodeFace* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
    std::unique_ptr<NodeFace[]> m_own;
};

// One node of a placed model: shares its model node's mesh and textures, with its own animation,
// lit colours and texture coordinates.
class C3dNode {
public:
    C3dNode() = default;
    virtual ~C3dNode();
    // A node built in its placed model's room is only destroyed here; that memory goes with
    // the room.
    void operator delete(C3dNode* node, std::destroying_delete_t);
    static void* operator new(size_t bytes);
    static void* operator new(size_t bytes, const std::nothrow_t& tag) noexcept;
    static void* operator new(size_t bytes, void* at) noexcept;
    // A node for owner's tree, in the room it set aside when it has some left.
    static std::unique_ptr<C3dNode> Make(C3dModelInstance* owner);
    C3dNode(const C3dNode&) = delete;
    C3dNode& operator=(const C3dNode&) = delete;

    virtual void Build(const ModelNode& modelNode);
    virtual void Light(const Matrix& matrix, const Vector3d& lightDirection,
                       const Vector3d& diffuse, const Vector3d& ambient, int32_t shadeType);
    virtual void Render(const Matrix& parentMatrix, bool mirrored, bool cull);

    void Animate(int32_t time);
    // Grows (min, max) by every vertex of this node and those below, through the matrices.
    void GetBoundingBox(Vector3d& min, Vector3d& max, const Matrix& parentMatrix) const;
    void SetSeeThrough();
    void ApplyGroundLight(const Matrix& matrix);
    void Clear();

    C3dModelInstance* m_owner = nullptr;
    const MeshData* m_mesh = nullptr;
    std::string m_name;
    int32_t m_textureCount = 0;
    CTexture* const* m_textures = nullptr; // the model node's, shared by every placed copy
    float m_alpha = 1.0f;
    C3dNode* m_parent = nullptr;
    std::vector<std::unique_ptr<C3dNode>> m_children;
    Matrix m_animMatrix;
    // The model node's key tracks when it has keys; without, the node's own placement holds at
    // every time as a fixed matrix. Placed copies share the model's tracks instead of copying.
    const KeyTrack* m_positionTrack = nullptr;
    const RotationKeyTrack* m_rotationTrack = nullptr;
    Matrix m_fixedPosition;
    Matrix m_fixedRotation;
    Matrix m_fixedScale;
    NodeFaceList m_faces;
    int32_t m_seeThrough = 0;
    bool m_inRoom = false;

private:
    void QueueFaces(CRenderer& renderer, const Matrix& matrix, bool mirrored, bool cull);
};
