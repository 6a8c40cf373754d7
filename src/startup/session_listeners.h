#pragma once

// The session tells of its changes and asks about the map through its events
// (session/session_events.h): start-up puts in the window manager's, the game mode's and the
// replay's answers, the scene's road to the running game mode (world/game_services.h), to the
// window manager (actors/actor_windows.h), to the navigation guide (world/navigation_guide.h) and
// to the status icons' wipes (effects/prim/status_icon_wipes.h), and the character select
// window's road to the login mode's character menu.
// Removing them leaves the session talking to nobody.
void InstallSessionListeners();
void RemoveSessionListeners();
