/*
 * Turns rich text into element controls and flows them into rows. SetRichText drops the old
 * elements, then ParseRichText splits the text into words and tagged runs, and LayoutRows groups
 * them by width. The rows hold the same pointers as the element list, so both are cleared
 * together. Elements start hidden; OnDraw places and shows them from the first visible row on.
 */
#include "ui/controls/text_view_ex.h"

#include <algorithm>
#include <new>

#include "app/window_messages.h"
#include "ui/controls/list_rows.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/string_element.h"

namespace {

constexpr char kRunEnd[] = "<\\end>";
constexpr size_t kRunEndLength = sizeof kRunEnd - 1;
constexpr int kGap = 5;
constexpr int kRichRowHeight = 21;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

UITextViewEX::~UITextViewEX() = default;

void UITextViewEX::CreateAt(int x, int y, int w, int h, int transparent) {
    UIListBox::CreateAt(x, y, w, h, transparent);
    // Set after the base call, so that 21 stands whatever the base stored.
    m_rowHeight = kRichRowHeight;
}

int UITextViewEX::UpdateScrollBar() {
    m_scrolling = UpdateRowBar(m_vBar, Visible(), int(m_richRows.size()));
    return 0;
}

void UITextViewEX::AddElement(const std::string& text, int glue) {
    auto* element = new (std::nothrow) UIString();
    if (!element)
        return;
    element->SetContent(100, 100, text.c_str());
    element->m_glue = glue;
    element->SetShow(0);
    AddChild(element);
    m_elements.push_back(element);
}

void UITextViewEX::AddWords(const std::string& stretch, int glue) {
    bool first = true;
    auto add = [&](const std::string& text) {
        AddElement(text, first ? glue : 0);
        first = false;
    };
    size_t start = 0;
    // The loop runs one step past the end so that the last word is closed like the others.
    for (size_t i = 0; i <= stretch.size(); ++i) {
        if (i < stretch.size() && !IsBlank(stretch[i]) && stretch[i] != '\n')
            continue;
        const std::string word = stretch.substr(start, i - start);
        if (word == "\r") {
            // a lone CR of a CR LF line end
        } else if (word.empty()) {
            // A line break element comes from an empty piece right after a newline: "a\n\nb" gives
            // a, a break and b, while "a\nb" gives just the two words.
            if (start > 0 && stretch[start - 1] == '\n')
                add("\n");
        } else {
            add(word);
        }
        start = i + 1;
    }
}

void UITextViewEX::ParseRichText(const std::string& text) {
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t lt = text.find('<', pos);
        std::string stretch =
            text.substr(pos, lt == std::string::npos ? std::string::npos : lt - pos);
        // Taken before the blanks are trimmed: a comma directly after a run is glued to it, a word
        // after a space is not.
        const int glue = !stretch.empty() && !IsBlank(stretch[0]) ? 1 : 0;
        const size_t b = stretch.find_first_not_of(" \t");
        stretch = b == std::string::npos
                      ? std::string()
                      : stretch.substr(b, stretch.find_last_not_of(" \t") - b + 1);
        AddWords(stretch, glue);
        if (lt == std::string::npos)
            return;
        // Without an end marker the rest of the text becomes one run and parsing stops.
        const size_t marker = text.find(kRunEnd, lt);
        const std::string run =
            text.substr(lt, marker == std::string::npos ? std::string::npos : marker - lt);
        if (!run.empty())
            AddElement(run, 1);
        if (marker == std::string::npos)
            return;
        pos = marker + kRunEndLength;
    }
}

void UITextViewEX::AddRow(size_t first, size_t last) {
    m_richRows.emplace_back(m_elements.begin() + std::ptrdiff_t(first),
                            m_elements.begin() + std::ptrdiff_t(last));
}

void UITextViewEX::LayoutRows() {
    int r = 0;
    size_t rowStart = 0;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        const UIString* e = m_elements[i];
        r += e->m_w + kGap;
        // The gap and 15 spare pixels count towards the width: in a view of 200, elements of 60
        // reach 65, 130 and 195, and as 195 + 15 exceeds 200, the third starts a new row.
        if (m_w < r + 15) {
            AddRow(rowStart, i);
            rowStart = i;
            r = e->IsLineBreak() ? 0 : e->m_w + kGap;
        } else if (e->IsLineBreak()) {
            AddRow(rowStart, i);
            // The break itself opens the next row, where it takes no width and is skipped in
            // drawing; two breaks in a row thus leave a blank row.
            rowStart = i;
            r = 0;
        }
    }
    // The last row has no element after it to close it, so it is added here; empty text still
    // gives one empty row.
    AddRow(rowStart, m_elements.size());
    UpdateScrollBar();
}

void UITextViewEX::SetRichText(const char* text) {
    for (UIString* element : m_elements)
        RemoveChild(element);
    m_elements.clear();
    m_richRows.clear();
    ParseRichText(text ? text : "");
    LayoutRows();
    Invalidate();
}

intptr_t UITextViewEX::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    switch (message) {
    case kWndMsgScrollRows:
    case kWndMsgPageUp:
    case kWndMsgPageDown: {
        const int old = m_firstRow;
        m_firstRow = ScrolledFirstRow(message, int(a), old, Visible(), int(m_richRows.size()));
        if (m_vBar) {
            m_vBar->SetPos(m_firstRow);
            m_vBar->Invalidate();
        }
        Invalidate();
        if (m_transparent && m_parent)
            m_parent->Invalidate();
        // The result is the number of rows really moved, which is 0 when the first row did not
        // change.
        return m_firstRow - old;
    }
    case kWndMsgKeyUp:
    case kWndMsgKeyDown:
        // Keys come back into this method as message 7 with one row up for 18 and one down
        // otherwise, and do nothing while the rows need no scrolling.
        if (m_scrolling)
            SendMsg(m_vBar, 7, message == 18 ? -1 : 1, 0, 0, 0);
        return 0;
    case kWndMsgSetText:
        SetRichText(reinterpret_cast<const char*>(a));
        return 0;
    default:
        return UIListBox::SendMsg(sender, message, a, b, c, d);
    }
}

void UITextViewEX::OnDraw() {
    ClearBack();
    int y = 7;
    for (size_t i = 0; i < m_richRows.size(); ++i) {
        if (int(i) < m_firstRow) {
            for (UIString* e : m_richRows[i])
                e->SetShow(0);
            continue;
        }
        int x = 0;
        for (UIString* e : m_richRows[i]) {
            if (e->IsLineBreak())
                continue;
            e->SetShow(1);
            // Glue takes back the gap added after the element before it; at the start of a row x
            // stays 0.
            if (e->m_glue)
                x = std::max(0, x - kGap);
            // Elements with a picture sit 7 pixels higher, which the first row's start at 7 leaves
            // room for.
            e->Move(x, e->m_picture.empty() ? y : y - 7);
            x += e->m_w + kGap;
        }
        y += kRichRowHeight;
    }
    UpdateScrollBar();
}
