#pragma once
// The messages an effect started by id takes from its owner and from whoever drives it
// (CVelEffect::SendMsg). They live with the actors, who send most of them, so that an actor
// can speak to an effect without seeing the effects.

#include <cstdint>

enum EffectMsg : int {
    kEffectMsgSetTarget = 14, // a, b = three floats each or null, c = the linked actor's 32-bit id
    kEffectMsgOwnerGone = 24, // the owner is going
    kEffectMsgCount = 44,     // a = level, or one of the values below with b (and c)
    kEffectMsgSource = 46,    // a = four floats
    kEffectMsgFollow = 50,    // the sender asks to be followed; no effect takes it up
    kEffectMsgSetValue = 80,  // a = lifetime
    kEffectMsgIdValue = 143,  // a = the id, b = the last primitive's variant
};

// kEffectMsgCount's first value that picks a colour preset by b (c = its lifetime), and the one
// that marks the position by b.
constexpr intptr_t kEffectPresetByValue = 65535;
constexpr intptr_t kEffectMarkByValue = 65534;
