#pragma once
// Vertex helpers of the primitive draw routines.

#include <cstdint>

#include "render/device/render_types.h"
#include "render/device/renderer.h"
#include "render/math/matrix.h"
#include "render/math/vector.h"

inline uint32_t PackColour(int alpha, uint8_t red, uint8_t green, uint8_t blue) {
    return uint32_t(alpha & 0xFF) << 24 | uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
}

// A vertex projected from a world point; every field is written, the specular as a cleared
// vertex has it.
inline void ProjectCorner(TLVertex& vertex, const Vector3d& point, const Matrix& viewMatrix,
                          uint32_t colour, float u, float v) {
    g_renderer->ProjectVertex(point, viewMatrix, vertex);
    vertex.diffuse = colour;
    vertex.specular = TLVertex{}.specular;
    vertex.u = u;
    vertex.v = v;
}

// A local point turned by an orientation and moved to a centre.
inline Vector3d Place(const Vector3d& local, const Matrix& orientation, const Vector3d& centre) {
    Vector3d v;
    v.Transform(local, orientation);
    v.Add(centre);
    return v;
}
