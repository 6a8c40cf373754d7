#include "support/program_wiring.h"

#include "ui/windows/window_factories.h"

void InstallProgramWiring() {
    RegisterWindowFactories();
}
