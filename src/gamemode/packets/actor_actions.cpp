// The action packets: three full forms that share one handler, and the short early form.

#include "gamemode/packets/actor_actions.h"

#include <string>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/mode_messages.h"
#include "app/window_mgr_messages.h"
#include "common/random.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/packet_actors.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "session/pet_monster_talk.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "world/world.h"

namespace {

// Turns each action packet into one ActionRecord and sends it to the source actor as AM_ATTACK.
// For the full forms HandleActionPacket picks the layout by packet id, ReadAction fills
// ActionFields from it, and HandleAction may let a pet or monster speak before the record goes
// out. The short form fills its record directly and has no speech step. Both paths drop the
// ignored damage value and packets whose source actor is not found.
constexpr uint8_t kNoField = 0xFF;

// Where the full forms differ; the ids, times and speeds lie at the same offsets in all three.
struct ActionLayout {
    // Offsets count from the start of the packet, whose first two bytes are the id.
    uint16_t id;
    uint8_t damage;
    // Holds for damage and damage2 alike.
    uint8_t damageWidth;
    uint8_t flag; // kNoField: the flag is 0
    uint8_t count;
    uint8_t actionType;
    uint8_t damage2;
};

// In the third row damage fills bytes 22 to 25 and the flag byte 26, which moves the count to 27,
// the action type to 29 and damage2 to 30.
constexpr ActionLayout kActionLayouts[] = {
    {PACKET_ZC_ACTOR_ACTION, 22, 2, kNoField, 24, 26, 27},
    {PACKET_ZC_ACTOR_ACTION2, 22, 4, kNoField, 26, 28, 29},
    {PACKET_ZC_ACTOR_ACTION3, 22, 4, 26, 27, 29, 30},
};

constexpr int kPetTalkChance = 25; // in 100
constexpr int kPetAttackSituation = 1;
constexpr int kMonsterAttackSituation = 0;
constexpr uint32_t kTalkLineColour = 0xFAFAFA;
// The short form's fixed motion times, ms.
constexpr int32_t kShortFormAttackMs = 432;
constexpr int32_t kShortFormHurtMs = 288;
// The own pet's 0-100 and 0-1000 values among the session's pet values.
constexpr int kPetHungerValue = 1;
constexpr int kPetIntimacyValue = 2;

int32_t SignedField(const PacketIn& packet, size_t at, int width) {
    // The 16-bit form must be sign-extended: 0x8AD0 has to become -30000, or HandleAction would
    // not recognise it as the ignored damage.
    return width == 2 ? int32_t(int16_t(packet.U16(at))) : int32_t(packet.U32(at));
}

ActionFields ReadAction(const PacketIn& packet, const ActionLayout& layout) {
    ActionFields f;
    f.srcId = packet.U32(2);
    f.targetId = packet.U32(6);
    f.startTime = packet.U32(10);
    f.srcSpeed = int32_t(packet.U32(14));
    f.dstSpeed = int32_t(packet.U32(18));
    f.damage = SignedField(packet, layout.damage, layout.damageWidth);
    f.count = packet.U16(layout.count);
    f.actionType = packet.U8(layout.actionType);
    f.damage2 = SignedField(packet, layout.damage2, layout.damageWidth);
    f.flag = layout.flag == kNoField ? 0 : packet.U8(layout.flag) != 0;
    return f;
}

void HandleActionPacket(CGameMode& mode, const PacketIn& packet, uint16_t id) {
    for (const ActionLayout& layout : kActionLayouts)
        if (layout.id == id)
            HandleAction(mode, ReadAction(packet, layout));
}

void SendAction(CGameActor* actor, const ActionRecord& record) {
    // The message carries the address of a record on the caller's stack, so the pointer is good
    // only until that caller returns.
    actor->SendMsg(nullptr, AM_ATTACK, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
}

// One attack start in four on average gets a remark and an emotion of the pet that is out.
void MaybePetRemark(CGameMode& mode) {
    if (g_session.m_petId == -1)
        return;
    CGameActor* pet = mode.m_world->GetActor(uint32_t(g_session.m_petId));
    if (!pet)
        return;
    const int hunger = GetPetLevel100(g_session.m_petValues[kPetHungerValue]);
    const int intimacy = GetPetLevel1000(g_session.m_petValues[kPetIntimacyValue]);
    const int emotion = g_session.GetPetEmotion(hunger, intimacy, kPetAttackSituation);
    if (Rand() % 100 >= kPetTalkChance)
        return;
    const int talk = g_session.GetPetTalkId(pet->SpriteJobOf(), kPetAttackSituation, hunger);
    // The same message carries both values, the talk id first and then the emotion.
    mode.SendMsg(MM_REQ_PET_ACT, talk, 0, 0, 0);
    mode.SendMsg(MM_REQ_PET_ACT, emotion, 0, 0, 0);
}

} // namespace

ActionRecord MakeActionRecord(const ActionFields& f) {
    ActionRecord r;
    r.damage = f.damage;
    r.secondDamage = f.damage2;
    r.actionType = f.actionType;
    r.targetId = int32_t(f.targetId);
    r.startTime = int32_t(f.startTime);
    r.hitCount = f.count;
    r.hitCellY = -1; // the short form's two motions
    r.hitCellX = -1;
    r.attackMotionTime = f.srcSpeed == 0 ? kDefaultMotionMs : f.srcSpeed;
    // A hurt time of 0 is kept for action types 0 and 4 and replaced for the others: type 1 with a
    // dstSpeed of 0 gets 1440 ms, type 0 stays at 0. The attack time gets its default whatever the
    // type.
    const bool plainHit = IsActionType0Or4(f.actionType);
    r.hurtMotionTime = f.dstSpeed == 0 && !plainHit ? kDefaultMotionMs : f.dstSpeed;
    r.flag = f.flag;
    return r;
}

void HandleAction(CGameMode& mode, const ActionFields& f) {
    if (f.damage == kIgnoredActionDamage)
        return;
    const ActionRecord record = MakeActionRecord(f);
    CGameActor* source = PacketActor(mode, f.srcId);
    if (!source)
        return;
    // Speech belongs to the start of an attack: the source is in state 0 and does not have this
    // target yet. The test must come before SendAction, whose message may change both values.
    if (source->m_state == 0 && source->m_targetGid != f.targetId) {
        // Types 1 to 3 are handed on without a remark or a talk line.
        if (f.actionType >= 1 && f.actionType <= 3) {
            SendAction(source, record);
            return;
        }
        if (source == mode.m_world->m_player)
            MaybePetRemark(mode);
        else
            ShowMonsterTalk(mode, source, source->SpriteJobOf(), kMonsterAttackSituation, 0,
                            f.srcId);
    }
    SendAction(source, record);
}

void ShowMonsterTalk(CGameMode&, CGameActor* actor, int jobIndex, int situation, int value,
                     uint32_t actorId) {
    if (!actor)
        return;
    std::string line;
    g_session.GetMonsterTalkText(jobIndex, situation, value, line, int(actorId));
    if (line.empty())
        return;
    actor->SendMsg(nullptr, AM_CHAT_BALLOON, reinterpret_cast<intptr_t>(line.c_str()), 0, 0, 0);
    // The two switches silence only the chat window; the balloon has been sent by now.
    if (g_session.m_isNoTalkMsgOn != 1 && g_session.m_isNoTalkMsg2On != 1)
        g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(line.c_str()),
                            kTalkLineColour, 0, 0);
}

void OnActorAction(CGameMode& mode, const PacketIn& packet) {
    HandleActionPacket(mode, packet, PACKET_ZC_ACTOR_ACTION);
}

void OnActorAction2(CGameMode& mode, const PacketIn& packet) {
    HandleActionPacket(mode, packet, PACKET_ZC_ACTOR_ACTION2);
}

void OnActorAction3(CGameMode& mode, const PacketIn& packet) {
    HandleActionPacket(mode, packet, PACKET_ZC_ACTOR_ACTION3);
}

void OnActorActionShort(CGameMode& mode, const PacketIn& packet) {
    // Here the damage lies at 18, after the two motions at 14 and 16, so the layout table does not
    // fit this form.
    const int32_t damage = int16_t(packet.U16(18));
    if (damage == kIgnoredActionDamage)
        return;
    ActionRecord r;
    r.damage = damage;
    r.secondDamage = 0;
    r.actionType = packet.U8(22);
    r.targetId = int32_t(packet.U32(6));
    r.startTime = int32_t(packet.U32(10));
    r.hitCount = int16_t(packet.U16(20));
    r.hitCellY = int16_t(packet.U16(14)); // srcMotion and dstMotion, handed on as they come
    r.hitCellX = int16_t(packet.U16(16));
    // The short form carries motions but no motion times, hence the fixed ones.
    r.attackMotionTime = kShortFormAttackMs;
    r.hurtMotionTime = kShortFormHurtMs;
    r.flag = 0;
    if (CGameActor* source = PacketActor(mode, packet.U32(2)))
        SendAction(source, r);
}
