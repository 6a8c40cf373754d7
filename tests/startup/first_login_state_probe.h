#pragma once

#include <memory>

#include "app/app_globals.h"
#include "app/mode_mgr.h"
#include "gamemode/game_mode.h"
#include "login/login_mode.h"

// The login mode makes the chosen first state current and then leaves 3 for a later login; this
// factory notes the chosen one as the mode starts.
inline int g_firstLoginState = -1;

class FirstStateLoginMode : public CLoginMode {
public:
    void OnInit(const char* world) override {
        g_firstLoginState = g_loginStartState;
        CLoginMode::OnInit(world);
    }
};

inline void ProbeFirstLoginState() {
    g_firstLoginState = -1;
    g_modeMgr.SetModeFactory([](int type) -> std::unique_ptr<CMode> {
        if (type == 0)
            return std::make_unique<FirstStateLoginMode>();
        if (type == 1)
            return std::make_unique<CGameMode>();
        return nullptr;
    });
}
