// The names the zone server answers with: actor names, full name cards and character names,
// each 24-byte field kept up to its first zero.

#include <algorithm>
#include <cstring>

#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"

namespace {

// Stores the names from three kinds of reply in the mode's tables under the id they came with,
// then clears the open request for that id. Short actor names and full cards write to the same two
// tables, character names to one of their own.
constexpr size_t kNameSize = 24;
constexpr size_t kIdAt = 2, kNameAt = 6, kPartyAt = 30, kGuildAt = 54, kPositionAt = 78;

void KeepPetName(int id, const std::string& name) {
    if (id != g_session.m_petId)
        return;
    // The buffer is zeroed first and at most its size less one is copied, so the name always ends
    // in a zero.
    std::memset(g_session.m_petName, 0, sizeof g_session.m_petName);
    std::memcpy(g_session.m_petName, name.data(),
                std::min(name.size(), sizeof g_session.m_petName - 1));
}

} // namespace

void OnActorName(CGameMode& mode, const PacketIn& packet) {
    const int id = int(packet.U32(kIdAt));
    const std::string name = packet.Text(kNameAt, kNameSize);
    mode.m_actorNames[id] = name;
    // Sets the name alone, so party and guild from an earlier full card survive.
    mode.m_actorNameInfo[id].name = name;
    mode.ClearNameRequest(id);
    KeepPetName(id, name);
}

void OnCharName(CGameMode& mode, const PacketIn& packet) {
    const int id = int(packet.U32(kIdAt));
    const std::string name = packet.Text(kNameAt, kNameSize);
    mode.m_charNames[id] = name;
    mode.ClearCharNameRequest(id);
    mode.ResolvePendingNameNotice(id, name.c_str());
}

void OnActorNameFull(CGameMode& mode, const PacketIn& packet) {
    const int id = int(packet.U32(kIdAt));
    CGameMode::NameInfo info;
    info.name = packet.Text(kNameAt, kNameSize);
    info.partyName = packet.Text(kPartyAt, kNameSize);
    info.guildName = packet.Text(kGuildAt, kNameSize);
    info.guildTitle = packet.Text(kPositionAt, kNameSize);
    // The name must be copied before the next statement moves the record away. That move replaces
    // the whole entry, unlike the short answer.
    mode.m_actorNames[id] = info.name;
    mode.m_actorNameInfo[id] = std::move(info);
    mode.ClearNameRequest(id);
}
