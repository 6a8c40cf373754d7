/*
 * Keeps the replay state in step with the global playback flag and derives the index, delay scale
 * and factor from the current speed through one table. Callers reach the installed status, or a
 * static idle one when none is set.
 */
#include "app/replay_status.h"

int g_isReplayPlayback = 0;

namespace {

struct SpeedRow {
    float speed;
    int index;
    float delayScale;
    float speedFactor;
};
constexpr SpeedRow kSpeedRows[] = {
    {0.25f, 1, 4.0f, 1.4f},    {0.5f, 2, 2.0f, 1.2f},  {1.0f, 3, 1.0f, 1.0f},
    {2.0f, 4, 0.5f, 0.8f},     {4.0f, 5, 0.25f, 0.6f}, {8.0f, 6, 0.125f, 0.4f},
    {16.0f, 7, 0.0625f, 0.2f},
};
// The steps SpeedUp and SlowDown walk.
constexpr float kSpeedSteps[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};

// Exact float comparison works because each listed speed is a power of two. Any other speed gives
// null, and the getters then fall back to 0 or 1.0.
const SpeedRow* RowOf(float speed) {
    for (const SpeedRow& row : kSpeedRows)
        if (row.speed == speed)
            return &row;
    return nullptr;
}

CReplayStatus* g_installed = nullptr;

} // namespace

CReplayStatus& ReplayStatus() {
    static CReplayStatus idle;
    return g_installed ? *g_installed : idle;
}

// The pointer is only borrowed: pass null before the installed object dies, or ReplayStatus()
// would return a dangling reference.
void SetReplayStatus(CReplayStatus* status) {
    g_installed = status;
}

bool CReplayStatus::SetState(int state) {
    if (state == 4)
        m_state = kReplayIdle;
    else if (state == 5)
        m_state = kReplayPlaybackPaused;
    else if ((state >= 1 && state <= 3) || (state >= 6 && state <= 8))
        m_state = state;
    else
        m_state = kReplayIdle;
    // Tests the argument, not m_state: after SetState(2), SetState(5) gives state 6 but leaves the
    // flag at 0.
    if (state >= 1 && state <= 3)
        g_isReplayPlayback = 0;
    else if (state >= 6 && state <= 8)
        g_isReplayPlayback = 1;
    return true;
}

void CReplayStatus::SpeedUp() {
    for (size_t i = 0; i + 1 < sizeof kSpeedSteps / sizeof kSpeedSteps[0]; ++i)
        if (m_speed == kSpeedSteps[i]) {
            m_speed = kSpeedSteps[i + 1];
            // Without this return the next pass would match the new speed and climb on to 4.0.
            return;
        }
}

void CReplayStatus::SlowDown() {
    for (size_t i = 1; i < sizeof kSpeedSteps / sizeof kSpeedSteps[0]; ++i)
        if (m_speed == kSpeedSteps[i]) {
            m_speed = kSpeedSteps[i - 1];
            return;
        }
}

int CReplayStatus::GetSpeedIndex() const {
    const SpeedRow* row = RowOf(m_speed);
    return row ? row->index : 0;
}

float CReplayStatus::GetDelayScale() const {
    const SpeedRow* row = RowOf(m_speed);
    return row ? row->delayScale : 1.0f;
}

float CReplayStatus::GetSpeedFactor() const {
    const SpeedRow* row = RowOf(m_speed);
    return row ? row->speedFactor : 1.0f;
}

bool CReplayStatus::WriteRecord(size_t, const void*, int, int) {
    return false;
}

int CReplayStatus::RecordedBoxAnswer(int unanswered) {
    return unanswered;
}
