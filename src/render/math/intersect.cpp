/*
 * Tests a ray against triangles and oriented boxes, and measures how far a point lies from the
 * ray's line. The segment test wraps the plain triangle test and adds the length limit, while both
 * box tests share one slab routine. The triangle tests write their results only on a hit.
 */
#include "render/math/intersect.h"

namespace {

constexpr float kEpsilon = 0.00001f;

// Slab test over the box's three axes; on a pass the entry and exit distances are left in
// tmin and tmax.
bool PassesSlabs(const Ray& ray, const OrientedBox& box, float& tmin, float& tmax) {
    tmin = -999999.0f;
    tmax = 999999.0f;
    Vector3d toCentre;
    toCentre.Subtract(box.centre, ray.origin);
    // Each axis narrows the stretch of ray inside the box: with g = 5, extent 1 and f = 1 it runs
    // from 4 to 6. The box is missed once the stretch is empty or ends behind the origin.
    for (int i = 0; i < 3; ++i) {
        float f = box.axis[i].Dot(ray.direction);
        float g = box.axis[i].Dot(toCentre);
        float e = box.extent[i];
        // A ray nearly parallel to the faces would divide by almost zero; it passes only if its
        // origin lies between them.
        if (FAbs(f) > kEpsilon) {
            float t1 = (g - e) / f;
            float t2 = (g + e) / f;
            if (t1 > t2) {
                float swap = t1;
                t1 = t2;
                t2 = swap;
            }
            if (t1 > tmin)
                tmin = t1;
            if (t2 < tmax)
                tmax = t2;
            if (tmin > tmax || tmax < 0.0f)
                return false;
        } else if (-g - e > 0.0f || e - g < 0.0f) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IntersectRayTriangle(const Ray& ray, const Vector3d& p0, const Vector3d& p1,
                          const Vector3d& p2, float& u, float& v, float& t) {
    Vector3d e1, e2, h, s, q;
    e1.Subtract(p1, p0);
    e2.Subtract(p2, p0);
    h.Cross(ray.direction, e2);
    float det = e1.Dot(h);
    // Near zero the ray runs along the triangle's plane. Both signs are let through, so either
    // winding can be hit.
    if (det > -kEpsilon && det < kEpsilon)
        return false;
    float inv = 1.0f / det;
    s.Subtract(ray.origin, p0);
    float hu = s.Dot(h) * inv;
    if (hu < 0.0f || hu > 1.0f)
        return false;
    q.Cross(s, e1);
    float hv = ray.direction.Dot(q) * inv;
    if (hv < 0.0f || hu + hv > 1.0f)
        return false;
    u = hu;
    v = hv;
    t = e2.Dot(q) * inv;
    return true;
}

bool IntersectSegmentTriangle(const Ray& ray, const Vector3d& p0, const Vector3d& p1,
                              const Vector3d& p2, float& u, float& v, float& t) {
    float hu, hv, ht;
    if (!IntersectRayTriangle(ray, p0, p1, p2, hu, hv, ht))
        return false;
    if (ht > ray.length || ht < 0.0f)
        return false;
    u = hu;
    v = hv;
    t = ht;
    return true;
}

bool IntersectRayBox(const Ray& ray, const OrientedBox& box) {
    float tmin, tmax;
    if (!PassesSlabs(ray, box, tmin, tmax))
        return false;
    return !(ray.length < (tmin > 0.0f ? tmin : tmax));
}

bool IntersectRayBoxUnbounded(const Ray& ray, const OrientedBox& box) {
    float tmin, tmax;
    return PassesSlabs(ray, box, tmin, tmax);
}

float DistanceSqPointToLine(const Ray& ray, const Vector3d& p) {
    Vector3d d;
    d.Subtract(p, ray.origin);
    // This is the distance along the line only for a unit direction. For p = (3, 4, 0) and the x
    // axis, s = 3 and the result is 16.
    float s = d.Dot(ray.direction);
    Vector3d off{d.x - s * ray.direction.x, d.y - s * ray.direction.y, d.z - s * ray.direction.z};
    return off.Dot(off);
}
