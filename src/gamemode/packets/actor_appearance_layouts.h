#pragma once
// The fifteen layouts of the actor appearance packets as one table of field offsets, and the
// rules that differ between the packets as a second: which record they fill, the messages they
// send, how a new actor's kind is chosen and which of the optional steps they take.

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "net/packet_ids.h"

namespace appearance {

enum Field : uint8_t {
    kObjectType,
    kId,
    kSpeed,
    kBodyState,
    kHealthState,
    kEffectState,
    kJob,
    kHead,
    kWeapon,
    kAccessory1,
    kMoveStartTime,
    kShield,
    kAccessory2,
    kAccessory3,
    kHeadPalette,
    kBodyPalette,
    kHeadDir,
    kOptionValue,
    kGuildId,
    kEmblemVersion,
    kPenaltyValue,
    kVisualFlags,
    kDisplayFlag,
    kSex,
    kPosition,
    kMoveData,
    kXSize,
    kYSize,
    kStance,
    kLevel,
    kFont,
    kName,
    kFieldCount
};

// An offset and a width in bytes; a width of 0 marks a field the layout lacks.
struct FieldAt {
    uint8_t offset;
    uint8_t width;
};

inline constexpr int kLayoutCount = 15;

// The columns of kFields, in order.
inline constexpr uint16_t kLayoutIds[kLayoutCount] = {
    PACKET_ZC_ACTOR_STANDING,   PACKET_ZC_ACTOR_ARRIVED,     PACKET_ZC_ACTOR_WALKING,
    PACKET_ZC_ACTOR_SPAWNED,    PACKET_ZC_ACTOR_STANDING2,   PACKET_ZC_ACTOR_ARRIVED2,
    PACKET_ZC_ACTOR_WALKING2,   PACKET_ZC_ACTOR_STANDING3,   PACKET_ZC_ACTOR_ARRIVED3,
    PACKET_ZC_ACTOR_WALKING3,   PACKET_ZC_ACTOR_STANDING4,   PACKET_ZC_ACTOR_ARRIVED4,
    PACKET_ZC_ACTOR_WALKING5_C, PACKET_ZC_ACTOR_STANDING5_B, PACKET_ZC_ACTOR_ARRIVED5_B,
};

// clang-format off
inline constexpr FieldAt NA = {0, 0};
// One row per field, one column per layout (kLayoutIds).
inline constexpr FieldAt kFields[kFieldCount][kLayoutCount] = {
    /* objectType */    {{2,1}, NA, NA, {2,1}, NA, NA, NA, NA, NA, {2,1}, NA, NA, {4,1}, {4,1}, {4,1}},
    /* id */            {{3,4}, {2,4}, {2,4}, {3,4}, {2,4}, {2,4}, {2,4}, {2,4}, {2,4}, {3,4}, {2,4}, {2,4}, {5,4}, {5,4}, {5,4}},
    /* speed */         {{7,2}, {6,2}, {6,2}, {7,2}, {6,2}, {6,2}, {6,2}, {6,2}, {6,2}, {7,2}, {6,2}, {6,2}, {9,2}, {9,2}, {9,2}},
    /* bodyState */     {{9,2}, {8,2}, {8,2}, {9,2}, {8,2}, {8,2}, {8,2}, {8,2}, {8,2}, {9,2}, {8,2}, {8,2}, {11,2}, {11,2}, {11,2}},
    /* healthState */   {{11,2}, {10,2}, {10,2}, {11,2}, {10,2}, {10,2}, {10,2}, {10,2}, {10,2}, {11,2}, {10,2}, {10,2}, {13,2}, {13,2}, {13,2}},
    /* effectState */   {{13,2}, {12,2}, {12,2}, {13,2}, {12,2}, {12,2}, {12,2}, {12,4}, {12,4}, {13,4}, {12,4}, {12,4}, {15,4}, {15,4}, {15,4}},
    /* job */           {{15,2}, {14,2}, {14,2}, {21,2}, {14,2}, {14,2}, {14,2}, {16,2}, {16,2}, {17,2}, {16,2}, {16,2}, {19,2}, {19,2}, {19,2}},
    /* head */          {{17,2}, {16,2}, {16,2}, {15,2}, {16,2}, {16,2}, {16,2}, {18,2}, {18,2}, {19,2}, {18,2}, {18,2}, {21,2}, {21,2}, {21,2}},
    /* weapon */        {{19,2}, {18,2}, {18,2}, {17,2}, {18,4}, {18,4}, {18,4}, {20,4}, {20,4}, {21,4}, {20,4}, {20,4}, {23,4}, {23,4}, {23,4}},
    /* accessory1 */    {{21,2}, {20,2}, {20,2}, {19,2}, {22,2}, {22,2}, {22,2}, {24,2}, {24,2}, {25,2}, {24,2}, {24,2}, {27,2}, {27,2}, {27,2}},
    /* moveStartTime */ {NA, NA, {22,4}, NA, NA, NA, {24,4}, NA, NA, {27,4}, NA, NA, {29,4}, NA, NA},
    /* shield */        {{23,2}, {22,2}, {26,2}, {23,2}, NA, NA, NA, NA, NA, NA, NA, NA, NA, NA, NA},
    /* accessory2 */    {{25,2}, {24,2}, {28,2}, {25,2}, {24,2}, {24,2}, {28,2}, {26,2}, {26,2}, {31,2}, {26,2}, {26,2}, {33,2}, {29,2}, {29,2}},
    /* accessory3 */    {{27,2}, {26,2}, {30,2}, {27,2}, {26,2}, {26,2}, {30,2}, {28,2}, {28,2}, {33,2}, {28,2}, {28,2}, {35,2}, {31,2}, {31,2}},
    /* headPalette */   {{29,2}, {28,2}, {32,2}, {29,2}, {28,2}, {28,2}, {32,2}, {30,2}, {30,2}, {35,2}, {30,2}, {30,2}, {37,2}, {33,2}, {33,2}},
    /* bodyPalette */   {{31,2}, {30,2}, {34,2}, {31,2}, {30,2}, {30,2}, {34,2}, {32,2}, {32,2}, {37,2}, {32,2}, {32,2}, {39,2}, {35,2}, {35,2}},
    /* headDir */       {{33,2}, {32,2}, {36,2}, {33,2}, {32,2}, {32,2}, {36,2}, {34,2}, {34,2}, {39,2}, {34,2}, {34,2}, {41,2}, {37,2}, {37,2}},
    /* optionValue */   {NA, NA, NA, NA, NA, NA, NA, NA, NA, NA, NA, NA, {43,2}, {39,2}, {39,2}},
    /* guildId */       {{35,4}, {34,4}, {38,4}, NA, {34,4}, {34,4}, {38,4}, {36,4}, {36,4}, {41,4}, {36,4}, {36,4}, {45,4}, {41,4}, {41,4}},
    /* emblemVersion */ {{39,2}, {38,2}, {42,2}, NA, {38,2}, {38,2}, {42,2}, {40,2}, {40,2}, {45,2}, {40,2}, {40,2}, {49,2}, {45,2}, {45,2}},
    /* penaltyValue */  {{41,2}, {40,2}, {44,2}, NA, {40,2}, {40,2}, {44,2}, {42,2}, {42,2}, {47,2}, {42,2}, {42,2}, {51,2}, {47,2}, {47,2}},
    /* visualFlags */   {{43,2}, {42,2}, {46,2}, NA, {42,2}, {42,2}, {46,2}, {44,4}, {44,4}, {49,4}, {44,4}, {44,4}, {53,4}, {49,4}, {49,4}},
    /* displayFlag */   {{45,1}, {44,1}, {48,1}, {35,1}, {44,1}, {44,1}, {48,1}, {48,1}, {48,1}, {53,1}, {48,1}, {48,1}, {57,1}, {53,1}, {53,1}},
    /* sex */           {{46,1}, {45,1}, {49,1}, {36,1}, {45,1}, {45,1}, {49,1}, {49,1}, {49,1}, {54,1}, {49,1}, {49,1}, {58,1}, {54,1}, {54,1}},
    /* position */      {{47,3}, {46,3}, NA, {37,3}, {46,3}, {46,3}, NA, {50,3}, {50,3}, NA, {50,3}, {50,3}, NA, {55,3}, {55,3}},
    /* moveData */      {NA, NA, {50,6}, NA, NA, NA, {50,6}, NA, NA, {55,6}, NA, NA, {59,6}, NA, NA},
    /* xSize */         {{50,1}, {49,1}, NA, {40,1}, {49,1}, {49,1}, NA, {53,1}, {53,1}, NA, {53,1}, {53,1}, NA, {58,1}, {58,1}},
    /* ySize */         {{51,1}, {50,1}, NA, {41,1}, {50,1}, {50,1}, NA, {54,1}, {54,1}, NA, {54,1}, {54,1}, NA, {59,1}, {59,1}},
    /* stance */        {{52,1}, NA, NA, NA, {51,1}, NA, NA, {55,1}, NA, NA, {55,1}, NA, NA, {60,1}, NA},
    /* level */         {{53,2}, {51,2}, {58,2}, {42,2}, {52,2}, {51,2}, {58,2}, {56,2}, {55,2}, {63,2}, {56,2}, {55,2}, {67,2}, {61,2}, {60,2}},
    /* font */          {NA, NA, NA, NA, NA, NA, NA, NA, NA, NA, {58,2}, {57,2}, {69,2}, {63,2}, {62,2}},
    /* name */          {NA, NA, NA, NA, NA, NA, NA, NA, NA, NA, NA, NA, {71,0xFF}, {65,0xFF}, {64,0xFF}},
};
// clang-format on

enum class Record : uint8_t { kStand, kMove };

// How the kind of a new actor is chosen.
enum class Kind : uint8_t {
    kByJob,        // NPC and monster jobs and homunculi are non-players
    kByJobOrType9, // the same, and object type 9 (a mercenary)
    kNonPlayer,    // always a non-player
    kByObjectType, // object type 0 a player character, any other a non-player
};

// To whom a step applies; "players" are the player characters (object type 0 in the fifth
// form, a job outside 46 to 3999 in the others).
enum class Who : uint8_t { kNobody, kEvery, kPlayers, kNonPlayers };

enum class Name : uint8_t { kNone, kWhenUnknown, kAlways };

struct Rule {
    uint16_t id;
    Record record;
    uint8_t form; // 1 to 5
    // The update and coming-into-view messages and the latter's first value, for player
    // characters and for other actors.
    int16_t updatePc, updateOther;
    int16_t enterPc, enterPcValue, enterOther, enterOtherValue;
    Kind kind;
    Who guildFromAccessories;
    // The guild step of an existing actor comes after its update message.
    bool guildAfterUpdate;
    Who memberFlag;
    Who level;
    Who font;
    Who fontOfNewActor;
    Name name;
    // A new player character arrives with the arrival effect.
    bool arrival;
    bool appearanceEffects;
};

using enum Kind;
using enum Who;
using enum Record;

// clang-format off
inline constexpr Rule kRules[] = {
    // id                           rec     f  upd       enter          kind           guild        after  member    level     font      new font  name                arr    effects
    {PACKET_ZC_ACTOR_STANDING,      kStand, 1, 3, 3,     4, 0, 4, 0,    kByJobOrType9, kNonPlayers, false, kNobody,  kNobody,  kNobody,  kNobody,  Name::kNone,        false, true},
    {PACKET_ZC_ACTOR_ARRIVED,       kStand, 1, 3, 3,     4, 2, 4, 2,    kByJob,        kNonPlayers, false, kNobody,  kNobody,  kNobody,  kNobody,  Name::kNone,        true,  true},
    {PACKET_ZC_ACTOR_WALKING,       kMove,  1, 5, 5,     6, 0, 6, 0,    kByJob,        kNonPlayers, true,  kNobody,  kNobody,  kNobody,  kNobody,  Name::kNone,        false, true},
    {PACKET_ZC_ACTOR_SPAWNED,       kStand, 1, 3, 3,     4, 1, 4, 1,    kNonPlayer,    kNonPlayers, true,  kNobody,  kEvery,   kNobody,  kNobody,  Name::kNone,        false, false},
    {PACKET_ZC_ACTOR_STANDING2,     kStand, 2, 124, 124, 121, 0, 121, 0, kByJob,       kNobody,     false, kEvery,   kNobody,  kNobody,  kNobody,  Name::kNone,        false, true},
    {PACKET_ZC_ACTOR_ARRIVED2,      kStand, 2, 124, 124, 121, 2, 121, 2, kByJob,       kNobody,     false, kEvery,   kNobody,  kNobody,  kNobody,  Name::kNone,        true,  true},
    {PACKET_ZC_ACTOR_WALKING2,      kMove,  2, 123, 123, 122, 0, 122, 0, kByJob,       kNobody,     false, kEvery,   kNobody,  kNobody,  kNobody,  Name::kNone,        false, true},
    {PACKET_ZC_ACTOR_STANDING3,     kStand, 3, 124, 124, 121, 0, 121, 0, kByJob,       kNobody,     false, kEvery,   kNobody,  kNobody,  kNobody,  Name::kNone,        false, true},
    {PACKET_ZC_ACTOR_ARRIVED3,      kStand, 3, 124, 124, 121, 2, 121, 2, kByJob,       kNobody,     false, kEvery,   kEvery,   kNobody,  kNobody,  Name::kNone,        true,  true},
    {PACKET_ZC_ACTOR_WALKING3,      kMove,  3, 123, 123, 122, 0, 122, 0, kByJobOrType9, kNobody,    false, kEvery,   kEvery,   kNobody,  kNobody,  Name::kNone,        false, true},
    {PACKET_ZC_ACTOR_STANDING4,     kStand, 4, 124, 124, 121, 0, 121, 0, kByJob,       kNobody,     false, kEvery,   kNobody,  kEvery,   kEvery,   Name::kNone,        false, true},
    {PACKET_ZC_ACTOR_ARRIVED4,      kStand, 4, 124, 124, 121, 2, 121, 2, kByJob,       kNobody,     false, kEvery,   kEvery,   kEvery,   kPlayers, Name::kNone,        true,  true},
    {PACKET_ZC_ACTOR_WALKING5_C,    kMove,  5, 123, 123, 122, 0, 122, 0, kByJobOrType9, kNobody,    false, kEvery,   kEvery,   kEvery,   kEvery,   Name::kWhenUnknown, false, true},
    {PACKET_ZC_ACTOR_STANDING5_B,   kStand, 5, 124, 3,   121, 0, 4, 0,   kByObjectType, kNonPlayers, true,  kPlayers, kPlayers, kPlayers, kPlayers, Name::kAlways,      false, true},
    {PACKET_ZC_ACTOR_ARRIVED5_B,    kStand, 5, 124, 3,   121, 2, 4, 1,   kByObjectType, kNonPlayers, true,  kPlayers, kEvery,   kPlayers, kPlayers, Name::kAlways,      false, true},
};
// clang-format on

// Older ids read with the layout and rules of a fifth-form packet; fields past their shorter
// length read as 0.
struct ReadAs {
    uint16_t id;
    uint16_t as;
};
inline constexpr ReadAs kReadAs[] = {
    {PACKET_ZC_ACTOR_WALKING5, PACKET_ZC_ACTOR_WALKING5_C},
    {PACKET_ZC_ACTOR_WALKING5_B, PACKET_ZC_ACTOR_WALKING5_C},
    {PACKET_ZC_ACTOR_ARRIVED5, PACKET_ZC_ACTOR_ARRIVED5_B},
    {PACKET_ZC_ACTOR_STANDING5, PACKET_ZC_ACTOR_STANDING5_B},
};

static_assert(std::size(kRules) == kLayoutCount);

} // namespace appearance
