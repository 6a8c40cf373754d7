#pragma once
// The window classes that the catalogue builds by id, and what some of them do once made.
// Start-up registers them, so that the framework's catalogue names its rows without knowing the
// classes.
void RegisterWindowFactories();
// The boxes, chat windows and browser the window manager makes for itself
// (ui/framework/window_makers.h); RegisterWindowFactories calls it.
void RegisterWindowMakers();
