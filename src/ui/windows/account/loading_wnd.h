#pragma once
// The progress bar of map loading. Making it also puts a loading picture on the screen as the
// wallpaper: a random one of the list, or the next one in turn.

#include <cstdint>
#include <string>

#include "ui/framework/frame_wnd.h"

class UIBarGraph2;

// Set and cleared by a chat command of the game.
extern uint8_t g_randomLoadingScreen;
// The picture of g_loadingImages shown at the next load in turn.
extern int g_loadingImageIndex;

class UILoadingWnd : public UIFrameWnd {
public:
    UILoadingWnd();
    ~UILoadingWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIBarGraph2* m_bar = nullptr;
};

// The picture the next loading window shows (a UI path in the archives' code page); advances
// the turn when the random flag is clear.
std::string NextLoadingPicture();
