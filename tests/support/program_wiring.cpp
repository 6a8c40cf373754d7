#include "support/program_wiring.h"

#include "replay/windows/replay_window_factories.h"
#include "startup/session_listeners.h"
#include "startup/subsystem_seams.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "ui/windows/window_factories.h"

void InstallProgramWiring() {
    // The actors and the world start and speak to their effects through the effect services.
    InstallEffectServices();
    RegisterWindowFactories();
    RegisterReplayWindowFactories();
    // A list change reaches the windows and a question about the map the game mode, as in the
    // program.
    InstallSessionListeners();
    // The navigation manager, empty until a test loads its tables.
    CreateNaviMgr();
}
