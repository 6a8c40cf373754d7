/*
 * Paints the input method's composition, candidate and key stroke windows. The first two take
 * their data by message: SendMsg stores it, resizes the window to the measured text and
 * invalidates, and OnDraw paints from the stored copy. The key stroke window stores nothing and
 * reads the current language object as it draws. g_languageType selects the candidate layout in
 * both SendMsg and OnDraw, so the two must agree on which value means a column.
 */
#include "ui/framework/ime_windows.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/client_locale.h"
#include "text/language.h"
#include "text/language_env.h"
#include "ui/framework/skin_mgr.h"

namespace {

// These are COLORREF values with red in the lowest byte, so 0x0000FF is pure red and 0xFF9F70 a
// light blue.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kArrowOn = 0xFF9F70;
constexpr uint32_t kArrowOff = 0xD2D2D2;

} // namespace

// ---- composition ----

intptr_t UICompositionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    if (message != 66)
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    const char* text = reinterpret_cast<const char*>(a);
    if (!text)
        return 0;
    m_text = text;
    const int textWidth = GetTextWidth(m_text.c_str(), 0, 0, 12, false);
    // The text plus 10 pixels on either side is rounded up to a multiple of 28, so the window does
    // not resize at each keystroke: text 50 wide gives (70 + 27) / 28 * 28 = 84.
    const int width = std::max(34, (textWidth + 20 + 27) / 28 * 28);
    if (width != m_w)
        Resize(width, 34);
    Invalidate();
    return 0;
}

void UICompositionWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    TextOutA(10, 12, m_text.c_str(), 0, 0, 12, kBlack);
}

// ---- candidates ----

std::string UICandidateWnd::Label(int i) const {
    char label[300];
    std::snprintf(label, sizeof label, "%d %s", i + 1, m_candidates[i].c_str());
    return label;
}

intptr_t UICandidateWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    if (message != 65)
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    const auto* texts = reinterpret_cast<const std::vector<std::string>*>(a);
    const int* values = reinterpret_cast<const int*>(b);
    // All nine slots are rewritten, so a shorter page leaves no text of the previous one behind.
    for (int i = 0; i < 9; ++i)
        m_candidates[i] = texts && size_t(i) < texts->size() ? (*texts)[size_t(i)] : std::string();
    // Without values the previous selection, pages and count stay; the clamp keeps later loops
    // inside the nine slots.
    if (values) {
        m_selected = values[0];
        m_page = values[1];
        m_pages = values[2];
        m_count = std::clamp(values[3], 0, 9);
    }
    const bool vertical = g_languageType == 2;
    int width = 0;
    for (int i = 0; i < m_count; ++i) {
        const int w = GetTextWidth(Label(i).c_str(), 0, 0, 12, false);
        // A column is as wide as its widest label, a row as wide as their sum: labels of 30 and 40
        // give 48 or 86, before the 22 for the margins.
        width = vertical ? std::max(width, w + 8) : width + w + 8;
    }
    Resize(width + 22, vertical ? m_count * 20 + 14 : m_h);
    Invalidate();
    return 0;
}

void UICandidateWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    const int kind = g_languageType;
    if (kind == 2) {
        for (int i = 0; i < m_count; ++i) {
            const std::string label = Label(i);
            const int y = 12 + 20 * i;
            if (i == m_selected)
                DrawBox(8, y - 2, GetTextWidth(label.c_str(), 0, 0, 12, false) + 4, 16,
                        ColorChipColorRef(6, 2));
            TextOutA(10, y, label.c_str(), 0, 0, 12, kBlack);
        }
        char pages[32];
        // Both numbers count from zero and m_pages is the last page's index, so 0 and 2 print "1 /
        // 3".
        std::snprintf(pages, sizeof pages, "%d / %d", m_page + 1, m_pages + 1);
        TextOutRight(110, 192, pages, 0, 0, 12, kBlack);
        return;
    }
    if (kind != 0 && kind != 3 && kind != 4)
        return;
    int x = 14;
    for (int i = 0; i < m_count; ++i) {
        const std::string label = Label(i);
        // Type 0 shows no selection in its row.
        const bool red = kind != 0 && i == m_selected;
        TextOutA(x, 12, label.c_str(), 0, 0, 12, red ? kRed : kBlack);
        x += GetTextWidth(label.c_str(), 0, 0, 12, false) + 8;
    }
    DrawTriangle(8, 18, 14, 10, 14, 26, m_page <= 0 ? kArrowOff : kArrowOn);
    DrawTriangle(m_w - 8, 18, m_w - 14, 10, m_w - 14, 26, m_page < m_pages ? kArrowOn : kArrowOff);
}

// ---- key strokes ----

void UIKeyStrokeWnd::OnDraw() {
    if (g_languageType != 4)
        return;
    DrawBox(1, 1, m_w - 2, m_h - 2, ColorChipColorRef(2, 2));
    const uint32_t frame = ColorChipColorRef(22, 2);
    DrawBox(0, 0, m_w, 1, frame);
    DrawBox(0, 0, 1, m_h, frame);
    DrawBox(0, m_h - 1, m_w, 1, frame);
    DrawBox(m_w - 1, 0, 1, m_h, frame);
    CLanguage* language = LangCurrent();
    if (!language)
        return;
    const std::string& strokes = language->GetReadingString();
    // A stroke takes two bytes; at most four are drawn and an odd last byte is skipped, so five
    // bytes give two strokes, at x 2 and 16.
    for (size_t i = 0; i < 4 && 2 * i + 1 < strokes.size(); ++i)
        TextOutA(2 + 14 * int(i), 2, strokes.c_str() + 2 * i, 2, 0, 12, kBlack);
}
