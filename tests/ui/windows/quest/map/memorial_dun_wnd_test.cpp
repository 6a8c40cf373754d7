// The memorial dungeon window as the zone's packets drive it, on the fixture map with a scripted
// zone peer, in a fixed time zone.
#include "ui/windows/quest/map/memorial_dun_wnd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "net/packet_ids.h"
#include "render/device/dc_bitmap.h"
#include "session/game_session.h"
#include "support/msg_text_overrides.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "ui/controls/bitmap_button.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 2026-03-04 05:06 and 2026-11-30 22:45, UTC.
constexpr uint32_t kMarch4 = 1772600760u, kNov30 = 1796078700u;

// Writes the lowest bytes of v, least significant first: 0x02CF in two bytes becomes CF 02. There
// is no bounds check, so at + bytes must stay within the buffer.
void Put(Bytes& b, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// The buffer starts as zeros, so fields that are not written read as 0 and short names end in a
// zero byte.
Bytes Packet(uint16_t id, size_t length) {
    Bytes b(length);
    Put(b, 0, id, 2);
    return b;
}

// Layout: id at 0, name from 2, rank at 63. At most 60 bytes of the name are copied, which leaves
// byte 62 as its terminating zero.
Bytes QueueInfo(const std::string& name, int rank) {
    Bytes b = Packet(PACKET_ZC_MEMORIAL_QUEUE_INFO, 65);
    for (size_t i = 0; i < name.size() && i < 60; ++i)
        b[2 + i] = uint8_t(name[i]);
    Put(b, 63, uint32_t(rank), 2);
    return b;
}

// A rank of -1 goes out as FF FF, the low 16 bits of the converted value.
Bytes QueuePosition(int rank) {
    Bytes b = Packet(PACKET_ZC_MEMORIAL_QUEUE_POSITION, 4);
    Put(b, 2, uint32_t(rank), 2);
    return b;
}

// Has the same name field as the queue packet, then the mission limit at 63 and the deadline at
// 67, four bytes each, 71 in total.
Bytes Info(const std::string& name, uint32_t missionLimit, uint32_t deadline) {
    Bytes b = Packet(PACKET_ZC_MEMORIAL_INFO, 71);
    for (size_t i = 0; i < name.size() && i < 60; ++i)
        b[2 + i] = uint8_t(name[i]);
    Put(b, 63, missionLimit, 4);
    Put(b, 67, deadline, 4);
    return b;
}

Bytes Notify(uint32_t notice, uint32_t time) {
    Bytes b = Packet(PACKET_ZC_MEMORIAL_NOTIFY, 10);
    Put(b, 2, notice, 4);
    Put(b, 6, time, 4);
    return b;
}

// Puts the window into a known state: time zone, message texts, screen size, session status and
// remembered place. All of these belong to the whole process, so what is changed before a test is
// set back after the zone is left.
class MemorialDunWnd : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        // The value is copied into m_tz before setenv, which may invalidate the pointer from
        // getenv. m_hadTz keeps an unset variable apart from an empty one, so the restore can
        // choose between setenv and unsetenv.
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        if (tz)
            m_tz = tz;
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the changed variable for its local time conversions.
        tzset();
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        // A fatal failure in the base SetUp only ends that function, so it has to be checked
        // before its results are used here.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Takes away what was sent while entering the zone, so that later calls return only the
        // bytes a test caused.
        AllSent();
        m_texts.Set({{1260, "%m/%d %H:%M %Y"},
                     {1336, "Memorial"},
                     {1337, "%s waiting"},
                     {1338, "%s can enter"},
                     {1339, "%s in progress"},
                     {1340, "gone"},
                     {1341, "apply again"},
                     {1342, "rank ^ff0000%d^000000"},
                     {1343, "^ff0000%s^000000 left"},
                     {1344, "limit: "},
                     {1345, "cancelled"}});
        m_chat = AddChatWindow();
        g_session.ClearMemorialStatus();
        // With -1 on both axes there is no valid remembered place, and the window opens at its
        // default of (0, 310).
        g_memorialDunWndX = g_memorialDunWndY = -1;
        g_memorialDunPosSet = 0;
        // The places are judged against the screen, whatever size earlier tests left.
        m_savedW = g_windowMgr.m_width;
        m_savedH = g_windowMgr.m_height;
        g_windowMgr.m_width = 800;
        g_windowMgr.m_height = 600;
    }
    void AfterZoneExit() override {
        // Deleting the window touches the remembered place and the session's dungeon, so the
        // windows go before those are reset.
        g_windowMgr.RemoveAllWindows();
        // Zero means SetUp returned before saving the size, and then there is nothing to put back.
        if (m_savedW) {
            g_windowMgr.m_width = m_savedW;
            g_windowMgr.m_height = m_savedH;
        }
        g_session.ClearMemorialStatus();
        g_memorialDunWndX = g_memorialDunWndY = -1;
        g_memorialDunPosSet = 0;
        m_texts.Restore();
        if (m_hadTz)
            setenv("TZ", m_tz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static UIMemorialDunWnd* Window() {
        // Gives null when the window is not open, which the tests use as the sign that it is gone.
        // Look it up again after each step that may delete or recreate it.
        return dynamic_cast<UIMemorialDunWnd*>(g_windowMgr.GetWindow(kMemorialDunWnd));
    }
    // Returns an empty list when there is no window, so indexing the result needs an open window.
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        if (UIMemorialDunWnd* w = Window())
            for (const MemorialRow& row : w->BodyRows())
                texts.push_back(row.text);
        return texts;
    }
    // The server's bytes through the scripted peer and the mode's own packet pump.
    void Receive(const Bytes& bytes) {
        Serve(bytes);
        m_mode->ProcessReceivedPackets();
    }
    // Sends the window message 6 with the id of a button. The window is not checked for null, so
    // it must exist.
    void Press(int id) { Window()->SendMsg(nullptr, 6, id, 0, 0, 0); }

    ChatLineLog* m_chat = nullptr;
    MsgTextOverrides m_texts;
    bool m_hadTz = false;
    int m_savedW = 0, m_savedH = 0;
    std::string m_tz;
};

TEST_F(MemorialDunWnd, AQueueWithANameShowsItsRankAndANegativeRankCancels) {
    Receive(QueueInfo("", 3));
    EXPECT_EQ(Window(), nullptr); // no dungeon named: no window
    EXPECT_EQ(g_memorialDunPosSet, 0);

    Receive(QueueInfo("Crypt", 4));
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->m_w, 200);
    EXPECT_EQ(Window()->m_h, 150);
    EXPECT_EQ(Window()->m_x, 0);
    EXPECT_EQ(Window()->m_y, 310);
    EXPECT_EQ(g_memorialDunPosSet, 1);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"^4169E1[Crypt]^000000 waiting", "rank ^ff00004^000000"}));
    const std::vector<MemorialRow> rows = Window()->BodyRows();
    EXPECT_TRUE(rows[0].centred);
    EXPECT_EQ(rows[0].y, 30);
    // Integer division: 133 / 2 puts the rank line at 66.
    EXPECT_EQ(rows[1].y, (150 - 17) / 2);

    Receive(QueuePosition(2));
    EXPECT_EQ(Texts()[1], "rank ^ff00002^000000");
    Receive(QueuePosition(-1));
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(ChatTexts(m_chat), std::vector<std::string>{"cancelled"});
    // Deleting the window forgets the dungeon.
    EXPECT_TRUE(g_session.m_memorialDunName.empty());
    EXPECT_EQ(g_memorialDunPosSet, 0);
}

TEST_F(MemorialDunWnd, TheDeadlineOrTheMissionLimitInLocalTime) {
    // Both times are given and the deadline decides: nonzero means phase 1, can enter. With a
    // deadline of 0 the same packet means phase 2, in progress, and the mission limit is shown.
    Receive(Info("Crypt", kNov30, kMarch4));
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(g_session.m_memorialState, 1);
    // Only the month, day, hour and minute of the pattern are applied.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"^4169E1[Crypt]^000000 can enter",
                                                 "^ff000003/04 05:06 %Y^000000 left"}));
    EXPECT_EQ(Window()->BodyRows()[1].y, 55);

    Receive(Info("Crypt", kNov30, 0));
    EXPECT_EQ(g_session.m_memorialState, 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"^4169E1[Crypt]^000000 in progress",
                                                 "limit: ", "^ff000011/30 22:45 %Y^ffffff"}));
    const std::vector<MemorialRow> rows = Window()->BodyRows();
    EXPECT_FALSE(rows[1].centred);
    EXPECT_EQ(rows[1].x, 10);
    EXPECT_EQ(rows[2].y, 75);

    // A deadline text without its one text conversion is not used as a format.
    m_texts.Set(1343, "%d %s");
    Receive(Info("Crypt", kNov30, kMarch4));
    // Used as a format, %d would be given a string. The text is shown unchanged instead, followed
    // by a space and the time.
    EXPECT_EQ(Texts()[1], "%d %s 03/04 05:06 %Y");
    // A pattern asking for more than it may is shown as it stands past the four parts.
    EXPECT_EQ(FormatMemorialTime("%H:%M %s %n %y %%", kMarch4), "05:06 %s %n %y %");
}

TEST_F(MemorialDunWnd, HiddenInProgressItStaysAwayAfterAMapChangeElseItComesBack) {
    Receive(Info("Crypt", kNov30, kMarch4));
    // Button 155 hides the window without deleting it, so Window() still finds it with m_show at
    // 0.
    Press(155);
    EXPECT_EQ(Window()->m_show, 0);
    m_mode->ResetForMap();
    ASSERT_NE(Window(), nullptr); // can be entered: back after the map change
    EXPECT_EQ(Window()->m_show, 1);

    // A notice of 0 with a time of 0 moves the same dungeon on to phase 2.
    Receive(Notify(0, 0));
    EXPECT_EQ(g_session.m_memorialState, 2);
    Press(155);
    // The flag decides whether the window returns after a map change. Hiding in phase 2 clears it,
    // while hiding in phase 1 above did not prevent the return.
    EXPECT_EQ(g_memorialDunPosSet, 0);
    m_mode->ResetForMap();
    EXPECT_EQ(Window(), nullptr);
    // The same phase again does not bring it back; a change of phase does.
    Receive(Notify(0, 0));
    EXPECT_EQ(Window(), nullptr);
    // A nonzero time goes back to phase 1, and this change of phase recreates the window and sets
    // the flag again.
    Receive(Notify(0, kMarch4));
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(g_memorialDunPosSet, 1);
}

TEST_F(MemorialDunWnd, ARememberedPlaceOffTheScreenFallsBackPerAxis) {
    const int w = g_windowMgr.m_width, h = g_windowMgr.m_height;
    // Each axis is judged alone: x = 800 falls back to 0 while y stays 30, and y = 600 falls back
    // to 310 while x stays 20. The last case, (600, 450), is accepted because a 200 by 150 window
    // just fits there.
    const struct {
        int x, y, wantX, wantY;
    } cases[] = {
        {20, 30, 20, 30},
        {w, 30, 0, 30},
        {20, h, 20, 310},
        {w - 200, h - 150, w - 200, h - 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        g_memorialDunWndX = c.x;
        g_memorialDunWndY = c.y;
        Receive(QueueInfo("Crypt", 1));
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->m_x, c.wantX);
        EXPECT_EQ(Window()->m_y, c.wantY);
        // Deleted while it is to come back, its place is kept.
        g_windowMgr.DeleteWindow(kMemorialDunWnd);
        EXPECT_EQ(g_memorialDunWndX, c.wantX);
        EXPECT_EQ(g_memorialDunWndY, c.wantY);
    }
}

TEST_F(MemorialDunWnd, TheCancellationGoesOutOnlyWhileWaitingOrEnterable) {
    Receive(QueueInfo("Crypt", 1));
    Press(139);
    // The packet is the id 0x02CF, low byte first, then a four-byte value: 0 while waiting and 1
    // once the dungeon can be entered.
    EXPECT_EQ(AllSent(), (Bytes{0xCF, 0x02, 0, 0, 0, 0}));
    Receive(Info("Crypt", kNov30, kMarch4));
    Press(139);
    EXPECT_EQ(AllSent(), (Bytes{0xCF, 0x02, 1, 0, 0, 0}));
    Receive(Info("Crypt", kNov30, 0));
    Press(139);
    g_session.m_memorialState = 3;
    Press(139);
    // One check covers both presses, in phases 2 and 3, because nothing was collected between
    // them.
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(MemorialDunWnd, TheBodyIsWhiteInsideAGreyFrameWithCutCorners) {
    Receive(QueueInfo("Crypt", 1));
    UIMemorialDunWnd* window = Window();
    ASSERT_NE(window, nullptr);
    window->OnDraw();
    ASSERT_NE(window->m_dc, nullptr);
    // Rows are addressed by the bitmap's own width, which need not be assumed equal to the
    // window's.
    const int stride = window->m_dc->Width();
    // The mask drops the top byte, so only the colour is compared.
    auto at = [&](int x, int y) { return window->m_dc->Pixels()[y * stride + x] & 0xFFFFFF; };
    // In a 200 by 150 window, 199 and 149 are the last column and row. The points (0, 2) and (1,
    // 1) trace the cut corner at the top left.
    const struct {
        int x, y;
        uint32_t rgb;
    } cases[] = {
        {0, 2, 0x8E8E8E},     {1, 1, 0x8E8E8E},     {199, 100, 0x8E8E8E}, {100, 149, 0x8E8E8E},
        {198, 148, 0x8E8E8E}, {100, 140, 0xFFFFFF}, {2, 100, 0xFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(at(c.x, c.y), c.rgb) << c.x << "," << c.y;
}

TEST_F(MemorialDunWnd, TheVanishedPhaseShowsItsNoticeAndOkCloses) {
    Receive(QueueInfo("Crypt", 1));
    UIMemorialDunWnd* window = Window();
    // Before the last phase the OK button is parked to the left of the window, out of view.
    EXPECT_EQ(window->m_okButton->m_x, -100);
    window->SendMsg(nullptr, 0, 0, 0, 0, 0); // Enter does nothing before
    EXPECT_EQ(Window(), window);
    g_session.m_memorialState = 3;
    // The phase was written straight into the session, so this message is what makes the window
    // move its button into place.
    window->SendMsg(nullptr, 60, 0, 0, 0, 0);
    EXPECT_EQ(window->m_okButton->m_x, (200 - window->m_okButton->m_w) / 2);
    EXPECT_EQ(window->m_okButton->m_y, 150 - 30);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"gone", "apply again"}));
    const std::vector<MemorialRow> rows = window->BodyRows();
    EXPECT_EQ(rows[0].x, 5);
    EXPECT_EQ(rows[1].x, 10);
    EXPECT_EQ(rows[1].y, 70);
    window->SendMsg(nullptr, 0, 0, 0, 0, 0); // Enter is the OK button now
    // The old pointer must not be used from here on, so the window is looked up again.
    EXPECT_EQ(Window(), nullptr);
}

} // namespace
