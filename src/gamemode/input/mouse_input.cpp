// The mouse in the world, twice a frame, and the follow repeat.

#include "app/mouse_device.h"
#include "gamemode/game_mode.h"
#include "platform/clock.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Windows marked for a later redraw are redrawn at most once a second.
constexpr uint32_t kWindowRefreshMs = 1000;

} // namespace

void CGameMode::ProcessMouseInput() {
    g_mouse.Poll();
    g_windowMgr.ProcessMouse();
    UpdateTooltip();
    ProcessEmblemQueue();
    const uint32_t now = platform::timeGetTime();
    if (now - m_lastWindowRefreshTime > kWindowRefreshMs) {
        g_windowMgr.InvalidateDeferred();
        m_lastWindowRefreshTime = now;
    }
}

// Following another player comes with the walking rules.
void CGameMode::ProcessFollow() {}
