#pragma once

// The first state of the login mode by service type, server type and the replay switches.
int ChooseLoginStartState(int serviceType, int serverType, bool replay, bool hasReplayFile);
