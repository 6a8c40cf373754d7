/*
 * Writes and reads the session's lists and companion values as tagged blocks. Each Serialize
 * function emits an empty start block, its fields and an empty end block; the matching Restore
 * function gives ReadTaggedBlock fields that store into session members or call back for nested
 * data. Nested item and member lists are runs of complete blocks, walked by the number of bytes
 * each one reports as used. Tables and runs of member pointers serve both directions, which keeps
 * tags and members paired. The last two functions build map property and skill list packets from
 * session values instead.
 */
#include "replay/list_state_blocks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "replay/tagged_block_reader.h"
#include "session/game_session.h"
#include "session/tagged_block.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// Each start tag is followed by its end tag, so 252, 3501 or 7001 must stay free. Tags such as
// kHomunValuesField are just the first of a run: the homun run from 5103 has to end below 5201 and
// the merce run from 5203 below 5301.
enum : uint16_t {
    kMemberStart = 251,
    kMemberValue = 253,
    kMemberAccount = 254,
    kMemberChar = 255,
    kMemberName = 256,
    kMemberMap = 257,
    kMemberRole = 258,
    kMemberOffline = 259,
    kMemberColour = 260,
    kQuestStart = 3500,
    kQuestField = 3510,
    kPartyStart = 4000,
    kPartyInviteField = 4010,
    kMapPropertyIndexField = 4011,
    kPartyTextField = 4013,
    kPartyNameField = 4014,
    kPartyMembersField = 4015,
    kFriendsField = 4016,
    kItemStart = 4500,
    kPartnerMoneyField = 4701,
    kMyMoneyField = 4702,
    kCompanionStart = 5000,
    kHomunIdField = 5101,
    kHomunNameField = 5102,
    kHomunValuesField = 5103,
    kMerceIdField = 5201,
    kMerceNameField = 5202,
    kMerceValuesField = 5203,
    kPetIdField = 5301,
    kPetKindField = 5302,
    kPetNameField = 5303,
    kPetValuesField = 5304,
    kFourthValuesField = 5401,
    kMemorialStart = 5500,
    kMemorialWndField = 5510,
    kMemorialValuesField = 5511,
    kMemorialNameField = 5515,
    kShortcutStart = 7000,
    kShortcutSlotsField = 7100,
    kShortcutExtraField = 7101,
};

constexpr size_t kSlotBytes = 7;
constexpr size_t kQuestBytes = 196;
// Two bytes of id, four of use type, two each of level, cost and range, 24 of name and one flag
// make 37.
constexpr size_t kSkillEntryBytes = 37;
constexpr size_t kSkillNameBytes = 24;
constexpr uint16_t kSkillListId = 0x10f;
constexpr uint16_t kHomunSkillListId = 0x235;
constexpr uint16_t kMerceSkillListId = 0x29d;
constexpr uint16_t kMapPropertyId = 0x1d6;

void Put16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

void AppendInt(std::vector<uint8_t>& out, uint16_t tag, int32_t value) {
    uint8_t bytes[4];
    Put32(bytes, uint32_t(value));
    AppendTaggedBlock(out, tag, bytes, 4);
}

void AppendText(std::vector<uint8_t>& out, uint16_t tag, const std::string& text) {
    AppendTaggedBlock(out, tag, text.data(), uint32_t(text.size()));
}

// The slots in the 7-byte form: kind, 32-bit id, 16-bit count.
std::vector<uint8_t> SlotBytes(const CGameSession& s, int first, int count) {
    std::vector<uint8_t> out(size_t(count) * kSlotBytes);
    for (int i = 0; i < count; ++i) {
        const auto& slot = s.m_shortcutSlots[first + i];
        uint8_t* p = out.data() + size_t(i) * kSlotBytes;
        p[0] = slot.kind;
        Put32(p + 1, uint32_t(slot.id));
        Put16(p + 5, uint16_t(slot.count));
    }
    return out;
}

void TakeSlots(CGameSession& s, int first, int count, const uint8_t* data, size_t size) {
    // Just whole records inside the range are taken: 20 bytes hold two slots and the 6 bytes left
    // over are ignored, and data longer than count slots cannot write past the range. Slots
    // without a record are left as they are, which is why RestoreShortcutState adds clearing
    // hooks.
    const size_t whole = std::min(size / kSlotBytes, size_t(count));
    for (size_t i = 0; i < whole; ++i) {
        const uint8_t* p = data + i * kSlotBytes;
        auto& slot = s.m_shortcutSlots[first + int(i)];
        slot.kind = p[0];
        slot.id = int32_t(uint32_t(p[1]) | uint32_t(p[2]) << 8 | uint32_t(p[3]) << 16 |
                          uint32_t(p[4]) << 24);
        // The cast brings back the sign: FF FF is put together as 65535 and becomes -1.
        slot.count = int16_t(p[5] | p[6] << 8);
    }
}

// A quest entry as the session keeps it, member by member so that no padding byte is written.
#define GC_QUEST_MEMBERS(X)                                                                      \
    X(questId) X(active) X(year) X(month) X(day) X(hour) X(minute) X(reserved) X(entryCount)     \
        X(entryIds) X(entryCounts) X(entryDetails)
// The stored entry uses the struct's own offsets, so swapping two members of equal size changes
// the stored form even though this size check still passes.
static_assert(sizeof(QuestRecord) == kQuestBytes, "a quest entry is 196 bytes");

// The buffer starts zeroed and each listed member is copied to its offset, so gaps between members
// are stored as 0. A member added to QuestRecord must be added to GC_QUEST_MEMBERS too, or it is
// neither written nor read.
std::vector<uint8_t> QuestBytes(const QuestRecord& q) {
    std::vector<uint8_t> out(kQuestBytes, 0);
#define GC_PUT(m) std::memcpy(out.data() + offsetof(QuestRecord, m), &q.m, sizeof q.m);
    GC_QUEST_MEMBERS(GC_PUT)
#undef GC_PUT
    return out;
}

QuestRecord QuestFrom(const uint8_t* data, size_t size) {
    // The zeroed copy makes up for a short entry: with 100 bytes of data, members from offset 100
    // on come back as 0. Bytes past 196 are ignored.
    uint8_t bytes[kQuestBytes] = {};
    std::memcpy(bytes, data, std::min(size, kQuestBytes));
    QuestRecord q;
#define GC_TAKE(m) std::memcpy(&q.m, bytes + offsetof(QuestRecord, m), sizeof q.m);
    GC_QUEST_MEMBERS(GC_TAKE)
#undef GC_TAKE
    return q;
}
#undef GC_QUEST_MEMBERS

// The item lists by tag (4513, the fourth list, is not kept by this session).
struct ItemListRow {
    uint16_t tag;
    // A pointer to member names the list without naming a session; s.*row.list joins the two, so
    // one table serves both writing from a const session and restoring.
    CGameSession::ItemList CGameSession::*list;
};
const ItemListRow kItemLists[] = {
    {4510, &CGameSession::m_inventoryItems},   {4511, &CGameSession::m_shopItems},
    {4512, &CGameSession::m_purchaseItems},    {4514, &CGameSession::m_sellItems},
    {4515, &CGameSession::m_storageItems},     {4516, &CGameSession::m_cartItems},
    {4517, &CGameSession::m_merchantShopItems}, {4518, &CGameSession::m_merchantSelItems},
    {4519, &CGameSession::m_myShopItems},      {4520, &CGameSession::m_merchantPurchaseItems},
    {4521, &CGameSession::m_shopMakeItems},    {4522, &CGameSession::m_merchantPurchaseCopy},
};
struct ItemArrayRow {
    uint16_t tag;
    // The type fixes the array size at ten, which is also the count SerializeItemState writes and
    // the limit RestoreItemState reads.
    ItemInfo (CGameSession::*slots)[10];
};
const ItemArrayRow kItemArrays[] = {
    {4601, &CGameSession::m_equipItems},           {4602, &CGameSession::m_altEquipItems},
    {4603, &CGameSession::m_viewedEquipItems},     {4604, &CGameSession::m_viewedAltEquipItems},
    {4605, &CGameSession::m_partnerExchangeItems}, {4606, &CGameSession::m_myExchangeItems},
};

// Joins the items' own blocks into the payload of one tag, without a count; the reader goes on
// until the data ends. No items give an empty payload, still under its tag.
void AppendItems(std::vector<uint8_t>& out, uint16_t tag, const ItemInfo* items, size_t count) {
    std::vector<uint8_t> nested;
    for (size_t i = 0; i < count; ++i) {
        const std::vector<uint8_t> block = items[i].WriteReplayBlock();
        nested.insert(nested.end(), block.begin(), block.end());
    }
    AppendTaggedBlock(out, tag, nested.data(), uint32_t(nested.size()));
}

// Item sub-blocks one after the other, each handed to take, up to max or the first that cannot
// be read.
template <typename Take> void ReadItemBlocks(const uint8_t* data, size_t size, size_t max, Take take) {
    size_t at = 0;
    for (size_t n = 0; n < max && at < size; ++n) {
        ItemInfo item;
        // The item gets a copy of everything that is left, since the length of its block is known
        // only from what it reports as used.
        const int used = item.ReadReplayBlock(std::vector<uint8_t>(data + at, data + size));
        // An item that used nothing would keep the position from moving on, and one that claims
        // more than is left would carry it past the data. Both end the run; items already handed
        // over stay.
        if (used <= 0 || size_t(used) > size - at)
            return;
        take(n, std::move(item));
        at += size_t(used);
    }
}

// A run of 32-bit values under consecutive tags from a first tag.
struct IntRun {
    uint16_t firstTag;
    std::vector<int32_t*> values;
};

// A value's place in the run is its identity in the stored block. AddRunFields counts the tags the
// same way, so inserting a value in the middle shifts the tags of those after it.
void AppendRun(std::vector<uint8_t>& out, const IntRun& run) {
    uint16_t tag = run.firstTag;
    for (const int32_t* value : run.values)
        AppendInt(out, tag++, *value);
}

void AddRunFields(std::vector<TaggedField>& fields, const IntRun& run) {
    uint16_t tag = run.firstTag;
    for (int32_t* value : run.values)
        fields.push_back(ValueOf(tag++, *value));
}

// A companion's name field: at most its width less one taken, the rest zero, so that nothing of
// an earlier name stays behind and the name always ends.
template <size_t N> TaggedField NameField(uint16_t tag, char (&name)[N]) {
    return NestedField(tag, [&name](const uint8_t* d, size_t n) {
        std::memset(name, 0, N);
        std::memcpy(name, d, std::min(n, N - 1));
    });
}

// The companions' values in their tag order; the session is only read through them when a block
// is written.
std::vector<IntRun> CompanionRuns(CGameSession& s) {
    auto& hs = s.m_homunStatus;
    auto& ha = s.m_homunAIValues;
    auto& ms = s.m_merceStatus;
    auto& ma = s.m_merAIValues;
    // The order of the pushes below sets the tags from 5103 on: the m_homunInfo elements come
    // first, then flags, level and so on. A change in an array's length therefore moves the tags
    // of what follows it.
    IntRun homun{kHomunValuesField, {}};
    for (int& v : s.m_homunInfo)
        homun.values.push_back(&v);
    for (int* v : {&hs.flags, &hs.level, &hs.intimacy, &hs.accessory})
        homun.values.push_back(v);
    for (int& v : hs.stats)
        homun.values.push_back(&v);
    for (int* v : {&hs.exp, &hs.maxExp, &hs.lastHungerWarning, &ha.hp, &ha.maxHp, &ha.sp, &ha.maxSp,
                   &ha.attackRange, &ha.attackDelay, &s.m_homunType, &s.m_homunUserAI,
                   &s.m_homunSkillPoint, &s.m_isHomunculusOnMap})
        homun.values.push_back(v);
    IntRun merce{kMerceValuesField, {}};
    for (int& v : s.m_merInfo)
        merce.values.push_back(&v);
    merce.values.push_back(&ms.valid);
    merce.values.push_back(&ms.spriteJob);
    for (int& v : ms.stats)
        merce.values.push_back(&v);
    merce.values.push_back(&ms.level);
    merce.values.push_back(reinterpret_cast<int32_t*>(&ms.expireTime));
    for (int* v : {&ms.faith, &ms.summonCount, &ms.killCount, &ma.hp, &ma.maxHp, &ma.sp,
                   &ma.maxSp, &ma.attackRange, &ma.attackDelay})
        merce.values.push_back(v);
    // The accessory takes tag 5304 and the six values take 5305 to 5310.
    IntRun pet{kPetValuesField, {&s.m_petAccessory}};
    for (int i = 0; i < 6; ++i)
        pet.values.push_back(&s.m_petValues[i]);
    // This id has no tag constant of its own as the other companions' ids have; it leads the run
    // under 5401, with m_fourthInfo from 5402 on.
    IntRun fourth{kFourthValuesField, {&s.m_fourthCompanionId}};
    for (int& v : s.m_fourthInfo)
        fourth.values.push_back(&v);
    // SerializeCompanionState picks the runs by index, so this order must match its runs[0] to
    // runs[3].
    return {homun, merce, pet, fourth};
}

// The memorial dungeon's queue place, destroy time, time to enter and state.
IntRun MemorialRun(CGameSession& s) {
    // Four values from 5511 fill the tags up to 5514. The dungeon's name has 5515, so a fifth
    // value here would collide with it.
    return {kMemorialValuesField,
            {&s.m_memorialQueuePosition, reinterpret_cast<int32_t*>(&s.m_memorialDestroyTime),
             reinterpret_cast<int32_t*>(&s.m_memorialEnterTimeLimit), &s.m_memorialState}};
}

} // namespace

std::vector<uint8_t> SerializeCompanionState(const CGameSession& cs) {
    CGameSession& s = const_cast<CGameSession&>(cs); // read only
    const std::vector<IntRun> runs = CompanionRuns(s);
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kCompanionStart, nullptr, 0);
    AppendInt(out, kHomunIdField, s.m_homunId);
    // The name goes out at the full width of its array, not cut at its ending zero. On the way
    // back NameField takes all but the last byte and puts a zero there.
    AppendTaggedBlock(out, kHomunNameField, s.m_homunName, sizeof s.m_homunName);
    AppendRun(out, runs[0]);
    AppendInt(out, kMerceIdField, s.m_merId);
    AppendTaggedBlock(out, kMerceNameField, s.m_merceName, sizeof s.m_merceName);
    AppendRun(out, runs[1]);
    AppendInt(out, kPetIdField, s.m_petId);
    AppendInt(out, kPetKindField, s.m_petKind);
    AppendTaggedBlock(out, kPetNameField, s.m_petName, sizeof s.m_petName);
    AppendRun(out, runs[2]);
    AppendRun(out, runs[3]);
    AppendTaggedBlock(out, kCompanionStart + 1, nullptr, 0);
    return out;
}

int RestoreCompanionState(CGameSession& s, const std::vector<uint8_t>& block) {
    std::vector<TaggedField> fields = {
        ValueOf(kHomunIdField, s.m_homunId),    NameField(kHomunNameField, s.m_homunName),
        ValueOf(kMerceIdField, s.m_merId),      NameField(kMerceNameField, s.m_merceName),
        ValueOf(kPetIdField, s.m_petId),        ValueOf(kPetKindField, s.m_petKind),
        NameField(kPetNameField, s.m_petName)};
    // The runs are temporary, but the fields are bound to the session members the runs point at,
    // not to the runs.
    for (const IntRun& run : CompanionRuns(s))
        AddRunFields(fields, run);
    return ReadTaggedBlock(block, kCompanionStart, fields).result;
}

std::vector<uint8_t> SerializeMemorialDungeonState(const CGameSession& cs) {
    CGameSession& s = const_cast<CGameSession&>(cs); // read only
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kMemorialStart, nullptr, 0);
    AppendInt(out, kMemorialWndField, g_windowMgr.GetWindow(kMemorialDunWnd) ? 1 : 0);
    AppendRun(out, MemorialRun(s));
    AppendText(out, kMemorialNameField, s.m_memorialDunName);
    AppendTaggedBlock(out, kMemorialStart + 1, nullptr, 0);
    return out;
}

// Reads the values without opening a window itself and hands the window flag to the caller. The
// flag is cleared first, so a block without that field reports 0.
int ReadMemorialDungeonState(CGameSession& s, const std::vector<uint8_t>& block, int& windowOpen) {
    windowOpen = 0;
    std::vector<TaggedField> fields = {ValueOf(kMemorialWndField, windowOpen),
                                       TextField(kMemorialNameField, s.m_memorialDunName)};
    AddRunFields(fields, MemorialRun(s));
    return ReadTaggedBlock(block, kMemorialStart, fields).result;
}

int RestoreMemorialDungeonState(CGameSession& s, const std::vector<uint8_t>& block) {
    int windowOpen = 0;
    const int result = ReadMemorialDungeonState(s, block, windowOpen);
    // The window is made after the read, when the session values are in place, and not at all
    // after a negative result. A stored 0 does not close a window that is already open.
    if (result >= 0 && windowOpen == 1)
        g_windowMgr.MakeWindow(kMemorialDunWnd);
    return result;
}

std::vector<uint8_t> SerializeItemState(const CGameSession& s) {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kItemStart, nullptr, 0);
    AppendInt(out, kPartnerMoneyField, s.m_partnerExchangeMoney);
    AppendInt(out, kMyMoneyField, s.m_myExchangeMoney);
    for (const ItemListRow& row : kItemLists) {
        const CGameSession::ItemList& list = s.*row.list;
        AppendItems(out, row.tag, list.data(), list.size());
    }
    for (const ItemArrayRow& row : kItemArrays)
        AppendItems(out, row.tag, s.*row.slots, 10);
    AppendTaggedBlock(out, kItemStart + 1, nullptr, 0);
    return out;
}

int RestoreItemState(CGameSession& s, const std::vector<uint8_t>& block) {
    std::vector<TaggedField> fields = {ValueOf(kPartnerMoneyField, s.m_partnerExchangeMoney),
                                       ValueOf(kMyMoneyField, s.m_myExchangeMoney)};
    for (const ItemListRow& row : kItemLists) {
        CGameSession::ItemList& list = s.*row.list;
        TaggedField field = NestedField(row.tag, [&list](const uint8_t* d, size_t n) {
            ReadItemBlocks(d, n, SIZE_MAX,
                           [&list](size_t, ItemInfo&& item) { list.push_back(std::move(item)); });
        });
        // The item callback only appends, so without this hook a restore would put the stored
        // items behind those already held.
        field.before = [&list] { list.clear(); };
        fields.push_back(std::move(field));
    }
    for (const ItemArrayRow& row : kItemArrays) {
        ItemInfo* slots = s.*row.slots;
        fields.push_back(NestedField(row.tag, [slots](const uint8_t* d, size_t n) {
            // An item's place in the payload is its slot index, which is why SerializeItemState
            // writes all ten slots. If reading stops at the fourth block, slots 0 to 2 have been
            // replaced and this callback leaves 3 to 9 alone.
            ReadItemBlocks(d, n, 10, [slots](size_t i, ItemInfo&& item) { slots[i] = std::move(item); });
        }));
    }
    return ReadTaggedBlock(block, kItemStart, fields).result;
}

std::vector<uint8_t> SerializeQuestState(const CGameSession& s) {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kQuestStart, nullptr, 0);
    for (const QuestRecord& quest : s.m_questList) {
        const std::vector<uint8_t> bytes = QuestBytes(quest);
        AppendTaggedBlock(out, kQuestField, bytes.data(), uint32_t(bytes.size()));
    }
    AppendTaggedBlock(out, kQuestStart + 1, nullptr, 0);
    return out;
}

int RestoreQuestState(CGameSession& s, const std::vector<uint8_t>& block) {
    // The list is emptied only once the block's start was accepted.
    if (ReadTaggedBlock(block, kQuestStart, {}).result < 0)
        return -1;
    // The first pass had no fields and just tested the start. The second appends one entry for
    // each quest block, so the old entries must be gone before it runs.
    s.ClearQuestList();
    return ReadTaggedBlock(block, kQuestStart,
                           {NestedField(kQuestField,
                                        [&s](const uint8_t* d, size_t n) {
                                            s.m_questList.push_back(QuestFrom(d, n));
                                        })})
        .result;
}

std::vector<uint8_t> SerializePartyState(const CGameSession& s) {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kPartyStart, nullptr, 0);
    AppendTaggedBlock(out, kPartyInviteField, &s.m_isPartyInviteRefused, 1);
    AppendInt(out, kMapPropertyIndexField, s.m_mapInfoIndex);
    AppendText(out, kPartyTextField, s.m_partySetupName);
    AppendText(out, kPartyNameField, s.m_partyName);
    // The payload is a run of complete member blocks, each framed by its own tags 251 and 252
    // inside the outer party block.
    const std::vector<uint8_t> members = WriteMemberListBlock(s.m_partyList);
    AppendTaggedBlock(out, kPartyMembersField, members.data(), uint32_t(members.size()));
    const std::vector<uint8_t> friends = WriteMemberListBlock(s.m_friendList);
    AppendTaggedBlock(out, kFriendsField, friends.data(), uint32_t(friends.size()));
    AppendTaggedBlock(out, kPartyStart + 1, nullptr, 0);
    return out;
}

// Works in two passes like RestoreQuestState, because ReadMemberListBlock only appends: a rejected
// start returns with both lists untouched, an accepted one empties them before the fields are
// read. A block without member fields then leaves them empty.
int RestorePartyState(CGameSession& s, const std::vector<uint8_t>& block) {
    if (ReadTaggedBlock(block, kPartyStart, {}).result < 0)
        return -1;
    s.m_partyList.clear();
    s.m_friendList.clear();
    return ReadTaggedBlock(block, kPartyStart,
                           {ValueOf(kPartyInviteField, s.m_isPartyInviteRefused),
                            ValueOf(kMapPropertyIndexField, s.m_mapInfoIndex),
                            TextField(kPartyTextField, s.m_partySetupName),
                            TextField(kPartyNameField, s.m_partyName),
                            NestedField(kPartyMembersField,
                                        [&s](const uint8_t* d, size_t n) {
                                            ReadMemberListBlock(s.m_partyList, d, n);
                                        }),
                            NestedField(kFriendsField,
                                        [&s](const uint8_t* d, size_t n) {
                                            ReadMemberListBlock(s.m_friendList, d, n);
                                        })})
        .result;
}

// Has to stay a complete block from start to end tag, since ReadMemberListBlock finds the next
// member from where this one ends.
std::vector<uint8_t> WriteMemberInfoBlock(const MemberInfo& m) {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kMemberStart, nullptr, 0);
    AppendInt(out, kMemberValue, m.m_value);
    AppendInt(out, kMemberAccount, m.m_accountId);
    AppendInt(out, kMemberChar, m.m_charId);
    AppendInt(out, kMemberRole, m.m_role);
    AppendInt(out, kMemberOffline, m.m_offline);
    AppendInt(out, kMemberColour, int32_t(m.m_color));
    AppendText(out, kMemberName, m.m_name);
    AppendText(out, kMemberMap, m.m_mapName);
    AppendTaggedBlock(out, kMemberStart + 1, nullptr, 0);
    return out;
}

int ReadMemberInfoBlock(MemberInfo& m, const uint8_t* data, size_t size) {
    return ReadTaggedBlock(data, size, kMemberStart,
                           {ValueOf(kMemberValue, m.m_value), ValueOf(kMemberAccount, m.m_accountId),
                            ValueOf(kMemberChar, m.m_charId), ValueOf(kMemberRole, m.m_role),
                            ValueOf(kMemberOffline, m.m_offline), ValueOf(kMemberColour, m.m_color),
                            TextField(kMemberName, m.m_name), TextField(kMemberMap, m.m_mapName)})
        .result;
}

void ReadMemberListBlock(std::list<MemberInfo>& list, const uint8_t* data, size_t size) {
    size_t at = 0;
    while (at < size) {
        MemberInfo member;
        const int used = ReadMemberInfoBlock(member, data + at, size - at);
        // A negative result means the member could not be read, and 0 would repeat the same
        // position forever. Members read before that stay in the list.
        if (used <= 0)
            return;
        list.push_back(std::move(member));
        at += size_t(used);
    }
}

std::vector<uint8_t> WriteMemberListBlock(const std::list<MemberInfo>& list) {
    std::vector<uint8_t> out;
    for (const MemberInfo& member : list) {
        const std::vector<uint8_t> block = WriteMemberInfoBlock(member);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

std::vector<uint8_t> SerializeShortcutState(const CGameSession& s) {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kShortcutStart, nullptr, 0);
    // The slot array is split over two fields: the first kShortcutSlots records go under 7100 and
    // the rest, up to kShortcutRecords, under 7101. Unused slots are written too, since a slot's
    // index is given by its position alone.
    const std::vector<uint8_t> slots = SlotBytes(s, 0, CGameSession::kShortcutSlots);
    AppendTaggedBlock(out, kShortcutSlotsField, slots.data(), uint32_t(slots.size()));
    const std::vector<uint8_t> extra = SlotBytes(
        s, CGameSession::kShortcutSlots, CGameSession::kShortcutRecords - CGameSession::kShortcutSlots);
    AppendTaggedBlock(out, kShortcutExtraField, extra.data(), uint32_t(extra.size()));
    AppendTaggedBlock(out, kShortcutStart + 1, nullptr, 0);
    return out;
}

int RestoreShortcutState(CGameSession& s, const std::vector<uint8_t>& block) {
    TaggedField slots = NestedField(kShortcutSlotsField, [&s](const uint8_t* d, size_t n) {
        TakeSlots(s, 0, CGameSession::kShortcutSlots, d, n);
    });
    // Each field gets its own clearing hook, as TakeSlots overwrites just the slots it has records
    // for.
    slots.before = [&s] { s.ClearShortcutSlots(); };
    TaggedField extra = NestedField(kShortcutExtraField, [&s](const uint8_t* d, size_t n) {
        TakeSlots(s, CGameSession::kShortcutSlots,
                  CGameSession::kShortcutRecords - CGameSession::kShortcutSlots, d, n);
    });
    extra.before = [&s] { s.ClearShortcutSlots2(); };
    return ReadTaggedBlock(block, kShortcutStart, {slots, extra}).result;
}

// Four bytes, low byte first: the id and then the low 16 bits of the index, so index 5 gives D6 01
// 05 00.
std::vector<uint8_t> MakeMapPropertyPacket(const CGameSession& s) {
    std::vector<uint8_t> out(4);
    Put16(out.data(), kMapPropertyId);
    Put16(out.data() + 2, uint16_t(s.m_mapInfoIndex));
    return out;
}

// An id other than the three list ids gives an empty vector, while a known id with no skills gives
// a packet of just the 4-byte header.
std::vector<uint8_t> MakeSkillListPacket(const CGameSession& s, int id) {
    const CSkillList* list = id == kSkillListId       ? &s.m_skillList
                             : id == kHomunSkillListId ? &s.m_homunSkillList
                             : id == kMerceSkillListId ? &s.m_merceSkillList
                                                       : nullptr;
    if (!list)
        return {};
    // Four header bytes plus 37 for each skill: three skills make 115 bytes, and that total,
    // header included, is the length stored at offset 2. The zero fill also pads short names.
    std::vector<uint8_t> out(4 + kSkillEntryBytes * list->size(), 0);
    Put16(out.data(), uint16_t(id));
    Put16(out.data() + 2, uint16_t(out.size()));
    uint8_t* p = out.data() + 4;
    for (const SkillInfo& skill : *list) {
        Put16(p, uint16_t(skill.m_skillId));
        Put32(p + 2, uint32_t(skill.m_useType));
        Put16(p + 6, uint16_t(skill.m_level));
        Put16(p + 8, uint16_t(skill.m_spCost));
        Put16(p + 10, uint16_t(skill.m_range));
        // At most 23 bytes of the name and its zero.
        std::memcpy(p + 12, skill.m_name.data(), std::min(skill.m_name.size(), kSkillNameBytes));
        // A name of 24 or more bytes fills the whole field, so its last byte is overwritten; a
        // shorter one is already followed by zeros.
        p[12 + kSkillNameBytes - 1] = 0;
        p[36] = skill.m_upgradable ? 1 : 0;
        p += kSkillEntryBytes;
    }
    return out;
}
