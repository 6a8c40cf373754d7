#pragma once
// The world's fixed five-level quadtree over the ground plane: models sorted into leaves, each
// node knowing the ground and altitude cells under its box; the view-volume and ray queries.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "files/altitude.h"
#include "render/math/matrix.h"
#include "render/math/oriented_box.h"
#include "render/math/vector.h"

class C3dGround15;
class C3dModelInstance;
struct StoredTreeNode;

// The fifteen axes of the separating-axis test for one oriented box (the world axes, the box's,
// their cross products) with the box's reach along each: what every test of the box against another
// axis-aligned box shares.
struct SeparatingAxes {
    Vector3d centre;
    Vector3d axis[15];
    float reach[15];
    // The same by component, padded to sixteen with an axis that never separates, so that the
    // test takes four axes at a time.
    alignas(16) float axisX[16];
    alignas(16) float axisY[16];
    alignas(16) float axisZ[16];
    alignas(16) float reaches[16];
};

class QuadTreeNode {
public:
    static constexpr int kLeafDepth = 5;

    QuadTreeNode() = default;
    // A leaf's emptied model list goes to a store the next tree's leaves take theirs from.
    ~QuadTreeNode();
    QuadTreeNode(const QuadTreeNode&) = delete;
    QuadTreeNode& operator=(const QuadTreeNode&) = delete;
    // A node built in its tree's block is only destroyed here; the block goes with the node
    // that built the tree.
    void operator delete(QuadTreeNode* node, std::destroying_delete_t);
    static void* operator new(size_t bytes);
    static void* operator new(size_t bytes, const std::nothrow_t& tag) noexcept;
    static void* operator new(size_t bytes, void* at) noexcept;

    // Makes every node below, down to the leaves, in one block of memory.
    void Build(int depth);
    void DeleteChildren();
    void InsertModel(C3dModelInstance* model, int depth);
    // The same with the model box's axes made once for the whole descent.
    void InsertModel(C3dModelInstance* model, int depth, const SeparatingAxes& axes);
    void RemoveModel(C3dModelInstance* model, int depth);
    void ComputeHeights(int depth);
    void SetGroundRects(C3dGround15* ground, int depth);
    void SetAttrRects(C3dAttr* attr, int depth);
    // Copies the stored boxes in file order (depth first); cursor moves past what was used.
    // False when the stored tree holds fewer nodes than this tree.
    bool CopyBoxes(int depth, const StoredTreeNode*& cursor, const StoredTreeNode* end);
    std::vector<C3dModelInstance*>& FindLeaf(float x, float z);
    bool IsLeaf() const { return !children[0]; }
    // Centre and half extents again from the box.
    void RefreshCentre();

    QuadTreeNode* parent = nullptr;
    // The nodes below when this one built them; declared before the children so that it goes
    // after them.
    std::unique_ptr<std::byte[]> nodeBlock;
    size_t nodeBlockBytes = 0;
    std::unique_ptr<QuadTreeNode> children[4];
    Vector3d boxMin;
    Vector3d boxMax;
    Vector3d centre;
    Vector3d halfExtents;
    int32_t dirty = 1;
    std::vector<C3dModelInstance*> models;
    C3dGround15* ground = nullptr;
    CellRect groundRect;
    C3dAttr* attr = nullptr;
    CellRect attrRect;

    bool inBlock = false;

private:
    void BuildInto(int depth, QuadTreeNode*& next);
    // Widens this node and its ancestors to the y range.
    void WidenHeights(float low, float high);
};

// The oriented box's side of the separating-axis test, made once for many boxes against one.
SeparatingAxes AxesOf(const OrientedBox& box);
// Separating-axis test of an axis-aligned box against an oriented box (its AxesOf); touching
// overlaps.
bool BoxOverlapsOrientedBox(const Vector3d& boxMin, const Vector3d& boxMax,
                            const SeparatingAxes& axes);

// The leaves a ray passes through; each cast starts from none, so that one query can be kept.
class RayQuery {
public:
    bool RayHitsBox(const Vector3d& boxMin, const Vector3d& boxMax) const;
    void Cast(const Vector3d& origin, const Vector3d& direction, QuadTreeNode& root);
    void Cast(const Vector3d& origin, const Vector3d& direction, float length, QuadTreeNode& root);

    std::vector<QuadTreeNode*> leaves;
    Vector3d origin;
    Vector3d direction;
    float length = 999999.0f;

private:
    void Collect(QuadTreeNode& node, int depth);
};

struct FrustumPlane {
    Vector3d normal;
    float distance = 0.0f;
};

class FrustumQuery {
public:
    // a and b: the renderer's two view factors; the view matrix takes world to camera space.
    void Build(float a, float b, const Matrix& view, QuadTreeNode& root);
    // 0 outside, 1 wholly inside, 2 partly inside.
    int ClassifyNode(const QuadTreeNode& node) const;
    int ClassifyBox(const OrientedBox& box) const;
    void Clear();

    // Vectors keep their storage from frame to frame, so a warm frame allocates nothing.
    std::vector<QuadTreeNode*> inside;
    std::vector<QuadTreeNode*> partly;
    FrustumPlane planes[6];

private:
    void Collect(QuadTreeNode& node, int depth, bool whollyInside);
};
