/*
 * Runs the real login mode frame by frame on a fake clock against scripted servers on the local
 * machine, so tests can watch its states, windows and boxes. SetUp points the process-wide globals
 * at the fixture's own mode and starts it; TearDown closes the connection and undoes the changes
 * that would reach the next test. In between, a test aims the client at a peer and pumps frames
 * until a condition holds. Each frame applies a pending state, then notes and answers an open box
 * before the mode's own update runs.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "login/login_mode.h"
#include "login/login_utilities.h"
#include "msg_table_fixture.h"
#include "net/connection.h"
#include "net/packet_key_stream.h"
#include "net/reassembly_packet_mgr.h"
#include "net/vel_connection.h"
#include "platform/win32_defs.h"
#include "session/login_globals.h"
#include "support/fake_clock.h"
#include "support/login_peers.h"
#include "support/settings_folder.h"
#include "support/test_device.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"
#include "ui/windows/account/select_server_wnd.h"
#include "ui/windows/account/ui_message_box.h"
#include "ui/windows/account/wait_wnd.h"
#include <filesystem>

// A box the login mode showed: its text and its buttons' codes.
struct SeenBox {
    std::string text;
    std::vector<int> buttons;
};

// Being inline, this is one list for all test sources that include the header. SetUp empties it,
// so a test sees only its own boxes.
inline std::vector<SeenBox> g_seenBoxes;

// The real login mode; a box that opens is noted and answered by a synthetic key.
class TestLoginMode : public CLoginMode {
public:
    void OnUpdate() override {
        if (m_stepHook)
            m_stepHook();
        if (auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.m_modalBox)) {
            // Boxes are told apart by address: one that stays open over several frames is noted
            // once, yet answered again on each frame.
            if (box != m_lastBox) {
                m_lastBox = box;
                SeenBox seen{box->m_shownText, {}};
                // The viewer holds the text, so it is left out; the other children's ids are kept
                // in child order.
                for (UIWindow* child : box->m_children)
                    if (child != box->m_viewer)
                        seen.buttons.push_back(child->m_id);
                g_seenBoxes.push_back(seen);
            }
            if (m_answerKey == VK_RETURN)
                g_windowMgr.ProcessKeyboard(VK_RETURN, 0x1C0001, 1);
            else if (m_answerKey == VK_ESCAPE)
                g_windowMgr.ProcessKeyboard(VK_ESCAPE, 0x10001, 1);
            else if (m_answerCode)
                g_windowMgr.m_modalResult = m_answerCode;
        }
        // Runs after the answer, so the mode can act on it in the same frame.
        CLoginMode::OnUpdate();
    }
    UIMessageBox* m_lastBox = nullptr;
    int m_answerKey = VK_RETURN;
    // Used only when m_answerKey is neither Return nor Escape, for example 0. With both at 0 the
    // box stays open.
    int m_answerCode = 0;
    // Called at the start of each OnUpdate, before the box is looked at, so it can still change
    // the answer for that frame.
    void (*m_stepHook)() = nullptr;
};

class LoginRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartNetwork());
        if (!g_packetKeyStream) {
            ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
        }
        StartTestDevice();
        g_windowMgr.SetSize(640, 480);
        g_seenBoxes.clear();
        GetLoginNetSeams().adapterAddress = [](uint8_t a[6]) {
            for (int i = 0; i < 6; ++i)
                a[i] = uint8_t(0xA0 + i);
            return true;
        };
        // Must be taken before the assignments below. TearDown reads these back by index, so the
        // order here and there has to match.
        m_saved = {g_serviceType, g_serverType, g_clientVersion, g_loginStartState};
        g_serviceType = 1;
        g_serverType = 0;
        g_clientVersion = 20;
        g_loginStartState = kLoginCharMake;
        g_isTokenLogin = 0;
        g_isQuitting = 0;
        g_modeMgr.m_running = 1;
        g_modeMgr.m_nextModeType = 0;
        g_accountServerAddr = "127.0.0.1";
        m_savedMode = g_modeMgr.m_curMode;
        // Points into the fixture, so TearDown must put the old mode back before this object is
        // destroyed.
        g_modeMgr.m_curMode = &m_mode;
        g_modeMgr.m_curModeType = 0;
        m_mode.OnInit("login.rsw");
    }
    void TearDown() override {
        ConnectionInstance()->CloseConnection();
        ConnectionInstance()->SetSendHold(false);
        ConnectionInstance()->ResetQueues();
        ConnectionInstance()->SetDropOutgoing(false);
        g_windowMgr.RemoveAllWindows();
        g_modeMgr.m_curMode = m_savedMode;
        g_modeMgr.m_running = 1;
        g_isQuitting = 0;
        g_serviceType = m_saved[0];
        g_serverType = m_saved[1];
        g_clientVersion = m_saved[2];
        g_loginStartState = m_saved[3];
        g_waitRawAccountId = 0;
        g_passwordEncrypt = g_passwordEncrypt2 = 0;
        g_secondPwdState = 0;
        ResetLoginNetSeams();
        ClearClientInfo();
    }
    // One frame of the mode as its loop runs it, 20 ms later than the last.
    void Frame() {
        m_clock.Advance(20);
        // A state requested during one frame's update takes effect at the start of the next frame.
        m_mode.ApplyPendingState();
        m_mode.OnUpdate();
    }
    bool FramesUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        return PumpUntil([this] { Frame(); }, done, timeoutMs);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Sets the port only, since SetUp gave the address; call it before the login is sent.
    void ConnectAccountTo(const ScriptedLoginPeer& peer) {
        g_accountServerPort = std::to_string(peer.Port());
    }
    // The rows of the list window on screen; empty without one.
    static std::vector<std::string> ListRows() {
        // The cast also gives null when window 2 is of another class, so that case returns an
        // empty list too.
        auto* list = dynamic_cast<UISelectServerWnd*>(g_windowMgr.GetWindow(2));
        return list && list->m_list ? list->m_list->m_rows : std::vector<std::string>{};
    }
    // The text of the wait window on screen; empty without one.
    static std::string WaitText() {
        auto* wait = dynamic_cast<UIWaitWnd*>(g_windowMgr.GetWindow(6));
        return wait && wait->m_viewer ? wait->m_viewer->GetAllText() : std::string();
    }
    // A character server offering the zones "bbbbb" and "ccccc" (index 2) that expects the
    // second asked for by slot 4; the client connected to it in state 7 until the list shows.
    bool ReachZoneList(ScriptedLoginPeer& chars) {
        chars.Accept();
        // Each entry is a 4-byte number and a 16-byte name. The index counts all three entries
        // from 0, so "ccccc" is 2 although it is the second row offered.
        chars.Send(Packet(0x0840,
                          Cat({Le32(1), Field("a.gat", 16), Le32(0), Field("bbbbb.gat", 16),
                               Le32(0), Field("ccccc.gat", 16)}),
                          true));
        // Slot 4, then index 2; the 4 must match g_selectedCharSlot below.
        chars.Expect(Packet(0x0841, Bytes{4, 2}));
        chars.Send(ZoneAddress(77, "ccccc.gat", 5121));
        chars.Start();
        ServerAddress address;
        std::snprintf(address.ip, sizeof address.ip, "127.0.0.1");
        address.port = chars.Port();
        if (!ConnectionInstance()->OpenConnection(address))
            return false;
        g_selectedCharSlot = 4;
        // Set directly, so the account and character steps before it are skipped.
        m_mode.m_state = 7;
        return FramesUntil([&] { return m_mode.m_state == kLoginZoneSelect; });
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const SeenBox& b : g_seenBoxes)
            texts.push_back(b.text);
        return texts;
    }

    SettingsFolder m_settings;
    FakeClock m_clock{1000000};
    MsgTableFixture m_msgs;
    // Declared after the settings, clock and messages, so it is built after them and destroyed
    // before them.
    TestLoginMode m_mode;
    CMode* m_savedMode = nullptr;
    std::vector<int> m_saved;
};
