// The server's notices of skills used in sight: damage skills on actors, skills without damage
// on actors or cells, ground skills; the user plays its skill motion, a player's skill name
// rises over it or a monster plays its scripted action, and the skill's own marks follow. Beside
// them the actor effect-state notice and the merge list.

#include "gamemode/packets/skill_notices.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "actors/skill.h"
#include "app/mode_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/packet_actors.h"
#include "gamemode/packets/skill_reactions.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "session/pet_monster_talk.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

// Shows skill notices in three ways: the user's actor receives the skill as a message, a name
// balloon rises or a monster's scripted action plays, and a reaction table adds the skill's own
// marks from a ReactionScene. The three damage packets share one path, driven by a table of
// offsets, while the skill-use and ground notices have handlers of their own. Users and targets
// are looked up by id and may be null, so the steps test for that. Records live on the handler's
// stack and go out as raw pointers, so they are valid only during the call.
constexpr int kNoAction = -1;
constexpr int kUnlinkedSkill = 2242;
constexpr int kActionDirections = 8;
constexpr int kMergeListMessage = 34;
constexpr int kWalkMotionOnly = 1;
constexpr int kDefaultBeginMotion = 7;
// Skill 9 may keep a reaction level above 10; other skills are cut to kMaxReactionLevel.
constexpr int kSkillClampedOnlyBelow = 9;
constexpr int kMaxReactionLevel = 10;

enum class DamageForm { kPlain, kPosition, kLong };

// Where the three damage forms keep what differs.
struct DamageLayout {
    uint16_t id;
    DamageForm form;
    // These are byte offsets into the packet, except damageWidth, which is the size of the damage
    // value, 2 or 4 bytes.
    uint8_t damage, damageWidth, level, count, actionType;
    int8_t cellX, cellY; // -1: no cell in the packet
};

// Up to offset 23 the forms are alike. The positioned form puts its cell at 24 and 26, which moves
// the damage to 28; the long form widens the damage to four bytes, which moves the level from 26
// to 28 and the rest along with it.
constexpr DamageLayout kDamageLayouts[] = {
    {PACKET_ZC_NOTIFY_SKILL, DamageForm::kPlain, 24, 2, 26, 28, 30, -1, -1},
    {PACKET_ZC_NOTIFY_SKILL_POSITION, DamageForm::kPosition, 28, 2, 30, 32, 34, 24, 26},
    {PACKET_ZC_NOTIFY_SKILL2, DamageForm::kLong, 24, 4, 28, 30, 32, -1, -1},
};

int32_t S16(const PacketIn& p, size_t at) {
    return int16_t(p.U16(at));
}

SkillRecord ReadDamageRecord(const PacketIn& p, const DamageLayout& l) {
    SkillRecord r;
    r.skillId = p.U16(2);
    // A two-byte damage is sign-extended, so 0xFFFF becomes -1 and not 65535.
    r.damage = l.damageWidth == 2 ? S16(p, l.damage) : int32_t(p.U32(l.damage));
    r.actionType = p.U8(l.actionType);
    r.targetId = int32_t(p.U32(8));
    r.startTime = int32_t(p.U32(12));
    r.level = S16(p, l.level);
    r.hitCount = S16(p, l.count);
    r.hitCellX = l.cellX < 0 ? -1 : S16(p, size_t(l.cellX));
    r.hitCellY = l.cellY < 0 ? -1 : S16(p, size_t(l.cellY));
    r.attackMotionTime = int32_t(p.U32(16));
    r.hurtMotionTime = int32_t(p.U32(20));
    return r;
}

// The monster's scripted action for the skill: (action, loop type), action -1 when none.
void MonsterSkillAction(const CGameActor* user, int skillId, int& action, int& loopType) {
    // Both outputs are preset, so the caller does not depend on earlier values. The user is
    // dereferenced and must not be null.
    action = kNoAction;
    loopType = 0;
    const std::string name = g_session.GetJobName(user->SpriteJobOf());
    g_session.GetMonsterSkillInfo(name.c_str(), skillId, action, loopType);
}

void PlayScriptedAction(CGameActor* user, int action, int loopType) {
    // Scripted actions count from 1 and take eight motions each: action 1 gives motion 0 and
    // action 5 gives 32.
    user->SetMotion(action * kActionDirections - kActionDirections, 1, loopType == 0 ? 1 : 0);
}

void SendSkillBalloon(CGameMode& mode, int skillId, CGameActor* user, intptr_t value) {
    mode.SendMsg(MM_SKILL_NAME_BALLOON, skillId, reinterpret_cast<intptr_t>(user), value, 0);
}

void HandleDamageSkill(CGameMode& mode, const PacketIn& packet, const DamageLayout& layout) {
    SkillRecord record = ReadDamageRecord(packet, layout);
    const uint32_t srcId = packet.U32(4);
    const uint32_t targetId = packet.U32(8);
    // Such a notice aimed at the player is dropped whole: no motion, no reaction and no balloon.
    if (layout.form == DamageForm::kLong && record.skillId == kUnlinkedSkill &&
        targetId == g_session.m_accountId)
        return;
    const auto recordArg = reinterpret_cast<intptr_t>(&record);
    CGameActor* user = PacketActor(mode, srcId);
    if (user) {
        user->SendMsg(nullptr, AM_SKILL_ON_ACTOR, recordArg, 0, 0, 0);
    } else if (CSkill* object = mode.m_world ? mode.m_world->GetSkill(srcId) : nullptr) {
        // A ground skill object plays the skill but is no user to the steps below.
        object->SendMsg(nullptr, AM_SKILL_ON_ACTOR, recordArg, 0, 0, 0);
    }
    // Reactions run for the long form only, and before the balloon or scripted action. The user
    // may be null here, for instance when a ground skill object was the source.
    if (layout.form == DamageForm::kLong) {
        ReactionScene scene;
        scene.mode = &mode;
        scene.user = user;
        scene.target = PacketActor(mode, targetId);
        scene.srcId = srcId;
        scene.targetId = targetId;
        scene.level = scene.packetLevel = record.level;
        DamageSkillReactions().Run(record.skillId, scene);
    }
    if (!IsMonsterActor(user)) {
        SendSkillBalloon(mode, record.skillId, user, record.level);
        return;
    }
    int action = kNoAction, loopType = 0;
    MonsterSkillAction(user, record.skillId, action, loopType);
    // The positioned form only looks the action up.
    if (layout.form != DamageForm::kPosition && action != kNoAction &&
        user != mode.m_world->m_player)
        PlayScriptedAction(user, action, loopType);
}

void HandleDamagePacket(CGameMode& mode, const PacketIn& packet, uint16_t id) {
    for (const DamageLayout& layout : kDamageLayouts)
        if (layout.id == id)
            HandleDamageSkill(mode, packet, layout);
}

// ---- the skill-use notice

bool IsOneOf(int id, std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool HasNoBeginMotion(int skillId) {
    return IsOneOf(skillId, {263, 272, 273, 371, 2327, 2328, 2329});
}

bool IsCellSkill(int skillId) {
    return IsOneOf(skillId, {12, 18, 21, 70, 79, 83, 85, 89, 110, 478});
}

bool IsSkillObjectSkill(int skillId) {
    return skillId == 124 || skillId == 131;
}

bool IsStandingStateSkill(int skillId) {
    return skillId == 249 || skillId == 8220;
}

bool IsTargetIdBalloonSkill(int skillId) {
    return skillId == 334 || skillId == 335;
}

constexpr int kHomunculusLeaves = 244;

// Step 2: true when a scripted action was played.
bool AnnounceUse(CGameMode& mode, CGameActor* user, int skillId, int level, uint32_t targetId) {
    if (IsStandingStateSkill(skillId))
        user->SetState(2, 1);
    if (IsMonsterActor(user) || skillId == 9) {
        int action = kNoAction, loopType = 0;
        MonsterSkillAction(user, skillId, action, loopType);
        if (action == kNoAction)
            return false;
        PlayScriptedAction(user, action, loopType);
        return true;
    }
    SendSkillBalloon(mode, skillId, user, IsTargetIdBalloonSkill(skillId) ? targetId : level);
    return false;
}

void EnterBeginMotion(CGameActor* user, int skillId) {
    if (HasNoBeginMotion(skillId))
        return;
    int effect = 0, motion = kDefaultBeginMotion;
    g_session.GetSkillBeginEffect(skillId, effect, motion);
    if (!user)
        return;
    // Motion 1 is accepted only when the user is already in state 1; from another state the
    // default 7 is used instead.
    if (motion == kWalkMotionOnly && user->m_state != kWalkMotionOnly)
        motion = kDefaultBeginMotion;
    user->SetState(motion, 1);
}

// The windows go before the session data they belong to is cleared.
void ForgetOwnHomunculus() {
    if (g_windowMgr.GetWindow(kHomunInfoWnd))
        g_windowMgr.DeleteWindow(kHomunInfoWnd);
    if (g_windowMgr.GetWindow(kHomunSkillListWnd))
        g_windowMgr.DeleteWindow(kHomunSkillListWnd);
    g_session.ClearHomunculusInfo();
    g_session.m_isHomunculusOnMap = 0;
}

// Step 4: the user turns to what the skill names; the target actor, when the skill has one.
CGameActor* FaceSkillTarget(CGameMode& mode, CGameActor* user, int skillId, uint32_t srcId,
                            uint32_t targetId) {
    if (IsSkillObjectSkill(skillId)) {
        const CSkill* object = mode.m_world ? mode.m_world->GetSkill(targetId) : nullptr;
        if (object && user)
            user->FacePoint(object->m_pos.x, object->m_pos.z);
        return nullptr;
    }
    if (IsCellSkill(skillId)) {
        if (user) {
            float x = 0, z = 0;
            // The cell is packed with x in the high and y in the low 16 bits: 0x00640032 is x 100,
            // y 50.
            mode.CellToWorld(int32_t(targetId >> 16), int32_t(targetId & 0xFFFF), x, z);
            user->FacePoint(x, z);
        }
        return nullptr;
    }
    if (skillId == kHomunculusLeaves && srcId == g_session.m_accountId)
        ForgetOwnHomunculus();
    CGameActor* target = PacketActor(mode, targetId);
    if (user && target && user != target)
        user->FacePoint(target->m_pos.x, target->m_pos.z);
    return target;
}

// Level 0 becomes 1 and level 14 becomes 10, but skill 9 keeps its 14.
int ClampReactionLevel(int skillId, int level) {
    if (level < 1)
        return 1;
    if (level > kMaxReactionLevel && skillId != kSkillClampedOnlyBelow)
        return kMaxReactionLevel;
    return level;
}

} // namespace

void OnNotifySkill(CGameMode& mode, const PacketIn& packet) {
    HandleDamagePacket(mode, packet, PACKET_ZC_NOTIFY_SKILL);
}

void OnNotifySkillPosition(CGameMode& mode, const PacketIn& packet) {
    HandleDamagePacket(mode, packet, PACKET_ZC_NOTIFY_SKILL_POSITION);
}

void OnNotifySkill2(CGameMode& mode, const PacketIn& packet) {
    HandleDamagePacket(mode, packet, PACKET_ZC_NOTIFY_SKILL2);
}

void OnUseSkill(CGameMode& mode, const PacketIn& packet) {
    const int skillId = packet.U16(2);
    const int level = int16_t(packet.U16(4));
    const uint32_t targetId = packet.U32(6);
    const uint32_t srcId = packet.U32(10);
    const uint8_t result = packet.U8(14);
    CGameActor* user = PacketActor(mode, srcId);
    const bool scripted = user && AnnounceUse(mode, user, skillId, level, targetId);
    // A scripted action already moves the user, and the begin motion would set another state over
    // it.
    if (!scripted)
        EnterBeginMotion(user, skillId);
    CGameActor* target = FaceSkillTarget(mode, user, skillId, srcId, targetId);
    // With result 0 the user has still announced the skill and turned, but no reactions follow.
    if (result == 0)
        return;
    ReactionScene scene;
    scene.mode = &mode;
    scene.user = user;
    scene.target = target;
    scene.srcId = srcId;
    scene.targetId = targetId;
    // Reactions get both values: level is clamped, packetLevel stays as sent.
    scene.level = ClampReactionLevel(skillId, level);
    scene.packetLevel = level;
    SkillUseReactions().Run(skillId, scene);
}

void OnNotifySkillOnCell(CGameMode& mode, const PacketIn& packet) {
    // The level comes before the cell in the packet, at offset 8, with x at 10 and y at 12; all
    // three are signed.
    GroundSkillRecord record;
    record.skillId = packet.U16(2);
    record.unused = int32_t(packet.U32(14)); // the start time
    record.x = int16_t(packet.U16(10));
    record.y = int16_t(packet.U16(12));
    record.level = int16_t(packet.U16(8));
    const uint32_t srcId = packet.U32(4);
    CGameActor* user = PacketActor(mode, srcId);
    if (user)
        user->SendMsg(nullptr, AM_SKILL_ON_CELL, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    if (IsMonsterActor(user)) {
        // Looked up as for the other notices, but a monster's ground skill plays no action.
        int action = kNoAction, loopType = 0;
        MonsterSkillAction(user, record.skillId, action, loopType);
        return;
    }
    SendSkillBalloon(mode, record.skillId, user, record.level);
    ReactionScene scene;
    scene.mode = &mode;
    scene.user = user;
    // The target stays unset, as this notice names a cell and no actor.
    scene.srcId = srcId;
    scene.level = scene.packetLevel = record.level;
    scene.cellX = record.x;
    scene.cellY = record.y;
    GroundSkillReactions().Run(record.skillId, scene);
}

void OnActorEffectState(CGameMode& mode, const PacketIn& packet) {
    mode.ApplyAppearanceEffects(int(packet.U32(2)), packet.U32(6), int(packet.U32(10)),
                                packet.U32(14));
}

std::vector<uint16_t> MergeListIndexes(const PacketIn& packet) {
    const size_t length = packet.U16(2);
    if (length < 4 || packet.Length() < 4)
        return {};
    // The smaller of the stated and the received length counts, so reading stays inside the
    // packet. Stated 10 with 8 received gives (8 - 4) / 2 = 2 indexes.
    const size_t count = (std::min(length, packet.Length()) - 4) / 2;
    std::vector<uint16_t> indexes(count);
    for (size_t i = 0; i < count; ++i)
        indexes[i] = packet.U16(4 + 2 * i);
    return indexes;
}

void OnMergeItemList(CGameMode&, const PacketIn& packet) {
    // A stated length below the header opens no window, whereas a header without entries opens it
    // with a count of 0.
    if (packet.U16(2) < 4)
        return;
    // The window builds its check boxes while the list is alive.
    std::vector<uint16_t> indexes = MergeListIndexes(packet);
    if (UIWindow* window = g_windowMgr.MakeWindow(kMergeItemWnd))
        window->SendMsg(nullptr, kMergeListMessage, reinterpret_cast<intptr_t>(indexes.data()),
                        intptr_t(indexes.size()), 0, 0);
}
