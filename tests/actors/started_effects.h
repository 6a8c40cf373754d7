#pragma once
// The effect ids that actors start in a test, recorded in place of the effect instances.

#include <vector>

#include "actors/able_to_make_effect.h"

inline std::vector<int>& Started() {
    static std::vector<int> ids;
    return ids;
}

inline CVelEffect* RecordStart(CAbleToMakeEffect*, int effectId, int, int, int, int) {
    Started().push_back(effectId);
    return nullptr;
}
