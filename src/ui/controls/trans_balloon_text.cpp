/*
 * Lays out and draws balloon lines above a translucent box. Changes to the text or font height
 * lead to Relayout, which measures the lines and resizes the window; Resize and Move copy the new
 * rectangle into m_box, which GetTransBoxInfo hands out. The two derived types draw the same lines
 * in their own way.
 */
#include "ui/controls/trans_balloon_text.h"

#include <algorithm>

#include "ui/framework/window_text.h"

namespace {

constexpr uint32_t kDefaultBox = 0x66000000u;
// Font kinds of faces 1 to 9.
constexpr int kFaceFontKinds[] = {21, 20, 22, 23, 24, 25, 26, 27, 28};

} // namespace

// Face 1 gives kind 21 and face 9 gives kind 28. Faces outside 1 to 9, such as 0 or 10, give 0 and
// never index the table.
int FontKindOfFace(int face) {
    return face >= 1 && face <= 9 ? kFaceFontKinds[face - 1] : 0;
}

UITransBalloonText::UITransBalloonText() = default;
UITransBalloonText::~UITransBalloonText() = default;

void UITransBalloonText::Resize(int w, int h) {
    UIWindow::Resize(w, h);
    m_box.width = w;
    m_box.height = h;
}

void UITransBalloonText::Move(int x, int y) {
    UIWindow::Move(x, y);
    m_box.x = x;
    m_box.y = y;
}

bool UITransBalloonText::GetTransBoxInfo(TransBoxInfo* box) {
    if (box)
        *box = m_box;
    return true;
}

// The whole box is replaced and the face reset, so a back colour or face set before creation is
// lost.
void UITransBalloonText::OnCreate(int w, int h) {
    m_box = TransBoxInfo{m_x, m_y, w, h, 0, kDefaultBox, 0};
    m_fontFace = 0;
}

int UITransBalloonText::FontKind() const {
    return FontKindOfFace(m_fontFace);
}

// A null or empty text leaves the present lines as they are.
int UITransBalloonText::SetText(const char* text, int bytesPerLine) {
    if (!text || !*text)
        return 0;
    // A balloon is given text after text: its line strings keep their storage.
    SplitTextByLengthInPlace(text, m_lines, bytesPerLine);
    if (!m_lines.empty())
        Relayout();
    return int(m_lines.size());
}

void UITransBalloonText::AddLine(const char* text) {
    m_lines.emplace_back(text ? text : "");
    Relayout();
}

void UITransBalloonText::SetColoredText(const char* text, uint32_t colour) {
    // Colours belong to lines by index, so both lists are emptied together.
    m_lines.clear();
    m_lineColors.clear();
    AddLine(text);
    m_lineColors.push_back(colour);
}

void UITransBalloonText::AddColoredText(const char* text, uint32_t colour) {
    AddLine(text);
    m_lineColors.push_back(colour);
}

void UITransBalloonText::SetLineText(const char* text, int index) {
    if (m_lines.empty())
        return;
    if (index == -1)
        index = int(m_lines.size()) - 1;
    if (index < 0 || index >= int(m_lines.size()) || m_lines[size_t(index)].empty())
        return;
    // The balloon is redrawn at its present size, without a new layout.
    m_lines[size_t(index)] = text ? text : "";
    Invalidate();
}

void UITransBalloonText::SetFontHeight(int h) {
    m_fontHeight = h;
    Relayout();
}

void UITransBalloonText::Relayout() {
    const int kind = FontKind();
    // Faces 1, 2 and 4 to 9 take their line height from font kind 0 although their width comes
    // from their own kind.
    const int heightKind = m_fontFace == 3 ? 22 : 0;
    int width = 0, height = 4;
    for (const std::string& line : m_lines) {
        // Most faces measure their height in the font they are drawn in: one measure then.
        const SIZE size = GetTextSize(line.c_str(), line.size(), kind, m_fontHeight, false);
        width = std::max(width, int(size.cx));
        height += (heightKind == kind ? int(size.cy)
                                      : GetTextHeight(line.c_str(), line.size(), heightKind,
                                                      m_fontHeight, false)) +
                  4;
    }
    Resize(width + 12, height);
    Invalidate();
}

void UITransBalloonText::OnDraw() {
    ClearDC(0xFFFF00FFu);
    DrawRoundFrame(0, 0, m_w, m_h, m_frameColor);
    const int kind = FontKind();
    const int height = m_fontFace == 0 ? m_fontHeight : 12;
    int y = 4;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const std::string& line = m_lines[i];
        // A line without a colour of its own, or with colour 0, uses the common text colour.
        const uint32_t colour =
            i < m_lineColors.size() && m_lineColors[i] != 0 ? m_lineColors[i] : m_textColor;
        TextOutWithShadow(6, y, line.c_str(), line.size(), colour, m_secondColor, kind, height);
        y += GetTextHeight(line.c_str(), line.size(), 0, m_fontHeight, false) + 4;
    }
}

void UIColorTransBalloonText::OnDraw() {
    ClearDC(0xFFFF00FFu);
    // Only the first line is drawn in this form.
    if (m_lines.empty())
        return;
    uint32_t colour = 0xFFFFFF;
    TextOutColorCoded(6, 4, m_lines[0].c_str(), m_lines[0].size(), colour, 0, 12);
}

void UICharInfoBalloonText::OnDraw() {
    ClearDC(0xFFFF00FFu);
    int y = 6;
    // Lines are taken in pairs, label at x 6 and value at x 50. A last label without a value is
    // still drawn.
    for (size_t i = 0; i < m_lines.size(); i += 2) {
        const std::string& label = m_lines[i];
        TextOutWithShadow(6, y, label.c_str(), label.size(), m_textColor, m_secondColor, 0,
                          m_fontHeight);
        if (i + 1 >= m_lines.size())
            break;
        const std::string& value = m_lines[i + 1];
        TextOutWithShadow(50, y, value.c_str(), value.size(), m_textColor, m_secondColor, 0,
                          m_fontHeight);
        y += GetTextHeight(value.c_str(), value.size(), 0, m_fontHeight, false) + 4;
    }
}
