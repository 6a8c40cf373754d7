#pragma once
// The clickable controls: a standard button, an invisible hit area and a flat button in the
// skin's colours. A button tracks hover and press, shows its tooltip and reports one message 6
// per click to its parent.

#include <cstdint>
#include <string>

#include "ui/framework/ui_window.h"

class UIButton : public UIWindow {
public:
    UIButton();
    ~UIButton() override;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    // Hiding a button this way also disables it.
    virtual void SetShowEnable(int flag);

    void SetText(std::string text) { m_text = std::move(text); }
    void SetToolTip(const char* text) {
        if (text)
            m_toolTip = text;
    }
    void SetDisabled(int flag);
    void SetState(int state);

    std::string m_text;
    std::string m_toolTip;
    uint8_t m_disabled = 0;
    int m_userValue = 0;

protected:
    // Hover and press tracking of every kind but the sprite button.
    void TrackState(int x, int y);
    // Ends a press held with the mouse capture: state 1 inside, 0 outside, redrawn, capture
    // released. True when the release was inside; false also without the capture.
    bool ReleaseCapturedPress(int x, int y);
};

class UINoneVisibleButton : public UIButton {
public:
    void OnDraw() override;
};

class UIColorButton : public UIButton {
public:
    UIColorButton();
    void OnDraw() override;

    uint32_t m_highlightRgb[3] = {};
    uint32_t m_faceRgb[3] = {};
};
