#pragma once

#include "app/login_state.h"

// The first state of the login mode by service type, server type and the replay switches.
LoginState ChooseLoginStartState(int serviceType, int serverType, bool replay, bool hasReplayFile);
