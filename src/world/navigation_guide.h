#pragma once
// The scene's road to the navigation guide the quest windows keep: the player's arrival on a cell
// moves the route on, and the view draws the guide over the ground. Start-up installs it, so that
// the scene never includes the windows; until then both calls do nothing.

#include <cstdint>

struct Matrix;

struct NavigationGuide {
    void (*checkArrival)(int32_t cellX, int32_t cellY) = nullptr;
    void (*drawGuide)(const Matrix& view) = nullptr;
};

void CheckNaviArrival(int32_t cellX, int32_t cellY);
void DrawNaviGuide(const Matrix& view);
// An empty guide takes the road away.
void SetNavigationGuide(const NavigationGuide& guide);
