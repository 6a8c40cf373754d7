#pragma once
// Calls the renderer makes into subsystems built above it. Each is a hook the program installs
// at start-up; without one the renderer tells nobody.

// Called when the renderer empties its lists after a frame: the effect manager deletes the
// particle effects that finished during it.
using RenderListsResetHook = void (*)();
void SetRenderListsResetHook(RenderListsResetHook hook);

void OnRenderListsReset();
