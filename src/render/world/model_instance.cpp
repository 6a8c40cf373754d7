/*
 * Places one copy of a loaded model in the world and keeps its matrix, animation time, bounds,
 * fade and volume boxes. Create measures the node tree and takes one block for the instance and
 * its nodes; SetModel builds the tree, poses it at time 0 and works out the bounds. Placement and
 * volume boxes must be set before SetModel, since the box and the world corners are computed there
 * from what it finds. Setters just mark the matrix stale, to be rebuilt when next needed. Light,
 * Render and the animation go down the node tree, while volume queries use the instance's own
 * boxes.
 */
#include "render/world/model_instance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "common/spare_store.h"
#include "render/math/intersect.h"
#include "render/math/trig_tables.h"

namespace {

// The corner order of boxes: (-,-,-), (+,-,-), (+,+,-), (-,+,-), then the same at +z.
constexpr float kCornerSigns[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                      {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};

// The twelve triangles over a box's corners.
constexpr int kBoxTriangles[12][3] = {{0, 1, 2}, {2, 3, 0}, {5, 4, 7}, {7, 6, 5},
                                      {1, 5, 6}, {6, 2, 1}, {4, 0, 3}, {3, 7, 4},
                                      {4, 5, 1}, {1, 0, 4}, {3, 2, 6}, {6, 7, 3}};

float Radians(float degrees) {
    return DegreeToRadian(degrees);
}

Vector3d Through(const Vector3d& v, const Matrix& m) {
    Vector3d r;
    r.Transform(v, m);
    return r;
}

// The y of the triangle's plane at (x, z) when (x, z) lies strictly inside it seen from above.
bool HeightInTriangle(const Vector3d& a, const Vector3d& b, const Vector3d& c, float x, float z,
                      float& y) {
    // The three edge functions share a sign when the point lies inside, whichever way the triangle
    // winds. A point on an edge gives a zero and is refused, and so is an upright wall, which has
    // no area from above.
    const float e0 = (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x);
    const float e1 = (c.x - b.x) * (z - b.z) - (c.z - b.z) * (x - b.x);
    const float e2 = (a.x - c.x) * (z - c.z) - (a.z - c.z) * (x - c.x);
    const bool inside = (e0 > 0 && e1 > 0 && e2 > 0) || (e0 < 0 && e1 < 0 && e2 < 0);
    if (!inside)
        return false;
    const float det = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
    if (det == 0.0f)
        return false;
    // s and t are the weights of the edges a-b and a-c. With a = (0, 10, 0), b = (4, 10, 0), c =
    // (0, 18, 4) and the point (1, 1), det is 16, s and t are both 0.25, and y = 10 + 0 + 2 = 12.
    const float s = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / det;
    const float t = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / det;
    y = a.y + s * (b.y - a.y) + t * (c.y - a.y);
    return true;
}

// Cut toward zero, held inside the 32-bit range: times and lengths come from model files.
int32_t TruncToInt32(float value) {
    // Negated so that NaN lands here too. Converting a float outside the int32_t range is
    // undefined, and 2147483647 has no exact float, so the upper test uses 2147483648.
    if (!(value > -2147483648.0f))
        return value != value ? 0 : INT32_MIN;
    if (value >= 2147483648.0f)
        return INT32_MAX;
    return static_cast<int32_t>(value);
}

constexpr size_t kRoomAlign = 16;
static_assert(alignof(C3dModelInstance) <= kRoomAlign && alignof(C3dNode) <= kRoomAlign &&
              alignof(NodeFace) <= kRoomAlign);

size_t RoundUp(size_t bytes) {
    return (bytes + kRoomAlign - 1) & ~(kRoomAlign - 1);
}

// The room SetModel takes for a node and everything below it: the node and its lit faces.
size_t TreeRoom(const ModelNode& node) {
    // The sum has to match what the build takes through TakeNodeRoom, which rounds each request
    // the same way. Too small a sum makes the later nodes or faces fall back on allocations of
    // their own.
    size_t bytes = RoundUp(sizeof(C3dNode));
    if (node.mesh && !node.mesh->faces.empty())
        bytes += RoundUp(node.mesh->faces.size() * sizeof(NodeFace));
    for (const ModelNode* child : node.children)
        bytes += TreeRoom(*child);
    return bytes;
}

// Pieces are large enough for a few dozen placed models of a common size.
constexpr size_t kRoomPiece = size_t{64} << 10;

// Released pieces of kRoomPiece bytes, up to a bound, for the rooms made after. Never
// destroyed: a room that lives in a static object may be released after exit begins.
SpareStore<std::unique_ptr<std::byte[]>>& SparePieces() {
    static auto* spares = new SpareStore<std::unique_ptr<std::byte[]>>(256);
    return *spares;
}

} // namespace

void* InstanceRoom::Take(size_t bytes) {
    bytes = RoundUp(bytes);
    std::lock_guard<std::mutex> hold(m_lock);
    // Requests are cut one after another from the current piece. When one does not fit, the rest
    // of that piece is given up and a new one begun; a request above kRoomPiece gets a piece of
    // exactly its own size.
    if (bytes > m_left) {
        const size_t size = std::max(bytes, kRoomPiece);
        std::unique_ptr<std::byte[]> piece;
        if (size == kRoomPiece)
            SparePieces().Take(piece);
        if (!piece)
            piece.reset(new (std::nothrow) std::byte[size]);
        if (!piece)
            return nullptr;
        m_free = piece.get();
        m_left = size;
        m_pieces.push_back({std::move(piece), size});
    }
    void* at = m_free;
    m_free += bytes;
    m_left -= bytes;
    return at;
}

// Runs no destructors: the models built here must already be deleted, since their memory is handed
// on or freed.
void InstanceRoom::Release() {
    std::lock_guard<std::mutex> hold(m_lock);
    for (Piece& piece : m_pieces)
        if (piece.size == kRoomPiece)
            SparePieces().Give(piece.bytes);
    m_pieces.clear();
    m_free = nullptr;
    m_left = 0;
}

C3dModelInstance* C3dModelInstance::Create(const C3dModelRes& model, InstanceRoom* room) {
    const size_t head = RoundUp(sizeof(C3dModelInstance));
    const size_t nodes = model.m_nodes.empty() ? 0 : TreeRoom(*model.m_nodes.front());
    void* at = room ? room->Take(head + nodes) : ::operator new(head + nodes, std::nothrow);
    if (!at)
        return nullptr;
    auto* instance = new (at) C3dModelInstance;
    instance->m_inRoom = room != nullptr;
    instance->m_nodeRoom = static_cast<std::byte*>(at) + head;
    instance->m_nodeRoomLeft = nodes;
    return instance;
}

void* C3dModelInstance::operator new(size_t bytes) {
    return ::operator new(bytes);
}

void* C3dModelInstance::operator new(size_t bytes, const std::nothrow_t& tag) noexcept {
    return ::operator new(bytes, tag);
}

void* C3dModelInstance::operator new(size_t, void* at) noexcept {
    return at;
}

// A destroying delete runs the destructor itself, so the flag can be read while the instance still
// exists. The destructor takes down the node tree, whose nodes may lie in this same block, before
// the block is freed.
void C3dModelInstance::operator delete(C3dModelInstance* instance, std::destroying_delete_t) {
    const bool inRoom = instance->m_inRoom;
    instance->~C3dModelInstance();
    if (!inRoom)
        ::operator delete(instance);
}

void* C3dModelInstance::TakeNodeRoom(size_t bytes) {
    // Room is handed out once and not taken back, so a second tree on the same instance gets just
    // what the first left over.
    bytes = RoundUp(bytes);
    if (!m_nodeRoom || bytes > m_nodeRoomLeft)
        return nullptr;
    void* at = m_nodeRoom;
    m_nodeRoom += bytes;
    m_nodeRoomLeft -= bytes;
    return at;
}

void C3dModelInstance::CopyVolumeBoxes(const C3dModelRes& model) {
    m_volumeBoxes.reserve(m_volumeBoxes.size() + model.m_volumeBoxes.size());
    for (const VolumeBox& box : model.m_volumeBoxes) {
        InstanceVolumeBox copy;
        copy.box = box;
        m_volumeBoxes.push_back(copy);
    }
}

bool C3dModelInstance::SetModel(const C3dModelRes& model) {
    if (model.m_nodes.empty())
        return false;
    m_root = C3dNode::Make(this);
    m_root->m_owner = this;
    m_root->Build(*model.m_nodes.front());
    m_shadeType = model.m_shadeType;
    m_animLength = model.m_animLength;
    // The bounds are measured through the nodes' posed matrices, so this comes before
    // ComputeBounds. m_animTime is not changed.
    AnimateAt(0);
    ComputeBounds();
    return true;
}

void C3dModelInstance::SetPosition(const Vector3d& v) {
    m_position = v;
    m_dirty = true;
}

void C3dModelInstance::SetRotation(const Vector3d& degrees) {
    m_rotation = degrees;
    m_dirty = true;
}

void C3dModelInstance::SetScale(const Vector3d& v) {
    m_scale = v;
    m_dirty = true;
}

void C3dModelInstance::SetAnimationSpeed(float value) {
    m_animSpeed = value / 3.0f;
}

void C3dModelInstance::UpdateMatrix() {
    // The steps take effect in the order written. ComputeBounds repeats the scale and the y, x, z
    // order of rotation for the box axes, so the two must change together.
    m_matrix.MakeTranslation(m_offset.x, m_offset.y, m_offset.z);
    m_matrix.Scale(m_scale.x, m_scale.y, m_scale.z);
    m_matrix.RotateY(Radians(m_rotation.y));
    m_matrix.RotateX(Radians(m_rotation.x));
    m_matrix.RotateZ(Radians(m_rotation.z));
    m_matrix.Translate(m_position);
    m_inverse.Invert(m_matrix);
    m_dirty = false;
}

void C3dModelInstance::Advance() {
    AnimateAt(m_animTime);
    const int32_t next = TruncToInt32(m_animSpeed * 100.0f + static_cast<float>(m_animTime));
    // A speed set to 3 steps 100 a call. With a length of 1000, mode 1 then stops at 900, as 1000
    // is not below the length, while mode 2 goes from 950 to 1050 and wraps to 50. Other modes
    // hold the time still.
    if (m_animMode == 1) {
        if (next < m_animLength)
            m_animTime = next;
    } else if (m_animMode == 2) {
        // A zero length would divide by zero in the remainder below.
        if (m_animLength == 0)
            m_animLength = 1;
        m_animTime = next >= m_animLength ? next % m_animLength : next;
    }
}

void C3dModelInstance::AnimateAt(int32_t time) {
    if (m_root)
        m_root->Animate(time);
    m_dirty = true;
}

void C3dModelInstance::Light(const Vector3d& lightDirection, const Vector3d& diffuse,
                             const Vector3d& ambient) {
    if (m_dirty)
        UpdateMatrix();
    if (m_root)
        m_root->Light(m_matrix, lightDirection, diffuse, ambient, m_shadeType);
}

bool C3dModelInstance::IsMirrored() const {
    // Each negative scale flips the winding of the triangles, so two cancel out: (-1, 1, -1) is
    // not mirrored, (-1, 1, 1) is.
    const int negatives = (m_scale.x < 0.0f) + (m_scale.y < 0.0f) + (m_scale.z < 0.0f);
    return negatives % 2 == 1;
}

void C3dModelInstance::Render(const Matrix& view, bool cull) {
    if (m_dirty)
        UpdateMatrix();
    if (m_root) {
        Matrix m;
        m.Multiply(m_matrix, view);
        m_root->Render(m, IsMirrored(), cull);
    }
    // The see-through fade steps once a frame; callers keep it fading out by setting the mode
    // every frame.
    if (m_fadeMode == 1) {
        // The nodes were drawn with the old alpha, so a step shows at the next call. From 255 it
        // takes 33 steps down to 90, where it stays.
        if (m_alpha > 90)
            m_alpha = static_cast<uint8_t>(m_alpha - 5);
    } else if (m_alpha < 255) {
        m_alpha = static_cast<uint8_t>(std::min(255, m_alpha + 5));
    }
    m_fadeMode = 0;
}

void C3dModelInstance::TestSeeThrough(const Ray& ray) {
    // The whole tree is marked and each node drops the mark once drawn, so the test is needed
    // again before the next Render.
    if (m_seeThroughEnabled && m_root && IntersectRayBox(ray, m_box))
        m_root->SetSeeThrough();
}

void C3dModelInstance::ComputeBounds() {
    Vector3d min{100000.0f, 100000.0f, 100000.0f};
    Vector3d max{-100000.0f, -100000.0f, -100000.0f};
    if (m_root)
        m_root->GetBoundingBox(min, max, g_identityMatrix);
    // Centres the model on x and z and brings its largest y to 0. With x from 2 to 10 and y from
    // -30 to 4, the offset is -6 and -4, giving x from -4 to 4 and y from -34 to 0.
    m_offset.Set(-(max.x + min.x) / 2.0f, -max.y, -(max.z + min.z) / 2.0f);
    UpdateMatrix();

    m_worldMin.Set(1e30f, 1e30f, 1e30f);
    m_worldMax.Set(-1e30f, -1e30f, -1e30f);
    for (int i = 0; i < 8; ++i) {
        const Vector3d corner{kCornerSigns[i][0] < 0 ? min.x : max.x,
                              kCornerSigns[i][1] < 0 ? min.y : max.y,
                              kCornerSigns[i][2] < 0 ? min.z : max.z};
        m_corners[i] = Through(corner, m_matrix);
        m_worldMin.Set(std::min(m_worldMin.x, m_corners[i].x),
                       std::min(m_worldMin.y, m_corners[i].y),
                       std::min(m_worldMin.z, m_corners[i].z));
        m_worldMax.Set(std::max(m_worldMax.x, m_corners[i].x),
                       std::max(m_worldMax.y, m_corners[i].y),
                       std::max(m_worldMax.z, m_corners[i].z));
    }
    const Vector3d lo = Through(min, m_matrix);
    const Vector3d hi = Through(max, m_matrix);
    m_box.centre.Set((lo.x + hi.x) / 2.0f, (lo.y + hi.y) / 2.0f, (lo.z + hi.z) / 2.0f);
    m_box.extent[0] = std::fabs((max.x - min.x) * m_scale.x) / 2.0f;
    m_box.extent[1] = std::fabs((max.y - min.y) * m_scale.y) / 2.0f;
    m_box.extent[2] = std::fabs((max.z - min.z) * m_scale.z) / 2.0f;
    Matrix axes;
    axes.MakeScale(m_scale.x, m_scale.y, m_scale.z);
    axes.RotateY(Radians(m_rotation.y));
    axes.RotateX(Radians(m_rotation.x));
    axes.RotateZ(Radians(m_rotation.z));
    for (int i = 0; i < 3; ++i) {
        Vector3d row{axes.m[i][0], axes.m[i][1], axes.m[i][2]};
        if (row.Length() > 0.0f)
            row.Normalize();
        m_box.axis[i] = row;
    }

    for (InstanceVolumeBox& v : m_volumeBoxes) {
        // This matrix takes the box to model space, turning about x, y, z where the instance turns
        // about y, x, z. The corners go on through the instance matrix to world space.
        v.matrix.MakeRotationX(Radians(v.box.rotation.x));
        v.matrix.RotateY(Radians(v.box.rotation.y));
        v.matrix.RotateZ(Radians(v.box.rotation.z));
        v.matrix.Translate(v.box.position);
        v.inverse.Invert(v.matrix);
        Matrix world;
        world.Multiply(v.matrix, m_matrix);
        for (int i = 0; i < 8; ++i) {
            const Vector3d corner{kCornerSigns[i][0] * v.box.size.x,
                                  kCornerSigns[i][1] * v.box.size.y,
                                  kCornerSigns[i][2] * v.box.size.z};
            v.corners[i] = Through(corner, world);
        }
    }
    // The matrix was made above from the placement as it stands.
    m_dirty = false;
}

InstanceVolumeBox* C3dModelInstance::FindVolume(const Vector3d& point, Vector3d& local) {
    if (m_dirty)
        UpdateMatrix();
    // From world to model to box space, where the test is a comparison with the half sizes and a
    // point on a face counts as inside. local has no use when null is returned.
    const Vector3d model = Through(point, m_inverse);
    for (InstanceVolumeBox& v : m_volumeBoxes) {
        local = Through(model, v.inverse);
        if (std::fabs(local.x) <= v.box.size.x && std::fabs(local.y) <= v.box.size.y &&
            std::fabs(local.z) <= v.box.size.z)
            return &v;
    }
    return nullptr;
}

bool C3dModelInstance::IsInsideVolume(const Vector3d& point) {
    Vector3d local;
    return FindVolume(point, local) != nullptr;
}

void C3dModelInstance::PushOutOfVolume(Vector3d& point) {
    Vector3d local;
    InstanceVolumeBox* v = FindVolume(point, local);
    if (!v)
        return;
    const Vector3d& size = v->box.size;
    if (v->box.flag) {
        // Half a unit beyond the face at negative y. Just the y is taken back, so the point keeps
        // its x and z even in a tilted box.
        local.y = -size.y - 0.5f;
        const Vector3d back = Through(Through(local, v->matrix), m_matrix);
        point.y = back.y;
        return;
    }
    // Whole units of room on each side; cut in float, since box sizes from a file may not fit
    // an integer.
    const float spareX = std::trunc(std::fabs(size.x) - std::fabs(local.x));
    const float spareZ = std::trunc(std::fabs(size.z) - std::fabs(local.z));
    // The point leaves by the side with less room. With half sizes of 10 and local x = 7.6, z =
    // -7.2, both spares are cut to 2; a tie goes to z, so local.z becomes -10.5.
    if (spareX < spareZ)
        local.x = local.x < 0.0f ? -(size.x + 0.5f) : size.x + 0.5f;
    else
        local.z = local.z < 0.0f ? -(size.z + 0.5f) : size.z + 0.5f;
    point = Through(Through(local, v->matrix), m_matrix);
}

void C3dModelInstance::GetVolumeHeight(const Vector3d& point, float& height) {
    if (m_dirty)
        UpdateMatrix();
    const bool mirrored = IsMirrored();
    for (const InstanceVolumeBox& v : m_volumeBoxes) {
        // height is both limit and result: a surface counts when its y is above point.y - 1 and
        // below height. For point.y = 20 and height = 100, surfaces at 19.5 and 40 leave 19.5.
        for (const auto& tri : kBoxTriangles) {
            const Vector3d& a = v.corners[tri[0]];
            const Vector3d& b = v.corners[mirrored ? tri[2] : tri[1]];
            const Vector3d& c = v.corners[mirrored ? tri[1] : tri[2]];
            float y;
            if (HeightInTriangle(a, b, c, point.x, point.z, y) && y > point.y - 1.0f && y < height)
                height = y;
        }
    }
}
