#pragma once
// Builds the mode a mode type names: 0 the login mode, 1 the game mode.

#include <memory>

#include "app/mode.h"

std::unique_ptr<CMode> MakeMode(int type);
