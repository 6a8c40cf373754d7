/*
 * Wraps the text into lines at each draw and works out there the caret's line, column and x, the
 * bytes left on its line and copies of its neighbour lines. The key handlers turn Up, Down, Home
 * and End into byte moves in the language buffer with these values, so they rely on the last draw.
 * Both scroll messages and the caret can move m_firstLine; m_scrolledByBar keeps the caret from
 * pulling the view back until the next key press.
 */
#include "ui/controls/multi_line_edit_ctrl.h"

#include <algorithm>

#include "app/window_messages.h"
#include "common/code_page.h"
#include "platform/win32_defs.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/language_host.h"
#include "ui/controls/scroll_bar.h"
#include "ui/framework/skin_mgr.h"

namespace {

bool EndsWithCrLf(const std::string& line) {
    return line.size() >= 2 && line[line.size() - 2] == '\r' && line.back() == '\n';
}

// An n past the end measures the whole line, which DrawText may ask for when it adds the
// composition's length to the caret column.
int Width(const std::string& text, size_t n) {
    n = std::min(n, text.size());
    return n ? UIWindow::GetTextWidth(text.c_str(), n, 0, 12, false) : 0;
}

} // namespace

UIEditCtrl3::UIEditCtrl3() = default;
UIEditCtrl3::~UIEditCtrl3() = default;

void UIEditCtrl3::OnCreate(int w, int h) {
    // A failed allocation leaves the pointer null and the control works without a bar, so code
    // that uses m_scrollBar has to test it.
    m_scrollBar = new (std::nothrow) UIScrollBar3();
    if (!m_scrollBar)
        return;
    m_scrollBar->Setup(w - 10, 0, 1, h);
    AddChild(m_scrollBar);
}

void UIEditCtrl3::Resize(int w, int h) {
    UIWindow::Resize(w, h);
    if (m_scrollBar) {
        m_scrollBar->Move(w - 10, 0);
        m_scrollBar->Resize(m_scrollBar->m_w, h);
    }
    // The new height changes how many lines fit, so the range has to be worked out again.
    UpdateScrollBar();
}

void UIEditCtrl3::UpdateScrollBar() {
    const int visible = Visible();
    const int extra = m_lineCount - visible;
    m_barShown = extra > 1 || (extra == 1 && m_firstLine != 0) ? 1 : 0;
    if (!m_scrollBar)
        return;
    if (m_barShown) {
        m_scrollBar->SetRange(extra, visible, m_lineCount);
        m_scrollBar->SetPos(m_firstLine);
    } else {
        // With range 0 the bar falls back to position 0, and the view returns to the first line to
        // match.
        m_scrollBar->SetRange(0, visible, m_lineCount);
        m_firstLine = 0;
    }
    m_scrollBar->Invalidate();
}

// Goes through message 7 with three lines a notch, so the wheel gets the same clamping as the bar
// and also stops the view from following the caret.
void UIEditCtrl3::OnWheel(int delta) {
    if (m_barShown)
        SendMsg(m_scrollBar, 7, delta < 0 ? 3 : -3, 0, 0, 0);
}

void UIEditCtrl3::ApplyLimit() {
    const bool cut = m_text.size() > size_t(std::max(m_limit, 0));
    UIEditCtrl::ApplyLimit();
    // A cut text goes back into the buffer so that typing continues from it.
    if (cut && HasFocus())
        ReloadInput(m_text);
}

// For a line "ab" with its CR LF the size is 4, so column 2 is the place before the break. The
// empty line after a final break has an index past m_lines and gives false.
bool UIEditCtrl3::CaretBeforeLineBreak() const {
    if (m_caretLine < 0 || size_t(m_caretLine) >= m_lines.size())
        return false;
    const std::string& line = m_lines[size_t(m_caretLine)];
    return EndsWithCrLf(line) && m_caretColumn + 2 == int(line.size());
}

bool UIEditCtrl3::LineEndsWithBreak(int line) const {
    return line >= 0 && size_t(line) < m_hardBreaks.size() && m_hardBreaks[size_t(line)];
}

intptr_t UIEditCtrl3::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                              intptr_t d) {
    CLanguage* language = LangCurrent();
    switch (message) {
    case kWndMsgScrollRows:
    case kWndMsgPageUp:
    case kWndMsgPageDown: {
        // Set here so that DrawText leaves the scrolled view alone; WM_KEYDOWN clears it again.
        m_scrolledByBar = 1;
        const int visible = Visible();
        const int old = m_firstLine;
        int next = message == 7   ? old + int(a)
                   : message == 9 ? old - visible + 1
                                  : old + visible - 1;
        next = std::max(next, 0);
        next = std::min(next, m_lineCount - visible);
        // Fewer lines than fit would leave a negative first line.
        next = std::max(next, 0);
        m_firstLine = next;
        if (m_scrollBar) {
            m_scrollBar->SetPos(next);
            m_scrollBar->Invalidate();
        }
        Invalidate();
        if (m_parent)
            m_parent->Invalidate();
        // The answer is the number of lines really moved. The bar adds it to its drag count, so
        // steps lost to the clamping are not counted.
        return next - old;
    }
    // Enter submits through UIWindow's handler, past the edit base class, only when
    // m_submitOnEnter is set and Shift is up; otherwise it puts a CR LF into the text.
    case kWndMsgConfirm:
        if (m_submitOnEnter && !LanguageHost().IsKeyDown(VK_SHIFT))
            UIWindow::SendMsg(sender, 0, a, b, c, d);
        else if (language)
            language->InsertText("\r\n");
        return 0;
    case WM_KEYDOWN:
        m_scrolledByBar = 0;
        OnKeyDown(int(a), b);
        return 3;
    case kWndMsgKeyUp:
        MoveUp();
        return 0;
    case kWndMsgKeyDown:
        MoveDown();
        return 0;
    default:
        return UIEditCtrl::SendMsg(sender, message, a, b, c, d);
    }
}

void UIEditCtrl3::OnKeyDown(int key, intptr_t keyData) {
    // The manager has already moved the caret for these as message 18 or 19; clearing the move
    // now would keep a following opposite arrow from undoing it exactly.
    if (key == VK_UP || key == VK_DOWN)
        return;
    // Without a stored move the next Up or Down measures afresh instead of undoing the last one.
    m_verticalMove = 0;
    m_caretAfterMove = 0;
    CLanguage* language = LangCurrent();
    if (!language)
        return;
    const LPARAM data = LPARAM(keyData);
    switch (key) {
    case VK_BACK:
        // The character the key also types deletes the other byte of the CR LF.
        if (m_caretColumn == 0 && LineEndsWithBreak(m_caretLine - 1))
            language->OnChar(8, data);
        break;
    // On a wrapped line the end is the same byte offset as the start of the next line;
    // m_stayAtLineEnd makes DrawText show the caret at the end of this one.
    case VK_END:
        language->MoveCaretRight(m_restOfLine);
        m_stayAtLineEnd = 1;
        break;
    case VK_HOME:
        language->MoveCaretLeft(m_caretColumn);
        break;
    // At the start of a line after a hard break the key goes in twice, to cross both CR and LF;
    // after a soft wrap there is no byte to skip.
    case VK_LEFT:
        if (m_caretLine > 0 && m_caretColumn == 0 && LineEndsWithBreak(m_caretLine - 1))
            language->OnKeyDown(VK_LEFT, data);
        language->OnKeyDown(VK_LEFT, data);
        break;
    case VK_RIGHT:
        // Also on the last line: a text that ends in a line break has an empty line after it.
        if (CaretBeforeLineBreak())
            language->OnKeyDown(VK_RIGHT, data);
        language->OnKeyDown(VK_RIGHT, data);
        break;
    // With a selection the key goes in just once, since a second one would act on the text after
    // it.
    case VK_DELETE:
        // A line break goes whole, as with Backspace: a lone LF would stay in the text.
        if (CaretBeforeLineBreak() && language->GetAnchor() == language->GetCaret())
            language->OnKeyDown(VK_DELETE, data);
        language->OnKeyDown(VK_DELETE, data);
        break;
    case VK_INSERT:
    case 'C':
    case 'V':
    case 'X':
        language->OnKeyDown(key, data);
        break;
    default:
        break;
    }
}

// Walks whole characters of the code page so that the result can't split a double-byte one. The
// character that spans m_caretX counts when its right edge is at least as near as its left: with
// 6-pixel characters, x 15 gives 3 characters and x 14 gives 2. A line shorter than the caret's x
// counts in full, up to its line break.
int UIEditCtrl3::BytesUnderCaretX(const std::string& line) const {
    const int codePage = LangCodePage();
    int sum = 0, counted = 0;
    size_t p = 0;
    while (p < line.size()) {
        const size_t n = code_page::CharNext(codePage, line, p);
        if (n - p == 1 && line[p] == '\n')
            break;
        // The closing CR LF ends the walk as well: a caret between the two would split it.
        if (n - p == 1 && line[p] == '\r' && n < line.size() && line[n] == '\n')
            break;
        const int before = sum;
        sum += UIWindow::GetTextWidth(line.c_str() + p, n - p, 0, 12, false);
        if (sum > m_caretX) {
            if (sum - m_caretX <= m_caretX - before)
                counted = int(n);
            break;
        }
        counted = int(n);
        p = n;
    }
    return counted;
}

void UIEditCtrl3::MoveUp() {
    m_stayAtLineEnd = 0;
    CLanguage* language = LangCurrent();
    if (!language)
        return;
    // A single line without a hard break has nothing above it.
    if (!(m_lines.size() > 1 || (m_lines.size() == 1 && LineEndsWithBreak(0))))
        return;
    int distance = 0;
    // If the caret has not moved since a Down, Up goes back by the same distance. Measuring again
    // could land on another byte when the two lines differ in their character widths.
    if (m_verticalMove > 0 && language->GetCaret() == m_caretAfterMove && m_movedDown) {
        distance = m_verticalMove;
    } else {
        if (!m_prevLine)
            return;
        // The distance spans the rest of the previous line, its line break included, and the
        // caret's own column. From column 3 to column 3 of a line of 8 bytes it is 8 + 3 - 3 = 8.
        // Column 0 needs no measuring.
        const int counted = m_caretColumn != 0 ? BytesUnderCaretX(*m_prevLine) : 0;
        distance = int(m_prevLine->size()) + m_caretColumn - counted;
    }
    language->MoveCaretLeft(distance);
    m_movedUp = 1;
    m_movedDown = 0;
    // The target may be the very end of a wrapped line, which would otherwise be shown as the
    // start of the line just left.
    m_stayAtLineEnd = 1;
    m_verticalMove = distance;
    // Read back from the buffer rather than computed, so that the comparison in the next vertical
    // move uses the place where the caret really is.
    m_caretAfterMove = language->GetCaret();
}

void UIEditCtrl3::MoveDown() {
    m_stayAtLineEnd = 0;
    CLanguage* language = LangCurrent();
    if (!language)
        return;
    const bool more = m_lines.size() > 1 && m_caretLine + 1 < int(m_lines.size());
    // A sole line that ends in a hard break still has the empty line below it, as long as the
    // caret has bytes ahead of it on its line.
    const bool single = m_lines.size() == 1 && LineEndsWithBreak(0) && m_restOfLine > 0;
    if (!more && !single)
        return;
    // From column 1 of "abc" with its CR LF to column 1 of the next line the distance is 2 + 2 + 1
    // = 5.
    int distance = 0;
    if (m_verticalMove > 0 && language->GetCaret() == m_caretAfterMove && m_movedUp) {
        distance = m_verticalMove;
    } else {
        // The caret also steps over the line's closing CR LF, never into it; after the last
        // line break there is only the empty line to go to.
        const bool crlf =
            size_t(m_caretLine) < m_lines.size() && EndsWithCrLf(m_lines[size_t(m_caretLine)]);
        distance = m_restOfLine + (crlf ? 2 : 0) + (m_nextLine ? BytesUnderCaretX(*m_nextLine) : 0);
    }
    language->MoveCaretRight(distance);
    m_movedDown = 1;
    m_movedUp = 0;
    m_verticalMove = distance;
    m_caretAfterMove = language->GetCaret();
}

void UIEditCtrl3::OnDraw() {
    ClearDC(RGB(m_backRgb[0], m_backRgb[1], m_backRgb[2]));
    DrawText();
    if (m_parent)
        m_parent->Invalidate();
}

void UIEditCtrl3::DrawLineSelection(int x, int y, int w) {
    // Holds the left edge at 3, where the text begins, and keeps the right edge in place: x 1 with
    // width 10 becomes x 3 with width 8.
    if (x <= 2) {
        w -= 3 - x;
        x = 3;
    }
    if (x < m_w && w > 0)
        DrawBox(x, y, std::min(w, m_w - x), 14, ColorChipColorRef(6, 2));
}

void UIEditCtrl3::FollowCaret(int s) {
    const int visible = Visible();
    if (m_movedUp) {
        if (m_caretLine - s < m_firstLine)
            m_firstLine =
                m_caretLine >= m_lineCount - visible ? m_lineCount - visible : m_caretLine + s;
    } else if (m_movedDown) {
        if (m_caretLine > m_firstLine + visible - 1)
            m_firstLine = m_caretLine < visible ? 0 : m_caretLine - visible + 1;
    } else {
        m_firstLine = m_lineCount > visible ? m_lineCount - visible + s : m_caretLine;
        if (m_submitOnEnter && m_firstLine > 0)
            --m_firstLine;
    }
    m_firstLine = std::max(m_firstLine, 0);
}

void UIEditCtrl3::DrawText() {
    CLanguage* language = LangCurrent();
    const bool focus = HasFocus() && language;
    // The lines wrap, so the sideways scroll that the shared sync works out for one line would
    // only push them out of the box.
    const int x0 = 3;
    if (focus)
        SyncFromInput();
    // The prefix is wrapped together with the text, so byte offsets into the lines are those of
    // m_text plus the prefix length; selection and caret add it below.
    const std::string prefix = language ? language->GetCharsetPrefix(false) : "";
    const std::string shown = prefix + m_text;
    // m_barShown still holds the result of an earlier update, so a bar that appears or goes
    // changes the wrapping at the next draw.
    const int wrap = m_barShown && m_scrollBar ? m_w - m_scrollBar->m_w - 3 : m_w - 6;
    m_lines.clear();
    m_hardBreaks.clear();
    SplitTextByWidthEx(shown.c_str(), m_lines, m_hardBreaks, wrap);
    const int n = int(m_lines.size());
    m_lineCount = n + (m_submitOnEnter ? 1 : 0);
    const uint32_t colour = TextColour();
    // With no lines the values the key handlers use are reset, or they would measure against text
    // that is gone.
    if (n == 0) {
        if (focus && BlinkOn() && IsCaretShown())
            DrawCaret(1, 0, colour);
        m_caretLine = m_caretColumn = m_caretX = m_restOfLine = m_caretLineLength = 0;
        m_prevLine.reset();
        m_nextLine.reset();
        return;
    }
    const int visible = Visible();
    // The text may have become shorter since the last draw; the loops below index m_lines from
    // m_firstLine.
    m_firstLine = std::min(m_firstLine, n - 1);
    const bool selection = focus && language->GetAnchor() != language->GetCaret();
    const int selStart = int(prefix.size()) + std::min(m_anchor, m_caret);
    const int selEnd = int(prefix.size()) + std::max(m_anchor, m_caret);
    // The bytes of the lines above the view count too, so that the selection offsets can be made
    // relative to each line.
    int lineStart = 0;
    for (int i = 0; i < m_firstLine; ++i)
        lineStart += int(m_lines[size_t(i)].size());
    for (int i = m_firstLine; i < std::min(m_firstLine + visible, n); ++i) {
        const std::string& line = m_lines[size_t(i)];
        const int len = int(line.size()) - (EndsWithCrLf(line) ? 2 : 0);
        const int y = (i - m_firstLine) * m_lineHeight;
        if (selection) {
            // Cuts the selection to this line: for a line of 8 bytes starting at 10, a selection
            // from 5 to 14 gives 0 to 4. The line break is left out, and the box is drawn before
            // the text so that it lies behind it.
            const int a = std::clamp(selStart - lineStart, 0, len);
            const int b = std::clamp(selEnd - lineStart, 0, len);
            if (a < b) {
                const int xa = Width(line, size_t(a));
                DrawLineSelection(x0 + xa, y, Width(line, size_t(b)) - xa);
            }
        }
        TextOutA(x0, y, line.c_str(), size_t(len), 0, 12, colour);
        lineStart += int(line.size());
    }
    // The caret's line and column.
    int rest = int(prefix.size()) + m_caret;
    int line = 0;
    while (line < n) {
        const std::string& text = m_lines[size_t(line)];
        const int len = int(text.size());
        if (rest < len ||
            (rest == len && (line + 1 == n || (m_stayAtLineEnd && !EndsWithCrLf(text)))))
            break;
        rest -= len;
        ++line;
    }
    line = std::min(line, n - 1);
    const std::string& caretText = m_lines[size_t(line)];
    int s = 0;
    m_caretLine = line;
    m_caretLineLength = int(caretText.size());
    // The caret is past the final line break, on an empty line that m_lines does not hold. The
    // index stays on the last real line while it is used, and s carries the step down.
    if (EndsWithCrLf(caretText) && rest >= int(caretText.size())) {
        s = 1;
        m_caretColumn = m_caretX = m_restOfLine = 0;
    } else {
        m_caretColumn = std::max(rest, 0);
        m_restOfLine =
            std::max(int(caretText.size()) - (EndsWithCrLf(caretText) ? 2 : 0) - m_caretColumn, 0);
        m_caretX = Width(caretText, size_t(m_caretColumn));
    }
    if (focus) {
        const std::string& composition = language->GetComposition();
        // The caret goes behind the text being composed, by at least 2 pixels and a gap of 2: x 30
        // with the composition ending at 42 gives 44.
        if (!composition.empty()) {
            const int xe = Width(caretText, size_t(m_caretColumn) + composition.size());
            m_caretColumn += 2;
            m_caretX = m_caretX + std::max(xe - m_caretX, 2) + 2;
            PlaceCandidateWnd(m_caretX);
            PlaceKeyStrokeWnd(xe);
        }
        // The lines are already drawn, so a first line changed by FollowCaret shows at the next
        // draw.
        if (BlinkOn() && IsCaretShown()) {
            DrawCaret(x0 + m_caretX - 2, (m_caretLine + s - m_firstLine) * m_lineHeight, colour);
            if (!m_scrolledByBar)
                FollowCaret(s);
        }
    }
    // From here m_caretLine may equal n, one past the last line, and the previous line is then the
    // last one in m_lines.
    m_caretLine += s;
    m_prevLine.reset();
    m_nextLine.reset();
    if (m_caretLine > 0 && m_caretLine - 1 < n)
        m_prevLine = m_lines[size_t(m_caretLine - 1)];
    if (m_caretLine + 1 < n)
        m_nextLine = m_lines[size_t(m_caretLine + 1)];
    // Comes last because it needs the new line count and first line, and it may set the first line
    // back to 0.
    UpdateScrollBar();
}
