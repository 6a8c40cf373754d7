// The looks of the statuses the zone server switches on and off on an actor, and the
// high-level aura.

#include <algorithm>
#include <iterator>

#include "actors/effect_messages.h"
#include "actors/effect_services.h"
#include "actors/game_actor.h"
#include "platform/code_page_convert.h"
#include "render/device/post_scene_wave.h"
#include "render/world/light_fade.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "session/skill_info.h"

namespace {

// Goes to CodePageLiteral with the Korean sound path of status 134, so the file name is looked up
// in the Korean code page.
constexpr int kResCodePage = 949;

// Picks the branch OnStatus takes for a row. Rows that differ only in effect numbers share a value
// here; a status needing other state, or more steps than e1 and e2 can hold, is Special and must
// also have a case in ShowSpecialStatus, or it falls to the default and shows nothing.
enum class Look {
    Nothing,
    Mark166,      // e1: the mark's number
    Toggle,       // e1
    RemoveAll,    // e1, started by nothing
    StartOn,      // e1 when on
    ResetPair,    // e1 and e2 removed, both started when on
    RemoveOnceOn, // e1 removed once, started when on
    OnlyOneAgain, // value 1 only: e1 removed once and started again
    OnceThenOne,  // e1 removed once, started for value 1
    ToggleCount,  // e1 removed, started when on with message 44 (0xFFFF, e1)
    Balloon,      // e1: the text
    OrbSlot,      // e1: the slot
    Particle,     // e1: the particle type
    Disguise,     // e1: the disguise kind
    Special,      // its own rule below
};

struct StatusLook {
    int status;
    Look look;
    int e1;
    int e2;
};

// Rows are not sorted by status (235 follows 87), so lookup has to scan. Several statuses may name
// the same effect: 87 and 235 both toggle 254, so switching either one off removes the effect both
// use. A Nothing row acts like an unlisted status.
constexpr StatusLook kStatusLooks[] = {
    {2, Look::Mark166, 130, 0},        {161, Look::Mark166, 130, 0},
    {25, Look::Mark166, 128, 0},       {188, Look::Mark166, 128, 0},
    {29, Look::Special, 0, 0},         {31, Look::Mark166, 169, 0},
    {34, Look::Special, 0, 0},         {68, Look::Mark166, 250, 0},
    {86, Look::Special, 0, 0},         {87, Look::Toggle, 254, 0},
    {235, Look::Toggle, 254, 0},       {95, Look::RemoveAll, 453, 0},
    {97, Look::Special, 0, 0},         {103, Look::ResetPair, 367, 474},
    {105, Look::RemoveOnceOn, 369, 0}, {107, Look::Toggle, 368, 0},
    {464, Look::Toggle, 368, 0},       {110, Look::RemoveAll, 375, 0},
    {473, Look::RemoveAll, 375, 0},    {113, Look::Toggle, 382, 0},
    {121, Look::Special, 0, 0},        {122, Look::Toggle, 396, 0},
    {123, Look::Toggle, 394, 0},       {133, Look::Special, 0, 0},
    {134, Look::Special, 0, 0},        {149, Look::Special, 0, 0},
    {152, Look::Special, 0, 0},        {153, Look::Toggle, 419, 0},
    {159, Look::StartOn, 546, 0},      {160, Look::Special, 0, 0},
    {165, Look::ResetPair, 418, 544},  {166, Look::ResetPair, 418, 544},
    {167, Look::ResetPair, 418, 544},  {232, Look::ResetPair, 418, 544},
    {198, Look::Toggle, 601, 0},       {200, Look::Toggle, 604, 0},
    {201, Look::Toggle, 604, 0},       {207, Look::Toggle, 617, 0},
    {263, Look::Toggle, 586, 0},       {264, Look::Special, 0, 0},
    {266, Look::Nothing, 0, 0},        {277, Look::Balloon, 0, 0},
    {278, Look::Balloon, 1, 0},        {279, Look::Balloon, 2, 0},
    {280, Look::Balloon, 3, 0},        {281, Look::Balloon, 4, 0},
    {328, Look::Toggle, 788, 0},       {330, Look::Toggle, 755, 0},
    {334, Look::ToggleCount, 792, 0},  {339, Look::Special, 0, 0},
    {350, Look::Special, 0, 0},        {351, Look::Toggle, 789, 0},
    {358, Look::Toggle, 752, 0},       {360, Look::Toggle, 744, 0},
    {379, Look::Toggle, 744, 0},       {363, Look::OrbSlot, 0, 0},
    {364, Look::OrbSlot, 1, 0},        {365, Look::OrbSlot, 2, 0},
    {366, Look::OrbSlot, 3, 0},        {367, Look::OrbSlot, 4, 0},
    {394, Look::Special, 0, 0},        {405, Look::Special, 0, 0},
    {416, Look::Special, 0, 0},        {417, Look::Special, 0, 0},
    {422, Look::Special, 0, 0},        {433, Look::Toggle, 453, 0},
    {434, Look::OnceThenOne, 879, 0},  {435, Look::Special, 0, 0},
    {437, Look::Toggle, 940, 0},       {439, Look::OnlyOneAgain, 865, 0},
    {441, Look::OnlyOneAgain, 867, 0}, {451, Look::OnlyOneAgain, 871, 0},
    {452, Look::OnlyOneAgain, 873, 0}, {453, Look::OnlyOneAgain, 875, 0},
    {445, Look::Special, 0, 0},        {571, Look::Special, 0, 0},
    {606, Look::Toggle, 963, 0},       {655, Look::Toggle, 963, 0},
    {613, Look::Special, 0, 0},        {621, Look::Disguise, 0, 0},
    {651, Look::Disguise, 1, 0},       {665, Look::Disguise, 2, 0},
    {645, Look::Particle, 998, 0},     {646, Look::Special, 0, 0},
    {648, Look::Nothing, 0, 0},        {649, Look::Nothing, 0, 0},
    {656, Look::Toggle, 1004, 0},      {657, Look::Toggle, 1003, 0},
    {659, Look::Special, 0, 0},        {660, Look::Toggle, 544, 0},
    {673, Look::Special, 0, 0},
};

// Indexed by e1 of the Balloon rows without a bounds check, so order and length must match them:
// status 279 has e1 2 and shows "HP UP!".
constexpr const char* kBalloonTexts[] = {"FLEE UP!", "ATK UP!", "HP UP!", "SP UP!", "DEX UP!"};
constexpr int kBalloonEffect = 456;
constexpr int kMarkEffect = 166;
// These four ids are the ones ShowOrbSlot can start, kOrbStartOffset plus 0 to 3. Change the two
// together, or the off path will miss an orb that was started.
constexpr int kOrbEffects[] = {735, 736, 737, 738};
constexpr int kOrbStartOffset = 735;

// Alternate body jobs and the base jobs they turn back into; the first eight are set directly.
struct BodyPair {
    int body;
    int base;
};
constexpr BodyPair kAlternateBodies[] = {
    {4114, 25},   {4115, 24},   {4116, 1},    {4117, 4049}, {4118, 4011}, {4119, 5},
    {4120, 4078}, {4121, 4019}, {4122, 3},    {4123, 4047}, {4124, 0},    {4125, 15},
    {4126, 4},    {4127, 4070}, {4128, 23},   {4129, 4057}, {4130, 2},    {4131, 16},
    {4132, 4067}, {4133, 4055}, {4134, 9},    {4135, 4017}, {4136, 4010}, {4137, 18},
    {4138, 10},   {4139, 4016}, {4140, 4059}, {4141, 6},    {4142, 17},   {4143, 4072},
    {4144, 4018}, {4145, 12},   {4146, 4013}, {4147, 20},   {4148, 4068}, {4149, 19},
    {4150, 4012}, {4151, 4069}, {4152, 4021}, {4153, 4020}, {4154, 11},   {4155, 4046},
    {4156, 8},    {4157, 4009}, {4158, 4023}, {4159, 4024}, {4160, 4025}, {4161, 4026},
    {4162, 4027}, {4163, 4028}, {4164, 4034}, {4165, 4035}, {4166, 4038}, {4167, 4039},
    {4168, 4040}, {4169, 4041}, {4170, 4042}, {4171, 4043}, {4172, 4045}, {4173, 4097},
    {4174, 4099}, {4175, 4101}, {4176, 4103}, {4177, 4104}, {4178, 4105}, {4179, 4106},
    {4180, 4107}, {4181, 4029}, {4182, 4108}, {4183, 4001}, {4184, 4002}, {4185, 4003},
    {4186, 4004}, {4187, 4005}, {4188, 4006}, {4189, 4007}, {4192, 4190}, {4193, 4191},
    {4194, 4031}, {4195, 4032}, {4196, 4033}, {4197, 4058}, {4198, 4056}, {4199, 7},
    {4200, 4008}, {4201, 4066}, {4202, 4054}, {4203, 14},   {4204, 4015}, {4205, 4100},
    {4206, 4098}, {4207, 4030}, {4208, 4102}, {4209, 4096}, {4210, 4037}, {4213, 4211},
    {4214, 4212},
};
// The array takes its size from its rows, so this check is what catches a dropped or added row at
// build time. A job without a row is left unchanged by SetAlternateBody.
static_assert(std::size(kAlternateBodies) == 97);
constexpr int kLastDirectBody = 4121;

// n must be 0 to 31, as shifting a 32-bit value any further is undefined.
bool Bit(uint32_t bits, int n) {
    return (bits >> n) & 1u;
}

// Both ends are included.
bool InRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// Returns the first row for the status, so a duplicate further down would have no effect. A null
// result means the status has no look, and OnStatus then does nothing.
const StatusLook* FindLook(int status) {
    for (const StatusLook& row : kStatusLooks)
        if (row.status == status)
            return &row;
    return nullptr;
}

} // namespace

// The numbers can only be sent once the effect exists, so a failed start (null) skips the message.
void CGameActor::StartCountedEffect(int effectId, int first, int second) {
    if (CVelEffect* effect = StartEffectById(effectId, 0, 0, 0, 0))
        EffectServices().SendMsg(effect, this, kEffectMsgCount, first, second, 0);
}

void CGameActor::StartEffectAt(int effectId, float x, float y, float z) {
    if (CVelEffect* effect = StartEffectById(effectId, 0, 0, 0, 0)) {
        const float offset[3] = {x, y, z};
        // The message carries the address of a local array, valid only until this block ends, so
        // the receiver must read the three floats during the call and not keep the pointer.
        EffectServices().SendMsg(effect, this, kEffectMsgSetTarget,
                                 reinterpret_cast<intptr_t>(offset), 0, 0);
    }
}

// Removal comes first in both directions, so a repeated "on" restarts the effect instead of
// stacking a second one, and a repeated "off" does no harm.
void CGameActor::ToggleEffect(int effectId, bool on) {
    RemoveAllEffects(effectId);
    if (on)
        StartEffect(effectId);
}

// Particle effects are keyed by actor id and type through the effect service, not started with
// StartEffect. The old one is deleted before anything else, so an "on" for a type the service does
// not have still clears it. The new one is created at the actor's current position.
void CGameActor::ShowParticleStatus(int type, bool on) {
    CEffectServices& effects = EffectServices();
    effects.DeleteEffect(int(m_gid), type);
    if (!on || !effects.HasEffectType(type))
        return;
    CEffect* effect = effects.CreateEffect(int(m_gid), type, m_pos.x, m_pos.y, m_pos.z, 0);
    if (type == 1005)
        effects.SetOrbCount(effect, 10);
}

// Message handler: a is the status, b its state and c an extra value whose meaning depends on the
// status. The return value is 0 whether or not a row was found.
intptr_t CGameActor::OnStatus(CGameObject*, int, intptr_t a, intptr_t b, intptr_t c, intptr_t) {
    const int status = int(a);
    const StatusLook* row = FindLook(status);
    if (!row)
        return 0;
    const bool on = b != 0;
    // Not the same as on: a state of 2 counts as on for Toggle, but OnceThenOne, OrbSlot and the
    // other users of this flag treat it as not set.
    const bool one = b == 1;
    const int value = int(c);
    switch (row->look) {
    case Look::Nothing:
        break;
    case Look::Mark166:
        // Every Mark166 status, and status 86, draws with this one effect id, so a new mark
        // replaces the previous one. With status 2 showing mark 130, switching on status 31 leaves
        // only mark 169.
        RemoveAllEffects(kMarkEffect);
        if (on)
            StartCountedEffect(kMarkEffect, kEffectPresetByValue, row->e1);
        break;
    case Look::Toggle:
        ToggleEffect(row->e1, on);
        break;
    case Look::RemoveAll:
        RemoveAllEffects(row->e1);
        break;
    case Look::StartOn:
        if (on)
            StartEffect(row->e1);
        break;
    case Look::ResetPair:
        // Both effects are cleared before either starts, so the pair begins together.
        RemoveAllEffects(row->e1);
        RemoveAllEffects(row->e2);
        if (on) {
            StartEffect(row->e1);
            StartEffect(row->e2);
        }
        break;
    case Look::RemoveOnceOn:
        // Sends a single end message, where Toggle calls RemoveAllEffects.
        SendMsg(nullptr, AM_END_EFFECT, row->e1, 0, 0, 0);
        if (on)
            StartEffect(row->e1);
        break;
    case Look::OnlyOneAgain:
        if (one) {
            SendMsg(nullptr, AM_END_EFFECT, row->e1, 0, 0, 0);
            StartEffect(row->e1);
        }
        break;
    case Look::OnceThenOne:
        SendMsg(nullptr, AM_END_EFFECT, row->e1, 0, 0, 0);
        if (one)
            StartEffect(row->e1);
        break;
    case Look::ToggleCount:
        RemoveAllEffects(row->e1);
        if (on)
            StartCountedEffect(row->e1, kEffectPresetByValue, row->e1);
        break;
    case Look::Balloon:
        SendMsg(this, AM_CHAT_BALLOON, reinterpret_cast<intptr_t>(kBalloonTexts[row->e1]), 0, 0, 0);
        StartEffect(kBalloonEffect);
        break;
    case Look::OrbSlot:
        ShowOrbSlot(row->e1, one, value);
        break;
    case Look::Particle:
        ShowParticleStatus(row->e1, on);
        break;
    case Look::Disguise:
        if (on) {
            SetDisguise(value, row->e1);
        } else {
            SetDisguise(-1, row->e1);
            // With the disguise gone, an actor in state 3 has its motion picked afresh from that
            // state's action group. In other states the motion is left alone.
            if (m_state == 3)
                SetMotion(StateActionGroup(3), 4, 1);
        }
        break;
    case Look::Special:
        ShowSpecialStatus(status, on, one, value);
        break;
    }
    return 0;
}

// Any state other than 1 ends at most one orb, the first running one in kOrbEffects order,
// whichever slot was named. State 1 starts an orb only for a nonzero value that differs from the
// one the slot remembers, so a repeated message does not add another.
void CGameActor::ShowOrbSlot(int slot, bool one, int value) {
    if (!one) {
        for (int id : kOrbEffects)
            if (HasEffect(id)) {
                SendMsg(nullptr, AM_END_EFFECT, id, 0, 0, 0);
                break;
            }
        return;
    }
    if (value == 0 || value == m_statusSlots[slot])
        return;
    // The low two bits choose among the four orbs: value 6 gives 6 & 3 = 2, so effect 737 starts,
    // and value 4 wraps round to 735.
    StartEffectAt(kOrbStartOffset + (value & 3), 1.0f, 0.0f, 0.0f);
    m_statusSlots[slot] = value;
}

void CGameActor::ShowSpecialStatus(int status, bool on, bool one, int value) {
    // Screen wave and light fade are global to the screen, so the cases that drive them act only
    // for the local player's actor. Otherwise another actor's status would change this player's
    // view.
    const bool own = IsLocalPlayer();
    switch (status) {
    case 29:
        if (on) {
            m_stateLock = 1;
            // Uses motion 32 for a disguised actor and 64 otherwise. The freeze flag is set after
            // the motion is chosen, and on the way back it is cleared last, after the state has
            // been reset.
            SetMotion(GetDisguiseId() >= 1 ? 32 : 64, 4, 1);
            m_isMotionFreezed = 1;
        } else {
            m_stateLock = 0;
            m_state = 0;
            m_isLieOnGround = 0;
            m_isPickable = 1;
            SetState(0, 1);
            m_isMotionFreezed = 0;
        }
        break;
    case 34:
        if (own) {
            // Switching off only zeroes the time; the wave mode keeps its last value.
            g_screenWaveTime = on ? 10000 : 0;
            if (on)
                g_screenWaveMode = 2;
        }
        break;
    case 86:
        ToggleEffect(203, on);
        RemoveAllEffects(kMarkEffect);
        if (on)
            StartCountedEffect(kMarkEffect, 0xFFFE, 128);
        break;
    case 97:
        if (on) {
            if (!HasEffect(655))
                StartEffect(655);
        } else {
            // Each pass ends one 655 and starts one 656 in its place. The pass limit is taken from
            // the list size beforehand, because the starts can lengthen the list, and it also
            // stops the loop if a 655 will not go away.
            for (size_t n = m_effectList.size(); n > 0 && HasEffect(655); --n) {
                SendMsg(nullptr, AM_END_EFFECT, 655, 0, 0, 0);
                StartEffect(656);
            }
        }
        break;
    case 121:
        SendMsg(nullptr, AM_END_EFFECT, 395, 0, 0, 0);
        ToggleEffect(396, on);
        break;
    case 133:
        // Must be tested before the end message below: 443 follows only when 442 was still
        // running, and afterwards that can no longer be told.
        if (HasEffect(442))
            StartEffect(443);
        SendMsg(nullptr, AM_END_EFFECT, 442, 0, 0, 0);
        break;
    case 134:
        PlayWaveHere(CodePageLiteral("effect\\T_벽튕김.wav", kResCodePage));
        StartEffect(426);
        if (HasEffect(442))
            SendMsg(nullptr, AM_END_EFFECT, 442, 0, 0, 0);
        break;
    case 149:
        if (own && on) {
            g_lightFade.BeginDarken();
        } else if (!on) {
            // The fade belongs to the local player, but effect 424 is removed from whichever actor
            // lost the status.
            if (own)
                g_lightFade.EndDarken();
            RemoveAllEffects(424);
        }
        break;
    case 152:
        if (own) {
            // The level comes from the local player's skill list, which is why other actors are
            // skipped. Levels 1 to 10 select effects 475 to 484, so level 3 starts 477. If that
            // effect already runs, neither 487 nor the sound is repeated.
            const int level = g_session.GetPlayerSkillInfo(441).m_level;
            if (level >= 1 && level <= 10 && !HasEffect(474 + level)) {
                StartEffect(474 + level);
                StartEffect(487);
                if (g_actorWavePlayer)
                    g_actorWavePlayer("effect\\_blind.wav", 0.0f, -100.0f, 0.0f, 250, 40, 1.0f);
            }
        }
        break;
    case 160:
        if (own) {
            if (on)
                g_lightFade.BeginDarken();
            else
                g_lightFade.EndDarken();
        }
        break;
    case 264:
        if (own) {
            g_screenWaveTime = 1;
            g_screenWaveMode = 1;
        }
        break;
    case 339:
        // Values outside 1 to 10 show no stage.
        if (!one || InRange(value, 1, 10)) {
            // Stages are effects 758 to 767, and all ten are ended first so that only one shows;
            // value 4 starts 761. State 1 with a value such as 12 never gets here, so a stage
            // already showing stays.
            for (int id = 758; id <= 767; ++id)
                SendMsg(nullptr, AM_END_EFFECT, id, 0, 0, 0);
            if (one)
                StartEffect(757 + value);
        }
        break;
    case 350:
        RemoveAllEffects(833);
        if (on)
            StartEffectAt(833, 2.0f, 0.0f, 0.0f);
        break;
    case 394:
        // Effect 819 is ended along with each 809. As with status 97, the starting list size
        // limits the passes.
        for (size_t n = m_effectList.size(); n > 0 && HasEffect(809); --n) {
            SendMsg(nullptr, AM_END_EFFECT, 809, 0, 0, 0);
            SendMsg(nullptr, AM_END_EFFECT, 819, 0, 0, 0);
        }
        if (on)
            StartEffect(809);
        break;
    case 405:
        if (on && !HasEffect(909))
            StartEffect(909);
        break;
    case 416:
    case 417: {
        m_isMotionFreezed = on ? 1 : 0;
        m_isColorLocked = on ? 1 : 0;
        // 64 of 255 draws the actor at about a quarter of full colour; 255 restores it.
        const int channel = on ? 64 : 255;
        SetColor(-1, channel, channel, channel);
        break;
    }
    case 422:
        RemoveAllEffects(823);
        if (on) {
            if (g_actorWavePlayer)
                g_actorWavePlayer("effect\\manhole.wav", 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
            // Sprite jobs 1001 to 3999 get the sound but not the effect.
            if (!InRange(SpriteJobOf(), 1001, 3999))
                StartEffect(823);
        }
        break;
    case 435:
        SendMsg(this, one ? AM_SLEEP_MARK_ON : AM_SLEEP_MARK_OFF, 0, 0, 0, 0);
        break;
    case 445:
        if (IsPcJob(SpriteJobOf())) {
            RemoveAllEffects(925);
            if (on)
                StartCountedEffect(925, kEffectPresetByValue, 925);
        }
        break;
    case 571:
        EffectServices().StartLightningAura(this, on, value);
        break;
    case 613:
        SetAlternateBody(on);
        break;
    case 646:
        RemoveAllEffects(394);
        // The same effect status 123 toggles, here with a colour override, so switching either
        // status off removes the other's effect as well.
        if (on)
            if (CVelEffect* effect = StartEffectById(394, 0, 0, 0, 0))
                EffectServices().SetColorOverride(effect, 180, 180, -1);
        break;
    case 659:
        ShowParticleStatus(1005, on);
        ToggleEffect(963, on);
        break;
    case 673:
        if (on) {
            // The same cart kind again changes nothing, which spares the off and on messages
            // below.
            if (value == m_cartKind)
                break;
            m_cartKind = value;
            // The new kind is stored even when one of these bits is set; only the redraw is
            // skipped. Otherwise the cart is taken off and put on again so that it is rebuilt with
            // the new kind.
            if (!Bit(m_effectState, 1) && !Bit(m_effectState, 2) && !Bit(m_effectState, 6)) {
                SendMsg(this, AM_CART_OFF, 0, 0, 0, 0);
                SendMsg(this, AM_CART_ON, 0, 0, 0, 0);
            }
        } else {
            m_cartKind = 0;
            SendMsg(this, AM_CART_OFF, 0, 0, 0, 0);
        }
        break;
    default:
        break;
    }
}

// Switching on keeps the job and changes only the body style, sprite and palette. Switching off
// also maps an alternate job back to its base through kAlternateBodies, then sets the sprite from
// SpriteJobOf, read again because the job may have changed.
void CGameActor::SetAlternateBody(bool on) {
    if (on) {
        m_bodyStyle = 1;
        SetBodySprite(SpriteJobOf());
        SetBodyPalette(m_usePalName);
        SetOptionValue(0, 1);
        return;
    }
    m_bodyStyle = 0;
    const int job = SpriteJobOf();
    for (const BodyPair& pair : kAlternateBodies)
        if (pair.body == job) {
            // Jobs up to 4121 write m_job directly, while later ones go through SetJob: 4118
            // stores 4011, but 4122 calls SetJob(3).
            if (job <= kLastDirectBody)
                m_job = pair.base;
            else
                SetJob(pair.base);
            break;
        }
    SetBodySprite(SpriteJobOf());
    SetOptionValue(0, 1);
}

intptr_t CGameActor::OnAura(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t) {
    // The mark 99 makes repeated messages harmless, so the aura is not created twice. When one of
    // the effect state bits blocks it, the mark stays unset and a later message can still show the
    // aura.
    if (m_auraMark == 99 || Bit(m_effectState, 6) || Bit(m_effectState, 1) || Bit(m_effectState, 2))
        return 0;
    // Set before the type is chosen, so a job without an aura is marked too, and a later change of
    // the aura option has no effect while the mark remains.
    m_auraMark = 99;
    const int j = SpriteJobOf();
    const bool thirdJobs = InRange(j, 4054, 4112) || InRange(j, 4190, 4193);
    const bool upperJobs = j > 4000 || IsSuperNoviceJob(j);
    const bool noAura = InRange(j, 1324, 1363) || j == 1732 || InRange(j, 1938, 1955);
    // Up to two effects are created; -1 marks an unused place and is skipped by the loop below.
    int types[2] = {-1, -1};
    // The order of the tests matters. Third jobs also lie above 4000, so they must come before
    // upperJobs, and the jobs without an aura must come before the final split at 1638. Job 10
    // gets 200 and 977 here, but only 977 under the other options.
    if (g_session.m_auraOption == 1) {
        if (thirdJobs || InRange(j, 4211, 4214))
            types[0] = 978, types[1] = 979;
        else if (upperJobs)
            types[0] = 200, types[1] = 976;
        else if (noAura)
            ;
        else if (InRange(j, 1638, 1663))
            types[0] = 976;
        else
            types[0] = 200, types[1] = j >= 1638 ? 976 : 977;
    } else {
        // Jobs 4211 to 4214 are not grouped with the third jobs here, so they fall to upperJobs
        // and get 976.
        if (thirdJobs)
            types[0] = 979;
        else if (upperJobs)
            types[0] = 976;
        else if (noAura)
            ;
        else
            types[0] = j >= 1638 ? 976 : 977;
    }
    for (int type : types)
        if (type >= 0)
            EffectServices().CreateEffect(int(m_gid), type, m_pos.x, m_pos.y, m_pos.z, 0);
    m_auraShown = 1;
    return 0;
}
