// The requests of the control family: restart and quit, movement and direction, status points,
// emotions, the user count, the operator requests (sent for the server to judge), the rankings,
// the shortcut and option requests. Each builds its record and sends it on the zone connection.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/client_info.h"
#include "app/mode_messages.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"
#include "gamemode/messages/zone_record.h"
#include "net/packet_ids.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// The highest emotion number RequestEmotion lets through: 0 to 87 pass, while 88 and negative
// numbers are dropped without a word to the player.
constexpr int kHighestEmotion = 87;
constexpr uint32_t kEmotionGuardMs = 2500;
// SendMuteRequest holds the minutes within 0 and this limit, which fits the packet's 16-bit field.
constexpr intptr_t kMostMuteMinutes = 30000;
constexpr size_t kNameField = 24;
constexpr size_t kMapNameField = 16;
constexpr uint32_t kLookupNameColour = 0x6EFA9B;

// On these service types RequestUserCount sends nothing, so a caller gets no sign that the count
// was not asked for.
bool IsUserCountHidden() {
    return g_serviceType == 3 || g_serviceType == 8 || g_serviceType == 9;
}

// The template argument of ZoneRecord is the whole record in bytes, the two of the id included;
// this is why the fields of the helpers below start at offset 2.
void SendBare(uint16_t id) {
    ZoneRecord<2> p(id);
    p.Send();
}

void SendValue(uint16_t id, uint32_t value) {
    ZoneRecord<6> p(id);
    p.U32(2, value);
    p.Send();
}

void SendShort(uint16_t id, uint16_t value) {
    ZoneRecord<4> p(id);
    p.U16(2, value);
    p.Send();
}

// At most `limit` bytes of the name, the rest of the 24-byte field zero.
void SendName(uint16_t id, const char* name, size_t limit) {
    // A limit of kNameField lets a 24-byte name fill the field with no zero after it; callers that
    // need the closing zero pass kNameField - 1.
    ZoneRecord<2 + kNameField> p(id);
    p.Text(2, name, limit);
    p.Send();
}

// The requests that carry nothing but their id, and the one that carries a fixed value.
struct BareRequest {
    int message;
    uint16_t packet;
};
constexpr BareRequest kBareRequests[] = {
    {MM_REQ_DISCONNECT_ALL, PACKET_CZ_DISCONNECT_ALL},
    {MM_REQ_STOP_ATTACK, PACKET_CZ_STOP_ATTACK},
    {MM_REQ_REMAIN_TIME, PACKET_CZ_REQ_REMAINING_TIME},
    {MM_REQ_01E7, PACKET_CZ_REQ_01E7},
    {MM_REQ_BLACKSMITH_RANK, PACKET_CZ_REQ_BLACKSMITH_RANKING},
    {MM_REQ_ALCHEMIST_RANK, PACKET_CZ_REQ_ALCHEMIST_RANKING},
    {MM_REQ_TAEKWON_RANK, PACKET_CZ_REQ_TAEKWON_RANKING},
    {MM_REQ_KILLER_RANK, PACKET_CZ_REQ_KILLER_RANKING},
    {MM_REQ_0279, PACKET_CZ_REQ_0279},
    {MM_REQ_STANDING_RESURRECTION, PACKET_CZ_RISE_IN_PLACE},
};
// No packet id in the row: the three messages share PACKET_CZ_REQ_095C and differ only in the
// 16-bit value.
struct FixedValueRequest {
    int message;
    uint16_t value;
};
constexpr FixedValueRequest kFixedValueRequests[] = {
    {MM_REQ_095C_4050, 4050}, {MM_REQ_095C_4051, 4051}, {MM_REQ_095C_4052, 4052}};
// Unlike the fixed values above, the value here comes from the message: a1 goes out as 32 bits at
// offset 2.
struct ValueRequest {
    int message;
    uint16_t packet;
};
constexpr ValueRequest kValueRequests[] = {
    {MM_REQ_DISCONNECT_CHARACTER, PACKET_CZ_DISCONNECT_ACCOUNT},
    {MM_REQ_CHANGE_EFFECT_STATE, PACKET_CZ_CHANGE_EFFECT_STATE},
    {MM_REQ_0865, PACKET_CZ_REQ_0865},
    {MM_REQ_08B5, PACKET_CZ_REQ_08B5},
};

} // namespace

// Packs a cell into 24 bits, high bits first: ten of x, ten of y, four of direction. Cell 150, 200
// with direction 0 gives 0x25 (150 >> 2), 0x8C (the low two bits of 150 above 200 >> 4) and 0x80
// (the low four bits of 200). Coordinates must lie in 0 to 1023, as higher bits are lost: 1024
// packs like 0.
void PackMoveCell(int x, int y, int direction, uint8_t out[3]) {
    out[0] = uint8_t(x >> 2);
    out[1] = uint8_t(((x & 3) << 6) | ((y >> 4) & 0x3F));
    out[2] = uint8_t(((y & 0x0F) << 4) | (direction & 0x0F));
}

intptr_t SendBareRequest(CGameMode&, const ModeMsgArgs& msg) {
    // None of the three walks stops at a match, so a message must have one row in all the tables
    // together; a second row would send a second packet. A message without a row sends nothing.
    for (const BareRequest& row : kBareRequests)
        if (row.message == msg.message)
            SendBare(row.packet);
    for (const FixedValueRequest& row : kFixedValueRequests)
        if (row.message == msg.message)
            SendShort(PACKET_CZ_REQ_095C, row.value);
    for (const ValueRequest& row : kValueRequests)
        if (row.message == msg.message)
            SendValue(row.packet, uint32_t(msg.a1));
    return 0;
}

intptr_t SendBareRequestKept(CGameMode& mode, const ModeMsgArgs& msg) {
    SendBareRequest(mode, msg);
    // Noted as well: the actors' tests follow the player's requests through the kept list.
    return KeepPlayerRequest(mode, msg);
}

intptr_t RequestRestart(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<3> p(PACKET_CZ_RESTART);
    p.U8(2, uint32_t(msg.a1));
    p.Send();
    return 0;
}

// Sends no packet of its own: it passes the wish on as MM_REQ_QUIT_GAME and hands back that
// message's answer.
intptr_t RequestQuit(CGameMode& mode, const ModeMsgArgs&) {
    return mode.SendMsg(MM_REQ_QUIT_GAME, 0, 0, 0, 0);
}

intptr_t RequestQuitGame(CGameMode&, const ModeMsgArgs&) {
    SendShort(PACKET_CZ_QUIT_GAME, 0);
    return 0;
}

intptr_t RequestMove(CGameMode& mode, const ModeMsgArgs& msg) {
    ZoneRecord<5> p(PACKET_CZ_MOVE);
    // The cell fills the three bytes after the id. The direction bits stay 0 here, since turning
    // has its own request below.
    PackMoveCell(int(msg.a1), int(msg.a2), 0, p.Bytes() + 2);
    p.Send();
    return KeepPlayerRequest(mode, msg);
}

// The packet has the arguments in the opposite order to the message: a2 comes first as 16 bits,
// then a1 as one byte.
intptr_t RequestChangeDir(CGameMode& mode, const ModeMsgArgs& msg) {
    ZoneRecord<5> p(PACKET_CZ_CHANGE_DIR);
    p.U16(2, uint32_t(msg.a2));
    p.U8(4, uint32_t(msg.a1));
    p.Send();
    return KeepPlayerRequest(mode, msg);
}

intptr_t RequestStatusChange(CGameMode& mode, const ModeMsgArgs& msg) {
    // The answer clears the flag: it is raised only when a request went out, so that a refused
    // one (the player is dead) does not block the next for good.
    if (mode.m_isStatUpPending || mode.m_isPlayerDead)
        return 0;
    // Both status requests share one pending flag, so while either waits for its answer neither
    // can be sent again.
    if (msg.message == MM_REQ_STATUS_0BA) {
        SendBare(PACKET_CZ_REQ_00BA);
    } else {
        ZoneRecord<5> p(PACKET_CZ_RAISE_STATUS);
        p.U16(2, uint32_t(msg.a1));
        p.U8(4, uint32_t(msg.a2));
        p.Send();
    }
    mode.m_isStatUpPending = 1;
    return 0;
}

// An emotion must pass three gates: its number, no earlier one still pending, and the time since
// the last one sent. A refusal changes no state, so repeated tries do not lengthen the wait.
intptr_t RequestEmotion(CGameMode& mode, const ModeMsgArgs& msg) {
    if (msg.a1 < 0 || msg.a1 > kHighestEmotion || mode.m_isEmotionPending)
        return 0;
    const uint32_t now = platform::timeGetTime();
    // The comparison is strict: after an emotion at 10000 ms, one at 12500 is still refused and
    // one at 12501 goes out.
    if (!(mode.m_lastEmotionTime + kEmotionGuardMs < now))
        return 0;
    mode.m_lastEmotionTime = now;
    mode.m_isEmotionPending = 1;
    ZoneRecord<3> p(PACKET_CZ_EMOTION);
    p.U8(2, uint32_t(msg.a1));
    p.Send();
    return 0;
}

intptr_t RequestUserCount(CGameMode&, const ModeMsgArgs&) {
    if (!IsUserCountHidden())
        SendBare(PACKET_CZ_REQ_USER_COUNT);
    return 0;
}

intptr_t RequestItemCreate(CGameMode&, const ModeMsgArgs& msg) {
    if (msg.a1)
        SendName(PACKET_CZ_CREATE_BY_NAME, reinterpret_cast<const char*>(msg.a1), kNameField);
    return 0;
}

intptr_t RequestMoveToMap(CGameMode&, const ModeMsgArgs& msg) {
    // The 22 bytes are the id, 16 of map name and two 16-bit numbers; a name of 16 bytes leaves no
    // closing zero before the first number.
    ZoneRecord<22> p(PACKET_CZ_MOVE_TO_MAP);
    p.Text(2, reinterpret_cast<const char*>(msg.a1), kMapNameField);
    p.U16(18, uint32_t(msg.a2));
    p.U16(20, uint32_t(msg.a3));
    p.Send();
    return 0;
}

// Returns false without sending on server type 3, otherwise what the send reports. RequestMute
// drops this result, so its own answer is 0 either way.
bool SendMuteRequest(uint32_t accountId, int kind, intptr_t minutes) {
    if (g_serverType == 3)
        return false;
    ZoneRecord<9> p(PACKET_CZ_MUTE_ACCOUNT);
    p.U32(2, accountId);
    p.U8(6, uint32_t(kind));
    // Clamped at full width before it is narrowed: -5 becomes 0 and 70000 becomes 30000, where
    // cutting to 16 bits first would give 65531 and 4464.
    p.U16(7, uint32_t(std::clamp<intptr_t>(minutes, 0, kMostMuteMinutes)));
    return p.Send();
}

intptr_t RequestMute(CGameMode&, const ModeMsgArgs& msg) {
    SendMuteRequest(uint32_t(msg.a1), int(msg.a2), msg.a3);
    return 0;
}

intptr_t RequestReset(CGameMode&, const ModeMsgArgs& msg) {
    // Only 1 means the skills; every other a1 goes out as 0 and leaves the session's skill note as
    // it is.
    const bool skills = msg.a1 == 1;
    SendShort(PACKET_CZ_RESET, skills ? 1 : 0);
    // The skills go back to level 0: the first skill being raised is raised from nothing.
    if (skills)
        g_session.ZeroFirstSkillRaiseNote();
    return 0;
}

intptr_t RequestChangeMapType(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<8> p(PACKET_CZ_CHANGE_CELL_TYPE);
    p.U16(2, uint32_t(msg.a1));
    p.U16(4, uint32_t(msg.a2));
    // The field carries just 0 or 1, whatever non-zero value a3 holds.
    p.U16(6, msg.a3 ? 1 : 0);
    p.Send();
    return 0;
}

intptr_t RequestByAccountText(CGameMode&, const ModeMsgArgs& msg) {
    const char* text = reinterpret_cast<const char*>(msg.a1);
    if (!text)
        return 0;
    // Reading stops at the first character that is no digit, so "150abc" gives 150, and text
    // without a number gives 0, which is sent as well.
    const uint32_t id = uint32_t(std::strtoul(text, nullptr, 10));
    SendValue(
        msg.message == MM_REQ_REMOVE_AID ? PACKET_CZ_REMOVE_ACCOUNT : PACKET_CZ_RECALL_ACCOUNT, id);
    return 0;
}

// The message picks both the packet and the name's limit: 23 bytes for going to and recalling a
// character, so that the field ends in a zero, and the full 24 for the other two. A null name
// sends nothing.
intptr_t RequestByName(CGameMode&, const ModeMsgArgs& msg) {
    const char* name = reinterpret_cast<const char*>(msg.a1);
    if (!name)
        return 0;
    switch (msg.message) {
    case MM_REQ_SHIFT:
        SendName(PACKET_CZ_GO_TO_CHARACTER, name, kNameField - 1);
        break;
    case MM_REQ_RECALL:
        SendName(PACKET_CZ_RECALL_CHARACTER, name, kNameField - 1);
        break;
    case MM_REQ_0213: {
        char shown[kNameField + 8];
        // The precision stops the read after 24 bytes even if the name has no terminator. With the
        // brackets, the spaces and the closing zero that makes at most 29 of the 32 bytes.
        std::snprintf(shown, sizeof shown, "[ %.*s ]", int(kNameField), name);
        g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(shown), kLookupNameColour,
                            0, 0);
        SendName(PACKET_CZ_REQ_0213, name, kNameField);
        break;
    }
    default:
        SendName(PACKET_CZ_REQ_0212, name, kNameField);
        break;
    }
    return 0;
}

intptr_t RequestChangeShortcut(CGameMode&, const ModeMsgArgs& msg) {
    // a1 indexes the session's slots directly below, so it has to be checked first.
    if (msg.a1 < 0 || msg.a1 >= intptr_t(CGameSession::kShortcutRecords))
        return 0;
    // The message names only the slot; its contents are read from the session. A change must
    // therefore be stored there before this request is made, or the old contents go out.
    const auto& slot = g_session.m_shortcutSlots[msg.a1];
    ZoneRecord<11> p(PACKET_CZ_STORE_SHORTCUT);
    p.U16(2, uint32_t(msg.a1));
    p.U8(4, slot.kind);
    p.U32(5, uint32_t(slot.id));
    p.U16(9, uint32_t(uint16_t(slot.count)));
    p.Send();
    return 0;
}

intptr_t RequestEquipOpenConfig(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<10> p(PACKET_CZ_SET_OPTION);
    // The option number is always 0 in this request; a1 is the value set for it.
    p.U32(2, 0);
    p.U32(6, uint32_t(msg.a1));
    p.Send();
    return 0;
}
