#pragma once
// The zone pump on the fixture map: the server's bytes go through the real connection, the
// pump's notes and the messages it sends the current mode are kept for the test to read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "gamemode/packets/zone_pump.h"
#include "net/packet_ids.h"
#include "net/packet_length_table.h"
#include "net/protocol_settings.h"
#include "platform/window/message_box.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "session/skill_cooldowns.h"
#include "support/login_peers.h"
#include "support/zone_map_mode_test.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/ui_message_box.h"

// Stands in for the current mode while the pump runs: it keeps the messages it is sent, and the
// boxes that open in its frames ("title|text"), each answered at once.
class MessageKeepingMode : public CMode {
public:
    void OnUpdate() override {
        auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.m_modalBox);
        if (!box)
            return;
        m_boxes.push_back(box->m_title + "|" + box->m_shownText);
        g_windowMgr.m_modalResult = IDOK;
    }
    struct Message {
        int id;
        intptr_t a, b, c, d;
    };
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        m_messages.push_back({message, a, b, c, d});
        return 0;
    }
    std::vector<Message> m_messages;
    std::vector<std::string> m_boxes;
};

class ZonePumpTest : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        s_notes.clear();
        ForgetZonePacketNotes();
        SetZonePumpNote([](const char* text) { s_notes.emplace_back(text); });
        g_waitRawAccountId = 0;
        g_isReplayPlayback = 0;
        g_lastPlayHourShown = 0;
        // The login was accepted now: no hour of play to announce.
        g_session.m_loginAcceptTime = 1000000;
        g_session.m_skillCooldowns.clear();
        g_session.m_shortcutDrawn.clear();
        g_session.m_quickSlotDrawn.clear();
        GetFixedReplySettings().Set({});
    }
    void AfterZoneExit() override {
        SetZonePumpNote(nullptr);
        ForgetZonePacketNotes();
        g_serviceType = kServiceKorea;
        g_isReplayPlayback = 0;
        g_waitRawAccountId = 0;
        g_session.m_skillCooldowns.clear();
        g_session.m_shortcutDrawn.clear();
        g_session.m_quickSlotDrawn.clear();
        GetFixedReplySettings().Set({});
        CReplayMgr::GetInstance()->SetState(0);
    }

public:
    // A fixed-length packet of its table length: the id and zero bytes, then the fields.
    static Bytes Fixed(uint16_t id, const Bytes& fields = {}) {
        Bytes bytes = Cat({Le16(id), fields});
        bytes.resize(size_t(g_packetLengthTable.Lookup(id).length), 0);
        return bytes;
    }
    static Bytes AttackRange(int16_t cells) {
        return Fixed(PACKET_ZC_ATTACK_RANGE, Le16(uint16_t(cells)));
    }

protected:
    // One pump call with the spy as the current mode.
    void Pump() {
        g_modeMgr.m_curMode = &m_spy;
        m_mode->ProcessReceivedPackets();
        g_modeMgr.m_curMode = m_mode.get();
    }
    // The server sends the bytes, then one pump call reads them.
    void Run(const Bytes& bytes) {
        Serve(bytes);
        Pump();
    }
    int Disconnects() const {
        int n = 0;
        for (const MessageKeepingMode::Message& m : m_spy.m_messages)
            n += m.id == MM_DISCONNECTED && m.a == 0 && m.b == 0 && m.c == 0 && m.d == 0;
        return n;
    }

    MessageKeepingMode m_spy;
    static inline std::vector<std::string> s_notes;
};
