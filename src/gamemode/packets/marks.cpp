// The mini-map marks that NPC scripts set: compass marks by mark id and quest icons by NPC id.

#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "platform/clock.h"

namespace {

// Each packet changes one entry of a table kept in the mode: compass marks go by the mark id in
// the packet, quest icons by its NPC id.
constexpr uint32_t kCompassRemove = 2;
constexpr uint32_t kOpaque = 0xFF000000u;

} // namespace

void OnCompass(CGameMode& mode, const PacketIn& packet) {
    const uint32_t type = packet.U32(6);
    const int id = packet.U8(18);
    if (type == kCompassRemove) {
        mode.EraseCompassMark(id);
        return;
    }
    CGameMode::MapMark& mark = mode.m_compassMarks[id];
    mark.x = int32_t(packet.U32(10));
    mark.y = int32_t(packet.U32(14));
    // Only the low 24 bits come through from the packet; the top byte is forced, so 0x00FF8000 is
    // kept as 0xFFFF8000.
    mark.colour = packet.U32(19) | kOpaque;
    mark.type = int(type);
    mark.setTime = platform::timeGetTime();
}

void OnQuestMark(CGameMode& mode, const PacketIn& packet) {
    CGameMode::QuestMark& mark = mode.m_questMarks[int(packet.U32(2))];
    const int16_t icon = int16_t(packet.U16(10));
    // Icon 0 keeps the entry but gives it the cell -1, -1.
    mark.cellX = icon != 0 ? int16_t(packet.U16(6)) : -1;
    mark.cellY = icon != 0 ? int16_t(packet.U16(8)) : -1;
    mark.icon = icon;
    mark.value = int16_t(packet.U16(12));
}
