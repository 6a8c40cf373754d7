#pragma once
// What the scene asks of the running game mode: its world and view, the map's name and cells,
// and its messages. The game mode implements it; start-up installs the road to the running one,
// so that the scene never includes the game mode.

#include <cstdint>
#include <string>

class CView;
class CWorld;

// The number of fixed world steps due in this drawn frame; 0 tells the objects to hold still.
extern int g_frameSteps;

class CGameServices {
public:
    virtual ~CGameServices() = default;

    // A mode message (app/mode_messages.h).
    virtual intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) = 0;
    virtual CWorld* World() const = 0;
    virtual CView* View() const = 0;
    // The current world file name ("prontera.rsw"), as a copy and as the mode holds it.
    virtual std::string GetWorldName() const = 0;
    virtual const char* RswName() const = 0;
    // The world x and z of the centre of an altitude cell of the current map.
    virtual void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) const = 0;
};

// The running game mode's services; null while none runs or before start-up installs the road.
CGameServices* GameServices();
// Null takes the road away.
void SetGameServices(CGameServices* (*running)());
