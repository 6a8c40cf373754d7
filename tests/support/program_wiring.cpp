#include "support/program_wiring.h"

#include "replay/windows/replay_window_factories.h"
#include "startup/session_listeners.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "ui/windows/window_factories.h"

void InstallProgramWiring() {
    RegisterWindowFactories();
    RegisterReplayWindowFactories();
    // A list change reaches the windows and a question about the map the game mode, as in the
    // program.
    InstallSessionListeners();
    // The navigation manager, empty until a test loads its tables.
    CreateNaviMgr();
}
