/*
 * Draws its lines from top to bottom, each placed below the measured height of the one before, and
 * counts OnProcess calls in m_age.
 */
#include "ui/controls/balloon_text.h"

UIBalloonText::UIBalloonText() = default;
UIBalloonText::~UIBalloonText() = default;

bool UIBalloonText::CanHitTest() {
    return false;
}

void UIBalloonText::OnProcess() {
    ++m_age;
}

void UIBalloonText::OnDraw() {
    ClearDC(0x00FFFFFFu);
    int y = 4;
    for (const std::string& line : m_lines) {
        TextOutA(6, y, line.c_str(), line.size(), 0, m_fontHeight, m_textColor);
        y += GetTextHeight(line.c_str(), line.size(), 0, m_fontHeight, false) + 4;
    }
}
