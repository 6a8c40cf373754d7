#pragma once
// The slot machines shown while the server decides a taming or a collection attempt: one click
// starts the machine and sends the attempt, the result names the frame to stop on, and the
// window closes two seconds after it came to rest.

#include <cstdint>

#include "ui/framework/frame_wnd.h"

class CActRes;
class CSprRes;

class UIPetTamingDeceiveWnd : public UIFrameWnd {
public:
    UIPetTamingDeceiveWnd();
    ~UIPetTamingDeceiveWnd() override;

    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // One redraw's step of the machine over an action of that many frames.
    void Advance(int frameCount);
    int Frame() const { return m_counter / m_frameDiv; }
    bool AtRest() const;

    int m_frameDiv = 1;
    int m_action = 0;
    int m_counter = 0;
    int m_targetId = 0;
    int m_stopFrame = -1;
    int m_divLimit = 10000;
    uint32_t m_stopTime = 0xFFFFFFFFu;
    int m_clicked = 0;
    // The result has come: the machine slows no further.
    int m_resultKnown = 0;
};

class CUICollectionSystemWnd : public UIFrameWnd {
public:
    CUICollectionSystemWnd();
    ~CUICollectionSystemWnd() override;

    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The frame step after a redraw at now over an action of that many frames.
    void Advance(int frameCount, uint32_t now);

    int m_frameInterval = 15;
    int m_targetId = -1;
    int m_action = 0;
    int m_frame = 0;
    int m_stopFrame = -1;
    int m_stopped = 0;
    uint32_t m_lastTime = 0;
    CActRes* m_act = nullptr;
    CSprRes* m_spr = nullptr;
};
