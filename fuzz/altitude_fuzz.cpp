// Altitude files from arbitrary bytes: the loader refuses or loads, and the queries stay inside
// the grid it loaded.
#include <cstddef>
#include <cstdint>

#include "files/altitude.h"
#include "files/file_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFileErrorHandler([](const char*) {});
    C3dAttr attr;
    if (!attr.LoadFromBuffer(data, size))
        return 0;
    const float span =
        static_cast<float>(attr.m_width > attr.m_height ? attr.m_width : attr.m_height) * 5.0f;
    for (float x = -span; x <= span; x += span / 4.0f + 1.0f)
        for (float z = -span; z <= span; z += span / 4.0f + 1.0f) {
            (void)attr.GetHeight(x, z);
            (void)attr.GetCellType(x, z);
        }
    float lo, hi;
    attr.GetHeightRange(CellRect{-1, -1, attr.m_width, attr.m_height}, lo, hi);
    Ray ray;
    ray.origin = {0, -100, 0};
    ray.direction = {0, 1, 0};
    for (int32_t x = -1; x <= attr.m_width && x < 64; ++x)
        (void)attr.IntersectRay(ray, x, 0);
    return 0;
}
