#pragma once
// What the primitive routines read of the running game mode: the camera's angles, the ground
// height, the local player and the world's name. Without a game mode (never while primitives
// run in the program) they answer as an empty flat world seen from the front.

#include "render/math/trig_tables.h"

class CRenderObject;
class CWorld;

float PrimCameraYaw();
float PrimCameraPitch();
// Both with one look-up of the game mode, for the steps that turn to the camera every frame.
void PrimCameraAngles(float& yaw, float& pitch);
float PrimGroundHeight(float x, float z);
CWorld* PrimWorld();
CRenderObject* PrimPlayer();
// Kept at map entry; "" without a game mode.
const char* PrimWorldName();
// The game mode's camera shake (its message 122).
void PrimShakeCamera();

// An element angle of any value as a whole degree 0-359, before it indexes the tables.
inline int WrapDegree(int a) {
    // Most angles are already whole degrees 0-359: no division for them.
    if (static_cast<unsigned>(a) < 360u)
        return a;
    a %= 360;
    return a < 0 ? a + 360 : a;
}
inline float ElemSin(int a) {
    return g_sinTable[WrapDegree(a)];
}
inline float ElemCos(int a) {
    return g_cosTable[WrapDegree(a)];
}
// A float angle truncated towards zero, then as above.
inline float ElemSinF(float a) {
    return ElemSin(int(a));
}
inline float ElemCosF(float a) {
    return ElemCos(int(a));
}
