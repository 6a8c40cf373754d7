#pragma once

#include "render/math/oriented_box.h"
#include "render/math/ray.h"

// Picking tests. A hit stores the barycentric u, v and the distance t along the direction.
// The ray form reports triangles behind the origin too (t < 0); callers compare t themselves.
bool IntersectRayTriangle(const Ray& ray, const Vector3d& p0, const Vector3d& p1,
                          const Vector3d& p2, float& u, float& v, float& t);
// As the ray form, and only for 0 <= t <= ray.length. The pickers compare t themselves, so only
// the tests take this form.
bool IntersectSegmentTriangle(const Ray& ray, const Vector3d& p0, const Vector3d& p1,
                              const Vector3d& p2, float& u, float& v, float& t);
// The ray within its length against the box.
bool IntersectRayBox(const Ray& ray, const OrientedBox& box);
// The same without the length limit; the library's form that no picker needs.
bool IntersectRayBoxUnbounded(const Ray& ray, const OrientedBox& box);
// Squared distance of p from the infinite line through the ray's origin along its direction;
// the library's, no picker asks it.
float DistanceSqPointToLine(const Ray& ray, const Vector3d& p);
