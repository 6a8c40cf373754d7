// What kind of map this is (PvP arena, free attacks, party or guild battle) and the PvP ranks of
// the actors on it: the own rank is kept, changes across the top ten are told, and the ten best
// show their number over their heads.

#include <cstdint>
#include <string>

#include "actors/able_to_make_effect.h"
#include "actors/game_actor.h"
#include "actors/own_status_visuals.h"
#include "actors/pc.h"
#include "actors/player.h"
#include "app/client_info.h"
#include "common/client_locale.h"
#include "effects/byid/vel_effect.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "session/state_bits.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "world/world.h"

namespace {

constexpr int kPkWarningText = 855;
constexpr uint32_t kWarningColour = 0x9B9BFF, kRankColour = 0x00FFFF;
constexpr int kRankUpText = 582, kRankDownText = 583;
constexpr int kTopRanks = 10;
constexpr int kRankNumberEffect = 159;
constexpr const char* kRankChangeWave = "effect\\number_change.wav";
// The own statuses are shown again at the first map types after entering.
constexpr int kLastRestoringEntry = 2;

// A map of free attacks also keeps effects to their least.
void AllowAttacks(CWorld* world) {
    if (world)
        world->m_attackFlag = 1;
    g_session.m_minEffect = 1;
}

void MinEffectByMapInfo() {
    if (g_session.GetMapInfo15() != 0)
        g_session.m_minEffect = 1;
}

// The own rank's change: the kept start of rank 1, the lines across the top ten and the sound.
void OwnRankChange(CPlayer& player, int rank) {
    const int stored = player.m_markCount;
    if (rank != 1)
        g_rankOneSince = 0;
    else if (stored != 1)
        g_rankOneSince = platform::timeGetTime();
    if (rank == stored)
        return;
    int text = 0;
    if (stored > kTopRanks && rank <= kTopRanks)
        text = kRankUpText;
    else if (stored <= kTopRanks && rank > kTopRanks)
        text = kRankDownText;
    if (text != 0)
        PrintChatLine(FormatMsg(text, {g_session.GetCharName(), rank}), kRankColour);
    if (g_actorWavePlayer)
        g_actorWavePlayer(kRankChangeWave, player.m_pos.x, 0.0f, player.m_pos.z, 250, 40, 1.0f);
}

} // namespace

void OnMapType(CGameMode& mode, const PacketIn& packet) {
    CWorld* world = mode.m_world.get();
    g_session.m_minEffect = g_session.m_minEffectChoice;
    switch (int16_t(packet.U16(2))) {
    case 1:
    case 5:
        if (world)
            world->m_isPvpMap = 1;
        break;
    case 2:
        if (world)
            world->m_isPartyBattleMap = 1;
        break;
    case 3:
        AllowAttacks(world);
        break;
    case 4:
        PrintChatLine(GetMsgStr(kPkWarningText), kWarningColour);
        break;
    default:
        break;
    }
    MinEffectByMapInfo();
    if (g_serviceType != kServiceKorea)
        g_session.ClearMapInfoTable();
}

void OnMapType2(CGameMode& mode, const PacketIn& packet) {
    CWorld* world = mode.m_world.get();
    const int type = int16_t(packet.U16(2));
    g_session.m_minEffect = g_session.m_minEffectChoice;
    g_session.SetMapInfoIndex(type);
    switch (type) {
    case 5:
    case 6:
        if (world)
            world->m_isPvpMap = 1;
        break;
    case 11:
    case 12:
        break;
    default:
        if (g_session.GetMapInfo9() != 0 || type == 8 || type == 18) {
            AllowAttacks(world);
        } else if (type == 19 && world) {
            world->m_attackFlag2 = 1;
            world->m_isPvpMap = 1;
        }
        break;
    }
    MinEffectByMapInfo();
    if (g_enterCount <= kLastRestoringEntry) {
        ApplyOwnStatusVisuals(world ? world->m_player : nullptr);
        ++g_enterCount;
    }
}

void OnPvpRank(CGameMode& mode, const PacketIn& packet) {
    CWorld* world = mode.m_world.get();
    if (!world || (!g_session.m_mapShowRankTime && !world->m_isPvpMap))
        return;
    const uint32_t id = packet.U32(2);
    const int rank = int(packet.U32(6));
    const int total = int(packet.U32(10));
    CGameActor* actor = nullptr;
    if (id == g_session.m_accountId && world->m_player) {
        // The player keeps its own rank, as message 114 leaves it with every actor.
        OwnRankChange(*world->m_player, rank);
        world->m_player->m_markValue = total;
        world->m_player->m_markCount = rank;
        actor = world->m_player;
    } else {
        actor = world->GetActor(id);
        if (!actor || IsStateBit2(actor->m_effectState) || IsStateBit1(actor->m_effectState) ||
            IsStateBit6(actor->m_effectState))
            return;
    }
    if (IsAdminAccount(int(actor->m_gid)) && !g_session.IsPrivilegedAccount(7))
        return;
    actor->SendMsg(nullptr, AM_PC_MARK_VALUES, total, rank, 0, 0);
    actor->SendMsg(nullptr, AM_END_EFFECT, kRankNumberEffect, 0, 0, 0);
    if (rank > kTopRanks)
        return;
    if (CVelEffect* number = actor->StartEffectById(kRankNumberEffect, 0, 0, 0, 0))
        number->SendMsg(nullptr, kEffectMsgCount, rank, 0, 0, 0);
}
