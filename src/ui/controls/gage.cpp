/*
 * Draws framed bars for a current value out of a maximum. GagePercent turns a pair into a whole
 * percent, and FillBar paints that share over an empty area drawn beforehand. UIRechargeGage and
 * UIPcGage copy their values and ask for a redraw, while UIPlayerGage reads through pointers at
 * each draw, so their owner must keep the values alive and invalidate the gauge when they change.
 */
#include "ui/controls/gage.h"

#include <cstdint>

#include "app/window_messages.h"

int GagePercent(int current, int maximum) {
    // The product is taken in 64 bits, as 30,000,000 * 100 would overflow an int. Division drops
    // the fraction, so 1 of 300 gives 0.
    return maximum != 0 ? int(int64_t(current) * 100 / maximum) : 0;
}

bool UIGage::CanHitTest() {
    return false;
}

int UIGage::BarWidth(int percent) const {
    // The 2 pixels are the frame columns left and right: at m_w 60, 100 percent gives 58 and 50
    // percent gives 28.
    return int(double(percent) * double(m_w) / 100.0 - 2.0);
}

void UIGage::FillBar(int y, int h, int percent, uint32_t colour) {
    DrawBox(1, y, BarWidth(percent), h, colour);
}

intptr_t UIRechargeGage::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    if (message != kWndMsgSetGauge)
        return UIGage::SendMsg(sender, message, a, b, c, d);
    SetValue(int(a), int(b));
    return 0;
}

void UIRechargeGage::SetValue(int current, int maximum) {
    m_current = current;
    m_maximum = maximum;
    Invalidate();
}

void UIRechargeGage::OnDraw() {
    ClearDC(m_frameColor);
    DrawBox(1, 1, m_w - 2, m_h - 2, m_emptyColor);
    const int q = GagePercent(m_current, m_maximum);
    if (m_maximum != 0 && q != 0)
        FillBar(1, m_h - 2, q, m_hpColor);
}

void UIPcGage::SetHp(int current, int maximum) {
    m_hp = current;
    m_maxHp = maximum;
    Invalidate();
}

void UIPcGage::SetSp(int current, int maximum) {
    m_sp = current;
    m_maxSp = maximum;
    Invalidate();
}

void UIPcGage::OnDraw() {
    ClearDC(m_frameColor);
    const int hp = GagePercent(m_hp, m_maxHp);
    if (!m_twoBars) {
        DrawBox(1, 1, m_w - 2, m_h - 2, m_emptyColor);
        if (m_maxHp != 0 && hp != 0)
            FillBar(1, m_h - 2, hp, HpBarColor(hp));
        return;
    }
    // At m_h 11 each row is 4 high, at y 1 and y 6, with a frame line between them at y 5.
    const int rowH = (m_h - 3) / 2, secondY = m_h / 2 + 1;
    DrawBox(1, 1, m_w - 2, rowH, m_emptyColor);
    DrawBox(1, secondY, m_w - 2, rowH, m_emptyColor);
    if (m_maxHp == 0 || m_maxSp == 0)
        return;
    if (hp != 0)
        FillBar(1, rowH, hp, HpBarColor(hp));
    const int sp = GagePercent(m_sp, m_maxSp);
    if (sp != 0)
        FillBar(secondY, rowH, sp, m_spColor);
}

namespace {

// The percent of a bound pair; a maximum of 0 or less counts as 1 and one below the current
// value as the current value.
int BoundPercent(int current, int maximum) {
    if (maximum <= 0)
        maximum = 1;
    // Keeps the percent at 100 or below: 150 of 100 is treated as 150 of 150.
    if (maximum < current)
        maximum = current;
    return GagePercent(current, maximum);
}

} // namespace

bool UIPlayerGage::IsPlayerInfoWnd() {
    return true;
}

void UIPlayerGage::OnDraw() {
    int hp = 0, sp = 0, third = 0;
    if (m_mode != 7) {
        // Returning before ClearDC leaves the surface untouched until the needed pointers are set.
        if (!m_hp || !m_maxHp || !m_sp || !m_maxSp)
            return;
        hp = BoundPercent(*m_hp, *m_maxHp);
        sp = BoundPercent(*m_sp, *m_maxSp);
    }
    if (m_mode == 7 || m_mode == 8) {
        if (!m_third || !m_maxThird)
            return;
        third = BoundPercent(*m_third, *m_maxThird);
    }
    ClearDC(m_frameColor);
    int rowY[3] = {1, m_h / 2 + 1, 0};
    int rowH = (m_h - 3) / 2;
    const int rows = m_mode == 8 ? 3 : 2;
    if (m_mode == 8) {
        rowH = (m_h - 3) / 3;
        rowY[1] = m_h / 3 + 1;
        // The third row starts 4 pixels below the second: at m_h 13, rows 3 high sit at y 1, 5 and
        // 9.
        rowY[2] = m_h / 3 + 5;
    }
    for (int i = 0; i < rows; ++i)
        DrawBox(1, rowY[i], m_w - 2, rowH, m_emptyColor);
    // In mode 7 hp and sp are still 0, so neither bar is drawn and the third value takes the full
    // inner height further down.
    if (hp != 0)
        FillBar(rowY[0], rowH, hp, HpBarColor(hp));
    if (sp != 0)
        FillBar(rowY[1], rowH, sp, m_spColor);
    if (third == 0)
        return;
    const uint32_t thirdColour = third < 25 ? m_thirdLowColor : m_thirdColor;
    if (m_mode == 8)
        FillBar(rowY[2], rowH, third, thirdColour);
    else if (m_mode == 7)
        FillBar(1, m_h - 2, third, thirdColour);
}
