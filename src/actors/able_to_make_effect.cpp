#include "actors/able_to_make_effect.h"

CVelEffect* CAbleToMakeEffect::StartEffectById(int, int, int, int, int) {
    return nullptr;
}

bool CAbleToMakeEffect::HoldsEffect(const CVelEffect*) const {
    return false;
}
