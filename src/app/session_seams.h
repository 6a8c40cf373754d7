#pragma once

#include <string>

// The session's options and account values that the main window, the mouse, the modes and the
// music fade read. The session installs its own seams when it is made; the least bodies answer
// with the options' defaults.
class CAppSessionSeams {
public:
    virtual ~CAppSessionSeams() = default;

    // The saved option of that name, or the default when there is none.
    virtual int GetOptionValue(const char* name, int defaultValue);
    virtual bool MouseExclusive();
    // The display options: full screen, and the client size of a window.
    virtual bool FullScreen();
    virtual int ScreenWidth();
    virtual int ScreenHeight();
    // The display cannot show the saved size: the session takes this one instead.
    virtual void SetScreenSize(int width, int height);
    // The music volume option; 0 switches the fades off.
    virtual int MusicVolume();
    // Battle mode with its chat switched off: typed keys do not stay in the chat line.
    virtual bool BattleModeWithoutChat();
    virtual unsigned AccountId();
    virtual std::string ServerName();
};

CAppSessionSeams& SessionSeams();
// Null puts the least bodies back.
void SetSessionSeams(CAppSessionSeams* seams);
