#pragma once
// A recording into a temporary replay file for one test: while alive the replay manager records
// (state 2) into it; Records() reads back every record written so far.

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_folder.h"

struct CapturedRecord {
    int32_t frameOffset = 0;
    uint32_t timeOffset = 0;
    std::vector<uint8_t> bytes;
};

class ReplayCapture {
public:
    ReplayCapture();
    ~ReplayCapture();
    ReplayCapture(const ReplayCapture&) = delete;
    ReplayCapture& operator=(const ReplayCapture&) = delete;

    std::vector<CapturedRecord> Records() const;
    const std::string& Path() const { return m_path; }

private:
    TempFolder m_folder;
    std::string m_path;
    int m_savedState = 1;
};
