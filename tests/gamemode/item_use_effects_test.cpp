// The sound and effect of an item use: the table with its ranges, and the one effect of an id
// that runs on the actor at a time.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "actors/able_to_make_effect.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "effects/byid/vel_effect.h"
#include "gamemode/game_mode.h"
#include "gamemode/item_use_effect_table.h"
#include "support/mapless_game_mode.h"
#include "support/running_game_mode.h"
#include "support/world_npc.h"
#include "world/world.h"

namespace {

// Looks items up straight in the table, without a game mode or an actor. The rows cover single
// ids, ranges, items with only a sound, items with effects started at once, and ids that have no
// row and give an empty result.
TEST(ItemUseEffectTable, RowsRangesAndItemsWithout) {
    // A 0 stands for no effect and a null sound for silence; first and second are the effects
    // started ahead of the main one.
    struct Case {
        int item;
        const char* sound;
        int effect;
        int first, second;
    };
    const Case cases[] = {
        {12045, nullptr, 593, 0, 0}, // the range rule
        {12075, nullptr, 593, 0, 0},
        {12206, nullptr, 598, 0, 0},
        {684, nullptr, 220, 261, 0}, // 261 at once, then 220
        {522, "_heal_effect.wav", 0, 0, 0},
        {523, "effect\\EF_Blessing.wav", 0, 0, 0},
        {12123, "_heal_effect.wav", 491, 0, 0},
        {501, nullptr, 204, 0, 0},
        {14601, nullptr, 204, 0, 0},
        {556, nullptr, 207, 0, 0},
        {540, nullptr, 7, 0, 0},
        {12030, nullptr, 578, 0, 0}, // in order from 576
        {14550, nullptr, 686, 0, 0},
        {12119, "evil_cloud_hermit_attack.wav", 51, 0, 0},
        {12253, nullptr, 597, 0, 0},
        {12218, nullptr, 0, 375, 440},
        {12788, "effect\\itempokjuk.wav", 1006, 0, 0},
        {524, nullptr, 0, 0, 0}, // no row
        {0, nullptr, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ItemUseEffect use = FindItemUseEffect(c.item);
        EXPECT_EQ(use.effect, c.effect) << c.item;
        EXPECT_EQ(use.atOnce[0], c.first) << c.item;
        EXPECT_EQ(use.atOnce[1], c.second) << c.item;
        // A null pointer must not go into std::string, so both sides turn it into an empty text
        // before they are compared.
        EXPECT_EQ(use.sound ? std::string(use.sound) : "", c.sound ? std::string(c.sound) : "")
            << c.item;
    }
}

// Starts and ends go into the same list, so a test can check their order as well as their number.
std::vector<std::string> g_log;

// An effect that says when its owner lets it go.
class WatchedEffect : public CVelEffect {
public:
    intptr_t SendMsg(CGameObject*, int message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        if (message == kEffectMsgOwnerGone)
            g_log.push_back("end " + std::to_string(m_effectId));
        return 0;
    }
};

class ItemUseEffectsTest : public ::testing::Test {
protected:
    static constexpr uint32_t kPlayerId = 3000;
    void SetUp() override {
        g_log.clear();
        // The deque is static and keeps its contents between tests, so it is emptied here as well
        // as in TearDown.
        Effects().clear();
        m_mode = MakeMaplessGameMode();
        RunGameMode(*m_mode, kPlayerId);
        m_npc = MakeNpc(*m_mode, 55);
        // Stands in for the real creation of effects: it logs the id, marks an owner that has
        // m_isPc set, and returns an effect that can log its own end. It has no captures and
        // reaches its storage through the static Effects().
        CAbleToMakeEffect::SetStarter([](CAbleToMakeEffect* owner, int id, int, int, int, int) {
            g_log.push_back("start " + std::to_string(id) + (owner->m_isPc ? " pc" : ""));
            Effects().emplace_back();
            Effects().back().m_effectId = id;
            return static_cast<CVelEffect*>(&Effects().back());
        });
    }
    void TearDown() override {
        CAbleToMakeEffect::SetStarter(nullptr);
        // The list points into Effects(), so it is emptied while the actor still exists and before
        // the effects themselves are destroyed.
        m_npc->m_effectList.clear();
        m_mode.reset();
        EndGameMode();
        Effects().clear();
    }
    // A deque keeps its elements in place when one is added at the end. In a vector, growth would
    // move them and leave the pointers in m_effectList dangling.
    static std::deque<WatchedEffect>& Effects() {
        static std::deque<WatchedEffect> effects;
        return effects;
    }
    // Puts an effect on the actor without the starter, so it is already running and leaves no line
    // in the log.
    void Attach(CGameActor& actor, int id) {
        Effects().emplace_back();
        Effects().back().m_effectId = id;
        actor.m_effectList.push_back(&Effects().back());
    }
    using Log = std::vector<std::string>;

    std::unique_ptr<CGameMode> m_mode;
    CNpc* m_npc = nullptr;
};

TEST_F(ItemUseEffectsTest, TheRangeRuleGivesTheEffect) {
    m_mode->PlayItemUseEffect(12045, 55);
    EXPECT_EQ(g_log, (Log{"start 593"}));
}

// Only the running effect with the same id is ended, and before the new one starts; 204 stays on
// the actor.
TEST_F(ItemUseEffectsTest, ARunningEffectOfTheIdEndsFirst) {
    Attach(*m_npc, 593);
    Attach(*m_npc, 204);
    m_mode->PlayItemUseEffect(12045, 55);
    EXPECT_EQ(g_log, (Log{"end 593", "start 593"}));
    EXPECT_TRUE(m_npc->HasEffect(204));
}

// For 684 the effect at once, 261, comes before the main 220. Item 12218 has main effect 0, which
// starts nothing, so its two effects at once are all that is logged.
TEST_F(ItemUseEffectsTest, SomeItemsStartEffectsAtOnceAndTheHealOnlySounds) {
    m_mode->PlayItemUseEffect(684, 55);
    EXPECT_EQ(g_log, (Log{"start 261", "start 220"}));
    g_log.clear();
    m_mode->PlayItemUseEffect(12218, 55);
    EXPECT_EQ(g_log, (Log{"start 375", "start 440"}));
    g_log.clear();
    m_mode->PlayItemUseEffect(522, 55);
    m_mode->PlayItemUseEffect(524, 55);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(ItemUseEffectsTest, TheOwnAccountIsThePlayerAndAnUnknownActorNothing) {
    // The flag makes the starter add " pc" to its line, which shows that the effect went to the
    // player and not to the NPC.
    m_mode->m_world->m_player->m_isPc = 1;
    m_mode->PlayItemUseEffect(501, int(kPlayerId));
    EXPECT_EQ(g_log, (Log{"start 204 pc"}));
    g_log.clear();
    // No actor has id 56, so the call ends without starting anything.
    m_mode->PlayItemUseEffect(501, 56);
    EXPECT_TRUE(g_log.empty());
}

} // namespace
