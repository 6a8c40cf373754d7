// The name balloons over actors, their placement and the settings kept with them: the placement
// mode and the install folder.

#include <cstring>
#include <new>
#include <string>

#include "actors/game_actor.h"
#include "app/app_globals.h"
#include "app/client_info.h"
#include "gamemode/game_mode.h"
#include "platform/registry/registry.h"
#include "ui/controls/name_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

using platform::RegHive;

namespace {

constexpr const char* kPlacementValue = "POS";
constexpr const char* kInstallPathValue = "VELPATH";

std::string PlacementKey() {
    return g_regKeyPath + "\\NameBaloon";
}

// The placement modes: below, above, left and right of the actor.
enum BalloonPlacement { kBelow = 0, kAbove = 1, kLeft = 2, kRight = 3 };

} // namespace

void CGameMode::LoadNameBalloonPos() {
    if (g_regKeyPath.empty())
        return;
    const std::string key = PlacementKey();
    if (!platform::RegKeyExists(RegHive::LocalMachine, key))
        return;
    uint32_t value = 0;
    if (!platform::RegQueryDword(RegHive::LocalMachine, key, kPlacementValue, value))
        return;
    // The side placements are chosen anew in each session.
    m_nameBalloonPos = value == kAbove ? kAbove : kBelow;
}

void CGameMode::SaveNameBalloonPos() {
    if (g_regKeyPath.empty())
        return;
    const std::string key = PlacementKey();
    if (!platform::RegCreateKey(RegHive::LocalMachine, key))
        return;
    platform::RegSetDword(RegHive::LocalMachine, key, kPlacementValue, uint32_t(m_nameBalloonPos));
}

void CGameMode::SaveInstallPath() {
    if (g_regKeyPath.empty())
        return;
    // The client's own key, where the launcher looks for the folder.
    const std::string& key = g_regKeyPath;
    if (!platform::RegCreateKey(RegHive::LocalMachine, key))
        return;
    platform::RegSetString(RegHive::LocalMachine, key, kInstallPathValue,
                           std::string(g_baseDir, strnlen(g_baseDir, sizeof g_baseDir)));
}

void CGameMode::CreateNameBalloon(UINameBalloonText*& slot) {
    if (slot)
        return;
    const bool vertical = m_nameBalloonPos == kLeft || m_nameBalloonPos == kRight;
    UINameBalloonText* balloon = vertical ? new (std::nothrow) UIVerticalNameBalloonText
                                          : new (std::nothrow) UINameBalloonText;
    if (!balloon)
        return;
    balloon->Create(8, 8);
    g_windowMgr.AddWindow(balloon);
    slot = balloon;
}

void CGameMode::NameBalloonCorner(int mode, int w, int h, int bw, int bh, float s, int ax, int ay,
                                  int& x, int& y) {
    int dx = -(bw / 2), dy = 0;
    switch (mode) {
    case kAbove:
        dy = int(float(h * -100 / 480) * s);
        break;
    case kLeft:
    case kRight: {
        const int side = mode == kLeft ? -30 : 30;
        dx = int(float(w * side / 640) * s - float(bw / 2));
        dy = int(float(h * -25 / 480) * s - float(bh / 2));
        break;
    }
    default:
        // Below; a mode outside the four counts as below.
        dy = int(float(h * 20 / 480) * s);
        break;
    }
    x = ax + dx;
    y = ay + dy;
    if (x <= -3)
        x = -3;
    if (x >= w - bw + 3)
        x = w - bw + 3;
    if (y <= -3)
        y = -3;
    if (y >= h - bh + 3)
        y = h - bh + 3;
}

void CGameMode::PlaceNameBalloon(UIWindow* balloon, CGameActor* actor) {
    if (!balloon || !actor)
        return;
    int w = 0, h = 0;
    GetScreenSize(w, h);
    // Only player characters take the chosen side; every other actor has its name below it.
    const int mode = actor->m_isPc ? m_nameBalloonPos : kBelow;
    int x = 0, y = 0;
    NameBalloonCorner(mode, w, h, balloon->m_w, balloon->m_h, actor->m_screenScale,
                      actor->m_screenX, actor->m_screenY, x, y);
    balloon->Move(x, y);
}
