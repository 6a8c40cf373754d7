#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "files/model.h"
#include "render/math/matrix.h"
#include "render/math/oriented_box.h"
#include "render/math/ray.h"
#include "render/world/model_node.h"

// A volume box of a placed model, with its corners in world space.
struct InstanceVolumeBox {
    VolumeBox box;
    Vector3d corners[8];
    Matrix matrix;
    Matrix inverse;
};

// Memory that placed models are built in, taken in large pieces and freed all at once, so that
// a map's thousands of models cost a few allocations. Its owner deletes the models built in it
// before it goes. Models may be built from two threads at once (the loader's and the main one).
class InstanceRoom {
public:
    InstanceRoom() = default;
    ~InstanceRoom() { Release(); }
    InstanceRoom(const InstanceRoom&) = delete;
    InstanceRoom& operator=(const InstanceRoom&) = delete;

    // bytes (rounded up to 16) at a 16-byte boundary; null when memory runs out.
    void* Take(size_t bytes);
    // Pieces of the common size go to a store that the next room takes them from: the next
    // map's models land on memory already faulted in instead of fresh pages.
    void Release();

private:
    struct Piece {
        std::unique_ptr<std::byte[]> bytes;
        size_t size = 0;
    };
    std::mutex m_lock;
    std::vector<Piece> m_pieces;
    std::byte* m_free = nullptr;
    size_t m_left = 0;
};

// One placed copy of a loaded model with its own node tree, placement, animation and fade.
class C3dModelInstance {
public:
    C3dModelInstance() = default;
    ~C3dModelInstance() = default;
    C3dModelInstance(const C3dModelInstance&) = delete;
    C3dModelInstance& operator=(const C3dModelInstance&) = delete;

    // A model to be placed, made in one piece of memory with room for the node tree and lit
    // faces that SetModel(model) builds: taken from room when given (the model must then be
    // deleted before the room is released), else one allocation of its own. Delete it as any
    // other. Null when memory runs out.
    static C3dModelInstance* Create(const C3dModelRes& model, InstanceRoom* room);
    void operator delete(C3dModelInstance* instance, std::destroying_delete_t);
    static void* operator new(size_t bytes);
    static void* operator new(size_t bytes, const std::nothrow_t& tag) noexcept;
    static void* operator new(size_t bytes, void* at) noexcept;

    // Memory for a node of the tree being built, and for its lit faces: from the room set
    // aside at Create, else null (the node then allocates its own).
    void* TakeNodeRoom(size_t bytes);

    // Appends a copy of every volume box of the model (the world does this before SetModel).
    void CopyVolumeBoxes(const C3dModelRes& model);
    // False for a model without nodes.
    bool SetModel(const C3dModelRes& model);
    void SetPosition(const Vector3d& v);
    void SetRotation(const Vector3d& degrees);
    void SetScale(const Vector3d& v);
    void SetAnimationSpeed(float value);
    void UpdateMatrix();
    void Advance();
    void AnimateAt(int32_t time);
    void Light(const Vector3d& lightDirection, const Vector3d& diffuse, const Vector3d& ambient);
    void Render(const Matrix& view, bool cull);
    void TestSeeThrough(const Ray& ray);
    bool IsInsideVolume(const Vector3d& point);
    void PushOutOfVolume(Vector3d& point);
    void GetVolumeHeight(const Vector3d& point, float& height);
    bool IsMirrored() const;

    std::unique_ptr<C3dNode> m_root;
    std::string m_name;
    Vector3d m_position;
    Vector3d m_rotation; // degrees about x, y, z
    Vector3d m_scale{1.0f, 1.0f, 1.0f};
    int32_t m_shadeType = 0;
    int32_t m_animTime = 0;
    int32_t m_animMode = 2; // 1 play once, 2 loop
    int32_t m_animLength = 0;
    float m_animSpeed = 0.0f;
    Matrix m_matrix;
    Matrix m_inverse;
    Vector3d m_offset;
    bool m_dirty = true;
    OrientedBox m_box;
    Vector3d m_corners[8];
    Vector3d m_worldMin;
    Vector3d m_worldMax;
    int32_t m_frameStamp = -1;
    int32_t m_seeThroughEnabled = 0;
    uint8_t m_fadeMode = 0; // 1 while fading out
    uint8_t m_alpha = 255;
    std::vector<InstanceVolumeBox> m_volumeBoxes;
    int32_t m_blockType = 0;
    bool m_inRoom = false;           // made by Create in an InstanceRoom
    std::byte* m_nodeRoom = nullptr; // what is left of the room set aside for the node tree
    size_t m_nodeRoomLeft = 0;

private:
    void ComputeBounds();
    // The first box holding the point, with the point in its local space; null when none.
    InstanceVolumeBox* FindVolume(const Vector3d& point, Vector3d& local);
};
