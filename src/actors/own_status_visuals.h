#pragma once
// Least body of the own character's running status visuals until the own-status issue lands:
// it counts the launches it is asked for and remembers the actor, and shows nothing yet.

class CGameActor;

void ApplyOwnStatusVisuals(CGameActor* actor);

extern int g_ownStatusVisualsRuns;
extern CGameActor* g_ownStatusVisualsActor;
