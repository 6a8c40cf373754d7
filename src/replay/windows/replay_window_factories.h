#pragma once
// The replay's windows, which the catalogue builds by id like the others; start-up registers
// them beside the windows of the window layer.
void RegisterReplayWindowFactories();
