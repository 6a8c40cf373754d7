// The wait window of the login road and the loading window's picture in turn.

#include "ui/windows/account/loading_wnd.h"
#include "ui/windows/account/wait_wnd.h"

#include "account_fixture.h"
#include "platform/code_page_convert.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/bitmap_button.h"

namespace {

using WaitWindow = AccountWindowTest;

// Checks the two windows that cover waiting: the one with a text and a Cancel button, and the
// loading window with its picture and bar. The first is driven by messages and answers only Cancel
// with a request. The second takes its picture from NextLoadingPicture, which works on a global
// list, an index and a random flag. Those globals outlast a test, so the LoadingWindow fixture
// sets them before each test and resets them afterwards.
TEST_F(WaitWindow, ShowsItsTextIgnoresEnterAndEscapeAndCancelGivesUp) {
    auto* w = Make<UIWaitWnd>(6);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->m_viewer, nullptr);
    EXPECT_EQ(w->m_viewer->GetAllText(), "M121");
    EXPECT_EQ(w->m_viewer->m_x, 10);
    EXPECT_EQ(w->m_viewer->m_w, 260);
    EXPECT_EQ(w->m_viewer->m_h, 65);
    w->SetMsg("M122");
    EXPECT_EQ(w->m_viewer->m_rows, std::vector<std::string>{"M122"});

    w->SendMsg(nullptr, 0, 0, 0, 0, 0);
    w->SendMsg(nullptr, 1, 0, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_requests.empty());

    // The button lies under the text until the login mode brings it to the bottom.
    ASSERT_NE(w->m_cancelButton, nullptr);
    EXPECT_EQ(w->m_cancelButton->m_y, 50);
    // Being first among the children puts the button beneath the text, which covers its y of 50.
    EXPECT_EQ(w->m_children.front(), w->m_cancelButton);
    w->SendMsg(nullptr, 88, 0, 0, 0, 0);
    // Centred in the window's width of 280 and 5 pixels above its bottom at 120: a button 42 wide
    // and 20 high would stand at (119, 95).
    EXPECT_EQ(w->m_cancelButton->m_x, (280 - w->m_cancelButton->m_w) / 2);
    EXPECT_EQ(w->m_cancelButton->m_y, 120 - w->m_cancelButton->m_h - 5);
    w->SendMsg(nullptr, 6, 139, 0, 0, 0);
    EXPECT_EQ(m_mode.m_requests, (std::vector<SeenRequest>{{10021, 0, ""}}));
}

class LoadingWindow : public AccountWindowTest {
protected:
    void SetUp() override {
        AccountWindowTest::SetUp();
        // Only the list is saved, as the tests replace it; the index and the flag simply start and
        // end at 0.
        m_savedImages = g_loadingImages;
        g_loadingImageIndex = 0;
        g_randomLoadingScreen = 0;
    }
    void TearDown() override {
        g_loadingImages = m_savedImages;
        g_loadingImageIndex = 0;
        g_randomLoadingScreen = 0;
        AccountWindowTest::TearDown();
    }
    std::vector<std::string> m_savedImages;
};

TEST_F(LoadingWindow, PicturesComeInTurnWithTheDefaultBetweenRounds) {
    const std::string fallback = CodePageLiteral("유저인터페이스\\loading00.jpg", 949);
    struct Case {
        std::vector<std::string> images;
        std::vector<std::string> shown;
    };
    // The default follows the last picture and restarts the round, so three pictures repeat every
    // four calls. An empty list gives the default each time.
    const Case cases[] = {
        {{"p1", "p2", "p3"}, {"p1", "p2", "p3", fallback, "p1", "p2"}},
        {{"only"}, {"only", fallback, "only"}},
        {{}, {fallback, fallback}},
    };
    for (const Case& c : cases) {
        g_loadingImages = c.images;
        g_loadingImageIndex = 0;
        std::vector<std::string> shown;
        for (size_t i = 0; i < c.shown.size(); ++i)
            shown.push_back(NextLoadingPicture());
        EXPECT_EQ(shown, c.shown);
    }
    // A list that shrank under the index starts the turn again.
    g_loadingImages = {"a"};
    // Index 5 is past a list of one: the default is shown and the index returns to 0, so "a" comes
    // next.
    g_loadingImageIndex = 5;
    EXPECT_EQ(NextLoadingPicture(), fallback);
    EXPECT_EQ(NextLoadingPicture(), "a");
}

TEST_F(LoadingWindow, TheRandomFlagPicksFromTheList) {
    g_randomLoadingScreen = 1;
    g_loadingImages = {"x", "y"};
    for (int i = 0; i < 8; ++i) {
        const std::string picture = NextLoadingPicture();
        EXPECT_TRUE(picture == "x" || picture == "y") << picture;
    }
    // A random pick does not move the index, so the turn is not disturbed.
    EXPECT_EQ(g_loadingImageIndex, 0);
    g_loadingImages.clear();
    // The flag is still set here; with nothing to pick from, the default is used.
    EXPECT_EQ(NextLoadingPicture(), CodePageLiteral("유저인터페이스\\loading00.jpg", 949));
}

TEST_F(LoadingWindow, MadeOnceWithItsBarThatTakesThePercent) {
    g_loadingImages = {"p1", "p2"};
    auto* w = Make<UILoadingWnd>(7);
    ASSERT_NE(w, nullptr);
    // Making the window used up one picture, and the second Make below must not use another.
    EXPECT_EQ(g_loadingImageIndex, 1);
    EXPECT_EQ(Make<UILoadingWnd>(7), w); // found again, no second picture
    EXPECT_EQ(g_loadingImageIndex, 1);
    ASSERT_NE(w->m_bar, nullptr);
    EXPECT_EQ(w->m_bar->m_w, 240);
    EXPECT_EQ(w->m_bar->m_h, 15);
    EXPECT_EQ(w->m_bar->m_percent, 0.0f);
    // The percent travels as the message's first value and reaches the bar unscaled.
    w->SendMsg(nullptr, 17, 42, 0, 0, 0);
    EXPECT_EQ(w->m_bar->m_percent, 42.0f);
    // The press that makes the wait window give up has no effect here.
    w->SendMsg(nullptr, 6, 139, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_requests.empty());
}

} // namespace
