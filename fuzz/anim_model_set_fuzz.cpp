// Animated model sets from arbitrary bytes: every node has its frames, and the tree has no loop.
#include <cstddef>
#include <cstdint>

#include "files/anim_model_set.h"
#include "files/file_error.h"
#include "sprite_fuzz_seams.h"

// Loads one model set per input, then checks each node's frame and vertex counts and climbs its
// parent links, trapping on any mismatch.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool installed =
        (InstallFuzzSpriteSeams(), SetFileErrorHandler([](const char*) {}), true);
    (void)installed;
    C3dAnimModelRes res;
    if (!res.LoadFromBuffer(data, size))
        return 0;
    for (const auto& node : res.m_nodes) {
        if (node->frames.size() != size_t(res.m_frameCount))
            __builtin_trap();
        for (const AnimModelFrame& frame : node->frames)
            if (frame.vertices.size() != size_t(node->vertexCount))
                __builtin_trap();
        size_t depth = 0;
        // Without a loop, a node has fewer ancestors than there are nodes. With three nodes, a
        // climb reaching a fourth ancestor must have revisited one.
        for (AnimModelNode* p = node->parent; p; p = p->parent)
            if (++depth > res.m_nodes.size())
                __builtin_trap();
    }
    return 0;
}
