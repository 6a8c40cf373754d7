// The sound and the effect shown on an actor that used an item.

#include "actors/able_to_make_effect.h"
#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/sound_play_wave.h"
#include "app/window_mgr_messages.h"
#include "effects/particles/effect_mgr.h"
#include "gamemode/game_mode.h"
#include "gamemode/item_use_effect_table.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "world/world.h"

namespace {

// An item that also tells its user a note, by the user's job.
constexpr int kNoteItem = 12563;
constexpr int kNoteMsg = 1795;
constexpr int kNoteMsgOtherJobs = 1796;
constexpr int kNoteOtherJobsFirst = 4054;
constexpr int kNoteOtherJobsLast = 4112;
constexpr uint32_t kNoteColour = 0xFFFF00;
constexpr intptr_t kNoteChannel = 7;

constexpr int kSoundFar = 250;
constexpr int kSoundNear = 40;

// A particle effect when the manager knows the id, else the actor's effect instance.
void StartItemEffect(CGameActor& actor, int effectId) {
    if (g_effectMgr && g_effectMgr->HasEffectType(effectId)) {
        g_effectMgr->CreateEffect(int(actor.m_gid), effectId, actor.m_pos.x, actor.m_pos.y,
                                  actor.m_pos.z, 0);
        return;
    }
    actor.StartEffectById(effectId, 0, 0, 0, 0);
}

void TellNote() {
    const int job = g_session.m_job;
    const int msg =
        job >= kNoteOtherJobsFirst && job <= kNoteOtherJobsLast ? kNoteMsgOtherJobs : kNoteMsg;
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(msg)), kNoteColour,
                        kNoteChannel, 0);
}

} // namespace

void CGameMode::PlayItemUseEffect(int itemId, int actorId) {
    if (!m_world)
        return;
    CGameActor* actor = nullptr;
    if (uint32_t(actorId) == g_session.m_accountId) {
        actor = m_world->m_player;
        if (actor && itemId == kNoteItem)
            TellNote();
    } else {
        actor = m_world->GetActor(uint32_t(actorId));
    }
    if (!actor)
        return;
    const ItemUseEffect use = FindItemUseEffect(itemId);
    if (use.sound)
        PlayWave(use.sound, 0, 0, 0, kSoundFar, kSoundNear, 1.0f);
    for (int once : use.atOnce)
        if (once > 0)
            StartItemEffect(*actor, once);
    if (use.effect < 1)
        return;
    // One effect of an id runs at a time: the running one ends first. The count bounds the
    // loop should an effect not let go.
    for (size_t tries = actor->m_effectList.size(); tries > 0 && actor->HasEffect(use.effect);
         --tries)
        actor->SendMsg(nullptr, AM_END_EFFECT, use.effect, 0, 0, 0);
    StartItemEffect(*actor, use.effect);
}
