#pragma once
// The recording panel: starts and stops a recording (with a typed file name when asked) and
// holds the recording and file options.

#include <cstdint>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UIStaticBitmap;
class UIStaticText;

enum ReplayRecPanelState {
    kRecPanelIdle = 0,
    kRecPanelRecording = 1,
    kRecPanelOptions = 2,
    kRecPanelFileName = 3,
};

// The recording options in the order of their bytes.
enum ReplayRecOption {
    kRecOptBasicInfo,
    kRecOptEquip,
    kRecOptItem,
    kRecOptSkill,
    kRecOptGuild,
    kRecOptParty,
    kRecOptChatting,
    kRecOptShortcut,
    kRecOptAll,
    kRecOptCount,
};

class UIReplayRECControlWnd : public UIFrameWnd {
public:
    UIReplayRECControlWnd();
    ~UIReplayRECControlWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    bool IsPlayerInfoWnd() override { return true; }
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    void Layout();

    int m_panelState = kRecPanelIdle;
    // Start, stop, start with a name, open options, close options, end.
    UIBitmapButton* m_buttons[6] = {};
    UIStaticBitmap* m_indicators[5] = {};
    UIStaticText* m_timeText = nullptr;
    UIStaticText* m_titleText = nullptr;
    UICheckBox* m_optionBoxes[kRecOptCount] = {};
    uint8_t m_options[kRecOptCount] = {};
    // User-defined file name, repeated-name check.
    UICheckBox* m_fileBoxes[2] = {};
    uint8_t m_fileOptions[2] = {};
    UIEditCtrl* m_nameEdit = nullptr;
    uint32_t m_lastUpdate = 0;

private:
    void OnOptionChanged(UIWindow* box, int state);
    void OnRecordingOption(int option, int state);
    void ShowTime();
    void StartWithName();
};
