#pragma once
// The single-line edit controls. None of them processes typing: while one has the focus its
// text lives in the language object's one buffer, copied in when it takes the focus and back
// whenever it draws or is asked for its text.

#include <cstdint>
#include <string>

#include "ui/framework/ui_window.h"

class UIEditCtrl : public UIWindow {
public:
    UIEditCtrl();
    ~UIEditCtrl() override;

    bool CanGetFocus() override;
    void OnDraw() override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    int GetWndType() override;

    virtual void SetText(const char* text);
    virtual void DrawText();
    // Cuts the text at the last whole character within the limit and pads it to the limit.
    virtual void ApplyLimit();

    // The live text (the buffer's while focused).
    const char* GetText();
    int GetTextLength();
    void SelectAll();
    // Placing the caret by number completes the control; no window does it.
    void SetCaretPos(int n);
    void SetLimit(int n);
    void SetTextColor(int r, int g, int b);
    void SetBackColor(int r, int g, int b);
    void SetFrameColor(int r, int g, int b);
    void SyncFromInput();
    bool HasFocus() const;
    // A password control never shows or records its text.
    bool IsPassword() const { return m_passwordChar != 0; }

    int m_anchor = 0;
    int m_caret = 0;
    int m_passwordChar = 0;
    int m_limit = 255;
    int m_borderless = 1;
    int m_backRgb[3] = {255, 255, 255};
    int m_frameRgb[3] = {0, 0, 0};
    int m_textRgb[3] = {0, 0, 0};
    int m_scroll = 0;
    int m_textTop = 0;
    int m_fixedLayout = 0;
    std::string m_toolTip;
    uint8_t m_disabled = 0;
    std::string m_text;

protected:
    void ReloadInput(const std::string& text);
    int TextX();
    uint32_t TextColour() const;
    void DrawSelection(int x, int w);
    // The caret whose text "|" would be put at (x, y).
    void DrawCaret(int x, int y, uint32_t colour);
    bool IsCaretShown() const;
    static bool BlinkOn();
    void PlaceCandidateWnd(int x);
    void PlaceKeyStrokeWnd(int x);
    void PlaceImeWindow(int windowId, int x);

private:
    // The first character start, from the second on, from which the rest of the text fits.
    int FirstFittingStart(int usable) const;
    // After the caret moved right or was clamped: scroll so that it stays within the width.
    void ScrollCaretIntoView(int oldCaret, int usable);
};

// Enter moves the focus to the next field, wrapping to the first.
class UIEditCtrl2 : public UIEditCtrl {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
};

// Drawn over a background picture instead of a filled box.
class UIBitmapEditCtrl : public UIEditCtrl {
public:
    void OnDraw() override;
    void SetBitmapName(const char* name);

    std::string m_bitmapName;
};

// Hands the mouse wheel to its parent.
class UIEditCtrlWheel : public UIEditCtrl {
public:
    void OnWheel(int delta) override;
};

// Reports Enter and the loss of the focus as a command with its control id.
class UIEditCtrlVarId : public UIEditCtrl {
public:
    void OnKillFocus() override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void SetText(const char* text) override;
};
