// The scene quadtree: boxes of a small map, model sorting, the ray slabs and the view planes.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "files/ground.h"
#include "render/world/ground.h"
#include "render/world/model_instance.h"
#include "render/world/quad_tree.h"
#include "world/world.h"

namespace {

void Ground(CGndRes& g, int n) {
    g.m_valid = 1;
    g.m_minor = 7;
    g.m_width = g.m_height = n;
    g.m_cubeSize = 10.0f;
    for (int i = 0; i < n * n; ++i) {
        GndSurface s;
        g.m_surfaces.push_back(s);
        GndCube c;
        c.topSurface = i;
        for (float& h : c.height)
            h = -3.0f;
        g.m_cubes.push_back(c);
    }
    g.m_surfaceCount = n * n;
}

// An instance whose oriented box is the axis-aligned box [lo, hi].
void SetBox(C3dModelInstance& m, const Vector3d& lo, const Vector3d& hi) {
    m.m_box.centre = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    m.m_box.extent[0] = (hi.x - lo.x) / 2;
    m.m_box.extent[1] = (hi.y - lo.y) / 2;
    m.m_box.extent[2] = (hi.z - lo.z) / 2;
    m.m_worldMin = lo;
    m.m_worldMax = hi;
    m.m_dirty = false;
}

bool Holds(const std::vector<C3dModelInstance*>& v, const C3dModelInstance* m) {
    return std::find(v.begin(), v.end(), m) != v.end();
}

class QuadTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        CGndRes gnd;
        Ground(gnd, 4);
        m_ground.Build(gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
        m_world.m_ground = &m_ground;
    }
    void TearDown() override {
        m_world.m_models.clear();
        m_world.m_ground = nullptr;
    }
    C3dGround15 m_ground;
    CWorld m_world;
};

TEST_F(QuadTreeTest, FourByFourMapBoxes) {
    m_world.BuildSceneTree();
    const QuadTreeNode& root = m_world.m_root;
    EXPECT_EQ(root.boxMin.x, -20.0f);
    EXPECT_EQ(root.boxMax.x, 19.0f);
    EXPECT_EQ(root.boxMin.z, -20.0f);
    EXPECT_EQ(root.boxMax.z, 19.0f);
    const QuadTreeNode& child0 = *root.children[0];
    EXPECT_EQ(child0.boxMin.x, -20.0f);
    EXPECT_EQ(child0.boxMax.x, -0.5f);
    EXPECT_EQ(child0.groundRect.left, 0);
    EXPECT_EQ(child0.groundRect.right, 1);
    // A leaf of so small a map covers one ground cell, for which the ground's range answers 0
    // and 0; the inner nodes only ever widen, so they keep spanning everything.
    const QuadTreeNode* leaf = &root;
    int depth = 0;
    while (!leaf->IsLeaf()) {
        leaf = leaf->children[3].get();
        ++depth;
    }
    EXPECT_EQ(depth, QuadTreeNode::kLeafDepth);
    EXPECT_EQ(leaf->groundRect.left, leaf->groundRect.right);
    EXPECT_EQ(leaf->boxMin.y, 0.0f);
    EXPECT_EQ(leaf->boxMax.y, 0.0f);
    EXPECT_EQ(root.boxMin.y, -999999.0f);
}

TEST_F(QuadTreeTest, UnheightedNodesSpanEverythingAndFindLeafTakesTheHighSide) {
    QuadTreeNode root;
    root.boxMin = {-20, 0, -20};
    root.boxMax = {19, 0, 19};
    root.Build(0);
    EXPECT_EQ(root.children[2]->children[1]->boxMin.y, -999999.0f);
    EXPECT_EQ(root.children[2]->children[1]->boxMax.y, 999999.0f);
    auto& high = root.FindLeaf(root.centre.x, root.centre.z);
    QuadTreeNode* n = root.children[3].get();
    while (!n->IsLeaf())
        n = n->children[0].get();
    EXPECT_EQ(&high, &n->models);
}

// Every node's box and parent, depth first, against a tree grown one node at a time by
// splitting each box in four (the children ordered x first, then z).
void ExpectSplitTree(const QuadTreeNode& n, int depth) {
    if (depth >= QuadTreeNode::kLeafDepth) {
        EXPECT_TRUE(n.IsLeaf());
        return;
    }
    const float xs[3] = {n.boxMin.x, (n.boxMin.x + n.boxMax.x) / 2.0f, n.boxMax.x};
    const float zs[3] = {n.boxMin.z, (n.boxMin.z + n.boxMax.z) / 2.0f, n.boxMax.z};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(n.children[i]);
        const QuadTreeNode& c = *n.children[i];
        EXPECT_EQ(c.parent, &n);
        EXPECT_EQ(c.boxMin.x, xs[i & 1]);
        EXPECT_EQ(c.boxMax.x, xs[(i & 1) + 1]);
        EXPECT_EQ(c.boxMin.z, zs[i >> 1]);
        EXPECT_EQ(c.boxMax.z, zs[(i >> 1) + 1]);
        EXPECT_EQ(c.boxMin.y, -999999.0f);
        ExpectSplitTree(c, depth + 1);
    }
}

TEST_F(QuadTreeTest, TreesBuiltInOneBlockSplitAsNodeByNodeAndBuildAgain) {
    QuadTreeNode root;
    root.boxMin = {-40, 0, -24};
    root.boxMax = {38, 0, 50};
    root.Build(0);
    ExpectSplitTree(root, 0);
    // A subtree built again makes its own block; the rest of the tree stays.
    QuadTreeNode* inner = root.children[1].get();
    inner->Build(1);
    ExpectSplitTree(root, 0);
    root.Build(0);
    ExpectSplitTree(root, 0);
    root.DeleteChildren();
    EXPECT_TRUE(root.IsLeaf());
}

// A tree's nodes take the block a gone tree left: a tree of another box over them splits as one
// built into fresh memory, and a subtree, whose block is smaller, makes its own.
TEST_F(QuadTreeTest, TreesBuiltIntoTheBlockAGoneTreeLeftSplitAsTheirOwnBox) {
    {
        QuadTreeNode gone;
        gone.boxMin = {-400, 0, -300};
        gone.boxMax = {500, 0, 700};
        gone.Build(0);
        gone.children[2]->Build(1);
    }
    QuadTreeNode root;
    root.boxMin = {-40, 0, -24};
    root.boxMax = {38, 0, 50};
    root.Build(0);
    ExpectSplitTree(root, 0);
    root.children[3]->Build(1);
    ExpectSplitTree(root, 0);
}

TEST_F(QuadTreeTest, AModelAcrossALeafBorderIsInBothAndLeavesBoth) {
    m_world.BuildSceneTree();
    C3dModelInstance model;
    SetBox(model, {-1, -5, 2}, {1, 0, 3}); // across x = -0.5 .. centre line
    m_world.InsertIntoSceneTree(&model);
    auto& left = m_world.m_root.FindLeaf(-1.0f, 2.5f);
    auto& right = m_world.m_root.FindLeaf(1.0f, 2.5f);
    EXPECT_NE(&left, &right);
    EXPECT_TRUE(Holds(left, &model));
    EXPECT_TRUE(Holds(right, &model));
    // Inserted after the heights were taken, it still widens its leaves' boxes.
    QuadTreeNode* holder = &m_world.m_root;
    while (!holder->IsLeaf())
        holder =
            holder
                ->children[(-1.0f >= holder->centre.x ? 1 : 0) + (2.5f >= holder->centre.z ? 2 : 0)]
                .get();
    ASSERT_EQ(&holder->models, &left);
    EXPECT_EQ(holder->boxMin.y, -5.0f);
    EXPECT_EQ(holder->centre.y, -2.5f);
    m_world.m_root.RemoveModel(&model, 0);
    EXPECT_FALSE(Holds(left, &model));
    EXPECT_FALSE(Holds(right, &model));
}

// Leaves of a tree built after another went away take the lists it left: they hold exactly the
// models inserted into them, in order, and none of the earlier tree's.
TEST_F(QuadTreeTest, LeavesOfALaterTreeHoldOnlyTheirOwnModelsInOrder) {
    std::vector<C3dModelInstance> earlier(6), later(9);
    for (size_t i = 0; i < earlier.size(); ++i) {
        const float x = -18.0f + 6.0f * float(i);
        SetBox(earlier[i], {x, -1, -18}, {x + 30, 0, 18});
    }
    for (size_t i = 0; i < later.size(); ++i) {
        const float x = -19.0f + 4.0f * float(i);
        SetBox(later[i], {x, -2, -10 + float(i)}, {x + 3, 1, -5 + float(i)});
    }
    m_world.BuildSceneTree();
    for (C3dModelInstance& m : earlier)
        m_world.InsertIntoSceneTree(&m);
    m_world.DeleteSceneTree();
    m_world.BuildSceneTree();
    for (C3dModelInstance& m : later)
        m_world.InsertIntoSceneTree(&m);

    // A tree that never saw a spare list, with the same models, leaf by leaf.
    QuadTreeNode plain;
    plain.boxMin = m_world.m_root.boxMin;
    plain.boxMax = m_world.m_root.boxMax;
    plain.Build(0);
    for (C3dModelInstance& m : later) {
        const SeparatingAxes axes = AxesOf(m.m_box);
        for (auto& child : plain.children)
            if (BoxOverlapsOrientedBox(child->boxMin, child->boxMax, axes))
                child->InsertModel(&m, 1, axes);
    }
    std::vector<const QuadTreeNode*> got{&m_world.m_root}, want{&plain};
    size_t leaves = 0, held = 0;
    while (!got.empty()) {
        const QuadTreeNode* g = got.back();
        const QuadTreeNode* w = want.back();
        got.pop_back();
        want.pop_back();
        ASSERT_EQ(g->IsLeaf(), w->IsLeaf());
        if (g->IsLeaf()) {
            ++leaves;
            held += g->models.size();
            EXPECT_EQ(g->models, w->models) << leaves;
            continue;
        }
        for (int i = 0; i < 4; ++i) {
            got.push_back(g->children[i].get());
            want.push_back(w->children[i].get());
        }
    }
    EXPECT_EQ(leaves, size_t(1) << (2 * QuadTreeNode::kLeafDepth));
    EXPECT_GT(held, later.size());
}

TEST(QuadTreeBoxes, SeparatingAxes) {
    OrientedBox box;
    box.centre = {0, 0, 0};
    box.extent[0] = box.extent[1] = box.extent[2] = 1.0f;
    struct Case {
        Vector3d lo, hi;
        bool overlaps;
    };
    const Case cases[] = {{{1, -1, -1}, {3, 1, 1}, true}, // touching
                          {{1.1f, -1, -1}, {3, 1, 1}, false},
                          {{-5, -5, -5}, {5, 5, 5}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(BoxOverlapsOrientedBox(c.lo, c.hi, AxesOf(box)), c.overlaps);
    // Turned 45 degrees about y, the box reaches sqrt(2) along x.
    const float h = 0.70710678f;
    box.axis[0] = {h, 0, h};
    box.axis[2] = {-h, 0, h};
    EXPECT_TRUE(BoxOverlapsOrientedBox({1.3f, -1, -0.1f}, {2, 1, 0.1f}, AxesOf(box)));
    EXPECT_FALSE(BoxOverlapsOrientedBox({1.5f, -1, -0.1f}, {2, 1, 0.1f}, AxesOf(box)));
}

// The separating-axis test in its general form: fifteen axes, products with zero included.
bool PlainOverlap(const Vector3d& boxMin, const Vector3d& boxMax, const OrientedBox& box) {
    const Vector3d c{(boxMin.x + boxMax.x) / 2.0f, (boxMin.y + boxMax.y) / 2.0f,
                     (boxMin.z + boxMax.z) / 2.0f};
    const float e[3] = {boxMax.x - c.x, boxMax.y - c.y, boxMax.z - c.z};
    const Vector3d axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3d t;
    t.Subtract(box.centre, c);
    auto separates = [&](const Vector3d& l) {
        const float lc[3] = {l.x, l.y, l.z};
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += std::fabs(e[i] * lc[i]);
            rb += std::fabs(box.extent[i] * box.axis[i].Dot(l));
        }
        return std::fabs(t.Dot(l)) - (ra + rb) > 0.000001f;
    };
    for (const Vector3d& a : axes)
        if (separates(a))
            return false;
    for (const Vector3d& b : box.axis)
        if (separates(b))
            return false;
    for (const Vector3d& a : axes)
        for (const Vector3d& b : box.axis) {
            Vector3d l;
            l.Cross(a, b);
            if (separates(l))
                return false;
        }
    return true;
}

// The box's reach along each of its fifteen axes, to the bit, against the sum written out.
void ExpectReachesAsSummed(const OrientedBox& box, int i) {
    const SeparatingAxes axes = AxesOf(box);
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    for (int k = 0; k < 15; ++k) {
        float rb = 0.0f;
        for (int j = 0; j < 3; ++j)
            rb += std::fabs(box.extent[j] * box.axis[j].Dot(axes.axis[k]));
        ASSERT_EQ(bits(axes.reach[k]), bits(rb)) << i << " axis " << k;
        ASSERT_EQ(bits(axes.reaches[k]), bits(rb)) << i << " axis " << k;
    }
    ASSERT_EQ(bits(axes.reaches[15]), 0u) << i;
}

TEST(QuadTreeBoxes, SeparatingAxesMatchTheGeneralFormOnAnyBoxes) {
    uint32_t seed = 17u;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + (hi - lo) * float((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    int overlaps = 0, apart = 0;
    for (int i = 0; i < 20000; ++i) {
        OrientedBox box;
        box.centre = {next(-20, 20), next(-20, 20), next(-20, 20)};
        for (float& x : box.extent)
            x = i % 7 == 0 ? 0.0f : next(0, 8);
        // Turned about y (most placed models), or about every axis, or not at all.
        const float ay = next(-3.2f, 3.2f), ax = i % 3 == 0 ? next(-3.2f, 3.2f) : 0.0f;
        if (i % 5 != 0) {
            box.axis[0] = {std::cos(ay), std::sin(ax) * std::sin(ay), -std::sin(ay)};
            box.axis[1] = {0.0f, std::cos(ax), std::sin(ax)};
            box.axis[2] = {std::sin(ay), -std::sin(ax) * std::cos(ay), std::cos(ay)};
        }
        const Vector3d lo{next(-30, 20), i % 2 ? -999999.0f : next(-30, 20), next(-30, 20)};
        const Vector3d hi{lo.x + next(0, 15), i % 2 ? 999999.0f : lo.y + next(0, 15),
                          lo.z + next(0, 15)};
        const bool want = PlainOverlap(lo, hi, box);
        ASSERT_EQ(BoxOverlapsOrientedBox(lo, hi, AxesOf(box)), want) << i;
        ExpectReachesAsSummed(box, i);
        (want ? overlaps : apart)++;
    }
    EXPECT_GT(overlaps, 1000);
    EXPECT_GT(apart, 2000);
    // Values past a float's range give the general form's answers too.
    OrientedBox wide;
    wide.extent[0] = INFINITY;
    for (const Vector3d& lo : {Vector3d{5, -1, -1}, Vector3d{-1, -1, 5}}) {
        const Vector3d hi{lo.x + 2, lo.y + 2, lo.z + 2};
        EXPECT_EQ(BoxOverlapsOrientedBox(lo, hi, AxesOf(wide)), PlainOverlap(lo, hi, wide));
    }
    ExpectReachesAsSummed(wide, -1);
}

TEST(QuadTreeRays, SlabCases) {
    RayQuery q;
    const Vector3d lo{-10, -10, -10}, hi{10, 10, 10};
    struct Case {
        Vector3d origin, direction;
        bool hits;
    };
    const Case cases[] = {
        {{-50, 0, 0}, {1, 0, 0}, true},
        {{-50, 7, 0}, {1, 0, 0}, true}, // parallel: 0.7 of the half size is the reach
        {{-50, 7.5f, 0}, {1, 0, 0}, false},
        {{-50, 8, 0}, {1, 0, 0}, false},    // passes through, yet missed
        {{0, 0, 0}, {0.6f, 0.8f, 0}, true}, // from inside
        {{50, 0, 0}, {1, 0, 0}, false},     // pointing away
    };
    for (const Case& c : cases) {
        q.origin = c.origin;
        q.direction = c.direction;
        q.length = 999999.0f;
        EXPECT_EQ(q.RayHitsBox(lo, hi), c.hits) << c.origin.x << " " << c.origin.y;
    }
    q.origin = {-50, 0, 0};
    q.direction = {1, 0, 0};
    q.length = 30.0f;
    EXPECT_FALSE(q.RayHitsBox(lo, hi));
}

TEST(QuadTreeFrustum, PlaneCases) {
    FrustumQuery q;
    QuadTreeNode root;
    root.boxMin = {-20, 0, -20};
    root.boxMax = {19, 0, 19};
    root.Build(0);
    Matrix view; // identity: camera at the origin looking along +z
    q.Build(1.0f, 1.0f, view, root);
    QuadTreeNode node;
    struct Case {
        Vector3d centre, half;
        int expected;
    };
    const Case cases[] = {{{0, 0, 100}, {5, 5, 5}, 1},
                          {{0, 0, 100}, {5, 5, 95}, 2}, // r equal to d at the near plane
                          {{0, 0, -100}, {5, 5, 5}, 0},
                          {{200, 0, 100}, {5, 5, 5}, 0},
                          {{0, 0, 1600}, {5, 5, 5}, 0}};
    for (const Case& c : cases) {
        node.centre = c.centre;
        node.halfExtents = c.half;
        EXPECT_EQ(q.ClassifyNode(node), c.expected) << c.centre.x << " " << c.centre.z;
    }
    q.Clear();
    EXPECT_TRUE(q.inside.empty());
    EXPECT_TRUE(q.partly.empty());
}

} // namespace
