#include "gamemode/game_mode.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "effects/byid/vel_effect.h"
#include "files/altitude.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/packet_length_table.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "render/world/quad_tree.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/view.h"
#include "world/world.h"

namespace {

// A name is asked for again only after this long without an answer.
constexpr uint32_t kNameRequestMs = 2500;

// True when the id was asked for within the guard; otherwise the request time becomes now.
bool NameRequestedRecently(std::map<int, uint32_t>& times, int id, uint32_t now) {
    auto it = times.find(id);
    if (it != times.end() && now - it->second < kNameRequestMs)
        return true;
    times[id] = now;
    return false;
}

void SendIdRequest(uint16_t packetId, int id) {
    uint8_t packet[6];
    PacketOut p(packet, sizeof packet);
    p.U16(0, packetId);
    p.U32(2, uint32_t(id));
    CGameMode::SendZonePacket(packet, sizeof packet);
}

// The windows during which the player's character does nothing of its own.
constexpr int kBlockingWindows[] = {kExchangeWnd, kEquipWnd,    kItemStoreWnd,
                                    kMailListWnd, kMailViewWnd, kAuctionWnd};

} // namespace

CGameMode::CGameMode() = default;

RayQuery& CGameMode::KeptRayQuery() const {
    if (!m_rayQuery)
        m_rayQuery = std::make_unique<RayQuery>();
    return *m_rayQuery;
}

CGameMode::~CGameMode() {
    // A mode left without OnExit still stops its loader before the world goes.
    if (m_world)
        m_world->Unload();
}

std::string CGameMode::GetCharName(int charId) {
    auto it = m_charNames.find(charId);
    if (it != m_charNames.end())
        return it->second;
    RequestCharName(charId);
    return std::string();
}

std::string CGameMode::GetActorName(uint32_t id) const {
    auto it = m_actorNames.find(int(id));
    return it == m_actorNames.end() ? std::string() : it->second;
}

CGameMode::NameInfo CGameMode::GetActorNameInfo(int id) {
    auto it = m_actorNameInfo.find(id);
    if (it != m_actorNameInfo.end())
        return it->second;
    RequestActorName(id);
    return NameInfo{};
}

void CGameMode::RequestActorName(int id) {
    if (id == 0 || NameRequestedRecently(m_actorNameRequestTimes, id, platform::timeGetTime()))
        return;
    SendIdRequest(PACKET_CZ_GET_ACTOR_NAME, id);
    // Until the answer comes the balloons show nothing old, and the name is not marked.
    m_actorNameInfo[id] = NameInfo{};
    auto marked = std::find(m_markedActorIds.begin(), m_markedActorIds.end(), id);
    if (marked != m_markedActorIds.end())
        m_markedActorIds.erase(marked);
}

void CGameMode::RequestCharName(int id) {
    if (id == 0 || NameRequestedRecently(m_charNameRequestTimes, id, platform::timeGetTime()))
        return;
    SendIdRequest(PACKET_CZ_GET_CHAR_NAME, id);
}

void CGameMode::ClearNameRequest(int id) {
    m_actorNameRequestTimes.erase(id);
}

void CGameMode::ClearCharNameRequest(int id) {
    m_charNameRequestTimes.erase(id);
}

void CGameMode::AddCharNameEntry(int id, const std::string& name) {
    m_charNames.emplace(id, name);
}

const CGameMode::QuestMark* CGameMode::FindQuestMark(int key) const {
    auto it = m_questMarks.find(key);
    return it == m_questMarks.end() ? nullptr : &it->second;
}

void CGameMode::AddPickupRequest(int id) {
    m_pickupItemIds.insert(uint32_t(id));
}

bool CGameMode::CanAct() const {
    if (m_isNpcTalking)
        return false;
    for (int id : kBlockingWindows)
        if (g_windowMgr.GetWindow(id))
            return false;
    return true;
}

// The player's status icons are built again from the status list; a replay that is being
// written down does not change them.
void CGameMode::NotifySkillOnSelf(int id) {
    if (id != int(g_session.m_accountId) ||
        CReplayMgr::GetInstance()->GetState() == kReplayRecordingState)
        return;
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (player && player->m_statusIconEffect)
        player->m_statusIconEffect->SendMsg(nullptr, kEffectMsgCount, 1, 0, 0, 0);
}

bool CGameMode::SendZonePacket(uint8_t* record, size_t size) {
    if (!record || size < 2)
        return false;
    const int id = record[0] | (record[1] << 8);
    // A variable-length record says its whole length at offset 2; the table gives only its
    // fixed part.
    int length = std::min(CVelConnection::PacketLengthOf(id), int(size));
    if (g_packetLengthTable.Lookup(id).kind == 0) {
        // The whole length the record says, never less than its fixed part; a record that says
        // more than it holds would leave the stream out of step.
        const int declared = size >= 4 ? record[2] | (record[3] << 8) : 0;
        length = std::max(declared, CVelConnection::PacketLengthOf(id));
        if (size_t(length) > size)
            return false;
    }
    return ConnectionInstance()->PostPacket(length, record);
}

int CGameMode::StopReplayRecording() {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    if (replay->GetState() != kReplayRecordingState)
        return 0;
    replay->SetState(1);
    replay->UpdateTotalTime();
    const int playTime = int(replay->GetPlayTime());
    replay->CloseFile();
    return playTime;
}
