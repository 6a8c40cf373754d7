/*
 * Turns one piece of tagged text into a label with a colour and, if given, an item picture and a
 * link. SetContent is the entry: it creates the control, lets ParseTag fill the fields, then sizes
 * the control from the words that remain. OnDraw and the mouse methods work from those fields
 * alone, so the text is parsed once. A click opens the linked window or, without a link, the
 * description of the pictured item.
 */
#include "ui/controls/string_element.h"

#include <cstdlib>

#include "app/window_messages.h"
#include "common/hex.h"
#include "files/bitmap_res.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "ui/controls/control_support.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kMonsterDisplayWndId = 201;
constexpr int kItemDescribeWndId = 12;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string& s, const char* set) {
    const size_t b = s.find_first_not_of(set);
    // With nothing but trimmed characters the result is empty; without this test substr would
    // throw on npos.
    if (b == std::string::npos)
        return std::string();
    return s.substr(b, s.find_last_not_of(set) - b + 1);
}

// A value written after "=" and a blank, up to the next blank. False when it has no end, which
// makes it the last attribute read; value is what there is.
bool BlankDelimitedValue(const std::string& inner, size_t eq, std::string& value, size_t& next) {
    value.clear();
    size_t b = eq + 1;
    // Whatever touches the "=" is skipped up to the first blank. "color= FF0000 " gives FF0000 and
    // true; without the last blank it gives FF0000 and false; "color=FF0000" gives an empty value
    // and false.
    while (b < inner.size() && !IsBlank(inner[b]))
        ++b;
    if (b >= inner.size())
        return false;
    ++b;
    size_t e = b;
    while (e < inner.size() && !IsBlank(inner[e]))
        ++e;
    value = inner.substr(b, e - b);
    next = e + 1;
    return e < inner.size();
}

} // namespace

UIString::~UIString() = default;

void UIString::ParseTag(const std::string& s) {
    const size_t start = s.find_first_not_of(" \t");
    if (start == std::string::npos || s[start] != '<') {
        m_text = start == std::string::npos ? std::string() : s.substr(start);
        return;
    }
    // A run of several "<" counts as one opening.
    const size_t innerBegin = s.find_first_not_of('<', start);
    if (innerBegin == std::string::npos) {
        m_text.clear();
        return;
    }
    const size_t close = s.find('>', innerBegin);
    // Example: <link="a">words</link> gives link="a" as the inside and "words" as the text.
    // Without a ">" the attributes are still read from the rest, but the text is empty.
    const std::string inner =
        s.substr(innerBegin, close == std::string::npos ? std::string::npos : close - innerBegin);
    if (close == std::string::npos) {
        m_text.clear();
    } else {
        const size_t textEnd = s.find('<', close + 1);
        m_text = s.substr(close + 1,
                          textEnd == std::string::npos ? std::string::npos : textEnd - close - 1);
    }

    size_t offset = 0;
    while (offset < inner.size()) {
        const size_t eq = inner.find('=', offset);
        if (eq == std::string::npos)
            return;
        const std::string name = Trim(inner.substr(offset, eq - offset), " \t");
        if (name.empty())
            return;
        if (name == "image" || name == "link" || name == "font") {
            const size_t q1 = inner.find('"', eq + 1);
            if (q1 == std::string::npos)
                return;
            // A missing closing quote makes the rest of the tag the value and ends the parsing.
            const size_t q2 = inner.find('"', q1 + 1);
            const std::string value = Trim(
                inner.substr(q1 + 1, q2 == std::string::npos ? std::string::npos : q2 - q1 - 1),
                " \t\"");
            (name == "image" ? m_picture : name == "link" ? m_link : m_font) = value;
            if (q2 == std::string::npos)
                return;
            offset = q2 + 1;
        } else if (name == "color" || name == "size") {
            std::string value;
            size_t next = 0;
            const bool ended = BlankDelimitedValue(inner, eq, value, next);
            if (name == "size") {
                m_size = std::atoi(value.c_str());
            } else if (value.size() >= 6) {
                int d[6];
                bool hex = true;
                for (int i = 0; i < 6; ++i)
                    hex = (d[i] = HexDigit(value[size_t(i)])) >= 0 && hex;
                if (hex) {
                    m_red = d[0] * 16 + d[1];
                    m_green = d[2] * 16 + d[3];
                    m_blue = d[4] * 16 + d[5];
                }
            }
            if (!ended)
                return;
            offset = next;
        } else {
            // A name without a value of its own: what follows its "=" is read as the next name.
            offset = eq + 1;
        }
    }
}

void UIString::SetContent(int w, int h, const char* text) {
    Create(w, h);
    const std::string s = text ? text : "";
    // A lone line feed skips parsing and measuring and gets a fixed 5 x 5 size.
    if (s == "\n") {
        m_text = s;
        Resize(5, 5);
        return;
    }
    ParseTag(s);
    const int tw = GetTextWidth(m_text.c_str(), m_text.size(), 0, 12, false);
    // The 24 pixels match OnDraw, which puts the words at x 24 beside the picture: words 60 wide
    // give a control of 84 x 24.
    if (!m_picture.empty())
        Resize(tw + 24, 24);
    else
        Resize(tw, GetTextHeight(m_text.c_str(), m_text.size(), 0, 12, false));
}

void UIString::OnDraw() {
    // Without words nothing is drawn, not even a picture.
    if (m_text.empty())
        return;
    uint32_t colour = RGB(m_red, m_green, m_blue);
    if (m_picture.empty()) {
        TextOutColorCoded(0, 0, m_text.c_str(), m_text.size(), colour, 0, 12);
        return;
    }
    char path[128];
    g_session.GetItemBitmapPath(m_picture.c_str(), path, false);
    CBitmapRes* bitmap = GetBitmapAsNamed(path);
    if (!bitmap)
        return;
    DrawBitmap(0, 0, bitmap, true);
    // The plain words before the first colour code take the colour of the last one.
    colour = ApplyColorCodes(m_text.c_str(), m_text.c_str() + m_text.size(), colour);
    TextOutColorCoded(24, 7, m_text.c_str(), m_text.size(), colour, 0, 12);
}

void UIString::OnSetCursor(int, int) {
    // The same two fields decide in OnLBtnUp, so the cursor changes just where a click has an
    // effect.
    if (!m_link.empty() || !m_picture.empty())
        SetModeCursor(2);
}

void UIString::OnLBtnUp(int, int) {
    // The link wins when a tag has both a link and an image.
    if (!m_link.empty()) {
        if (UIWindow* wnd = g_windowMgr.MakeWindow(kMonsterDisplayWndId))
            wnd->SendMsg(nullptr, kWndMsgOpenLink, reinterpret_cast<intptr_t>(m_link.c_str()), 1, 0,
                         0);
    } else if (!m_picture.empty()) {
        // A temporary item with only its name set. It dies at the end of this block, so the window
        // must copy what it needs while it handles the message.
        ItemInfo item;
        item.m_itemName = m_picture;
        if (UIWindow* wnd = g_windowMgr.MakeWindow(kItemDescribeWndId))
            wnd->SendMsg(nullptr, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
    }
}

intptr_t UIString::SendMsg(UIWindow*, int message, intptr_t, intptr_t, intptr_t, intptr_t) {
    // Only 0 and 1 go up, with this control as the sender and the arguments replaced by zeros; the
    // parent's answer is dropped.
    if ((message == 0 || message == 1) && m_parent)
        m_parent->SendMsg(this, message, 0, 0, 0, 0);
    return 0;
}
