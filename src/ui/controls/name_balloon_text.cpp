/*
 * Builds the lines of a name plate, sizes the window to the longest of them and draws them
 * outlined beside or below an optional emblem. The upright and the vertical plate share the line
 * building, m_lines and the emblem look-up, and differ in which way they measure and draw. Set the
 * name before the emblem: the emblem setters add their room to the plate size that the name
 * setters stored, and the name setters resize without that room.
 */
#include "ui/controls/name_balloon_text.h"

#include <algorithm>

#include "app/client_info.h"
#include "common/client_locale.h"
#include "files/emblem_res.h"
#include "files/res_mgr.h"
#include "platform/code_page_convert.h"

namespace {

constexpr int kEmblemSize = 24;

int PlateWidth(const std::string& text) {
    return UIWindow::GetTextWidth(text.c_str(), text.size(), 0, g_balloonFontSize,
                                  g_balloonFontFlag != 0);
}

int ColumnHeight(const std::string& text) {
    return UIWindow::GetVerticalTextHeight(text.c_str(), text.size(), 0, g_balloonFontSize,
                                           g_balloonFontFlag != 0);
}

// Leaves 4 pixels at either end of the text and keeps short names at 32: a text of 20 gives 32,
// one of 50 gives 58.
int Fit(int size) {
    return std::max(32, size + 8);
}

// "a (b)" and "a [b]", or "a『b』" in the Korean service's own brackets.
std::string Joined(const std::string& a, const std::string& b, bool square, bool korean) {
    if (korean)
        return a + CodePageLiteral("『", 949) + b + CodePageLiteral("』", 949);
    return square ? a + " [" + b + "]" : a + " (" + b + ")";
}

// With the cut on, "Hero#12" gives "Hero"; a name without a hash stays whole.
std::string NameOf(const std::string& name, bool cutAtHash) {
    const size_t hash = cutAtHash ? name.find('#') : std::string::npos;
    return hash == std::string::npos ? name : name.substr(0, hash);
}

// The lines of a plate; korean picks the Korean brackets.
void PlateLines(const std::string (&names)[4], bool cutAtHash, bool korean,
                std::vector<std::string>& lines) {
    lines.clear();
    const std::string name = NameOf(names[0], cutAtHash);
    // For the texts A, B, C and D this way gives the lines "D" and "A" and leaves B and C out; the
    // other way gives "A (B)" and "C [D]". There an empty third text drops the fourth with it.
    if (g_balloonTitleLine) {
        if (!names[3].empty())
            lines.push_back(names[3]);
        lines.push_back(name);
        return;
    }
    lines.push_back(names[1].empty() ? name : Joined(name, names[1], false, korean));
    if (!names[2].empty())
        lines.push_back(Joined(names[2], names[3], true, korean));
}

void OutlinedColumn(UIWindow& w, int x, int y, const std::string& text, uint32_t colour,
                    uint32_t outline) {
    // Four copies shifted by one pixel make the outline; the text itself has to come last to lie
    // over them.
    const char* s = text.c_str();
    const int h = g_balloonFontSize;
    w.TextOutVertical(x - 1, y, s, text.size(), 0, h, outline);
    w.TextOutVertical(x + 1, y, s, text.size(), 0, h, outline);
    w.TextOutVertical(x, y - 1, s, text.size(), 0, h, outline);
    w.TextOutVertical(x, y + 1, s, text.size(), 0, h, outline);
    w.TextOutVertical(x, y, s, text.size(), 0, h, colour);
}

} // namespace

UINameBalloonText::UINameBalloonText() {
    m_textColor = 0xFFFFFF;
    m_secondColor = 0;
}
UINameBalloonText::~UINameBalloonText() = default;

// Looks the emblem up at each call and gives null when there is no name, no such resource or a
// resource of another type. The picture is part of the emblem resource, so the caller does not own
// it.
CBitmapRes* UINameBalloonText::EmblemPicture() {
    if (m_emblemName.empty() || !GetResMgr().Exists(m_emblemName.c_str()))
        return nullptr;
    auto* emblem = dynamic_cast<CEmblemRes*>(GetResMgr().GetRes(m_emblemName.c_str()));
    return emblem ? &emblem->m_bitmap : nullptr;
}

void UINameBalloonText::SetEmblemName(const char* name) {
    if (!name)
        return;
    // Cleared before the check, so an unknown name takes the old emblem away, while null leaves it
    // as it is.
    m_emblemName.clear();
    if (!GetResMgr().Exists(name))
        return;
    m_emblemName = name;
    if (!m_emblemName.empty())
        Resize(m_plateWidth + 25, std::max(m_h, kEmblemSize));
    Invalidate();
}

// The widest line sets the width. The height is one font size and 2 pixels a line plus 6: two
// lines at size 12 give 34.
void UINameBalloonText::SetNameInfo(const std::string (&names)[4], bool cutAtHash) {
    PlateLines(names, cutAtHash, g_serviceType == kServiceKorea, m_lines);
    m_plateWidth = 0;
    for (const std::string& line : m_lines)
        m_plateWidth = std::max(m_plateWidth, Fit(PlateWidth(line)));
    Resize(m_plateWidth, int(m_lines.size()) * (g_balloonFontSize + 2) + 6);
    Invalidate();
}

void UINameBalloonText::SetSingleName(const char* text) {
    const std::string line = text ? text : "";
    // An unchanged first line returns before the resize, so room added for an emblem stays.
    if (!m_lines.empty() && m_lines[0] == line)
        return;
    m_lines.assign(1, line);
    m_plateWidth = Fit(PlateWidth(line));
    Resize(m_plateWidth, g_balloonFontSize + 8);
    Invalidate();
}

void UINameBalloonText::OnDraw() {
    ClearDC(0xFFFF00FFu);
    int x = 4;
    // The emblem covers x 4 to 28, centred in the height, and the text moves from 4 to 32 to clear
    // it.
    if (CBitmapRes* emblem = EmblemPicture()) {
        DrawBitmap(4, (m_h - kEmblemSize) / 2, emblem, true);
        x = 32;
    }
    int y = 4;
    for (const std::string& line : m_lines) {
        TextOutWithOutline(x, y, line.c_str(), line.size(), m_textColor, m_secondColor, 0,
                           g_balloonFontSize, g_balloonFontFlag != 0);
        y += g_balloonFontSize + 2;
    }
}

void UIVerticalNameBalloonText::SetEmblemName(const char* name) {
    if (!name || !*name)
        return;
    // Stored without asking the resource manager, so the room is added even for a name that
    // EmblemPicture later can't find. Counting from m_plateHeight keeps repeated calls from adding
    // the room again.
    m_emblemName = name;
    Resize(std::max(m_w, kEmblemSize), m_plateHeight + 25);
    Invalidate();
}

void UIVerticalNameBalloonText::SetNameInfo(const std::string (&names)[4], bool cutAtHash) {
    // Passing false keeps the round and square brackets here whatever the service type.
    PlateLines(names, cutAtHash, false, m_lines);
    m_plateHeight = 0;
    for (const std::string& line : m_lines)
        m_plateHeight = std::max(m_plateHeight, Fit(ColumnHeight(line)));
    // The lines stand side by side, so their number sets the width and the tallest column the
    // height.
    Resize(int(m_lines.size()) * (g_balloonFontSize + 2) + 6, m_plateHeight);
    Invalidate();
}

void UIVerticalNameBalloonText::SetSingleName(const char* text) {
    const std::string line = text ? text : "";
    if (!m_lines.empty() && m_lines[0] == line)
        return;
    m_lines.assign(1, line);
    m_plateHeight = Fit(ColumnHeight(line));
    Resize(g_balloonFontSize + 8, m_plateHeight);
    Invalidate();
}

void UIVerticalNameBalloonText::OnDraw() {
    ClearDC(0xFFFF00FFu);
    int y = 4;
    if (CBitmapRes* emblem = EmblemPicture()) {
        DrawBitmap((m_w - kEmblemSize) / 2, 0, emblem, true);
        y = 28;
    }
    // Columns run from left to right: at font size 12 they start at x 4, 18 and so on.
    for (size_t k = 0; k < m_lines.size(); ++k)
        OutlinedColumn(*this, 4 + int(k) * (g_balloonFontSize + 2), y, m_lines[k], m_textColor,
                       m_secondColor);
}
