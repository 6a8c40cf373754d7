// The zone server's acceptance names the player's own chat font: the game mode that starts on it
// shows the player's balloons in that face, and everyone else's in their own.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/mode_mgr.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "support/play_session_packets.h"
#include "support/zone_map_mode_test.h"
#include "ui/controls/trans_balloon_text.h"
#include "world/world.h"

namespace {

using play_session::Bytes;
using play_session::Out;

constexpr uint32_t kPlayerId = 2000001, kOtherId = 2000002;

// The acceptance after a server move, on the fixture map's cell (2, 2).
Bytes ZoneEnterOk2(uint8_t font) {
    return Out(PACKET_ZC_ZONE_ENTER_OK2).U32(2, 5000).Cell(6, 2, 2, 0).U8(11, font).U8(12, 0xAA);
}

Bytes OwnChatLine(const std::string& line) {
    return Out(PACKET_ZC_NOTIFY_PLAYERCHAT, 4 + line.size() + 1).Text(4, line);
}

class OwnChatFont : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        std::snprintf(g_session.m_curMap, sizeof g_session.m_curMap, "field");
        g_session.m_accountId = kPlayerId;
        g_session.SetCharName("Ann");
    }
    void AfterZoneExit() override {
        g_modeMgr.m_nextModeType = 0;
        g_modeMgr.m_nextWorld[0] = '\0';
        g_session.m_chatFont = 0;
        g_session.m_accountId = 0;
        g_session.SetCharName("");
        g_windowMgr.RemoveAllWindows();
    }
    // What the server sent, handled as one frame's packets.
    void Deliver(const Bytes& bytes) {
        Serve(bytes);
        m_mode->ProcessReceivedPackets();
    }
    // The mode the acceptance asked for starts on its world, as the mode manager starts it.
    void StartNextMode() {
        ASSERT_EQ(g_modeMgr.m_nextModeType, 1);
        const std::string world = g_modeMgr.m_nextWorld;
        m_mode->OnExit();
        g_windowMgr.RemoveAllWindows();
        m_mode = MakeMode();
        g_modeMgr.m_curMode = m_mode.get();
        m_mode->OnInit(world.c_str());
        ASSERT_NE(m_mode->m_world, nullptr);
        ASSERT_NE(m_mode->m_world->m_player, nullptr);
        AllSent(); // the entry's own requests
    }
    static int FaceOf(const CGameActor* actor) {
        const auto* balloon =
            actor ? dynamic_cast<const UITransBalloonText*>(actor->m_chatBalloon) : nullptr;
        return balloon ? balloon->m_fontFace : -1;
    }
    CGameActor* Other() {
        for (CGameActor* actor : m_mode->m_world->m_actors)
            if (actor->m_gid == kOtherId)
                return actor;
        return nullptr;
    }
};

TEST_F(OwnChatFont, TheAcceptedFontIsTheFaceOfTheOwnBalloonsOnly) {
    for (uint8_t font : {uint8_t(4), uint8_t(9), uint8_t(0)}) {
        SCOPED_TRACE(int(font));
        AllSent();
        Deliver(ZoneEnterOk2(font));
        StartNextMode();
        Deliver(play_session::Standing(kOtherId, play_session::kCharacterType, 0, 3, 3, "Bob"));
        Deliver(OwnChatLine("Ann : hello"));
        Deliver(play_session::ChatLine(kOtherId, "Bob : hi"));
        EXPECT_EQ(FaceOf(m_mode->m_world->m_player), int(font));
        ASSERT_NE(Other(), nullptr);
        EXPECT_EQ(FaceOf(Other()), 0) << "another player's balloon keeps their own face";
    }
}

} // namespace
