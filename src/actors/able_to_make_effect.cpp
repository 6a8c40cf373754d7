#include "actors/able_to_make_effect.h"

namespace {

CAbleToMakeEffect::Starter g_starter = nullptr;

} // namespace

void CAbleToMakeEffect::SetStarter(Starter starter) {
    g_starter = starter;
}

CVelEffect* CAbleToMakeEffect::StartEffectById(int effectId, int a, int b, int c, int d) {
    return g_starter ? g_starter(this, effectId, a, b, c, d) : nullptr;
}

bool CAbleToMakeEffect::HoldsEffect(const CVelEffect*) const {
    return false;
}
