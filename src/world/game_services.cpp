/*
 * Stores a function rather than a pointer, so each GameServices call asks afresh.
 */
#include "world/game_services.h"

namespace {

CGameServices* (*g_running)() = nullptr;

} // namespace

int g_frameSteps = 0;

CGameServices* GameServices() {
    return g_running ? g_running() : nullptr;
}

void SetGameServices(CGameServices* (*running)()) {
    g_running = running;
}
