// The actor packets that change how an actor looks or what it shows: emotions, look parts,
// position jumps, effects by kind or id, spheres, two actors locked together, a speech text,
// battleground teams and marks, and the progress bar over the player.

#include <cstring>
#include <iterator>

#include "actors/able_to_make_effect.h"
#include "actors/game_actor.h"
#include "actors/skill.h"
#include "effects/byid/vel_effect.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/packet_actors.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "session/state_bits.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "world/world.h"

namespace {

// Kinds 0 to 8, which is both the length of kLookSteps and the bound OnLookChange tests before it
// indexes that table. A new kind needs a new step at the end and a higher count here.
constexpr int kLookKinds = 9;
constexpr int kWeddingEffect = 347;
// The same number as kDefaultSphereEffect, so for an actor without a row in kSphereJobs,
// OnShieldSpheres and the two sphere handlers end and start the very same effect.
constexpr int kShieldSpheres = 228;
constexpr int kActorSayBuffer = 256;
// Bytes before the speech text: the packet id at 0, the declared length at 2 and the actor id at
// 4.
constexpr int kActorSayHeader = 8;
constexpr int kLockAction = 96;
constexpr uint32_t kLockHeldMs = 99999999;
constexpr int kDarkened = 64;
constexpr int kLit = 255;

// The effect of an effect kind; the kinds without a row show nothing.
struct EffectKindRow {
    uint32_t kind;
    int effectId;
};
// Kind 4 has no row, so a packet with it starts no effect, while kind 5 starts effect 305. Each
// kind stands here once, as OnActorEffectKind does not stop at its first match.
constexpr EffectKindRow kEffectKinds[] = {{0, 371}, {1, 158}, {2, 155}, {3, 154}, {5, 305},
                                          {6, 306}, {7, 338}, {8, 337}, {9, 582}};

// The sphere effect of an actor by its sprite job.
struct SphereJobRow {
    int job;
    int effectId;
};
constexpr SphereJobRow kSphereJobs[] = {{4038, 504}, {24, 629}};
constexpr int kDefaultSphereEffect = 228;

// Looks the sprite job up in kSphereJobs: 4038 gives 504, 24 gives 629 and any other job the
// default 228. Both sphere handlers take the id from here, so that the effect they end or test for
// is the one they start.
int SphereEffectOf(const CGameActor& actor) {
    const int job = actor.SpriteJobOf();
    for (const SphereJobRow& row : kSphereJobs)
        if (row.job == job)
            return row.effectId;
    return kDefaultSphereEffect;
}

bool IsHidden(const CGameActor& actor) {
    return IsStateBit1(actor.m_effectState) || IsStateBit2(actor.m_effectState);
}

bool EffectsOn() {
    return g_session.isEffectOn != 0;
}

void EndEffect(CGameActor& actor, int effectId) {
    actor.SendMsg(nullptr, AM_END_EFFECT, effectId, 0, 0, 0);
}

// The effect started with the count as its parameter.
void StartSphereEffect(CGameActor& actor, int effectId, int count) {
    CVelEffect* effect = actor.StartEffectById(effectId, 0, 0, 0, 0);
    if (!effect)
        return;
    // The effect gets a bare pointer to this local array, which is gone once the function returns,
    // so the count has to be read while the message is handled.
    const float parameter[3] = {float(count), 0.0f, 0.0f};
    effect->SendMsg(&actor, kEffectMsgSetTarget, reinterpret_cast<intptr_t>(parameter), 0, 0, 0);
}

// ---- look changes, one step per kind

void SetOwnLook(int kind, int value) {
    CGameSession& s = g_session;
    // OwnLookCopy is asked first; kinds 0 and 8 are handled below only when it has no field for
    // them, and any other kind without a field is dropped.
    if (int* copy = OwnLookCopy(s, kind)) {
        *copy = value;
    } else if (kind == 0) {
        // An own body palette of 2 or more survives a job change; 0 and 1 fall back to 0.
        // CopyOwnSprite in the sprite packets keeps the same limit but picks 0 or 1 by the job.
        if (s.m_ownBodyPalette < 2)
            s.m_ownBodyPalette = 0;
        s.SetPlayerJob(value);
    } else if (kind == 8) {
        s.m_ownShield = value;
    }
}

using LookStep = void (*)(CGameActor& actor, int value);
// The look kind is the index, so the order of the steps is part of the packet format. A new job or
// head is set before UpdateImf and the palette refreshes, which work on the actor as it then is; a
// job refreshes both palettes, a head its own alone.
constexpr LookStep kLookSteps[kLookKinds] = {
    [](CGameActor& a, int v) {
        a.SetJob(v);
        a.UpdateImf();
        a.RefreshHeadPalette();
        a.RefreshBodyPalette();
    },
    [](CGameActor& a, int v) {
        a.SetHead(v);
        a.UpdateImf();
        a.RefreshHeadPalette();
    },
    [](CGameActor& a, int v) { a.SetWeapon(v); },
    [](CGameActor& a, int v) { a.SetAccessory1(v); },
    [](CGameActor& a, int v) { a.SetAccessory2(v); },
    [](CGameActor& a, int v) { a.SetAccessory3(v); },
    [](CGameActor& a, int v) { a.SetHeadPalette(v); },
    [](CGameActor& a, int v) { a.SetBodyPalette(v); },
    [](CGameActor& a, int v) { a.SetShield(v); },
};

// ---- locks

void Darken(CGameActor& actor, bool on) {
    actor.m_isDarkened = on;
    // All three colour values get the same shade, so the actor turns darker without a change of
    // tint: 64 while locked, 255 when released.
    const int shade = on ? kDarkened : kLit;
    actor.SetColor(-1, shade, shade, shade);
}

} // namespace

void OnEmotion(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    // A filtered id loses its emotion before any actor is looked up.
    if (g_session.IsIdFiltered(int(id)))
        return;
    if (CGameActor* actor = PacketActor(mode, id))
        actor->SendMsg(nullptr, AM_EMOTION, packet.U8(6), 0, 0, 0);
}

void OnLookChange(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    const int kind = packet.U8(6);
    // The value is a single byte here, so 0 to 255; OnSpriteChange is the form that carries four
    // bytes.
    const int value = packet.U8(7);
    // Has to stay ahead of the table access below, since the packet's byte can be as high as 255.
    // It also keeps an unknown kind away from the own copies.
    if (kind >= kLookKinds)
        return;
    // The session's copy is written before the actor is looked up, so it follows the packet even
    // when the player has no actor at that moment.
    if (id == g_session.m_accountId)
        SetOwnLook(kind, value);
    CGameActor* actor = PacketActor(mode, id);
    if (!actor) {
        // An id without an actor may belong to a ground skill object; of the look kinds, only a
        // job change means something to it.
        CSkill* skill = mode.m_world ? mode.m_world->GetSkill(id) : nullptr;
        if (skill && kind == 0)
            skill->SendMsg(nullptr, CSkill::kMsgChangeJob, value, 0, 0, 0);
        return;
    }
    kLookSteps[kind](*actor, value);
}

void OnActorSetPosition(CGameMode& mode, const PacketIn& packet) {
    CGameActor* actor = PacketActor(mode, packet.U32(2));
    if (!actor)
        return;
    float x = 0, z = 0;
    // The cell numbers are signed 16-bit values, and CellToWorld fills x and z only. The height
    // comes from the ground data below; without that data the actor keeps its old y.
    mode.CellToWorld(int16_t(packet.U16(6)), int16_t(packet.U16(8)), x, z);
    actor->m_pos.x = x;
    actor->m_pos.z = z;
    if (const C3dAttr* attr = mode.m_world->m_attr)
        actor->m_pos.y = attr->GetHeight(x, z);
}

void OnActorEffectKind(CGameMode& mode, const PacketIn& packet) {
    CGameActor* actor = WorldActor(mode, packet.U32(2));
    if (!actor)
        return;
    const uint32_t kind = packet.U32(6);
    for (const EffectKindRow& row : kEffectKinds)
        if (row.kind == kind)
            actor->StartEffectById(row.effectId, 0, 0, 0, 0);
}

void OnActorEffect(CGameMode& mode, const PacketIn& packet) {
    // Unlike OnActorEffectKind, the packet names the effect id itself, so no table stands between
    // the two.
    if (CGameActor* actor = PacketActor(mode, packet.U32(2)))
        actor->StartEffectById(int(packet.U32(6)), 0, 0, 0, 0);
}

void OnWeddingEffect(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    if (!EffectsOn() || id == 0)
        return;
    if (CGameActor* actor = PacketActor(mode, id))
        actor->StartEffectById(kWeddingEffect, 0, 0, 0, 0);
}

void OnSpheres(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    CGameActor* actor = EffectsOn() ? PacketActor(mode, id) : nullptr;
    if (!actor)
        return;
    const int effectId = SphereEffectOf(*actor);
    // The running spheres end before the new count starts, so a repeated packet replaces them
    // instead of adding a second set. For job 24 and a count of 5, effect 629 ends and starts
    // again with {5, 0, 0}. An id of 0 only ends them, and a hidden actor gets none back.
    EndEffect(*actor, effectId);
    if (id == 0)
        return;
    if (IsHidden(*actor))
        EndEffect(*actor, effectId);
    else
        StartSphereEffect(*actor, effectId, int16_t(packet.U16(6)));
}

void OnSpheres2(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    CGameActor* actor = EffectsOn() ? PacketActor(mode, id) : nullptr;
    if (!actor)
        return;
    const int effectId = SphereEffectOf(*actor);
    // Nothing is ended here for a visible actor: spheres already running stay with the count they
    // have, and the packet's count matters only when the effect is missing. This is the difference
    // from OnSpheres, which starts afresh each time.
    if (IsHidden(*actor))
        EndEffect(*actor, effectId);
    else if (!actor->HasEffect(effectId) && id != 0)
        StartSphereEffect(*actor, effectId, int16_t(packet.U16(6)));
}

void OnShieldSpheres(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    CGameActor* actor = EffectsOn() ? PacketActor(mode, id) : nullptr;
    if (!actor)
        return;
    EndEffect(*actor, kShieldSpheres);
    if (id == 0)
        return;
    if (IsHidden(*actor)) {
        EndEffect(*actor, kShieldSpheres);
        return;
    }
    const bool keepExisting = packet.U16(8) != 0;
    if (keepExisting && actor->HasEffect(kShieldSpheres))
        return;
    StartSphereEffect(*actor, kShieldSpheres, int16_t(packet.U16(6)));
}

void OnActorMessage144(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    // The own id is resolved by PacketActor and every other id by the session's FindActor;
    // OnElementSpheres splits them the same way.
    CGameActor* actor =
        id == g_session.m_accountId ? PacketActor(mode, id) : g_session.FindActor(id);
    if (actor)
        actor->SendMsg(nullptr, AM_DASH, int16_t(packet.U16(6)), int16_t(packet.U16(8)), 0, 0);
}

void OnElementSpheres(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    CGameActor* actor =
        id == g_session.m_accountId ? PacketActor(mode, id) : g_session.FindActor(id);
    // Both values are read as signed, so 0xFFFF arrives as -1.
    if (actor)
        actor->SetSpiritSpheres(int16_t(packet.U16(6)), int16_t(packet.U16(8)));
}

void OnActorsLocked(CGameMode& mode, const PacketIn& packet) {
    CGameActor* holder = PacketActor(mode, packet.U32(2));
    CGameActor* held = PacketActor(mode, packet.U32(6));
    // A value other than 0 locks and needs both actors, or neither is touched. A 0 releases, and
    // there each actor is handled alone, so one is still freed when the other is no longer found.
    if (packet.U32(10) != 0) {
        if (!holder || !held)
            return;
        holder->SetAction(kLockAction, 4, 4, kLockAction, 4, 1, kLockHeldMs, 0);
        Darken(*holder, true);
        held->m_isHeld = 1;
        Darken(*held, true);
        return;
    }
    if (holder) {
        // The same action as for the lock, with 1 in place of kLockHeldMs, so that the long hold
        // is replaced by one that runs out at once.
        holder->SetAction(kLockAction, 4, 4, kLockAction, 4, 1, 1, 0);
        Darken(*holder, false);
    }
    if (held) {
        held->m_isHeld = 0;
        Darken(*held, false);
    }
}

void OnActorSay(CGameMode& mode, const PacketIn& packet) {
    const size_t declared = packet.U16(2);
    // The smaller of the declared and the received length counts, so the copy never reads past the
    // packet: 300 declared with 40 received gives 40, which leaves 32 bytes of text.
    const size_t length = declared < packet.Length() ? declared : packet.Length();
    if (length <= size_t(kActorSayHeader))
        return;
    CGameActor* actor = PacketActor(mode, packet.U32(4));
    if (!actor)
        return;
    char text[kActorSayBuffer] = {};
    size_t n = length - kActorSayHeader;
    // At most 255 bytes are copied into the zeroed buffer, so its last byte stays 0 and ends the
    // text even when the packet brings no zero.
    if (n > size_t(kActorSayBuffer - 1))
        n = kActorSayBuffer - 1;
    std::memcpy(text, packet.At(kActorSayHeader), n);
    actor->SendMsg(nullptr, AM_CHAT_BALLOON, reinterpret_cast<intptr_t>(text), 0, 0, 0);
}

void OnActorTeam(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    const uint8_t team = packet.U8(30);
    // The own packet only sets the team that later packets are compared with. With an own team of
    // 1, an actor arriving with team 2 gets the word mark, and one with team 1 loses any mark it
    // had.
    if (id == g_session.m_accountId) {
        g_session.m_ownTeam = team;
        return;
    }
    CGameActor* actor = WorldActor(mode, id);
    if (!actor)
        return;
    actor->m_teamNumber = team;
    if (team != g_session.m_ownTeam) {
        mode.AttachWordDisplayWnd(actor);
        return;
    }
    // The word mark hangs over actors of the other team only.
    if (UIWindow* mark = actor->m_wordWnd) {
        // The actor's pointer is cleared before the window goes, so it never refers to a removed
        // one. The manager is asked first, as it may no longer hold this window.
        actor->m_wordWnd = nullptr;
        if (g_windowMgr.HasWindow(mark))
            g_windowMgr.RemoveWindow(mark);
    }
}

void OnActorMarkValue(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    const uint16_t value = packet.U16(6);
    // The own character's mark value is the server's alone: nothing here shows it.
    if (id == g_session.m_accountId)
        return;
    // The value is only stored on the actor; no message or window follows from it here.
    if (CGameActor* actor = WorldActor(mode, id))
        actor->m_markValue2 = value;
}

void OnProgressStart(CGameMode& mode, const PacketIn& packet) {
    CGameActor* player = mode.m_world ? mode.m_world->m_player : nullptr;
    if (!player)
        return;
    // The packet's value is scaled by 1000 for the cast bar, so 5 is sent as 5000. The widening to
    // intptr_t comes before the multiplication.
    player->SendMsg(nullptr, AM_CAST_BAR, intptr_t(packet.U32(6)) * 1000, 0, 0, 0);
    g_session.m_progressBarFlag = 1;
}

void OnProgressCancel(CGameMode& mode, const PacketIn&) {
    if (CGameActor* player = mode.m_world ? mode.m_world->m_player : nullptr)
        player->SendMsg(nullptr, AM_CAST_BAR_OFF, 0, 0, 0, 0);
}
