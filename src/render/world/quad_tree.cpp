/*
 * Sorts a map's models into the leaves of a four-way tree over x and z, and finds the leaves a ray
 * or a view frustum touches. Build lays out the nodes with unbounded heights, and InsertModel then
 * files each model in every leaf its oriented box overlaps. The ground and attribute rectangles
 * are set from the node boxes, after which ComputeHeights, or CopyBoxes from stored records, gives
 * the boxes real heights. The dirty marks tell ComputeHeights which branches to redo. Both queries
 * walk down from the root, whose own box they do not test, and collect pointers to leaves, which
 * rebuilding the tree makes invalid.
 */
#include "render/world/quad_tree.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/spare_store.h"
#include "files/world.h"
#include "render/math/four_wide.h"
#include "render/world/ground.h"
#include "render/world/model_instance.h"

namespace {

constexpr float kUnbounded = 999999.0f;
constexpr float kSeparation = 0.000001f;
constexpr float kParallel = 0.00001f;
// A ray parallel to a slab must start this near the slab's centre, relative to its half size.
constexpr float kParallelReach = 0.7f;

// The grid is centred on the world origin, hence the added half of its cells. Rounding must go
// down: with cells of 10 and a width of 100, -5 gives cell 49 and 5 gives cell 50, where plain
// truncation would put both in 50. The cell size must not be zero, which SetAttrRects checks.
int32_t AttrCellOf(float v, int32_t cellSize, int32_t cells) {
    return int32_t(std::floor(v / float(cellSize))) + cells / 2;
}

float Component(const Vector3d& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

// Model lists of leaves that went away, emptied with their storage kept: a map's thousand
// leaves would otherwise allocate a list each at every load. Bounded in count and size. Never
// destroyed: trees that live in static objects go away after exit begins.
constexpr size_t kLargestSpareList = 64;

SpareStore<std::vector<C3dModelInstance*>>& SpareLists() {
    static auto* spares = new SpareStore<std::vector<C3dModelInstance*>>(8192);
    return *spares;
}

// The node block of the last tree that went away, kept for the next tree of its size: fresh
// memory costs a page fault every 4 KB as the nodes are first written, at every map load.
// Never destroyed, as the lists above.
struct SpareBlock {
    std::unique_ptr<std::byte[]> block;
    size_t bytes = 0;
};

SpareStore<SpareBlock>& SpareBlocks() {
    static auto* spares = new SpareStore<SpareBlock>(1);
    return *spares;
}

} // namespace

QuadTreeNode::~QuadTreeNode() {
    // A list that never allocated has nothing to keep, and one that grew past the limit is freed
    // as usual, so that the store does not hold on to large buffers.
    if (models.capacity() == 0 || models.capacity() > kLargestSpareList)
        return;
    models.clear();
    SpareLists().Give(models);
}

void QuadTreeNode::RefreshCentre() {
    centre.Set((boxMin.x + boxMax.x) / 2.0f, (boxMin.y + boxMax.y) / 2.0f,
               (boxMin.z + boxMax.z) / 2.0f);
    // Measured from the centre just computed, so the two assignments cannot change places.
    halfExtents.Set(boxMax.x - centre.x, boxMax.y - centre.y, boxMax.z - centre.z);
}

// A class with a placement form of operator new hides the global ones, so the ordinary and nothrow
// forms are passed on here for nodes made outside a block.
void* QuadTreeNode::operator new(size_t bytes) {
    return ::operator new(bytes);
}

void* QuadTreeNode::operator new(size_t bytes, const std::nothrow_t& tag) noexcept {
    return ::operator new(bytes, tag);
}

void* QuadTreeNode::operator new(size_t, void* at) noexcept {
    return at;
}

// With a destroying delete the delete expression does not run the destructor, so it is called
// here. The flag is read first because the node's members are gone afterwards. A node in a block
// must not be freed by itself: its memory is part of the ancestor's nodeBlock.
void QuadTreeNode::operator delete(QuadTreeNode* node, std::destroying_delete_t) {
    const bool inBlock = node->inBlock;
    node->~QuadTreeNode();
    if (!inBlock)
        ::operator delete(node);
}

void QuadTreeNode::DeleteChildren() {
    // The children live inside the block, so they have to be destroyed before it is given away for
    // another tree to write over.
    for (auto& c : children)
        c.reset();
    if (nodeBlock) {
        SpareBlock spare{std::move(nodeBlock), nodeBlockBytes};
        SpareBlocks().Give(spare);
    }
    nodeBlockBytes = 0;
}

void QuadTreeNode::Build(int depth) {
    DeleteChildren();
    size_t below = 0;
    // Counts all nodes below this one, each level four times the one above: two levels above the
    // leaves that is 4 + 16 = 20 nodes.
    for (int d = depth, level = 1; d < kLeafDepth; ++d, level *= 4)
        below += size_t(level) * 4;
    QuadTreeNode* next = nullptr;
    if (below) {
        nodeBlockBytes = below * sizeof(QuadTreeNode);
        SpareBlock spare;
        // DeleteChildren has just handed in this node's old block, so rebuilding at the same size
        // can get it straight back. A block of another size is dropped when spare goes out of
        // scope.
        if (SpareBlocks().Take(spare) && spare.bytes == nodeBlockBytes)
            nodeBlock = std::move(spare.block);
        else
            nodeBlock.reset(new std::byte[nodeBlockBytes]);
        next = reinterpret_cast<QuadTreeNode*>(nodeBlock.get());
    }
    BuildInto(depth, next);
}

// The reference to next is shared by the whole recursion, so each node takes the following slot of
// the block. Four siblings are placed side by side before any of them goes deeper. The number of
// slots used has to match the count made in Build.
void QuadTreeNode::BuildInto(int depth, QuadTreeNode*& next) {
    centre.x = (boxMin.x + boxMax.x) / 2.0f;
    centre.z = (boxMin.z + boxMax.z) / 2.0f;
    centre.y = 0.0f;
    // Until the heights are known the box is open upwards and downwards, so that a model inserted
    // early is not turned away for its height.
    boxMin.y = -kUnbounded;
    boxMax.y = kUnbounded;
    if (depth >= kLeafDepth)
        return;
    const float xs[3] = {boxMin.x, centre.x, boxMax.x};
    const float zs[3] = {boxMin.z, centre.z, boxMax.z};
    for (int i = 0; i < 4; ++i) {
        std::unique_ptr<QuadTreeNode> child(new (next++) QuadTreeNode);
        child->inBlock = true;
        child->parent = this;
        // Bit 0 of the child's index picks the upper half in x and bit 1 the upper half in z, so
        // child 2 is low x, high z. FindLeaf relies on this numbering.
        child->boxMin.x = xs[i & 1];
        child->boxMax.x = xs[(i & 1) + 1];
        child->boxMin.z = zs[i >> 1];
        child->boxMax.z = zs[(i >> 1) + 1];
        children[i] = std::move(child);
    }
    for (auto& c : children)
        c->BuildInto(depth + 1, next);
}

void QuadTreeNode::WidenHeights(float low, float high) {
    // Every box up to the root must enclose its children's, or a query would drop a branch before
    // it reached this leaf.
    for (QuadTreeNode* n = this; n; n = n->parent) {
        n->boxMin.y = std::min(n->boxMin.y, low);
        n->boxMax.y = std::max(n->boxMax.y, high);
        n->RefreshCentre();
    }
}

void QuadTreeNode::InsertModel(C3dModelInstance* model, int depth) {
    // The separating axes depend only on the model's box, so they are made once here and reused
    // for every node on the way down.
    InsertModel(model, depth, AxesOf(model->m_box));
}

void QuadTreeNode::InsertModel(C3dModelInstance* model, int depth, const SeparatingAxes& axes) {
    if (depth >= kLeafDepth) {
        // Leaves hold a few models each: a list a gone tree left, or room for four at once
        // instead of growing 1, 2, 4.
        if (models.capacity() == 0)
            SpareLists().Take(models);
        if (models.capacity() == 0)
            models.reserve(4);
        models.push_back(model);
        // ComputeHeights only enters dirty children, so the whole chain of parents is marked;
        // marking the leaf alone would leave it unreached.
        for (QuadTreeNode* n = this; n; n = n->parent)
            n->dirty = 1;
        // A model that arrives after the heights were taken still has to be inside its boxes.
        WidenHeights(model->m_worldMin.y, model->m_worldMax.y);
        return;
    }
    // There is no stop at the first match: a model lying across a border goes into each leaf it
    // overlaps, and queries over several leaves can meet it more than once.
    for (auto& c : children)
        if (c && BoxOverlapsOrientedBox(c->boxMin, c->boxMax, axes))
            c->InsertModel(model, depth + 1, axes);
}

// Visits every leaf without a box test, so the model is found even if its box has changed since it
// was inserted. All its entries in a leaf go, and only leaves that lost one are marked dirty. The
// boxes keep their heights until ComputeHeights runs again.
void QuadTreeNode::RemoveModel(C3dModelInstance* model, int depth) {
    if (depth < kLeafDepth) {
        for (auto& c : children)
            if (c)
                c->RemoveModel(model, depth + 1);
        return;
    }
    const size_t before = models.size();
    models.erase(std::remove(models.begin(), models.end(), model), models.end());
    if (models.size() != before)
        for (QuadTreeNode* n = this; n; n = n->parent)
            n->dirty = 1;
}

void QuadTreeNode::ComputeHeights(int depth) {
    dirty = 0;
    if (depth < kLeafDepth) {
        // The dirty children are gathered first so that the next leaf is already known while the
        // current one is being worked on.
        QuadTreeNode* due[4];
        int count = 0;
        for (auto& c : children)
            if (c && c->dirty)
                due[count++] = c.get();
        // Each leaf's altitude rows are asked for once, the first leaf's before its walk and
        // every other's while the one before it is walked, so that their misses overlap.
        const auto prefetch = [&](int i) {
            if (depth + 1 == kLeafDepth && i < count && due[i]->attr)
                due[i]->attr->PrefetchRange(due[i]->attrRect);
        };
        prefetch(0);
        for (int i = 0; i < count; ++i) {
            prefetch(i + 1);
            due[i]->ComputeHeights(depth + 1);
        }
        return;
    }
    // A source that is not set still counts as height 0: with ground from 50 to 80 and no
    // attributes, the leaf spans 0 to 80 before its models are added.
    float gLow = 0.0f, gHigh = 0.0f, aLow = 0.0f, aHigh = 0.0f;
    if (ground)
        ground->GetHeightRange(groundRect, gLow, gHigh);
    if (attr)
        attr->GetHeightRange(attrRect, aLow, aHigh);
    boxMax.y = std::max(gHigh, aHigh);
    boxMin.y = std::min(gLow, aLow);
    for (C3dModelInstance* m : models) {
        boxMin.y = std::min(boxMin.y, m->m_worldMin.y);
        boxMax.y = std::max(boxMax.y, m->m_worldMax.y);
    }
    // The leaf's own heights were replaced above and may shrink, but the boxes over it are only
    // widened here, never narrowed. The walk starts at the leaf itself so that its centre and half
    // extents are refreshed too.
    for (QuadTreeNode* n = this; n; n = n->parent) {
        n->boxMin.y = std::min(n->boxMin.y, boxMin.y);
        n->boxMax.y = std::max(n->boxMax.y, boxMax.y);
        n->RefreshCentre();
    }
}

void QuadTreeNode::SetGroundRects(C3dGround15* g, int depth) {
    dirty = 1;
    ground = g;
    // Without a ground the old rectangle stays, but ComputeHeights does not read it while the
    // pointer is null.
    if (g) {
        g->WorldToCell(boxMin.x, boxMin.z, groundRect.left, groundRect.top);
        g->WorldToCell(boxMax.x, boxMax.z, groundRect.right, groundRect.bottom);
    }
    if (depth < kLeafDepth)
        for (auto& c : children)
            if (c)
                c->SetGroundRects(g, depth + 1);
}

void QuadTreeNode::SetAttrRects(C3dAttr* a, int depth) {
    dirty = 1;
    attr = a;
    // A cell size of zero would make AttrCellOf divide by zero; the rectangle is then left as it
    // was.
    if (a && a->m_cellSize != 0) {
        attrRect.left = AttrCellOf(boxMin.x, a->m_cellSize, a->m_width);
        attrRect.top = AttrCellOf(boxMin.z, a->m_cellSize, a->m_height);
        attrRect.right = AttrCellOf(boxMax.x, a->m_cellSize, a->m_width);
        attrRect.bottom = AttrCellOf(boxMax.z, a->m_cellSize, a->m_height);
    }
    if (depth < kLeafDepth)
        for (auto& c : children)
            if (c)
                c->SetAttrRects(a, depth + 1);
}

// The records must stand in the order of this walk: a node, then each child's whole subtree in
// index order. The shared cursor moves on by one per node. If the records run out the walk stops
// with false, and the nodes already passed keep their copied boxes.
bool QuadTreeNode::CopyBoxes(int depth, const StoredTreeNode*& cursor, const StoredTreeNode* end) {
    // Cleared so that ComputeHeights leaves the copied boxes alone; setting the ground or
    // attribute rectangles later marks every node again.
    dirty = 0;
    if (cursor >= end)
        return false;
    boxMax = cursor->boxMax;
    boxMin = cursor->boxMin;
    halfExtents = cursor->halfExtents;
    centre = cursor->centre;
    ++cursor;
    if (depth < kLeafDepth)
        for (auto& c : children)
            if (c && !c->CopyBoxes(depth + 1, cursor, end))
                return false;
    return true;
}

std::vector<C3dModelInstance*>& QuadTreeNode::FindLeaf(float x, float z) {
    QuadTreeNode* n = this;
    while (!n->IsLeaf()) {
        // A point on the dividing line belongs to the upper half. With the centre at (0, 0), the
        // point (5, -3) gives 1 + 0, child 1. A point outside the map is not refused but ends in a
        // leaf on that side.
        const int i = (x >= n->centre.x ? 1 : 0) + (z >= n->centre.z ? 2 : 0);
        n = n->children[i].get();
    }
    return n->models;
}

SeparatingAxes AxesOf(const OrientedBox& box) {
    static const Vector3d kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    SeparatingAxes out;
    out.centre = box.centre;
    int n = 0;
    for (const Vector3d& a : kAxes)
        out.axis[n++] = a;
    for (const Vector3d& b : box.axis)
        out.axis[n++] = b;
    // The cross products are not normalised. Where a box axis is parallel to a world axis the
    // product is zero, and such an axis can never separate anything, since both sides of the
    // comparison are then zero.
    for (const Vector3d& a : kAxes)
        for (const Vector3d& b : box.axis)
            out.axis[n++].Cross(a, b);
    for (int k = 0; k < 15; ++k) {
        out.axisX[k] = out.axis[k].x;
        out.axisY[k] = out.axis[k].y;
        out.axisZ[k] = out.axis[k].z;
    }
    // Fifteen axes leave one lane over in the groups of four. Filled with zeros it gives a gap of
    // 0, which is not above kSeparation, so it never reports a separation.
    out.axisX[15] = out.axisY[15] = out.axisZ[15] = 0.0f;
#if defined(__SSE2__)
    // The reaches four axes at once, each lane the sum below in its order, so they are the
    // same to the bit.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    // The aligned loads need the axis arrays on 16-byte boundaries. Masking off the sign bit gives
    // the absolute value of each lane.
    for (int k = 0; k < 16; k += 4) {
        const __m128 lanes[3] = {_mm_load_ps(out.axisX + k), _mm_load_ps(out.axisY + k),
                                 _mm_load_ps(out.axisZ + k)};
        __m128 rb = _mm_setzero_ps();
        for (int i = 0; i < 3; ++i) {
            const Vector3d& b = box.axis[i];
            const __m128 dot = SumOfRows(b.x, b.y, b.z, lanes);
            rb = _mm_add_ps(rb, _mm_and_ps(_mm_mul_ps(_mm_set1_ps(box.extent[i]), dot), magnitude));
        }
        _mm_store_ps(out.reaches + k, rb);
    }
    for (int k = 0; k < 15; ++k)
        out.reach[k] = out.reaches[k];
#else
    for (int k = 0; k < 15; ++k) {
        float rb = 0.0f;
        for (int i = 0; i < 3; ++i)
            rb += std::fabs(box.extent[i] * box.axis[i].Dot(out.axis[k]));
        out.reach[k] = rb;
        out.reaches[k] = rb;
    }
#endif
    out.reaches[15] = 0.0f;
    return out;
}

// An axis separates the boxes when their centres lie further apart along it than their reaches
// by more than kSeparation; the box's reaches are made once, the sums are those of the plain
// test in the same order.
bool BoxOverlapsOrientedBox(const Vector3d& boxMin, const Vector3d& boxMax,
                            const SeparatingAxes& axes) {
    const Vector3d c{(boxMin.x + boxMax.x) / 2.0f, (boxMin.y + boxMax.y) / 2.0f,
                     (boxMin.z + boxMax.z) / 2.0f};
    const float e[3] = {boxMax.x - c.x, boxMax.y - c.y, boxMax.z - c.z};
    Vector3d t;
    t.Subtract(axes.centre, c);
#if defined(__SSE2__)
    // Four axes at once, each lane the scalar steps in the same order, so the answers are the
    // same to the bit; the first four hold the world axes that part most boxes.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 e0 = _mm_set1_ps(e[0]), e1 = _mm_set1_ps(e[1]), e2 = _mm_set1_ps(e[2]);
    const __m128 tx = _mm_set1_ps(t.x), ty = _mm_set1_ps(t.y), tz = _mm_set1_ps(t.z);
    const __m128 separation = _mm_set1_ps(kSeparation);
    for (int k = 0; k < 16; k += 4) {
        const __m128 lx = _mm_load_ps(axes.axisX + k);
        const __m128 ly = _mm_load_ps(axes.axisY + k);
        const __m128 lz = _mm_load_ps(axes.axisZ + k);
        const __m128 ra = _mm_add_ps(_mm_add_ps(_mm_and_ps(_mm_mul_ps(e0, lx), magnitude),
                                                _mm_and_ps(_mm_mul_ps(e1, ly), magnitude)),
                                     _mm_and_ps(_mm_mul_ps(e2, lz), magnitude));
        const __m128 along =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(tx, lx), _mm_mul_ps(ty, ly)), _mm_mul_ps(tz, lz));
        // The gap is the distance between centres less both reaches. With centres 25 apart and
        // reaches of 10 and 12 it is 3, so the boxes are apart; with 10 and 15 it is 0, and
        // touching boxes count as overlapping.
        const __m128 gap =
            _mm_sub_ps(_mm_and_ps(along, magnitude), _mm_add_ps(ra, _mm_load_ps(axes.reaches + k)));
        if (_mm_movemask_ps(_mm_cmpgt_ps(gap, separation)))
            return false;
    }
    return true;
#else
    for (int k = 0; k < 15; ++k) {
        const Vector3d& l = axes.axis[k];
        const float ra = std::fabs(e[0] * l.x) + std::fabs(e[1] * l.y) + std::fabs(e[2] * l.z);
        if (std::fabs(t.Dot(l)) - (ra + axes.reach[k]) > kSeparation)
            return false;
    }
    return true;
#endif
}

bool RayQuery::RayHitsBox(const Vector3d& boxMin, const Vector3d& boxMax) const {
    // Narrows the stretch of the ray that lies inside all three slabs so far. For a slab from 10
    // to 20, an origin at 0 and a direction component of 2, the stretch is 5 to 10. These values,
    // and length with them, count in multiples of the direction vector.
    float tNear = -kUnbounded, tFar = kUnbounded;
    for (int i = 0; i < 3; ++i) {
        const float lo = Component(boxMin, i), hi = Component(boxMax, i);
        const float mid = (lo + hi) / 2.0f;
        const float c = mid - Component(origin, i);
        const float e = hi - mid;
        const float d = Component(direction, i);
        if (std::fabs(d) > kParallel) {
            const float t1 = (c - e) / d, t2 = (c + e) / d;
            tNear = std::max(tNear, std::min(t1, t2));
            tFar = std::min(tFar, std::max(t1, t2));
            // An empty stretch means the slabs are not crossed together, and a negative end means
            // the box lies behind the origin.
            if (tFar < tNear || tFar < 0.0f)
                return false;
        } else if (!(std::fabs(c) <= kParallelReach * e)) {
            // Reached when the ray runs along the slab but starts too far from its middle: for a
            // slab from 10 to 20 the origin must lie between 11.5 and 18.5.
            return false;
        }
    }
    const float hit = tNear > 0.0f ? tNear : tFar;
    return !(length < hit);
}

void RayQuery::Cast(const Vector3d& o, const Vector3d& d, QuadTreeNode& root) {
    Cast(o, d, kUnbounded, root);
}

void RayQuery::Cast(const Vector3d& o, const Vector3d& d, float len, QuadTreeNode& root) {
    origin = o;
    direction = d;
    length = len;
    leaves.clear();
    Collect(root, 0);
}

void RayQuery::Collect(QuadTreeNode& node, int depth) {
    if (depth >= QuadTreeNode::kLeafDepth) {
        leaves.push_back(&node);
        return;
    }
    // The leaves come out in child order, not by distance along the ray.
    for (auto& c : node.children)
        if (c && RayHitsBox(c->boxMin, c->boxMax))
            Collect(*c, depth + 1);
}

void FrustumQuery::Build(float a, float b, const Matrix& view, QuadTreeNode& root) {
    // Camera-space planes with their normals pointing inwards, so a positive value means inside.
    // The first reads z - a * x, which for a = 2 allows x up to 50 at depth 100. The last two keep
    // z between 10 and 1500.
    const FrustumPlane camera[6] = {{{-a, 0, 1}, 0}, {{a, 0, 1}, 0},   {{0, -b, 1}, 0},
                                    {{0, b, 1}, 0},  {{0, 0, 1}, -10}, {{0, 0, -1}, 1500}};
    const auto& m = view.m;
    for (int p = 0; p < 6; ++p) {
        const Vector3d& n = camera[p].normal;
        // Moves the plane into world space by multiplying the view matrix with the normal, so
        // world points can be tested without being transformed and no inverse is needed. The
        // normals are not of unit length, which does no harm because ClassifyAgainst scales
        // distance and radius alike.
        planes[p].normal.Set(m[0][0] * n.x + m[0][1] * n.y + m[0][2] * n.z,
                             m[1][0] * n.x + m[1][1] * n.y + m[1][2] * n.z,
                             m[2][0] * n.x + m[2][1] * n.y + m[2][2] * n.z);
        planes[p].distance = m[3][0] * n.x + m[3][1] * n.y + m[3][2] * n.z + camera[p].distance;
    }
    for (auto& c : root.children) {
        if (!c)
            continue;
        const int k = ClassifyNode(*c);
        if (k != 0)
            Collect(*c, 1, k == 1);
    }
}

void FrustumQuery::Collect(QuadTreeNode& node, int depth, bool whollyInside) {
    if (depth >= QuadTreeNode::kLeafDepth) {
        (whollyInside ? inside : partly).push_back(&node);
        return;
    }
    for (auto& c : node.children) {
        if (!c)
            continue;
        // Everything below a node that is wholly inside is inside too, so its subtree is collected
        // without further plane tests.
        if (whollyInside) {
            Collect(*c, depth + 1, true);
            continue;
        }
        const int k = ClassifyNode(*c);
        if (k != 0)
            Collect(*c, depth + 1, k == 1);
    }
}

namespace {

// The six-plane test of a box whose projected radius on a plane normal is radius(normal).
template <class Radius>
int ClassifyAgainst(const FrustumPlane (&planes)[6], const Vector3d& centre, Radius radius) {
    bool straddles = false;
    for (const FrustumPlane& p : planes) {
        // The centre's signed distance is held against the radius. With a radius of 5, a distance
        // of 8 is inside this plane, 3 straddles it and -6 is outside, which settles the answer at
        // once. The result is 0 for outside, 1 for wholly inside and 2 for partly. Planes are
        // taken one by one, so a box just past a corner of the frustum can still come out as 2.
        const float d = p.normal.Dot(centre) + p.distance;
        const float r = radius(p.normal);
        if (r < d)
            continue;
        if (d > -r)
            straddles = true;
        else
            return 0;
    }
    return straddles ? 2 : 1;
}

} // namespace

int FrustumQuery::ClassifyNode(const QuadTreeNode& node) const {
    // Works from the stored centre and half extents, not the corners, so a changed box needs
    // RefreshCentre before it is tested.
    const Vector3d& e = node.halfExtents;
    return ClassifyAgainst(planes, node.centre, [&e](const Vector3d& n) {
        return std::fabs(n.x * e.x) + std::fabs(n.y * e.y) + std::fabs(n.z * e.z);
    });
}

int FrustumQuery::ClassifyBox(const OrientedBox& box) const {
    return ClassifyAgainst(planes, box.centre, [&box](const Vector3d& n) {
        float r = 0.0f;
        for (int k = 0; k < 3; ++k)
            r += std::fabs(n.Dot(box.axis[k]) * box.extent[k]);
        return r;
    });
}

// Build adds to both lists without emptying them, so this has to come between two queries whose
// results should not mix.
void FrustumQuery::Clear() {
    inside.clear();
    partly.clear();
}
