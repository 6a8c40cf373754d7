// The replay manager's states as the game mode reads them: the playback flag and the play
// counters that a map change keeps while a recording starts or stops.

#include <gtest/gtest.h>

#include "replay/replay_mgr.h"

namespace {

TEST(ReplayStates, PlaybackFlagFollowsTheState) {
    CReplayMgr replay;
    struct Row {
        int state;
        int playback;
    } const rows[] = {{6, 1}, {1, 0}, {7, 1}, {2, 0}, {8, 1}, {3, 0}};
    for (const Row& row : rows) {
        replay.SetState(row.state);
        EXPECT_EQ(g_isReplayPlayback, row.playback) << "state " << row.state;
    }
    g_isReplayPlayback = 1;
    replay.SetState(0); // neither kind: the flag stays
    EXPECT_EQ(g_isReplayPlayback, 1);
    g_isReplayPlayback = 0;
}

TEST(ReplayStates, PlayCountersAreKeptWhileARecordingStartsOrStops) {
    CReplayMgr replay;
    for (int state : {3, 8}) {
        replay.SetState(state);
        replay.m_playCounters[0] = replay.m_playCounters[1] = replay.m_playCounters[2] = 9;
        replay.ResetPlayCounters();
        EXPECT_EQ(replay.m_playCounters[1], 9u) << "state " << state;
    }
    replay.SetState(7);
    replay.ResetPlayCounters();
    EXPECT_EQ(replay.m_playCounters[0] + replay.m_playCounters[1] + replay.m_playCounters[2], 0u);
    replay.SetState(1);
}

TEST(ReplayStates, NothingRecordedReadsAsAnEmptyBlock) {
    CReplayMgr replay;
    EXPECT_TRUE(replay.ReadStateBlock(17).empty());
    EXPECT_FALSE(replay.AdvanceClock());
}

} // namespace
