// Text viewers: the ways of setting text, link buttons placed on every scroll, link clicks, and
// rich text laid out as element controls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell/process.h"
#include "support/box_answer_mode.h"
#include "support/ui_pictures.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/string_element.h"
#include "ui/controls/text_button.h"
#include "ui/controls/text_view_ex.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/quest/browser/web_browser.h"
#include "ui/windows/quest/navigation/navi_mgr.h"

namespace {

int Width(const std::string& s) {
    return UIWindow::GetTextWidth(s.c_str(), s.size(), 0, 12, false);
}

// Puts a viewer of either class into a fresh root, which must outlive it. The default height of 90
// shows five rows of 18 pixels in the plain viewer.
template <class Viewer> Viewer* MakeViewer(UIWindow& root, int w = 200, int h = 90) {
    root.Create(400, 300);
    auto* viewer = new Viewer();
    viewer->CreateAt(0, 0, w, h, 0);
    root.AddChild(viewer);
    return viewer;
}

// Hands text to a viewer through message 29. b selects the way the text is set and c = 1 asks for
// breaks at CR. The pointer travels as an integer, so the text has to stay alive until the call
// returns.
void Send(UIWindow* viewer, const char* text, int b, int c = 0, int d = 0) {
    viewer->SendMsg(nullptr, 29, reinterpret_cast<intptr_t>(text), b, c, d);
}

TEST(TextViewer, OutlinedRowsUntilTheNextPlainText) {
    UIWindow root;
    UITextViewer* viewer = MakeViewer<UITextViewer>(root);
    EXPECT_EQ(viewer->m_rowHeight, 18);
    // One word without a space, so rows can break just by length. At 38 characters a row at most,
    // 100 characters need 38 + 38 + 24, at least three rows.
    const std::string longText(100, 'a');
    Send(viewer, longText.c_str(), 138);
    EXPECT_EQ(viewer->m_outlined, 1);
    ASSERT_GE(viewer->m_rows.size(), 3u);
    for (const std::string& row : viewer->m_rows)
        EXPECT_LE(row.size(), 38u);
    const size_t before = viewer->m_rows.size();
    // Plain text switches the outline off again, and it does so for the whole viewer, because
    // m_outlined is one flag and not kept per row.
    Send(viewer, "more", 0);
    EXPECT_EQ(viewer->m_outlined, 0);
    EXPECT_EQ(viewer->m_rows.size(), before + 1); // message 29 appends
    viewer->ClearItems();
    EXPECT_TRUE(viewer->m_rows.empty());
}

TEST(TextViewer, ByteRowsBreakAtCrOnlyWhenAsked) {
    UIWindow root;
    UITextViewer* viewer = MakeViewer<UITextViewer>(root);
    Send(viewer, "one\rtwo", 50, 1);
    EXPECT_EQ(viewer->m_rows, (std::vector<std::string>{"one", "two"}));
    viewer->ClearItems();
    // Here b is small and acts as the row length in bytes: 18 characters in rows of up to 8 need
    // three rows.
    Send(viewer, "one two three four", 8);
    EXPECT_EQ(viewer->m_rows.size(), 3u);
}

TEST(TextViewer, WebLinkButtonSitsOverItsLabelOnTheLastRow) {
    UIWindow root;
    UITextViewer* viewer = MakeViewer<UITextViewer>(root);
    // Just the label between the tags stays in the row's text. The INFO part becomes the button's
    // parameters, split at commas, which gives four here.
    Send(viewer, "0123456789<URL>home<INFO>https://example.org,400,300,1</INFO></URL> end", 0);
    ASSERT_EQ(viewer->m_rows.size(), 1u);
    EXPECT_EQ(viewer->m_rows[0], "0123456789home end");
    ASSERT_EQ(viewer->m_links.size(), 1u);
    UITextButton* link = viewer->m_links[0];
    // The id tells the kinds of link apart when a click arrives: 390 for web links, 391 for
    // navigation links.
    EXPECT_EQ(link->m_id, 390);
    EXPECT_EQ(link->m_value, 0);
    EXPECT_EQ(link->m_underlined, 1);
    EXPECT_EQ(link->m_normalColour, RGB(0, 163, 230));
    EXPECT_EQ(link->m_hoverColour, RGB(0, 183, 239));
    // The button covers the label drawn in the row, so its x is the width of the text before the
    // label plus 2. If the two drifted apart, clicks would miss the visible word.
    EXPECT_EQ(link->m_x, Width("0123456789") + 2);
    EXPECT_EQ(link->m_shownText, "home");
    EXPECT_EQ(link->m_w, Width("home") + 1);
    EXPECT_EQ(link->m_y, 3);
    EXPECT_EQ(link->m_show, 1);
    EXPECT_EQ(link->GetParamCount(), 4);
    EXPECT_EQ(link->GetParam(0), "https://example.org");
    EXPECT_EQ(link->GetParam(3), "1");
    // Asking past the last parameter gives an empty string, so callers can read optional
    // parameters without checking the count first.
    EXPECT_EQ(link->GetParam(4), "");
}

TEST(TextViewer, LinkButtonsHideAboveTheViewAndComeBackOnScroll) {
    UIWindow root;
    UITextViewer* viewer = MakeViewer<UITextViewer>(root, 200, 90); // 5 rows visible
    // The link goes into the first of ten rows with five visible, so scrolling can push it out at
    // the top.
    std::string text = "<NAVI>go<INFO>prt_fild08,100,200</INFO></NAVI> first";
    for (int i = 0; i < 9; ++i)
        text += "\rrow" + std::to_string(i);
    Send(viewer, text.c_str(), 50, 1);
    ASSERT_EQ(viewer->m_rows.size(), 10u);
    ASSERT_EQ(viewer->m_links.size(), 1u);
    UITextButton* link = viewer->m_links[0];
    EXPECT_EQ(link->m_id, 391);
    EXPECT_EQ(link->m_value, 0); // the first row holding the label
    EXPECT_EQ(link->m_underlined, 0);
    EXPECT_EQ(link->m_y, 3);
    // Message 7 scrolls by a number of rows and returns how far the view really moved. Here +2
    // makes row 2 the first, -1 brings it to row 1 with the link in row 0 still hidden, and -5 is
    // cut to -1 because row 0 is the limit.
    EXPECT_EQ(viewer->SendMsg(viewer->m_vBar, 7, 2, 0, 0, 0), 2);
    EXPECT_EQ(link->m_show, 0);
    // Hiding is not enough: the button is disabled as well, and both flags have to be reversed
    // when its row comes back.
    EXPECT_EQ(link->m_disabled, 1);
    EXPECT_EQ(viewer->SendMsg(viewer->m_vBar, 7, -1, 0, 0, 0), -1);
    EXPECT_EQ(link->m_show, 0);
    EXPECT_EQ(viewer->SendMsg(viewer->m_vBar, 7, -5, 0, 0, 0), -1); // rows really moved
    EXPECT_EQ(link->m_show, 1);
    EXPECT_EQ(link->m_disabled, 0);
    EXPECT_EQ(link->m_y, 3);
    // Message 19 without arguments moves the view one row down.
    viewer->SendMsg(nullptr, 19, 0, 0, 0, 0);
    EXPECT_EQ(viewer->m_firstRow, 1);
    viewer->ClearItems();
    EXPECT_TRUE(viewer->m_links.empty());
    // Link buttons are child windows of the viewer, so clearing has to remove them there too and
    // not just from m_links.
    EXPECT_EQ(viewer->m_children.size(), 2u); // the two bars
}

// The parameters of one navigation link and the request a click on it should build.
struct NaviCase {
    const char* params;
    int kind, options, flag;
    const char* second;
};

TEST(TextViewer, NavigationClicksBuildKindOptionsAndFlag) {
    // After map, x and y come kind, options, flag and a second name. The options are read as
    // binary digits: 101 gives 5, 11 gives 3, 100 gives 4. The flag is 0 when its parameter is "1"
    // and 1 for "0", "x" or nothing. With just three parameters, kind is 2 and options 5.
    const NaviCase cases[] = {
        {"prt_fild08,100,200", 2, 5, 1, ""},
        {"prt_fild08,100,200,1,101,0,Poring", 1, 5, 1, "Poring"},
        {"prt_fild08,100,200,3,11,1", 3, 3, 0, ""},
        {"prt_fild08,100,200,0,100,0", 0, 4, 1, ""},
        {"prt_fild08,100,200,4,0,x", 4, 0, 1, ""},
    };
    for (const NaviCase& c : cases) {
        SCOPED_TRACE(c.params);
        UIWindow root;
        UITextViewer* viewer = MakeViewer<UITextViewer>(root);
        const std::string text = std::string("<NAVI>go<INFO>") + c.params + "</INFO></NAVI>";
        Send(viewer, text.c_str(), 0);
        ASSERT_EQ(viewer->m_links.size(), 1u);
        // Emptied before each click, so a request left by the previous row cannot satisfy the
        // checks.
        g_naviMgr->m_lastRequest = NaviRequest{};
        UITextButton* link = viewer->m_links[0];
        // The click is sent as the button would send it, with the button as sender. The viewer
        // looks for the parameters on that sender.
        viewer->SendMsg(link, 98, link->m_id, link->m_value, 0, 0);
        const NaviRequest& t = g_naviMgr->m_lastRequest;
        EXPECT_EQ(t.map, "prt_fild08");
        EXPECT_EQ(t.x, 100);
        EXPECT_EQ(t.y, 200);
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.options, c.options);
        EXPECT_EQ(t.flag, c.flag);
        EXPECT_EQ(t.secondName, c.second);
    }
    // A link without parameters, and a click from a window that is no link, do nothing.
    UIWindow root;
    UITextViewer* viewer = MakeViewer<UITextViewer>(root);
    Send(viewer, "<NAVI>go</NAVI>", 0);
    g_naviMgr->m_lastRequest = NaviRequest{};
    viewer->SendMsg(viewer->m_links[0], 98, 391, 0, 0, 0);
    // The id is right but the sender is the scroll bar, which has no parameters. The viewer has to
    // recognise its own links and not rely on the number.
    viewer->SendMsg(viewer->m_vBar, 98, 391, 0, 0, 0);
    EXPECT_EQ(g_naviMgr->m_lastRequest.map, "");
}

TEST(TextViewer, ColoursCarryAcrossRowsScrolledOutOfView) {
    UIWindow root;
    UITextViewer* viewer = MakeViewer<UITextViewer>(root, 200, 36); // 2 rows
    viewer->m_backRgbViewer[0] = viewer->m_backRgbViewer[1] = viewer->m_backRgbViewer[2] = 255;
    // The colour code stands in the first row alone. After scrolling by one, that row is above the
    // view, yet the colour it set must still apply.
    Send(viewer, "^0000FFblue\rWWWW\rWWWW", 50, 1);
    viewer->SendMsg(nullptr, 7, 1, 0, 0, 0);
    viewer->OnDraw();
    // The point (100, 30) is taken as background, since the short words do not reach it. A pixel
    // counts when it differs from that and is not black. The area scanned lies inside the first of
    // the two 18-pixel rows.
    int coloured = 0;
    for (int y = 4; y < 18; ++y)
        for (int x = 3; x < 60; ++x)
            coloured += At(*viewer, x, y) == At(*viewer, 100, 30) ? 0 : At(*viewer, x, y) != 0;
    EXPECT_GT(coloured, 0); // the first shown row is drawn in the blue of the row above
}

struct RichCase {
    const char* text;
    std::vector<std::vector<std::string>> rows; // element texts per row
};

TEST(TextViewEX, RichTextBecomesRowsOfElements) {
    // Words split at spaces, and a tagged run forms one element up to its end mark or, without
    // one, to the end of the text. A single LF between words acts like a space, while of two in a
    // row the second becomes an element that opens a new row. Empty text still gives one empty
    // row.
    const RichCase cases[] = {
        {"ab cd<color= FF0000 >red<\\end> ef", {{"ab", "cd", "red", "ef"}}},
        {"<a>x<\\end>   <b>y<\\end>", {{"x", "y"}}},
        {"one\n\ntwo", {{"one"}, {"\n", "two"}}},
        {"one\ntwo\r\n", {{"one", "two\r"}, {"\n"}}}, // a final LF after a word
        {"open<color= FF0000 >never ended", {{"open", "never ended"}}},
        {"", {{}}},
    };
    for (const RichCase& c : cases) {
        SCOPED_TRACE(c.text);
        UIWindow root;
        UITextViewEX* viewer = MakeViewer<UITextViewEX>(root, 300, 90);
        EXPECT_EQ(viewer->m_rowHeight, 21);
        Send(viewer, c.text, 0);
        // The rows are copied into plain strings so that a whole layout can be compared at once.
        std::vector<std::vector<std::string>> rows;
        for (const auto& row : viewer->m_richRows) {
            rows.emplace_back();
            for (const UIString* e : row)
                rows.back().push_back(e->GetText());
        }
        EXPECT_EQ(rows, c.rows);
    }
}

TEST(TextViewEX, WordsAreFivePixelsApartAndRunsGlue) {
    UIWindow root;
    UITextViewEX* viewer = MakeViewer<UITextViewEX>(root, 300, 90);
    Send(viewer, "ab cd<color= FF0000 >red<\\end> ef", 0);
    ASSERT_EQ(viewer->m_elements.size(), 4u);
    // The positions checked below are read after drawing, which places the elements for the
    // current scroll position.
    viewer->OnDraw();
    const auto& e = viewer->m_elements;
    EXPECT_EQ(e[0]->m_x, 0);
    EXPECT_EQ(e[0]->m_y, 7);
    EXPECT_EQ(e[1]->m_x, Width("ab") + 5);
    // No space stood between "cd" and the tag, so the run follows without the 5-pixel gap. A space
    // did come before "ef", so that one gets the gap and no glue.
    EXPECT_EQ(e[2]->m_x, e[1]->m_x + Width("cd")); // touching the word before
    EXPECT_EQ(e[2]->m_red, 255);
    EXPECT_EQ(e[3]->m_x, e[2]->m_x + Width("red") + 5);
    EXPECT_EQ(e[3]->m_glue, 0);
    for (const UIString* s : e)
        EXPECT_EQ(s->m_show, 1);
}

TEST(TextViewEX, ARowEndsBeforeTheElementThatOverflows) {
    UIWindow root;
    const int w = Width("aaaa");
    // Two words fit when 2 (w + 5) + 15 <= width.
    UITextViewEX* viewer = MakeViewer<UITextViewEX>(root, 2 * (w + 5) + 15, 90);
    Send(viewer, "aaaa aaaa aaaa", 0);
    ASSERT_EQ(viewer->m_richRows.size(), 2u);
    EXPECT_EQ(viewer->m_richRows[0].size(), 2u);
    EXPECT_EQ(viewer->m_richRows[1].size(), 1u);
    viewer->OnDraw();
    // Second row: 7 + 21 = 28, the row height being 21. Once scrolled by one row it takes the
    // first row's place at y = 7, and the elements above it are hidden.
    EXPECT_EQ(viewer->m_elements[2]->m_y, 28);
    viewer->SendMsg(nullptr, 7, 1, 0, 0, 0);
    viewer->OnDraw();
    EXPECT_EQ(viewer->m_elements[0]->m_show, 0);
    EXPECT_EQ(viewer->m_elements[2]->m_y, 7);

    UIWindow narrow;
    UITextViewEX* tight = MakeViewer<UITextViewEX>(narrow, 10, 90);
    Send(tight, "aaaa", 0);
    // The element moves on although the row before it is empty, and it is then accepted there
    // despite being too wide. Otherwise the layout would go on adding rows without end.
    ASSERT_EQ(tight->m_richRows.size(), 2u);
    EXPECT_TRUE(tight->m_richRows[0].empty()); // the first element is already too wide
}

} // namespace

namespace {

// The addresses handed to the opener, in order. It is global because the opener is a plain
// function without a place for state.
std::vector<std::string> g_opened;

// Takes the place of the real opener, so no browser is started by the tests. Returning true
// reports success to the caller.
bool RecordOpen(const std::string& address) {
    g_opened.push_back(address);
    return true;
}

// The INFO part of a web link, whether a click on it opens a page, and whether the browser window
// then has its address bar.
struct WebCase {
    const char* info;
    bool opened;
    bool addressBar;
};

// A mode that does nothing when updated, used as the inner mode that BoxAnswerMode wraps.
class IdleMode : public CMode {
public:
    void OnUpdate() override {}
};

// A click on a link, its box answered; the texts the boxes showed.
std::vector<std::string> ClickLink(UITextViewer* viewer, int answer) {
    IdleMode idle;
    BoxAnswerMode box(&idle, answer);
    CMode* saved = g_modeMgr.m_curMode;
    // The answering mode is a local object, so the previous mode has to be put back before
    // returning or the manager would keep a dangling pointer. The viewer needs at least one link.
    // The answer 141 stands for Yes, and 142 declines.
    g_modeMgr.m_curMode = &box;
    viewer->SendMsg(viewer->m_links[0], 98, 390, 0, 0, 0);
    g_modeMgr.m_curMode = saved;
    return box.m_texts;
}

TEST(TextViewer, WebClicksOpenOnlyWebAddressesInTheBrowser) {
    platform::SetWebAddressOpener(RecordOpen);
    // An address opens when it begins with http or https and holds no space. Other schemes, an
    // empty address and one with a space do not. Odd sizes such as 99999999 and -5 do not stop a
    // page from opening. The address bar follows the fourth parameter: 1 and 2 show it, a missing
    // one does not.
    const WebCase cases[] = {
        {"https://example.org/a?b=1,400,300,1", true, true},
        {"http://example.org,400,300", true, false},
        {"javascript:alert(1),400,300", false, false},
        {"file:///etc/passwd", false, false},
        {"https://evil.example/ --flag", false, false},
        {",400,300", false, false},
        {"https://example.org,99999999,-5,2", true, true},
    };
    for (const WebCase& c : cases) {
        SCOPED_TRACE(c.info);
        // Both the log and the browser are renewed for each row, so the counts below belong to one
        // click.
        g_opened.clear();
        ASSERT_NE(g_windowMgr.OpenWebBrowser(1, 1), nullptr); // links use the open browser
        UIWindow root;
        UITextViewer* viewer = MakeViewer<UITextViewer>(root);
        const std::string text = std::string("see <URL>here<INFO>") + c.info + "</INFO></URL>";
        Send(viewer, text.c_str(), 0);
        ASSERT_EQ(viewer->m_links.size(), 1u);
        // Server text chose the address: the box shows it before anything opens.
        EXPECT_EQ(ClickLink(viewer, 141).size(), c.opened ? 1u : 0u);
        EXPECT_EQ(g_opened.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            // The opener must get the same address the link holds, without the sizes and the flag
            // that followed it.
            EXPECT_EQ(g_opened[0], viewer->m_links[0]->GetParam(0));
            EXPECT_EQ(g_windowMgr.m_webBrowser->m_addressBar, c.addressBar);
        }
        g_windowMgr.CloseWebBrowser();
    }
    // Without an open browser the manager makes one, and the page opens in the user's browser.
    g_opened.clear();
    ASSERT_EQ(g_windowMgr.m_webBrowser, nullptr);
    UIWindow root;
    UITextViewer* viewer = MakeViewer<UITextViewer>(root);
    Send(viewer, "<URL>here<INFO>https://example.org</INFO></URL>", 0);
    // Without Yes nothing opens and no browser is made.
    EXPECT_EQ(ClickLink(viewer, 142), std::vector<std::string>{"https://example.org"});
    EXPECT_TRUE(g_opened.empty());
    EXPECT_EQ(g_windowMgr.m_webBrowser, nullptr);
    ClickLink(viewer, 141);
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0], "https://example.org");
    EXPECT_NE(g_windowMgr.m_webBrowser, nullptr);
    g_windowMgr.CloseWebBrowser();
    // The opener is global, so the recorder is taken out again before other tests run.
    platform::SetWebAddressOpener(nullptr);
}

} // namespace
