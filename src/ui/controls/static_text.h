#pragma once
// A one-line label: optional background, shadow and outline, and an ellipsis whose full text
// shows as a tooltip. Its mouse input is its parent's.

#include <cstdint>
#include <string>

#include "ui/framework/ui_window.h"

class UIStaticText : public UIWindow {
public:
    UIStaticText();
    ~UIStaticText() override;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;

    void SetText(const char* text, int outline);
    void SetTextNumber(int n);
    void SetTextAutoWidth(const char* text);
    // Cut by whole characters to the control's width, "..." appended.
    void SetTextEllipsis(const char* text);
    void SetTextColor(int r, int g, int b);
    void SetFont(int kind, int height) {
        m_fontKind = kind;
        m_fontHeight = height;
    }
    const std::string& GetText() const { return m_fullText; }

    int m_background = 0;
    int m_backRgb[3] = {255, 255, 255};
    int m_textRgb[3] = {0, 0, 0};
    int m_shadow = 0;
    int m_outline = 0;
    int m_fontHeight = 12;
    int m_fontKind = 0;
    int m_ellipsized = 0;
    std::string m_shownText;
    std::string m_fullText;

private:
    int Width(const std::string& text) const;
};
