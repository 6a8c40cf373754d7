#pragma once
// The guild member record as the member list and the member-added packet carry it.

#include <cstddef>

#include "session/guild_info.h"

class PacketIn;

// The 104 bytes of a member at `at`: ids, look, level, contribution, online flag, position,
// memo and name. The position name starts empty and the share at 0.
GuildMember ReadGuildMember(const PacketIn& packet, size_t at);
