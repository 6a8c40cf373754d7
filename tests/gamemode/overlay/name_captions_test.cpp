// The colours of the names over actors, the hover balloon's life from frame to frame, the
// targeting caption and the shutdown notice.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "app/mode_mgr.h"
#include "app/sound_seams.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "startup/subsystem_seams.h"
#include "support/fake_clock.h"
#include "support/mapless_game_mode.h"
#include "ui/controls/name_balloon_text.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// The gap is monster level minus player level. With the player at 50, level 34 is -16 and 35 is
// -15, then 60 is +10 and 61 is +11, so the rows sit on both sides of each limit and a comparison
// that slips by one fails. Inside the band the colour passed as third argument comes back
// unchanged. Red is 255, so these text colours keep red in the low byte.
TEST(NameColours, MonsterLevelGapAgainstThePlayer) {
    struct Case {
        int player, monster;
        uint32_t want;
    };
    const Case cases[] = {
        {50, 34, 0x9B9B9B}, // 16 below: grey
        {50, 35, 0xC3C3FF}, // 15 below: as the job gives
        {50, 60, 0xC3C3FF}, // 10 above
        {50, 61, 255},      // 11 above: red
        {1, 99, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGameMode::LevelNameColor(c.player, c.monster, 0xC3C3FF), c.want)
            << c.player << " " << c.monster;
}

TEST(NameColours, ByJobAndMark) {
    CGameMode mode;
    // The mark goes by actor id and beats the job: job 1002 gives 0xC3C3FF for id 5, but 0x6A6DEE
    // for id 77.
    mode.m_markedActorIds = {77};
    struct Case {
        int job, id;
        uint32_t want;
    };
    // Jobs 46 and 999 share one colour while the neighbouring 1000 is white, so a shifted job
    // limit shows up here.
    const Case cases[] = {
        {1002, 5, 0xC3C3FF}, {0, 5, 0xFFFFFF},    {4001, 5, 0xFFFFFF},  {46, 5, 0xF7B895},
        {999, 5, 0xF7B895},  {1000, 5, 0xFFFFFF}, {1002, 77, 0x6A6DEE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mode.GetNameColor(c.job, c.id), c.want) << c.job << " " << c.id;
}

class NameCaptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_mode = MakeMaplessGameMode();
        // The session is global and outlives the test, so the level is kept here and put back in
        // TearDown.
        m_savedLevel = g_session.m_baseLevel;
    }
    // The actor leaves the world's list before it is deleted, so the list never holds a dead
    // pointer. The mode is a fixture member and outlives this body, so its balloon pointers are
    // cleared along with the windows they named.
    void TearDown() override {
        if (m_actor) {
            m_mode->m_world->m_actors.Remove(m_actor);
            delete m_actor;
        }
        m_mode->m_hoverNameBalloon = nullptr;
        m_mode->m_skillUseCaption = m_mode->m_skillUseHint = m_mode->m_announceBalloon = nullptr;
        g_windowMgr.RemoveAllWindows();
        g_session.m_baseLevel = m_savedLevel;
    }
    // The fixture remembers one actor for TearDown, so a test may call this once; a second call
    // would lose track of the first monster.
    CGameActor* AddMonster(uint32_t id, int level) {
        m_actor = new CGameActor;
        m_actor->m_gid = id;
        m_actor->m_job = 1002;
        m_mode->m_world->m_actors.push_back(m_actor);
        m_mode->m_actorNameInfo[int(id)].name = "Poring";
        m_mode->m_actorNames[int(id)] = "Poring";
        m_actor->m_level = level;
        return m_actor;
    }

    // Declared before the mode, so it is destroyed after it and the mode never outlives the fake
    // time.
    FakeClock m_clock{50000};
    std::unique_ptr<CGameMode> m_mode;
    CGameActor* m_actor = nullptr;
    int m_savedLevel = 0;
};

TEST_F(NameCaptionsTest, HoverBalloonTakesTheLevelColourAndGoesWhenNotRefreshed) {
    g_session.m_baseLevel = 50;
    AddMonster(9001, 30);
    m_mode->ShowHoverBalloon(9001);
    ASSERT_NE(m_mode->m_hoverNameBalloon, nullptr);
    // Level 30 against 50 is 20 below, which is past the grey limit.
    EXPECT_EQ(m_mode->m_hoverNameBalloon->m_textColor, 0x9B9B9Bu);
    EXPECT_EQ(m_mode->m_hoverActorId, 9001);
    // A frame after it was filled it stays; a whole frame without a refresh removes it.
    m_mode->UpdateScreenBalloons();
    EXPECT_NE(m_mode->m_hoverNameBalloon, nullptr);
    // No ShowHoverBalloon came between the two updates, and that missing refresh is what removes
    // the balloon.
    m_mode->UpdateScreenBalloons();
    EXPECT_EQ(m_mode->m_hoverNameBalloon, nullptr);
    // Names not known yet leave the balloon's texts alone.
    m_mode->m_actorNameInfo[9001].name.clear();
    // The entry in m_actorNames still says Poring, so the empty lines below show that the text
    // depends on m_actorNameInfo. The balloon itself is made all the same.
    m_actor->m_level = 61;
    m_mode->ShowHoverBalloon(9001);
    ASSERT_NE(m_mode->m_hoverNameBalloon, nullptr);
    EXPECT_TRUE(m_mode->m_hoverNameBalloon->m_lines.empty());
}

// The level the colour compares is the one the monster's appearance packet carried.
TEST_F(NameCaptionsTest, TheLevelComesWithTheMonstersArrival) {
    g_session.m_baseLevel = 50;
    struct Case {
        int level;
        uint32_t want;
    };
    // Against 50 these are 20 below, 5 below and 20 above. Level 0 would be grey by its gap of 50,
    // yet the job's colour is expected: a zero level is not compared.
    const Case cases[] = {{30, 0x9B9B9B}, {45, 0xC3C3FF}, {70, 255}, {0, 0xC3C3FF}};
    // Raised before each arrival, giving 9101 to 9104, so each case meets a new actor and not one
    // that already has a level.
    uint32_t id = 9100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // An arrival of the newest form: object type 5, job 1002, its level at 60, a name.
        std::vector<uint8_t> packet(64 + 6, 0);
        PacketOut out(packet.data(), packet.size());
        out.U16(0, PACKET_ZC_ACTOR_ARRIVED5_B);
        out.U16(2, uint32_t(packet.size()));
        out.U8(4, 5);
        out.U32(5, ++id);
        out.U16(19, 1002);
        out.U16(60, uint32_t(c.level));
        std::memcpy(&packet[64], "Poring", 6);
        OnActorAppearance(*m_mode, PacketIn(packet.data(), packet.size()));
        CGameActor* actor = m_mode->m_world->GetActor(id);
        ASSERT_NE(actor, nullptr);
        // The name is filled in by hand so that the balloon has its text; the level is left to the
        // packet alone.
        m_mode->m_actorNameInfo[int(id)].name = "Poring";
        m_mode->ShowHoverBalloon(int(id));
        ASSERT_NE(m_mode->m_hoverNameBalloon, nullptr);
        EXPECT_EQ(m_mode->m_hoverNameBalloon->m_textColor, c.want);
    }
}

TEST_F(NameCaptionsTest, TargetingCaptionNamesTheUseAndGoesWithIt) {
    m_mode->m_skillUseState = 2;
    m_mode->m_skillUseId = 300;
    m_mode->UpdateScreenBalloons();
    ASSERT_NE(m_mode->m_skillUseCaption, nullptr);
    ASSERT_FALSE(m_mode->m_skillUseCaption->m_lines.empty());
    EXPECT_EQ(m_mode->m_skillUseCaption->m_lines[0], "????");
    EXPECT_EQ(m_mode->m_skillUseCaption->m_textColor, 0x32FF32u);
    EXPECT_NE(m_mode->m_skillUseHint, nullptr);
    // Only the id changes while the use stays pending, so the next update has to rewrite the
    // caption already shown.
    m_mode->m_skillUseId = 20000;
    m_mode->UpdateScreenBalloons();
    EXPECT_EQ(m_mode->m_skillUseCaption->m_lines[0], "Please Marry Me");
    m_mode->m_skillUseState = 0;
    m_mode->UpdateScreenBalloons();
    EXPECT_EQ(m_mode->m_skillUseCaption, nullptr);
    EXPECT_EQ(m_mode->m_skillUseHint, nullptr);
}

TEST_F(NameCaptionsTest, ShutdownNoticeGoesTwentySecondsAfterItsLastChange) {
    m_mode->ShowShutdownNotice();
    ASSERT_NE(m_mode->m_announceBalloon, nullptr);
    EXPECT_EQ(m_mode->m_announceBalloon->m_textColor, 0xFFFFu);
    EXPECT_EQ(m_mode->m_announceBalloon->m_y, 51);
    // The limit is inclusive: shown at 50000, the notice is still there at 70000 and goes at
    // 70001.
    m_clock.Advance(20000);
    m_mode->UpdateScreenBalloons();
    EXPECT_NE(m_mode->m_announceBalloon, nullptr);
    m_clock.Advance(1);
    m_mode->UpdateScreenBalloons();
    EXPECT_EQ(m_mode->m_announceBalloon, nullptr);
}

TEST_F(NameCaptionsTest, TheShutdownScheduleReachesTheCurrentGameMode) {
    InstallSubsystemSeams();
    // The manager borrows the fixture's mode, so the pointer must be null again before the fixture
    // destroys it. The same reset lets the test see the seam answer false.
    g_modeMgr.m_curMode = m_mode.get();
    EXPECT_TRUE(GetSoundSeams().isGameModeCurrent());
    GetSoundSeams().showShutdownNotice("notice");
    EXPECT_NE(m_mode->m_announceBalloon, nullptr);
    g_modeMgr.m_curMode = nullptr;
    EXPECT_FALSE(GetSoundSeams().isGameModeCurrent());
    RemoveSubsystemSeams();
}

} // namespace
