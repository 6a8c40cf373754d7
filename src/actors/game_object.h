#pragma once
// The root of everything the world steps once per world step and draws once per frame.

#include <cstdint>

struct Matrix;

class CGameObject {
public:
    CGameObject() = default;
    virtual ~CGameObject() = default;
    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    // False: the world removes and deletes the object.
    virtual bool OnProcess() { return true; }
    virtual intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d = 0);
    virtual void Render(const Matrix& view) { (void)view; }
    // The sprite direction 0..7 of a facing angle, counted from the camera's longitude.
    virtual int GetDirection(float angle);
};

// The camera-relative direction of an angle: floored, or with rounded the nearest of the eight.
// 0 without a game mode.
int GetDirection8(float angle, bool rounded);
// -(camera longitude) - angle in whole degrees, 0..359; 0 without a game mode.
int GetScreenAngle(float angle);
// The facing angle in degrees [0, 360) from (x1, z1) toward (x2, z2).
float GetDirectionAngle(float x1, float z1, float x2, float z2);
