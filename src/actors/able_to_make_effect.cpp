/*
 * Starts visual effects by id for a render object and keeps raw pointers to them until each one
 * ends or is let go. StartEffectById checks the id, places the effect in the current world and
 * appends it to m_effectList; the two slots name effects that are also in that list. SendMsg is
 * the control path: an ended effect is forgotten, and others are ended, queried or given values by
 * id. Ids that the effect services know as particle types bypass the list and are addressed by the
 * sender's gid.
 */
#include "actors/able_to_make_effect.h"

#include <algorithm>

#include "actors/effect_messages.h"
#include "actors/effect_services.h"
#include "actors/game_actor.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "world/world.h"

namespace {

// Ids that start even with effects switched off.
constexpr int kAlwaysAllowed[] = {35,  36,  60,  114, 137, 138, 154, 155, 159, 160, 164,
                                  295, 296, 334, 338, 357, 371, 419, 424, 426, 445, 446,
                                  449, 475, 476, 477, 478, 479, 480, 481, 482, 483, 484,
                                  542, 544, 548, 549, 582, 655, 656, 718};

// The particle owner id of a sender, or 0 when it is no actor.
int ParticleOwnerOf(CGameObject* sender) {
    const auto* actor = dynamic_cast<const CGameActor*>(sender);
    return actor ? int(actor->m_gid) : 0;
}

bool IsParticleType(int type) {
    return EffectServices().HasEffectType(type);
}

CAbleToMakeEffect::Starter g_starter = nullptr;

} // namespace

CAbleToMakeEffect::~CAbleToMakeEffect() {
    // The list is swapped into a local first, so a Forget call arriving while the effects are
    // being told cannot disturb this loop.
    std::vector<CVelEffect*> listed;
    listed.swap(m_effectList);
    for (CVelEffect* effect : listed)
        if (effect)
            EffectServices().SendMsg(effect, this, kEffectMsgOwnerGone, 0, 0, 0);
    m_slotEffect1 = nullptr;
    m_slotEffect2 = nullptr;
}

// Compares pointers only and never reads the effect. List and slots must be cleared together, or a
// slot would keep pointing at an effect that is gone.
void CAbleToMakeEffect::Forget(const CVelEffect* effect) {
    auto it = std::find(m_effectList.begin(), m_effectList.end(), effect);
    if (it != m_effectList.end())
        m_effectList.erase(it);
    if (m_slotEffect1 == effect)
        m_slotEffect1 = nullptr;
    if (m_slotEffect2 == effect)
        m_slotEffect2 = nullptr;
}

void CAbleToMakeEffect::LetGo(CVelEffect* effect) {
    // The parameter is a copy of the pointer, so LetGo(m_slotEffect1) can still send the message
    // after Forget has nulled the slot.
    Forget(effect);
    EffectServices().SendMsg(effect, this, kEffectMsgOwnerGone, 0, 0, 0);
}

void CAbleToMakeEffect::DropNullEntries() {
    m_effectList.erase(std::remove(m_effectList.begin(), m_effectList.end(), nullptr),
                       m_effectList.end());
}

void CAbleToMakeEffect::SetStarter(Starter starter) {
    g_starter = starter;
}

CVelEffect* CAbleToMakeEffect::StartEffectById(int effectId, float x, float y, float z,
                                               float angle) {
    // A starter replaces everything below: no id rules, no world, and the result is not added to
    // m_effectList.
    if (g_starter)
        return g_starter(this, effectId, int(x), int(y), int(z), int(angle));
    if (effectId == 127)
        m_effect127Started = 1;
    const bool always = std::find(std::begin(kAlwaysAllowed), std::end(kAlwaysAllowed), effectId) !=
                        std::end(kAlwaysAllowed);
    // With effects switched off, 36 still passes because it is listed above, while 37 is refused.
    if (!always && (!g_session.isEffectOn || effectId < 0 || effectId > 60000))
        return nullptr;
    if (effectId == 166 && !m_isPc)
        return nullptr;
    CWorld* world = CurrentWorld();
    // The world owns the effect; without one it could never end.
    if (!world)
        return nullptr;
    // The remainder keeps the sign of the angle: -90 stays -90 and becomes 270 here.
    int a = int(angle) % 360;
    if (a < 0)
        a += 360;
    // Turns the offset about the vertical axis. At 90 degrees the offset (1, 0, 0) becomes (0, 0,
    // 1); y is unchanged.
    const float c = GetCos(a), s = GetSin(a);
    CVelEffect* effect =
        EffectServices().StartVelEffect(this, *world, effectId, x * c - z * s, y, x * s + z * c);
    if (!effect)
        return nullptr;
    m_effectList.push_back(effect);
    return effect;
}

bool CAbleToMakeEffect::HasEffect(int effectId) const {
    for (const CVelEffect* effect : m_effectList)
        if (effect && EffectServices().EffectId(effect) == effectId)
            return true;
    return false;
}

bool CAbleToMakeEffect::ContainsEffect(const CVelEffect* effect) const {
    return effect &&
           std::find(m_effectList.begin(), m_effectList.end(), effect) != m_effectList.end();
}

intptr_t CAbleToMakeEffect::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t, intptr_t) {
    switch (message) {
    case AM_EFFECT_ENDED:
        if (CVelEffect* effect = EffectServices().AsVelEffect(sender))
            Forget(effect);
        break;
    case AM_SLOT_EFFECT_OFF:
        if (m_slotEffect1)
            LetGo(m_slotEffect1);
        break;
    case AM_SLOT_EFFECT2_OFF:
        if (m_slotEffect2)
            LetGo(m_slotEffect2);
        break;
    case AM_SLOT_EFFECT:
        if (!m_slotEffect1)
            m_slotEffect1 = StartEffectById(int(a), 0, 0, 0, 0);
        // A positive id asks for a fresh effect even when the slot is filled; with zero or less,
        // an effect already there stays and only receives b.
        if (m_slotEffect1 && a > 0) {
            SendMsg(this, AM_END_EFFECT, a, 0, 0, 0);
            m_slotEffect1 = StartEffectById(int(a), 0, 0, 0, 0);
        }
        if (m_slotEffect1)
            EffectServices().SendMsg(m_slotEffect1, this, kEffectMsgSetValue, b, 0, 0);
        break;
    case AM_SLOT_EFFECT2:
        // Unlike the first slot, a filled second slot is never restarted, whatever id is sent.
        if (!m_slotEffect2)
            m_slotEffect2 = StartEffectById(int(a), 0, 0, 0, 0);
        if (m_slotEffect2)
            EffectServices().SendMsg(m_slotEffect2, this, kEffectMsgSetValue, b, 0, 0);
        break;
    case AM_END_EFFECT:
        if (sender && IsParticleType(int(a))) {
            if (const int owner = ParticleOwnerOf(sender))
                EffectServices().DeleteEffect(owner, int(a));
            break;
        }
        DropNullEntries();
        for (CVelEffect* effect : m_effectList)
            if (EffectServices().EffectId(effect) == int(a)) {
                LetGo(effect);
                // LetGo has just erased from the list being walked, so the loop must stop here;
                // one message ends at most one listed effect.
                break;
            }
        break;
    case AM_QUERY_EFFECT: {
        // The id is both input and answer: it is overwritten with -1 when the effect is running
        // and left as it was otherwise.
        auto* id = reinterpret_cast<int*>(a);
        if (!id)
            break;
        bool found = false;
        if (sender && IsParticleType(*id)) {
            const int owner = ParticleOwnerOf(sender);
            found = owner > 0 && EffectServices().HasEffect(owner, *id);
        } else {
            DropNullEntries();
            found = HasEffect(*id);
        }
        if (found)
            *id = -1;
        break;
    }
    case AM_EFFECT_VALUE: {
        DropNullEntries();
        // Walks a copy, because an effect may report its end while handling the message and so
        // change m_effectList. Every effect with the id gets the value, not just the first.
        const std::vector<CVelEffect*> listed = m_effectList;
        for (CVelEffect* effect : listed)
            if (EffectServices().EffectId(effect) == int(a))
                EffectServices().SendMsg(effect, this, kEffectMsgIdValue, a, b, 0);
        break;
    }
    default:
        break;
    }
    return 0;
}
