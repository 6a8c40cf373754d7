#include "world/game_services.h"

namespace {

CGameServices* (*g_running)() = nullptr;

} // namespace

CGameServices* GameServices() {
    return g_running ? g_running() : nullptr;
}

void SetGameServices(CGameServices* (*running)()) {
    g_running = running;
}
