#pragma once
// The skill notices on the fixture map: a game mode that notes the balloons, shakes, launches,
// launchers and arrows it is asked for, actors that note their messages and motions, spy
// effects that note their starts and aims, and the reactions' sounds heard through their seam.
// Every note is one line of Calls(), in the order it happened.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/attack_records.h"
#include "actors/game_actor.h"
#include "actors/player.h"
#include "actors/skill.h"
#include "app/mode_messages.h"
#include "effects/byid/vel_effect.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/skill_notices.h"
#include "gamemode/packets/skill_reactions.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "support/fixture_map_mode_test.h"
#include "world/world.h"
#include "zone_delivery.h"

namespace skill_scene {

constexpr uint32_t kOwnId = 2000001;
constexpr uint32_t kUserId = 110001;
constexpr uint32_t kTargetId = 110002;
constexpr uint32_t kObjectId = 110003;
constexpr uint32_t kStrangerId = 110099;
constexpr int kPcJob = 0;
constexpr int kMonsterJob = 1002;

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
// While an actor does its own work on a skill message or a motion state, what it does is not
// noted: the notes are of what the notices ask.
inline int& Muted() {
    static int muted = 0;
    return muted;
}
inline void Note(const std::string& line) {
    if (!Muted())
        Calls().push_back(line);
}

// The name each actor goes by in the notes: S, T, P (the local player) or O (a skill object).
inline std::map<const void*, std::string>& Tags() {
    static std::map<const void*, std::string> tags;
    return tags;
}
inline std::string TagOf(const void* object) {
    if (!object)
        return "null";
    auto it = Tags().find(object);
    return it == Tags().end() ? "?" : it->second;
}

struct NotedAim {
    int effectId;
    std::string owner;
    float x, y, z;
    bool hasId;
    uint32_t id;
};
inline std::vector<NotedAim>& Aims() {
    static std::vector<NotedAim> aims;
    return aims;
}

struct NotedPlace {
    int effectId;
    Vector3d from, at;
    int value;
};
inline std::vector<NotedPlace>& Launchers() {
    static std::vector<NotedPlace> launchers;
    return launchers;
}
inline std::vector<NotedPlace>& Arrows() {
    static std::vector<NotedPlace> arrows;
    return arrows;
}

class SpyEffect : public CVelEffect {
public:
    std::string m_ownerTag;
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override {
        if (message == kEffectMsgSetTarget && a) {
            const auto* p = reinterpret_cast<const float*>(a);
            const auto* id = reinterpret_cast<const uint32_t*>(c);
            Aims().push_back(
                {m_effectId, m_ownerTag, p[0], p[1], p[2], id != nullptr, id ? *id : 0});
            Note("aim " + std::to_string(m_effectId) +
                 (id ? " id " + std::to_string(*id) : std::string()));
        }
        return CVelEffect::SendMsg(sender, message, a, b, c, d);
    }
};

inline std::vector<std::unique_ptr<SpyEffect>>& Effects() {
    static std::vector<std::unique_ptr<SpyEffect>> effects;
    return effects;
}
inline bool& StartsRefused() {
    static bool refused = false;
    return refused;
}

// Listed with its owner as a real start is, so that the owner's effect checks see it.
inline CVelEffect* SpyStart(CAbleToMakeEffect* owner, int id, int, int, int, int) {
    if (StartsRefused()) {
        Note(TagOf(owner) + " start " + std::to_string(id) + " refused");
        return nullptr;
    }
    auto effect = std::make_unique<SpyEffect>();
    effect->m_effectId = id;
    effect->m_ownerTag = TagOf(owner);
    owner->m_effectList.push_back(effect.get());
    Note(TagOf(owner) + " start " + std::to_string(id));
    Effects().push_back(std::move(effect));
    return Effects().back().get();
}

// The messages of the reactions and the notices that the actors note.
inline bool IsNotedMessage(int message) {
    for (int m : {21, 29, 37, 38, 63, 82, 83, 88, 109, 126})
        if (m == message)
            return true;
    return false;
}

template <class Base> class Noting : public Base {
public:
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override {
        if (message == AM_SKILL_ON_ACTOR && a)
            m_skill = *reinterpret_cast<const SkillRecord*>(a);
        if (message == AM_SKILL_ON_CELL && a)
            m_ground = *reinterpret_cast<const GroundSkillRecord*>(a);
        if (IsNotedMessage(message)) {
            std::string line = TagOf(this) + " msg " + std::to_string(message);
            if (message == 29 && a) {
                const auto* at = reinterpret_cast<const Vector3d*>(a);
                line += " " + std::to_string(int(at->x)) + " " + std::to_string(int(at->z));
            } else if (message != AM_SKILL_ON_ACTOR && message != AM_SKILL_ON_CELL)
                line += " " + std::to_string(a) + " " + std::to_string(uint32_t(b)) + " " +
                        std::to_string(c);
            Note(line);
        }
        const bool own = message == AM_SKILL_ON_ACTOR || message == AM_SKILL_ON_CELL;
        Muted() += own;
        const intptr_t result = Base::SendMsg(sender, message, a, b, c, d);
        Muted() -= own;
        return result;
    }
    void SetState(int state, int flag) override {
        Note(TagOf(this) + " state " + std::to_string(state) + " " + std::to_string(flag));
        ++m_inState;
        ++Muted();
        Base::SetState(state, flag);
        --Muted();
        --m_inState;
    }
    void SetMotion(int action, int ignored, int type) override {
        if (!m_inState)
            Note(TagOf(this) + " motion " + std::to_string(action) + " " + std::to_string(type));
        Base::SetMotion(action, ignored, type);
    }
    SkillRecord m_skill;
    GroundSkillRecord m_ground;
    int m_inState = 0;
};
using SceneActor = Noting<CGameActor>;
using SceneSkill = Noting<CSkill>;

class SceneMode : public CGameMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        if (message == MM_SKILL_NAME_BALLOON) {
            Note("balloon " + std::to_string(a) + " " + TagOf(reinterpret_cast<const void*>(b)) +
                 " " + std::to_string(c));
            return 0;
        }
        if (message == MM_SHAKE_VIEW) {
            Note("shake");
            return 0;
        }
        return CGameMode::SendMsg(message, a, b, c, d);
    }
    bool LaunchEffectToTarget(int effectId, CGameActor* source, CGameActor* target,
                              int preset) override {
        Note("launch " + std::to_string(effectId) + " " + TagOf(source) + " " + TagOf(target) +
             " " + std::to_string(preset));
        return true;
    }
    void SpawnEffectLauncher(int effectId, const Vector3d& pos, int lifetime, int) override {
        Launchers().push_back({effectId, {}, pos, lifetime});
        Note("launcher " + std::to_string(effectId) + " " + std::to_string(lifetime));
    }
    void ShootArrowEffect(const Vector3d& from, const Vector3d& to, int delay) override {
        Arrows().push_back({0, from, to, delay});
        Note("arrow");
    }
};

inline std::vector<uint8_t> UseSkill(int skill, int level, uint32_t target, uint32_t src,
                                     uint8_t result = 1) {
    std::vector<uint8_t> b(15);
    PacketOut out(b.data(), b.size());
    out.U16(0, PACKET_ZC_USE_SKILL);
    out.U16(2, uint32_t(skill));
    out.U16(4, uint32_t(level));
    out.U32(6, target);
    out.U32(10, src);
    out.U8(14, result);
    return b;
}

inline std::vector<uint8_t> OnCell(int skill, uint32_t src, int level, int x, int y) {
    std::vector<uint8_t> b(18);
    PacketOut out(b.data(), b.size());
    out.U16(0, PACKET_ZC_NOTIFY_SKILL_ON_CELL);
    out.U16(2, uint32_t(skill));
    out.U32(4, src);
    out.U16(8, uint32_t(level));
    out.U16(10, uint32_t(x));
    out.U16(12, uint32_t(y));
    out.U32(14, 7000);
    return b;
}

// The head the skill notices share: skill, user, target, start time and the two delays.
inline void SkillNoticeHead(PacketOut& out, uint16_t id, int skill, uint32_t src, uint32_t target) {
    out.U16(0, id);
    out.U16(2, uint32_t(skill));
    out.U32(4, src);
    out.U32(8, target);
    out.U32(12, 5000);
    out.U32(16, 300);
    out.U32(20, 200);
}

// The long damage form.
inline std::vector<uint8_t> Skill2(int skill, uint32_t src, uint32_t target, int32_t damage,
                                   int level) {
    std::vector<uint8_t> b(33);
    PacketOut out(b.data(), b.size());
    SkillNoticeHead(out, PACKET_ZC_NOTIFY_SKILL2, skill, src, target);
    out.U32(24, uint32_t(damage));
    out.U16(28, uint32_t(level));
    out.U16(30, 1);
    out.U8(32, 6);
    return b;
}

class SkillSceneTest : public FixtureMapModeTest {
protected:
    std::unique_ptr<CGameMode> MakeMode() override { return std::make_unique<SceneMode>(); }
    void BeforeEntry() override {
        g_session.m_accountId = kOwnId;
        CAbleToMakeEffect::SetStarter(&SpyStart);
        m_savedWaves = SetReactionWavePlayer([](const char* name, float x, float, float z) {
            Note(std::string("snd ") + name);
            s_soundAt = {x, 0.0f, z};
        });
    }
    void AfterExit() override {
        SetReactionWavePlayer(m_savedWaves);
        CAbleToMakeEffect::SetStarter(nullptr);
        Effects().clear();
        Tags().clear();
        Calls().clear();
        Aims().clear();
        Launchers().clear();
        Arrows().clear();
        StartsRefused() = false;
        Muted() = 0;
        g_session.m_accountId = 0;
    }
    void SetUp() override {
        FixtureMapModeTest::SetUp();
        if (!m_mode)
            return;
        Player()->m_gid = kOwnId;
        Tags()[Player()] = "P";
        Calls().clear();
    }
    CWorld& World() { return *m_mode->m_world; }
    CPlayer* Player() { return m_mode->m_world->m_player; }
    // The world owns it.
    SceneActor* AddActor(uint32_t id, const char* tag, int job = kPcJob, float x = 0, float z = 0) {
        auto* actor = new SceneActor;
        actor->m_gid = id;
        actor->m_job = job;
        actor->m_pos = {x, 0.0f, z};
        World().m_objects.push_back(actor);
        World().m_actors.push_back(actor);
        Tags()[actor] = tag;
        return actor;
    }
    SceneSkill* AddSkillObject(uint32_t id, float x, float z) {
        auto* skill = new SceneSkill;
        skill->m_gid = id;
        skill->m_objectId = id;
        skill->m_job = 0x7E;
        skill->m_pos = {x, 0.0f, z};
        World().m_objects.push_back(skill);
        World().m_skills.push_back(skill);
        Tags()[skill] = "O";
        return skill;
    }
    // The notes without the name balloons, motions and states the common steps make.
    static std::vector<std::string> ReactionCalls() {
        std::vector<std::string> out;
        for (const std::string& line : Calls())
            if (line.rfind("balloon", 0) != 0 && line.find(" state ") == std::string::npos &&
                line.find(" motion ") == std::string::npos)
                out.push_back(line);
        return out;
    }

    ReactionWavePlayer m_savedWaves = nullptr;
    static inline Vector3d s_soundAt;
};

} // namespace skill_scene
