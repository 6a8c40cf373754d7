// The server's tunes, sounds, books and boss and hunting-list notices through the zone dispatch
// table: only plain names of their folder are played, the repeating sounds are capped, a book
// opens only when its file is there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "net/packet_ids.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/msg_text_overrides.h"
#include "support/temp_data_folder.h"
#include "support/window_fixtures.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "zone_delivery.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Out {
    Bytes& b;
    void U8(size_t at, uint32_t v) {
        if (at < b.size())
            b[at] = uint8_t(v);
    }
    void U16(size_t at, uint32_t v) {
        U8(at, v);
        U8(at + 1, v >> 8);
    }
    void U32(size_t at, uint32_t v) {
        U16(at, v);
        U16(at + 2, v >> 16);
    }
    void Text(size_t at, const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i)
            U8(at + i, uint8_t(text[i]));
    }
};

Bytes Packet(uint16_t id, size_t length) {
    Bytes b(length);
    Out{b}.U16(0, id);
    return b;
}

Bytes Music(const std::string& name) {
    Bytes b = Packet(PACKET_ZC_PLAY_BGM, 26);
    Out{b}.Text(2, name);
    return b;
}

Bytes Sound(const std::string& name, int act, int period = 1000, uint32_t actor = 0) {
    Bytes b = Packet(PACKET_ZC_SOUND, 35);
    Out out{b};
    out.Text(2, name);
    out.U8(26, uint32_t(act));
    out.U32(27, uint32_t(period));
    out.U32(31, actor);
    return b;
}

Bytes Boss(int type, int hours = 0, int minutes = 0, int x = 0, int y = 0) {
    Bytes b = Packet(PACKET_ZC_BOSS_INFO, 70);
    Out out{b};
    out.U8(2, uint32_t(type));
    out.U32(3, uint32_t(x));
    out.U32(7, uint32_t(y));
    out.U16(11, uint32_t(hours));
    out.U16(13, uint32_t(minutes));
    out.Text(19, "Osiris");
    return b;
}

// Stands in for the book window: it notes what it is told.
struct BookWnd : UIWindow {
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t) override {
        if (message == 94) {
            id = reinterpret_cast<const char*>(a);
            kind = b;
            page = c;
        }
        return 0;
    }
    std::string id;
    intptr_t kind = 0, page = 0;
};

class SoundBookNotices : public ::testing::Test {
protected:
    void SetUp() override {
        m_texts.Set({{1223, "no boss"},
                     {1224, "%s in %d h %d min"},
                     {1225, "%s marked"},
                     {1261, "%s soon"}});
        m_chat = AddChatWindow();
        m_savedBgm = g_session.isBgmOn;
    }
    void TearDown() override {
        g_session.isBgmOn = m_savedBgm;
        m_texts.Restore();
        g_windowMgr.RemoveAllWindows();
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }

    FakeClock m_clock{90000};
    TempDataFolder m_folder;
    CGameMode m_mode;
    ChatLineLog* m_chat = nullptr;
    MsgTextOverrides m_texts;
    decltype(g_session.isBgmOn) m_savedBgm{};
};

TEST_F(SoundBookNotices, ServerMusicPlaysOnceOnlyWithTheOptionAndAPlainName) {
    const struct {
        std::string name;
        bool plays;
    } cases[] = {
        {"theme_01", true},
        {"dungeon\\boss-2.b", true},
        {std::string(24, 'a'), true}, // the whole field, without a terminator
        {"../x", false},
        {"a/b", false},
        {"C:x", false},
        {"\\x", false},
        {"x\\", false},
        {"a\\\\b", false},
        {"..", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_session.isBgmOn = 1;
        m_mode.m_isOneShotBgmPlaying = 0;
        Deliver(m_mode, Music(c.name));
        EXPECT_EQ(m_mode.m_isOneShotBgmPlaying, c.plays ? 1 : 0);
        g_session.isBgmOn = 0;
        m_mode.m_isOneShotBgmPlaying = 0;
        Deliver(m_mode, Music(c.name));
        EXPECT_EQ(m_mode.m_isOneShotBgmPlaying, 0);
    }
}

TEST_F(SoundBookNotices, RepeatingSoundsStartStopTheFirstOfANameAndAreCapped) {
    Deliver(m_mode, Sound("drip.wav", 1, 500, 7));
    Deliver(m_mode, Sound("drip.wav", 1, 800, 8));
    Deliver(m_mode, Sound("wind.wav", 1, 300, 0));
    ASSERT_EQ(m_mode.m_loopSounds.size(), 3u);
    EXPECT_EQ(m_mode.m_loopSounds[0].nextTime, 90500u);
    EXPECT_EQ(m_mode.m_loopSounds[1].actorId, 8);
    Deliver(m_mode, Sound("drip.wav", 2));
    ASSERT_EQ(m_mode.m_loopSounds.size(), 2u);
    EXPECT_EQ(m_mode.m_loopSounds[0].period, 800);
    Deliver(m_mode, Sound("rain.wav", 2)); // none of that name
    Deliver(m_mode, Sound("drip.wav", 3)); // no such act
    Deliver(m_mode, Sound("drip.wav", 0));
    Deliver(m_mode, Sound("../drip.wav", 1));
    EXPECT_EQ(m_mode.m_loopSounds.size(), 2u);
    for (int i = 0; i < 70; ++i)
        Deliver(m_mode, Sound("wind.wav", 1, 100 + i));
    EXPECT_EQ(m_mode.m_loopSounds.size(), CGameMode::kMostLoopSounds);
    EXPECT_EQ(m_mode.m_loopSounds.back().period, 100 + 61);
}

TEST_F(SoundBookNotices, ABookOpensOnlyWhenItsFileIsThere) {
    m_folder.Put("data/book/12.txt", "Once upon a time");
    SetCatalogueFactory(kBookWnd, []() -> UIWindow* { return new (std::nothrow) BookWnd(); });
    Bytes book = Packet(PACKET_ZC_OPEN_BOOK, 10);
    Out{book}.U32(2, 12);
    Out{book}.U32(6, 3);
    Deliver(m_mode, book);
    auto* window = dynamic_cast<BookWnd*>(g_windowMgr.GetWindow(kBookWnd));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->id, "12");
    EXPECT_EQ(window->kind, 241);
    EXPECT_EQ(window->page, 3);
    EXPECT_TRUE(Lines().empty());
    g_windowMgr.DeleteWindow(kBookWnd);
    Out{book}.U32(2, 13);
    Deliver(m_mode, book);
    SetCatalogueFactory(kBookWnd, nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(kBookWnd), nullptr);
    EXPECT_EQ(Lines(), std::vector<std::string>{CodePageLiteral("책이 없습니다", 949)});
    EXPECT_EQ(m_chat->m_lines.back().colour, 0x0000FFu);
}

TEST_F(SoundBookNotices, BossNoticesSetTheMarkAndTellTheTime) {
    const struct {
        Bytes packet;
        int x, y;
        std::vector<std::string> lines;
    } cases[] = {
        {Boss(0), -1, -1, {"no boss", "no boss"}},
        {Boss(1, 0, 0, 120, 80), 120, 80, {}},
        {Boss(2, 0, 0, 30, 40), 30, 40, {"Osiris marked", "Osiris marked"}},
        {Boss(3, 0, 1), -1, -1, {"Osiris soon", "Osiris soon"}},
        {Boss(3, 0, 2), -1, -1, {"Osiris in 0 h 2 min", "Osiris in 0 h 2 min"}},
        {Boss(4, 1, 1, 5, 5), -1, -1, {}},
    };
    for (const auto& c : cases) {
        m_chat->m_lines.clear();
        m_mode.m_bossMarkX = m_mode.m_bossMarkY = 9;
        Deliver(m_mode, c.packet);
        EXPECT_EQ(m_mode.m_bossMarkX, c.x);
        EXPECT_EQ(m_mode.m_bossMarkY, c.y);
        EXPECT_EQ(Lines().size(), c.lines.size());
    }
}

TEST_F(SoundBookNotices, TheHuntingListIsBoundedByItsLength) {
    const struct {
        int said;
        size_t sent;
        std::string text;
    } cases[] = {{4, 4, ""},  {9, 9, "Porin"},   {2, 9, ""},
                 {-1, 9, ""}, {200, 9, "Porin"}, {5104, 5104, std::string(5000, 'h')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        m_chat->m_lines.clear();
        Bytes b = Packet(PACKET_ZC_HUNTING_LIST, c.sent);
        Out{b}.U16(2, uint32_t(uint16_t(c.said)));
        Out{b}.Text(4, c.sent > 1000 ? std::string(c.sent - 4, 'h') : std::string("Porin"));
        Deliver(m_mode, b);
        const std::vector<std::string> lines = Lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], c.text);
    }
}

} // namespace
