// A hostile zone server that brings a crowd of actors whose jobs have no sprites: the frames go
// on, and each missing file is named in one box for the whole run, not once per actor.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "app/frame_timer.h"
#include "files/action.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "gamemode/game_mode.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/window/message_box.h"
#include "support/cell_bytes.h"
#include "support/login_peers.h"
#include "support/zone_map_mode_test.h"
#include "world/world.h"

namespace {

constexpr size_t kStandingLength = 55;

// An actor standing at a cell, in the oldest standing form.
Bytes Standing(uint32_t id, int objectType, int job, int x, int y) {
    Bytes bytes(kStandingLength, 0);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, PACKET_ZC_ACTOR_STANDING);
    out.U8(2, uint32_t(objectType));
    out.U32(3, id);
    out.U16(15, uint32_t(job));
    PutPosition(out, 47, x, y, 2);
    return bytes;
}

class MissingSpritesTest : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        RegisterSpriteResources();
        RegisterActionResources();
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
            ++m_boxes[request.text];
            return IDOK;
        });
    }
    void AfterZoneExit() override {
        GetResMgr().SetPrototype("spr", nullptr);
        GetResMgr().SetPrototype("pal", nullptr);
        GetResMgr().SetPrototype("act", nullptr);
    }
    void Frame() {
        m_clock.Advance(16);
        g_frameSteps = 1;
        m_mode->OnUpdate();
    }

    std::map<std::string, int> m_boxes;
};

TEST_F(MissingSpritesTest, ABurstOfActorsWithoutSpritesBoxesEachMissingNameOnce) {
    // Players, monsters and kinds the tables do not know; none has its files in the data.
    struct Kind {
        int objectType;
        int job;
    };
    const Kind kinds[] = {{0, 0},    {0, 7},    {0, 4001}, {5, 1002},   {5, 1031},
                          {5, 1999}, {5, 4096}, {6, 50},   {0, 0xFFFF}, {5, 0xFFFF}};
    constexpr int kActors = 200;
    Bytes burst;
    for (int i = 0; i < kActors; ++i) {
        const Kind& kind = kinds[i % std::size(kinds)];
        const Bytes one =
            Standing(uint32_t(30001 + i), kind.objectType, kind.job, 3 + i % 5, 3 + i / 5 % 5);
        burst.insert(burst.end(), one.begin(), one.end());
    }
    ASSERT_TRUE(m_peer.Send(burst));
    auto actors = [this] {
        size_t n = 0;
        for (const CGameActor* actor : m_mode->m_world->m_actors)
            n += actor->m_gid > 30000 && actor->m_gid <= 30000 + kActors;
        return n;
    };
    int frames = 0;
    while (actors() < size_t(kActors) && frames < 2000) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(actors(), size_t(kActors)) << "after " << frames << " frames";
    // More frames draw the crowd again and again.
    for (int i = 0; i < 30; ++i)
        Frame();
    ASSERT_FALSE(m_boxes.empty()) << "the missing files are named";
    for (const auto& [text, count] : m_boxes)
        EXPECT_EQ(count, 1) << text;
    EXPECT_LE(m_boxes.size(), 4 * std::size(kinds)) << "boxes come per name, not per actor";
}

} // namespace
