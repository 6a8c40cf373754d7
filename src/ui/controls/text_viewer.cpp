/*
 * Turns a text into list rows and lays child buttons over the words of its links. SetText chooses
 * how to split the text, adds the rows and, for text with link tags, makes the buttons from the
 * text that still has its tags. A button carries its row in m_value and its target in its
 * parameters. It starts above the view and gets its height from PlaceLinks, which runs after the
 * scroll messages that SendMsg hands to the list box. A click comes back as a message from the
 * button, and ClickLink passes the stored parameters to a global hook.
 */
#include "ui/controls/text_viewer.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "app/window_messages.h"
#include "ui/controls/control_support.h"
#include "ui/controls/list_rows.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/text_button.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/text_viewer_links.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_text.h"

namespace {

constexpr int kWebLinkId = 390;
constexpr int kNaviLinkId = 391;
constexpr uint32_t kColourKey = 0xFFFF00FFu;

// The look of each link kind: caption, hover and underline.
struct LinkStyle {
    int id;
    uint32_t colour;
    uint32_t hover;
    int underline;
};
constexpr LinkStyle kWebStyle{kWebLinkId, RGB(0, 163, 230), RGB(0, 183, 239), 1};
constexpr LinkStyle kNaviStyle{kNaviLinkId, RGB(74, 147, 244), RGB(100, 120, 255), 0};

// Text with no leading digits reads as 0, so an empty parameter counts as 0.
int LeadingInt(const std::string& s) {
    return std::atoi(s.c_str());
}

// Sizes from a text are kept to what a screen can hold.
constexpr int kMaxBrowserSide = 4096;

// Does nothing while the hook is unset. Sizes outside the range are pulled in: 5000 becomes 4096
// and -1 becomes 0.
void OpenWebLink(const std::string& address, int width, int height, int bar) {
    if (g_openWebLink)
        g_openWebLink(address, std::clamp(width, 0, kMaxBrowserSide),
                      std::clamp(height, 0, kMaxBrowserSide), bar);
}

} // namespace

UITextViewer::UITextViewer() {
    m_rowHeight = 18;
    m_outlined = 0;
    uint8_t r = 0, g = 0, b = 0;
    ColorChipRGB(18, 2, r, g, b);
    m_backRgbViewer[0] = r;
    m_backRgbViewer[1] = g;
    m_backRgbViewer[2] = b;
}

UITextViewer::~UITextViewer() = default;

// The three empty overrides keep left-button input on the rows from reaching the list box's own
// handlers.
void UITextViewer::OnLBtnDown(int, int) {}
void UITextViewer::OnLBtnDblClk(int, int) {}
void UITextViewer::OnLBtnUp(int, int) {}

// Rows and link buttons must go together, because a button's m_value is an index into the rows.
void UITextViewer::ClearItems() {
    UIListBox::ClearItems();
    for (UITextButton* button : m_links)
        RemoveChild(button);
    m_links.clear();
}

// Empty pieces are kept so that later parameters hold their positions: "m,,7" gives "m", "" and
// "7", and an empty string gives one empty parameter.
void UITextViewer::SetLinkParams(UITextButton* button, const std::string& params) {
    size_t start = 0;
    for (;;) {
        const size_t comma = params.find(',', start);
        button->AddParam(
            params.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return;
        start = comma + 1;
    }
}

// Rows are added after those already present, and a null text counts as empty. The value 138 for b
// wins over c and d, and d wins over the link tags, so link buttons are made only when neither
// applies.
void UITextViewer::SetText(const char* text, int b, int c, int d) {
    const char* a = text ? text : "";
    std::vector<std::string> lines;
    if (b == 138) {
        SplitTextByLength(a, lines, 38);
        for (const std::string& line : lines)
            AddItem(line.c_str());
        m_outlined = 1;
    } else if (d != 0) {
        // Room is left for the scroll bar only when c asks for it: at m_w 200 with a bar 13 wide,
        // rows may be 200 - 4 - 15 = 181 pixels wide.
        const int bar = c != 0 && m_vBar ? m_vBar->m_w + 2 : 0;
        SplitTextByWidth(a, lines, m_w - 4 - bar);
        for (const std::string& line : lines)
            AddItem(line.c_str());
        m_outlined = 0;
    } else if (HasLinkTag(a)) {
        // The rows show the text without its tags, while the button makers below get the tagged
        // text, where the targets still are.
        const std::string shown = RemoveInfoTags(StripNaviTags(StripUrlTags(a).c_str()).c_str());
        SplitTextWithItemLinks(shown.c_str(), lines, b ? b : 35, c != 0);
        for (const std::string& line : lines)
            AddItem(line.c_str());
        // The rows have to be in place first, since a button looks up its row in m_rows.
        MakeLinkButtons(a, true);
        MakeLinkButtons(a, false);
        m_outlined = 0;
    } else {
        SplitTextWithItemLinks(a, lines, b ? b : 35, c != 0);
        for (const std::string& line : lines)
            AddItem(line.c_str());
        m_outlined = 0;
    }
    Invalidate();
}

// Works with two forms of the text: s keeps the tags of the wanted link kind so the links can be
// collected, and measured has none left, so a link's offset can be turned into pixels.
void UITextViewer::MakeLinkButtons(const char* text, bool web) {
    const LinkStyle& style = web ? kWebStyle : kNaviStyle;
    const std::string plain = StripColorCode(text);
    const std::string s = web ? StripNaviTags(plain.c_str()) : StripUrlTags(plain.c_str());
    const std::string noInfo = RemoveInfoTags(s.c_str());
    const std::string measured = web ? StripUrlTags(noInfo.c_str()) : StripNaviTags(noInfo.c_str());
    std::vector<TextViewerLine> links;
    if (web)
        CollectUrlLinks(s.c_str(), links);
    else
        CollectNaviLinks(s.c_str(), links);
    const int n = int(m_rows.size());
    for (const TextViewerLine& link : links) {
        auto* button = new (std::nothrow) UITextButton();
        if (!button)
            return;
        button->SetText(link.text.c_str(), style.colour, 0, 12, 0, style.underline);
        button->m_hoverColour = style.hover;
        button->m_id = style.id;
        // A web link takes the last row. A navigation link takes the first row holding its words,
        // and the last row when no row holds them whole, as when a line break splits them.
        int row = n - 1;
        if (!web) {
            for (int r = 0; r < n; ++r) {
                if (m_rows[size_t(r)].find(link.text) != std::string::npos) {
                    row = r;
                    break;
                }
            }
        }
        button->m_value = row;
        AddChild(button);
        button->FitToWidth(GetTextWidth(link.text.c_str(), link.text.size(), 0, 12, false) + 1,
                           button->m_h);
        // The offset is held within the measured text, because p is used as a byte count: -1
        // becomes 0, and 50 in a text of 40 bytes becomes 40.
        const size_t p = std::min(size_t(std::max(link.offset, 0)), measured.size());
        // Subtracting the horizontal offset places the button correctly in a view that is already
        // scrolled sideways.
        const int x = GetTextWidth(measured.c_str(), p, 0, 12, false) - m_hOffset + 2;
        button->Move(x, -100);
        if (!link.info.empty())
            SetLinkParams(button, link.info);
        m_links.push_back(button);
    }
    // A scroll by zero rows moves nothing but runs PlaceLinks, which brings the new buttons down
    // from y -100.
    if (!links.empty())
        SendMsg(this, 7, 0, 0, 0, 0);
}

// h0 is the horizontal offset before the scroll and h1 the one after it. A visible button shifts
// by the difference, so 0 to 10 takes x 40 to 30, while y is computed afresh: row 5 with first row
// 3 and height 18 lands at 2 * 18 + 3 = 39.
void UITextViewer::PlaceLinks(int h0, int h1) {
    const int visible = Visible();
    for (UITextButton* button : m_links) {
        const int row = button->m_value;
        if (row < m_firstRow || row >= m_firstRow + visible) {
            button->SetShowEnable(0);
        } else {
            button->SetShowEnable(1);
            button->Move(button->m_x + h0 - h1, (row - m_firstRow) * m_rowHeight + 3);
        }
    }
}

// The sender is looked up among the known links before its parameters are read, so a message from
// another window is ignored.
void UITextViewer::ClickLink(UIWindow* sender, int id) {
    UITextButton* button = nullptr;
    for (UITextButton* link : m_links)
        if (link == sender)
            button = link;
    if (!button)
        return;
    if (id == kWebLinkId) {
        const std::string address = button->GetParam(0);
        if (!address.empty())
            OpenWebLink(address, LeadingInt(button->GetParam(1)), LeadingInt(button->GetParam(2)),
                        LeadingInt(button->GetParam(3)));
    } else if (id == kNaviLinkId && button->GetParamCount() >= 1) {
        const std::string map = button->GetParam(0);
        const int x = LeadingInt(button->GetParam(1)), y = LeadingInt(button->GetParam(2));
        if (!g_startNavigationLink)
            return;
        // A short link has just the map and the position, and the other arguments take fixed
        // values.
        if (button->GetParamCount() < 4) {
            g_startNavigationLink(map, 2, 5, true, x, y, "");
            return;
        }
        // The decimal digits of parameter 4 are switches that become bits 4, 2 and 1: 111 gives 7,
        // and 101 gives 4 + 1 = 5, the same options a short link uses.
        int v = LeadingInt(button->GetParam(4)), options = 0;
        if (v > 99) {
            options += 4;
            v -= 100;
        }
        if (v > 9) {
            options += 2;
            v -= 10;
        }
        if (v > 0)
            options += 1;
        // The sense is reversed: 0 or an empty parameter sets the flag, any other number clears
        // it.
        const int flag = LeadingInt(button->GetParam(5)) == 0 ? 1 : 0;
        g_startNavigationLink(map, LeadingInt(button->GetParam(3)), options, flag != 0, x, y,
                              button->GetParam(6));
    }
}

intptr_t UITextViewer::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    switch (message) {
    case kWndMsgScrollRows:
    case kWndMsgScrollPixels:
    case kWndMsgPageUp:
    case kWndMsgPageDown:
    case kWndMsgPageLeft:
    case kWndMsgPageRight: {
        // Read before the list box handles the message, as PlaceLinks needs the old offset and the
        // new one.
        const int h0 = m_hOffset;
        const intptr_t moved = UIListBox::SendMsg(sender, message, a, b, c, d);
        PlaceLinks(h0, m_hOffset);
        return moved;
    }
    case kWndMsgKeyUp:
    case kWndMsgKeyDown:
        // An arrow key becomes a scroll of one row sent to this same method, so the links are
        // placed again as well.
        if (m_scrolling)
            SendMsg(m_vBar, 7, message == 18 ? -1 : 1, 0, 0, 0);
        return 0;
    case kWndMsgSetText:
        SetText(reinterpret_cast<const char*>(a), int(b), int(c), int(d));
        return 0;
    case kWndMsgTextClicked:
        ClickLink(sender, int(a));
        return 0;
    default:
        return UIListBox::SendMsg(sender, message, a, b, c, d);
    }
}

// In transparent mode the parent is redrawn too, because it shows through the colour key.
void UITextViewer::ClearBack() {
    if (m_transparent) {
        ClearDC(kColourKey);
        if (m_parent)
            m_parent->Invalidate();
    } else {
        ClearDC(RGB(m_backRgbViewer[0], m_backRgbViewer[1], m_backRgbViewer[2]));
    }
}

void UITextViewer::OnDraw() {
    ClearBack();
    const int n = int(m_rows.size());
    const int last = std::min(m_firstRow + Visible(), n) - 1;
    uint32_t colour = 0;
    // A colour code stays in force on the rows after it, so the rows above the view are run
    // through for their codes without being drawn.
    for (int r = 0; r < m_firstRow && r < n; ++r) {
        const std::string& row = m_rows[size_t(r)];
        colour = ApplyColorCodes(row.c_str(), row.c_str() + row.size(), colour);
    }
    for (int r = std::max(m_firstRow, 0), e = 0; r <= last; ++r, ++e) {
        const std::string& row = m_rows[size_t(r)];
        const int y = e * m_rowHeight + 4;
        if (m_outlined)
            TextOutWithOutline(3, y, row.c_str(), row.size(), 0, 0xFFFFFF, 0, 12, false);
        else
            TextOutColorCoded(3, y, row.c_str(), row.size(), colour, 0, 12);
    }
}
