/*
 * Drives the single web browser window through the global window manager and checks which
 * addresses it passes on, how it is sized, and how the exclusive mouse is lent and returned. The
 * fixture swaps the platform's opener for a recorder and the focus query for a flag, so a test
 * changes the flag, runs the manager's frame and reads the outcome from shared globals. After each
 * test the fixture closes the browser and removes these hooks. One test runs a real opener script
 * instead, and the last covers links from the server, which pass through a confirmation box first.
 */
#include "ui/windows/quest/browser/web_browser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/mouse_device.h"
#include "common/client_locale.h"
#include "platform/shell/process.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "support/box_answer_mode.h"
#include "support/temp_folder.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

std::vector<std::string> g_opened;

// Returns true so that Navigate sees a successful open; nothing leaves the test process.
bool RecordOpen(const std::string& address) {
    g_opened.push_back(address);
    return true;
}

bool g_focused = true;
bool Focused() {
    return g_focused;
}

class IdleMode : public CMode {
public:
    void OnUpdate() override {}
};

class WebBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        g_opened.clear();
        // A browser still open would be handed back by OpenWebBrowser with its old size. Closing
        // can also change MouseExclusive, so it happens before that value is saved below.
        g_windowMgr.CloseWebBrowser();
        g_windowMgr.SetSize(800, 600);
        platform::SetWebAddressOpener(RecordOpen);
        CWebBrowser::s_gameHasFocus = Focused;
        g_focused = true;
        m_savedCodePage = g_codePage;
        // Both the length check and the text given to the opener depend on the code page, so it is
        // fixed for the tests.
        g_codePage = 949;
        m_savedExclusive = g_session.MouseExclusive;
        g_session.MouseExclusive = 0;
    }
    void TearDown() override {
        // Closing comes first because it may set MouseExclusive back to 1, which the saved value
        // then overwrites.
        g_windowMgr.CloseWebBrowser();
        platform::SetWebAddressOpener(nullptr);
        platform::SetWebOpenerProgram("");
        CWebBrowser::s_gameHasFocus = nullptr;
        g_codePage = m_savedCodePage;
        g_session.MouseExclusive = m_savedExclusive;
    }
    int m_savedCodePage = 0;
    uint8_t m_savedExclusive = 1;
};

TEST_F(WebBrowser, OnlyShortHttpAndHttpsAddressesWithoutControlBytes) {
    const std::string host = "http://example.org/";
    // The host part is 19 bytes, so 228 letters fill the address to 247 characters, the longest
    // accepted. The Korean address has 248 bytes but still 247 characters; one more letter makes
    // 248 characters and is refused.
    const std::string longest = host + std::string(247 - host.size(), 'a');
    // Two bytes of code page 949 are one character of the page.
    const std::string korean = host + std::string(246 - host.size(), 'a') + "\xB0\xA1";
    // The 0x01 case is written as two literals because a hex escape takes in the hex digits after
    // it, so "\x01b" would be read as one character.
    const struct {
        std::string address;
        bool ok;
    } cases[] = {
        {"http://a", true},
        {"https://b", true},
        {"HTTPS://b/c?d=1", true},
        {"ftp://c", false},
        {"javascript:", false},
        {"javascript:alert(1)", false},
        {longest, true},
        {longest + "a", false},
        {korean, true},
        {korean + "a", false},
        {"http://a\x01"
         "b",
         false},
        {"http://a\x7F", false},
        {"http://a\tb", false},
        {"", false},
    };
    CWebBrowser* browser = g_windowMgr.OpenWebBrowser(400, 300);
    ASSERT_NE(browser, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        g_opened.clear();
        EXPECT_EQ(IsWebPageAddress(c.address.c_str()), c.ok);
        // Navigate has to agree with the plain check, and a refused address must not reach the
        // opener.
        EXPECT_EQ(browser->Navigate(c.address.c_str()), c.ok);
        EXPECT_EQ(g_opened.size(), c.ok ? 1u : 0u);
    }
    EXPECT_FALSE(IsWebPageAddress(nullptr));
    // The opener gets the address as the desktop reads text.
    g_opened.clear();
    ASSERT_TRUE(browser->Navigate(korean.c_str()));
    // The bytes B0 A1 are U+AC00 in code page 949, which is EA B0 80 in UTF-8.
    EXPECT_EQ(g_opened, std::vector<std::string>{host + std::string(246 - host.size(), 'a') +
                                                 "\xEA\xB0\x80"});
}

TEST_F(WebBrowser, TheAddressIsOneArgumentOfTheOpenerAndNoShellSeesIt) {
    // With the recorder removed, Navigate goes through the opener program set below.
    platform::SetWebAddressOpener(nullptr);
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string script = folder.File("opener");
    const std::string out = folder.File("argv");
    {
        std::ofstream file(script);
        // Every argument on its own line, written whole before the file gets its name.
        file << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out
             << ".tmp'\nmv '" << out << ".tmp' '" << out << "'\n";
    }
    // A file created by ofstream has no execute permission, and without it the script could not be
    // started.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    platform::SetWebOpenerProgram(script);
    // The semicolon, ampersand, $(id), backquotes, pipe and > all mean something to a shell. They
    // must arrive unchanged, and an address split into several arguments would show up as extra
    // lines.
    const std::string address = "https://example.org/a?b=1;touch%20x&c=$(id)`id`|x>y";
    CWebBrowser* browser = g_windowMgr.OpenWebBrowser(400, 300);
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(browser->Navigate(address.c_str()));
    // The opener runs on its own; give it time to write its one file.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream file(out);
    std::stringstream got;
    got << file.rdbuf();
    EXPECT_EQ(got.str(), address + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("x")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("y")));
}

TEST_F(WebBrowser, OneBrowserWhoseSizeFollowsTheScreenAndTheAddressBar) {
    // Without a renderer the screen is the window manager's.
    struct NoRenderer {
        CRenderer* kept = g_renderer;
        NoRenderer() { g_renderer = nullptr; }
        // Done in the destructor so that the renderer also returns when an ASSERT leaves the test
        // early.
        ~NoRenderer() { g_renderer = kept; }
    } noRenderer;
    const int sw = 800, sh = 600;
    CWebBrowser* browser = g_windowMgr.OpenWebBrowser(sw, sh);
    ASSERT_NE(browser, nullptr);
    // At screen size the page is one pixel smaller each way.
    EXPECT_EQ(browser->m_width, sw - 1);
    EXPECT_EQ(browser->m_height, sh - 1);
    EXPECT_EQ(g_windowMgr.OpenWebBrowser(300, 200), browser); // the open one, size kept
    EXPECT_EQ(browser->m_width, sw - 1);
    browser->ShowAddressBar(true);
    EXPECT_TRUE(browser->m_addressBar);
    EXPECT_EQ(browser->m_width, sw - 1);
    // The bar takes its height from the page, here 599 less kAddressBarHeight, and hiding it gives
    // the height back.
    EXPECT_EQ(browser->m_height, sh - 1 - CWebBrowser::kAddressBarHeight);
    browser->ShowAddressBar(false);
    EXPECT_EQ(browser->m_height, sh - 1);
    browser->Resize(400, 300);
    EXPECT_EQ(browser->m_width, 400);
    EXPECT_EQ(browser->m_height, 300);
    browser->m_pageWidth = 10; // the page went its own way
    g_windowMgr.OnProcess();   // the manager's frame sizes it back
    EXPECT_EQ(browser->m_pageWidth, 400);
    EXPECT_FALSE(browser->IsBrowserWindow(nullptr));
    EXPECT_FALSE(browser->IsBrowserWindow(reinterpret_cast<HWND>(0x1234)));
    g_windowMgr.CloseWebBrowser();
    EXPECT_EQ(g_windowMgr.m_webBrowser, nullptr);
}

TEST_F(WebBrowser, TheExclusiveMouseIsLentForAPageAndTakenBackWithTheFocus) {
    g_session.MouseExclusive = 1;
    g_mouse.m_x = 123;
    g_mouse.m_y = 45;
    CWebBrowser* browser = g_windowMgr.OpenWebBrowser(400, 300);
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->Navigate("ftp://c")); // a refused page lends nothing
    EXPECT_EQ(g_session.MouseExclusive, 1);
    ASSERT_TRUE(browser->Navigate("https://b"));
    EXPECT_EQ(g_session.MouseExclusive, 0);
    EXPECT_TRUE(browser->m_mouseReleased);
    EXPECT_EQ(g_mouse.m_x, 123);
    EXPECT_EQ(g_mouse.m_y, 45);
    // Still focused: the browser has not come up yet.
    g_windowMgr.OnProcess();
    EXPECT_EQ(g_session.MouseExclusive, 0);
    // The mouse returns only after one frame has seen the focus lost and a later one sees it
    // regained, so OnProcess has to run between the two changes.
    g_focused = false;
    g_windowMgr.OnProcess();
    EXPECT_EQ(g_session.MouseExclusive, 0);
    g_focused = true;
    g_windowMgr.OnProcess();
    EXPECT_EQ(g_session.MouseExclusive, 1);
    EXPECT_FALSE(browser->m_mouseReleased);
    EXPECT_EQ(g_mouse.m_x, 123);
    // Lent again, closing the browser gives it back too.
    ASSERT_TRUE(browser->Navigate("https://b"));
    EXPECT_EQ(g_session.MouseExclusive, 0);
    // No frame has run since the page was opened, so the return of the mouse comes from closing
    // alone.
    g_windowMgr.CloseWebBrowser();
    EXPECT_EQ(g_session.MouseExclusive, 1);
}

TEST_F(WebBrowser, AServerLinkOpensOnlyAfterYesOnABoxShowingTheAddress) {
    IdleMode idle;
    // Here 142 declines and 141 accepts. Declining runs first, while no browser exists, so the
    // null check shows that none was created.
    for (int answer : {142, 141}) {
        SCOPED_TRACE(answer);
        g_opened.clear();
        BoxAnswerMode box(&idle, answer);
        g_modeMgr.m_curMode = &box;
        OpenServerWebLink("https://example.org/page", 400, 300, 1);
        // The box lives for one pass of the loop, so the global pointer to it is cleared before it
        // goes out of scope.
        g_modeMgr.m_curMode = nullptr;
        EXPECT_EQ(box.m_texts, std::vector<std::string>{"https://example.org/page"});
        if (answer == 142) {
            EXPECT_TRUE(g_opened.empty());
            EXPECT_EQ(g_windowMgr.m_webBrowser, nullptr);
        } else {
            EXPECT_EQ(g_opened, std::vector<std::string>{"https://example.org/page"});
            ASSERT_NE(g_windowMgr.m_webBrowser, nullptr);
            EXPECT_TRUE(g_windowMgr.m_webBrowser->m_addressBar);
        }
    }
    // A refused address is not even offered.
    BoxAnswerMode box(&idle, 141);
    g_modeMgr.m_curMode = &box;
    // This box would accept, so an empty text list shows that the address was turned away before
    // the question.
    OpenServerWebLink("javascript:alert(1)", 400, 300, 0);
    g_modeMgr.m_curMode = nullptr;
    EXPECT_TRUE(box.m_texts.empty());
}

} // namespace
