// Drawing a text made of coloured runs on one line, or wrapped by characters over two.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/client_locale.h"
#include "common/code_page.h"
#include "ui/framework/ui_window.h"

namespace {

// The shadow colour and font height are shared by the one-line and the wrapped path, so the width
// measured for a text matches the way it is drawn.
constexpr uint32_t kShadow = 0xE0E0E0;
constexpr int kFontHeight = 12;
constexpr int kLines = 2;

// The run ends kept inside the text and in order, so that no run reaches past it.
std::vector<size_t> BoundedEnds(const std::vector<size_t>& ends, size_t size) {
    std::vector<size_t> bounded;
    size_t last = 0;
    for (size_t end : ends) {
        // Clamping against the previous end as well as the size keeps the ends ascending: ends 5,
        // 3, 20 in a text of 10 bytes become 5, 5, 10. The lower bound cannot pass the upper one,
        // since last starts at 0 and takes only clamped values.
        end = std::clamp(end, last, size);
        bounded.push_back(end);
        last = end;
    }
    // Text behind the last end becomes a run of its own, so it is drawn even when no ends are
    // given.
    if (last < size)
        bounded.push_back(size);
    return bounded;
}

uint32_t ColourAt(const std::vector<size_t>& ends, size_t pos, size_t highlightStart,
                  uint32_t highlight, uint32_t colour) {
    size_t start = 0;
    for (size_t end : ends) {
        // The first end above pos closes the run that holds it. Only a run beginning exactly at
        // highlightStart gets the highlight colour.
        if (pos < end)
            return start == highlightStart ? highlight : colour;
        start = end;
    }
    return colour;
}

} // namespace

void UIWindow::DrawTextRuns(int x, int y, int width, const std::vector<size_t>& runEnds,
                            const std::string& text, size_t highlightStart, uint32_t highlight,
                            uint32_t colour, int lineHeight) {
    const std::vector<size_t> ends = BoundedEnds(runEnds, text.size());
    // A text exactly as wide as the space takes the wrapped path, because the comparison is
    // strict.
    if (GetTextWidth(text.c_str(), text.size(), 0, kFontHeight, false) < width) {
        int drawn = 0;
        size_t start = 0;
        for (size_t end : ends) {
            if (end > start) {
                const char* run = text.c_str() + start;
                TextOutWithShadow(x + drawn, y, run, end - start,
                                  start == highlightStart ? highlight : colour, kShadow, 0,
                                  kFontHeight);
                drawn += GetTextWidth(run, end - start, 0, kFontHeight, false);
            }
            start = end;
        }
        return;
    }
    const std::string_view view(text);
    int line = 0, drawn = 0;
    // Half a line up puts the two lines around y: with y 100 and a line height of 12 they are
    // drawn at 94 and 107.
    int lineY = y - lineHeight / 2;
    for (size_t pos = 0; pos < text.size();) {
        const size_t next = code_page::CharNext(g_codePage, view, pos);
        const size_t length = next - pos;
        const int charWidth = GetTextWidth(text.c_str() + pos, length, 0, kFontHeight, false);
        // A character wider than the whole space still goes on an empty line; without the test of
        // drawn the first line would stay empty.
        if (drawn > 0 && drawn + charWidth > width) {
            if (++line >= kLines)
                return;
            lineY += lineHeight + 1;
            drawn = 0;
        }
        // The rest of the text is measured only within the last 15 pixels of the last line, and
        // dots take its place when it does not fit.
        if (line == kLines - 1 && drawn >= width - 15 &&
            drawn + GetTextWidth(text.c_str() + pos, text.size() - pos, 0, kFontHeight, false) >
                width) {
            TextOutWithShadow(x + drawn + int(length), lineY, "...", 3, colour, kShadow, 0,
                              kFontHeight);
            return;
        }
        TextOutWithShadow(x + drawn, lineY, text.c_str() + pos, length,
                          ColourAt(ends, pos, highlightStart, highlight, colour), kShadow, 0,
                          kFontHeight);
        drawn += charWidth;
        pos = next;
    }
}
