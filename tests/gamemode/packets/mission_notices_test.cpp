// The question and star-place mission texts and the premium-service notice in the announcement
// balloon, through the zone dispatch table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/msg_text_overrides.h"
#include "support/window_fixtures.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "zone_delivery.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds question, star-place and premium packets, delivers them to a game mode and reads the
// text, colour and time back from its announcement balloon. The message texts are replaced by
// short formats, so an expected string tells which message was chosen and what was put into it.
// One game mode serves all the cases of a test, so the balloon left by one packet is what the next
// one finds. The clock is held at 40000 until a test advances it.
void Put(Bytes& b, size_t at, uint32_t v, int width) {
    // Bytes go low first, and those past the end are dropped: 1234, or 0x04D2, at width 4 becomes
    // D2 04 00 00.
    for (int i = 0; i < width && at + size_t(i) < b.size(); ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

Bytes Question(int kind, int value) {
    Bytes b(6, 0);
    Put(b, 0, PACKET_ZC_QUESTION_MISSION, 2);
    // Kind and value travel in 16 bits each, so a value of -1 is sent as 0xFFFF.
    Put(b, 2, uint32_t(uint16_t(kind)), 2);
    Put(b, 4, uint32_t(uint16_t(value)), 2);
    return b;
}

Bytes StarPlace(int type, const std::string& name, uint32_t id, int place) {
    Bytes b(32, 0);
    Put(b, 0, PACKET_ZC_STARPLACE_MISSION, 2);
    // The name has bytes 2 to 25 to itself; the limit of 24 keeps a long one out of the id at 26.
    // A shorter name is ended by the zeros already there.
    for (size_t i = 0; i < name.size() && i < 24; ++i)
        b[2 + i] = uint8_t(name[i]);
    Put(b, 26, id, 4);
    b[30] = uint8_t(place);
    b[31] = uint8_t(type);
    return b;
}

Bytes Premium(int exp, int death, int drop) {
    Bytes b(14, 0);
    Put(b, 0, PACKET_ZC_PREMIUM_NOTICE, 2);
    // The three rates are 32 bits wide and may be negative; -50 is sent as 0xFFFFFFCE.
    Put(b, 2, uint32_t(exp), 4);
    Put(b, 6, uint32_t(death), 4);
    Put(b, 10, uint32_t(drop), 4);
    return b;
}

class MissionNotices : public ::testing::Test {
protected:
    void SetUp() override {
        m_texts.Set({{1193, "second"},
                     {1195, "raise %s"},
                     {1199, "stat three"},
                     {1208, "fifteen"},
                     {837, "%s: sun %s"},
                     {842, "%s: star %s"},
                     {927, "%s at %d"},
                     {1190, "hunt %s"},
                     {1033, "hunting"},
                     {1271, "exp %d%% death %d%% drop %d%%"},
                     {1124, "monthly (%d days)"},
                     {1125, "metered (%d h %m %s)"}});
        m_chat = AddChatWindow();
        // The service type is global and one test changes it for each case, so TearDown puts this
        // value back.
        m_savedService = g_serviceType;
        g_session.SetCharName("Hero");
    }
    void TearDown() override {
        g_serviceType = m_savedService;
        m_texts.Restore();
        g_windowMgr.RemoveAllWindows();
        // The mode is a member and is destroyed only after TearDown, so its balloon pointer is
        // cleared once the windows are gone.
        m_mode.m_announceBalloon = nullptr;
    }
    std::string Shown() const {
        std::string text;
        // The lines are joined with nothing between them. Without a balloon the text is empty,
        // which no case expects.
        if (m_mode.m_announceBalloon)
            for (const std::string& line : m_mode.m_announceBalloon->m_lines)
                text += line;
        return text;
    }
    uint32_t Colour() const {
        return m_mode.m_announceBalloon ? m_mode.m_announceBalloon->m_textColor : 0;
    }

    // Members are built in order and destroyed in reverse, so the clock is there before the game
    // mode and outlasts it.
    FakeClock m_clock{40000};
    CGameMode m_mode;
    ChatLineLog* m_chat = nullptr;
    MsgTextOverrides m_texts;
    int m_savedService = 0;
};

TEST_F(MissionNotices, QuestionsShowTheirTextsAndKind100Nothing) {
    // Kind 100 has to come first: the pointer can only show that no balloon was made while there
    // is none yet.
    Deliver(m_mode, Question(100, 0));
    EXPECT_EQ(m_mode.m_announceBalloon, nullptr);
    // For kind 4 the value picks the stat: 1 gives AGI, while 9 and -1 both end at LUK. Kind 99
    // has no text of its own and shows question marks.
    const struct {
        int kind, value;
        std::string text;
    } cases[] = {{2, 0, "second"},     {4, 1, "raise AGI"},  {4, 9, "raise LUK"},
                 {4, -1, "raise LUK"}, {5, 3, "stat three"}, {15, 0, "fifteen"},
                 {99, 0, "???"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Deliver(m_mode, Question(c.kind, c.value));
        EXPECT_EQ(Shown(), c.text);
        EXPECT_EQ(Colour(), 0xC8C8FFu);
        EXPECT_EQ(m_mode.m_announceTime, 40000u);
    }
}

TEST_F(MissionNotices, StarPlaceTextsByTypeAndPlace) {
    // The order of the rows matters, since the third expects the text left by the second. Type 20
    // prints the place as a number, and type 40 prints the id, here 1234.
    const struct {
        Bytes packet;
        std::string text;
    } cases[] = {
        {StarPlace(0, "prontera", 0, 0), "Hero: sun prontera"},
        {StarPlace(1, "Poring", 0, 2), "Hero: star Poring"},
        // No place gives an empty text, which the balloon does not take: the last one stays.
        {StarPlace(1, "Poring", 0, 3), "Hero: star Poring"},
        {StarPlace(20, "Lunatic", 0, 45), "Lunatic at 45"},
        {StarPlace(21, "Drops", 0, 0), "hunt Drops"},
        {StarPlace(30, "", 0, 0), "hunting"},
        {StarPlace(40, "", 1234, 0), "Target HP : 1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Deliver(m_mode, c.packet);
        EXPECT_EQ(Shown(), c.text);
        EXPECT_EQ(Colour(), 0xFFC8C8u);
    }
    // A type without a text keeps the last one and renews the time.
    m_clock.Advance(500);
    Deliver(m_mode, StarPlace(50, "x", 0, 0));
    EXPECT_EQ(Shown(), "Target HP : 1234");
    // The time moves from 40000 to 40500 although the text stays, so the packet itself renewed it.
    EXPECT_EQ(m_mode.m_announceTime, 40500u);
}

TEST_F(MissionNotices, ThePremiumNoticeByService) {
    // Service and exp together choose the text. On service 15, -50 gives the monthly text, -100
    // the metered one and 20 the plain rates; on service 12 even 20 gives the metered text. Only
    // the service 0 row also expects a chat line.
    const struct {
        int service, exp;
        std::string text;
        size_t chatLines;
    } cases[] = {
        {0, 20, "exp 20% death 30% drop 40%", 1},  {1, 20, "exp 20% death 30% drop 40%", 0},
        {15, -50, "monthly (? days)", 0},          {15, -100, "metered (? h %m %s)", 0},
        {15, 20, "exp 20% death 30% drop 40%", 0}, {12, 20, "metered (? h %m %s)", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service);
        g_serviceType = c.service;
        // Cleared for each case, so the count below holds only the lines of this packet.
        m_chat->m_lines.clear();
        Deliver(m_mode, Premium(c.exp, 30, 40));
        EXPECT_EQ(Shown(), c.text);
        EXPECT_EQ(Colour(), 0x62B0FFu);
        EXPECT_EQ(m_chat->m_lines.size(), c.chatLines);
    }
}

} // namespace
