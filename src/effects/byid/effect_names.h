#pragma once
// The effect animation (".str") each effect id plays: a name, a lite name for the lite-effects
// mode, or a name with a number drawn from a range.

#include <cstddef>

struct EffectAnimName {
    int id;
    const char* name;     // UTF-8; "%d" where a drawn number goes
    const char* liteName; // null: the same name in lite mode
    int first;            // the range of the drawn number, 0 and 0 without one
    int last;
};

// The row of an id, or null when the id plays no animation.
const EffectAnimName* FindEffectAnimName(int effectId);
// The file name of an id into out (size bytes, always terminated), in the code page the
// resources are named in; a number range takes one draw. Empty when the id has no row.
void ChooseEffectAnimName(int effectId, bool lite, char* out, size_t size);
