#pragma once
// The replay recorder and player. Its state, and the records written while recording, kept in
// memory until the replay file writer takes them.

#include <cstddef>
#include <cstdint>
#include <vector>

struct ReplayRecord {
    int timingMark = 0;
    std::vector<uint8_t> bytes;
};

class CReplayMgr {
public:
    static CReplayMgr* GetInstance();
    // The playback states (6 to 8) raise g_isReplayPlayback, the idle and recording ones (1 to
    // 3) lower it.
    void SetState(int state);
    int GetState() const { return m_state; }
    bool IsRecording() const { return m_state == 2; }
    // 1 / the playback speed, and the animation delay factor of that speed; 1 at speeds
    // outside the table.
    float GetTimeFactor() const;
    float GetSpeedFactor() const;
    float m_speed = 1.0f; // playback speed 0.25 to 16

    // Appends one record of the low 16 bits of size bytes while recording.
    void WriteRecord(size_t size, const void* data, int timingMark, int reserved);

    std::vector<ReplayRecord> m_records;

    // What the zone packet pump asks of a playback and a recording. ReadPacket copies the next
    // stored packet that is due (at most capacity bytes) and gives its id; false when none is.
    bool ReadPacket(uint8_t* buffer, int capacity, int* id);
    // Rewrites the block index on every calls-th call while recording.
    void WriteHeader(int calls);
    // Once after each pass of the pump.
    void EndPacketPass();
    // Playback settings: chat lines are shown.
    int m_playChat = 1;
    // Recorded settings: which hot-key groups run during playback (see the hot-key gate).
    uint8_t m_hotKeyFlags[8] = {};
    // Recorded settings: the shortcut bar and the messenger work, the basic window is shown.
    uint8_t m_playShortcut = 0;
    uint8_t m_playMessenger = 0;
    uint8_t m_showBasicInfo = 1;
    // Milliseconds of the replay being played, compared with the status timers' end times.
    uint32_t GetReplayTime() const { return m_replayTime; }
    void SetReplayTime(uint32_t ms) { m_replayTime = ms; }
    // Recorded settings: storage items are added while the replay plays.
    uint8_t m_playStorage = 0;
    // Recorded settings: the menu buttons open windows at all, and each of these windows.
    uint8_t m_playWindows = 0;
    uint8_t m_playEquip = 0;
    uint8_t m_playItem = 0;
    uint8_t m_playSkill = 0;
    uint8_t m_playParty = 0;

    // The sex recorded in the replay, and its stored login block (168 bytes: the character's
    // name, the map name and further values); empty until the replay reader fills them.
    int m_sex = 0;
    std::vector<uint8_t> m_loginBlock;

    // What the game mode's map entry, reset and frame ask of a recording or a playback. Until
    // replay files are read and written there is no clock to run, no recorded block and no file.
    // True when the play clock reached the position it was running to.
    bool AdvanceClock();
    // The recorded state block of a kind; empty when none was recorded.
    std::vector<uint8_t> ReadStateBlock(int kind) const;
    void TakeStartOffset();
    // Not in states 3 and 8: the recording is being started or stopped across a map change.
    void ResetPlayCounters();
    void StampStopTime();
    // Milliseconds from the start of the recording to its stamped stop.
    uint32_t GetPlayTime() const;
    void CloseFile();
    bool IsFileOpen() const { return m_fileOpen; }
    // Set while the pump hands stored packets to their handlers.
    bool IsInPacketPass() const { return m_inPacketPass; }
    uint32_t m_playCounters[3] = {};
    uint32_t m_startTime = 0;
    uint32_t m_stopTime = 0;
    // Where the recording control window was last placed.
    int m_recWindowX = 0;
    int m_recWindowY = 0;
    // Recorded settings: the chat window was shown.
    uint8_t m_chatWindowShown = 1;

private:
    bool m_fileOpen = false;
    bool m_inPacketPass = false;
    int m_state = 0;
    uint32_t m_replayTime = 0;
};

// 1 while a replay is played back.
extern int g_isReplayPlayback;
