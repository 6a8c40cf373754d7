#pragma once

#include <cstdint>

// One battleground of the entry queue. A plain record, zero-filled when made; texts are
// zero-terminated bytes of the client's code page. The entry-queue manager fills it from its
// script, the table manager from its spreadsheet or record file.
struct EntryQueueInfo {
    static constexpr int kTextSize = 260;

    int32_t m_id = 0;
    char m_name[kTextSize] = {};
    char m_displayName[kTextSize] = {};
    int32_t m_ownSideSize = 0;
    int32_t m_otherSideSize = 0;
    uint8_t m_values[4] = {}; // kept, read by nothing
    uint8_t m_levelRule = 0;  // 1 at most level 1, 2 at least level 1, 3 from level 1 to 2
    int32_t m_level1 = 0;
    int32_t m_level2 = 0;
    char m_rewardWin[kTextSize] = {};
    char m_rewardDraw[kTextSize] = {};
    char m_rewardLoss[kTextSize] = {};
    char m_goal[kTextSize] = {};
    char m_picture[kTextSize] = {};
};
