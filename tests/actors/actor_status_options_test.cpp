// The three state words shown on an actor, the periodic status visuals, the party mark and the
// spirit spheres.

#include <algorithm>

#include "actor_message_scene.h"

#include "actors/own_status_visuals.h"
#include "effects/byid/effect_lifetime.h"
#include "effects/particles/classes/energy_orb_effect.h"
#include "effects/particles/effect_mgr.h"
#include "render/device/texture_manager.h"
#include "render/world/node_render_flag.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "session/member_info.h"
#include "ui/framework/ui_singletons.h"

namespace {

// Fixture that puts the session and entry globals into a known state and offers m_actor, an actor
// with id 77 that is not the own character, beside m_player from the base scene. The tests pass
// SetStatusOptions a body state, a mask of effect bits, a mask of health bits and an announce
// flag, in that order, then read back colours, attached sprites, effects and logged waves.
class StatusOptionsTest : public ActorMessageTest {
protected:
    void SetUp() override {
        ActorMessageTest::SetUp();
        g_session.isEffectOn = 1;
        m_actor.m_gid = 77;
        m_actor.m_job = 1002;
        // Starts beyond the counts 0 to 3 used by the entry count test, so updates of the own
        // character in other tests do not launch the own status visuals and add effects to their
        // lists.
        g_enterCount = 10;
    }
    // These globals outlive the fixture. A party member, poison flag or render flag left behind
    // would reach the next test, so they are reset before the base scene goes down.
    void TearDown() override {
        g_nodeRenderFlag = 0;
        g_session.m_poisonFlag = 0;
        g_session.m_partyList.clear();
        g_enterCount = 0;
        ActorMessageTest::TearDown();
    }
    // Opt-in, because it changes where effects live: without it they are found in the actor's own
    // list, with it in g_effectMgr under the actor's id.
    void WithParticles() { StartParticles(m_actor); }
    // Packs the colour as 0xRRGGBB. Red and green are widened before the shift; r 0, g 128, b 255
    // gives 0x0080FF.
    static uint32_t Rgb(const CRenderObject& o) {
        return uint32_t(o.m_color.r) << 16 | uint32_t(o.m_color.g) << 8 | o.m_color.b;
    }
    LoggingActor m_actor;
};

TEST_F(StatusOptionsTest, TheIceBodyStateSoundsOnlyWhenAnnounced) {
    // With the announce flag at 0 the sprite in slot 3, the tint and the freeze still apply; the
    // wave alone is held back.
    m_actor.SetStatusOptions(2, 0, 0, 0);
    EXPECT_NE(m_actor.m_attached[3], nullptr);
    EXPECT_EQ(Rgb(m_actor), 0x0080FFu);
    EXPECT_EQ(m_actor.m_isMotionFreezed, 1);
    EXPECT_EQ(m_actor.m_isColorLocked, 1);
    EXPECT_TRUE(Waves().empty());

    LoggingActor b;
    // The fourth member is no announce flag: it ends up in m_pickTag. The message path sounds the
    // state by itself, which is why the wave is expected here and not after the direct call above.
    ActorStatusOptions options{2, 0, 0, 9};
    b.SendMsg(nullptr, AM_STATUS_OPTIONS, reinterpret_cast<intptr_t>(&options), 0, 0, 0);
    EXPECT_EQ(WaveNames(), std::vector<std::string>({"_stonecurse.wav"}));
    EXPECT_EQ(b.m_pickTag, 9);
    Waves().clear();
    // Leaving it breaks the ice.
    m_mode->m_msgKinds.clear();
    // The announce flag is 0 again, yet the explosion wave is expected: the sound of leaving does
    // not depend on it.
    b.SetStatusOptions(0, 0, 0, 0);
    EXPECT_EQ(b.m_attached[3], nullptr);
    EXPECT_EQ(m_mode->m_msgKinds, std::vector<int>({4}));
    EXPECT_EQ(WaveNames(), std::vector<std::string>({"_frozen_explosion.wav"}));
    EXPECT_EQ(Rgb(b), 0xFFFFFFu);
    EXPECT_EQ(b.m_isMotionFreezed, 0);
}

TEST_F(StatusOptionsTest, BodyStatesOnEnteringAndLeaving) {
    // Planted so that the reset to 0 checked after the next two state changes can be seen.
    m_mode->m_pendingAction = 1;
    m_actor.SetStatusOptions(1, 0, 0, 0);
    EXPECT_EQ(Rgb(m_actor), 0x404040u);
    // The wave log is not cleared between the two calls, so the order matters: the sound for
    // leaving state 1 comes before the one for entering state 3.
    m_actor.SetStatusOptions(3, 0, 0, 1);
    // Leaving the stone sounds without announce; entering the stun is announced.
    EXPECT_EQ(WaveNames(), std::vector<std::string>({"_stone_explosion.wav", "_stun.wav"}));
    EXPECT_EQ(m_mode->m_pendingAction, 0);
    EXPECT_NE(m_actor.m_attached[6], nullptr);
    // States follow one another without passing through 0. The sprite of the old state (slot 6)
    // must go while that of the new one (slot 5) appears, or both would stay on the actor.
    m_actor.SetStatusOptions(4, 0, 0, 0);
    EXPECT_EQ(m_actor.m_attached[6], nullptr);
    EXPECT_NE(m_actor.m_attached[5], nullptr);
    m_actor.SetStatusOptions(6, 0, 0, 0);
    EXPECT_EQ(m_actor.m_attached[5], nullptr);
    EXPECT_EQ(Rgb(m_actor), 0x808080u);
    // State 7 is shown by an effect, not by an attached sprite, so its end is checked by effect
    // id.
    m_actor.SetStatusOptions(7, 0, 0, 0);
    EXPECT_TRUE(m_actor.HasEffect(790));
    m_actor.SetStatusOptions(0, 0, 0, 0);
    EXPECT_FALSE(m_actor.HasEffect(790));
    EXPECT_EQ(Rgb(m_actor), 0xFFFFFFu);
    EXPECT_EQ(m_actor.m_isColorLocked, 0);
}

TEST_F(StatusOptionsTest, HealthStatesTintMarkAndSound) {
    struct Row {
        uint32_t health;
        uint32_t rgb;
        std::vector<std::string> waves;
    };
    // Each row is a health mask, the expected tint and the expected waves. 0x81 is 0x80 and 0x01
    // together: green falls from 0x80 to 0x32 against the plain 0x01 row, while the wave stays
    // single. 0x20 is silent and shows through its sprite alone.
    const Row rows[] = {
        {0x81, 0xFF32FF, {"_poison.wav"}},
        {0x01, 0xFF80FF, {"_poison.wav"}},
        {0x02, 0xC83232, {"_curse.wav"}},
        {0x04, 0xFFFFFF, {"_silence.wav"}},
        {0x08, 0xFFFFFF, {"_confusion.wav"}},
        {0x10, 0xFFFFFF, {"_blind.wav"}},
        {0x20, 0xFFFFFF, {}},
        {0x00, 0xFFFFFF, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.health);
        // A fresh actor per row keeps the tint and sprites of the previous row out. The wave log
        // is shared by all actors, so it is cleared by hand.
        LoggingActor a;
        Waves().clear();
        a.SetStatusOptions(0, 0, r.health, 1);
        EXPECT_EQ(Rgb(a), r.rgb);
        EXPECT_EQ(WaveNames(), r.waves);
        // The expected sprite is derived from the mask: bit 0x02 fills slot 4, 0x04 slot 7 and
        // 0x20 slot 8. For 0x81 all three tests give 0, so all three slots must be empty.
        EXPECT_EQ(a.m_attached[4] != nullptr, (r.health & 0x02) != 0);
        EXPECT_EQ(a.m_attached[7] != nullptr, (r.health & 0x04) != 0);
        EXPECT_EQ(a.m_attached[8] != nullptr, (r.health & 0x20) != 0);
        a.SetStatusOptions(0, 0, 0, 0);
        EXPECT_EQ(Rgb(a), 0xFFFFFFu);
        EXPECT_EQ(a.m_attached[4], nullptr);
        EXPECT_EQ(a.m_attached[7], nullptr);
        EXPECT_EQ(a.m_attached[8], nullptr);
    }
    // Another actor's health leaves the own flags alone.
    EXPECT_EQ(g_session.m_poisonFlag, 0);
    EXPECT_EQ(g_nodeRenderFlag, 0);
}

TEST_F(StatusOptionsTest, TheOwnCharactersPoisonAndBlindness) {
    // 0x11 joins 0x01 (poison) and 0x10 (blindness), so one update must set both global flags and
    // start both effects.
    m_player.SetStatusOptions(0, 0, 0x11, 1);
    EXPECT_EQ(g_session.m_poisonFlag, 1);
    EXPECT_EQ(g_nodeRenderFlag, 1);
    EXPECT_EQ(EffectIds(m_player), std::vector<int>({334, 335}));
    // A clear state on another actor must not lift the blindness of the own character.
    m_actor.SetStatusOptions(0, 0, 0, 1);
    EXPECT_EQ(g_nodeRenderFlag, 1);
    // The same mask again must not start 334 and 335 a second time.
    m_player.SetStatusOptions(0, 0, 0x11, 1);
    EXPECT_EQ(EffectIds(m_player), std::vector<int>({334, 335}));
    m_player.SetStatusOptions(0, 0, 0, 1);
    EXPECT_EQ(g_session.m_poisonFlag, 0);
    EXPECT_EQ(g_nodeRenderFlag, 0);
    EXPECT_TRUE(EffectIds(m_player).empty());
}

TEST_F(StatusOptionsTest, HidingTakesTheShadowOfOthersAndTheAttachedSpritesAlong) {
    m_actor.m_cartKind = 2;
    m_actor.SetStatusOptions(0, 1u << 4, 0, 1);
    EXPECT_NE(m_actor.m_attached[0], nullptr);
    m_actor.SendMsg(nullptr, AM_CART_ON, 0, 0, 0, 0);
    EXPECT_NE(m_actor.m_attached[1], nullptr);
    m_mode->m_msgKinds.clear();
    // Bit 4 stays set while bit 1 is added, so the loss of the slot 0 sprite comes from hiding and
    // not from bit 4 going away.
    m_actor.SetStatusOptions(0, (1u << 4) | (1u << 1), 0, 1);
    EXPECT_EQ(m_actor.m_isVisibleBody, 0);
    EXPECT_EQ(m_actor.m_hasShadow, 0);
    EXPECT_EQ(m_actor.m_attached[0], nullptr);
    EXPECT_EQ(m_actor.m_attached[1], nullptr);
    EXPECT_EQ(m_mode->m_msgKinds, std::vector<int>({5})); // the smoke
    EXPECT_TRUE(m_actor.HasEffect(16));
    EXPECT_TRUE(m_actor.Sent(35));
    m_mode->m_pendingAction = 1;
    // Marks the aura as shown before the actor reappears. The 99 expected in m_auraMark below
    // tells that unhiding brought the aura back.
    m_actor.m_auraShown = 1;
    m_actor.SetStatusOptions(0, 1u << 4, 0, 1);
    EXPECT_EQ(m_actor.m_isVisibleBody, 1);
    EXPECT_EQ(m_actor.m_hasShadow, 1);
    EXPECT_NE(m_actor.m_attached[0], nullptr);
    EXPECT_NE(m_actor.m_attached[1], nullptr);
    EXPECT_EQ(m_mode->m_pendingAction, 0);
    EXPECT_EQ(m_actor.m_auraMark, 99);

    // The own character is the exception: its body is hidden too, but the shadow stays.
    m_player.SetStatusOptions(0, 1u << 1, 0, 0);
    EXPECT_EQ(m_player.m_hasShadow, 1);
    EXPECT_EQ(m_player.m_isVisibleBody, 0);
}

TEST_F(StatusOptionsTest, CloakedAndChasedActorsAreNotDrawn) {
    // Bit 2 clears m_isVisible as well as m_isVisibleBody, and clearing the mask has to restore
    // the visibility and the shadow.
    m_actor.SetStatusOptions(0, 1u << 2, 0, 0);
    EXPECT_EQ(m_actor.m_isVisible, 0);
    EXPECT_EQ(m_actor.m_isVisibleBody, 0);
    EXPECT_EQ(m_actor.m_hasShadow, 0);
    m_actor.SetStatusOptions(0, 0, 0, 0);
    EXPECT_EQ(m_actor.m_isVisible, 1);
    EXPECT_EQ(m_actor.m_hasShadow, 1);
    // Permission kind 8 is never granted: bit 6 always hides.
    m_actor.SetStatusOptions(0, 1u << 6, 0, 0);
    EXPECT_EQ(m_actor.m_isVisible, 0);
    EXPECT_EQ(m_actor.m_hasShadow, 0);
    m_actor.SetStatusOptions(0, 0, 0, 0);
    EXPECT_EQ(m_actor.m_isVisible, 1);
}

TEST_F(StatusOptionsTest, MountBitsAndSightWaves) {
    const int bits[] = {19, 23, 24, 25, 26, 21, 22, 5, 15};
    for (int bit : bits) {
        SCOPED_TRACE(bit);
        // Sent() searches what an actor has received, so each bit needs a new actor; otherwise the
        // 105 and 106 of the previous bit would satisfy or break the checks.
        LoggingActor a;
        a.SetStatusOptions(0, 1u << bit, 0, 0);
        EXPECT_TRUE(a.Sent(105));
        EXPECT_FALSE(a.Sent(106));
        a.SetStatusOptions(0, 0, 0, 0);
        EXPECT_TRUE(a.Sent(106));
    }
    m_actor.m_job = 4056;
    // For this job bit 20 fills slot 1, the slot that also holds the cart.
    m_actor.SetStatusOptions(0, 1u << 20, 0, 0);
    EXPECT_NE(m_actor.m_attached[1], nullptr);
    m_actor.SetStatusOptions(0, 0, 0, 0);
    EXPECT_EQ(m_actor.m_attached[1], nullptr);
    Waves().clear();
    // Three updates give two waves, so the check fails if every update sounded, including the one
    // that repeats bit 0 unchanged.
    m_actor.SetStatusOptions(0, 1u << 0, 0, 0);
    m_actor.SetStatusOptions(0, 1u << 0, 0, 0);
    m_actor.SetStatusOptions(0, 1u << 13, 0, 0);
    EXPECT_EQ(WaveNames(),
              std::vector<std::string>({"effect\\EF_Sight.wav", "effect\\EF_Sight.wav"}));
}

TEST_F(StatusOptionsTest, TheEntryCountLaunchesTheOwnStatusVisualsOnce) {
    // A running status 86 shows as effect 203 each time the own status visuals run.
    g_statusTimers = {{86, 999999, 0, 0}};
    // Counts the copies of 203 instead of asking whether one exists, so a second launch would show
    // as 2.
    const auto runs = [](const CGameActor& a) {
        const std::vector<int> ids = EffectIds(a);
        return std::count(ids.begin(), ids.end(), 203);
    };
    // At 2 the next update of the own character launches the visuals and moves the count to 3,
    // where it stays. An update of another actor neither counts nor launches.
    g_enterCount = 2;
    m_actor.SetStatusOptions(0, 0, 0, 0);
    EXPECT_EQ(g_enterCount, 2);
    EXPECT_EQ(runs(m_actor), 0);
    m_player.SetStatusOptions(0, 0, 0, 0);
    EXPECT_EQ(runs(m_player), 1);
    EXPECT_EQ(g_enterCount, 3);
    m_player.SetStatusOptions(0, 0, 0, 0);
    EXPECT_EQ(runs(m_player), 1);
    EXPECT_EQ(g_enterCount, 3);
    // From 0 the count goes to 1 without a launch; the single 203 still found is the one started
    // earlier.
    g_enterCount = 0;
    m_player.SetStatusOptions(0, 0, 0, 0);
    EXPECT_EQ(g_enterCount, 1);
    EXPECT_EQ(runs(m_player), 1);
    // The fixture's TearDown does not touch the timers, so the test removes its own.
    g_statusTimers.clear();
}

TEST_F(StatusOptionsTest, ThePeriodicSightEffects) {
    // Without a sight bit the tick is parked at 36000, so the first call after the bit appears
    // starts the effect at once and leaves the tick at 1.
    m_actor.ProcessStatusVisuals();
    EXPECT_EQ(m_actor.m_statusTick, 36000);
    m_actor.m_effectState = 1u << 0;
    m_actor.ProcessStatusVisuals();
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({22}));
    // The level lies between 1 and 10: 100000 / 16 is 6250, % 10 gives 0, and + 1 makes it 1.
    EXPECT_EQ(FindEffect(m_actor, 22)->m_level, int(100000 / 16 % 10 + 1));
    EXPECT_EQ(m_actor.m_statusTick, 1);
    const int lifetime = EffectLifetime(22);
    // Runs up to the last tick of the first effect, where one copy is still expected; the next
    // call starts the second. The loop ends because each call moves the tick on.
    while (m_actor.m_statusTick < lifetime)
        m_actor.ProcessStatusVisuals();
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({22}));
    m_actor.ProcessStatusVisuals();
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({22, 22}));
    m_actor.m_isDrawn = 1;
    m_actor.m_displayFlags = 5;
    m_actor.ProcessStatusVisuals();
    EXPECT_EQ(m_actor.m_isDrawn, 0);
    EXPECT_EQ(m_actor.m_displayFlags, 0u);
}

TEST_F(StatusOptionsTest, ThePartyMarkOnlyOnMarkedMaps) {
    MemberInfo member;
    member.m_accountId = 77;
    g_session.m_partyList.push_back(member);
    // The account is in the party, but the map flag is still 0, so no mark appears. The next calls
    // set the flag and try a stranger, then the member twice, which must give a single mark.
    m_actor.ShowPartyMark(77);
    EXPECT_FALSE(m_actor.HasEffect(160));
    m_world.m_attackFlag = 1;
    m_actor.ShowPartyMark(78);
    EXPECT_FALSE(m_actor.HasEffect(160));
    m_actor.ShowPartyMark(77);
    m_actor.ShowPartyMark(77);
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({160}));
    m_world.m_attackFlag = 0;
}

TEST_F(StatusOptionsTest, SpiritSpheresAsEffectInstances) {
    // The first argument is the kind, the second the count. Kind 1 shows as 737, with the count of
    // 3 handed over in m_targetPos.x.
    m_actor.SetSpiritSpheres(1, 3);
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({737}));
    EXPECT_FLOAT_EQ(FindEffect(m_actor, 737)->m_targetPos.x, 3.0f);
    EXPECT_EQ(m_actor.m_spiritKind, 1);
    EXPECT_EQ(m_actor.m_spiritCount, 3);
    m_actor.SetSpiritSpheres(9, 2);
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({228}));
    // A count of 0 clears the spheres on show even though the kind passed differs from the one
    // that started them.
    m_actor.SetSpiritSpheres(3, 0);
    EXPECT_TRUE(EffectIds(m_actor).empty());
    // With effect bit 2 set, the bit that hides the actor, no spheres are started.
    m_actor.m_effectState = 1u << 2;
    m_actor.SetSpiritSpheres(4, 5);
    EXPECT_TRUE(EffectIds(m_actor).empty());
}

TEST_F(StatusOptionsTest, SpiritSpheresAsParticles) {
    WithParticles();
    m_actor.SetSpiritSpheres(2, 4);
    // The cast yields null for a missing effect or another class, and the ASSERT stops the test
    // before the count is read.
    auto* orbs = dynamic_cast<CEnergyOrbEffect*>(g_effectMgr->FindEffect(77, 738));
    ASSERT_NE(orbs, nullptr);
    EXPECT_EQ(orbs->m_orbCount, 4);
    EXPECT_TRUE(m_actor.m_effectList.empty());
    // A new kind replaces the old one: 738 must be gone from the manager once 228 runs.
    m_actor.SetSpiritSpheres(5, 2);
    EXPECT_FALSE(g_effectMgr->HasEffect(77, 738));
    EXPECT_TRUE(g_effectMgr->HasEffect(77, 228));
    // Kinds outside the table show nothing.
    m_actor.SetSpiritSpheres(6, 2);
    EXPECT_FALSE(g_effectMgr->HasEffect(77, 228));
    m_actor.SetSpiritSpheres(3, 0);
    EXPECT_EQ(g_effectMgr->RunningCount(), 0u);
}

} // namespace
