#pragma once
// The account windows on their own: pictures in an archive, the built-in message texts, a mode
// that answers the message boxes and notes its requests, and the connection to a scripted
// character server that receives what the windows post.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/main_window.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "net/connection.h"
#include "net/packet_key_stream.h"
#include "net/protocol_settings.h"
#include "net/reassembly_packet_mgr.h"
#include "net/vel_connection.h"
#include "platform/code_page_convert.h"
#include "platform/win32_defs.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "session/login_globals.h"
#include "support/fake_clock.h"
#include "support/fake_language_host.h"
#include "support/login_peers.h"
#include "support/test_device.h"
#include "support/ui_pictures.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/windows/account/ui_message_box.h"

// A box a window showed: text, title, the codes of its buttons and the code Enter gives.
struct ShownBox {
    std::string text;
    std::string title;
    std::vector<int> buttons;
    int enterCode = 0;
};

struct AccountModeCall {
    int message;
    intptr_t a;
    std::string text; // the text a pointed at, for the requests that hand one over
};

// Answers each box with the next queued code, or as Enter would when none is queued.
class BoxAnsweringMode : public CMode {
public:
    void OnUpdate() override {
        if (m_step)
            m_step();
        auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.m_modalBox);
        if (!box)
            return;
        ShownBox seen{box->m_shownText, box->m_title, {}, box->m_confirmCode};
        for (UIWindow* child : box->m_children)
            if (dynamic_cast<UIBitmapButton*>(child))
                seen.buttons.push_back(child->m_id);
        boxes.push_back(seen);
        int answer = box->m_confirmCode;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        g_windowMgr.m_modalResult = answer;
    }
    intptr_t SendMsg(int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        AccountModeCall r{message, a, {}};
        if (message == 10012 && a)
            r.text = reinterpret_cast<const char*>(a);
        requests.push_back(r);
        return message == 10014 ? reinterpret_cast<intptr_t>(m_text64) : 0;
    }
    std::vector<int> RequestNumbers() const {
        std::vector<int> numbers;
        for (const AccountModeCall& r : requests)
            numbers.push_back(r.message);
        return numbers;
    }
    std::vector<ShownBox> boxes;
    std::deque<int> answers;
    std::vector<AccountModeCall> requests;
    std::function<void()> m_step;
    char m_text64[64] = {};
};

// Screen pixels come through 16-bit window textures: each channel within 8 of the colour.
inline bool Near(uint32_t rgb, uint32_t expected) {
    for (int shift : {0, 8, 16}) {
        const int a = int(rgb >> shift & 0xFF), b = int(expected >> shift & 0xFF);
        if (a - b > 8 || b - a > 8)
            return false;
    }
    return true;
}

// A message text as the built-in table of service type 0 holds it, in code page 949.
inline std::string Korean(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

class AccountPictureTest : public UIPictureTest {
public:
    void SetUp() override {
        UIPictureTest::SetUp();
        ASSERT_TRUE(StartNetwork());
        if (!g_packetKeyStream) {
            ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
        }
        SetPlainPacketKeys();
        m_savedEnv = LanguageEnv{LangCodePage(), LangTextMark(), LangCurrent()};
        SetLanguageEnv(LanguageEnv{949, false, &m_language});
        m_savedServiceType = g_serviceType;
        g_serviceType = 0;
        LoadMsgStringTable();
        g_windowMgr.SetSize(640, 480);
        g_windowMgr.m_keyToEdit = 1;
        m_savedMode = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = &m_mode;
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_keyToEdit = 0;
        g_modeMgr.m_curMode = m_savedMode;
        ConnectionInstance()->CloseConnection();
        ConnectionInstance()->ResetQueues();
        g_secondPwdState = 0;
        g_secondPwdSeed = 0;
        g_secondPwdValue = 0;
        g_secondPwdCreating = 0;
        g_serviceType = m_savedServiceType;
        SetLanguageEnv(m_savedEnv);
        UIPictureTest::TearDown();
    }

    // What the character server receives, byte for byte, while the action runs.
    Bytes Posted(size_t length, const std::function<void()>& action) {
        ScriptedLoginPeer peer;
        peer.Accept();
        peer.Take(length);
        peer.Start();
        ServerAddress address;
        std::snprintf(address.ip, sizeof address.ip, "127.0.0.1");
        address.port = peer.Port();
        EXPECT_TRUE(ConnectionInstance()->OpenConnection(address));
        action();
        EXPECT_TRUE(
            PumpUntil([] { ConnectionInstance()->PumpConnection(); }, [&] { return peer.Done(); }));
        EXPECT_TRUE(peer.Finish());
        ConnectionInstance()->CloseConnection();
        const std::vector<Bytes> received = peer.Received();
        return received.empty() ? Bytes{} : received.front();
    }

    // One frame of every window on a 640 x 480 screen of the offscreen device.
    static bool DrawScreen() {
        TestDeviceSetup setup;
        setup.width = 640;
        setup.height = 480;
        if (!StartTestDevice(setup))
            return false;
        g_windowMgr.SetSize(640, 480);
        g_windowMgr.InvalidateAll();
        if (g_device.Clear(0xFF000000) != S_OK)
            return false;
        g_windowMgr.Render();
        return g_renderer->DrawScene();
    }

    static void Type(const std::string& text) {
        for (unsigned char c : text)
            MainWndProc(nullptr, WM_CHAR, WPARAM(c), 0);
    }
    static void Key(int key) { MainWndProc(nullptr, WM_KEYDOWN, WPARAM(key), 0); }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const ShownBox& b : m_mode.boxes)
            texts.push_back(b.text);
        return texts;
    }

    FakeClock m_clock{50000};
    FakeLanguageHost m_host;
    CLanguage m_language;
    LanguageEnv m_savedEnv;
    BoxAnsweringMode m_mode;
    CMode* m_savedMode = nullptr;
    int m_savedServiceType = 0;
};
