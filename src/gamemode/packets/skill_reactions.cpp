// The one interpreter of the skill reaction rows, and the index that finds a skill's rows.

#include "gamemode/packets/skill_reactions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "actors/skill.h"
#include "app/mode_messages.h"
#include "app/sound_play_wave.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "common/format.h"
#include "common/random.h"
#include "effects/byid/vel_effect.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/skill_notices.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "world/world.h"

namespace {

constexpr int kCompanionSlot = 0;
constexpr int kMsgCompanionGo = 29;
constexpr uint32_t kSkillLineColour = 0xC8C8FF;
constexpr int kSkillLineChannel = 15;
constexpr int kArrowDelay = 18;
constexpr float kPi = 3.14159265358979f;

// Row files hold sound names in UTF-8, while the data files are named in code page 949, so the
// name is converted before it is played.
void PlayReactionWave(const char* name, float x, float y, float z) {
    PlayWave(CodePageLiteral(name, 949), x, y, z, 250, 40, 1.0f);
}

// Shared by every table. SetReactionWavePlayer swaps it and never stores null.
ReactionWavePlayer g_wavePlayer = PlayReactionWave;

// One run of a row: the scene, and the last effect a start made.
struct RowRun {
    // Held by reference, so a run must not outlive the scene passed to ReactionTable::Run.
    const ReactionScene& scene;
    CVelEffect* last = nullptr;
    // The result of the latest guarded or else step, which else steps and kChainHeld read.
    bool chainTaken = false;
};

// The user and target come ready in the scene, but the player and the skill object are looked up
// in the world at each step. Null means absent, and callers must expect it.
CGameActor* Resolve(const ReactionScene& scene, ReactWho who) {
    switch (who) {
    case ReactWho::kUser:
        return scene.user;
    case ReactWho::kTarget:
        return scene.target;
    case ReactWho::kPlayer:
        return scene.mode && scene.mode->m_world ? scene.mode->m_world->m_player : nullptr;
    case ReactWho::kSkillObject:
        return scene.mode && scene.mode->m_world ? scene.mode->m_world->GetSkill(scene.targetId)
                                                 : nullptr;
    case ReactWho::kNone:
        break;
    }
    return nullptr;
}

// For a step without an actor both kHas and kLacks fail, so one is not simply the opposite of the
// other.
bool Holds(const RowRun& run, const ReactStep& s, CGameActor* who) {
    const ReactionScene& sc = run.scene;
    switch (s.guard) {
    case ReactIf::kAlways:
        return true;
    case ReactIf::kPacketLevelAtLeast:
        return sc.packetLevel >= s.guardValue;
    case ReactIf::kPacketLevelIs:
        return sc.packetLevel == s.guardValue;
    case ReactIf::kUserIsPlayer:
        return sc.srcId == g_session.m_accountId;
    case ReactIf::kUserNotPlayer:
        return sc.srcId != g_session.m_accountId;
    case ReactIf::kServiceType:
        return g_serviceType == s.guardValue;
    case ReactIf::kTargetIsPc:
        return sc.target && IsPcJob(sc.target->SpriteJobOf());
    case ReactIf::kHas:
        return who && who->HasEffect(s.guardValue);
    case ReactIf::kLacks:
        return who && !who->HasEffect(s.guardValue);
    case ReactIf::kNotSelf:
        // Compares pointers: a user with no target counts as not self, while two absent actors
        // count as the same.
        return sc.target != sc.user;
    case ReactIf::kUserExists:
        return sc.user != nullptr;
    case ReactIf::kTargetExists:
        return sc.target != nullptr;
    case ReactIf::kIdsNonZero:
        return sc.srcId != 0 && sc.targetId != 0;
    case ReactIf::kLastStarted:
        return run.last != nullptr;
    case ReactIf::kChainHeld:
        // DoStep stores this same result back, so several kChainHeld steps in a row all follow the
        // one guard before them.
        return run.chainTaken;
    }
    return false;
}

// The constant counts only for kConst; the other kinds ignore it. A packet level of 5 with
// kPacketLevelTimes400 gives 2000.
int32_t ValueOf(const ReactionScene& sc, ReactValue value, int32_t constant) {
    switch (value) {
    case ReactValue::kLevel:
        return sc.level;
    case ReactValue::kPacketLevel:
        return sc.packetLevel;
    case ReactValue::kPacketLevelTimes400:
        return sc.packetLevel * 400;
    case ReactValue::kConst:
        break;
    }
    return constant;
}

float GroundHeight(const ReactionScene& sc, float x, float z) {
    const C3dAttr* attr = sc.mode && sc.mode->m_world ? sc.mode->m_world->m_attr : nullptr;
    return attr ? attr->GetHeight(x, z) : 0.0f;
}

Vector3d CellPoint(const ReactionScene& sc, int32_t x, int32_t y) {
    Vector3d p;
    if (sc.mode)
        sc.mode->CellToWorld(x, y, p.x, p.z);
    // The height is looked up at the world x and z, so the cell must be converted first. The
    // cell's y becomes the world's z.
    p.y = GroundHeight(sc, p.x, p.z);
    return p;
}

// The point of an aim, launcher or arrow; false when the actor it needs is absent.
bool PointOf(const ReactionScene& sc, const ReactStep& s, AimPoint& out) {
    out = AimPoint{};
    switch (s.at) {
    case ReactAt::kPosOf: {
        const CGameActor* whose = Resolve(sc, s.whose);
        if (!whose)
            return false;
        out.x = whose->m_pos.x, out.y = whose->m_pos.y, out.z = whose->m_pos.z;
        return true;
    }
    case ReactAt::kIdOf: {
        const CGameActor* whose = Resolve(sc, s.whose);
        if (!whose)
            return false;
        out = AimPoint::WithId(0.0f, whose->m_gid);
        return true;
    }
    case ReactAt::kIds:
        out = AimPoint::WithId(float(sc.srcId), sc.targetId);
        return true;
    case ReactAt::kPoint:
        out.x = float(s.v[0]), out.y = float(s.v[1]), out.z = float(s.v[2]);
        return true;
    case ReactAt::kRing: {
        if (!sc.user)
            return false;
        // In C++ a remainder takes the sign of the dividend, so a negative draw is raised to 0. r
        // is then 0 to 35, and a v[0] of 90 gives an angle of 90 to 125 degrees.
        int r = Rand() % 36;
        if (r < 0)
            r = 0;
        const float angle = float(s.v[0] + r) * kPi / 180.0f;
        out.x = sc.user->m_pos.x + float(s.v[1]) * std::cos(angle);
        out.y = sc.user->m_pos.y;
        out.z = sc.user->m_pos.z + float(s.v[1]) * std::sin(angle);
        return true;
    }
    case ReactAt::kGround: {
        const Vector3d g = CellPoint(sc, sc.cellX, sc.cellY);
        // The offset is in world units and is added after the height lookup, so launchers spread
        // around one cell all share the height of its centre.
        out.x = g.x + float(s.v[2]), out.y = g.y, out.z = g.z + float(s.v[3]);
        return true;
    }
    case ReactAt::kCell: {
        // Here the offset is in whole cells and is applied first, so each cell gets its own ground
        // height.
        const Vector3d c = CellPoint(sc, sc.cellX + s.v[0], sc.cellY + s.v[1]);
        out.x = c.x, out.y = c.y, out.z = c.z;
        return true;
    }
    // kFromPlayer is worked out in PlaySound and gives no point here.
    case ReactAt::kFromPlayer:
    case ReactAt::kNone:
        break;
    }
    return false;
}

void Aim(CVelEffect* effect, const AimPoint& point) {
    const float xyz[3] = {point.x, point.y, point.z};
    // Both pointers lead to memory of this call and its caller, so they are good only while
    // SendMsg runs. A zero last argument means the point has no exact id.
    effect->SendMsg(nullptr, kEffectMsgSetTarget, reinterpret_cast<intptr_t>(xyz), 0,
                    point.hasId ? reinterpret_cast<intptr_t>(&point.id) : 0);
}

// Every running instance ended; no more tries than there are effects, so that an instance that
// will not end cannot hold the loop.
void EndEvery(CGameActor* who, int effectId) {
    // The limit is taken once, before the list shrinks: with three effects on the actor at most
    // four end messages are sent.
    for (size_t tries = who->m_effectList.size() + 1; tries > 0 && who->HasEffect(effectId);
         --tries)
        who->SendMsg(nullptr, AM_END_EFFECT, effectId, 0, 0, 0);
}

// Unless the step asks for kFromPlayer the offset stays zero, which places the sound at the
// listener. If the offset cannot be worked out, the sound is dropped.
void PlaySound(const ReactionScene& sc, const ReactStep& s, CGameActor* who) {
    float x = 0, z = 0;
    if (s.at == ReactAt::kFromPlayer) {
        const CGameActor* player = Resolve(sc, ReactWho::kPlayer);
        if (!who || !player)
            return;
        x = who->m_pos.x - player->m_pos.x;
        z = who->m_pos.z - player->m_pos.z;
    }
    if (g_wavePlayer)
        g_wavePlayer(s.sound, x, 0.0f, z);
}

void PrintSkillLine(const ReactionScene& sc, int message) {
    const std::string name = sc.mode ? sc.mode->GetActorName(sc.targetId) : std::string();
    const char* format = GetMsgStr(message);
    // The text is used as a format only if it takes a string and then a number, because mismatched
    // arguments would be undefined behaviour. Otherwise text, name and level are joined with
    // spaces.
    const std::string line = FormatMatches(format, "sd")
                                 ? FormatString(format, name.c_str(), sc.packetLevel)
                                 : FormatString("%s %s %d", format, name.c_str(), sc.packetLevel);
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(line.c_str()), kSkillLineColour,
                        kSkillLineChannel, 0);
}

void SendToCompanion(const ReactionScene& sc, CGameActor* who) {
    const CGameActor* object = Resolve(sc, ReactWho::kSkillObject);
    CRenderObject* companion = who->m_attached[kCompanionSlot];
    if (!object || !companion)
        return;
    Vector3d pos = object->m_pos;
    companion->SendMsg(nullptr, kMsgCompanionGo, reinterpret_cast<intptr_t>(&pos), 0, 0, 0);
}

// The steps on an actor; false when the step is not one of them.
bool DoActorStep(RowRun& run, const ReactStep& s, CGameActor* who) {
    const ReactionScene& sc = run.scene;
    switch (s.op) {
    case ReactOp::kStart:
        // b is a switch, not an amount: with a = 100, b = 1 and level 3, effect 103 starts. The
        // level is the scene's level, not the packet level.
        run.last = who->StartEffectById(s.a + (s.b ? sc.level : 0), 0, 0, 0, 0);
        return true;
    case ReactOp::kRestart:
        who->SendMsg(nullptr, AM_END_EFFECT, s.a, 0, 0, 0);
        run.last = who->StartEffectById(s.a, 0, 0, 0, 0);
        return true;
    case ReactOp::kEndAll:
        EndEvery(who, s.a + (s.b ? sc.level : 0));
        return true;
    case ReactOp::kMessage:
        who->SendMsg(nullptr, s.a, ValueOf(sc, s.value, s.v[0]), s.b, s.c, 0);
        return true;
    case ReactOp::kState:
        who->SetState(s.a, s.b);
        return true;
    case ReactOp::kAction:
        who->SetAction(s.v[0], s.v[1], s.v[2], s.v[3], s.v[4], s.v[5], uint32_t(s.v[6]), s.v[7]);
        return true;
    case ReactOp::kInterval:
        who->SetActionStepDivisor(s.a);
        return true;
    case ReactOp::kArrow: {
        AimPoint to;
        if (sc.mode && PointOf(sc, s, to))
            sc.mode->ShootArrowEffect(who->m_pos, Vector3d{to.x, to.y, to.z}, kArrowDelay);
        // Returned even when no arrow was shot, so that DoStep does not look at the step again.
        return true;
    }
    case ReactOp::kEndLinked:
        who->ClearStatusSlotsByKind(s.a);
        return true;
    case ReactOp::kCompanion:
        SendToCompanion(sc, who);
        return true;
    // Steps such as a placed sound or a chat line name an actor but are carried out by DoStep's
    // own switch.
    default:
        return false;
    }
}

void DoStep(RowRun& run, const ReactStep& s) {
    const ReactionScene& sc = run.scene;
    CGameActor* who = Resolve(sc, s.who);
    // An aim after a start that did not run has no effect to aim.
    if (s.op == ReactOp::kStart || s.op == ReactOp::kRestart)
        run.last = nullptr;
    // A step skipped here leaves chainTaken as it was.
    if (s.who != ReactWho::kNone && !who)
        return;
    if (s.orElse && run.chainTaken)
        return;
    const bool holds = Holds(run, s, who);
    // A plain step leaves the chain alone, a guarded one begins a new chain, and an else step adds
    // to it. If the first guard fails and a guarded else step holds, the flag turns true and a
    // following else step is skipped above.
    if (s.guard != ReactIf::kAlways || s.orElse)
        run.chainTaken = s.orElse ? run.chainTaken || holds : holds;
    if (!holds)
        return;
    if (who && DoActorStep(run, s, who))
        return;
    switch (s.op) {
    case ReactOp::kAim: {
        AimPoint point;
        // Testing last first also means that a ring aim draws no random number when there is no
        // effect to aim.
        if (run.last && PointOf(sc, s, point))
            Aim(run.last, point);
        break;
    }
    case ReactOp::kSound:
        PlaySound(sc, s, who);
        break;
    case ReactOp::kShake:
        if (sc.mode)
            sc.mode->SendMsg(MM_SHAKE_VIEW, 0, 0, 0, 0);
        break;
    case ReactOp::kLauncher: {
        AimPoint at;
        if (sc.mode && PointOf(sc, s, at))
            sc.mode->SpawnEffectLauncher(s.a, Vector3d{at.x, at.y, at.z}, s.b);
        break;
    }
    case ReactOp::kLaunch:
        if (sc.mode && sc.user && sc.target)
            sc.mode->LaunchEffectToTarget(s.a, sc.user, sc.target, ValueOf(sc, s.value, s.v[0]));
        break;
    case ReactOp::kChatLine:
        PrintSkillLine(sc, s.a);
        break;
    default:
        break;
    }
}

bool NeedsMet(const ReactionScene& sc, uint8_t needs) {
    return (!(needs & kNeedUser) || sc.user) && (!(needs & kNeedTarget) || sc.target);
}

} // namespace

// Entries point into the row arrays instead of copying them, so the parts given to the constructor
// must outlive the table.
struct ReactionTable::Index {
    struct Entry {
        int32_t id;
        const ReactStep* row; // the row entry that names the id
        const ReactStep* end; // the end of its part
    };
    std::vector<Entry> entries; // by id, then in table order
    size_t rows = 0;
};

ReactionTable::ReactionTable(std::initializer_list<std::span<const ReactStep>> parts)
    : m_index(std::make_unique<Index>()) {
    for (const std::span<const ReactStep>& part : parts) {
        // Each part keeps its own end, so the last row of a part stops there and never reads on
        // into another array.
        const ReactStep* end = part.data() + part.size();
        bool inHead = false;
        for (const ReactStep& s : part) {
            if (s.op != ReactOp::kRow) {
                inHead = false;
                continue;
            }
            // Consecutive kRow steps form one head and count as one row. A head of 47 and 100 to
            // 102 adds one row but four entries.
            m_index->rows += inHead ? 0 : 1;
            inHead = true;
            for (int32_t id = s.a; id <= s.b; ++id)
                m_index->entries.push_back({id, &s, end});
        }
    }
    // The sort must be stable: rows sharing an id keep the order of the parts and of the rows in
    // them, and Run plays them in that order.
    std::stable_sort(m_index->entries.begin(), m_index->entries.end(),
                     [](const Index::Entry& x, const Index::Entry& y) { return x.id < y.id; });
}

// Defined here because unique_ptr can delete an Index only where the type is complete.
ReactionTable::~ReactionTable() = default;

size_t ReactionTable::RowCount() const {
    return m_index->rows;
}

// A binary search finds the first entry of the id, and the loop then runs every row that has it.
// An unknown id does nothing.
void ReactionTable::Run(int skillId, const ReactionScene& scene) const {
    const auto& entries = m_index->entries;
    auto it = std::lower_bound(entries.begin(), entries.end(), skillId,
                               [](const Index::Entry& e, int id) { return e.id < id; });
    for (; it != entries.end() && it->id == skillId; ++it) {
        // Needs are read from the very range that named the id, so ranges sharing one head may ask
        // for different actors.
        if (!NeedsMet(scene, it->row->needs))
            continue;
        const ReactStep* step = it->row;
        // The entry may point at the first of several ranges, so the rest of the head is passed
        // over to reach the steps.
        while (step != it->end && step->op == ReactOp::kRow)
            ++step;
        // A fresh state for each row keeps the last effect and the else-chain from leaking into
        // the next row of the same skill.
        RowRun run{scene};
        for (; step != it->end && step->op != ReactOp::kRow; ++step)
            DoStep(run, *step);
    }
}

const ReactionTable& SkillUseReactions() {
    // Built on the first call and kept until the program ends. The order of the parts decides
    // which rows of a shared id run first.
    static const ReactionTable table{kUseReactionRowsA, kUseReactionRowsB, kUseReactionRowsC};
    return table;
}

const ReactionTable& GroundSkillReactions() {
    static const ReactionTable table{kGroundReactionRows};
    return table;
}

const ReactionTable& DamageSkillReactions() {
    static const ReactionTable table{kDamageReactionRows};
    return table;
}

ReactionWavePlayer SetReactionWavePlayer(ReactionWavePlayer player) {
    // The old player is handed back, so a caller can restore it by passing it in again.
    return std::exchange(g_wavePlayer, player ? player : PlayReactionWave);
}
