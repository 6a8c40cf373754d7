// The chat packets as the zone server sends them: framed by the real connection and handed to
// their handlers by the pump.

#include <string>

#include "support/window_fixtures.h"
#include "ui/controls/trans_balloon_text.h"
#include "zone_pump_test.h"

namespace {

// Sends chat packets through the connection and pump of ZonePumpTest and checks the lines that
// reach a ChatLineLog window. The window is added in BeforeZoneEntry, after the base's own
// preparation, and the tests read it through Lines or m_chat. TearDown frees it and clears the
// no-talk switch before the base tears down, because both belong to globals that outlive a test.
class ChatPump : public ZonePumpTest {
protected:
    void BeforeZoneEntry() override {
        ZonePumpTest::BeforeZoneEntry();
        m_chat = AddChatWindow();
    }
    void TearDown() override {
        // The pointer is still null when set-up ended before BeforeZoneEntry ran.
        if (m_chat)
            g_windowMgr.FreeWindow(m_chat);
        g_session.m_isNoTalkMsgOn = 0;
        ZonePumpTest::TearDown();
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }
    ChatLineLog* m_chat = nullptr;
};

TEST_F(ChatPump, AnEmptyLineOfEightBytesAndTheNoTalkSwitch) {
    Run(Packet(PACKET_ZC_NOTIFY_CHAT, Le32(7000), true));
    g_session.m_isNoTalkMsgOn = 1;
    Run(Packet(PACKET_ZC_NOTIFY_CHAT, Cat({Le32(7000), Bytes{'h', 'i'}}), true));
    g_session.m_isNoTalkMsgOn = 0;
    Run(Packet(PACKET_ZC_NOTIFY_CHAT, Cat({Le32(7000), Bytes{'y', 'o'}}), true));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "yo"}));
    EXPECT_TRUE(ConnectionInstance()->IsConnected());
}

TEST_F(ChatPump, ABroadcastOf1024BytesIsCutTo1023AndShownAtTheTop) {
    Run(Packet(PACKET_ZC_BROADCAST, Bytes(1024, 'a'), true));
    ASSERT_EQ(m_chat->m_lines.size(), 2u);
    EXPECT_EQ(m_chat->m_lines[0].text, std::string(1023, 'a'));
    EXPECT_EQ(m_chat->m_lines[0].colour, 0x00FFFFu);
    ASSERT_NE(m_mode->m_announceBalloon, nullptr);
    std::string shown;
    for (const std::string& line : m_mode->m_announceBalloon->m_lines)
        shown += line;
    EXPECT_EQ(shown, std::string(1023, 'a'));
    EXPECT_EQ(m_mode->m_announceTime, platform::timeGetTime());
}

TEST_F(ChatPump, AWhisperAfterTheLinesOfOneChunk) {
    const std::string name = "Stranger";
    // The sender's field is 24 bytes wide: "Stranger" fills 8 and 16 zeros follow, then four bytes
    // of flag and a text without a closing zero.
    Bytes whisper = Packet(PACKET_ZC_WHISPER,
                           Cat({Bytes(name.begin(), name.end()), Bytes(24 - name.size(), 0),
                                Le32(0), Bytes{'p', 's', 's', 't'}}),
                           true);
    const bool autoOpen = g_session.AutoOpen1to1Window;
    g_session.AutoOpen1to1Window = 0;
    // Both packets arrive in one chunk, so the whisper is found only where the guild packet's
    // length says it ends.
    Run(Cat({Packet(PACKET_ZC_GUILD_CHAT, Bytes{'g'}, true), whisper}));
    g_session.AutoOpen1to1Window = autoOpen;
    EXPECT_EQ(Lines(), (std::vector<std::string>{"g", "( From Stranger ) : psst"}));
}

} // namespace
