// The game mode's name caches on the fixture map: each request reaches the zone server at most
// once per id in 2500 ms, never for id 0, and the caches answer without asking again.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gamemode/game_mode.h"
#include "replay/replay_mgr.h"
#include "support/zone_map_mode_test.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// Calls the mode's name lookups and compares the exact bytes they send to the zone server. The
// tests read AllSent after a group of calls and expect only what was sent since the last reading,
// so every reading also starts the next group. Time is moved with m_clock.Advance, which lets the
// tests stand just before and just on the 2500 ms limit. The two GameModeQueries tests at the end
// need no map and use no fixture.
class GameModeNamesTest : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {}
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        if (!m_mode)
            return;
        AllSent(); // what entry sent is another test's
    }
};

// The packet is six bytes, with the id's lowest byte first: 150001 is 0x000249F1 and goes out as
// F1 49 02 00.
std::vector<uint8_t> IdRequest(uint8_t low, uint8_t high, uint32_t id) {
    return {low, high, uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24)};
}

TEST_F(GameModeNamesTest, ActorNameIsAskedOncePerIdIn2500Ms) {
    m_mode->RequestActorName(0x01020304);
    m_mode->RequestActorName(0x01020304);
    m_mode->RequestActorName(0);
    m_clock.Advance(2499);
    m_mode->RequestActorName(0x01020304);
    // Four calls leave one packet: the repeats at 0 ms and 2499 ms come too early, and id 0 is not
    // asked for.
    EXPECT_EQ(AllSent(), IdRequest(0x6A, 0x09, 0x01020304));
    // This makes it 2500 ms since the request, and the limit itself already counts as past.
    m_clock.Advance(1);
    m_mode->RequestActorName(0x01020304);
    EXPECT_EQ(AllSent(), IdRequest(0x6A, 0x09, 0x01020304));
}

TEST_F(GameModeNamesTest, CharNameIsAskedOncePerIdIn2500Ms) {
    EXPECT_EQ(m_mode->GetCharName(150001), "");
    EXPECT_EQ(m_mode->GetCharName(150001), "");
    EXPECT_EQ(m_mode->GetCharName(0), "");
    EXPECT_EQ(AllSent(), IdRequest(0x68, 0x03, 150001));
    m_clock.Advance(2500);
    m_mode->GetCharName(150001);
    EXPECT_EQ(AllSent(), IdRequest(0x68, 0x03, 150001));
    // A known name is answered from the cache; an entry once made is kept.
    m_mode->AddCharNameEntry(150002, "Kept");
    m_mode->AddCharNameEntry(150002, "Other");
    EXPECT_EQ(m_mode->GetCharName(150002), "Kept");
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(GameModeNamesTest, AnAskedActorHasAnEmptyRecordUntilTheAnswer) {
    // An old record is planted so that the request has something to blank out.
    m_mode->m_actorNameInfo[77] = {"old", "party", "guild", "title"};
    m_mode->m_markedActorIds = {5, 77, 9, 77};
    m_mode->RequestActorName(77);
    const CGameMode::NameInfo info = m_mode->GetActorNameInfo(77);
    EXPECT_TRUE(info.name.empty() && info.partyName.empty() && info.guildName.empty() &&
                info.guildTitle.empty());
    // Only the first 77 has gone from the marked ids: 5, 77, 9, 77 has become 5, 9, 77.
    EXPECT_EQ(m_mode->m_markedActorIds, (std::vector<int>{5, 9, 77}));
    EXPECT_EQ(AllSent(), IdRequest(0x6A, 0x09, 77)) << "the record answers the second look";
    // The answer's handler lets the id be asked again at once.
    m_mode->ClearNameRequest(77);
    // The record has to go as well, because GetActorNameInfo would answer from it and send
    // nothing.
    m_mode->m_actorNameInfo.erase(77);
    m_mode->GetActorNameInfo(77);
    EXPECT_EQ(AllSent(), IdRequest(0x6A, 0x09, 77));
}

TEST_F(GameModeNamesTest, ActorNameNeverAsks) {
    EXPECT_EQ(m_mode->GetActorName(4242), "");
    m_mode->m_actorNames[4242] = "Poring";
    EXPECT_EQ(m_mode->GetActorName(4242), "Poring");
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(GameModeNamesTest, TheCharacterCannotActWhileATalkOrABlockingWindowIsOpen) {
    EXPECT_TRUE(m_mode->CanAct());
    m_mode->m_isNpcTalking = 1;
    EXPECT_FALSE(m_mode->CanAct());
    m_mode->m_isNpcTalking = 0;
    // The storage and auction windows' families are still to come: stand-ins take their ids.
    UIFrameWnd open;
    for (int id : {kItemStoreWnd, kAuctionWnd}) {
        // The table gets the address of a local, so the slot must be emptied again before the
        // window goes out of scope. Emptying it also shows that CanAct looks afresh at each call.
        g_windowMgr.m_idWindows[size_t(id)] = &open;
        EXPECT_FALSE(m_mode->CanAct()) << "window " << id;
        g_windowMgr.m_idWindows[size_t(id)] = nullptr;
        EXPECT_TRUE(m_mode->CanAct()) << "window " << id;
    }
}

// The ranges meet without overlapping: 994 is outside the first and inside the second, and 998 is
// past both.
TEST(GameModeQueries, ItemIdRanges) {
    EXPECT_TRUE(CGameMode::IsItemId990To993(990));
    EXPECT_FALSE(CGameMode::IsItemId990To993(994));
    EXPECT_TRUE(CGameMode::IsItemId994To997(994));
    EXPECT_FALSE(CGameMode::IsItemId994To997(998));
    EXPECT_FALSE(CGameMode::IsItemId990To993(998));
}

TEST(GameModeQueries, StoppingARecordingGivesItsPlayTime) {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    CGameMode mode;
    // In state 1 no recording is running, so stopping gives 0; state 2 below is a recording.
    replay->SetState(1);
    EXPECT_EQ(mode.StopReplayRecording(), 0);
    replay->SetState(2);
    // Setting the time base back gives five seconds of recording without waiting. The clock may
    // move on before the stop, hence the check for at least 5000.
    replay->m_timeBase = platform::timeGetTime() - 5000;
    const int played = mode.StopReplayRecording();
    EXPECT_GE(played, 5000);
    EXPECT_EQ(replay->GetState(), 1);
    EXPECT_FALSE(replay->IsFileOpen());
    replay->SetState(0);
}

} // namespace
