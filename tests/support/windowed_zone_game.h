#pragma once
// The game as a player runs it, against the scripted zone server: the fixture map entered by a
// real game mode on a 640 x 480 offscreen device, the program's main window on the offscreen
// video driver with the mouse device reading it, and whole frames (window messages, packets,
// mouse steps, world steps, drawing) on a clock that each frame's wait moves on. A test sends
// SDL's own mouse events to the main window, reads the drawn frame back from the device and the
// packets the game sent at the server.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/frame_pacing.h"
#include "app/main_window.h"
#include "app/mouse_device.h"
#include "files/action.h"
#include "files/palette.h"
#include "files/sprite_seams.h"
#include "platform/window/native_window.h"
#include "platform/window/window.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "support/main_window_keys.h"
#include "support/play_session_packets.h"
#include "support/sprite_writers.h"
#include "support/test_device.h"
#include "support/zone_map_mode_test.h"

class WindowedZoneGameTest : public ZoneMapModeTest {
protected:
    static constexpr int kScreenW = 640, kScreenH = 480;

    TestDeviceSetup DeviceSetup() const override {
        return TestDeviceSetup{.width = kScreenW, .height = kScreenH};
    }
    void BeforeZoneEntry() override {
        InstallSpriteResourceSeams();
        RegisterSpriteResources();
        RegisterActionResources();
        g_isQuitting = 0;
        g_isAppActive = 1;
        ASSERT_EQ(CreateMainWindow(nullptr, SW_SHOW), 1);
        PumpMessages();
        g_mouse.Init();
        ASSERT_TRUE(g_mouse.HasDevice());
        s_clock = &m_clock;
        SetFrameSleeper(MoveClockOn);
        BeforeWindowedEntry();
    }
    void AfterZoneExit() override {
        SetFrameSleeper(nullptr);
        s_clock = nullptr;
        g_mouse.Release();
        g_mouse.InitWith(nullptr, true);
        g_mouse.Reset();
        DestroyMainWindow();
        g_isQuitting = 0;
        SetSpriteResourceSeams(SpriteResourceSeams{});
        if (g_renderer) {
            g_renderer->ResetLists();
            g_renderer->ClearSpriteCache();
        }
        AfterWindowedExit();
    }
    virtual void BeforeWindowedEntry() {}
    virtual void AfterWindowedExit() {}

    // One frame as the mode manager runs it.
    void Frame() { m_mode->OnUpdate(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // ---- the mouse, as SDL delivers it to the main window
    // The system pointer moved to (x, y): the event carries the position and the motion from
    // where the game's pointer is, so that a held and a shared mouse both end there.
    void PointerTo(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = MainWindowId();
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = x - g_mouse.m_x;
        e.motion.yrel = y - g_mouse.m_y;
        SDL_PushEvent(&e);
    }
    void Button(bool down, uint8_t button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = MainWindowId();
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = g_mouse.m_x;
        e.button.y = g_mouse.m_y;
        SDL_PushEvent(&e);
    }
    // A press and a release a frame apart where the pointer is, then frames enough that the
    // next press is no double click.
    void Click(uint8_t button = SDL_BUTTON_LEFT) {
        Button(true, button);
        Frame();
        Button(false, button);
        Frames(kFramesBetweenClicks);
    }
    static constexpr int kFramesBetweenClicks = 40; // 16 ms frames: past the double-click time
    // One notch of the wheel: up when positive.
    void WheelNotch(bool up) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = MainWindowId();
        e.wheel.y = up ? 1 : -1;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
    }

    // ---- the keyboard, as SDL delivers it to the main window
    void PushKey(SDL_Scancode code, bool down) { PushMainWindowKey(code, down); }

    // ---- what the game showed and sent
    // The middle of the drawn pixels of the colour (0xRRGGBB); false when none was drawn.
    static bool FindColour(uint32_t rgb, int& x, int& y) {
        const std::vector<uint32_t> picture = ReadTestPicture();
        long sumX = 0, sumY = 0, count = 0;
        for (size_t i = 0; i < picture.size(); ++i)
            if ((picture[i] & 0xFFFFFF) == rgb) {
                sumX += long(i % kScreenW);
                sumY += long(i / kScreenW);
                ++count;
            }
        if (count == 0)
            return false;
        x = int(sumX / count);
        y = int(sumY / count);
        return true;
    }
    std::vector<play_session::Bytes> SentPackets() { return play_session::SplitPackets(AllSent()); }

    // ---- the data folder
    // A square of one colour standing on its anchor in every action the actors play, under the
    // resource name ('\' separators, as the game asks for it). Magenta is the sprites'
    // see-through colour and draws nothing.
    void PutStandingSquare(const std::string& resource, uint32_t argb, uint16_t side) {
        SpriteFixture spr;
        SpriteFrameFixture frame;
        frame.width = frame.height = side;
        frame.pixels.assign(size_t(side) * side, argb);
        spr.colourFrames = {frame};
        ActionLayerFixture layer;
        layer.x = -side / 2;
        layer.y = -side;
        layer.spriteType = 1;
        ActionFrameFixture motion;
        motion.layers = {layer};
        ActionFixture act;
        act.actions.assign(kActions, std::vector<ActionFrameFixture>(1, motion));
        std::string path = "data/sprite/" + resource;
        for (char& c : path)
            if (c == '\\')
                c = '/';
        const auto sprBytes = WriteSprite(spr);
        const auto actBytes = WriteAction(act);
        m_folder->Put(path + ".spr", std::string(sprBytes.begin(), sprBytes.end()));
        m_folder->Put(path + ".act", std::string(actBytes.begin(), actBytes.end()));
    }
    static constexpr size_t kActions = 104; // every state's action in every direction

private:
    static uint32_t MainWindowId() { return SDL_GetWindowID(platform::NativeWindowOf(g_hMainWnd)); }
    static void MoveClockOn(uint32_t ms) {
        if (s_clock)
            s_clock->Advance(ms);
    }
    static inline FakeClock* s_clock = nullptr;
};
