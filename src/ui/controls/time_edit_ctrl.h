#pragma once
// A 70 x 18 entry of minutes and seconds: two two-digit edits that cap what is typed at 60.

#include "ui/framework/ui_window.h"

class UIEditCtrlVarId;

class UIShowAndEditTimeCtrl : public UIWindow {
public:
    ~UIShowAndEditTimeCtrl() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    void Setup();
    // No window of the program makes a time entry; the control has its setters whole.
    void SetMinutes(int n);
    void SetSeconds(int n);

    UIEditCtrlVarId* m_minuteEdit = nullptr;
    UIEditCtrlVarId* m_secondEdit = nullptr;
    int m_minutes = 0;
    int m_seconds = 0;
};
