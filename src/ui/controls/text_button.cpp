/*
 * Sizes, draws and tracks a button made of text. SetText stores the caption and estimates a size;
 * FitToText and FitToWidth then measure the stored text with the same font settings. Mouse moves
 * choose the colour, and a completed press reaches the parent with the button's id and value.
 */
#include "ui/controls/text_button.h"

#include <cstring>

#include "ui/controls/control_support.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

bool Inside(const UIWindow& w, int x, int y) {
    return x >= 0 && y >= 0 && x < w.m_w && y < w.m_h;
}

} // namespace

void UITextButton::ResizeAll(int w, int h) {
    UIWindow::Resize(w, h);
    OnCreate(w, h);
    OnSize(w, h);
}

void UITextButton::SetText(const char* text, uint32_t colour, int fontType, int fontHeight,
                           int outlined, int underlined) {
    const std::string caption = text ? text : "";
    UIButton::SetText(caption);
    m_shownText = caption;
    // The hover colour equals the normal one after this call, so a different one must be set
    // afterwards.
    m_normalColour = m_hoverColour = m_colour = colour;
    m_fontType = fontType;
    m_fontHeight = fontHeight;
    m_outlined = outlined ? 1 : 0;
    m_underlined = underlined ? 1 : 0;
    // An estimate of half the font height per byte: 10 bytes at height 12 give 60 + 16 = 76, or 72
    // without an outline.
    int w = fontHeight * int(caption.size()) / 2 + 16;
    if (!m_outlined)
        w -= 4;
    ResizeAll(w, fontHeight + 2);
}

void UITextButton::FitToText() {
    if (m_text.empty())
        return;
    m_shownText = m_text;
    const int w =
        GetTextWidth(m_text.c_str(), m_text.size(), m_fontType, m_fontHeight, m_outlined != 0);
    ResizeAll(w + 2, m_fontHeight + 2);
}

void UITextButton::FitToWidth(int w, int h) {
    if (m_text.empty())
        return;
    FitToText();
    if (m_w > w) {
        // Only the shown text is shortened; m_text stays whole, so a later fit starts from the
        // full caption. The height h is used only in this case.
        m_shownText = EllipsizeText(m_text.c_str(), w, m_fontType, m_fontHeight, m_outlined != 0);
        ResizeAll(w, h);
    }
}

std::string UITextButton::GetParam(int i) const {
    return i >= 0 && i < int(m_params.size()) ? m_params[size_t(i)] : std::string();
}

void UITextButton::OnDraw() {
    ClearDC(0xFFFF00FFu);
    if (m_parent)
        m_parent->Invalidate();
    if (m_outlined)
        TextOutWithOutline(1, 1, m_shownText.c_str(), m_shownText.size(), m_colour, m_outlineColour,
                           m_fontType, m_fontHeight, false);
    else
        TextOutA(1, 1, m_shownText.c_str(), m_shownText.size(), m_fontType, m_fontHeight, m_colour);
    if (m_underlined)
        DrawBox(0, m_h - 1, m_w, 1, m_colour);
}

void UITextButton::OnMouseMove(int x, int y) {
    if (m_disabled)
        return;
    int state = 0;
    // 2 is inside with the press held, 1 is inside without it, 0 is outside; a redraw follows only
    // when this changes.
    if (Inside(*this, x, y))
        state = g_windowMgr.GetCapture() == this ? 2 : 1;
    m_colour = state ? m_hoverColour : m_normalColour;
    if (state != m_state) {
        m_state = state;
        Invalidate();
    }
}

void UITextButton::OnMouseHover(int x, int y) {
    // The parent gets the point in its own coordinates: x 5 in a button at 40 becomes 45.
    if (m_parent)
        m_parent->OnMouseHover(x + m_x, y + m_y);
    UIButton::OnMouseHover(x, y);
}

void UITextButton::Release(int x, int y, int message) {
    if (ReleaseCapturedPress(x, y) && m_parent)
        m_parent->SendMsg(this, message, m_id, m_value, 0, 0);
}

void UITextButton::OnLBtnUp(int x, int y) {
    Release(x, y, 98);
}

void UITextButton::OnRBtnDown(int, int) {
    if (m_parent)
        m_parent->SendMsg(this, 99, m_id, m_value, 0, 0);
}

void UITextButton::OnRBtnUp(int x, int y) {
    Release(x, y, 99);
}
