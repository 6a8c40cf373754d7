#pragma once
// The game mode (mode type 1). Its frame pumps the messages, reads the mouse, runs the timed
// tasks, steps the world and its camera as the frame timer asks and draws the world and the
// shared overlays; actors and packets come with the game-mode subsystem.

#include <cstdint>
#include <memory>
#include <string>

#include "app/mode.h"

class CView;
class CWorld;

// The number of fixed world steps due in this drawn frame; 0 tells the objects to hold still.
extern int g_frameSteps;

class CGameMode : public CMode {
public:
    static constexpr int kMsgWorldName = 9;
    static constexpr int kMsgStartShake = 122;
    static constexpr int kMsgShakeAmplitudes = 135;

    CGameMode();
    ~CGameMode() override;

    int Run() override;
    void OnInit(const char* worldName) override;
    void OnUpdate() override;
    void OnExit() override;
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;

    // A copy of the current world file name ("prontera.rsw").
    std::string GetWorldName() const { return m_rswName; }
    // The world x and z of the centre of an altitude cell of the current map.
    void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) const;
    // One fixed world step: the particle effects, the world, the water and the camera. The step
    // of a frame that had none moves only the world and the camera.
    void StepWorld(bool withWater);
    // The world steps due in one drawn frame, and one without water when none is.
    void StepWorlds(int steps);

    int m_worldSteps = 0;
    uint32_t m_lastSpritePurge = 0;
    std::unique_ptr<CWorld> m_world;
    std::unique_ptr<CView> m_view;
    char m_rswName[40] = {};
    // Set from the world record at load.
    int32_t m_mapBounds[4] = {0, 0, 0, 0};
    uint32_t m_backgroundColour = 0;
    // The minimap is drawn (the window manager opens its zoom window with the basic window).
    uint8_t m_drawMinimap = 1;
};

// The background colour of a map by its world file name; 0 for a map not listed.
uint32_t MapBackgroundColour(const char* worldName);
