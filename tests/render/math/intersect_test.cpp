/*
 * Checks ray tests against a triangle, an oriented box and a point, using shapes whose answers can
 * be worked out by hand. The helpers build a ray with a unit direction and a box with half-sizes
 * of one. The cases set bounded tests, which heed the ray's length, beside unbounded ones that
 * ignore it.
 */
#include "render/math/intersect.h"

#include <gtest/gtest.h>

namespace {

Ray MakeRay(Vector3d o, Vector3d d, float len) {
    Ray r;
    r.origin = o;
    r.direction = d;
    // With a unit direction, t and length are both plain distances and can be compared.
    r.direction.Normalize();
    r.length = len;
    return r;
}

// A triangle in the plane z = 5.
const Vector3d kP0{0, 0, 5}, kP1{4, 0, 5}, kP2{0, 4, 5};

TEST(IntersectRayTriangle, HitGivesBarycentricAndDistance) {
    float u = -1, v = -1, t = -1;
    // The legs are 4 long, so u = 1 / 4 is the weight of kP1 and v = 2 / 4 that of kP2.
    ASSERT_TRUE(IntersectRayTriangle(MakeRay({1, 2, 0}, {0, 0, 1}, 100), kP0, kP1, kP2, u, v, t));
    EXPECT_FLOAT_EQ(u, 0.25f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_FLOAT_EQ(t, 5.0f);
}

TEST(IntersectRayTriangle, MissesOutsideAndParallel) {
    float u, v, t;
    // Here u and v are 0.75 each. Both lie in range, but their sum of 1.5 is past the slanted
    // edge.
    EXPECT_FALSE(IntersectRayTriangle(MakeRay({3, 3, 0}, {0, 0, 1}, 100), kP0, kP1, kP2, u, v, t));
    EXPECT_FALSE(IntersectRayTriangle(MakeRay({-1, 1, 0}, {0, 0, 1}, 100), kP0, kP1, kP2, u, v, t));
    // Lying in a plane parallel to the triangle's.
    EXPECT_FALSE(IntersectRayTriangle(MakeRay({0, 1, 5}, {1, 0, 0}, 100), kP0, kP1, kP2, u, v, t));
    // This ray runs in the plane z = 0. The one before runs in the triangle's own plane and
    // crosses it, yet counts as a miss too.
    EXPECT_FALSE(IntersectRayTriangle(MakeRay({0, 1, 0}, {1, 1, 0}, 100), kP0, kP1, kP2, u, v, t));
}

TEST(IntersectRayTriangle, TriangleBehindTheOriginIsAHitWithNegativeT) {
    float u, v, t;
    // The plane is at 5 and the origin at 10, so t is 5 - 10 = -5; the segment test rejects it.
    Ray ray = MakeRay({1, 1, 10}, {0, 0, 1}, 100);
    ASSERT_TRUE(IntersectRayTriangle(ray, kP0, kP1, kP2, u, v, t));
    EXPECT_FLOAT_EQ(t, -5.0f);
    EXPECT_FALSE(IntersectSegmentTriangle(ray, kP0, kP1, kP2, u, v, t));
}

TEST(IntersectSegmentTriangle, HonoursTheLength) {
    float u, v, t;
    // The end point counts: a length of exactly 5 reaches the plane.
    EXPECT_TRUE(IntersectSegmentTriangle(MakeRay({1, 1, 0}, {0, 0, 1}, 5), kP0, kP1, kP2, u, v, t));
    EXPECT_FALSE(
        IntersectSegmentTriangle(MakeRay({1, 1, 0}, {0, 0, 1}, 4.9f), kP0, kP1, kP2, u, v, t));
}

OrientedBox UnitBoxAt(Vector3d centre) {
    OrientedBox b;
    // Extents are measured from the centre, so a box at z = 10 spans 9 to 11.
    b.extent[0] = b.extent[1] = b.extent[2] = 1.0f;
    b.centre = centre;
    return b;
}

TEST(IntersectRayBox, Cases) {
    const OrientedBox box = UnitBoxAt({0, 0, 10});
    struct Case {
        const char* name;
        Ray ray;
        bool bounded, unbounded;
    };
    // Entry is at distance 9, so 8.5 falls short and 9.5 reaches. From inside, the exit at
    // distance 1 is what the length must reach. The diagonal ray leaves the x range at z = 1, long
    // before the box begins.
    const Case cases[] = {
        {"straight hit", MakeRay({0, 0, 0}, {0, 0, 1}, 100), true, true},
        {"entry beyond length", MakeRay({0, 0, 0}, {0, 0, 1}, 8.5f), false, true},
        {"entry within length", MakeRay({0, 0, 0}, {0, 0, 1}, 9.5f), true, true},
        {"box behind", MakeRay({0, 0, 20}, {0, 0, 1}, 100), false, false},
        {"inside, exit within length", MakeRay({0, 0, 10}, {0, 0, 1}, 1.5f), true, true},
        {"inside, exit beyond length", MakeRay({0, 0, 10}, {0, 0, 1}, 0.5f), false, true},
        {"parallel outside slab", MakeRay({2, 0, 0}, {0, 0, 1}, 100), false, false},
        {"parallel inside slab", MakeRay({0.5f, 0.5f, 0}, {0, 0, 1}, 100), true, true},
        {"diagonal miss", MakeRay({0, 0, 0}, {1, 0, 1}, 100), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntersectRayBox(c.ray, box), c.bounded) << c.name;
        EXPECT_EQ(IntersectRayBoxUnbounded(c.ray, box), c.unbounded) << c.name;
    }
}

TEST(IntersectRayBox, RotatedBoxUsesItsOwnAxes) {
    OrientedBox box = UnitBoxAt({0, 0, 10});
    // Turns the box 45 degrees about y, keeping the axes at unit length so that the extents keep
    // their scale.
    const float h = std::sqrt(0.5f);
    box.axis[0] = {h, 0, h};
    box.axis[2] = {-h, 0, h};
    // Corner of the rotated box reaches x = sqrt(2); the axis-aligned one would stop at 1.
    EXPECT_TRUE(IntersectRayBox(MakeRay({1.3f, 0, 0}, {0, 0, 1}, 100), box));
    EXPECT_FALSE(IntersectRayBox(MakeRay({1.5f, 0, 0}, {0, 0, 1}, 100), box));
}

TEST(DistanceSqPointToLine, PerpendicularDistance) {
    Ray ray = MakeRay({1, 1, 1}, {1, 0, 0}, 0);
    // The offset is (4, 3, 4). The part along x drops out, leaving 9 + 16 = 25. The zero length of
    // the ray plays no part.
    EXPECT_FLOAT_EQ(DistanceSqPointToLine(ray, {5, 4, 5}), 25.0f);
    // The line is infinite: points behind the origin measure the same way.
    EXPECT_FLOAT_EQ(DistanceSqPointToLine(ray, {-5, 1, 3}), 4.0f);
}

} // namespace
