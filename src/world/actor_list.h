#pragma once
// The world's actors in the order they joined it, each found by its server id without walking
// them. An actor's id tells every list that holds the actor when it changes, so the lookup stays
// right whoever assigns the id, before or after the actor joins.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CGameActor;

// An actor's server id: reads as the number, and assigning it files the actor anew.
class ActorGid {
public:
    explicit ActorGid(CGameActor* owner) : m_owner(owner) {}
    ~ActorGid();
    ActorGid(const ActorGid&) = delete;
    ActorGid& operator=(const ActorGid& other) { return *this = uint32_t(other); }
    ActorGid& operator=(uint32_t id);
    operator uint32_t() const { return m_value; }

private:
    uint32_t m_value = 0xFFFFFFFFu;
    CGameActor* m_owner;
};

class CActorList {
public:
    using const_iterator = std::vector<CGameActor*>::const_iterator;

    CActorList();
    ~CActorList();
    CActorList(const CActorList&) = delete;
    CActorList& operator=(const CActorList&) = delete;

    const_iterator begin() const { return m_actors.begin(); }
    const_iterator end() const { return m_actors.end(); }
    size_t size() const { return m_actors.size(); }
    bool empty() const { return m_actors.empty(); }

    void push_back(CGameActor* actor);
    const_iterator erase(const_iterator at);
    // Takes every entry of the actor out.
    void Remove(CGameActor* actor);
    // Forgets every actor without touching one: they may be deleted already.
    void clear();

    // The first actor in the list's order with the id that is not a dead body.
    CGameActor* Find(uint32_t id) const;
    bool Contains(const CGameActor* actor) const {
        return m_members.count(const_cast<CGameActor*>(actor)) != 0;
    }

private:
    friend class ActorGid;
    struct Filed {
        uint64_t order;
        CGameActor* actor;
    };
    // The actors of one id, in the list's order; most ids have one.
    struct SameId {
        Filed first;
        std::vector<Filed> more;
    };
    struct Member {
        uint64_t order;
        uint32_t entries;
        uint32_t filedId;
    };

    void File(CGameActor* actor, const Member& member);
    void Unfile(CGameActor* actor, const Member& member);
    // Every live list that holds the actor hears of its new id, or of its end.
    static void ActorIdChanged(CGameActor* actor, uint32_t id);
    static void ActorGone(CGameActor* actor);

    std::vector<CGameActor*> m_actors;
    // Each entry's place in the order of joining, beside it.
    std::vector<uint64_t> m_entryOrders;
    std::unordered_map<CGameActor*, Member> m_members;
    std::unordered_map<uint32_t, SameId> m_byId;
    uint64_t m_nextOrder = 0;
    CActorList* m_nextLive = nullptr;
    CActorList* m_previousLive = nullptr;
};
