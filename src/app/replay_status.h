#pragma once
// What the scene and the windows read of the replay: its state, its play position and speed, and
// which parts of the game a playback lets the player use. The replay manager is one; start-up
// installs the running one, and until then the status is a quiet idle one.

#include <cstddef>
#include <cstdint>

enum ReplayState {
    kReplayIdle = 1,
    kReplayRecordingState = 2,
    kReplayRecordingMapChange = 3,
    kReplayPlaybackPaused = 6,
    kReplayPlayingState = 7,
    kReplayPlayingMapChange = 8,
};

class CReplayStatus {
public:
    CReplayStatus() = default;
    virtual ~CReplayStatus() = default;
    CReplayStatus(const CReplayStatus&) = delete;
    CReplayStatus& operator=(const CReplayStatus&) = delete;

    // 1-3 and 6-8 become the state; 4 gives Idle and 5 PlaybackPaused without touching the
    // playback flag; anything else gives Idle. The flag is 0 for 1-3 and 1 for 6-8.
    bool SetState(int state);
    int GetState() const { return m_state; }
    bool IsRecording() const { return m_state == kReplayRecordingState; }

    uint32_t GetReplayTime() const { return uint32_t(m_playPosition); }

    // Speeds.
    void SpeedUp();
    void SlowDown();
    int GetSpeedIndex() const;
    float GetDelayScale() const;
    float GetSpeedFactor() const;

    // Mode '+' and '*' stamp the record with the frame and time since the start (plus extra ms
    // for '+'); other modes stamp 0. Only a recorder with a file writes anything.
    virtual bool WriteRecord(size_t length, const void* data, int mode, int extraMs);

    // Set while the packet pump hands a playback's records to their handlers.
    bool IsInPacketPass() const { return m_inPacketPass; }
    void SetInPacketPass(bool on) { m_inPacketPass = on; }
    // A message box that a played record asks never waits for the viewer: it takes the answer
    // the recording gave it, or `unanswered` when the recording holds none.
    virtual int RecordedBoxAnswer(int unanswered);

    int32_t m_playPosition = 0;
    float m_speed = 1.0f;

    // What other parts of the program ask of a playback. Chat lines are shown.
    int m_playChat = 1;
    // Which hot-key groups run during playback (see the hot-key gate).
    uint8_t m_hotKeyFlags[8] = {};
    // The shortcut bar and the messenger work, the basic window is shown.
    uint8_t m_playShortcut = 0;
    uint8_t m_playMessenger = 0;
    uint8_t m_showBasicInfo = 1;
    // Storage items are added while the replay plays.
    uint8_t m_playStorage = 0;
    // The menu buttons open windows at all, and each of these windows.
    uint8_t m_playWindows = 0;
    uint8_t m_playEquip = 0;
    uint8_t m_playItem = 0;
    uint8_t m_playSkill = 0;
    uint8_t m_playParty = 0;
    // The chat window was shown.
    uint8_t m_chatWindowShown = 1;

protected:
    int m_state = kReplayIdle;
    bool m_inPacketPass = false;
};

// The running replay's status; a quiet idle one until start-up installs it.
CReplayStatus& ReplayStatus();
// Null puts the idle one back.
void SetReplayStatus(CReplayStatus* status);

// 1 while a replay is loaded; written only by CReplayStatus::SetState.
extern int g_isReplayPlayback;
