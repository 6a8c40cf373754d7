// The homunculus and mercenary windows: their tables, renaming once, the requests of their
// buttons, and the bars bound to the session.

#include "ui/windows/character/companion_info_wnds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "session/game_session.h"
#include "support/box_answer_mode.h"
#include "support/enter_key_mode.h"
#include "support/ui_pictures.h"
#include "text/msg_string.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"

namespace {

// One message as the mode received it. Only the first argument is kept, and the defaulted
// comparison lets a test match a whole list of calls at once.
struct Call {
    int message;
    intptr_t a;
    std::string text;
    bool operator==(const Call&) const = default;
};

// Takes the place of the current mode, so requests the windows send end up in a list instead of
// being acted on.
class RecordingMode : public CMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        Call call{message, a, {}};
        // For a rename the argument is the address of the name. The text is copied at once, since
        // the buffer belongs to the sender and may be gone when the test looks, and the address is
        // zeroed so that expected calls can be written without it.
        if (message == MM_REQ_RENAME_HOMUN && a) {
            call.text = reinterpret_cast<const char*>(a);
            call.a = 0;
        }
        m_calls.push_back(call);
        return 0;
    }
    std::vector<Call> m_calls;
};

// Sets up a session with homunculus 700, named Lif, and mercenary 800, and makes m_mode the
// current mode. The tests send commands to the windows and then look in three places: the calls in
// m_mode, the session fields, and the windows the manager still holds.
class CompanionWindows : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        for (const char* b : {"btn_rewrite.bmp", "btn_del.bmp", "btn_skill.bmp", "btn_feed.bmp",
                              "btn_fired.bmp"})
            Picture(b, 20, 18, 0x00FF00);
        PatternPicture("colorchip.bmp", 128, 128);
        Mount();
        g_windowMgr.SetSize(640, 480);
        // m_mode dies with the fixture, so the previous mode is kept and has to be put back in
        // TearDown.
        m_saved = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = &m_mode;
        g_session.m_homunId = 700;
        g_session.m_merId = 800;
        // The whole buffer is cleared first, so nothing of a longer earlier name remains behind
        // "Lif".
        std::memset(g_session.m_homunName, 0, sizeof g_session.m_homunName);
        std::strcpy(g_session.m_homunName, "Lif");
        g_session.m_homunStatus = {};
        g_session.m_merceStatus = {};
        // Simple windows stand in for the skill lists.
        for (int id : {kHomunSkillListWnd, kMerSkillListWnd})
            SetCatalogueFactory(id, []() -> UIWindow* { return new (std::nothrow) UIWindow(); });
    }
    void TearDown() override {
        // Windows are removed before the mode and the session values, because their bars point
        // straight into g_session.
        g_windowMgr.RemoveAllWindows();
        for (int id : {kHomunSkillListWnd, kMerSkillListWnd})
            SetCatalogueFactory(id, nullptr);
        g_modeMgr.m_curMode = m_saved;
        // -1 means no companion; deleting or dismissing one leaves the same value.
        g_session.m_homunId = g_session.m_merId = -1;
        std::memset(g_session.m_homunName, 0, sizeof g_session.m_homunName);
        g_session.m_homunStatus = {};
        g_session.m_merceStatus = {};
        g_session.ClearHomunculusInfo();
        g_session.ClearMercenaryInfo();
        UIPictureTest::TearDown();
    }
    RecordingMode m_mode;
    CMode* m_saved = nullptr;
};

TEST_F(CompanionWindows, TablesOfWordsTitlesAndTheEighthValue) {
    struct Case {
        int value, text;
    };
    // The rows sit on the edges of the ranges: 3 is the last value of text 1022, 4 and 10 share
    // 1021, 11 begins 672, and 910 and 911 separate 674 from 675. Values outside 0 to 1000, such
    // as -1 and 1001, get 676. Only the first row names Case, which fixes the type for the rest.
    for (const Case& c : {Case{3, 1022}, {4, 1021}, {10, 1021}, {11, 672}, {910, 674}, {911, 675},
                          {1000, 675}, {1001, 676}, {-1, 676}})
        EXPECT_EQ(UIHomunInfoWnd::IntimacyTextId(c.value), c.text) << c.value;
    // The titles come in runs of ten jobs: 6017 to 6026 give 1181 and 6027 to 6036 give 1183,
    // while 6037 starts 1182. Jobs outside the runs, 6047 and 0 here, fall back to 1367.
    for (const Case& c : {Case{6026, 1181}, {6017, 1181}, {6027, 1183}, {6036, 1183},
                          {6037, 1182}, {6047, 1367}, {0, 1367}})
        EXPECT_EQ(UIMerInfoWnd::TitleTextId(c.value), c.text) << c.value;
    EXPECT_EQ(UICompanionInfoWnd::ShownStatus8(1500), 50);
    // Beyond the end of the scale the result is 0, not a negative number.
    EXPECT_EQ(UICompanionInfoWnd::ShownStatus8(2001), 0);
}

TEST_F(CompanionWindows, TheContractEndIsLocalTimeThroughItsFourConversions) {
    const char* saved = std::getenv("TZ");
    // The text is copied because setenv may invalidate what getenv returned. Afterwards the saved
    // pointer serves only to tell whether TZ was set at all.
    const std::string before = saved ? saved : "";
    setenv("TZ", "UTC", 1);
    // tzset makes the C library take up the new TZ, so local time equals UTC and the expected hour
    // doesn't depend on the machine.
    tzset();
    const time_t end = 1767225600 + 3 * 3600 + 7 * 60; // 2026-01-01 03:07 UTC
    EXPECT_EQ(UIMerInfoWnd::ContractEndText("%m/%d %H:%M", end), "01/01 03:07");
    // Anything else stays as written, never handed to a formatter.
    EXPECT_EQ(UIMerInfoWnd::ContractEndText("%s%n%Y %M", end), "%s%n%Y 07");
    // A percent sign at the very end has no letter after it; it must be kept, and nothing beyond
    // the string may be read.
    EXPECT_EQ(UIMerInfoWnd::ContractEndText("end %", end), "end %");
    // A TZ that was unset is removed again rather than set to an empty string, which is a
    // different setting.
    if (saved)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(CompanionWindows, TheBarsReadTheSessionsValues) {
    auto* homun = dynamic_cast<UIHomunInfoWnd*>(g_windowMgr.MakeWindow(kHomunInfoWnd));
    auto* merce = dynamic_cast<UIMerInfoWnd*>(g_windowMgr.MakeWindow(kMerInfoWnd));
    ASSERT_NE(homun, nullptr);
    ASSERT_NE(merce, nullptr);
    // Addresses are compared, not values: the bars keep pointers into g_session and so follow
    // later changes without being told. The arrays hold current and maximum side by side, HP in 0
    // and 1, SP in 2 and 3.
    EXPECT_EQ(homun->m_hpBar->m_current, &g_session.m_homunInfo[0]);
    EXPECT_EQ(homun->m_hpBar->m_maximum, &g_session.m_homunInfo[1]);
    EXPECT_EQ(homun->m_spBar->m_current, &g_session.m_homunInfo[2]);
    EXPECT_EQ(homun->m_expBar->m_current, &g_session.m_homunStatus.exp);
    // The experience bar has its warning switched off, while the fullness bar below keeps it.
    EXPECT_EQ(homun->m_expBar->m_noWarning, 1);
    EXPECT_EQ(homun->m_fullnessBar->m_maximum, &g_session.m_homunInfo[5]);
    EXPECT_EQ(homun->m_fullnessBar->m_noWarning, 0);
    EXPECT_EQ(merce->m_hpBar->m_current, &g_session.m_merInfo[0]);
    EXPECT_EQ(merce->m_spBar->m_maximum, &g_session.m_merInfo[3]);
    // Drawing reads the session each time, with or without an accessory.
    g_session.m_homunInfo[0] = 40;
    g_session.m_homunInfo[1] = 80;
    homun->OnDraw();
    merce->OnDraw();
}

TEST_F(CompanionWindows, AHomunculusNameIsTakenOnceWithinTwentyThreeBytes) {
    auto* homun = dynamic_cast<UIHomunInfoWnd*>(g_windowMgr.MakeWindow(kHomunInfoWnd));
    ASSERT_NE(homun, nullptr);
    EXPECT_EQ(std::string(homun->m_nameEdit->GetText()), "Lif");
    EXPECT_EQ(homun->m_nameEdit->m_x, 135);
    {
        // The box mode answers the question with the given button and passes requests on to
        // m_mode. 141 is Yes and 142 is No.
        BoxAnswerMode box(&m_mode, 141);
        g_modeMgr.m_curMode = &box;
        // 24 bytes is one too many. Even with a Yes waiting, just message 938 appears and no
        // request is sent.
        homun->m_nameEdit->SetText(std::string(24, 'h').c_str());
        homun->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
        // The box mode ends with this block, so the current mode has to be switched back before
        // that.
        g_modeMgr.m_curMode = &m_mode;
        EXPECT_EQ(box.m_texts, (std::vector<std::string>{GetMsgStr(938)}));
        EXPECT_TRUE(m_mode.m_calls.empty());
    }
    const std::string name(23, 'h');
    BoxAnswerMode box(&m_mode, 141);
    g_modeMgr.m_curMode = &box;
    homun->m_nameEdit->SetText(name.c_str());
    homun->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    g_modeMgr.m_curMode = &m_mode;
    EXPECT_EQ(m_mode.m_calls, (std::vector<Call>{{MM_REQ_RENAME_HOMUN, 0, name}}));
    // The flag records that the one rename is used up. The edit field and its button then move to
    // x = -100, out of reach, where the field stood at 135 before.
    EXPECT_EQ(g_session.m_homunStatus.flags, 1);
    EXPECT_EQ(std::string(g_session.m_homunName), name);
    EXPECT_EQ(homun->m_nameEdit->m_x, -100);
    EXPECT_EQ(homun->m_renameButton->m_x, -100);
}

TEST_F(CompanionWindows, FeedDeleteAndDismissAskFirst) {
    auto* homun = dynamic_cast<UIHomunInfoWnd*>(g_windowMgr.MakeWindow(kHomunInfoWnd));
    ASSERT_NE(homun, nullptr);
    // The skill list is opened first so that deleting the homunculus can be seen to close it as
    // well.
    homun->SendMsg(nullptr, kWndMsgCommand, 243, 0, 0, 0);
    EXPECT_NE(g_windowMgr.GetWindow(kHomunSkillListWnd), nullptr);
    // No comes first, then Yes. A single feed request in the list afterwards shows that the No
    // sent nothing.
    for (const int answer : {142, 141}) {
        BoxAnswerMode box(&m_mode, answer);
        g_modeMgr.m_curMode = &box;
        homun->SendMsg(nullptr, kWndMsgCommand, 244, 0, 0, 0);
        g_modeMgr.m_curMode = &m_mode;
    }
    EXPECT_EQ(m_mode.m_calls, (std::vector<Call>{{MM_REQ_HOMUN_MENU, 1, {}}}));
    // A non-zero value, so that its return to 0 shows the session's data was cleared.
    g_session.m_homunInfo[0] = 55;
    {
        BoxAnswerMode box(&m_mode, 141);
        g_modeMgr.m_curMode = &box;
        homun->SendMsg(nullptr, kWndMsgCommand, 245, 0, 0, 0);
        g_modeMgr.m_curMode = &m_mode;
        EXPECT_EQ(box.m_texts, (std::vector<std::string>{GetMsgStr(955)}));
    }
    EXPECT_EQ(m_mode.m_calls.back(), (Call{MM_REQ_HOMUN_MENU, 2, {}}));
    // Deletion takes the info window out of the manager, so homun must not be used from here on.
    EXPECT_EQ(g_windowMgr.GetWindow(kHomunInfoWnd), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(kHomunSkillListWnd), nullptr);
    EXPECT_EQ(g_session.m_homunInfo[0], 0);
    EXPECT_EQ(g_session.m_homunId, -1);

    auto* merce = dynamic_cast<UIMerInfoWnd*>(g_windowMgr.MakeWindow(kMerInfoWnd));
    ASSERT_NE(merce, nullptr);
    merce->SendMsg(nullptr, 0, 0, 0, 0, 0); // Enter is ignored
    merce->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0); // only a redraw
    EXPECT_EQ(g_windowMgr.GetWindow(kMerInfoWnd), merce);
    BoxAnswerMode box(&m_mode, 141);
    g_modeMgr.m_curMode = &box;
    merce->SendMsg(nullptr, kWndMsgCommand, 304, 0, 0, 0);
    g_modeMgr.m_curMode = &m_mode;
    EXPECT_EQ(box.m_texts, (std::vector<std::string>{GetMsgStr(1370)}));
    // The mercenary uses its own message, again with 2 for ending the contract. Window and id go
    // in the same step, without waiting for a reply.
    EXPECT_EQ(m_mode.m_calls.back(), (Call{MM_REQ_MERC_COMMAND, 2, {}}));
    EXPECT_EQ(g_windowMgr.GetWindow(kMerInfoWnd), nullptr);
    EXPECT_EQ(g_session.m_merId, -1);
}

// Enter on every question of these windows answers No: nothing is renamed, fed, deleted or
// dismissed by a key pressed for something else.
TEST_F(CompanionWindows, EnterOnEveryQuestionAnswersNo) {
    // The Enter key needs a real main window here. PumpMessages handles what its creation queued
    // before the first box opens.
    ASSERT_EQ(CreateMainWindow(nullptr, SW_SHOW), 1);
    PumpMessages();
    auto* homun = dynamic_cast<UIHomunInfoWnd*>(g_windowMgr.MakeWindow(kHomunInfoWnd));
    ASSERT_NE(homun, nullptr);
    auto press = [&](UIWindow* w, int command) {
        // EXPECT is used rather than ASSERT, so one unanswered question doesn't hide the results
        // of the others, and the text names the command that failed.
        EXPECT_TRUE(EnterKeyMode::AnswerWithEnter(&m_mode, *w, kWndMsgCommand, command))
            << command << ": no box, or the key did not answer it";
    };
    homun->m_nameEdit->SetText("Vanil");
    press(homun, 138); // rename
    press(homun, 244); // feed
    press(homun, 245); // delete
    // All three answers are judged together: no request left, and name, flag, window and id are as
    // SetUp made them.
    EXPECT_TRUE(m_mode.m_calls.empty());
    EXPECT_EQ(std::string(g_session.m_homunName), "Lif");
    EXPECT_EQ(g_session.m_homunStatus.flags, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kHomunInfoWnd), homun);
    EXPECT_EQ(g_session.m_homunId, 700);
    auto* merce = dynamic_cast<UIMerInfoWnd*>(g_windowMgr.MakeWindow(kMerInfoWnd));
    ASSERT_NE(merce, nullptr);
    press(merce, 304); // dismiss
    EXPECT_TRUE(m_mode.m_calls.empty());
    EXPECT_EQ(g_windowMgr.GetWindow(kMerInfoWnd), merce);
    EXPECT_EQ(g_session.m_merId, 800);
    // Windows go before the main window is destroyed, so TearDown finds none left.
    g_windowMgr.RemoveAllWindows();
    DestroyMainWindow();
}

TEST_F(CompanionWindows, AnInvalidRectangleIsReset) {
    auto* merce = dynamic_cast<UIMerInfoWnd*>(g_windowMgr.MakeWindow(kMerInfoWnd));
    ASSERT_NE(merce, nullptr);
    // 500 + 280 = 780 reaches past the screen width of 640. The place is reset as a whole: y
    // becomes 100 although 10 would have fitted.
    WndRectInfo rect{500, 10, 280, 180, {}};
    merce->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(&rect), 0, 0, 0);
    // The correction is written into the caller's record as well as to the window. The window
    // stays bound to this local variable, hence its removal before the function ends.
    EXPECT_EQ(rect.x, 150);
    EXPECT_EQ(rect.y, 100);
    EXPECT_EQ(merce->m_x, 150);
    g_windowMgr.RemoveAllWindows(); // before the record goes
}

} // namespace
