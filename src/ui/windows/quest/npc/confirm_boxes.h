#pragma once
// Two small OK / Cancel dialogs: the box that asks for a graffiti skill's text, and the notice
// box whose answer becomes a request to the current mode (the login road's warning screen).

#include <cstdint>

#include "ui/framework/frame_wnd.h"

class UIEditCtrl;
class UITextViewer;

// What the graffiti skill is used with; the box hands it on with the text.
struct GraffitiSkillUse {
    int32_t skillId = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t level = 0; // 0: the learned level
};

// The record the game mode gets with the graffiti request.
struct GraffitiRequest {
    GraffitiSkillUse use;
    const char* text = nullptr;
};

class UIGraffiStrboxWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIEditCtrl* m_edit = nullptr;
    GraffitiSkillUse m_use;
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
