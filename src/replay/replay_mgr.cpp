#include "replay/replay_mgr.h"

CReplayMgr* CReplayMgr::GetInstance() {
    static CReplayMgr instance;
    return &instance;
}

int g_isReplayPlayback = 0;

void CReplayMgr::WriteRecord(size_t size, const void* data, int timingMark, int) {
    if (!IsRecording() || !data)
        return;
    const size_t n = size & 0xFFFF;
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_records.push_back(ReplayRecord{timingMark, std::vector<uint8_t>(bytes, bytes + n)});
}
