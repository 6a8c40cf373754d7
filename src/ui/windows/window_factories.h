#pragma once
// The window classes that the catalogue builds by id, and what some of them do once made.
// Start-up registers them, so that the framework's catalogue names its rows without knowing the
// classes.
void RegisterWindowFactories();
