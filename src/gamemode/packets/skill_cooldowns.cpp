// The skill cool-down packets: each starts the cool-down of one skill on every window slot that
// holds it.

#include "session/skill_cooldowns.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "ui/framework/cooltimer_mgr.h"

namespace {

constexpr size_t kListHeader = 4;
constexpr size_t kListElement = 6;

void StartCooldownAt(const PacketIn& packet, size_t at) {
    const int skillId = packet.U16(at);
    const uint32_t duration = packet.U32(at + 2);
    StartSkillCooldown(g_session, skillId, duration, CooldownNow());
}

} // namespace

void OnSkillCooldown(CGameMode&, const PacketIn& packet) {
    StartCooldownAt(packet, 2);
}

void OnSkillCooldownList(CGameMode&, const PacketIn& packet) {
    if (packet.Length() < kListHeader)
        return;
    const size_t count = (packet.Length() - kListHeader) / kListElement;
    for (size_t i = 0; i < count; ++i)
        StartCooldownAt(packet, kListHeader + i * kListElement);
}
