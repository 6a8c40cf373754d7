// The drag record: items and skills picked up by the windows, the drops a replay plays back into
// their windows, the replay's block of running statuses, and two small services the option
// scripts and the actor records use.

#include "gamemode/drag_record.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "gamemode/chatcmd/chat_command_table.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "platform/code_page_convert.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "session/item_tables.h"
#include "session/status_timers.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr int kLockedItemText = 657;
constexpr int kDropCountPriceMsg = 29;
constexpr int kCardType = 6;
constexpr int kNoCommand = 3;

// A user-interface record: its kind at 2 and its whole length at 4, the values after.
constexpr size_t kRecordHeader = 6;
constexpr int kWindowMessageRecord = 900, kDropRecord = 901, kWindowTextsRecord = 902;
constexpr int kDealAmountRecord = 903, kChatRoomRecord = 904, kModeMessageRecord = 905;
constexpr int kWhisperRecord = 906, kShopTitleRecord = 907, kNavigationRecord = 908;
constexpr int kMakeWindowRecord = 909;
constexpr size_t kDropRecordLength = 372;
constexpr size_t kOneValueRecordLength = kRecordHeader + 4;

// The drop record's fields.
constexpr size_t kDropWindow = 6, kDropX = 10, kDropY = 14, kDropKind = 18;
constexpr size_t kDropIdentified = 50, kDropResName = 51, kDropIdText = 151;
constexpr size_t kDropSkillName = 251, kDropSkillLevel = 351, kDropCards = 355;
constexpr size_t kDropIsSkill = 371;
constexpr size_t kDropText = 100;

// The status block: entries of a 16-bit tag and a 32-bit length, then the length's bytes.
constexpr size_t kEntryHeader = 6;
constexpr uint16_t kStatusBlockStart = 19000, kStatusBlockEnd = 19001, kStatusEntry = 19011;
constexpr uint32_t kStatusEntryLength = 16;

// Windows that take a recorded drop of one item only for the shop's item types.
constexpr int kShopDropWindows[] = {kItemShopWnd, kItemPurchaseWnd, kMerchantItemPurchaseWnd};
// Windows that take the item back; a replayed drop on them is never counted as taken.
constexpr int kReturnWindows[] = {kShortCutWnd, kQuikSlotWnd};

// The source kinds each window takes a recorded drop of; the NPC shop's windows take none while
// the shop's check box locks them.
struct DropRule {
    int windowId;
    int kinds[2];
    bool refusedWhileShopLocked;
};
constexpr DropRule kReplayDropRules[] = {
    {22, {4, 5}, true},     {160, {4, 5}, false},  {23, {3, -1}, true},   {24, {3, -1}, true},
    {161, {3, -1}, false},  {33, {1, 9}, false},   {40, {1, 6}, false},   {41, {11, -1}, false},
    {42, {10, -1}, false},  {43, {13, -1}, false}, {44, {12, 20}, false}, {178, {12, 20}, false},
    {175, {19, -1}, false}, {184, {4, 6}, false},  {8, {6, 9}, false},    {31, {1, -1}, false},
};

bool IsOneOf(int value, const int* first, const int* last) {
    for (; first != last; ++first)
        if (*first == value)
            return true;
    return false;
}

int32_t I32(const PacketIn& p, size_t at) {
    return int32_t(p.U32(at));
}

GameDragInfo ReadDropRecord(const PacketIn& p) {
    GameDragInfo drag;
    int32_t* values[] = {&drag.kind,  &drag.itemIndex, &drag.itemValueA, &drag.itemValueB,
                         &drag.count, &drag.extra,     &drag.itemType,   &drag.refine};
    for (size_t i = 0; i < 8; ++i)
        *values[i] = I32(p, kDropKind + 4 * i);
    drag.identified = p.U8(kDropIdentified);
    drag.resName = p.Text(kDropResName, kDropText);
    drag.idText = p.Text(kDropIdText, kDropText);
    drag.skillName = p.Text(kDropSkillName, kDropText);
    drag.skillLevel = I32(p, kDropSkillLevel);
    for (size_t i = 0; i < 4; ++i)
        drag.cards[i] = I32(p, kDropCards + 4 * i);
    drag.isSkill = p.U8(kDropIsSkill);
    return drag;
}

// The record's own length fits the packet, and the record kind's length when it has one.
bool RecordFits(const PacketIn& record, int subKind, size_t length) {
    if (length < kRecordHeader || length > record.Length())
        return false;
    switch (subKind) {
    case kDropRecord:
        return length == kDropRecordLength;
    case kDealAmountRecord:
    case kMakeWindowRecord:
        return length >= kOneValueRecordLength;
    default:
        return true;
    }
}

// What each kind of user-interface record does when it is played back.
struct InterfaceRecordRow {
    int subKind;
    void (*play)(CGameMode& mode, const PacketIn& record);
};
const InterfaceRecordRow kInterfaceRecords[] = {
    {kWindowMessageRecord, [](CGameMode&, const PacketIn& r) { PlayWindowMessageRecord(r); }},
    {kDropRecord, [](CGameMode& m, const PacketIn& r) { m.PlayDropRecord(r); }},
    {kWindowTextsRecord, [](CGameMode&, const PacketIn& r) { PlayWindowTextsRecord(r); }},
    {kDealAmountRecord,
     [](CGameMode& m, const PacketIn& r) { m.m_exchangeItemAmount = I32(r, kRecordHeader); }},
    {kChatRoomRecord, [](CGameMode& m, const PacketIn& r) { m.PlayChatRoomRecord(r); }},
    {kModeMessageRecord, [](CGameMode& m, const PacketIn& r) { m.PlayModeMessageRecord(r); }},
    {kWhisperRecord, [](CGameMode& m, const PacketIn& r) { m.PlayWhisperRecord(r); }},
    {kShopTitleRecord, [](CGameMode&, const PacketIn& r) { PlayShopTitleRecord(r); }},
    {kNavigationRecord, [](CGameMode&, const PacketIn& r) { PlayNavigationRecord(r); }},
    {kMakeWindowRecord,
     [](CGameMode&, const PacketIn& r) { g_windowMgr.MakeWindow(I32(r, kRecordHeader)); }},
};

} // namespace

// The pump hands the replay's user-interface records over as packets of their own id.
void OnInterfaceRecord(CGameMode& mode, const PacketIn& packet) {
    mode.PlayInterfaceRecord(packet);
}

void CGameMode::SetDragItem(int kind, const ItemInfo& item, int count, int extra) {
    g_windowMgr.SetWindowShow(kItemDropCntWnd, 0);
    ClearDragInfo();
    if (item.m_itemIndex == 0)
        return;
    GameDragInfo& d = m_dragInfo;
    d.isSkill = 0;
    d.kind = kind;
    d.itemIndex = item.m_itemIndex;
    d.count = count;
    const char* picture = g_session.GetItemResPath(item.m_itemName.c_str(), item.m_identified);
    d.resName = picture ? picture : "";
    d.idText = item.m_itemName;
    d.itemValueA = item.m_price;
    d.itemValueB = item.m_payPrice;
    d.itemType = item.m_kind;
    d.extra = extra;
    d.identified = item.m_identified;
    d.refine = item.m_refine;
    for (int i = 0; i < 4; ++i)
        d.cards[i] = item.m_slots[i];
}

void CGameMode::SetDragSkill(int kind, int skillId, const char* skillName, int level, int extra) {
    g_windowMgr.SetWindowShow(kItemDropCntWnd, 0);
    ClearDragInfo();
    GameDragInfo& d = m_dragInfo;
    const char* name = skillName ? skillName : "";
    d.kind = kind;
    d.itemIndex = skillId;
    d.identified = 0;
    // The skill pictures lie with the item pictures, under the skill's id name.
    const char* picture = g_session.GetItemActName(name);
    d.resName = picture ? picture : "";
    d.idText = name;
    d.skillName = name;
    d.skillLevel = level;
    d.isSkill = 1;
    d.extra = extra;
}

bool CGameMode::IsDragItemLocked() {
    const int locked = g_session.m_lockedItemIndex;
    if (locked == 0 || m_dragInfo.itemIndex != locked || !g_session.HasInventoryItem(locked))
        return false;
    if (g_isReplayPlayback)
        m_replayDropAccepted = 0;
    SendMsg(MM_CANCEL_DRAG, 0, 0, 0, 0);
    g_windowMgr.ErrorMsg(GetMsgStr(kLockedItemText), 0, 1, 0, 0, CodePageLiteral("메시지", 949));
    return true;
}

void CGameMode::PlayInterfaceRecord(const PacketIn& record) {
    const int subKind = record.U16(2);
    const size_t length = record.U16(4);
    // Replay files come from outside: a record whose lengths disagree is not played.
    if (!RecordFits(record, subKind, length))
        return;
    const PacketIn body(record.At(0), length);
    for (const InterfaceRecordRow& row : kInterfaceRecords)
        if (row.subKind == subKind) {
            row.play(*this, body);
            return;
        }
}

void CGameMode::PlayDropRecord(const PacketIn& record) {
    if (record.Length() != kDropRecordLength)
        return;
    m_dragInfo = ReadDropRecord(record);
    const int windowId = I32(record, kDropWindow);
    UIWindow* window = g_windowMgr.GetWindow(windowId);
    const GameDragInfo& drag = m_dragInfo;
    if (drag.count != 1) {
        m_replayDropAccepted = IsReplayDropAllowed(windowId, drag.kind);
    } else if (IsOneOf(windowId, std::begin(kShopDropWindows), std::end(kShopDropWindows)) &&
               (drag.itemType <= 3 || drag.itemType == 7)) {
        m_replayDropAccepted = IsReplayDropAllowed(windowId, drag.kind);
    }
    if (window)
        window->DragAndDrop(I32(record, kDropX), I32(record, kDropY), &m_dragInfo);
    if (IsOneOf(windowId, std::begin(kReturnWindows), std::end(kReturnWindows)))
        m_replayDropAccepted = 0;
    if (m_replayDropAccepted == 1) {
        if (UIWindow* countWnd = g_windowMgr.GetWindow(kItemDropCntWnd)) {
            const int id = std::atoi(drag.idText.c_str());
            const char* value =
                drag.itemType == kCardType ? GetCardIllustName(id) : GetItemTableEntry(id).m_idName;
            countWnd->SendMsg(nullptr, kDropCountPriceMsg, reinterpret_cast<intptr_t>(value), 0, 0,
                              0);
        }
    }
    SendMsg(MM_CANCEL_DRAG, 0, 0, 0, 0);
}

bool CGameMode::IsReplayDropAllowed(int windowId, int kind) const {
    for (const DropRule& rule : kReplayDropRules) {
        if (rule.windowId != windowId)
            continue;
        if (rule.refusedWhileShopLocked && g_windowMgr.m_shopCheckState != 0)
            return false;
        return kind == rule.kinds[0] || kind == rule.kinds[1];
    }
    return false;
}

int CGameMode::RestoreStatusTimers(const std::vector<uint8_t>& block) {
    if (block.empty())
        return -1;
    g_statusTimers.clear();
    const PacketIn in(block.data(), block.size());
    if (block.size() < kEntryHeader || in.U16(0) != kStatusBlockStart)
        return -1;
    // The block comes from a replay file: an entry that runs past the block, or a status entry
    // of any length but its own, refuses the whole block.
    auto refuse = [] {
        g_statusTimers.clear();
        return -1;
    };
    size_t at = 0;
    while (at + kEntryHeader <= block.size()) {
        const uint16_t tag = in.U16(at);
        const uint32_t length = in.U32(at + 2);
        if (length > block.size() - at - kEntryHeader)
            return refuse();
        const size_t value = at + kEntryHeader;
        at = value + length;
        if (tag == kStatusBlockEnd)
            break;
        if (tag != kStatusEntry)
            continue;
        if (length != kStatusEntryLength)
            return refuse();
        g_statusTimers.push_back(
            {I32(in, value), in.U32(value + 4), I32(in, value + 8), I32(in, value + 12)});
    }
    return int(at);
}

int c_SetCmdOnOffList(const char* name, int value) {
    if (!name || name[0] == '\0')
        return 0;
    const ChatCommandFlag found = GetChatCommandFlag(name);
    if (found.command == kNoCommand || found.command == 0 || !found.flag)
        return 0;
    const int previous = *found.flag;
    *found.flag = value;
    g_session.m_switchedCommands.push_back({name, found.command, found.flag, previous});
    return 1;
}

bool c_GetCmdOnOffValue(const char* name, int& value) {
    const ChatCommandFlag found = GetChatCommandFlag(name);
    if (found.command == kNoCommand || !found.flag) {
        value = -1;
        return false;
    }
    value = *found.flag & 0xFF;
    return true;
}
