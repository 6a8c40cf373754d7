// The leader's recruiting window and the memo editor on the entered map: the clock counted from
// the registration also across a window made again, the title's level range, the applicant menu's
// requests at the scripted zone peer, the end request that leaves the window open, scrolling, the
// kept place; the memo change's bytes; and the drawn animation read back from the device.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "platform/clock.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "support/box_answer_mode.h"
#include "support/msg_text_overrides.h"
#include "support/test_device.h"
#include "support/ui_pictures.h"
#include "support/zone_map_mode_test.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/party/seek_party_mb_wnd.h"
#include "ui/windows/social/party/seek_party_wnd.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds the bytes expected on the wire: two opcode bytes, low byte first, then the name in a
// zero-filled area of field bytes. field leaves out the opcode, so "ap1" with 24 gives 26 bytes,
// the last 21 of them zero. The name may not be longer than field, as the copy does not check for
// room.
Bytes WithName(uint8_t lo, uint8_t hi, const std::string& name, size_t field) {
    Bytes b(2 + field, 0);
    b[0] = lo;
    b[1] = hi;
    std::copy(name.begin(), name.end(), b.begin() + 2);
    return b;
}

// Both records outlive the windows that use them, so a place left by one test would otherwise
// decide where the next test's window opens.
void ForgetPlaces() {
    SeekPartyWndInfo() = WndRectInfo{};
    SeekPartyMBWndInfo() = WndRectInfo{};
}

// Runs each test on an entered map with a scripted zone peer. The party store, window manager and
// character name are global, so whatever BeforeZoneEntry or a test changes there is put back in
// AfterZoneExit.
class SeekPartyWindows : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        // Short known texts stand in for the message table, so that composed strings can be
        // compared whole: 1754 begins the title "Recruiting - 20~35", and 2038 ends the menu line
        // "(ap1) accept".
        m_texts.Set({{531, "too long"},
                     {1754, "Recruiting"},
                     {2038, ") accept"},
                     {2039, ") deny"},
                     {2040, ") equipment"},
                     {2043, "whisper"}});
        m_savedName = g_session.GetCharName();
        g_session.SetCharName("Leader");
        ForgetPlaces();
        // No recruiting window left open by an earlier map comes back with this one.
        g_isPartyBookingOn = 0;
    }
    // Windows go first: a freed window stores its place, which would undo ForgetPlaces if it came
    // later.
    void AfterZoneExit() override {
        g_windowMgr.RemoveAllWindows();
        PartyListMgr& store = g_session.m_partyListMgr;
        store.m_applicants.clear();
        store.m_recruitLevel = 0;
        store.m_ownAdLevel = 0;
        store.m_ownAdMemo.clear();
        store.m_recruitStartTick = 0;
        g_session.SetCharName(m_savedName.c_str());
        ForgetPlaces();
        g_isPartyBookingOn = 0;
        m_texts.Restore();
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so it has
        // to be checked here before the peer is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Drops what entering the map has sent, so that Sent and AllSent in a test see that test's
        // requests alone.
        AllSent();
    }
    // Gives null both when the manager returns nothing and when the window is of another class, so
    // callers assert on the result before using it.
    static UISeekPartyWnd* MakeSeek() {
        return dynamic_cast<UISeekPartyWnd*>(g_windowMgr.MakeWindow(kSeekPartyWnd));
    }
    // Applicant i gets id 100 + i and the name "ap" plus i. Row 1 is therefore id 101, "ap1",
    // which the menu test looks for in the sent bytes.
    static void Applicants(int n) {
        for (int i = 0; i < n; ++i)
            g_session.m_partyListMgr.AddApplicant(100 + i, 7, 40 + i, "ap" + std::to_string(i));
    }
    // Frames one second and a little apart.
    void Seconds(int n) {
        // Each round runs a single frame, so a once-a-second update happens n times. The extra
        // millisecond gets past a one-second limit whether it is tested with > or >=.
        for (int i = 0; i < n; ++i) {
            m_clock.Advance(1001);
            g_windowMgr.OnProcess();
        }
    }
    MsgTextOverrides m_texts;
    std::string m_savedName;
};

// The times add up as 2002 ms for 2 seconds, 3002 after the gap, 5004 after two more frames and
// 5504 at the end, which still reads 5.
TEST_F(SeekPartyWindows, TheClockCountsFromTheRegistrationAcrossAWindowMadeAgain) {
    g_session.m_partyListMgr.m_recruitStartTick = platform::timeGetTime();
    UISeekPartyWnd* seek = MakeSeek();
    ASSERT_NE(seek, nullptr);
    EXPECT_EQ(seek->ElapsedText(), "00:00:00");
    Seconds(2);
    EXPECT_EQ(seek->ElapsedText(), "00:00:02");
    EXPECT_TRUE(g_windowMgr.DeleteWindow(kSeekPartyWnd));
    // This second passes with no window open. Reading 3 right after the window is made shows that
    // the count comes from m_recruitStartTick in the store and not from the window's own life.
    m_clock.Advance(1000);
    seek = MakeSeek();
    ASSERT_NE(seek, nullptr);
    EXPECT_EQ(seek->ElapsedText(), "00:00:03");
    Seconds(2);
    EXPECT_EQ(seek->ElapsedText(), "00:00:05");
    // A frame within the second changes nothing.
    m_clock.Advance(500);
    g_windowMgr.OnProcess();
    EXPECT_EQ(seek->ElapsedText(), "00:00:05");
}

TEST_F(SeekPartyWindows, TheAnimationRunsThroughItsFramesAndStartsAgain) {
    UISeekPartyWnd* seek = MakeSeek();
    ASSERT_NE(seek, nullptr);
    // The window picks its own kind, so only the range 0 to 4 can be checked here; the loop below
    // sets each kind itself.
    EXPECT_EQ(seek->m_frame, 1);
    EXPECT_GE(seek->m_animKind, 0);
    EXPECT_LT(seek->m_animKind, 5);
    const struct {
        int kind, last;
        const char* path;
    } kinds[] = {
        {0, 5, "seekparty\\type_00\\seekparty_bibibic_00_1.bmp"},
        {1, 5, "seekparty\\type_01\\seekparty_bibibic_01_1.bmp"},
        {2, 17, "seekparty\\type_02\\seekparty_dalgirin_02_1.bmp"},
        {3, 11, "seekparty\\type_03\\seekparty_dalgirin_03_1.bmp"},
        {4, 11, "seekparty\\type_04\\seekparty_boya_04_1.bmp"},
    };
    for (const auto& k : kinds) {
        seek->m_animKind = k.kind;
        seek->m_frame = 1;
        const std::string path = seek->FramePath();
        // Compares the end of the path only, leaving the folder in front of it open. A path
        // shorter than the expected ending makes substr throw, which also fails the test.
        EXPECT_EQ(path.substr(path.size() - std::string(k.path).size()), k.path) << k.kind;
        EXPECT_EQ(seek->LastFrame(), k.last) << k.kind;
        // Placed on the last frame, one second's step goes round to 0. The first run thus begins
        // at frame 1, later ones at 0.
        seek->m_frame = k.last;
        Seconds(1);
        EXPECT_EQ(seek->m_frame, 0) << k.kind;
    }
}

TEST_F(SeekPartyWindows, TheTitleShowsTheLevelRange) {
    // The upper end is the level plus 15, held at 150: 20 gives 35, 135 lands on 150 exactly, and
    // 136 would give 151 but stays at 150.
    const struct {
        int level;
        const char* title;
    } cases[] = {{20, "Recruiting - 20~35"},
                 {135, "Recruiting - 135~150"},
                 {136, "Recruiting - 136~150"},
                 {140, "Recruiting - 140~150"}};
    for (const auto& c : cases) {
        g_session.m_partyListMgr.m_recruitLevel = c.level;
        UISeekPartyWnd* seek = MakeSeek();
        ASSERT_NE(seek, nullptr);
        ASSERT_NE(seek->m_titleText, nullptr);
        EXPECT_EQ(seek->m_titleText->GetText(), c.title);
        // Making the window while it is open returns the same one, so it is deleted for the next
        // level to be read by a new window.
        g_windowMgr.DeleteWindow(kSeekPartyWnd);
    }
}

TEST_F(SeekPartyWindows, ClosingAsksTheServerAndTheWindowStays) {
    UISeekPartyWnd* seek = MakeSeek();
    ASSERT_NE(seek, nullptr);
    // Either code sends the bare two-byte end request, and the manager still holds the same window
    // afterwards.
    for (int code : {155, 139}) {
        seek->SendMsg(nullptr, 6, code, 0, 0, 0);
        EXPECT_EQ(Sent(2), (Bytes{0xE9, 0x08})) << code;
        EXPECT_EQ(g_windowMgr.GetWindow(kSeekPartyWnd), seek);
    }
    // Made again while open, it is the same window, shown.
    seek->SetShow(0);
    EXPECT_EQ(MakeSeek(), seek);
    EXPECT_EQ(seek->m_show, 1);
}

TEST_F(SeekPartyWindows, TheApplicantMenuSendsTheChosenRequest) {
    Applicants(3);
    g_session.m_partyListMgr.AddApplicant(101, 1, 1, "again"); // a known id is not added
    ASSERT_EQ(g_session.m_partyListMgr.GetApplicants().size(), 3u);
    UISeekPartyWnd* seek = MakeSeek();
    ASSERT_NE(seek, nullptr);
    // Rows begin at y 10 and are 30 high, so 45 falls five pixels into row 1.
    seek->OnRBtnUp(20, 10 + 30 + 5);
    ASSERT_EQ(seek->m_selRow, 1);
    ASSERT_NE(g_windowMgr.GetWindow(kMenuWnd), nullptr);
    ASSERT_EQ(seek->m_menuItems.size(), 4u);
    const std::vector<std::pair<std::string, int>> expected = {
        {"(ap1) accept", 53}, {"(ap1) deny", 54}, {"(ap1) equipment", 42}, {"whisper", 6}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seek->m_menuItems[i].text, expected[i].first);
        EXPECT_EQ(seek->m_menuItems[i].kind, expected[i].second);
    }
    // Message 48 carries the position in the menu, not the item's kind. Accepting sends the
    // applicant's name in 24 bytes; denying and equipment send the id in four bytes, low byte
    // first.
    seek->SendMsg(nullptr, 48, 0, 0, 0, 0);
    EXPECT_EQ(Sent(26), WithName(0x29, 0x09, "ap1", 24));
    seek->SendMsg(nullptr, 48, 1, 0, 0, 0);
    EXPECT_EQ(Sent(6), (Bytes{0xF9, 0x08, 101, 0, 0, 0}));
    seek->SendMsg(nullptr, 48, 2, 0, 0, 0);
    EXPECT_EQ(Sent(6), (Bytes{0xD6, 0x02, 101, 0, 0, 0}));
    // The kept copy answers even when the applicant has gone meanwhile.
    g_session.m_partyListMgr.m_applicants.erase(g_session.m_partyListMgr.m_applicants.begin() + 1);
    // Row 1 of the store now holds id 102. The request still naming 101 shows that it is not
    // looked up again by row.
    seek->SendMsg(nullptr, 48, 1, 0, 0, 0);
    EXPECT_EQ(Sent(6), (Bytes{0xF9, 0x08, 101, 0, 0, 0}));
}

// The name field has 24 bytes: 23 characters leave room for a closing zero, 24 do not.
TEST_F(SeekPartyWindows, ANameOfTwentyFourBytesIsRefusedBeforeAnythingIsSent) {
    g_session.m_partyListMgr.AddApplicant(9, 1, 10, std::string(23, 'n'));
    g_session.m_partyListMgr.AddApplicant(10, 1, 10, std::string(24, 'm'));
    UISeekPartyWnd* seek = MakeSeek();
    ASSERT_NE(seek, nullptr);
    CMode* game = g_modeMgr.GetCurMode();
    BoxAnswerMode box(game, 138);
    seek->OnRBtnUp(20, 10 + 30 + 5);
    ASSERT_EQ(seek->m_selRow, 1);
    g_modeMgr.m_curMode = &box;
    seek->SendMsg(nullptr, 48, 0, 0, 0, 0);
    g_modeMgr.m_curMode = game;
    ASSERT_EQ(box.m_texts.size(), 1u);
    EXPECT_EQ(box.m_texts[0], "too long");
    seek->OnRBtnUp(20, 10 + 5);
    seek->SendMsg(nullptr, 48, 0, 0, 0, 0);
    // Only the 23-byte name went out.
    EXPECT_EQ(AllSent(), WithName(0x29, 0x09, std::string(23, 'n'), 24));
}

TEST_F(SeekPartyWindows, BelowTheLastApplicantNothingIsSelected) {
    Applicants(2);
    UISeekPartyWnd* seek = MakeSeek();
    ASSERT_NE(seek, nullptr);
    seek->OnRBtnUp(20, 10 + 5);
    EXPECT_EQ(seek->m_selRow, 0);
    // The first click opened a menu; with it gone, finding none after the second click proves that
    // the second opened nothing.
    g_windowMgr.DeleteWindow(kMenuWnd);
    // 75 is in row (75 - 10) / 30 = 2, one past the last of the two applicants.
    seek->OnRBtnUp(20, 10 + 60 + 5);
    EXPECT_EQ(seek->m_selRow, -1);
    EXPECT_EQ(g_windowMgr.GetWindow(kMenuWnd), nullptr);
    // Without a selection the menu's choices and the whisper send nothing.
    seek->SendMsg(nullptr, 48, 0, 0, 0, 0);
    seek->SendMsg(nullptr, 6, 335, 0, 0, 0);
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(SeekPartyWindows, ScrollingStaysWithinTheApplicants) {
    Applicants(7);
    UISeekPartyWnd* seek = MakeSeek();
    ASSERT_NE(seek, nullptr);
    // The return value is the distance really moved. With 7 applicants and a furthest position of
    // 2, asking for 5 moves 2; from 1, asking for -4 moves only -1; at either end a further step
    // gives 0.
    const struct {
        int message, step, change, pos;
    } steps[] = {{7, 5, 2, 2}, {10, 0, 0, 2}, {9, 0, -1, 1}, {7, -4, -1, 0}, {9, 0, 0, 0}};
    for (const auto& s : steps) {
        EXPECT_EQ(seek->SendMsg(nullptr, s.message, s.step, 0, 0, 0), s.change) << s.message;
        EXPECT_EQ(seek->m_scrollPos, s.pos) << s.message;
    }
    // m_scrollActive is checked only after a draw, with the window invalidated first so that there
    // is something to draw.
    seek->Invalidate();
    seek->OnDraw();
    EXPECT_TRUE(seek->m_scrollActive);
    // Fewer applicants than the page: the position stays 0.
    g_session.m_partyListMgr.m_applicants.resize(2);
    EXPECT_EQ(seek->SendMsg(nullptr, 7, 3, 0, 0, 0), 0);
    EXPECT_EQ(seek->m_scrollPos, 0);
}

TEST_F(SeekPartyWindows, TheButtonsOpenTheCallAndMemoWindowsAndMinimising) {
    UISeekPartyWnd* seek = MakeSeek();
    ASSERT_NE(seek, nullptr);
    seek->SendMsg(nullptr, 6, 138, 0, 0, 0);
    EXPECT_NE(g_windowMgr.GetWindow(kPartyRecruitCallWnd), nullptr);
    seek->SendMsg(nullptr, 6, 238, 0, 0, 0);
    EXPECT_NE(g_windowMgr.GetWindow(kSeekPartyMBReMakeWnd), nullptr);
    ASSERT_NE(seek->m_callButton, nullptr);
    ASSERT_NE(seek->m_rewriteButton, nullptr);
    // Code 156 switches between heights 44 and 199. The buttons are placed from the right and
    // bottom edges, so they move with the height: y is 44 - 24 = 20, then 199 - 24 = 175.
    seek->SendMsg(nullptr, 6, 156, 0, 0, 0);
    EXPECT_EQ(seek->m_h, 44);
    EXPECT_EQ(seek->m_callButton->m_x, 152 - 46);
    EXPECT_EQ(seek->m_callButton->m_y, 44 - 24);
    EXPECT_EQ(seek->m_rewriteButton->m_x, 152 - 92);
    seek->SendMsg(nullptr, 6, 156, 0, 0, 0);
    EXPECT_EQ(seek->m_h, 199);
    EXPECT_EQ(seek->m_callButton->m_y, 199 - 24);
}

TEST_F(SeekPartyWindows, TheWindowKeepsItsPlaceForThisRun) {
    const int w = g_windowMgr.m_width, h = g_windowMgr.m_height;
    // The default place is expected as fixed numbers, so the screen size is fixed before the
    // window is made.
    g_windowMgr.SetSize(640, 480);
    UISeekPartyWnd* seek = MakeSeek();
    ASSERT_NE(seek, nullptr);
    // The record starts unusable: it takes its default.
    const WndRectInfo& place = SeekPartyWndInfo();
    // The window points at the shared record itself, which is how a place written on closing
    // reaches the next window.
    EXPECT_EQ(seek->m_savedRect, &place);
    EXPECT_EQ((std::vector<int>{place.x, place.y, place.width, place.height}),
              (std::vector<int>{510, 360, 152, 199}));
    seek->Move(100, 120);
    g_windowMgr.DeleteWindow(kSeekPartyWnd);
    g_windowMgr.ProcessMouse(); // frees the closed window, which stores its place
    seek = MakeSeek();
    ASSERT_NE(seek, nullptr);
    EXPECT_EQ(seek->m_x, 100);
    EXPECT_EQ(seek->m_y, 120);
    g_windowMgr.SetSize(w, h);
}

TEST_F(SeekPartyWindows, TheMemoChangeSendsTheNewMemoAndKeepsIt) {
    PartyListMgr& store = g_session.m_partyListMgr;
    store.SetOwnAd(45, "old memo");
    store.m_recruitLevel = 45;
    auto* memo =
        dynamic_cast<UISeekPartyMBReMakeWnd*>(g_windowMgr.MakeWindow(kSeekPartyMBReMakeWnd));
    ASSERT_NE(memo, nullptr);
    ASSERT_NE(memo->m_levelText, nullptr);
    ASSERT_NE(memo->m_memoEdit, nullptr);
    EXPECT_EQ(memo->m_levelText->GetText(), "45");
    EXPECT_STREQ(memo->m_memoEdit->GetText(), "old memo");
    EXPECT_EQ(memo->m_memoEdit->m_limit, 36);
    // Fills the edit to its limit of 36. The field sent is 37 bytes, so even the longest memo
    // keeps a closing zero, and the request is 2 + 37 = 39 bytes.
    memo->m_memoEdit->SetText(std::string(36, 'x').c_str());
    // Enter is OK.
    memo->SendMsg(nullptr, 0, 0, 0, 0, 0);
    EXPECT_EQ(Sent(39), WithName(0xEB, 0x08, std::string(36, 'x'), 37));
    // The store takes the new memo without an answer from the peer, and the level of 45 is left as
    // it was.
    EXPECT_EQ(store.GetOwnMemo(), std::string(36, 'x'));
    EXPECT_EQ(store.GetOwnLevel(), 45);
    EXPECT_EQ(g_windowMgr.GetWindow(kSeekPartyMBReMakeWnd), nullptr);
}

// The memo editor is the registration window with the level shown: OK sends the memo as it
// stands, without the registration's checks, and both windows share one record of their place.
TEST_F(SeekPartyWindows, TheMemoEditorIsTheRegistrationWindowWithTheLevelShown) {
    PartyListMgr& store = g_session.m_partyListMgr;
    store.SetOwnAd(12, "memo");
    store.m_recruitLevel = 12;
    auto* memo = dynamic_cast<UISeekPartyMBWnd*>(g_windowMgr.MakeWindow(kSeekPartyMBReMakeWnd));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->m_savedRect, &SeekPartyMBWndInfo());
    EXPECT_EQ(memo->m_levelEdit, nullptr);
    EXPECT_EQ(memo->m_level, 12);
    ASSERT_NE(memo->m_memoEdit, nullptr);
    // An empty memo is sent too, as 37 zero bytes, and replaces the stored one.
    memo->m_memoEdit->SetText("");
    memo->SendMsg(nullptr, 6, 138, 0, 0, 0);
    EXPECT_EQ(Sent(39), WithName(0xEB, 0x08, "", 37));
    EXPECT_EQ(store.GetOwnMemo(), "");
    EXPECT_EQ(g_windowMgr.GetWindow(kSeekPartyMBReMakeWnd), nullptr);
}

TEST_F(SeekPartyWindows, TheMemoEditorCancelsAndToggles) {
    g_session.m_partyListMgr.SetOwnAd(10, "kept");
    for (int code : {139, 155}) {
        UIWindow* memo = g_windowMgr.MakeWindow(kSeekPartyMBReMakeWnd);
        ASSERT_NE(memo, nullptr);
        memo->SendMsg(nullptr, 6, code, 0, 0, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(kSeekPartyMBReMakeWnd), nullptr) << code;
    }
    // Making the editor while it is open closes it and returns null, unlike the recruiting window,
    // which is handed back. A caller must expect null here.
    ASSERT_NE(g_windowMgr.MakeWindow(kSeekPartyMBReMakeWnd), nullptr);
    EXPECT_EQ(g_windowMgr.MakeWindow(kSeekPartyMBReMakeWnd), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(kSeekPartyMBReMakeWnd), nullptr);
    EXPECT_TRUE(AllSent().empty());
    EXPECT_EQ(g_session.m_partyListMgr.GetOwnMemo(), "kept");
    UIWindow* memo = g_windowMgr.MakeWindow(kSeekPartyMBReMakeWnd);
    ASSERT_NE(memo, nullptr);
    memo->SendMsg(nullptr, 6, 156, 0, 0, 0);
    EXPECT_EQ(memo->m_h, 17);
    memo->SendMsg(nullptr, 6, 156, 0, 0, 0);
    EXPECT_EQ(memo->m_h, 90);
}

// ---- read back ----

class SeekPartyPicture : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        // Only frame 3 of kind 2 is supplied for the animation, so the drawing test selects
        // exactly that one.
        Picture("colorchip.bmp", 32, 8, 0x204060);
        Picture("basic_interface\\seekparty\\type_02\\seekparty_dalgirin_02_3.bmp", 40, 40,
                0xC08030);
        Mount();
        TestDeviceSetup setup;
        setup.width = 640;
        setup.height = 480;
        ASSERT_TRUE(StartTestDevice(setup));
        g_windowMgr.SetSize(640, 480);
        ForgetPlaces();
    }
    void TearDown() override {
        ForgetPlaces();
        UIPictureTest::TearDown();
    }
    // Draws one scene and returns the pixel at x, y counted from the window's corner. Clearing
    // first keeps an earlier scene from showing through, and the pixel is read while the back
    // buffer is locked. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    uint32_t Shown(const UIWindow& w, int x, int y) {
        EXPECT_EQ(g_device.Clear(0xFF000000), S_OK);
        g_windowMgr.Render();
        EXPECT_TRUE(g_renderer->DrawScene());
        EXPECT_TRUE(g_renderer->LockBackBuffer());
        const uint32_t pixel = LockedBackBufferPixel(w.m_x + x, w.m_y + y);
        g_renderer->UnlockBackBuffer(false);
        return pixel;
    }
};

// Allows each colour channel to differ by up to 8 and ignores the top byte: 0xC88030 is near
// 0xC08030, 0xC98030 is not.
bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 8)
            return false;
    return true;
}

TEST_F(SeekPartyPicture, TheAnimationFrameIsDrawnUnlessMinimised) {
    auto* seek = dynamic_cast<UISeekPartyWnd*>(g_windowMgr.MakeWindow(kSeekPartyWnd));
    ASSERT_NE(seek, nullptr);
    seek->Move(20, 30);
    seek->m_animKind = 2;
    seek->m_frame = 3;
    // The fields were set directly, so the window has to be told to draw again.
    seek->Invalidate();
    EXPECT_TRUE(Near(Shown(*seek, 20, 35), 0xC08030));
    // Row 35 still lies inside the minimised height of 44, so the colour is missing because the
    // picture is not drawn, not because the point is outside.
    seek->SendMsg(nullptr, 6, 156, 0, 0, 0);
    EXPECT_FALSE(Near(Shown(*seek, 20, 35), 0xC08030));
}

TEST_F(SeekPartyPicture, TheMemoEditorShowsItsFramedEdit) {
    g_session.m_partyListMgr.SetOwnAd(30, "m");
    UIWindow* memo = g_windowMgr.MakeWindow(kSeekPartyMBReMakeWnd);
    ASSERT_NE(memo, nullptr);
    memo->Move(20, 30);
    EXPECT_TRUE(Near(Shown(*memo, 50, 48), 0x646464));       // the edit's left frame
    EXPECT_TRUE(Near(Shown(*memo, 50 + 299, 48), 0x646464)); // and its right one
    EXPECT_TRUE(Near(Shown(*memo, 50 + 290, 48), 0xE8E8E8)); // its ground
    // This fixture does not reset the party store, so the test clears its own entry.
    g_session.m_partyListMgr.SetOwnAd(0, "");
}

} // namespace
