/*
 * Writes a play session to a replay file and reads it back in step with a play position. A
 * recording opens the file, writes the start header, appends state blocks, marks the record start
 * and then appends records, with a header call per frame and the final header on closing. Playback
 * checks the file on opening, and ReadNextRecord then hands out records as AdvanceClock moves the
 * position. Both directions share m_offset, the place of the next write or read, and
 * m_recordCounter, the records passed so far. The date and time in the header key all scrambling,
 * so they must be set before the first block is written.
 */
#include "replay/replay_mgr.h"

#include <cstring>

#include "net/packet_ids.h"
#include "net/packet_length_table.h"
#include "platform/clock.h"
#include "replay/recorded_map.h"
#include "session/session_events.h"

namespace {

constexpr int kAppendBlock = 14;
constexpr int kRewriteBlock = 15;
constexpr int kStartOfRecording = 11;
constexpr int kPeriodicHeader = 12;
constexpr int kFinalHeader = 13;
constexpr int kHeaderRewriteCalls = 1200;
constexpr int kChatOption = 6;
constexpr int kBannerVersion = kReplayFormatVersion;
constexpr uint32_t kFailedWriteColour = 0x0000FFu;

// Chat packets, recorded only with the chat option on.
constexpr int kChatPacketIds[] = {0x8d, 0x8e, 0x97, 0x109, 0x17f, 0x2dc};
constexpr int kMapMoveId = 0x91;
constexpr int kServerMoveId = 0x92;

void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// Periodic index rewrites of the running recording.
int g_headerCalls = 0;

} // namespace

CReplayMgr::CReplayMgr() {
    // Every option starts switched on. This has to precede ResetHeader, which copies the options
    // into the header.
    std::memset(m_recordOptions, 1, sizeof m_recordOptions);
    ResetHeader();
    m_lastTick = Now();
}

// Only the handle is closed here. A recording gets its final header and its real name from
// CloseFile, which has to run earlier.
CReplayMgr::~CReplayMgr() {
    if (m_file)
        std::fclose(m_file);
}

CReplayMgr* CReplayMgr::GetInstance() {
    static CReplayMgr instance;
    return &instance;
}

uint32_t CReplayMgr::Now() const {
    return platform::timeGetTime();
}

// Drops whatever file is open without finishing it: a recording in progress is deleted, a file
// being played is just closed. The record options survive, while the index is left as it is.
void CReplayMgr::ResetHeader() {
    uint8_t options[kReplayRecordOptions];
    std::memcpy(options, m_recordOptions, sizeof options);
    m_header = ReplayHeaderInfo{};
    std::memcpy(m_header.options, options, sizeof options);
    m_header.fileTag = m_header.fileTagCopy = kReplayFinishedTag;
    m_recordCounter = 0;
    m_boxAnsweredAt = 0;
    if (m_file) {
        std::fclose(m_file);
        if (m_fileMode == kReplayWriteMode)
            std::remove(m_writePath.c_str());
    }
    m_fileMode = -1;
    m_file = nullptr;
    m_fileSize = 0;
    m_offset = 0;
}

bool CReplayMgr::SetHeaderInfo(uint32_t date, uint32_t time, const char* charName,
                               const char* mapName, int mapPropertyType, int cellX, int cellY,
                               int direction, int serviceType, int serverType, int sex) {
    if (!charName || !mapName)
        return false;
    m_header.date = date;
    m_header.time = time;
    std::memset(m_header.charName, 0, sizeof m_header.charName);
    // The copy stops one byte short of the zeroed array, so a longer name is cut and still ends in
    // a zero: 63 bytes here, 19 for the map name.
    std::strncpy(m_header.charName, charName, sizeof m_header.charName - 1);
    std::memset(m_header.mapName, 0, sizeof m_header.mapName);
    std::strncpy(m_header.mapName, mapName, sizeof m_header.mapName - 1);
    m_header.mapPropertyType = mapPropertyType;
    m_header.cellX = cellX;
    m_header.cellY = cellY;
    m_header.direction = direction;
    m_header.serviceType = serviceType;
    m_header.serverType = serverType;
    m_header.sex = sex;
    m_header.fileTag = m_header.fileTagCopy = kReplayFinishedTag;
    return true;
}

void CReplayMgr::SetRecordOptions(const uint8_t* bytes, int count) {
    if (!bytes || count <= 0)
        return;
    if (count > kReplayRecordOptions)
        count = kReplayRecordOptions;
    // Fewer than 30 bytes change only the first options; the rest keep their values, and the
    // header then receives the whole set.
    std::memcpy(m_recordOptions, bytes, size_t(count));
    std::memcpy(m_header.options, m_recordOptions, sizeof m_recordOptions);
}

int CReplayMgr::FindIndexEntry(int kind) const {
    if (kind < 1 || kind > kReplayHighestKind)
        return -1;
    // WriteStateBlock puts each kind in the slot of the same number, so this usually hits; the
    // scan below serves an index in another order.
    if (m_index[kind].kind == kind)
        return kind;
    for (int i = 0; i < kReplayIndexEntries; ++i)
        if (m_index[i].kind == kind)
            return i;
    return -1;
}

std::vector<uint8_t> CReplayMgr::BuildHeaderInfo() const {
    return BuildReplayHeaderInfo(m_header);
}

void CReplayMgr::ClearHeaderAndIndex() {
    m_header = ReplayHeaderInfo{};
    for (ReplayIndexEntry& entry : m_index)
        entry = ReplayIndexEntry{};
}

bool CReplayMgr::OpenFile(const std::string& path, int mode) {
    m_endedEarly = false;
    if (path.empty() || (mode != kReplayWriteMode && mode != kReplayReadMode))
        return false;
    if (m_file)
        CloseFile();
    if (mode == kReplayWriteMode) {
        m_finalPath = path;
        m_writePath = path + ".part";
        m_file = std::fopen(m_writePath.c_str(), "wb");
        if (!m_file)
            return false;
        m_fileMode = kReplayWriteMode;
        m_fileSize = 0;
        // Leaves the first 362 bytes free for the banner, tags and index, which WriteHeader fills
        // in later.
        m_offset = uint32_t(kReplayBlocksOffset);
        g_headerCalls = 0;
        return true;
    }
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file)
        return false;
    m_fileMode = kReplayReadMode;
    if (!ReadFileHeader()) {
        std::fclose(m_file);
        m_file = nullptr;
        m_fileMode = -1;
        ClearHeaderAndIndex();
        return false;
    }
    return true;
}

bool CReplayMgr::ReadFileHeader() {
    if (!m_file)
        return false;
    // The whole file is checked before anything of it is taken.
    if (std::fseek(m_file, 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(m_file);
    // Offsets and lengths in the file are 32-bit, so a larger file could not be addressed; a
    // smaller one cannot even hold the index.
    if (size < long(kReplayBlocksOffset) || uint64_t(size) > 0xFFFFFFFFull)
        return false;
    std::vector<uint8_t> image(static_cast<size_t>(size));
    if (std::fseek(m_file, 0, SEEK_SET) != 0 ||
        std::fread(image.data(), 1, image.size(), m_file) != image.size())
        return false;
    ReplayFileLayout layout;
    if (!CheckReplayFile(image.data(), image.size(), &layout) ||
        !IsStartCellOnRecordedMap(layout.header))
        return false;
    // Members change only after both checks have passed, so a refused file leaves this method
    // without touching them. The file's record options replace the current ones.
    m_header = layout.header;
    std::memcpy(m_recordOptions, m_header.options, sizeof m_recordOptions);
    for (int i = 0; i < kReplayIndexEntries; ++i)
        m_index[i] = layout.index[i];
    m_fileSize = uint32_t(size);
    m_offset = layout.recordsOffset;
    m_recordCounter = 0;
    m_boxAnsweredAt = 0;
    return true;
}

void CReplayMgr::CloseFile() {
    if (!m_file)
        return;
    const bool writing = m_fileMode == kReplayWriteMode;
    // The final header needs the file still open and in write mode, so it comes before both are
    // cleared.
    const bool whole = writing && WriteHeader(kFinalHeader) == 1;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    m_fileMode = -1;
    if (!writing)
        return;
    // The close result counts as well, because buffered data may fail only then. On any failure
    // the partial file is removed and a file already under the final name stays.
    if (whole && closed && std::rename(m_writePath.c_str(), m_finalPath.c_str()) == 0)
        return;
    std::remove(m_writePath.c_str());
}

bool CReplayMgr::WriteAt(uint32_t offset, const void* data, size_t length) {
    if (!m_file || m_fileMode != kReplayWriteMode)
        return false;
    if (std::fseek(m_file, long(offset), SEEK_SET) != 0 ||
        std::fwrite(data, 1, length, m_file) != length || std::fflush(m_file) != 0)
        return false;
    // The size is a high-water mark: rewriting the header or index in place leaves it alone, and
    // only writes past the end raise it.
    if (offset + length > m_fileSize)
        m_fileSize = uint32_t(offset + length);
    return true;
}

bool CReplayMgr::ReadAt(uint32_t offset, void* data, size_t length) {
    // The sum is made in 64 bits, since in 32 bits an offset near the top plus a length would wrap
    // to a small number and pass.
    if (!m_file || uint64_t(offset) + length > m_fileSize)
        return false;
    return std::fseek(m_file, long(offset), SEEK_SET) == 0 &&
           std::fread(data, 1, length, m_file) == length;
}

int CReplayMgr::WriteHeader(int kind) {
    m_header.recordCount = m_recordCounter;
    m_header.endOffset = m_offset;
    m_header.fileTag = m_header.fileTagCopy = kReplayFinishedTag;
    if (kind == kStartOfRecording) {
        g_headerCalls = 0;
        // The last slot carries the end mark, kind 111, which lies above the highest block kind of
        // 24 and so never collides with a real block.
        m_index[kReplayIndexEntries - 1] = ReplayIndexEntry{kReplayIndexEndKind, 0, 0};
        if (!WriteStateBlock(kReplayHeaderKind, BuildHeaderInfo(), kAppendBlock))
            return 0;
        uint8_t tags[12];
        Put32(tags, m_header.fileTag);
        Put32(tags + 4, m_header.date);
        Put32(tags + 8, m_header.time);
        const std::vector<uint8_t> banner = BuildReplayBanner(kBannerVersion);
        return WriteAt(0, banner.data(), banner.size()) &&
                       WriteAt(uint32_t(kReplayTagOffset), tags, sizeof tags)
                   ? 1
                   : 0;
    }
    if (kind == kPeriodicHeader) {
        ++g_headerCalls;
        // The first 1199 calls only count and report success; the 1200th rewrites block 2 and the
        // index. The count is cleared only after both writes succeed, so a failed rewrite is tried
        // again on the next call.
        if (g_headerCalls < kHeaderRewriteCalls)
            return 1;
        // While recording goes on, block 2 carries the interim tag but offset 100 keeps the
        // finished one. A reader requires the two to match, so the file becomes playable only with
        // the final header.
        m_header.fileTag = m_header.fileTagCopy = kReplayInterimTag;
    } else if (kind != kFinalHeader) {
        return 0;
    }
    const bool written = WriteStateBlock(kReplayHeaderKind, BuildHeaderInfo(), kRewriteBlock);
    // Restored before the result is looked at, so the header in memory never keeps the interim tag
    // after a failure.
    m_header.fileTag = m_header.fileTagCopy = kReplayFinishedTag;
    if (!written)
        return 0;
    uint8_t index[kReplayIndexSize];
    EncodeReplayIndex(m_index, index);
    if (!WriteAt(uint32_t(kReplayIndexOffset), index, sizeof index))
        return 0;
    if (kind == kPeriodicHeader)
        g_headerCalls = 0;
    return 1;
}

bool CReplayMgr::WriteStateBlock(int kind, uint32_t length, uint8_t* bytes, int mode) {
    if (kind < 1 || kind > kReplayHighestKind || length == 0 || !bytes)
        return false;
    if (mode == kAppendBlock) {
        // On a fresh file a 254-byte block 2 is entered at offset 362 and moves the next offset to
        // 616. Both change before the write, so a failed write still leaves them moved.
        m_index[kind] = ReplayIndexEntry{uint16_t(kind), length, m_offset};
        m_offset += length;
    } else if (mode != kRewriteBlock) {
        return false;
    }
    const ReplayIndexEntry& entry = m_index[kind];
    // A rewrite must have exactly the length of the first write; a longer block would run over the
    // data behind it.
    if (entry.length != length)
        return false;
    // Works in the caller's buffer, which holds scrambled bytes afterwards. The vector overload
    // takes its argument by value, so there only a copy is changed.
    Scramble(length, bytes);
    return WriteAt(entry.offset, bytes, length);
}

bool CReplayMgr::WriteStateBlock(int kind, std::vector<uint8_t> bytes, int mode) {
    if (bytes.empty())
        return false;
    return WriteStateBlock(kind, uint32_t(bytes.size()), bytes.data(), mode);
}

// Returns an empty vector for a block that is absent, empty or unreadable. The record offset is
// not moved, so reading a block does not disturb playback.
std::vector<uint8_t> CReplayMgr::ReadStateBlock(int kind) {
    const int at = FindIndexEntry(kind);
    if (at < 0 || m_index[at].offset == 0 || m_index[at].length == 0)
        return {};
    std::vector<uint8_t> block(m_index[at].length);
    if (!ReadAt(m_index[at].offset, block.data(), block.size()))
        return {};
    Scramble(block.size(), block.data());
    return block;
}

bool CReplayMgr::MarkRecordStart() {
    // Calls after the first record change nothing, so the entry keeps pointing at the start of the
    // chain. State blocks have to be appended earlier: records are walked end to end, and a block
    // between two of them would be read as a record header.
    if (m_recordCounter == 0)
        m_index[kReplayRecordsKind] = ReplayIndexEntry{kReplayRecordsKind, 0, m_offset};
    return true;
}

void CReplayMgr::RewindToRecords() {
    m_recordCounter = 0;
    m_boxAnsweredAt = 0;
    m_lastRecordTime = 0;
    m_offset = m_index[kReplayRecordsKind].offset;
}

bool CReplayMgr::IsRecordedPacket(int id) const {
    if (id == kReplayUiEventId)
        return true;
    if (g_packetLengthTable.Lookup(id).kind == -1)
        return false;
    // Whispers are private to the two who spoke, and a replay file may be given to anyone:
    // neither the received ones nor the results that echo the sent ones are kept.
    if (id == PACKET_ZC_WHISPER || id == PACKET_ZC_WHISPER_RESULT)
        return false;
    for (int chat : kChatPacketIds)
        if (chat == id)
            return m_recordOptions[kChatOption] != 0;
    return true;
}

// Does not go through CloseFile, which would try to write a final header to the file that just
// failed. With the handle cleared, a later CloseFile does nothing.
void CReplayMgr::StopRecordingAfterFailedWrite() {
    SetState(kReplayIdle);
    if (m_file) {
        // What was written can never be played: it has no final header.
        std::fclose(m_file);
        std::remove(m_writePath.c_str());
    }
    m_file = nullptr;
    m_fileMode = -1;
    if (const auto& chatLine = GetSessionEvents().chatLine)
        chatLine("The replay file could not be written: recording stopped.", kFailedWriteColour, 0);
}

bool CReplayMgr::WriteRecord(size_t length, const void* data, int mode, int extraMs) {
    // Longer records would be refused by every reader.
    if (length < kReplayMinRecordLength || length > kReplayMaxRecordLength || !data)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The packet id is the first two bytes, low byte first: 8D 00 is 0x8d. False here means the
    // packet is left out, not that recording failed.
    if (!IsRecordedPacket(bytes[0] | (bytes[1] << 8)))
        return false;
    ReplayRecordHeader head;
    head.length = uint16_t(length);
    if (mode == '+' || mode == '*') {
        head.frameOffset = m_frameCounter - m_frameBase;
        // With the start at 2000, the clock at 5000 and 300 extra ms, '+' stamps 3300 and '*'
        // stamps 3000.
        head.timeOffset = Now() - m_timeBase + uint32_t(mode == '+' ? extraMs : 0);
    }
    std::vector<uint8_t> record(kReplayRecordHeaderSize + length);
    EncodeReplayRecordHeader(head, record.data());
    std::memcpy(record.data() + kReplayRecordHeaderSize, bytes, length);
    // Only the data is scrambled. The record header stays plain, so a reader can step from record
    // to record by length alone.
    Scramble(length, record.data() + kReplayRecordHeaderSize);
    if (!WriteAt(m_offset, record.data(), record.size())) {
        StopRecordingAfterFailedWrite();
        return false;
    }
    // The counter and offset move only after a complete write, so the header never counts a record
    // that failed.
    ++m_recordCounter;
    m_offset += uint32_t(record.size());
    return true;
}

// False can mean not playing, no records left, not due yet, or a failed read; only the last ends
// playback. The pump can call again until it gets false.
bool CReplayMgr::ReadNextRecord(uint8_t* buffer, int capacity, int* id) {
    if (m_state != kReplayPlayingState || !buffer || !m_file ||
        m_recordCounter >= m_header.recordCount)
        return false;
    uint8_t raw[kReplayRecordHeaderSize];
    // A failed read yields an empty header whose length 0 falls into the too-short case below.
    const ReplayRecordHeader head =
        ReadAt(m_offset, raw, sizeof raw) ? DecodeReplayRecordHeader(raw) : ReplayRecordHeader{};
    if (head.length < kReplayMinRecordLength || capacity < 0 || head.length > size_t(capacity)) {
        // A short read or a record that does not fit the buffer ends the playback.
        EndPlaybackEarly();
        return false;
    }
    // Nothing has moved yet, so the same record is looked at again next time: one stamped 1600
    // waits at position 1500 and is delivered at 1600.
    if (uint32_t(m_playPosition) < head.timeOffset)
        return false;
    if (!ReadAt(m_offset + uint32_t(kReplayRecordHeaderSize), buffer, head.length)) {
        EndPlaybackEarly();
        return false;
    }
    Scramble(head.length, buffer);
    if (id)
        *id = buffer[0] | (buffer[1] << 8);
    m_offset += uint32_t(kReplayRecordHeaderSize + head.length);
    ++m_recordCounter;
    m_lastRecordTime = head.timeOffset;
    return true;
}

// Walks forward from the current record to the last map change not later than the target, and
// makes it the next record to read. With changes at 10000, 40000 and 70000, a target of 50000
// lands on 40000. The walk uses local copies, so finding none leaves playback where it was. The
// result 0 is free to mean that, as records start beyond the index.
uint32_t CReplayMgr::SeekToMapChange(uint32_t target) {
    if (target == 0 || !m_file)
        return 0;
    uint32_t at = m_offset;
    uint32_t counter = m_recordCounter;
    uint32_t lastTime = m_lastRecordTime;
    uint32_t found = 0;
    uint32_t foundCounter = 0;
    uint8_t raw[kReplayRecordHeaderSize];
    uint8_t idBytes[4];
    while (target > lastTime && counter < m_header.recordCount) {
        if (!ReadAt(at, raw, sizeof raw))
            break;
        const ReplayRecordHeader head = DecodeReplayRecordHeader(raw);
        if (head.length < kReplayMinRecordLength || head.length > kReplayMaxRecordLength)
            break;
        // The id lies in the first scrambled word; a record of 2 or 3 bytes is not scrambled.
        const size_t take = head.length >= 4 ? 4 : head.length;
        if (!ReadAt(at + uint32_t(kReplayRecordHeaderSize), idBytes, take))
            break;
        // Unscrambling just the first word relies on its result not depending on the length of the
        // whole record.
        Scramble(take, idBytes);
        const int id = idBytes[0] | (idBytes[1] << 8);
        // A map change past the target would skip what comes before it.
        if ((id == kMapMoveId || id == kServerMoveId) && head.timeOffset <= target) {
            found = at;
            foundCounter = counter;
        }
        lastTime = head.timeOffset;
        at += uint32_t(kReplayRecordHeaderSize + head.length);
        ++counter;
    }
    if (!found)
        return 0;
    m_offset = found;
    m_recordCounter = foundCounter;
    return found;
}

// The position jumps at once, but AdvanceClock holds it there until ApplySeekPosition is called.
void CReplayMgr::SetSeekPosition(int ms) {
    m_seekPending = true;
    m_playPosition = m_pendingPosition = ms;
}

void CReplayMgr::ApplySeekPosition() {
    if (!m_seekPending)
        return;
    m_playPosition = m_pendingPosition;
    m_pendingPosition = 0;
    // Restarts the tick so that the time spent between setting and applying the seek is not
    // played.
    m_lastTick = Now();
    m_seekPending = false;
}

void CReplayMgr::ResetClock() {
    // A map change is part of the same recording or playback, so the time base stays and record
    // stamps keep growing across it. ResetCounters holds back for the same reason.
    if (m_state == kReplayRecordingMapChange || m_state == kReplayPlayingMapChange)
        return;
    m_frameBase = m_frameCounter;
    m_timeBase = m_lastTick = Now();
}

void CReplayMgr::ResetCounters() {
    if (m_state == kReplayRecordingMapChange || m_state == kReplayPlayingMapChange)
        return;
    m_recordCounter = 0;
    m_boxAnsweredAt = 0;
    m_frameCounter = 0;
    m_playPosition = 0;
}

bool CReplayMgr::AdvanceClock() {
    if (!g_isReplayPlayback) {
        ++m_frameCounter;
        return true;
    }
    const uint32_t now = Now();
    if (m_endedEarly) {
        // A playback that a short read ended reports its end once, as one that ran out of time.
        m_endedEarly = false;
        m_lastTick = now;
        return false;
    }
    if (m_state == kReplayPlaybackPaused) {
        // Keeps the tick current during a pause, otherwise the first frame afterwards would jump
        // by the whole paused time.
        m_lastTick = now;
        return true;
    }
    ++m_frameCounter;
    if (m_seekPending)
        return true;
    // Elapsed time is scaled by the speed and cut to whole milliseconds: 16 ms at speed 2 adds 32.
    m_playPosition += int32_t(float(now - m_lastTick) * m_speed);
    if (uint32_t(m_playPosition) >= m_header.totalTime) {
        m_playPosition = int32_t(m_header.totalTime);
        // Pausing makes the next call take the paused branch and return true, so the end is
        // reported once.
        m_state = kReplayPlaybackPaused;
        m_lastTick = now;
        return false;
    }
    m_lastTick = now;
    return true;
}

// Measures from the same base as the record stamps. WriteHeader does not compute this value, so it
// must be updated before CloseFile for the file to carry it.
void CReplayMgr::UpdateTotalTime() {
    m_header.totalTime = Now() - m_timeBase;
}

void CReplayMgr::EndPlaybackEarly() {
    m_state = kReplayPlaybackPaused;
    m_endedEarly = true;
}

// 3725000 ms is 3725 seconds, or 1 hour, 2 minutes and 5 seconds, packed as 0x05020001.
uint32_t CReplayMgr::GetPlayTime() const {
    const uint32_t seconds = m_header.totalTime / 1000;
    const uint32_t hours = seconds / 3600;
    const uint32_t minutes = (seconds / 60) % 60;
    return (hours & 0xFFFF) | (minutes << 16) | ((seconds % 60) << 24);
}

bool CReplayMgr::Scramble(size_t length, uint8_t* data) const {
    if (!data || length == 0)
        return false;
    ScrambleReplayData(m_header.date, m_header.time, data, length);
    return true;
}
