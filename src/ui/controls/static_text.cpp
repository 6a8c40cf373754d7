/*
 * Holds a full and a shown copy of one line, draws the shown one and passes mouse input to the
 * parent in the parent's coordinates. The copies differ only when SetTextEllipsis had to cut;
 * m_ellipsized records that and lets the hover show the full text. The text setters clear the flag
 * first, so no old tooltip survives. A change of font or width does not cut again: SetTextEllipsis
 * has to be called after it.
 */
#include "ui/controls/static_text.h"

#include "common/client_locale.h"
#include "common/code_page.h"
#include "common/format.h"
#include "platform/win32_defs.h"
#include "ui/controls/control_support.h"

namespace {

// Where the text's last character starts. In a double-byte page the text is walked from its
// start: an extended Korean character's second byte can be a plain letter, and judging by the
// last two bytes alone would leave half of it behind.
size_t LastCharStart(const std::string& text) {
    const size_t n = text.size();
    if (code_page::IsDoubleByte(g_codePage))
        return code_page::CharPrev(g_codePage, text, n);
    // Needs at least two bytes, which SetTextEllipsis ensures. Two high bytes at the end count as
    // one character: "a" 0xB0 0xA1 is cut to "a", while "ab" 0xE9 loses one byte.
    const bool pair = (uint8_t(text[n - 1]) & 0x80) && (uint8_t(text[n - 2]) & 0x80);
    return n - (pair ? 2 : 1);
}

} // namespace

UIStaticText::UIStaticText() = default;
UIStaticText::~UIStaticText() = default;

int UIStaticText::Width(const std::string& text) const {
    return GetTextWidth(text.c_str(), text.size(), m_fontKind, m_fontHeight, false);
}

void UIStaticText::SetText(const char* text, int outline) {
    m_shownText = m_fullText = text ? text : "";
    m_outline = outline;
    m_ellipsized = 0;
    Invalidate();
}

void UIStaticText::SetTextNumber(int n) {
    // Unlike SetText, this leaves the outline setting as it was.
    m_shownText = m_fullText = FormatString("%d", n);
    m_ellipsized = 0;
    Invalidate();
}

void UIStaticText::SetTextAutoWidth(const char* text) {
    m_ellipsized = 0;
    m_shownText = m_fullText = text ? text : "";
    Invalidate();
    // Without a background the parent shows around the letters, so it has to be redrawn as well.
    if (!m_background && m_parent)
        m_parent->Invalidate();
    // The 2 extra pixels leave room for the shadow and outline copies, which OnDraw sets one pixel
    // to the right.
    Resize(Width(m_fullText) + 2, m_h);
}

void UIStaticText::SetTextEllipsis(const char* text) {
    m_fullText = text ? text : "";
    m_ellipsized = 0;
    if (!m_dc || Width(m_fullText) <= m_w) {
        m_shownText = m_fullText;
    } else {
        m_ellipsized = 1;
        std::string copy = m_fullText;
        m_shownText = copy;
        // The dots are measured too, but characters are taken from the copy without them: "Potion"
        // gives "Potio...", then "Poti...". At one byte or none the loop ends even if the dots are
        // still too wide; otherwise a very narrow label would never finish.
        while (Width(m_shownText) > m_w) {
            if (copy.size() <= 1) {
                m_shownText = copy + "...";
                break;
            }
            copy.resize(LastCharStart(copy));
            m_shownText = copy + "...";
        }
    }
    Invalidate();
}

void UIStaticText::SetTextColor(int r, int g, int b) {
    m_textRgb[0] = r;
    m_textRgb[1] = g;
    m_textRgb[2] = b;
    Invalidate();
}

void UIStaticText::OnDraw() {
    ClearDC(m_background ? RGB(m_backRgb[0], m_backRgb[1], m_backRgb[2]) : 0xFFFF00FFu);
    const char* text = m_shownText.c_str();
    if (m_shadow)
        TextOutA(1, 1, text, 0, m_fontKind, m_fontHeight, RGB(255, 255, 255));
    if (m_outline) {
        const uint32_t grey = RGB(150, 150, 150);
        TextOutA(-1, 0, text, 0, m_fontKind, m_fontHeight, grey);
        TextOutA(1, 0, text, 0, m_fontKind, m_fontHeight, grey);
        TextOutA(0, 1, text, 0, m_fontKind, m_fontHeight, grey);
    }
    // The real text comes last, so that it lies over its shadow and outline.
    TextOutA(0, 0, text, 0, m_fontKind, m_fontHeight,
             RGB(m_textRgb[0], m_textRgb[1], m_textRgb[2]));
}

void UIStaticText::OnLBtnDown(int x, int y) {
    if (m_parent)
        m_parent->OnLBtnDown(x + m_x, y + m_y);
}

void UIStaticText::OnLBtnDblClk(int x, int y) {
    if (m_parent)
        m_parent->OnLBtnDblClk(x + m_x, y + m_y);
}

void UIStaticText::OnMouseMove(int x, int y) {
    // Moves run the hover code as well, so a cut label shows its tooltip before the parent handles
    // the move.
    OnMouseHover(x, y);
    if (m_parent)
        m_parent->OnMouseMove(x + m_x, y + m_y);
}

void UIStaticText::OnMouseHover(int, int) {
    if (m_ellipsized)
        ShowTooltipAt(this, m_fullText, -6, -4);
}

void UIStaticText::OnSetCursor(int x, int y) {
    if (m_parent)
        m_parent->OnSetCursor(x + m_x, y + m_y);
}

void UIStaticText::OnLBtnUp(int x, int y) {
    if (m_parent)
        m_parent->OnLBtnUp(x + m_x, y + m_y);
}

void UIStaticText::OnRBtnDown(int x, int y) {
    if (m_parent)
        m_parent->OnRBtnDown(x + m_x, y + m_y);
}

void UIStaticText::OnRBtnUp(int x, int y) {
    if (m_parent)
        m_parent->OnRBtnUp(x + m_x, y + m_y);
}

void UIStaticText::OnWheel(int delta) {
    if (m_parent)
        m_parent->OnWheel(delta);
}
