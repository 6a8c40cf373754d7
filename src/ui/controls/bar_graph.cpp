/*
 * Draws bars whose filled part is a percentage or the ratio of two bound integers. The bound bars
 * read their values through pointers at every drawing, hover or click, so whoever binds them must
 * keep the values alive and ask for the redraw. Ratios are computed only after a zero maximum has
 * been ruled out. The replay bar does not move its own value: a click is turned into a message to
 * the parent.
 */
#include "ui/controls/bar_graph.h"

#include <cstdio>
#include <string>

#include "files/bitmap_res.h"
#include "render/device/dc_bitmap.h"
#include "text/msg_string.h"
#include "ui/controls/control_support.h"
#include "ui/framework/skin_mgr.h"

namespace {

constexpr int kTooltipRise = -16;
constexpr int kSeekMessage = 125;
constexpr int kSeekableMsg = 1975;
constexpr int kNotSeekableMsg = 1976;

CBitmapRes* BarPicture(const char* file) {
    return GetUIBitmap(UIPathText("유저인터페이스\\basic_interface\\") + file);
}

// Red goes into the low byte: {42, 75, 143} becomes 0x8F4B2A.
uint32_t Rgb(const int (&rgb)[3]) {
    return uint32_t(rgb[0]) | uint32_t(rgb[1]) << 8 | uint32_t(rgb[2]) << 16;
}

// Left picture, one middle column per step and the right picture; red below a quarter.
void DrawPictureBar(UIWindow& bar, float percent) {
    const std::string colour = percent < 25.0f ? "red" : "blue";
    bar.DrawBitmap(0, 0, BarPicture(("gze" + colour + "_left.bmp").c_str()), true);
    // The end pictures take 4 pixels each, hence the 8. A bar 108 wide at 50 percent gets 50
    // middle columns from x 4 to 53 and its right end at 54. The fraction of the percentage is cut
    // off, so below 1 percent only the two ends are drawn.
    const int count = (bar.m_w - 8) * int(percent) / 100;
    CBitmapRes* middle = BarPicture(("gze" + colour + "_mid.bmp").c_str());
    for (int i = 0; i < count; ++i)
        bar.DrawBitmap(4 + i, 0, middle, true);
    bar.DrawBitmap(4 + count, 0, BarPicture(("gze" + colour + "_right.bmp").c_str()), true);
}

void ShowBarTooltip(UIWindow& bar, const char* text) {
    ShowTooltipAt(&bar, text, 0, kTooltipRise);
}

} // namespace

void UIBarGraph::SetPercent(float percent) {
    m_percent = percent;
    Invalidate();
}

void UIBarGraph::OnDraw() {
    DrawBitmap(0, 0, BarPicture("gze_bg.bmp"), false);
    if (m_percent == 0.0f)
        return;
    DrawPictureBar(*this, m_percent);
}

void UIBarGraph2::OnDraw() {
    const float p = m_percent;
    if (m_style == 0) {
        ClearDC(0xFFFF00);
        DrawBox(1, 1, m_w - 2, m_h - 2, Rgb(m_backRgb));
        if (p != 0.0f)
            DrawBox(1, 1, int(float(m_w - 2) * p / 100.0f), m_h - 2, Rgb(m_barRgb));
        char text[32];
        std::snprintf(text, sizeof text, "%3ld%%", long(p));
        TextOutA((m_w >> 1) - 20, (m_h >> 1) - 7, text, 0, 1, 16, 0x00FFFF);
        return;
    }
    ClearDC(Rgb(m_backRgb));
    if (p != 0.0f) {
        // The fill is measured up from the lower edge: 30 percent of a height of 50 gives 15 rows
        // starting at y 35.
        const int b = int(float(m_h) * p / 100.0f);
        DrawBox(0, m_h - b, m_w, b, Rgb(m_barRgb));
    }
}

// A maximum of 0 with a current value of 0 still returns true, so callers test m before dividing.
bool UIBarGraph4::Values(int& c, int& m) const {
    if (!m_current || !m_maximum)
        return false;
    c = *m_current;
    m = *m_maximum;
    return m >= c;
}

void UIBarGraph4::OnDraw() {
    int c = 0, m = 0;
    if (!Values(c, m))
        return;
    ClearDC(ColorChipColorRef(26, 2));
    DrawBox(1, 1, m_w - 2, m_h - 2, ColorChipColorRef(30, 2));
    if (m == 0)
        return;
    const float r = float(c) / float(m);
    if (r == 0.0f)
        return;
    // The warning colour is red, with red in the low byte; exactly a quarter still gets the normal
    // colour.
    const uint32_t colour =
        !m_noWarning && r * 100.0f < 25.0f ? 0x0000FFu : ColorChipColorRef(2, 6);
    DrawBox(1, 1, int(r * float(m_w - 2)), m_h - 2, colour);
}

void UIBarGraph4::OnMouseHover(int, int) {
    int c = 0, m = 0;
    if (!Values(c, m) || m == 0)
        return;
    // Counted in thousandths and cut off, not rounded: 2 of 3 gives 666 and shows "66.6 %".
    const int v = int(float(c) / float(m) * 1000.0f);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", v / 10.0);
    ShowBarTooltip(*this, text);
}

void UIReplayBarGraph::OnMouseHover(int x, int) {
    int c = 0, m = 0;
    if (!Values(c, m) || m == 0 || m_w == 0)
        return;
    const double h = double(x) / double(m_w);
    const double f = double(c) / double(m);
    // Seeking and its tooltip share the one length test.
    const bool seekable = uint32_t(m) >= uint32_t(m_seekThreshold);
    char text[128];
    // The time under the mouse is shown only ahead of the played part. The values are
    // milliseconds: halfway along a replay of 600000, t is 300000, shown as 0 hours, 5 minutes, 0
    // seconds.
    if (seekable && f < h) {
        const int t = int(h * double(m));
        std::snprintf(text, sizeof text, GetMsgStr(kSeekableMsg), f * 100.0, t / 3600000,
                      t / 60000 % 60, t / 1000 % 60);
    } else {
        std::snprintf(text, sizeof text, GetMsgStr(kNotSeekableMsg), f * 100.0);
    }
    ShowBarTooltip(*this, text);
}

void UIReplayBarGraph::OnLBtnUp(int x, int) {
    if (!m_current || !m_maximum || !m_parent)
        return;
    const int c = *m_current, m = *m_maximum;
    if (uint32_t(m) < uint32_t(m_seekThreshold) || m == 0 || m_w - 2 == 0)
        return;
    // Both positions are sent in thousandths, so the parent needs neither the bar's width nor the
    // bound values: x 50 on a bar 202 wide gives 250.
    const int clicked = int(double(x) / double(m_w - 2) * 1000.0);
    const int played = int(double(c) / double(m) * 1000.0);
    m_parent->SendMsg(nullptr, kSeekMessage, clicked, played, 0, 0);
}

void UIBarGraphPlayerHp::OnDraw() {
    if (!m_current || !m_maximum)
        return;
    const int c = *m_current, m = *m_maximum;
    if (m < c)
        return;
    // Where the background picture does not reach, the numbers of the last drawing would stay.
    ClearDC(kDCTransparent);
    DrawBitmap(0, 0, BarPicture("gze_bg1.bmp"), false);
    if (m == 0)
        return;
    // Converting to float before multiplying by 100 keeps large values from overflowing an int.
    const float p = float(c) * 100.0f / float(m);
    if (p == 0.0f)
        return;
    DrawPictureBar(*this, p);
    char text[48];
    std::snprintf(text, sizeof text, "%3d  /  %3d", c, m);
    const int w = GetTextWidth(text, 0, 1, 13, false);
    TextOutA((m_w - w) / 2, -2, text, 0, 1, 13, 0);
}
