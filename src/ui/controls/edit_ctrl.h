#pragma once
// The edit control: a text the player types into while it has the focus.

#include <string>

#include "ui/framework/ui_window.h"

class UIEditCtrl : public UIWindow {
public:
    UIEditCtrl();
    ~UIEditCtrl() override;

    bool CanGetFocus() override;
    int GetWndType() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;

    // The first operation the edit control adds to a window's: replaces the text.
    virtual void SetText(const char* text);
    const char* GetText() const { return m_text.c_str(); }
    int GetTextLength() const { return int(m_text.size()); }

    std::string m_text;
    int m_disabled = 0;
    // Passwords: shown as stars and never written into a replay.
    int m_hideText = 0;
    int m_maxChars = 255;
};
