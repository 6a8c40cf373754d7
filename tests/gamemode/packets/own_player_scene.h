#pragma once
// The fixture map with the player's own recording actor in its world and the main chat spied
// on: the scene the packets about the player and its companions are handed to.

#include <cstdint>

#include "actors/player.h"
#include "support/chat_line_spy.h"
#include "support/fixture_map_mode_test.h"
#include "support/recording_actor.h"
#include "world/world.h"

class OwnPlayerSceneTest : public FixtureMapModeTest {
protected:
    explicit OwnPlayerSceneTest(uint32_t ownId) : m_ownId(ownId) {}
    void SetUp() override {
        FixtureMapModeTest::SetUp();
        if (!m_mode)
            return;
        m_player = new Recording<CPlayer>;
        m_player->m_gid = m_ownId;
        World().m_objects.push_back(m_player);
        World().m_player = m_player;
        m_chat = ChatLineSpy::Install();
    }
    void TearDown() override {
        if (m_chat)
            ChatLineSpy::Uninstall();
        FixtureMapModeTest::TearDown();
    }
    CWorld& World() { return *m_mode->m_world; }

    Recording<CPlayer>* m_player = nullptr;
    ChatLineSpy* m_chat = nullptr;

private:
    uint32_t m_ownId;
};
