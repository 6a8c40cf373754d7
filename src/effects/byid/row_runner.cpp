/*
 * Runs one row of actions on an effect for its current frame, and finds the row that belongs to an
 * effect id. RunActions passes the row to RunList, which walks it in order and hands each action
 * to RunOne. RunOne tests the frame, offers the action to RunOwnerAction and then RunWorldAction,
 * and itself handles routine calls, repeats, animation steps and rows run as another's. Nothing is
 * kept here between frames: timing comes from the effect's frame counter, and changes land on the
 * effect, its owner or the world. A false result is remembered but does not stop the actions after
 * it.
 */
#include <algorithm>
#include <cstdio>
#include <new>

#include "actors/game_actor.h"
#include "actors/player_copies.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_dispatch.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/row_actions.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/prim_world.h"
#include "render/math/trig_tables.h"
#include "world/world.h"

namespace effect_rows {

namespace {

// The two actions the motion rows start on the owner actor.
constexpr int kMotionActions[2][8] = {
    {96, 5, 5, 96, 5, 1, 25, 0},
    {96, 2, 2, 96, 2, 1, 25, 0},
};
constexpr float kCopyDistance = 5.0f;
constexpr int kNameBytes = 64;
constexpr int kFullCircle = 360;

// With modulus 6 and mask 9 (bits 0 and 3), frame 9 leaves 3 and is due, while frame 10 leaves 4
// and is not. The remainder is a shift count into a 64-bit mask, so a modulus must not exceed 64.
bool Due(const When& w, int frame) {
    if (frame < w.first || frame > w.last)
        return false;
    return w.mod == 0 || ((w.mask >> (frame % w.mod)) & 1u) != 0;
}

// The casts keep only the low bits: 300 written to an 8-bit field becomes 44. Only Timer holds 16
// bits.
void WriteField(CRenderObject& owner, Field field, int value) {
    switch (field) {
    case Field::PulseA:
        owner.m_pulseStep = uint8_t(value);
        break;
    case Field::PulseB:
        owner.m_pulseStep2 = uint8_t(value);
        break;
    case Field::CopyAlpha:
        owner.m_copyAlpha = uint8_t(value);
        break;
    case Field::TintFade:
        owner.m_tintFade = uint8_t(value);
        break;
    case Field::Timer:
        owner.m_effectCounter = uint16_t(value);
        break;
    case Field::Footstep:
        owner.m_stateParamE = uint8_t(value);
        break;
    case Field::None:
        break;
    }
}

void RunCompanion(const Action& a, CRenderObject& owner, int frame) {
    // A v[0] of 1 marks the ORed form, which writes on each due frame. In the other form a single
    // bit of the mask already set on the owner blocks the write, so the field keeps its value
    // until the flag is cleared.
    if (a.v[0] == 1) {
        owner.m_displayFlags |= a.bits;
    } else {
        if (owner.m_displayFlags & a.bits)
            return;
        owner.m_displayFlags |= a.bits;
    }
    // The first piece holding the frame wins, and the default piece (1 to 0) matches none. The
    // flag is already set by now, even if neither piece applies.
    for (const Piece& p : a.pieces) {
        if (frame >= p.first && frame <= p.last) {
            // Integer division drops the fraction: frame 7 with mul 3, add 10, div 2 gives 31 / 2
            // = 15.
            WriteField(owner, a.field, (frame * p.mul + p.add) / (p.div ? p.div : 1));
            return;
        }
    }
}

void RunSpin(const Action& a, CVelEffect& effect) {
    CRenderObject* owner = effect.OwnerObject();
    if (!owner)
        return;
    // Zero bits let any owner object spin. Otherwise bit n must be set for state n, and the range
    // test keeps the shift within the 32-bit mask.
    if (a.bits) {
        // Rows that spin by motion state need an actor owner.
        auto* actor = dynamic_cast<CGameActor*>(effect.m_owner);
        if (!actor || actor->m_state < 0 || actor->m_state >= 32 ||
            !((a.bits >> actor->m_state) & 1u))
            return;
    }
    owner->m_roty += float(a.v[0]);
    // The two forms differ only at exactly 360: 350 plus 10 becomes 0 with v[1] set and stays 360
    // without it. One turn at most is taken off per call.
    if (a.v[1] ? owner->m_roty >= float(kFullCircle) : owner->m_roty > float(kFullCircle))
        owner->m_roty -= float(kFullCircle);
}

void Blink(const Action& a, CVelEffect& effect, bool flag) {
    if ((effect.m_frame & 1) == 0) {
        if (flag)
            effect_frame::SetOwnerFlag(effect, 1);
        effect_frame::TintOwner(effect, a.v[0], a.v[1], a.v[2]);
    } else {
        effect_frame::TintOwner(effect, 255, 255, 255);
    }
}

void TintRandom(CVelEffect& effect, int modulus) {
    // Separate statements fix the order of the draws; as call arguments their order would be left
    // to the compiler, and the same draws could land on other channels.
    const int blue = effect_frame::R(modulus);
    const int green = effect_frame::R(modulus);
    const int red = effect_frame::R(modulus);
    effect_frame::TintOwner(effect, red, green, blue);
}

// A missing routine counts as true, so an entry without a function cannot make its row report
// false.
bool CallOnce(const Action& a, CVelEffect& effect, const CallArgs& args) {
    return a.routine && a.routine->fn ? a.routine->fn(effect, args) : true;
}

// Calls run loop by list by repeat: a loop of 3 over 2 items with repeat 2 makes 12 calls. Only
// the last call's result is returned, and true when no call was made.
bool RunCall(const Action& a, CVelEffect& effect) {
    // Work on a copy, because the action belongs to a shared table and must not change.
    CallArgs args = a.args;
    char name[kNameBytes];
    if (a.texturePattern) {
        // The name is cut to 63 characters. The buffer lives only until this function returns, so
        // the texture pointer is good only during the calls below.
        std::snprintf(name, sizeof name, a.texturePattern, effect.m_effectId - a.v[2]);
        args.texture = name;
    }
    int loops = a.loop.count;
    if (a.loop.fromLevel)
        loops = std::clamp(effect.m_level, 0, CVelEffect::kMaxLevel);
    bool result = true;
    for (int n = 0; n < loops; ++n) {
        if (a.loop.slot >= 0 && a.loop.slot < 3) {
            // With start 10, step 30 and mod 50, the third pass gives 70 % 50 = 20.
            int value = a.loop.start + a.loop.step * n;
            if (a.loop.mod > 0)
                value %= a.loop.mod;
            args.i[a.loop.slot] = value;
        }
        const int items = a.list ? a.listCount : 1;
        for (int k = 0; k < items; ++k) {
            if (a.list) {
                const ListItem& item = a.list[k];
                if (item.texture)
                    args.texture = item.texture;
                // Written after the loop's value, so an Int0 list replaces whatever a loop on slot
                // 0 put there. The cast drops any fraction.
                if (a.listTo == ListTo::Int0)
                    args.i[0] = int(item.value);
                else if (a.listTo == ListTo::Float0) {
                    args.f[0] = item.value;
                    args.f[1] = item.value2;
                }
            }
            for (int r = 0; r < a.repeat; ++r)
                result = CallOnce(a, effect, args);
        }
    }
    return result;
}

void SendOwner(const Action& a, CVelEffect& effect) {
    if (effect.m_owner)
        effect.m_owner->SendMsg(nullptr, a.v[0], a.v[1], intptr_t(a.bits), a.v[2], 0);
}

void SetMotion(const Action& a, CVelEffect& effect) {
    auto* actor = dynamic_cast<CGameActor*>(effect.m_owner);
    if (!actor)
        return;
    actor->m_state = a.v[0];
    // The mask keeps the index inside the two rows of the table: even values pick the first, odd
    // the second.
    const int(&s)[8] = kMotionActions[a.v[1] & 1];
    actor->SetAction(s[0], s[1], s[2], s[3], s[4], s[5], uint32_t(s[6]), s[7]);
}

void IfMotion(const Action& a, CVelEffect& effect) {
    auto* actor = dynamic_cast<CGameActor*>(effect.m_owner);
    if (actor && actor->m_state == a.v[0])
        actor->m_state = a.v[1];
}

// A fading copy of the owner player placed along its facing; skipped when it cannot be made.
void CopyOwner(CVelEffect& effect) {
    // Both checks come before the allocation, so no copy is made without a world list to put it
    // in.
    const auto* pc = dynamic_cast<const CPc*>(effect.m_owner);
    CWorld* world = PrimWorld();
    if (!pc || !world)
        return;
    auto* copy = new (std::nothrow) CHalluPC2(*pc);
    if (!copy)
        return;
    // The facing is cut to a whole number for the trig lookups. At facing 0 the copy stands 5
    // units further along z, with x and y unchanged.
    const int a = int(pc->m_roty);
    copy->m_pos = pc->m_pos;
    copy->m_pos.x = pc->m_pos.x - kCopyDistance * GetSin(a);
    copy->m_pos.z = pc->m_pos.z + kCopyDistance * GetCos(a);
    copy->SetColor(100, 192, 192, 192);
    world->m_objects.push_back(copy);
}

// Declared early because RunOne and RunList call each other for repeats and borrowed rows.
bool RunList(const Action* actions, int count, CVelEffect& effect, int depth);

// The actions on the owner's look: flags, companions, tints, blinks and spins. False when the
// action is none of them.
bool RunOwnerAction(const Action& a, CVelEffect& effect, int frame) {
    // May be null. The cases below still return true then, since true means the action was
    // recognised, not that it changed anything.
    CRenderObject* owner = effect.OwnerObject();
    switch (a.op) {
    case Op::Flag:
        effect_frame::SetOwnerFlag(effect, a.bits);
        return true;
    case Op::OrFlag:
        if (owner)
            owner->m_displayFlags |= a.bits;
        return true;
    case Op::Companion:
        if (owner)
            RunCompanion(a, *owner, frame);
        return true;
    case Op::Tint:
        effect_frame::TintOwner(effect, a.v[0], a.v[1], a.v[2]);
        return true;
    case Op::TintLine: {
        // With v[0] -5 and v[1] 255, frame 10 gives red and green 205.
        const int c = a.v[0] * frame + a.v[1];
        effect_frame::TintOwner(effect, c, c, a.v[2]);
        return true;
    }
    case Op::TintPulse: {
        const int c = frame % 6 < 3 ? a.v[0] : a.v[1];
        effect_frame::TintOwner(effect, c, c, c);
        return true;
    }
    case Op::TintRandom:
        TintRandom(effect, a.v[0]);
        return true;
    case Op::Blink:
    case Op::BlinkNoFlag:
        Blink(a, effect, a.op == Op::Blink);
        return true;
    case Op::Spin:
        RunSpin(a, effect);
        return true;
    default:
        return false;
    }
}

// The sounds, the shake, the owner's messages, motions and copies. False when the action is
// none of them.
bool RunWorldAction(const Action& a, CVelEffect& effect, int frame) {
    switch (a.op) {
    case Op::Follow:
        effect_frame::FollowOwner(effect);
        return true;
    case Op::Sound:
        effect_frame::PlayEffectSound(effect, a.wave, float(a.v[0]));
        return true;
    case Op::SoundListener:
        effect_frame::PlayListenerSound(a.wave);
        return true;
    case Op::SoundFalling:
        // The offset is 5 at frame 0 and -45 at frame 50, then stays at -50 from frame 51.
        effect_frame::PlayListenerSound(a.wave, frame <= 50 ? float(5 - frame) : -50.0f);
        return true;
    case Op::Shake:
        effect_frame::ShakeCamera(0);
        return true;
    case Op::OwnerMsg:
        SendOwner(a, effect);
        return true;
    case Op::MotionSet:
        SetMotion(a, effect);
        return true;
    case Op::MotionIf:
        IfMotion(a, effect);
        return true;
    case Op::HalluCopy:
        CopyOwner(effect);
        return true;
    default:
        return false;
    }
}

void CallOwnRoutine(const Action& a, CVelEffect& effect) {
    // The routine sees only i[0]; the other arguments keep their defaults. Its result is dropped,
    // so it cannot decide the row.
    CallArgs args;
    args.i[0] = a.v[1];
    if (RoutineEntry* e = OwnRoutine(a.v[0]); e && e->fn)
        e->fn(effect, args);
}

// One action; `skip` is how many actions after it were run by it. False when a deciding step
// or routine reported false.
bool RunOne(const Action* actions, int i, int count, CVelEffect& effect, int depth, int& skip) {
    const Action& a = actions[i];
    const int frame = effect.m_frame;
    // A repeat owns the actions it repeats, whether or not it is due.
    skip = a.op == Op::Repeat ? std::clamp(a.v[1], 0, count - i - 1) : 0;
    // The order matters: the frame test must come first, as the two handlers act as soon as they
    // recognise an operation. An action that is not due counts as true.
    if (!Due(a.when, frame) || RunOwnerAction(a, effect, frame) || RunWorldAction(a, effect, frame))
        return true;
    switch (a.op) {
    case Op::Call: {
        const bool r = RunCall(a, effect);
        return a.decides ? r : true;
    }
    case Op::CallOwnRoutine:
        CallOwnRoutine(a, effect);
        return true;
    case Op::Repeat: {
        bool result = true;
        // RunList stands left of the && so each pass runs even after a false one. Three times over
        // two actions A and B runs A B A B A B, and each still passes its own frame test.
        for (int n = 0; n < a.v[0]; ++n)
            result = RunList(actions + i + 1, skip, effect, depth) && result;
        return result;
    }
    case Op::Str:
        (void)effect.UpdateStrAnimation(0.0f, -80.0f, 0.0f);
        return true;
    case Op::StrResult:
        return effect.UpdateStrAnimation(0.0f, -80.0f, 0.0f);
    case Op::AsRow:
        // One level only: a row run as another's does not pass itself on.
        if (depth == 0)
            if (const ActionRow* other = FindActionRow(a.v[0]))
                return RunList(other->actions, kMaxActions, effect, depth + 1);
        return true;
    default:
        return true;
    }
}

bool RunList(const Action* actions, int count, CVelEffect& effect, int depth) {
    bool result = true;
    // A row's actions are packed from its start: the first empty one ends it.
    for (int i = 0; i < count && actions[i].op != Op::None; ++i) {
        int skip = 0;
        // RunOne is called before the earlier result is looked at; swapping the operands would
        // skip the remaining actions after the first false.
        result = RunOne(actions, i, count, effect, depth, skip) && result;
        // Steps over the actions a repeat owns, so they do not run once more: a repeat at index 2
        // owning two actions resumes at index 5.
        i += skip;
    }
    return result;
}

// The binary search needs the table in ascending id order; a row out of place may not be found.
template <class Table> const ActionRow* FindIn(Table table, int id) {
    size_t count = 0;
    const ActionRow* rows = table(count);
    const ActionRow* end = rows + count;
    const ActionRow* it =
        std::lower_bound(rows, end, id, [](const ActionRow& row, int key) { return row.id < key; });
    return it != end && it->id == id ? it : nullptr;
}

} // namespace

bool RunActions(const ActionRow& row, CVelEffect& effect) {
    // Depth 0 lets an AsRow action enter one other row.
    return RunList(row.actions, kMaxActions, effect, 0);
}

const ActionRow* FindActionRow(int id) {
    using namespace effect_dispatch;
    if (id < 0 || id > kLastBehaviourId)
        return nullptr;
    if (id < kMiddleFirst || (id > kMiddleLast && id < kUpperFirst))
        return FindIn(&InlineRows, id);
    // Ids below the middle range have already returned, so the upper bound alone is enough.
    if (id <= kMiddleLast)
        return FindIn(&MiddleRangeRows, id);
    // The upper tables split at each hundred.
    const struct {
        int below;
        const ActionRow* (*table)(size_t&);
    } upper[] = {{600, &CastAndStatusRows},
                 {700, &OwnerMessageRows},
                 {800, &IconAndCounterRows},
                 {900, &RingAndBubbleRows}};
    // The limits must stay ascending, as the first one above the id wins: 700 passes 600 and 700
    // and lands in the table below 800. Ids from 900 up fall through to the last table.
    for (const auto& u : upper)
        if (id < u.below)
            return FindIn(u.table, id);
    return FindIn(&SphereAndCopyRows, id);
}

} // namespace effect_rows
