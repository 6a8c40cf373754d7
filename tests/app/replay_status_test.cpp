// The replay status the scene and the windows read: until start-up installs the replay manager
// it is an idle one that records nothing.

#include "app/replay_status.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ReplayStatus, WithNoneInstalledItIsIdleAndRecordsNothing) {
    CReplayStatus& installed = ReplayStatus();
    SetReplayStatus(nullptr);
    CReplayStatus& idle = ReplayStatus();
    EXPECT_EQ(idle.GetState(), kReplayIdle);
    EXPECT_FALSE(idle.IsRecording());
    EXPECT_EQ(idle.GetReplayTime(), 0u);
    EXPECT_FLOAT_EQ(idle.GetDelayScale(), 1.0f);
    EXPECT_FLOAT_EQ(idle.GetSpeedFactor(), 1.0f);
    const uint8_t record[10] = {};
    EXPECT_FALSE(idle.WriteRecord(sizeof record, record, '*', 0));
    SetReplayStatus(&installed);
}

TEST(ReplayStatus, TheInstalledOneIsTheOneRead) {
    CReplayStatus& before = ReplayStatus();
    CReplayStatus mine;
    mine.m_playPosition = 1234;
    mine.m_speed = 2.0f;
    SetReplayStatus(&mine);
    EXPECT_EQ(&ReplayStatus(), &mine);
    EXPECT_EQ(ReplayStatus().GetReplayTime(), 1234u);
    EXPECT_FLOAT_EQ(ReplayStatus().GetDelayScale(), 0.5f);
    SetReplayStatus(&before);
}

} // namespace
