#pragma once
// What the reaction row files share: the needs and the actor messages and colours they name.

#include <cstdint>

#include "gamemode/packets/skill_reactions.h"

namespace reaction_rows {

constexpr uint8_t kAny = kNeedNothing;
constexpr uint8_t kS = kNeedUser;
constexpr uint8_t kT = kNeedTarget;
constexpr uint8_t kST = kNeedBoth;

// Actor messages: an emotion, a smoke mark, a gauge over the actor and its removal, a rising
// number, effect 336.
constexpr int32_t kMsgEmotion = 21;
constexpr int32_t kMsgSmoke = 63;
constexpr int32_t kMsgGauge = 82;
constexpr int32_t kMsgGaugeOff = 83;
constexpr int32_t kMsgNumber = 88;
constexpr int32_t kMsgEffect336 = 126;
// The rising numbers' colours (ARGB) and kind.
constexpr int32_t kBlueNumber = int32_t(0xFF0000FFu);
constexpr int32_t kGreenNumber = int32_t(0xFF00FF00u);
constexpr int32_t kNumberKind = 114;
// The chat line of a skill the player used on someone.
constexpr int32_t kMsgSkillLine = 1617;

} // namespace reaction_rows
