// The mission texts of the question and star-place jobs in the announcement balloon, with the
// effect and sound that mark a chosen place or target.

#include <cstdint>
#include <cstdio>
#include <string>

#include "actors/player.h"
#include "app/sound_play_wave.h"
#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "session/skill_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/trans_balloon_text.h"
#include "world/world.h"

namespace {

// Turns two mission packets into text for the announcement balloon. A question's kind and value
// lead straight to a message, while a star-place type first picks a table row that decides the
// texts, what fills them, the effect and the sound. Both handlers pass the finished text to
// ShowTextAnnouncement in their own colour. The star-place handler then starts the row's effect on
// the local player and plays the sound.
constexpr uint32_t kQuestionColour = 0xC8C8FF, kStarPlaceColour = 0xFFC8C8;
// A packet of this kind returns before any text is made, so it announces nothing.
constexpr int kNoQuestion = 100;
constexpr int kMarkEffect = 543, kHuntEffect = 432;
constexpr size_t kNameField = 24;

struct QuestionText {
    int kind;
    int text;
};
constexpr QuestionText kQuestionTexts[] = {{1, 1192},  {2, 1193},  {3, 1194}, {4, 1195},
                                           {11, 1206}, {12, 1207}, {15, 1208}};
// Value 2, for example, gives text 1198.
constexpr int kStatQuestionFirst = 1196; // kind 5: this text plus the value
constexpr const char* kStatNames[] = {"STR", "AGI", "VIT", "INT", "DEX", "LUK"};

std::string QuestionTextOf(int kind, int value) {
    if (kind == 5)
        return GetMsgStr(kStatQuestionFirst + value);
    for (const QuestionText& row : kQuestionTexts) {
        if (row.kind != kind)
            continue;
        if (kind == 1)
            return FormatMsg(row.text, {GetSkillName(value)});
        // Values 0 to 4 pick STR to DEX; everything else, 5 included, becomes LUK, so the index
        // stays within the six names.
        if (kind == 4)
            return FormatMsg(row.text, {kStatNames[value >= 0 && value < 5 ? value : 5]});
        return GetMsgStr(row.text);
    }
    return "???";
}

// How a star-place type is told: its three texts by place (sun, moon, star) or one text, what
// fills it, and the effect and sound that go with it.
enum class Fill { kPlaceName, kPlaceJob, kNameAndPercent, kName, kItemName, kNone, kTargetHp };

struct StarPlaceRow {
    int type;
    int texts[3]; // by place; one text in the first when the place does not pick
    Fill fill;
    int effect; // 0: none
    bool sound;
};

// A row with three texts needs a fill that picks by place: type 10 with place 1 gives text 844.
// Type 40 has no message id because its line is built in StarPlaceText.
constexpr StarPlaceRow kStarPlaceRows[] = {
    {0, {837, 838, 839}, Fill::kPlaceName, 0, false},
    {1, {840, 841, 842}, Fill::kPlaceName, kMarkEffect, true},
    {10, {843, 844, 845}, Fill::kPlaceJob, 0, false},
    {11, {846, 847, 848}, Fill::kPlaceJob, kMarkEffect, true},
    {20, {927, 0, 0}, Fill::kNameAndPercent, kMarkEffect, false},
    {21, {1190, 0, 0}, Fill::kName, kMarkEffect, false},
    {22, {1265, 0, 0}, Fill::kItemName, kMarkEffect, false},
    {30, {1033, 0, 0}, Fill::kNone, kHuntEffect, false},
    {40, {0, 0, 0}, Fill::kTargetHp, 0, false},
};

// The fill decides what the numbers mean: id is a job, an item or the HP shown, and place is an
// index into the texts or, for kNameAndPercent, the number printed. The name is taken by value
// because a job name may replace it.
std::string StarPlaceText(const StarPlaceRow& row, std::string name, int id, int place) {
    const char* own = g_session.GetCharName();
    switch (row.fill) {
    case Fill::kPlaceJob:
        // A name sent in the packet wins; the job's own name is looked up only when that field is
        // empty. Both then go on to the text chosen by place.
        if (name.empty())
            name = g_session.GetJobName(id);
        [[fallthrough]];
    case Fill::kPlaceName:
        // The place comes from a byte and can be as high as 255, but a row has three texts, so
        // anything above 2 gives an empty string.
        if (place < 0 || place > 2)
            return "";
        return FormatMsg(row.texts[place], {own, name});
    case Fill::kNameAndPercent:
        return FormatMsg(row.texts[0], {name, place});
    case Fill::kName:
        return FormatMsg(row.texts[0], {name});
    case Fill::kItemName: {
        ItemInfo item;
        item.SetItemId(id);
        std::string itemName;
        item.GetIdentifiedName(itemName);
        return FormatMsg(row.texts[0], {itemName});
    }
    case Fill::kNone:
        return GetMsgStr(row.texts[0]);
    case Fill::kTargetHp: {
        char text[64];
        std::snprintf(text, sizeof text, "Target HP : %d", id);
        return text;
    }
    }
    return "";
}

} // namespace

void OnQuestionMission(CGameMode& mode, const PacketIn& packet) {
    const int kind = int16_t(packet.U16(2));
    if (kind == kNoQuestion)
        return;
    mode.ShowTextAnnouncement(QuestionTextOf(kind, int16_t(packet.U16(4))), kQuestionColour);
}

// A type without a row only renews the balloon's time, place and colour.
void OnStarPlaceMission(CGameMode& mode, const PacketIn& packet) {
    // The 24-byte name at 2 ends where the id starts at 26; place and type follow in the bytes at
    // 30 and 31.
    const int type = packet.U8(31);
    const StarPlaceRow* row = nullptr;
    for (const StarPlaceRow& candidate : kStarPlaceRows)
        if (candidate.type == type)
            row = &candidate;
    if (!row) {
        if (UITransBalloonText* balloon = mode.TouchAnnounceBalloon()) {
            mode.PlaceAnnounceBalloon();
            balloon->m_textColor = kStarPlaceColour;
            balloon->m_secondColor = 0;
        }
        return;
    }
    const int id = int32_t(packet.U32(26));
    mode.ShowTextAnnouncement(StarPlaceText(*row, packet.Text(2, kNameField), id, packet.U8(30)),
                              kStarPlaceColour);
    // The text is announced even without a world or a player; only the effect needs one.
    CPlayer* player = mode.m_world ? mode.m_world->m_player : nullptr;
    if (row->effect && player)
        player->StartEffectById(row->effect, 0, 0, 0, 0);
    // The sound hangs on its own flag, not on the effect: types 20 to 30 start an effect silently.
    if (row->sound)
        PlayWave(CodePageLiteral("effect\\T_피링.wav", 949), 0, -250, 0, 250, 40, 1.0f);
}
