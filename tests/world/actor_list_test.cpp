// The world's actor list finds by id what a walk over it in order finds, whenever and however the
// ids, the dead-body marks and the entries change.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "actors/game_actor.h"
#include "world/actor_list.h"

namespace {

// Looked up like any other id below, so Find must agree with the walk for it as well.
constexpr uint32_t kNoId = 0xFFFFFFFFu;

// The plain answer Find is measured against: the first living entry in list order. When ids 11 and
// 11 are both listed, the earlier actor wins until it changes id or becomes a dead body.
CGameActor* WalkFor(const CActorList& list, uint32_t id) {
    for (CGameActor* a : list)
        if (a->m_gid == id && !a->m_isDeadBody)
            return a;
    return nullptr;
}

// Steps on a list of six actors; after each, every id agrees with the walk.
struct Step {
    const char* what;
    void (*apply)(CActorList& list, std::vector<std::unique_ptr<CGameActor>>& actors);
};

// The list gets a bare pointer; the vector goes on owning the actor.
void Join(CActorList& list, std::vector<std::unique_ptr<CGameActor>>& actors, size_t i) {
    list.push_back(actors[i].get());
}

// clang-format off
const Step kSteps[] = {
    {"ids given before joining", [](CActorList& l, auto& a) {
        for (size_t i = 0; i < 3; ++i) { a[i]->m_gid = uint32_t(10 + i); Join(l, a, i); } }},
    {"ids given after joining", [](CActorList& l, auto& a) {
        // Here the id changes while the actor is already listed, so the list has to find it under
        // an id it did not have on joining.
        for (size_t i = 3; i < 6; ++i) { Join(l, a, i); a[i]->m_gid = uint32_t(10 + i); } }},
    {"a later actor takes an earlier one's id", [](CActorList&, auto& a) { a[4]->m_gid = 11; }},
    {"the earlier one fades out under no id", [](CActorList&, auto& a) { a[1]->m_gid = kNoId; }},
    {"it takes its id back", [](CActorList&, auto& a) { a[1]->m_gid = 11; }},
    {"it becomes a dead body", [](CActorList&, auto& a) { a[1]->m_isDeadBody = 1; }},
    {"an id copied from another", [](CActorList&, auto& a) { a[2]->m_gid = a[0]->m_gid; }},
    {"an actor listed twice", [](CActorList& l, auto& a) { Join(l, a, 0); }},
    {"one of its entries goes", [](CActorList& l, auto&) { l.erase(l.begin()); }},
    {"an actor taken out whole", [](CActorList& l, auto& a) { l.Remove(a[2].get()); }},
    {"it comes back last", [](CActorList& l, auto& a) { Join(l, a, 2); }},
    {"an actor deleted while listed", [](CActorList& l, auto& a) {
        // The address is taken before the actor is destroyed. Remove then gets a pointer that can
        // be compared but not followed, and slot 5 stays null for the later steps.
        CGameActor* gone = a[5].get(); a[5].reset(); l.Remove(gone); }},
    {"every id the same", [](CActorList&, auto& a) {
        for (auto& actor : a) if (actor) actor->m_gid = 42; }},
};
// clang-format on

TEST(ActorList, FindsWhatTheWalkFindsAfterEveryStep) {
    std::vector<std::unique_ptr<CGameActor>> actors;
    for (int i = 0; i < 6; ++i)
        actors.push_back(std::make_unique<CGameActor>());
    CActorList list;
    // The steps build on each other, so their order matters. Id 11 goes from actor 1 to actor 4
    // when 1 loses its id, back to 1, and to 4 again once 1 is a dead body.
    for (const Step& step : kSteps) {
        step.apply(list, actors);
        for (uint32_t id : {10u, 11u, 12u, 13u, 14u, 15u, 42u, kNoId, 7u})
            EXPECT_EQ(list.Find(id), WalkFor(list, id)) << step.what << ", id " << id;
        for (const auto& actor : actors) {
            if (!actor)
                continue;
            // Contains goes by the pointer alone, so a dead body still counts as listed although
            // Find passes over it.
            EXPECT_EQ(list.Contains(actor.get()),
                      std::find(list.begin(), list.end(), actor.get()) != list.end())
                << step.what;
        }
    }
}

TEST(ActorList, ClearingForgetsActorsWithoutTouchingThem) {
    auto kept = std::make_unique<CGameActor>();
    auto deleted = std::make_unique<CGameActor>();
    CActorList list;
    kept->m_gid = 1;
    deleted->m_gid = 2;
    list.push_back(kept.get());
    list.push_back(deleted.get());
    // Leaves the list holding the address of a destroyed actor, so clear runs with an entry it
    // cannot look into.
    deleted.reset();
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.Find(1), nullptr);
    // An actor that outlived the clearing files nowhere when its id changes.
    kept->m_gid = 3;
    EXPECT_EQ(list.Find(3), nullptr);
    // Joining again files the actor under its present id, 3, not the 1 it had before.
    list.push_back(kept.get());
    EXPECT_EQ(list.Find(3), kept.get());
}

} // namespace
