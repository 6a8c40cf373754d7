// The packets the pump handles itself, and the battleground queue's answers, handed whole to the
// entry-queue manager.

#include "app/error_msg.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "ui/windows/social/entry_queue_mgr.h"

// Stores small server values in the mode, the session or the guild record, and passes the
// entry-queue packets on unparsed. The storing handlers read their fields from offset 2, after the
// two-byte packet id, and refresh no window themselves. The queue handlers differ only in the
// CEntryQueueMgr method they hand to PassToEntryQueue, which makes the call.
void OnMoveAllowed(CGameMode& mode, const PacketIn&) {
    mode.m_isLeaving = 0;
}

void OnAttackRange(CGameMode&, const PacketIn& packet) {
    // Read as signed, so 0xFFFF is stored as -1; the scores and the search mark below are read the
    // same way.
    g_session.m_playerAttackRange = int16_t(packet.U16(2));
}

void OnGuildMenuMask(CGameMode&, const PacketIn& packet) {
    g_guildInfo.m_guildMenuMask = packet.U32(2);
}

void OnNoEncryption(CGameMode&, const PacketIn&) {
    ErrorMsg("No Packet Encryption !!!");
}

void OnBattleScore(CGameMode&, const PacketIn& packet) {
    g_session.m_teamScoreA = int16_t(packet.U16(2));
    g_session.m_teamScoreB = int16_t(packet.U16(4));
}

void OnStoreSearchMark(CGameMode&, const PacketIn& packet) {
    g_session.m_storeSearchMarkX = int16_t(packet.U16(2));
    g_session.m_storeSearchMarkY = int16_t(packet.U16(4));
}

namespace {

using EntryQueueOperation = void (CEntryQueueMgr::*)(const uint8_t*, size_t);

// The bytes start at offset 0, so the manager sees the packet id too and must count its offsets
// from there. When GetInstance gives null, the packet is dropped.
void PassToEntryQueue(EntryQueueOperation operation, const PacketIn& packet) {
    if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance())
        (queue->*operation)(packet.At(0), packet.Length());
}

} // namespace

void OnEntryQueueApplyResult(CGameMode&, const PacketIn& packet) {
    PassToEntryQueue(&CEntryQueueMgr::OnApplyResult, packet);
}

void OnEntryQueueStatus(CGameMode&, const PacketIn& packet) {
    PassToEntryQueue(&CEntryQueueMgr::OnQueueStatus, packet);
}

void OnEntryQueueCancelResult(CGameMode&, const PacketIn& packet) {
    PassToEntryQueue(&CEntryQueueMgr::OnCancelResult, packet);
}

void OnEntryQueueNotice(CGameMode&, const PacketIn& packet) {
    PassToEntryQueue(&CEntryQueueMgr::OnQueueNotice, packet);
}

void OnEntryQueueError(CGameMode&, const PacketIn& packet) {
    PassToEntryQueue(&CEntryQueueMgr::OnQueueError, packet);
}

void OnEntryQueueOffer(CGameMode&, const PacketIn& packet) {
    PassToEntryQueue(&CEntryQueueMgr::OnEntryOffer, packet);
}

void OnEntryQueueAnswerResult(CGameMode&, const PacketIn& packet) {
    PassToEntryQueue(&CEntryQueueMgr::OnAnswerResult, packet);
}

void OnEntryQueueClear(CGameMode&, const PacketIn& packet) {
    PassToEntryQueue(&CEntryQueueMgr::OnQueueClear, packet);
}
