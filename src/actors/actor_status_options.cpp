// The three state words of an actor (body, effect and health) shown as looks, the periodic
// status visuals, the party mark and the spirit spheres.

#include <iterator>

#include "actors/actor_windows.h"
#include "actors/effect_services.h"
#include "actors/game_actor.h"
#include "actors/own_status_visuals.h"
#include "platform/clock.h"
#include "render/world/node_render_flag.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "session/member_info.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

// n counts from the lowest bit and must stay within 0 to 31, since a wider shift is undefined.
// Bit(0x40, 6) is true.
bool Bit(uint32_t bits, int n) {
    return (bits >> n) & 1u;
}

// The option bits of the player characters' mounts, in the order they are announced.
constexpr int kMountBits[] = {19, 23, 24, 25, 26, 21, 22, 5, 15};
constexpr int kMsgMountOn = 105;
constexpr int kMsgMountOff = 106;
constexpr int kMsgHidden = 35;
constexpr int kShadowEffect = 159;
constexpr int kSightEffect = 22;
constexpr int kSightEffect2 = 33;
constexpr int kPoisonEffect = 335;
constexpr int kBlindEffect = 334;
constexpr int kPartyMarkEffect = 160;
// Stored in m_statusTick while no effect bit is set, so that any lifetime up to 36000 counts as
// already over when bit 0 or 13 comes on and the first pulse starts at once.
constexpr int kQuietTick = 36000;

// The spirit-sphere effects by kind 1 to 4; any other kind shows the plain spheres.
constexpr int kSphereEffects[] = {737, 738, 735, 736};
constexpr int kPlainSpheres = 228;

void ClearPendingAction() {
    if (CGameServices* mode = GameServices())
        mode->ClearPendingAction();
}

} // namespace

// a must point at an ActorStatusOptions record; null changes nothing. Updates arriving this way
// are always announced.
intptr_t CGameActor::OnStatusOptions(CGameObject*, int, intptr_t a, intptr_t, intptr_t, intptr_t) {
    const auto* record = reinterpret_cast<const ActorStatusOptions*>(a);
    if (!record)
        return 0;
    SetStatusOptions(record->bodyState, uint32_t(record->effectState),
                     uint32_t(record->healthState), 1);
    m_pickTag = record->pickTag;
    return 0;
}

// Reads m_effectState after SetStatusOptions has replaced it, so the companion is switched off
// according to the new bit 4, not the old one. The window handles are nulled because the manager
// deletes the windows; a second call then finds nothing to remove.
void CGameActor::HideAttached() {
    if (m_cartKind > 0)
        SendMsg(this, AM_CART_OFF, 0, 0, 0, 0);
    if (Bit(m_effectState, 4))
        SendMsg(this, AM_COMPANION_OFF, 0, 0, 0, 0);
    if (m_emblemWnd && g_session.GetMapAttackFlag()) {
        ActorWindows().RemoveWindow(m_emblemWnd);
        m_emblemWnd = nullptr;
    }
    if (m_wordWnd) {
        ActorWindows().RemoveWindow(m_wordWnd);
        m_wordWnd = nullptr;
    }
}

// Counterpart of HideAttached, again judged by the new m_effectState. The word window is not made
// again here, whereas the aura is sent again whenever m_auraShown is set.
void CGameActor::ShowAttached() {
    if (m_cartKind > 0)
        SendMsg(this, AM_CART_ON, 0, 0, 0, 0);
    if (Bit(m_effectState, 4))
        SendMsg(this, AM_COMPANION_ON, 0, 0, 0, 0);
    AttachEmblem();
    if (m_auraShown)
        SendMsg(this, AM_AURA, 0, 0, 0, 0);
}

void CGameActor::LoseShadow() {
    m_hasShadow = 0;
    SendMsg(nullptr, AM_END_EFFECT, kShadowEffect, 0, 0, 0);
    SendMsg(this, kMsgHidden, 0, 0, 0, 0);
}

// The three words are stored first because the helpers called below read the members. Body and
// effect are then handled by what changed, health by its full value on every call. announce gates
// the smoke, the sounds of entering a state and the effects started with them, but not the sight
// wave or the sounds of leaving a body state.
void CGameActor::SetStatusOptions(int body, uint32_t effect, uint32_t health, int announce) {
    const int oldBody = m_bodyState;
    const uint32_t oldEffect = m_effectState;
    m_bodyState = body;
    m_effectState = effect;
    m_healthState = health;
    const bool own = IsLocalPlayer();
    // These viewers keep seeing the shadow when bit 1 or 2 comes on; bit 6 removes it regardless.
    const bool seenThrough = own || g_session.IsPrivilegedAccount(7);
    auto changed = [&](int n) { return Bit(oldEffect, n) != Bit(effect, n); };
    // True only for a bit going from 0 to 1: from 0x1 to 0x2001, bit 13 qualifies and bit 0 does
    // not.
    auto becameSet = [&](int n) { return changed(n) && Bit(effect, n); };

    if ((becameSet(0) && CurrentWorld()) || becameSet(13))
        PlayWaveHere("effect\\EF_Sight.wav");

    if (changed(1)) {
        RemoveStatusEffects();
        if (Bit(effect, 1)) {
            if (announce) {
                SendMsg(this, AM_SMOKE, 0, 0, 0, 0);
                if (SpriteJobOf() != 25)
                    StartEffect(16);
            }
            // Bit 1 clears only the body flag, while bit 2 further down clears m_isVisible as
            // well.
            m_isVisibleBody = 0;
            if (!seenThrough)
                LoseShadow();
            HideAttached();
        } else {
            if (announce) {
                SendMsg(this, AM_SMOKE, 0, 0, 0, 0);
                ClearPendingAction();
            }
            m_isVisibleBody = 1;
            // Bits 1 and 2 never take the own character's shadow, so there is none to give back.
            if (!own)
                m_hasShadow = 1;
            ShowAttached();
        }
    }
    if (changed(2)) {
        RemoveStatusEffects();
        if (Bit(effect, 2)) {
            m_isVisibleBody = 0;
            m_isVisible = 0;
            if (!seenThrough)
                LoseShadow();
            HideAttached();
        } else {
            m_isVisibleBody = 1;
            m_isVisible = 1;
            if (!own)
                m_hasShadow = 1;
            ShowAttached();
        }
    }
    if (changed(4))
        SendMsg(this, Bit(effect, 4) ? AM_COMPANION_ON : AM_COMPANION_OFF, 0, 0, 0, 0);
    if (changed(20))
        SendMsg(this, Bit(effect, 20) ? AM_MOUNT_ON : AM_CART_OFF2, 0, 0, 0, 0);
    // The message does not say which bit changed; a receiver has to look at m_effectState, which
    // already holds the new word.
    for (int n : kMountBits)
        if (changed(n))
            SendMsg(this, Bit(effect, n) ? kMsgMountOn : kMsgMountOff, 0, 0, 0, 0);
    // Unlike bits 1 and 2, this one takes the shadow from the own character too and leaves
    // m_isVisibleBody alone.
    if (changed(6)) {
        RemoveStatusEffects();
        if (Bit(effect, 6)) {
            m_hasShadow = 0;
            // Staff who may see hidden actors still see them (what is drawn only).
            if (g_session.IsPrivilegedAccount(8)) {
                m_isVisible = 1;
            } else {
                m_isVisible = 0;
                SendMsg(nullptr, AM_END_EFFECT, kShadowEffect, 0, 0, 0);
            }
            HideAttached();
        } else {
            m_isVisible = 1;
            m_hasShadow = 1;
            ShowAttached();
        }
    }

    // Leaving must come before entering, because both write the same freeze and colour fields.
    // Going from 2 to 1, the first call thaws the actor and resets it to white, then the second
    // freezes it again at 64, 64, 64; the other way round it would end up thawed and white.
    if (body != oldBody) {
        LeaveBodyState(oldBody);
        EnterBodyState(body, announce);
    }
    // Runs after the body state so that a health tint wins: body 1 with health 0x01 is first
    // coloured 64, 64, 64 and ends as 255, 128, 255.
    ShowHealthState(health, announce);

    if (body == 0) {
        m_isMotionFreezed = 0;
        // 0x83 joins the health bits that tint the actor (0x01, 0x02 and 0x80). ShowHealthState
        // never removes a tint itself, so this is where it goes: health 0x04 gives 0 and resets to
        // white, 0x82 stays tinted. A new tinting bit has to be added to the mask.
        if ((health & 0x83) == 0 && body != 1 && body != 2 && body != 6) {
            m_isColorLocked = 0;
            SetColor(-1, 255, 255, 255);
        }
    }
    // Counts the own character's status updates. The visuals are applied once, in the call that
    // finds the counter at 2; it then becomes 3 and this block stays idle.
    if (own && g_enterCount <= 2) {
        if (g_enterCount == 2)
            ApplyOwnStatusVisuals(this);
        ++g_enterCount;
    }
}

// Body 2 undoes its own freeze and tint here. Body 1 does not: when the new body is 0, the end of
// SetStatusOptions clears them.
void CGameActor::LeaveBodyState(int body) {
    switch (body) {
    case 1:
        PlayWaveHere("_stone_explosion.wav");
        ClearPendingAction();
        break;
    case 2:
        SendMsg(this, AM_ICE_MARK_OFF, 0, 0, 0, 0);
        SendMsg(this, AM_ICE_BREAK, 0, 0, 0, 0);
        PlayWaveHere("_frozen_explosion.wav");
        m_isMotionFreezed = 0;
        m_isColorLocked = 0;
        m_isMotionFinished = 1;
        SetColor(-1, 255, 255, 255);
        ClearPendingAction();
        break;
    case 3:
        SendMsg(this, AM_STUN_MARK_OFF, 0, 0, 0, 0);
        ClearPendingAction();
        break;
    case 4:
        SendMsg(this, AM_SLEEP_MARK_OFF, 0, 0, 0, 0);
        ClearPendingAction();
        break;
    case 7:
        SendMsg(this, AM_EFFECT_790_OFF, 0, 0, 0, 0);
        break;
    default:
        break;
    }
}

// Bodies 1 and 2 freeze the motion and lock a tint, 6 only locks a tint, and 3, 4 and 7 only
// switch a mark or effect on. Any other value changes nothing.
void CGameActor::EnterBodyState(int body, int announce) {
    switch (body) {
    case 1:
        m_isMotionFreezed = 1;
        m_isColorLocked = 1;
        m_isMotionFinished = 1;
        SetColor(-1, 64, 64, 64);
        break;
    case 2:
        SendMsg(this, AM_ICE_MARK_ON, 0, 0, 0, 0);
        m_isMotionFreezed = 1;
        m_isColorLocked = 1;
        m_isMotionFinished = 1;
        SetColor(-1, 0, 128, 255);
        if (announce)
            PlayWaveHere("_stonecurse.wav");
        break;
    case 3:
        SendMsg(this, AM_STUN_MARK_ON, 0, 0, 0, 0);
        if (announce)
            PlayWaveHere("_stun.wav");
        break;
    case 4:
        SendMsg(this, AM_SLEEP_MARK_ON, 0, 0, 0, 0);
        break;
    case 6:
        m_isColorLocked = 1;
        SetColor(-1, 128, 128, 128);
        break;
    case 7:
        SendMsg(this, AM_EFFECT_790_ON, 0, 0, 0, 0);
        break;
    default:
        break;
    }
}

// Works from the current bits, not from changes, so repeated updates send the same mark messages
// again. Later bits override earlier tints: with 0x03 the actor is first 255, 128, 255 and ends as
// 200, 50, 50.
void CGameActor::ShowHealthState(uint32_t health, int announce) {
    const bool own = IsLocalPlayer();
    if (health & 0x81) {
        if (own)
            g_session.m_poisonFlag = 1;
        m_isColorLocked = 1;
        SetColor(-1, 255, (health & 0x80) ? 50 : 128, 255);
        if (announce) {
            PlayWaveHere("_poison.wav");
            // Updates repeat while the bit stays set; the HasEffect test keeps a second copy from
            // starting.
            if (own && !HasEffect(kPoisonEffect))
                StartEffect(kPoisonEffect);
        }
    } else if (own) {
        // The flags are the own character's: another actor's health leaves them alone.
        if (g_session.m_poisonFlag == 1)
            SendMsg(nullptr, AM_END_EFFECT, kPoisonEffect, 0, 0, 0);
        g_session.m_poisonFlag = 0;
    }
    if (health & 0x02) {
        SendMsg(this, AM_CURSE_MARK_ON, 0, 0, 0, 0);
        SetColor(-1, 200, 50, 50);
        m_isColorLocked = 1;
        if (announce)
            PlayWaveHere("_curse.wav");
    } else {
        SendMsg(this, AM_CURSE_MARK_OFF, 0, 0, 0, 0);
    }
    if (health & 0x04) {
        if (announce)
            PlayWaveHere("_silence.wav");
        SendMsg(this, AM_SILENCE_MARK_ON, 0, 0, 0, 0);
    } else {
        SendMsg(this, AM_SILENCE_MARK_OFF, 0, 0, 0, 0);
    }
    SendMsg(this, (health & 0x20) ? AM_MSG_MARK_ON : AM_MSG_MARK_OFF, 0, 0, 0, 0);
    if ((health & 0x08) && announce)
        PlayWaveHere("_confusion.wav");
    // g_nodeRenderFlag is one global for the whole scene, so only the own character may set or
    // clear it.
    if (health & 0x10) {
        if (own)
            g_nodeRenderFlag = 1;
        if (announce) {
            PlayWaveHere("_blind.wav");
            if (own && !HasEffect(kBlindEffect))
                StartEffect(kBlindEffect);
        }
    } else if (own) {
        if (g_nodeRenderFlag == 1)
            SendMsg(nullptr, AM_END_EFFECT, kBlindEffect, 0, 0, 0);
        g_nodeRenderFlag = 0;
    }
}

void CGameActor::ProcessStatusVisuals() {
    // The display flags last until the actor has been drawn once and at least one frame step has
    // passed.
    if (g_frameSteps > 0 && m_isDrawn == 1) {
        m_displayFlags = 0;
        m_isDrawn = 0;
    }
    if (m_effectState == 0) {
        m_statusTick = kQuietTick;
        return;
    }
    // Cycles through 1 to 10, moving on every 16 ms: at 1000 ms, 1000 / 16 is 62, 62 % 10 is 2, so
    // the phase is 3.
    const int phase = int(platform::timeGetTime() / 16 % 10 + 1);
    auto due = [&](int effectId) {
        // The comparison is unsigned, so a negative lifetime turns into a huge number and the
        // effect is not due.
        return uint32_t(m_statusTick) >= uint32_t(EffectServices().Lifetime(effectId));
    };
    if (Bit(m_effectState, 0) && due(kSightEffect)) {
        m_statusTick = 0;
        StartCountedEffect(kSightEffect, phase, 0);
    }
    if (Bit(m_effectState, 13) && due(kSightEffect2)) {
        m_statusTick = 0;
        StartCountedEffect(kSightEffect2, phase, 0);
    }
    // Counts calls, not milliseconds. Both sight effects share this counter, so starting either
    // one restarts the wait for both.
    ++m_statusTick;
}

// Does nothing unless one of the two map attack flags is set. The mark goes on when id is the
// account id of a party member, and is not started twice.
void CGameActor::ShowPartyMark(uint32_t id) {
    if (!g_session.GetMapAttackFlag() && !g_session.GetMapAttackFlag2())
        return;
    const int count = g_session.GetPartyMemberCount();
    for (int i = 0; i < count; ++i)
        if (uint32_t(g_session.GetPartyMemberAt(size_t(i)).m_accountId) == id) {
            if (!HasEffect(kPartyMarkEffect))
                StartEffect(kPartyMarkEffect);
            return;
        }
}

void CGameActor::SetSpiritSpheres(int kind, int count) {
    // Sent as the actor, so that spheres shown as particles go as well as effect instances.
    for (int id : {kPlainSpheres, 737, 738, 735, 736})
        SendMsg(this, AM_END_EFFECT, id, 0, 0, 0);
    if (count < 1 || Bit(m_effectState, 1) || Bit(m_effectState, 2))
        return;
    m_spiritKind = kind;
    m_spiritCount = count;
    // Kinds start at 1 and the table at 0, so kind 3 picks kSphereEffects[2], which is 735.
    const bool known = kind >= 1 && kind <= int(std::size(kSphereEffects));
    CEffectServices& effects = EffectServices();
    if (effects.HasEffectType(kPlainSpheres)) {
        // Here kind 5 shows the plain spheres and any other unlisted kind shows nothing, whereas
        // the fallback at the end shows the plain spheres for every unlisted kind.
        const int type = known ? kSphereEffects[kind - 1] : kind == 5 ? kPlainSpheres : -1;
        if (type < 0)
            return;
        CEffect* effect = effects.CreateEffect(int(m_gid), type, m_pos.x, m_pos.y, m_pos.z, 0);
        effects.SetOrbCount(effect, count);
        return;
    }
    StartEffectAt(known ? kSphereEffects[kind - 1] : kPlainSpheres, float(count), 0.0f, 0.0f);
}
