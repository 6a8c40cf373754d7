// Status changes of actors: the actor shows the status, the own running statuses are kept for
// the icons with their wipe timers, the player and the online party members are told in the
// chat, and a few statuses act on the player.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/able_to_make_effect.h"
#include "actors/actor_messages.h"
#include "actors/player.h"
#include "app/sound_play_wave.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/packet_actors.h"
#include "gamemode/packets/status_change_table.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "platform/clock.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/skill_cooldowns.h"
#include "session/status_timers.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/cooltimer_mgr.h"

namespace {

// Turns three status packets into one StatusChange record and runs them all through
// RunStatusChange. There another actor is shown the status at once, while the own change updates
// the session's timer list, is looked up in the status table, acts on the player, prints its text
// and reaches the player's actor near the end. Changes of others go on to the chat just for online
// party members. The plain form has no time or values, so several steps depend on the form. Timer
// entries and their expiry must use the same clock.
constexpr uint32_t kNoEndRemaining = 9999;
constexpr uint32_t kOnColour = 0xFFFF00;
constexpr uint32_t kOffColour = 0x0000FF;
constexpr int kOwnChannel = 7;
constexpr int kMemberChannel = 9;
constexpr int kMemberPrefixMsg = 1275;
constexpr int kBarCooldownStatus = 46;
constexpr int kBarCooldownSkill = 577;
// The statuses the plain form may hold more than once.
constexpr int kStackedStatusA = 40, kStackedStatusB = 42;
// Effects the orb status 339 shows, one at a time.
constexpr int kOrbEffectBase = 757, kOrbEffectFirst = 758, kOrbEffectLast = 767;

// A playback runs on the replay's clock.
uint32_t StatusClock() {
    return g_isReplayPlayback ? CReplayMgr::GetInstance()->GetReplayTime()
                              : platform::timeGetTime();
}

// The defaults describe a plain change: OnStatusChange sets just id, actor and direction, and
// leaves time and values at 0.
struct StatusChange {
    uint32_t actorId = 0;
    bool on = false;
    int statusId = 0;
    uint32_t remaining = 0;
    int32_t value1 = 0, value2 = 0;
    StatusForm form = StatusForm::kPlain;
    // The value actor message 110 carries.
    int32_t ShownValue() const { return form == StatusForm::kPlain ? 0 : value1; }
};

void EraseTimers(int statusId, bool alsoWipe) {
    // All entries of the id go, not just the first, so stacked entries vanish together. The wipe
    // is touched only when an entry was really removed.
    bool erased = false;
    std::erase_if(g_statusTimers, [&](const StatusTimer& t) {
        const bool match = t.statusId == statusId;
        erased |= match;
        return match;
    });
    if (erased && alsoWipe)
        if (CCooltimerMgr* cooltimers = CCooltimerMgr::GetInstance())
            cooltimers->m_statusTimers.erase(statusId);
}

void RecordOwnStatus(const StatusChange& c, uint32_t now) {
    // A plain start has no time and is kept without an end. A repeated one replaces its entry,
    // except for 40 and 42, where two starts leave two entries.
    if (c.form == StatusForm::kPlain) {
        if (c.statusId != kStackedStatusA && c.statusId != kStackedStatusB)
            EraseTimers(c.statusId, false);
        g_statusTimers.push_back({c.statusId, kStatusWithoutEnd, 0, 0});
        return;
    }
    // Status 46 never becomes a timer entry in this form; its time goes to the skill cooldowns.
    if (c.statusId == kBarCooldownStatus) {
        // It holds every skill slot of both bars for its time.
        StartSkillCooldown(g_session, kBarCooldownSkill, c.remaining, now, true);
        return;
    }
    uint32_t end = kStatusWithoutEnd;
    // At clock 100000 a remaining time of 5000 gives the end 105000. The sum is unsigned and may
    // wrap past zero.
    if (c.remaining != kNoEndRemaining) {
        end = now + c.remaining;
        // An end that happens to fall on a "no end" value would never end.
        if (end == kStatusWithoutEnd || end == 0)
            ++end;
    }
    int32_t value = 0;
    // Only the low two bits count, so a value of 6 is kept as 2. ActOnPlayerEnd uses the same mask
    // to find the effect to end.
    if (c.statusId >= 363 && c.statusId <= 367)
        value = c.value1 & 3;
    else if (c.statusId == 339)
        value = c.value1;
    // The old entry and its wipe must go before Start: the other way round, this erase would take
    // the new wipe away. A repeated timed start thus replaces time and value.
    EraseTimers(c.statusId, true);
    if (end != kStatusWithoutEnd)
        if (CCooltimerMgr* cooltimers = CCooltimerMgr::GetInstance())
            cooltimers->Start(c.statusId, c.remaining, now);
    g_statusTimers.push_back({c.statusId, end, value, 0});
}

void EndEffect(CGameActor* actor, int effectId) {
    actor->SendMsg(nullptr, AM_END_EFFECT, effectId, 0, 0, 0);
}

void RestartEffect(CGameActor* actor, int effectId) {
    // Ending first keeps a repeated start from putting a second instance on top of the first.
    EndEffect(actor, effectId);
    actor->StartEffectById(effectId, 0, 0, 0, 0);
}

int EffectOfSwordStatus(int statusId) {
    switch (statusId) {
    case 439:
        return 865;
    case 441:
        return 867;
    case 451:
        return 871;
    case 452:
        return 873;
    case 453:
        return 875;
    default:
        return 0;
    }
}

// What a status start does to the player beyond its text.
void ActOnPlayerStart(CGameMode& mode, CPlayer* player, const StatusChange& c) {
    // Reached for the own player alone, and just for starts the table knows. Cases that do not
    // test timed run in both forms unless the table leaves the plain start unlisted, as it does
    // for 358 and 673.
    const bool timed = c.form == StatusForm::kTimed;
    switch (c.statusId) {
    case 29:
        player->SetMotion(64, 4, 1);
        player->m_isMotionFreezed = 1;
        break;
    case 182:
        PlayWave("lava_golem_move.wav", 0, 0, 0, 250, 40, 1.0f);
        break;
    case 253:
        mode.m_isBossTracking = 1;
        break;
    case 260:
        g_session.m_status260 = 1;
        break;
    case 339:
        if (timed) {
            // All ten orb effects are ended before the new one starts, so one shows at a time.
            // Values 1 to 10 map onto that range: 3 starts effect 760.
            for (int effect = kOrbEffectFirst; effect <= kOrbEffectLast; ++effect)
                EndEffect(player, effect);
            player->StartEffectById(kOrbEffectBase + c.value1, 0, 0, 0, 0);
        }
        break;
    case 354:
        if (timed)
            player->StartEffectById(729, 0, 0, 0, 0);
        break;
    case 358:
        player->StartEffectById(752, 0, 0, 0, 0);
        break;
    case 433:
        if (timed)
            EndEffect(player, 453);
        break;
    case 434:
        if (timed)
            RestartEffect(player, 879);
        break;
    case 435:
        if (timed)
            player->SendMsg(nullptr, AM_SLEEP_MARK_ON, 0, 0, 0, 0);
        break;
    case 439:
    case 441:
    case 451:
    case 452:
    case 453:
        if (timed)
            RestartEffect(player, EffectOfSwordStatus(c.statusId));
        break;
    case 673:
        g_session.SetStatus673Value(c.value1);
        break;
    default:
        break;
    }
}

// What a status end does to the player.
void ActOnPlayerEnd(CGameMode& mode, CPlayer* player, const StatusChange& c) {
    // The counterpart for ends. Several cases clean up in both forms, since a plain end brings no
    // value to tell what was started.
    const bool timed = c.form == StatusForm::kTimed;
    switch (c.statusId) {
    case 29:
        player->SetState(0, 1);
        player->m_isMotionFreezed = 0;
        break;
    case 253:
        mode.m_isBossTracking = 0;
        break;
    case 260:
        g_session.m_status260 = 0;
        break;
    case 339:
        // The end does not rely on value1 to name the running orb effect, so the whole range is
        // ended.
        for (int effect = kOrbEffectFirst; effect <= kOrbEffectLast; ++effect)
            EndEffect(player, effect);
        break;
    case 358:
        // One instance ends per message; the bound keeps a message that ends none from looping.
        for (int i = 0; i < 64 && player->HasEffect(752); ++i)
            EndEffect(player, 752);
        break;
    case 363:
    case 364:
    case 365:
    case 366:
    case 367:
        // A value of 6 is masked to 2 and ends effect 737. The plain form has no value to pick the
        // effect by and ends none.
        if (timed)
            EndEffect(player, 735 + (c.value1 & 3));
        break;
    case 433:
        EndEffect(player, 453);
        break;
    case 434:
        EndEffect(player, 879);
        break;
    case 435:
        player->SendMsg(nullptr, AM_SLEEP_MARK_OFF, 0, 0, 0, 0);
        break;
    case 673:
        // Just the plain end resets the value; after a timed end it stays as the last start set
        // it.
        if (!timed)
            g_session.SetStatus673Value(0);
        break;
    default:
        break;
    }
}

// The text a status change prints, when the status itself makes it.
std::string TimedStatusText(const StatusChange& c) {
    // Asked when the table gives no message id. An empty result means no chat line.
    if (!c.on || c.form != StatusForm::kTimed)
        return {};
    if (c.statusId == 250) {
        // Whole minutes, rounded down: 150000 ms gives 2. Below one minute the text is empty and
        // nothing is printed.
        const int minutes = int(c.remaining / 60000);
        return minutes > 0 ? FormatMsg(2031, {minutes, c.value1}) : std::string();
    }
    if (c.statusId == 636)
        // Given whole: the text's directive takes an int.
        return FormatMsg(1924, {c.value2, c.value1 / 100 + 1});
    return {};
}

bool SendsStatusBeforeNotice(const StatusChange& c) {
    return c.on && c.form == StatusForm::kTimed &&
           (c.statusId == 621 || c.statusId == 651 || c.statusId == 665);
}

// The order matters: actor, expiry, party filter, timers, table, then effects and text. Moving the
// table check up would keep unlisted statuses out of the timer list.
void RunStatusChange(CGameMode& mode, const StatusChange& c) {
    const bool own = c.actorId == g_session.m_accountId;
    // This comes before the party filter, so actors outside the party still show their statuses.
    if (!own)
        if (CGameActor* actor = PacketActor(mode, c.actorId))
            actor->SendMsg(nullptr, AM_STATUS, c.statusId, c.on ? 1 : 0, c.ShownValue(), 0);
    const uint32_t now = StatusClock();
    DropExpiredStatusTimers(now);
    std::string prefix;
    if (!own) {
        // Changes of strangers and offline members end here. Id 0 is refused on its own because a
        // member record with account id 0 would otherwise match it.
        const MemberInfo member = g_session.GetPartyMember(int(c.actorId));
        if (c.actorId == 0 || member.m_accountId != int(c.actorId) || member.m_offline == 1)
            return;
        prefix = FormatMsg(kMemberPrefixMsg, {member.m_name});
    }
    // Timers are updated before the table is asked, so an own status that prints nothing, or is
    // unlisted, still has its entry kept or removed.
    if (own && c.on)
        RecordOwnStatus(c, now);
    if (own && !c.on)
        EraseTimers(c.statusId, false);
    const uint32_t colour = c.on ? kOnColour : kOffColour;
    const int entry = StatusChangeEntry(c.statusId, c.on, c.form);
    // An unlisted entry still notifies, but gets no effect, no text and, for the own player, no
    // AM_STATUS.
    if (entry == kStatusUnlisted) {
        mode.NotifySkillOnSelf(int(c.actorId));
        return;
    }
    std::string text = entry > 0 ? GetMsgStr(entry) : TimedStatusText(c);
    // Null for party members and while there is no world. The text is still printed then; effects
    // and the actor message are skipped.
    CPlayer* player = own && mode.m_world ? mode.m_world->m_player : nullptr;
    if (player) {
        if (c.on)
            ActOnPlayerStart(mode, player, c);
        else
            ActOnPlayerEnd(mode, player, c);
    }
    // For timed starts of 621, 651 and 665 the player's actor gets AM_STATUS before the notify
    // call and the text is left out. The last send tests the same flag, so the message goes out
    // once either way.
    const bool earlyStatus = SendsStatusBeforeNotice(c);
    if (player && earlyStatus)
        player->SendMsg(nullptr, AM_STATUS, c.statusId, c.on ? 1 : 0, c.ShownValue(), 0);
    mode.NotifySkillOnSelf(int(c.actorId));
    // A text under two bytes counts as none. An own change has no prefix and goes to channel 7, a
    // member's line starts with the name text and goes to channel 9.
    if (text.size() >= 2 && !earlyStatus) {
        ShowChatWindow();
        PrintChatLine(prefix + text, colour, prefix.size() < 2 ? kOwnChannel : kMemberChannel);
    }
    if (player && !earlyStatus)
        player->SendMsg(nullptr, AM_STATUS, c.statusId, c.on ? 1 : 0, c.ShownValue(), 0);
}

} // namespace

// Entry point for changes with a time. Any isOn other than 0 is a start, and the last value is
// accepted but not used.
void CGameMode::ApplyStatusChange(uint32_t actorId, int isOn, int statusId, uint32_t remainingTime,
                                  int32_t value1, int32_t value2, int32_t) {
    StatusChange c;
    c.actorId = actorId;
    c.on = isOn != 0;
    c.statusId = statusId;
    c.remaining = remainingTime;
    c.value1 = value1;
    c.value2 = value2;
    c.form = StatusForm::kTimed;
    RunStatusChange(*this, c);
}

// The status id comes at offset 2, ahead of the actor id. The form stays plain, which selects the
// plain table columns and an entry without an end.
void OnStatusChange(CGameMode& mode, const PacketIn& packet) {
    StatusChange c;
    c.statusId = int16_t(packet.U16(2));
    c.actorId = packet.U32(4);
    c.on = packet.U8(8) != 0;
    RunStatusChange(mode, c);
}

void OnStatusChangeTimed(CGameMode& mode, const PacketIn& packet) {
    mode.ApplyStatusChange(packet.U32(4), packet.U8(8), int16_t(packet.U16(2)), packet.U32(9),
                           int32_t(packet.U32(13)), int32_t(packet.U32(17)),
                           int32_t(packet.U32(21)));
}

// This packet has no start or end byte, so it always counts as a start, and the actor id comes
// before the status id.
void OnStatusActive(CGameMode& mode, const PacketIn& packet) {
    mode.ApplyStatusChange(packet.U32(2), 1, int16_t(packet.U16(6)), packet.U32(8),
                           int32_t(packet.U32(12)), int32_t(packet.U32(16)),
                           int32_t(packet.U32(20)));
}
