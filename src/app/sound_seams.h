#pragma once
// What the settings, sound, timed-task, self-update, crash-report and intro-movie code needs of
// subsystems built elsewhere. Each is one replaceable function here; sound_seams.cpp holds the
// least bodies, which tests start from; the program's start-up puts its own services in
// (InstallSubsystemSeams).

#include <cstdint>
#include <functional>
#include <string>

#include "platform/win32_defs.h"

struct DisplayOptions {
    int width = 640;
    int height = 480;
    int bitsPerPixel = 16;
    bool fullScreen = false;
};

struct SoundSeams {
    // client information: the client's settings key (g_regKeyPath) and the service type
    std::function<std::string()> clientRegKeyPath;
    std::function<int()> serviceType;
    // start-up error box titled "Error" (ErrorMsg)
    std::function<void(const std::string& text)> errorMsg;
    // message-box layer: the id of the button pressed
    std::function<int(const std::string& text, const std::string& caption, UINT type)> messageBox;
    // the clipboard: false when the text was not put there
    std::function<bool(const std::string& text)> copyToClipboard;
    // session option: effect sounds switched on (g_isSoundOn)
    std::function<bool()> effectSoundsOn;
    // a UTF-8 literal of the program in the bytes of the active code page, kept for the run
    std::function<const char*(const char* utf8)> codePageLiteral;
    // message-string table
    std::function<std::string(int id)> getMsgStr;
    // session: the display mode options
    std::function<DisplayOptions()> displayOptions;
    // 3D device start (C3dDevice::Init): an HRESULT-style code, negative on failure
    std::function<HRESULT(const uint8_t* driverGuid, const uint8_t* deviceGuid,
                          const DisplayOptions& mode, int flags)>
        init3dDevice;
    // the flag the model drawing reads for older accelerators
    std::function<void(int isVoodoo)> setModelVoodooFlag;
    // game mode: is it the current mode, and its shutdown notice (balloon and yellow chat line)
    std::function<bool()> isGameModeCurrent;
    std::function<void(const std::string& text)> showShutdownNotice;
    // start-up: start a program by its path, no shell; false when it did not start
    std::function<bool(const std::string& path)> runProgram;
    // main window: handle one waiting message; 0 none was waiting, 1 handled, 2 quit
    std::function<int()> pumpOneMessage;
    // millisecond clock that wraps at 2^32
    std::function<uint32_t()> tickCount;
    // wall-clock seconds
    std::function<int64_t()> timeNow;
};

SoundSeams& GetSoundSeams();
// Puts the least bodies back (tests call it between cases).
void ResetSoundSeams();
