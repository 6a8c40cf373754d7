// The small requests of the skill family: skill raises, warp and memo choices, the auto-spell
// choice, actions (refused under the skill lock), the homunculus and mercenary commands, the
// star-place answer and the request 0443. Each sends its record on the zone connection.

#include <cstdint>

#include "actors/actor_records.h"
#include "actors/game_actor.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_guards.h"
#include "gamemode/messages/message_handlers.h"
#include "gamemode/messages/zone_record.h"
#include "gamemode/packets/chat_output.h"
#include "net/packet_ids.h"
#include "text/msg_string.h"

namespace {

constexpr uint32_t kRefusalColour = 0x0000FF;
constexpr int kActionLockedMsg = 1885;
// These two values of msg.a1 are the ones RequestAct refuses under the skill lock; the rest go out
// regardless.
constexpr int kAttack = 0, kRepeatedAttack = 7;
constexpr int kAiReset = 9;
constexpr size_t kMapNameField = 16;
constexpr size_t kHomunNameBytes = 23;

// Builds the three-byte record shared by RequestMercCommand and AnswerStarPlace: the id, then the
// low byte of the value. A value of 256 would therefore go out as 0.
void SendByte(uint16_t id, intptr_t value) {
    ZoneRecord<3> p(id);
    p.U8(2, uint32_t(value));
    p.Send();
}

} // namespace

intptr_t RequestSkillUp(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<4> p(PACKET_CZ_SKILL_UP);
    p.U16(2, uint32_t(msg.a1));
    p.Send();
    return 0;
}

intptr_t RequestSelectWarp(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<20> p(PACKET_CZ_SELECT_WARP);
    p.U16(2, uint32_t(msg.a2));
    // msg.a1 is a pointer to text here, not a number. The 16-byte field starts at byte 4 and ends
    // the 20-byte record exactly.
    p.Text(4, reinterpret_cast<const char*>(msg.a1), kMapNameField);
    p.Send();
    return 0;
}

intptr_t RequestMemoWarp(CGameMode&, const ModeMsgArgs&) {
    ZoneRecord<2> p(PACKET_CZ_MEMO_WARP);
    p.Send();
    return 0;
}

intptr_t RequestSelectAutoSpell(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<6> p(PACKET_CZ_SELECT_AUTO_SPELL);
    p.U32(2, uint32_t(msg.a1));
    p.Send();
    return 0;
}

intptr_t RequestAct(CGameMode& mode, const ModeMsgArgs& msg) {
    // The request is noted as the actors' requests are, then sent.
    mode.KeepRequest(msg.message, msg.a1, msg.a2, msg.a3, msg.a4);
    // The request has already been kept above, so a refused attack stays noted in the mode
    // although nothing is sent. Under the lock msg.a1 = 7 prints the message and stops, while
    // msg.a1 = 2 still goes out.
    if (IsSkillLocked(mode) && (msg.a1 == kAttack || msg.a1 == kRepeatedAttack)) {
        PrintChatLine(GetMsgStr(kActionLockedMsg), kRefusalColour);
        return 0;
    }
    ZoneRecord<7> p(PACKET_CZ_ACT);
    // The record reverses the message's order: msg.a2 fills the word at byte 2 and msg.a1 the last
    // byte.
    p.U32(2, uint32_t(msg.a2));
    p.U8(6, uint32_t(msg.a1));
    p.Send();
    return 0;
}

intptr_t RequestHomunMenu(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<5> p(PACKET_CZ_HOMUN_MENU);
    p.U8(4, uint32_t(msg.a1));
    p.Send();
    return 0;
}

intptr_t RequestRenameHomun(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<26> p(PACKET_CZ_RENAME_HOMUN);
    // With at most 23 bytes from byte 2, the text ends at byte 24 at the latest, so the 26-byte
    // record keeps its last byte out of the name.
    p.Text(2, reinterpret_cast<const char*>(msg.a1), kHomunNameBytes);
    p.Send();
    return 0;
}

intptr_t RequestMercCommand(CGameMode&, const ModeMsgArgs& msg) {
    SendByte(PACKET_CZ_MERC_COMMAND, msg.a1);
    return 0;
}

intptr_t AnswerStarPlace(CGameMode&, const ModeMsgArgs& msg) {
    SendByte(PACKET_CZ_ANSWER_STAR_PLACE, msg.a1);
    return 0;
}

intptr_t Request0443(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<8> p(PACKET_CZ_REQ_0443);
    // As in RequestAct, msg.a2 comes first as the word and msg.a1 follows, here in two bytes.
    p.U32(2, uint32_t(msg.a2));
    p.U16(6, uint32_t(msg.a1));
    p.Send();
    return 0;
}

intptr_t ResetHomunAI(CGameMode& mode, const ModeMsgArgs&) {
    // This works on the local actor and sends no record itself. Without a companion under AI of
    // the homunculus kind it does nothing.
    if (CGameActor* homunculus = mode.CompanionWithAI(CGameMode::kHomunculus))
        homunculus->SetAICommand(AICommandMsg{{kAiReset, 0, 0, 0, 0, 0}}, CGameMode::kHomunculus);
    return 0;
}
