#include "effects/prim/prim_spawns.h"

#include <vector>

#include "actors/able_to_make_effect.h"
#include "effects/byid/vel_effect.h"

namespace {

constexpr int kMsgSetTarget = 14;

struct EffectStart {
    CAbleToMakeEffect* owner;
    int effectId;
    Vector3d target;
};

std::vector<EffectStart>& Queue() {
    static std::vector<EffectStart> queue;
    return queue;
}

} // namespace

void QueueEffectStart(CAbleToMakeEffect* owner, int effectId, const Vector3d& target) {
    if (owner)
        Queue().push_back({owner, effectId, target});
}

void FlushEffectStarts() {
    std::vector<EffectStart>& queue = Queue();
    for (const EffectStart& s : queue) {
        CVelEffect* effect = s.owner->StartEffectById(s.effectId, 0, 0, 0, 0);
        if (!effect)
            continue;
        const float point[3] = {s.target.x, s.target.y, s.target.z};
        effect->HandleMsg(nullptr, kMsgSetTarget, reinterpret_cast<intptr_t>(point), 0, 0);
    }
    // Keeps its capacity: no allocation in a warm frame.
    queue.clear();
}
