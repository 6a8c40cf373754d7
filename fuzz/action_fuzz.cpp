// Action files from arbitrary bytes: every action, frame and layer the loader kept can be read.
#include <cstddef>
#include <cstdint>

#include "files/action.h"

// Loads the input into a fresh CActRes and, if accepted, probes each lookup from one below its
// range to one past it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CActRes act;
    if (!act.LoadFromBuffer("sprite\\fuzz.act", data, size))
        return 0;
    int64_t sum = 0;
    // With two actions, a runs -1, 0, 1, 2. The int cast keeps the comparison signed; against an
    // unsigned size, -1 would end the loop at once.
    for (int a = -1; a <= int(act.m_actions.size()); ++a) {
        sum += static_cast<int64_t>(act.GetDelay(a));
        for (int f = -1; f <= act.GetMotionCount(a); ++f) {
            const ActMotion& motion = act.GetMotion(a, f);
            if (motion.layers.size() > size_t(CActRes::kMaxLayers))
                __builtin_trap();
            for (int l = -1; l <= int(motion.layers.size()); ++l)
                sum += motion.GetLayer(l).x;
        }
    }
    for (int e = -1; e <= int(act.m_events.size()); ++e)
        sum += act.GetEventName(e)[0];
    return sum == 42 ? 0 : 0;
}
