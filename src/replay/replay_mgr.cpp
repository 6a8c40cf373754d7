#include "replay/replay_mgr.h"

#include "platform/clock.h"

CReplayMgr* CReplayMgr::GetInstance() {
    static CReplayMgr instance;
    return &instance;
}

int g_isReplayPlayback = 0;

void CReplayMgr::SetState(int state) {
    m_state = state;
    if (state >= 6 && state <= 8)
        g_isReplayPlayback = 1;
    else if (state >= 1 && state <= 3)
        g_isReplayPlayback = 0;
}

void CReplayMgr::WriteRecord(size_t size, const void* data, int timingMark, int) {
    if (!IsRecording() || !data)
        return;
    const size_t n = size & 0xFFFF;
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_records.push_back(ReplayRecord{timingMark, std::vector<uint8_t>(bytes, bytes + n)});
}

namespace {

struct SpeedRow {
    float speed;
    float timeFactor;
    float delayFactor;
};
constexpr SpeedRow kSpeedRows[] = {
    {0.25f, 4.0f, 1.4f}, {0.5f, 2.0f, 1.2f},   {1.0f, 1.0f, 1.0f},     {2.0f, 0.5f, 0.8f},
    {4.0f, 0.25f, 0.6f}, {8.0f, 0.125f, 0.4f}, {16.0f, 0.0625f, 0.2f},
};

const SpeedRow* RowOf(float speed) {
    for (const SpeedRow& row : kSpeedRows)
        if (row.speed == speed)
            return &row;
    return nullptr;
}

} // namespace

float CReplayMgr::GetTimeFactor() const {
    const SpeedRow* row = RowOf(m_speed);
    return row ? row->timeFactor : 1.0f;
}

float CReplayMgr::GetSpeedFactor() const {
    const SpeedRow* row = RowOf(m_speed);
    return row ? row->delayFactor : 1.0f;
}

// Nothing is stored to be played back yet: playback reads no packets.
bool CReplayMgr::ReadPacket(uint8_t*, int, int*) {
    return false;
}

void CReplayMgr::WriteHeader(int) {}

void CReplayMgr::EndPacketPass() {}

bool CReplayMgr::AdvanceClock() {
    return false;
}

std::vector<uint8_t> CReplayMgr::ReadStateBlock(int) const {
    return {};
}

void CReplayMgr::TakeStartOffset() {}

void CReplayMgr::ResetPlayCounters() {
    if (m_state == 3 || m_state == 8)
        return;
    for (uint32_t& counter : m_playCounters)
        counter = 0;
}

void CReplayMgr::StampStopTime() {
    m_stopTime = platform::timeGetTime();
}

uint32_t CReplayMgr::GetPlayTime() const {
    return m_stopTime - m_startTime;
}

void CReplayMgr::CloseFile() {
    m_fileOpen = false;
}
