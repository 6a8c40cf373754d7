// The quests the character holds: the whole list, added and deleted, switched on and off, their
// deadlines and the monsters to hunt, and the hunting counts with their lines on the quest channel.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "session/item_tables.h"
#include "text/msg_format.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// Colours in this program keep red in the lowest byte, then green, then blue, so 0x00FFFF is
// yellow here and not cyan.
constexpr uint32_t kQuestColour = 0x00FFFF;
constexpr int kQuestChannel = 18;
constexpr int kQuestReceivedText = 1374, kQuestDeletedText = 1611, kMonsterHuntedText = 1610;
constexpr int kHuntCountsChanged = 23;

// One hunting target is 4 bytes of id, 2 of count and 24 of name, which makes the 30.
constexpr size_t kTargetSize = 30, kTargetNameSize = 24;
// A mission element has its quest id at 0, its deadline at 8, its target count at 12 and its
// targets from 14. With three targets that is 14 + 3 * 30 = 104 bytes, so a larger count would
// read into the next element.
constexpr size_t kMissionHeader = 8, kMissionSize = 104;
// A hunt element is the quest id (4 bytes), the monster id (4), the number to hunt (2) and the
// number hunted (2).
constexpr size_t kHuntHeader = 6, kHuntSize = 12;
// A list element is a quest id (4 bytes) and the active flag (1): a packet of 23 bytes holds (23 -
// 8) / 5 = 3 quests.
constexpr size_t kListHeader = 8, kListSize = 5;

void PrintQuestLine(const std::string& line) {
    PrintChatLine(line, kQuestColour, kQuestChannel);
}

// The quest's title from the display table; a quest the table does not know is named by its id.
std::string QuestTitle(int questId) {
    const char* title = GetQuestDisplayInfo(questId)[0];
    return title && *title ? std::string(title) : std::to_string(questId);
}

// The pointer leads into the session's own list, so a change through it is a change to the held
// quest. It must not be kept once that quest is erased. Null means the quest is not held.
QuestRecord* FindQuest(int questId) {
    for (QuestRecord& quest : g_session.m_questList)
        if (quest.questId == questId)
            return &quest;
    return nullptr;
}

// The local date and time of a calendar time; a deadline of 0 keeps the date at midnight.
void SetDeadline(QuestRecord& quest, uint32_t endTime) {
    // The time is read as signed 32 bits, so values from 0x80000000 up become dates before 1970.
    const time_t seconds = time_t(int32_t(endTime));
    std::tm local{};
    // When the time cannot be converted, the record keeps the date it had.
    if (!localtime_r(&seconds, &local))
        return;
    // tm counts years from 1900 and months from 0, so tm_year 110 with tm_mon 0 is stored as 2010
    // and 1.
    quest.year = int16_t(local.tm_year + 1900);
    quest.month = int16_t(local.tm_mon + 1);
    quest.day = int16_t(local.tm_mday);
    // Time 0 is 1 January 1970 in UTC, which is 09:00 in a zone nine hours ahead. Only the hour
    // and minute are forced to 0; the date stays the local one.
    quest.hour = endTime == 0 ? 0 : int16_t(local.tm_hour);
    quest.minute = endTime == 0 ? 0 : int16_t(local.tm_min);
}

// The first `count` hunting targets at `at` (at most three) replace the quest's.
void SetTargets(QuestRecord& quest, const PacketIn& packet, size_t at, int count) {
    // The clamp turns a negative count into 0 and keeps the loop inside the record's fixed arrays.
    // Slots past the new count keep their old contents, so a reader has to stop at entryCount.
    quest.entryCount = uint8_t(std::clamp(count, 0, int(CGameSession::kQuestEntries)));
    for (int i = 0; i < quest.entryCount; ++i) {
        const size_t target = at + size_t(i) * kTargetSize;
        quest.entryIds[i] = int32_t(packet.U32(target));
        quest.entryCounts[i] = int16_t(packet.U16(target + 4));
        const std::string name = packet.Text(target + 6, kTargetNameSize);
        // Clearing first removes the tail of a longer old name, and copying at most one byte less
        // than the field leaves a closing zero.
        std::memset(quest.entryDetails[i], 0, sizeof quest.entryDetails[i]);
        std::memcpy(quest.entryDetails[i], name.data(),
                    std::min(name.size(), sizeof quest.entryDetails[i] - 1));
    }
}

std::string TargetName(const QuestRecord& quest, int i) {
    const auto* name = reinterpret_cast<const char*>(quest.entryDetails[i]);
    // The length is bounded by the field, so a name without a zero does not read on into the next
    // slot.
    return std::string(name, strnlen(name, sizeof quest.entryDetails[i]));
}

// Counts from (length - header) / size, and none when the packet is shorter than its header.
size_t ElementCount(const PacketIn& packet, size_t header, size_t size) {
    // The test comes before the subtraction because size_t would wrap: 5 - 8 would give a huge
    // count. The division drops an incomplete element at the end.
    return packet.Length() < header ? 0 : (packet.Length() - header) / size;
}

} // namespace

// The old list is dropped, and each new record gets only its id and active flag. Deadlines and
// targets are filled in by OnQuestMissionList, which passes over quests not held, so it has an
// effect only after this list.
void OnQuestList(CGameMode&, const PacketIn& packet) {
    g_session.ClearQuestList();
    const size_t count = ElementCount(packet, kListHeader, kListSize);
    for (size_t n = 0; n < count; ++n) {
        const size_t at = kListHeader + n * kListSize;
        QuestRecord quest;
        quest.questId = int32_t(packet.U32(at));
        quest.active = packet.U8(at + 4);
        g_session.SetQuestState(quest);
    }
    g_session.RefreshQuestWnds();
}

// Offsets count from the packet's start, with its id in the first two bytes: quest id at 2, active
// flag at 6, deadline at 11, target count at 15 and targets from 17.
void OnQuestAdded(CGameMode&, const PacketIn& packet) {
    const int questId = int(packet.U32(2));
    // A quest already held is left untouched, so a repeated packet adds no second record and shows
    // no second notice.
    if (FindQuest(questId))
        return;
    QuestRecord quest;
    quest.questId = questId;
    quest.active = packet.U8(6);
    SetDeadline(quest, packet.U32(11));
    SetTargets(quest, packet, 17, int16_t(packet.U16(15)));
    // The record is complete before it goes to the session, and the windows are refreshed only
    // after that.
    g_session.SetQuestState(quest);
    g_session.RefreshQuestWnds();
    g_windowMgr.MakeWindow(kNotifyQuestWnd);
    PrintQuestLine(FormatMsg(kQuestReceivedText, {}));
}

void OnQuestDeleted(CGameMode&, const PacketIn& packet) {
    const int questId = int(packet.U32(2));
    auto& list = g_session.m_questList;
    const auto found = std::find_if(
        list.begin(), list.end(), [questId](const QuestRecord& q) { return q.questId == questId; });
    if (found != list.end()) {
        list.erase(found);
        // The title is looked up by the id and not through the erased record, so it can still be
        // made here. An unknown quest prints no line, though the windows are refreshed in both
        // cases.
        PrintQuestLine(FormatMsg(kQuestDeletedText, {QuestTitle(questId)}));
    }
    g_session.RefreshQuestWnds();
}

// The flag of a quest not held is ignored, and no record is made for it.
void OnQuestActive(CGameMode&, const PacketIn& packet) {
    if (QuestRecord* quest = FindQuest(int(packet.U32(2))))
        quest->active = packet.U8(6);
    g_session.RefreshQuestWnds();
}

void OnQuestMissionList(CGameMode&, const PacketIn& packet) {
    const size_t count = ElementCount(packet, kMissionHeader, kMissionSize);
    for (size_t n = 0; n < count; ++n) {
        const size_t at = kMissionHeader + n * kMissionSize;
        QuestRecord* quest = FindQuest(int(packet.U32(at)));
        if (!quest)
            continue;
        // Both calls overwrite what the quest had: a mission element replaces the deadline and the
        // targets and does not add to them.
        SetDeadline(*quest, packet.U32(at + 8));
        SetTargets(*quest, packet, at + 14, int16_t(packet.U16(at + 12)));
    }
}

// Each element updates one monster of one quest. The number hunted is stored over the target's
// count, while the number to hunt is used only in the chat line.
void OnQuestHuntCount(CGameMode&, const PacketIn& packet) {
    const size_t count = ElementCount(packet, kHuntHeader, kHuntSize);
    for (size_t n = 0; n < count; ++n) {
        const size_t at = kHuntHeader + n * kHuntSize;
        const int questId = int(packet.U32(at));
        const int32_t monsterId = int32_t(packet.U32(at + 4));
        const int maxCount = int16_t(packet.U16(at + 8));
        const int16_t hunted = int16_t(packet.U16(at + 10));
        for (QuestRecord& quest : g_session.m_questList) {
            if (quest.questId != questId)
                continue;
            // Only the targets in use: the slots past the count hold nothing to hunt.
            const int used = std::min<int>(quest.entryCount, CGameSession::kQuestEntries);
            for (int i = 0; i < used; ++i) {
                if (quest.entryIds[i] != monsterId)
                    continue;
                quest.entryCounts[i] = hunted;
                PrintQuestLine(
                    FormatMsg(kMonsterHuntedText,
                              {QuestTitle(questId), TargetName(quest, i), int(hunted), maxCount}));
                // Only the first target with this monster id is updated, so one element prints one
                // line for a quest record.
                break;
            }
        }
    }
    g_session.RefreshQuestWnds();
    // The detail window, if open, is told separately from the general refresh that precedes it.
    if (UIWindow* detail = g_windowMgr.GetWindow(kQuestDetailWnd))
        detail->SendMsg(nullptr, kHuntCountsChanged, 0, 0, 0, 0);
}
