#include "actors/own_status_visuals.h"

int g_ownStatusVisualsRuns = 0;
CGameActor* g_ownStatusVisualsActor = nullptr;

void ApplyOwnStatusVisuals(CGameActor* actor) {
    if (!actor)
        return;
    ++g_ownStatusVisualsRuns;
    g_ownStatusVisualsActor = actor;
}
