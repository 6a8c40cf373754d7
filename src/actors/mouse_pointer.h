#pragma once
// The ground marker: the cursor sprite's animated action lying on the ground at the point the
// game mode gives it, white or red, hidden after a number of steps.

#include "actors/render_object.h"

class CMousePointer : public CRenderObject {
public:
    static constexpr int kMsgPlace = 1;
    static constexpr int kMsgHideAfter = 2;
    static constexpr int kActionGroup = 3;

    CMousePointer();

    bool OnProcess() override;
    // 1: a points at (x, z), b non-zero for red. 2: hide after a steps, 0 at once.
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;

    int m_hideCountdown = 0;
};
