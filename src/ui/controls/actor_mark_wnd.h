#pragma once
// The 24 x 24 windows that keep a mark above an actor: its guild emblem (shown only on maps where
// players attack each other) and the battlefield mark. They follow the actor every frame.

#include <cstdint>
#include <string>

#include "ui/framework/frame_wnd.h"

class CGameActor;

class UIEmblemWnd : public UIFrameWnd {
public:
    UIEmblemWnd();
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    std::string m_emblemName;
    int m_actorId = 0;
    int m_lastX = 0;
    int m_lastY = 0;
};

class UIWordDisplayWnd : public UIFrameWnd {
public:
    UIWordDisplayWnd();
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int m_actorId = 0;
    int m_lastX = 0;
    int m_lastY = 0;
};

// Moves a mark above the actor when the actor's screen point changed since the last move.
void FollowActor(UIWindow& mark, const CGameActor* actor, int& lastX, int& lastY);
