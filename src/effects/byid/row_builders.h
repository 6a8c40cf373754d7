#pragma once
// The short forms the row tables are written in: frame tests, then one builder per action.

#include "effects/byid/effect_routines.h"
#include "effects/byid/row_actions.h"

namespace effect_rows::build {

using effect_rows::Action;
using effect_rows::Field;
using effect_rows::Op;
using effect_rows::When;

constexpr When Every() {
    return {};
}
constexpr When At(int32_t frame) {
    return {frame, frame, 0, 0};
}
constexpr When Span(int32_t first, int32_t last) {
    return {first, last, 0, 0};
}
constexpr When From(int32_t first) {
    return {first, kNoEnd, 0, 0};
}
constexpr When UpTo(int32_t last) {
    return {0, last, 0, 0};
}
// The frames first to last whose remainder modulo mod is one of the two given (-1: none).
constexpr When Mod(int32_t first, int32_t last, uint8_t mod, int r0, int r1 = -1) {
    uint64_t mask = uint64_t(1) << r0;
    if (r1 >= 0)
        mask |= uint64_t(1) << r1;
    return {first, last, mod, mask};
}
// The frames first to last whose remainder modulo mod is below `below`.
constexpr When ModBelow(int32_t first, int32_t last, uint8_t mod, int below) {
    return {first, last, mod, (uint64_t(1) << below) - 1};
}
// Every n-th frame from first to last, starting at first.
constexpr When Steps(int32_t first, int32_t last, uint8_t n) {
    return Mod(first, last, n, first % n);
}

constexpr Action Make(When w, Op op) {
    Action a;
    a.when = w;
    a.op = op;
    return a;
}
constexpr Action Follow(When w) {
    return Make(w, Op::Follow);
}
constexpr Action Sound(When w, const char* wave, int dy = 0) {
    Action a = Make(w, Op::Sound);
    a.wave = wave;
    a.v[0] = dy;
    return a;
}
constexpr Action SoundListener(When w, const char* wave) {
    Action a = Make(w, Op::SoundListener);
    a.wave = wave;
    return a;
}
constexpr Action SoundFalling(When w, const char* wave) {
    Action a = Make(w, Op::SoundFalling);
    a.wave = wave;
    return a;
}
constexpr Action Shake(When w) {
    return Make(w, Op::Shake);
}
constexpr Action Flag(When w, uint32_t bits) {
    Action a = Make(w, Op::Flag);
    a.bits = bits;
    return a;
}
constexpr Action OrFlag(When w, uint32_t bits) {
    Action a = Make(w, Op::OrFlag);
    a.bits = bits;
    return a;
}
constexpr Action Rgb(When w, Op op, int r, int g, int b) {
    Action a = Make(w, op);
    a.v[0] = r;
    a.v[1] = g;
    a.v[2] = b;
    return a;
}
constexpr Action Tint(When w, int r, int g, int b) {
    return Rgb(w, Op::Tint, r, g, b);
}
constexpr Action TintLine(When w, int mul, int add, int blue) {
    return Rgb(w, Op::TintLine, mul, add, blue);
}
constexpr Action TintPulse(When w, int low, int high) {
    return Rgb(w, Op::TintPulse, low, high, 0);
}
constexpr Action TintRandom(When w, int modulus) {
    return Rgb(w, Op::TintRandom, modulus, 0, 0);
}
constexpr Action Blink(When w, int r, int g, int b) {
    return Rgb(w, Op::Blink, r, g, b);
}
constexpr Action BlinkNoFlag(When w, int r, int g, int b) {
    return Rgb(w, Op::BlinkNoFlag, r, g, b);
}
constexpr Piece Line(int32_t first, int32_t last, int mul, int add, int div = 1) {
    return {first, last, int16_t(mul), int16_t(add), int16_t(div)};
}
// The companion written as frame * mul + add (divided by div) on the piece's frames.
constexpr Action Companion(When w, uint32_t flag, Field field, Piece p0, Piece p1 = {},
                           Op op = Op::Companion) {
    Action a = Make(w, op);
    a.bits = flag;
    a.field = field;
    a.pieces[0] = p0;
    a.pieces[1] = p1;
    return a;
}
// The same with the flag ORed in on every frame of the range.
constexpr Action OrCompanion(When w, uint32_t flag, Field field, Piece p0) {
    Action a = Companion(w, flag, field, p0);
    a.v[0] = 1;
    return a;
}
constexpr Piece Always(int mul, int add, int div = 1) {
    return Line(0, kNoEnd, mul, add, div);
}
// States: bit n allows motion state n; 0 allows every owner with a facing.
constexpr Action Spin(When w, int degrees, uint64_t states = 0, bool wrapAt360 = false) {
    Action a = Make(w, Op::Spin);
    a.v[0] = degrees;
    a.v[1] = wrapAt360 ? 1 : 0;
    a.bits = uint32_t(states);
    return a;
}
constexpr Action Str(When w = Every()) {
    return Make(w, Op::Str);
}
constexpr Action StrResult(When w = Every()) {
    return Make(w, Op::StrResult);
}
constexpr Action Repeat(When w, int times, int actions) {
    Action a = Make(w, Op::Repeat);
    a.v[0] = times;
    a.v[1] = actions;
    return a;
}
// Message to the owner with the values a, b (a full 32-bit word) and c.
constexpr Action OwnerMsg(When w, int message, int a, uint32_t b, int c) {
    Action x = Make(w, Op::OwnerMsg);
    x.v[0] = message;
    x.v[1] = a;
    x.bits = b;
    x.v[2] = c;
    return x;
}
constexpr Action MotionSet(When w, int state, int action) {
    Action a = Make(w, Op::MotionSet);
    a.v[0] = state;
    a.v[1] = action;
    return a;
}
constexpr Action MotionIf(When w, int state, int next) {
    Action a = Make(w, Op::MotionIf);
    a.v[0] = state;
    a.v[1] = next;
    return a;
}
constexpr Action HalluCopy(When w) {
    return Make(w, Op::HalluCopy);
}
constexpr Action AsRow(When w, int id) {
    Action a = Make(w, Op::AsRow);
    a.v[0] = id;
    return a;
}
constexpr Action CallOwn(When w, int id, int arg) {
    Action a = Make(w, Op::CallOwnRoutine);
    a.v[0] = id;
    a.v[1] = arg;
    return a;
}

// A routine call: textures, integers and floats in the order the routine reads them.
struct Args {
    const char* t0 = nullptr;
    const char* t1 = nullptr;
    int i0 = 0, i1 = 0, i2 = 0;
    float f0 = 0.0f, f1 = 0.0f;
};
constexpr Action Call(When w, RoutineEntry& routine, Args args = {}, int repeat = 1) {
    Action a = Make(w, Op::Call);
    a.routine = &routine;
    a.args.texture = args.t0;
    a.args.texture2 = args.t1;
    a.args.i[0] = args.i0;
    a.args.i[1] = args.i1;
    a.args.i[2] = args.i2;
    a.args.f[0] = args.f0;
    a.args.f[1] = args.f1;
    a.repeat = int16_t(repeat);
    return a;
}
constexpr Action Decides(Action a) {
    a.decides = true;
    return a;
}
constexpr Action Looped(Action a, int slot, int start, int step, int count, int mod = 0) {
    a.loop.slot = int8_t(slot);
    a.loop.start = int16_t(start);
    a.loop.step = int16_t(step);
    a.loop.count = int16_t(count);
    a.loop.mod = int16_t(mod);
    return a;
}
constexpr Action LevelLooped(Action a, int slot, int mod) {
    a = Looped(a, slot, 0, 1, 0, mod);
    a.loop.fromLevel = true;
    return a;
}
template <size_t N>
constexpr Action Listed(Action a, const ListItem (&items)[N], ListTo to = ListTo::None) {
    a.list = items;
    a.listCount = uint8_t(N);
    a.listTo = to;
    return a;
}
// The texture made from a pattern with one %d (or %02d) and the id less base.
constexpr Action Numbered(Action a, const char* pattern, int base) {
    a.texturePattern = pattern;
    a.v[2] = base;
    return a;
}

} // namespace effect_rows::build
