#include "gamemode/game_mode.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <utility>

#include "actors/game_actor.h"
#include "actors/mercenary_ai.h"
#include "files/altitude.h"
#include "gamemode/mode_messages.h"
#include "login/packet_fields.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "replay/replay_mgr.h"
#include "ui/controls/actor_mark_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/framework/window_messages.h"
#include "world/view.h"
#include "world/world.h"

namespace {

constexpr float kShakeFocus = 1.0f;
constexpr float kShakeDistance = 0.24f;
constexpr float kShakeLatitude = 0.2f;
// Chat command numbers of the slash table.
constexpr intptr_t kChatCommandTraceAI = 161;
constexpr intptr_t kChatCommandHomunAI = 163;
constexpr intptr_t kChatCommandMercenaryAI = 173;

// Float values travel in a message as their 32-bit patterns.
float AsFloat(intptr_t v) {
    return std::bit_cast<float>(static_cast<uint32_t>(v));
}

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

int g_frameSteps = 0;

CGameMode::CGameMode() = default;

CGameMode::~CGameMode() {
    // A mode left without OnExit still stops its loader before the world goes.
    if (m_world)
        m_world->Unload();
}

intptr_t CGameMode::SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case MM_HIDE_POINTER_MARK:
        m_requestedState = int(a);
        return KeepRequest(message, a, b, c, d);
    case MM_GET_RSW_NAME:
        return reinterpret_cast<intptr_t>(m_rswName);
    case MM_SET_ATTACK_ENGAGED:
        m_mouseHoldState = int(a);
        if (a == 0)
            m_mouseHoldIds[0] = m_mouseHoldIds[1] = 0;
        return KeepRequest(message, a, b, c, d);
    case MM_EMOTION_DONE:
        m_ownEmotionMark = 0;
        return 0;
    case MM_REQ_PET_ACT:
        m_lastPetTalk = int(a);
        return 0;
    case MM_SHAKE_VIEW:
        if (m_view)
            m_view->StartShake(1, uint32_t(a), kShakeFocus, kShakeDistance, kShakeLatitude);
        return 0;
    case MM_SET_VIEW:
        if (m_view)
            m_view->SetShakeAmplitudes(AsFloat(a), AsFloat(b), AsFloat(c));
        return 0;
    case MM_SET_ACTOR_CELL:
        m_actorCells[uint32_t(a)] = {int32_t(b), int32_t(c)};
        return 0;
    case MM_REMOVE_ACTOR_CELL:
        m_actorCells.erase(uint32_t(a));
        return 0;
    case MM_QUEUE_EMBLEM_REQUEST:
        m_emblemRequests.insert(int(a));
        return 0;
    case MM_CHAT_COMMAND:
        // Only the companion AI's commands are handled yet.
        if (a == kChatCommandTraceAI)
            ToggleTraceAI();
        else if (a == kChatCommandHomunAI)
            ToggleCompanionUserAI(CMercenaryAI::kHomunculus);
        else if (a == kChatCommandMercenaryAI)
            ToggleCompanionUserAI(CMercenaryAI::kMercenary);
        else
            return CMode::SendMsg(message, a, b, c, d);
        return 0;
    case MM_REQ_USE_SKILL:
    case MM_REQ_USE_CELL_SKILL:
    case MM_REQ_STOP_ATTACK:
    case MM_GET_SKILL_USE_STATE:
    case MM_REQ_ITEM_PICKUP:
    case MM_REQ_ACT:
    case MM_REQ_MOVE:
    case MM_REQ_CHANGE_DIR:
        return KeepRequest(message, a, b, c, d);
    default:
        return CMode::SendMsg(message, a, b, c, d);
    }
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

// The local player's attached objects have no message for it yet: nothing is told.
void CGameMode::NotifySkillOnSelf(int) {}

bool CGameMode::SendZonePacket(uint8_t* record, size_t size) {
    if (!record || size < 2)
        return false;
    const int id = record[0] | (record[1] << 8);
    const int length = std::min(CVelConnection::PacketLengthOf(id), int(size));
    return ConnectionInstance()->PostPacket(length, record);
}

int CGameMode::StopReplayRecording() {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    if (replay->GetState() != 2)
        return 0;
    replay->SetState(1);
    replay->StampStopTime();
    const int playTime = int(replay->GetPlayTime());
    replay->CloseFile();
    return playTime;
}

void CGameMode::CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) const {
    const C3dAttr* attr = m_world ? m_world->m_attr : nullptr;
    if (!attr) {
        x = z = 0.0f;
        return;
    }
    const float s = float(attr->m_cellSize);
    x = s * (float(cellX) - float(attr->m_width) * 0.5f) + s / 2.0f;
    z = s * (float(cellY) - float(attr->m_height) * 0.5f) + s / 2.0f;
}

namespace {

// The open mark of an actor, or a new one made, added to the window manager and told the
// actor with message 34.
template <class Mark>
UIWindow* AttachMark(std::map<uint32_t, UIWindow*>& marks, CGameActor* actor, intptr_t b,
                     intptr_t c) {
    if (!actor)
        return nullptr;
    auto it = marks.find(actor->m_gid);
    if (it != marks.end()) {
        if (g_windowMgr.HasWindow(it->second))
            return it->second;
        marks.erase(it);
    }
    auto* mark = new (std::nothrow) Mark();
    if (!mark)
        return nullptr;
    g_windowMgr.AddWindow(mark);
    mark->SendMsg(nullptr, kWndMsgSetUp, intptr_t(actor->m_gid), b, c, 0);
    marks[actor->m_gid] = mark;
    return mark;
}

} // namespace

UIWindow* CGameMode::AttachEmblemWnd(CGameActor* actor, int guildId, int emblemVersion) {
    if (guildId == 0)
        return nullptr;
    return AttachMark<UIEmblemWnd>(m_emblemWnds, actor, guildId, emblemVersion);
}

UIWindow* CGameMode::AttachWordDisplayWnd(CGameActor* actor) {
    return AttachMark<UIWordDisplayWnd>(m_wordDisplayWnds, actor, 0, 0);
}

void CGameMode::SetDealPartnerName(std::string name) {
    m_exchangePartnerName = std::move(name);
}
