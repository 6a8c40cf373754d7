#pragma once
// The game mode (mode type 1). So far its frame pumps the messages, reads the mouse, runs the
// timed tasks and the fixed steps the frame timer asks for and draws the shared overlays; maps,
// actors and packets come with the game-mode subsystem.

#include <cstdint>

#include "app/mode.h"

class CGameMode : public CMode {
public:
    int Run() override;
    void OnUpdate() override;
    void OnExit() override;

    int m_worldSteps = 0;
    uint32_t m_lastSpritePurge = 0;
};
