/*
 * Makes a new mode that the caller owns; numbers other than 0 and 1 give null.
 */
#include "startup/mode_factory.h"

#include "gamemode/game_mode.h"
#include "login/login_mode.h"

std::unique_ptr<CMode> MakeMode(int type) {
    if (type == 0)
        return std::make_unique<CLoginMode>();
    if (type == 1)
        return std::make_unique<CGameMode>();
    return nullptr;
}
