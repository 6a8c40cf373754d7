// Chat as a new player meets it, with no saved chat layout: keys and typed text go through the
// window layer into the game mode on the fixture map, the input line is read back from the
// offscreen device, the line reaches the scripted zone peer, and the sent and received lines are
// listed in the chat window. With the chat mode on, Enter opens and closes the input line through
// the data's hot-key script; with it off, the line is always open.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/lua_host.h"
#include "app/main_window.h"
#include "common/client_locale.h"
#include "net/packet_ids.h"
#include "platform/window/native_window.h"
#include "platform/window/window.h"
#include "session/game_session.h"
#include "support/main_window_keys.h"
#include "support/play_session_packets.h"
#include "support/test_device.h"
#include "support/zone_map_mode_test.h"
#include "text/language_env.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/new_chat_wnd.h"

namespace {

using play_session::Bytes;
using play_session::Out;

constexpr int kScreenW = 640, kScreenH = 480;
constexpr uint32_t kOtherId = 2000002;

// The data's hot-key script: Enter without a modifier opens and closes the chat input line.
// Alt+M toggles the emotion shortcut window.
constexpr char kHotKeyScript[] = "function GetBehaviorOfHotKey(key, modifier)\n"
                                 "  if key == 13 and modifier == 0 then return 131 end\n"
                                 "  if key == 77 and modifier == 18 then return 114 end\n"
                                 "  return -1\n"
                                 "end\n";

// The request a plain line leaves as: the speaker's name, " : " and the text.
Bytes ChatRequest(const std::string& line) {
    return Out(PACKET_CZ_CHAT, 4 + line.size() + 1).Text(4, line);
}

Bytes OwnChatLine(const std::string& line) {
    return Out(PACKET_ZC_NOTIFY_PLAYERCHAT, 4 + line.size() + 1).Text(4, line);
}

class ChatKeysRoad : public ZoneMapModeTest {
protected:
    TestDeviceSetup DeviceSetup() const override {
        return TestDeviceSetup{.width = kScreenW, .height = kScreenH};
    }
    bool KeepsEntryWindows() const override { return true; }
    void BeforeZoneEntry() override {
        m_saved =
            Saved{g_serviceType,  g_codePage,    g_languageType,
                  g_langTextMark, g_isAppActive, {LangCodePage(), LangTextMark(), LangCurrent()}};
        g_serviceType = 0;
        SetupLanguage();
        g_session.SetCharName("Ann");
        g_windowMgr.SetSize(kScreenW, kScreenH);
        g_windowMgr.m_isChatInputOn = 0;
        g_windowMgr.m_bCanSetChatMode = m_chatModeOn ? 1 : 0;
        ASSERT_FALSE(m_folder->Has("SaveData/ChatWndInfo_U.lua"));
        m_folder->Put("data/LuaFiles514/Lua Files/HotKey.lua", kHotKeyScript);
        m_host.Open();
        g_session.m_luaHost = &m_host;
        g_session.LoadScriptDataFiles();
        g_isQuitting = 0;
        g_isAppActive = 1;
        ASSERT_EQ(CreateMainWindow(nullptr, SW_SHOW), 1);
        PumpMessages();
    }
    void AfterZoneExit() override {
        g_windowMgr.RemoveAllWindows();
        if (g_hMainWnd)
            DestroyMainWindow();
        g_windowMgr.m_bCanSetChatMode = 1;
        g_windowMgr.m_isChatInputOn = 0;
        g_session.m_luaHost = nullptr;
        g_session.m_chatTabList.clear();
        g_session.m_subChatWndList.clear();
        g_session.m_chatLayoutLoaded = false;
        g_session.SetCharName("");
        g_chatText.clear();
        SetLanguageEnv(m_saved.language);
        g_serviceType = m_saved.serviceType;
        g_codePage = m_saved.codePage;
        g_languageType = m_saved.languageType;
        g_langTextMark = m_saved.langTextMark;
        g_isAppActive = m_saved.appActive;
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AllSent(); // the entry's requests
        m_chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(kNewChatWnd));
        ASSERT_NE(m_chat, nullptr);
        ASSERT_NE(m_chat->m_chatEdit, nullptr);
        // Half a second on: the caret is in the dark half of its blink, and only text is ink.
        m_clock.Advance(500);
        Frame();
    }

    void PushKey(SDL_Scancode code, bool down) { PushMainWindowKey(code, down); }
    void Key(SDL_Scancode code) { PressMainWindowKey(code); }
    void Type(const std::string& text) { TypeIntoMainWindow(text); }
    // One frame of the game: the window layer's messages, the packets, the drawing.
    void Frame() { m_mode->OnUpdate(); }

    // Pixels of the screen that pass the test, in a rectangle of the chat window.
    template <class Test> int PixelsInChat(int x, int y, int w, int h, Test test) const {
        const std::vector<uint32_t> picture = ReadTestPicture();
        if (picture.size() != size_t(kScreenW) * kScreenH)
            return -1;
        int n = 0;
        for (int sy = m_chat->m_y + y; sy < m_chat->m_y + y + h; ++sy)
            for (int sx = m_chat->m_x + x; sx < m_chat->m_x + x + w; ++sx)
                if (sx >= 0 && sy >= 0 && sx < kScreenW && sy < kScreenH)
                    n += test(picture[size_t(sy) * kScreenW + size_t(sx)]);
        return n;
    }
    static int Channel(uint32_t p, int shift) { return int(p >> shift & 0xFF); }
    // The text's ink where the input line's text box stands while the line is shown.
    int InputInk() const {
        return PixelsInChat(110, m_chat->m_h - 20, 460, 16, [](uint32_t p) {
            return Channel(p, 0) < 0x60 && Channel(p, 8) < 0x60 && Channel(p, 16) < 0x60;
        });
    }
    // Pixels of the player's own green lines over the history area.
    int OwnLineInk() const {
        return PixelsInChat(5, 18, m_chat->m_w - 10, m_chat->m_h - 18 - 24, [](uint32_t p) {
            return Channel(p, 8) > 0xC0 && Channel(p, 0) < 0x50 && Channel(p, 16) < 0x50;
        });
    }
    bool InputShown() const { return g_windowMgr.m_isChatInputOn != 0; }
    std::string Typed() const { return m_chat->m_chatEdit->GetText(); }
    // The lines of the chat window's first tab.
    std::vector<std::string> Listed() const {
        return m_chat->m_tabBoxes.empty() ? std::vector<std::string>{}
                                          : m_chat->m_tabBoxes[0]->m_rows;
    }
    // The zone server's echo of the player's line and another player's line, as they arrive.
    void ServeLines() {
        Serve(OwnChatLine("Ann : hello"));
        Serve(play_session::ChatLine(kOtherId, "Bob : hi there"));
        Frame();
    }
    // "hello" typed into the open line, drawn while typed, and sent with Enter; the line stays.
    void TypeAndSendHello() {
        Type("hello");
        Frame();
        EXPECT_EQ(Typed(), "hello");
        EXPECT_GT(InputInk(), 20) << "the typed text is drawn in the input line";
        Key(SDL_SCANCODE_RETURN);
        Frame();
        const Bytes request = ChatRequest("Ann : hello");
        EXPECT_EQ(Sent(request.size()), request);
        EXPECT_EQ(Typed(), "");
        EXPECT_TRUE(InputShown()) << "the line that was sent keeps the input line open";
    }

    struct Saved {
        int serviceType, codePage, languageType;
        unsigned char langTextMark;
        int appActive;
        LanguageEnv language;
    } m_saved{};
    CLuaHost m_host;
    bool m_chatModeOn = true;
    UINewChatWnd* m_chat = nullptr;
};

TEST_F(ChatKeysRoad, EnterOpensTheLineTheTextShowsEnterSendsAndTheLinesAreListed) {
    EXPECT_EQ(g_windowMgr.m_bCanSetChatMode, 1) << "the default options";
    EXPECT_FALSE(InputShown());
    ASSERT_EQ(m_chat->m_tabBoxes.size(), 1u) << "the tab of a run without a chat layout";
    // A letter on the closed line is a hot key and types nothing.
    Type("x");
    Frame();
    EXPECT_EQ(Typed(), "");

    Key(SDL_SCANCODE_RETURN);
    Frame();
    ASSERT_TRUE(InputShown());
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), m_chat->m_chatEdit);
    EXPECT_EQ(InputInk(), 0);
    EXPECT_TRUE(AllSent().empty()) << "opening the line sends nothing";

    TypeAndSendHello();

    const int inkBefore = OwnLineInk();
    ServeLines();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Ann : hello", "Bob : hi there"}));
    EXPECT_GT(OwnLineInk(), inkBefore + 20) << "the own line is drawn in its green";

    // Enter on an empty line closes it.
    Key(SDL_SCANCODE_RETURN);
    Frame();
    EXPECT_FALSE(InputShown());
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(ChatKeysRoad, ALetterWithAltTypesNothingAndAQuickAltLetterRunsItsHotKey) {
    Key(SDL_SCANCODE_RETURN);
    Frame();
    ASSERT_TRUE(InputShown());
    // Alt+T is bound to nothing: the keyboard still gives the letter's text.
    PushKey(SDL_SCANCODE_LALT, true);
    Type("t");
    PushKey(SDL_SCANCODE_LALT, false);
    Frame();
    EXPECT_EQ(Typed(), "");

    if (!g_windowMgr.GetWindow(kBasicInfoWnd))
        g_windowMgr.MakeWindow(kBasicInfoWnd);
    ASSERT_EQ(g_windowMgr.GetWindow(kEmotionWnd), nullptr);
    // Alt+M pressed and let go within one frame.
    PushKey(SDL_SCANCODE_LALT, true);
    Type("m");
    PushKey(SDL_SCANCODE_LALT, false);
    Frame();
    EXPECT_NE(g_windowMgr.GetWindow(kEmotionWnd), nullptr) << "the emotion shortcut window opens";
    EXPECT_EQ(Typed(), "");
}

class ChatKeysRoadWithoutChatMode : public ChatKeysRoad {
protected:
    ChatKeysRoadWithoutChatMode() { m_chatModeOn = false; }
};

TEST_F(ChatKeysRoadWithoutChatMode, TheOpenLineTakesTheTextShowsItAndEnterSends) {
    EXPECT_TRUE(InputShown());
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), m_chat->m_chatEdit);
    ASSERT_EQ(m_chat->m_tabBoxes.size(), 1u);
    EXPECT_EQ(InputInk(), 0);

    TypeAndSendHello();

    ServeLines();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Ann : hello", "Bob : hi there"}));
    // Enter on an empty line sends nothing and the line stays open.
    Key(SDL_SCANCODE_RETURN);
    Frame();
    EXPECT_TRUE(InputShown());
    EXPECT_TRUE(AllSent().empty());
}

} // namespace
