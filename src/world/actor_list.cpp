/*
 * Keeps actors in joining order beside an index by id. Each entry gets a rising order number, and
 * actors sharing an id are filed by it, so a lookup agrees with a walk of the list. Live lists
 * form a chain; an ActorGid that changes or dies walks it, and each list holding the actor refiles
 * or drops it.
 */
#include "world/actor_list.h"

#include <algorithm>

#include "actors/game_actor.h"

namespace {

// The lists alive now; a world has one, so an id change asks one or two.
CActorList* g_liveLists = nullptr;

} // namespace

ActorGid::~ActorGid() {
    CActorList::ActorGone(m_owner);
}

ActorGid& ActorGid::operator=(uint32_t id) {
    if (id != m_value) {
        m_value = id;
        CActorList::ActorIdChanged(m_owner, id);
    }
    return *this;
}

CActorList::CActorList() : m_nextLive(g_liveLists) {
    if (g_liveLists)
        g_liveLists->m_previousLive = this;
    g_liveLists = this;
}

// Unlinks from the chain, or a later id change would walk into a dead list. Without a previous
// list this one is the head, so the head moves on.
CActorList::~CActorList() {
    if (m_previousLive)
        m_previousLive->m_nextLive = m_nextLive;
    else
        g_liveLists = m_nextLive;
    if (m_nextLive)
        m_nextLive->m_previousLive = m_previousLive;
}

void CActorList::push_back(CGameActor* actor) {
    const uint64_t order = m_nextOrder;
    ++m_nextOrder;
    m_actors.push_back(actor);
    m_entryOrders.push_back(order);
    auto [it, joined] = m_members.try_emplace(actor, Member{order, 0, 0});
    // A repeated actor gains an entry but is filed once, under its earliest order.
    if (++it->second.entries > 1)
        return;
    it->second.filedId = actor->m_gid;
    File(actor, it->second);
}

CActorList::const_iterator CActorList::erase(const_iterator at) {
    CGameActor* actor = *at;
    const auto index = at - m_actors.begin();
    m_entryOrders.erase(m_entryOrders.begin() + index);
    const auto next = m_actors.erase(at);
    const auto it = m_members.find(actor);
    if (it == m_members.end())
        return next;
    // Unfiled before its order changes. With A, B, A at orders 0, 1, 2, erasing the first A
    // refiles A at 2, so B now comes first if they share an id.
    Unfile(actor, it->second);
    if (--it->second.entries == 0) {
        m_members.erase(it);
        return next;
    }
    // Listed again further on: it now stands where its first entry left stands.
    const auto first = std::find(m_actors.begin(), m_actors.end(), actor);
    it->second.order = m_entryOrders[size_t(first - m_actors.begin())];
    File(actor, it->second);
    return next;
}

void CActorList::Remove(CGameActor* actor) {
    size_t kept = 0;
    for (size_t i = 0; i < m_actors.size(); ++i)
        if (m_actors[i] != actor) {
            m_actors[kept] = m_actors[i];
            m_entryOrders[kept++] = m_entryOrders[i];
        }
    m_actors.resize(kept);
    m_entryOrders.resize(kept);
    if (auto it = m_members.find(actor); it != m_members.end()) {
        Unfile(actor, it->second);
        m_members.erase(it);
    }
}

void CActorList::clear() {
    m_actors.clear();
    m_entryOrders.clear();
    m_members.clear();
    m_byId.clear();
}

CGameActor* CActorList::Find(uint32_t id) const {
    const auto it = m_byId.find(id);
    if (it == m_byId.end())
        return nullptr;
    const SameId& same = it->second;
    if (!same.first.actor->m_isDeadBody)
        return same.first.actor;
    // Death is read at lookup, so a dying actor needs no refiling.
    for (const Filed& filed : same.more)
        if (!filed.actor->m_isDeadBody)
            return filed.actor;
    return nullptr;
}

void CActorList::File(CGameActor* actor, const Member& member) {
    Filed filed{member.order, actor};
    auto [it, isNew] = m_byId.try_emplace(member.filedId, SameId{filed, {}});
    if (isNew)
        return;
    SameId& same = it->second;
    // The lowest order stays in first: filing 3 where first holds 5 swaps them, and 5 goes into
    // more, which stays sorted.
    if (filed.order < same.first.order)
        std::swap(same.first, filed);
    const auto at =
        std::upper_bound(same.more.begin(), same.more.end(), filed.order,
                         [](uint64_t order, const Filed& f) { return order < f.order; });
    same.more.insert(at, filed);
}

void CActorList::Unfile(CGameActor* actor, const Member& member) {
    const auto it = m_byId.find(member.filedId);
    if (it == m_byId.end())
        return;
    SameId& same = it->second;
    if (same.first.actor == actor) {
        if (same.more.empty()) {
            m_byId.erase(it);
            return;
        }
        same.first = same.more.front();
        same.more.erase(same.more.begin());
        return;
    }
    std::erase_if(same.more, [actor](const Filed& f) { return f.actor == actor; });
}

void CActorList::ActorIdChanged(CGameActor* actor, uint32_t id) {
    for (CActorList* list = g_liveLists; list; list = list->m_nextLive) {
        const auto it = list->m_members.find(actor);
        if (it == list->m_members.end())
            continue;
        // Unfile looks under the old filedId, so it must run before the new id is stored.
        list->Unfile(actor, it->second);
        it->second.filedId = id;
        list->File(actor, it->second);
    }
}

// Entries in m_actors stay, so iterators remain valid; erase therefore accepts an actor without a
// member record.
void CActorList::ActorGone(CGameActor* actor) {
    for (CActorList* list = g_liveLists; list; list = list->m_nextLive) {
        const auto it = list->m_members.find(actor);
        if (it == list->m_members.end())
            continue;
        list->Unfile(actor, it->second);
        list->m_members.erase(it);
    }
}
