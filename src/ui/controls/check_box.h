#pragma once
// Option controls: a two-picture check box with a label, and a radio button whose group state
// its parent keeps (it reports the click and waits for message 13).

#include <cstdint>
#include <string>

#include "ui/framework/ui_window.h"

class UICheckBox : public UIWindow {
public:
    UICheckBox();
    ~UICheckBox() override;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnSetCursor(int x, int y) override;

    // Takes the checked picture's size (the surface stays).
    void SetBitmaps(const char* checked, const char* unchecked);
    void SetBitmapsAndLabel(const char* checked, const char* unchecked, const char* label);
    void SetToolTip(const char* text) {
        if (text)
            m_toolTip = text;
    }
    void SetCheck(int state);
    // Takes the state even while disabled, and tells nobody.
    void SetCheckNoNotify(int state);
    void SetHidden(int flag);

    int m_disabled = 0;
    std::string m_checkedName;
    std::string m_uncheckedName;
    std::string m_label;
    std::string m_toolTip;
    uint8_t m_hidden = 0;
};

class UIRadioBtn : public UIWindow {
public:
    UIRadioBtn();
    ~UIRadioBtn() override;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    void SetText(const char* label) {
        m_label = label ? label : "";
        Invalidate();
    }

    std::string m_label;
    int m_enabled = 1;
    int m_alternateOn = 0;
};
