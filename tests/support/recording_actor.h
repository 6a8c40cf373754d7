#pragma once
// A real actor that notes every message it is sent, with copies of the records that come by
// pointer, before it handles the message as any actor does; and the fixture map's helpers
// that put such actors and ground skill objects into the world directly.

#include <cstdint>
#include <string>
#include <vector>

#include "actors/attack_records.h"
#include "actors/game_actor.h"
#include "actors/pc.h"
#include "actors/skill.h"
#include "world/world.h"

struct NotedMessage {
    int message = 0;
    intptr_t a = 0, b = 0, c = 0;
    std::string text;       // message 7
    ActorAttackInfo attack; // message 11
    int32_t words[4] = {};  // message 43
};

template <class Base> class Recording : public Base {
public:
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override {
        NotedMessage m;
        m.message = message;
        m.a = a;
        m.b = b;
        m.c = c;
        if (message == AM_CHAT_BALLOON && a)
            m.text = reinterpret_cast<const char*>(a);
        if (message == AM_ATTACK && a)
            m.attack = *reinterpret_cast<const ActorAttackInfo*>(a);
        if (message == AM_STATUS_OPTIONS && a) {
            const auto* r = reinterpret_cast<const ActorStatusOptions*>(a);
            m.words[0] = r->bodyState;
            m.words[1] = r->effectState;
            m.words[2] = r->healthState;
            m.words[3] = r->pickTag;
        }
        noted.push_back(m);
        return Base::SendMsg(sender, message, a, b, c, d);
    }
    int Count(int message) const {
        int n = 0;
        for (const NotedMessage& m : noted)
            n += m.message == message;
        return n;
    }
    const NotedMessage* Last(int message) const {
        for (auto it = noted.rbegin(); it != noted.rend(); ++it)
            if (it->message == message)
                return &*it;
        return nullptr;
    }
    std::vector<NotedMessage> noted;
};

using RecordingActor = Recording<CGameActor>;
using RecordingPc = Recording<CPc>;
using RecordingSkill = Recording<CSkill>;

// The world owns what these add.
template <class Actor = RecordingActor>
Actor* AddWorldActor(CWorld& world, uint32_t id, int job = 1002) {
    auto* actor = new Actor;
    actor->m_gid = id;
    actor->m_job = job;
    world.m_objects.push_back(actor);
    world.m_actors.push_back(actor);
    return actor;
}

inline RecordingSkill* AddWorldSkill(CWorld& world, uint32_t id, int job) {
    auto* skill = new RecordingSkill;
    skill->m_gid = id;
    skill->m_objectId = id;
    skill->m_job = job;
    world.m_objects.push_back(skill);
    world.m_skills.push_back(skill);
    return skill;
}
