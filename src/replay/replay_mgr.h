#pragma once
// The replay recorder and player: records the packets and UI events of a play session into a
// replay file, and plays a checked file back at an adjustable speed with forward seek. While a
// replay plays, its play position is the clock of timed code and ReadNextRecord is the packet
// pump's source.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/replay_status.h"
#include "replay/replay_file.h"

inline constexpr int kReplayWriteMode = 31;
inline constexpr int kReplayReadMode = 32;

class CReplayMgr : public CReplayStatus {
public:
    CReplayMgr();
    ~CReplayMgr() override;
    CReplayMgr(const CReplayMgr&) = delete;
    CReplayMgr& operator=(const CReplayMgr&) = delete;

    static CReplayMgr* GetInstance();

    // Header and index.
    void ResetHeader();
    bool SetHeaderInfo(uint32_t date, uint32_t time, const char* charName, const char* mapName,
                       int mapPropertyType, int cellX, int cellY, int direction, int serviceType,
                       int serverType, int sex);
    void SetRecordOptions(const uint8_t* bytes, int count);
    const ReplayHeaderInfo& GetHeader() const { return m_header; }
    const ReplayIndexEntry& GetIndexEntry(int position) const { return m_index[position]; }
    int FindIndexEntry(int kind) const;
    std::vector<uint8_t> BuildHeaderInfo() const;

    // Mode 31 creates the file for writing; mode 32 opens a file for playback after the whole
    // file passed its check (a refused file is closed and the header and index cleared). A
    // recording is written beside its name (GetWritePath) and takes the name when it is closed,
    // so an older file of that name is kept until the new one is whole.
    bool OpenFile(const std::string& path, int mode);
    bool ReadFileHeader();
    void CloseFile();
    bool IsFileOpen() const { return m_file != nullptr; }
    const std::string& GetWritePath() const { return m_writePath; }
    // 11 at the start of a recording, 12 once per frame, 13 when the file is closed.
    int WriteHeader(int kind);

    // State blocks: mode 14 appends and enters the block in the index, 15 rewrites it in place.
    bool WriteStateBlock(int kind, uint32_t length, uint8_t* bytes, int mode);
    bool WriteStateBlock(int kind, std::vector<uint8_t> bytes, int mode);
    std::vector<uint8_t> ReadStateBlock(int kind);

    // Records.
    bool MarkRecordStart();
    void RewindToRecords();
    bool IsRecordedPacket(int id) const;
    // Mode '+' and '*' stamp the record with the frame and time since the start (plus extra ms
    // for '+'); other modes stamp 0. A failed write stops the recording.
    bool WriteRecord(size_t length, const void* data, int mode, int extraMs) override;
    bool WriteRecord(const std::vector<uint8_t>& data, int mode, int extraMs) {
        return WriteRecord(data.size(), data.data(), mode, extraMs);
    }
    // The next record that is due, into buffer (capacity bytes), and its packet id. A record
    // that cannot be read whole ends the playback.
    bool ReadNextRecord(uint8_t* buffer, int capacity, int* id);
    uint32_t GetRecordCounter() const { return m_recordCounter; }
    uint32_t GetOffset() const { return m_offset; }

    // Seeking forward.
    uint32_t SeekToMapChange(uint32_t target);
    void SetSeekPosition(int ms);
    void ApplySeekPosition();
    bool IsSeekPending() const { return m_seekPending; }

    // The clock.
    void ResetClock();
    void ResetCounters();
    // Once per frame after the packet pump; false once, when playback reaches its end.
    bool AdvanceClock();
    void UpdateTotalTime();
    // Total time as whole hours (bits 0-15), minutes (16-23) and seconds (24-31).
    uint32_t GetPlayTime() const;

    bool Scramble(size_t length, uint8_t* data) const;

    // The button the recording answered a box with when the box's answer is the next thing the
    // player did: 139 while an earlier recorded box is still up, as the recording refused a
    // second one, and `unanswered` when the box went away otherwise (Escape, its time-out, or
    // a map change that answered it).
    int RecordedBoxAnswer(int unanswered) override;

    int32_t m_frameBase = 0;
    uint32_t m_timeBase = 0;
    uint32_t m_lastTick = 0;
    int32_t m_frameCounter = 0;
    uint8_t m_recordOptions[kReplayRecordOptions] = {};
    // Where the recording control window was last placed.
    int m_recWindowX = 0;
    int m_recWindowY = 0;

private:
    bool WriteAt(uint32_t offset, const void* data, size_t length);
    bool ReadAt(uint32_t offset, void* data, size_t length);
    void ClearHeaderAndIndex();
    void StopRecordingAfterFailedWrite();
    // A record that cannot be read whole: playback stops and the clock reports its end.
    void EndPlaybackEarly();
    uint32_t Now() const;

    ReplayHeaderInfo m_header;
    ReplayIndexEntry m_index[kReplayIndexEntries];
    int m_fileMode = -1;
    std::FILE* m_file = nullptr;
    uint32_t m_fileSize = 0;
    std::string m_writePath;
    std::string m_finalPath;
    uint32_t m_offset = 0;
    uint32_t m_recordCounter = 0;
    bool m_seekPending = false;
    int32_t m_pendingPosition = 0;
    uint32_t m_lastRecordTime = 0;
    bool m_endedEarly = false;
    // The record counter once the answer of the last recorded box is read; below it, that box
    // is still up in the recording.
    uint32_t m_boxAnsweredAt = 0;
};
