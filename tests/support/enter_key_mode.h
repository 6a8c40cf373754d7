#pragma once
// A mode that stands in as the current one while one of the game's own message boxes runs and
// answers it the way a player does: it presses Enter through SDL and the main window, so the box
// gives whatever its own default answer is.

#include <SDL.h>

#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/main_window.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "platform/window/native_window.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/ui_message_box.h"

class EnterKeyMode : public CMode {
public:
    explicit EnterKeyMode(CMode* game) : m_game(game) {}
    void OnUpdate() override {
        if (auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.m_modalBox))
            if (m_presses == 0)
                m_texts.push_back(box->m_shownText);
        if (m_presses++ > 0) {
            // The key did not close the box: end it so that the test can say so.
            g_windowMgr.m_modalResult = kUnanswered;
            g_modeMgr.m_curMode = m_game;
            return;
        }
        // A release first, so that a key left down elsewhere does not make this a repeat.
        for (Uint32 type : {Uint32(SDL_KEYUP), Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = SDLK_RETURN;
            e.key.keysym.scancode = SDL_SCANCODE_RETURN;
            // To the main window by name: other windows of the process may be open too.
            e.key.windowID = SDL_GetWindowID(platform::NativeWindowOf(g_hMainWnd));
            SDL_PushEvent(&e);
        }
        PumpMessages();
        // Stays the current mode until the box is answered.
        if (g_windowMgr.m_modalResult != 0)
            g_modeMgr.m_curMode = m_game;
    }
    // Sends the window the message that asks its question, with Enter pressed on the box; true
    // when one box came and the key answered it.
    static bool AnswerWithEnter(CMode* game, UIWindow& window, int message, intptr_t a) {
        EnterKeyMode enter(game);
        g_modeMgr.m_curMode = &enter;
        window.SendMsg(nullptr, message, a, 0, 0, 0);
        g_modeMgr.m_curMode = game;
        return enter.m_texts.size() == 1 && enter.m_presses == 1;
    }
    static constexpr int kUnanswered = -1;
    CMode* m_game;
    int m_presses = 0;
    std::vector<std::string> m_texts;
};
