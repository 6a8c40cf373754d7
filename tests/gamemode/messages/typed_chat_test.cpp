// Lines typed into the chat window and a whisper window leave through the game mode and reach
// the scripted zone peer byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "session/game_session.h"
#include "session/status_timers.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "ui/windows/social/whisper_wnd.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Types text into the edit boxes of the chat and whisper windows and compares the bytes the zone
// peer receives with records built by hand. The fixture enters the zone through its base class,
// then fixes the server type, service type and character name, since the expected bytes rest on
// them. Each test fills the boxes, triggers the send with SendMsg and reads the result back.
class TypedChat : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        m_savedServerType = g_serverType;
        m_savedServiceType = g_serviceType;
    }
    void AfterZoneExit() override {
        g_serverType = m_savedServerType;
        g_serviceType = m_savedServiceType;
        g_session.SetCharName("");
        g_chatText.clear();
        g_statusTimers.clear();
        g_windowMgr.RemoveAllWindows();
        g_session.m_chatTabList.clear();
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        // Takes whatever zone entry has already sent, so that the tests compare only the bytes
        // they cause themselves.
        AllSent();
        g_serverType = 0;
        g_serviceType = 0;
        g_session.SetCharName("Ann");
        g_windowMgr.m_bCanSetChatMode = 0; // the input line is always open
        m_chat = AddChatWindow();
    }
    void TearDown() override {
        g_windowMgr.m_bCanSetChatMode = 1;
        ZoneMapModeTest::TearDown();
    }
    void Type(UIEditCtrl* edit, const std::string& text) { edit->SetText(text.c_str()); }
    static Bytes TextRecord(uint16_t id, const std::string& text) {
        // Counts the two id bytes, the two length bytes and the closing zero: "Ann : hello" has 11
        // characters, which gives 16.
        const size_t length = text.size() + 5;
        Bytes b{uint8_t(id), uint8_t(id >> 8), uint8_t(length), uint8_t(length >> 8)};
        b.insert(b.end(), text.begin(), text.end());
        b.push_back(0);
        return b;
    }
    static Bytes WhisperRecord(const std::string& to, const std::string& text) {
        // The high length byte is fixed at zero, so the text may have at most 226 characters.
        // "psst" gives 28 + 4 + 1 = 33.
        Bytes b{0x96, 0x00, uint8_t(28 + text.size() + 1), 0x00};
        b.insert(b.end(), to.begin(), to.end());
        // Zeros fill the name out to 24 bytes after the 4-byte header, so the text starts at
        // offset 28 whatever the name's length.
        b.resize(28, 0);
        b.insert(b.end(), text.begin(), text.end());
        b.push_back(0);
        return b;
    }
    ChatLineLog* m_chat = nullptr;
    int m_savedServerType = 0, m_savedServiceType = 0;
};

TEST_F(TypedChat, ThePlainLineAndTheWhisperLeaveTheChatWindow) {
    Type(m_chat->m_chatEdit, "hello");
    m_chat->SendMsg(nullptr, 6, 138, 0, 0, 0);
    EXPECT_EQ(Sent(16), TextRecord(0x00F3, "Ann : hello"));

    // With a name in the whisper box the same message sends a whisper instead, and its text
    // carries no "Ann : " in front.
    Type(m_chat->m_whisperEdit, "Bob");
    Type(m_chat->m_chatEdit, "psst");
    m_chat->SendMsg(nullptr, 6, 138, 0, 0, 0);
    const Bytes whisper = WhisperRecord("Bob", "psst");
    EXPECT_EQ(Sent(whisper.size()), whisper);
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(TypedChat, AWhisperWindowWhispersToItsPartner) {
    // The partner's name travels as a pointer in an integer argument. A failed open ends the test
    // here, before the lookup by that name.
    ASSERT_EQ(g_windowMgr.SendMsg(kWndMgrOpenWhisper, reinterpret_cast<intptr_t>("Cid"), 0, 0, 0),
              1);
    UIWhisperWnd* window = g_windowMgr.m_whisperWnds.at("Cid");
    Type(window->m_chatEdit, "just us");
    window->SendMsg(nullptr, 6, 138, 0, 0, 0);
    const Bytes whisper = WhisperRecord("Cid", "just us");
    EXPECT_EQ(Sent(whisper.size()), whisper);
    EXPECT_TRUE(AllSent().empty());
}

} // namespace
