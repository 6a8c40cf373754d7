// The name answers of the zone server kept by the game mode: bounded 24-byte names, name cards,
// the request bookkeeping, the own pet's name and the notice that waited for a character's name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "support/fixture_map_mode_test.h"

namespace {

// Builds name packets as raw bytes, hands them straight to the name handlers and then reads the
// mode's maps and the session to see what was kept. A packet has its id at 0, the character's or
// actor's number at 2 and one 24-byte field per name from 6 on, so four names make 102 bytes. The
// session outlives a test, so the fixture saves the pet's id and name before entry and puts them
// back after exit.
std::vector<uint8_t> NamePacket(uint16_t id, uint32_t who, const std::vector<std::string>& names) {
    std::vector<uint8_t> bytes(6 + 24 * names.size());
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, id);
    out.U32(2, who);
    for (size_t i = 0; i < names.size(); ++i)
        out.Text(6 + 24 * i, names[i].c_str(), 24);
    return bytes;
}

class Names : public FixtureMapModeTest {
protected:
    void BeforeEntry() override {
        m_savedPet = g_session.m_petId;
        std::memcpy(m_savedPetName, g_session.m_petName, sizeof m_savedPetName);
    }
    void AfterExit() override {
        g_session.m_petId = m_savedPet;
        std::memcpy(g_session.m_petName, m_savedPetName, sizeof m_savedPetName);
    }
    using Handler = void (*)(CGameMode&, const PacketIn&);
    void Handle(Handler handler, const std::vector<uint8_t>& bytes) {
        handler(*m_mode, PacketIn(bytes.data(), bytes.size()));
    }
    int m_savedPet = -1;
    // Both copies take their length from this array, so it must not be longer than the session's
    // own name field.
    char m_savedPetName[32] = {};
};

TEST_F(Names, ANameFillingItsFieldKeepsAllTwentyFourBytes) {
    const std::string full(24, 'n');
    // The byte after the field is the next field's, never part of the name.
    std::vector<uint8_t> bytes = NamePacket(0x0095, 11, {full});
    // The vector now has 31 bytes but the handler is told of 30. A read that looked for a
    // terminator instead of stopping after 24 bytes would pick up the z.
    bytes.push_back('z');
    OnActorName(*m_mode, PacketIn(bytes.data(), 30));
    EXPECT_EQ(m_mode->m_actorNames[11], full);
    EXPECT_EQ(m_mode->m_actorNameInfo[11].name, full);
}

TEST_F(Names, AnActorNameReplacesOnlyTheFirstTextOfItsCard) {
    m_mode->m_actorNameRequestTimes[12] = 5;
    Handle(OnActorNameFull, NamePacket(0x0195, 12, {"Hero", "Party", "Guild", "Master"}));
    EXPECT_EQ(m_mode->m_actorNameRequestTimes.count(12), 0u);
    // The card filled by the four-name answer must exist first; otherwise the three texts checked
    // below would have nothing to survive from.
    Handle(OnActorName, NamePacket(0x0095, 12, {"Renamed"}));
    const CGameMode::NameInfo& card = m_mode->m_actorNameInfo[12];
    EXPECT_EQ(card.name, "Renamed");
    EXPECT_EQ(card.partyName, "Party");
    EXPECT_EQ(card.guildName, "Guild");
    EXPECT_EQ(card.guildTitle, "Master");
    EXPECT_EQ(m_mode->m_actorNames[12], "Renamed");
}

TEST_F(Names, TheOwnPetsNameIsKept) {
    g_session.m_petId = 13;
    Handle(OnActorName, NamePacket(0x0095, 13, {"Poring"}));
    EXPECT_STREQ(g_session.m_petName, "Poring");
}

TEST_F(Names, ACharacterNameSettlesItsRequestAndItsWaitingNotice) {
    // Both entries are planted beforehand, because a count of zero at the end would prove nothing
    // about maps that were empty all along.
    m_mode->m_charNameRequestTimes[21] = 5;
    m_mode->m_pendingNameNotices[21] = 1;
    Handle(OnCharName, NamePacket(0x0194, 21, {"Friend"}));
    EXPECT_EQ(m_mode->m_charNames[21], "Friend");
    EXPECT_EQ(m_mode->m_charNameRequestTimes.count(21), 0u);
    EXPECT_EQ(m_mode->m_pendingNameNotices.count(21), 0u);
}

} // namespace
