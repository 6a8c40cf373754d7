#pragma once
// Two small OK / Cancel dialogs: the box that asks for a graffiti skill's text, and the notice
// box whose answer becomes a request to the current mode (the login road's warning screen).

#include <cstdint>

#include "app/skill_use_records.h"
#include "ui/framework/frame_wnd.h"

class UIEditCtrl;
class UITextViewer;

class UIGraffiStrboxWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIEditCtrl* m_edit = nullptr;
    CellSkillUse m_use; // handed on with the text
};

class UINoticeConfirmWnd : public UIFrameWnd {
public:
    static constexpr int kDefaultOkRequest = 28;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UITextViewer* m_viewer = nullptr;
    int m_okRequest = kDefaultOkRequest;
};
