/*
 * Collects requests to start effects in one shared list and carries them out together at the
 * flush. The target points are copied into the list, so the caller's vectors may go away at once,
 * but the owner is kept as a plain pointer and must live until the flush. A request without an
 * owner is dropped.
 */
#include "effects/prim/prim_spawns.h"

#include <vector>

#include "actors/able_to_make_effect.h"
#include "effects/byid/vel_effect.h"

namespace {

struct EffectStart {
    CAbleToMakeEffect* owner;
    int effectId;
    Vector3d target;
    bool hasSecond;
    Vector3d second;
};

std::vector<EffectStart>& Queue() {
    static std::vector<EffectStart> queue;
    return queue;
}

} // namespace

void QueueEffectStart(CAbleToMakeEffect* owner, int effectId, const Vector3d& target,
                      const Vector3d* second) {
    if (owner)
        Queue().push_back(
            {owner, effectId, target, second != nullptr, second ? *second : Vector3d{}});
}

void FlushEffectStarts() {
    std::vector<EffectStart>& queue = Queue();
    for (const EffectStart& s : queue) {
        CVelEffect* effect = s.owner->StartEffectById(s.effectId, 0, 0, 0, 0);
        if (!effect)
            continue;
        // These arrays last only for this pass of the loop, so the handler must read them before
        // it returns.
        const float point[3] = {s.target.x, s.target.y, s.target.z};
        const float second[3] = {s.second.x, s.second.y, s.second.z};
        effect->HandleMsg(nullptr, kEffectMsgSetTarget, reinterpret_cast<intptr_t>(point),
                          s.hasSecond ? reinterpret_cast<intptr_t>(second) : 0, 0);
    }
    // Keeps its capacity: no allocation in a warm frame.
    queue.clear();
}
