// The answers a playback gives the message boxes its records ask: what the recording's player
// answered, read ahead in the records, so that no box waits for the viewer.

#include <cstdint>

#include "net/packet_ids.h"
#include "replay/replay_mgr.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_window.h"

namespace {

constexpr int kBoxRefused = kCancel;
// A user-interface record: its kind at 2; a window message's window at 6 and its first value,
// the button, at 10.
constexpr int kWindowMessageRecord = 900, kDropRecord = 901;
constexpr size_t kRecordKindAt = 2, kWindowAt = 6, kButtonAt = 10;
// Enough of a record for those fields, in whole words as the scrambler works.
constexpr size_t kLeadBytes = 16;

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

int CReplayMgr::RecordedBoxAnswer(int unanswered) {
    if (m_recordCounter < m_boxAnsweredAt)
        return kBoxRefused;
    // While a box is up the player's clicks reach only the box, so the first thing the player
    // did after it was asked answers it; a map change answered it with Cancel.
    uint32_t at = m_offset;
    uint8_t raw[kReplayRecordHeaderSize];
    uint8_t lead[kLeadBytes];
    for (uint32_t counter = m_recordCounter; m_file && counter < m_header.recordCount; ++counter) {
        if (!ReadAt(at, raw, sizeof raw))
            break;
        const ReplayRecordHeader head = DecodeReplayRecordHeader(raw);
        if (head.length < kReplayMinRecordLength || head.length > kReplayMaxRecordLength)
            break;
        const size_t take = head.length < kLeadBytes ? head.length & ~size_t(3) : kLeadBytes;
        const uint32_t next = at + uint32_t(kReplayRecordHeaderSize + head.length);
        // A record of a bare id is neither a map change nor the player's.
        if (take < 4) {
            at = next;
            continue;
        }
        if (!ReadAt(at + uint32_t(kReplayRecordHeaderSize), lead, take))
            break;
        Scramble(take, lead);
        const int id = lead[0] | lead[1] << 8;
        if (id == PACKET_ZC_MAP_CHANGE || id == PACKET_ZC_SERVER_MOVE)
            return kBoxRefused;
        const int kind = lead[kRecordKindAt] | lead[kRecordKindAt + 1] << 8;
        if (id == kReplayUiEventId && (kind == kWindowMessageRecord || kind == kDropRecord)) {
            if (kind != kWindowMessageRecord || take < kButtonAt + 4 ||
                int32_t(Le32(lead + kWindowAt)) != kUnnamedWindowId)
                return unanswered;
            m_boxAnsweredAt = counter + 1;
            return int32_t(Le32(lead + kButtonAt));
        }
        at = next;
    }
    return unanswered;
}
