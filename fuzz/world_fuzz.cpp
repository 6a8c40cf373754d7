// World files from arbitrary bytes: the loader refuses or loads without reading outside them.
#include <cstddef>
#include <cstdint>

#include "files/file_error.h"
#include "files/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFileErrorHandler([](const char*) {});
    C3dWorldRes world;
    if (!world.LoadFromBuffer(data, size))
        return 0;
    for (const WorldEffectRecord& e : world.m_effects)
        (void)e.Position();
    if (!world.m_storedTree.empty() && world.m_storedTree.size() != C3dWorldRes::kStoredTreeNodes)
        __builtin_trap();
    return 0;
}
