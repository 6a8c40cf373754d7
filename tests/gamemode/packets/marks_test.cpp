// The compass and quest marks that the zone server sets on the mini-map, by mark id and NPC id.
#include <gtest/gtest.h>

#include <vector>

#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "support/fake_clock.h"
#include "support/fixture_map_mode_test.h"

namespace {

// Packs compass and quest-mark packets at fixed byte offsets, hands them straight to their
// handlers and checks the mark maps kept by the game mode. Handle calls the handler directly, so
// the packet id in the first two bytes does not choose it here. The clock is held at 700000, which
// lets the tests compare set times exactly.
std::vector<uint8_t> Compass(uint32_t type, int32_t x, int32_t y, int id, uint32_t colour) {
    std::vector<uint8_t> bytes(23);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, 0x0144);
    out.U32(2, 5000);
    out.U32(6, type);
    out.U32(10, uint32_t(x));
    out.U32(14, uint32_t(y));
    out.U8(18, uint32_t(id));
    out.U32(19, colour);
    return bytes;
}

std::vector<uint8_t> QuestMark(uint32_t npc, int x, int y, int icon, int value) {
    std::vector<uint8_t> bytes(14);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, 0x0446);
    out.U32(2, npc);
    out.U16(6, uint32_t(x));
    out.U16(8, uint32_t(y));
    out.U16(10, uint32_t(icon));
    out.U16(12, uint32_t(value));
    return bytes;
}

class Marks : public FixtureMapModeTest {
protected:
    using Handler = void (*)(CGameMode&, const PacketIn&);
    void Handle(Handler handler, const std::vector<uint8_t>& bytes) {
        // PacketIn gets only the vector's pointer and length; a vector built in the call's
        // argument lives until the handler has returned.
        handler(*m_mode, PacketIn(bytes.data(), bytes.size()));
    }
    FakeClock m_clock{700000};
};

TEST_F(Marks, ACompassMarkIsOpaqueAndASecondReplacesIt) {
    Handle(OnCompass, Compass(1, 10, 20, 7, 0x00FF0000));
    ASSERT_EQ(m_mode->m_compassMarks.count(7), 1u);
    // The handler fills the top byte: 0x00FF0000 from the packet is kept as 0xFFFF0000.
    EXPECT_EQ(m_mode->m_compassMarks[7].colour, 0xFFFF0000u);
    EXPECT_EQ(m_mode->m_compassMarks[7].setTime, 700000u);
    m_clock.Set(700500);
    Handle(OnCompass, Compass(0, 30, 40, 7, 0x0000FF00));
    const CGameMode::MapMark& mark = m_mode->m_compassMarks[7];
    EXPECT_EQ(mark.x, 30);
    EXPECT_EQ(mark.y, 40);
    EXPECT_EQ(mark.type, 0);
    EXPECT_EQ(mark.colour, 0xFF00FF00u);
    EXPECT_EQ(mark.setTime, 700500u);
}

TEST_F(Marks, TypeTwoRemovesAMarkAndMakesNoneForAnUnknownId) {
    Handle(OnCompass, Compass(1, 10, 20, 7, 0));
    // Id 8 has no mark, so a size still at 1 shows that nothing was removed and that no empty
    // entry was made.
    Handle(OnCompass, Compass(2, 0, 0, 8, 0));
    EXPECT_EQ(m_mode->m_compassMarks.size(), 1u);
    Handle(OnCompass, Compass(2, 0, 0, 7, 0));
    EXPECT_TRUE(m_mode->m_compassMarks.empty());
}

TEST_F(Marks, AQuestMarkWithoutIconStaysWithoutACell) {
    Handle(OnQuestMark, QuestMark(900, 12, 13, 0, 4));
    ASSERT_EQ(m_mode->m_questMarks.count(900), 1u);
    const CGameMode::QuestMark& none = m_mode->m_questMarks[900];
    // Icon 0 keeps the cell at -1 although the packet carries 12 and 13; the value 4 is stored all
    // the same.
    EXPECT_EQ(none.cellX, -1);
    EXPECT_EQ(none.cellY, -1);
    EXPECT_EQ(none.icon, 0);
    EXPECT_EQ(none.value, 4);
    Handle(OnQuestMark, QuestMark(900, 12, 13, 2, 4));
    EXPECT_EQ(m_mode->m_questMarks[900].cellX, 12);
    EXPECT_EQ(m_mode->m_questMarks[900].cellY, 13);
}

} // namespace
