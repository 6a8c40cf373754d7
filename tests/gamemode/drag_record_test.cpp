// The drag record: items and skills picked up, replayed drops built byte by byte and played into
// their windows, the replay's status block with hostile lengths, the command switches the option
// scripts set and the coordinate split.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "gamemode/drag_record.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "session/status_timers.h"
#include "support/fake_clock.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct DropTargetWnd : UIWindow {
    intptr_t DragAndDrop(int x, int y, void* dragInfo) override {
        ++drops;
        lastX = x;
        lastY = y;
        const auto* drag = static_cast<const GameDragInfo*>(dragInfo);
        kind = drag->kind;
        idText = drag->idText;
        return 0;
    }
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        messages.push_back(message);
        // Only message 29 is read as carrying text. The zero check matters because a std::string
        // can't be assigned from a null pointer.
        if (message == 29 && a)
            value = reinterpret_cast<const char*>(a);
        return 0;
    }
    int drops = 0, lastX = 0, lastY = 0, kind = 0;
    std::string idText, value;
    std::vector<int> messages;
};

// A drop record as a replay carries it: 2222, 901, its length, then the window, the point and
// the drag record's fields.
struct DropRecord {
    // These defaults make a drop of one item that the shop window takes, so each test changes only
    // the field it is about.
    int windowId = 22, x = 30, y = 40, kind = 4, itemIndex = 6, count = 1, itemType = 0;
    std::string idText = "501";
    // The bytes really held, while declared is what the record claims at offset 4. Keeping the two
    // apart lets a test build records that lie about their size.
    size_t length = 372;
    size_t declared = 372;
};

// Writes go to fixed offsets whatever the length, so records of 5 or 300 bytes rely on PacketOut
// keeping to the size it is given. Offsets not written stay zero because the vector starts zeroed.
Bytes DropBytes(const DropRecord& r) {
    Bytes bytes(r.length);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, 2222);
    out.U16(2, 901);
    out.U16(4, uint32_t(r.declared));
    out.U32(6, uint32_t(r.windowId));
    out.U32(10, uint32_t(r.x));
    out.U32(14, uint32_t(r.y));
    out.U32(18, uint32_t(r.kind));
    out.U32(22, uint32_t(r.itemIndex));
    out.U32(34, uint32_t(r.count));
    // The cast gives 0xFFFFFFFF, which reads back as -1 from a signed 32-bit field.
    out.U32(38, uint32_t(-1));
    out.U32(42, uint32_t(r.itemType));
    out.U8(50, 1);
    out.Text(151, r.idText.c_str(), 99);
    // Ends at byte 359, so a record cut to 300 bytes lacks this field entirely.
    out.U32(355, 4001);
    return bytes;
}

// Goes through the zone dispatch table, so the row's registration is tested along with its
// handler. The handler is told the bytes really held, not the declared length. A failed ASSERT
// here leaves only this helper, and the calling test goes on.
void Play(CGameMode& mode, const Bytes& bytes) {
    const ZoneDispatchRow* row = FindZoneDispatchRow(PACKET_ZC_INTERFACE_RECORD);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->handler, nullptr);
    row->handler(mode, PacketIn(bytes.data(), bytes.size()));
}

class DragRecord : public ::testing::Test {
protected:
    // Windows and status timers are globals that outlive the fixture, so whatever a test leaves in
    // them would reach the next one.
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_statusTimers.clear();
    }
    // Declared before the mode, so the clock is in place while the mode is constructed and until
    // it is destroyed.
    FakeClock m_clock{500000};
    CGameMode m_mode;
};

TEST_F(DragRecord, AnItemWithoutAnIndexLeavesTheRecordCleared) {
    // Stale values go in first, so the checks can tell a cleared record from one that was left
    // untouched.
    m_mode.m_dragInfo.kind = 9;
    m_mode.m_dragInfo.idText = "old";
    // Index 0 counts as no index. The count 3 and extra 5 passed here must not be stored either:
    // count ends at 0 and extra at its empty value, -1.
    m_mode.SetDragItem(1, MakeListItem(0, 3, 501), 3, 5);
    EXPECT_EQ(m_mode.m_dragInfo.kind, 0);
    EXPECT_EQ(m_mode.m_dragInfo.count, 0);
    EXPECT_EQ(m_mode.m_dragInfo.extra, -1);
    EXPECT_TRUE(m_mode.m_dragInfo.idText.empty());
}

TEST_F(DragRecord, AnItemAndASkillFillTheirFields) {
    ItemInfo item = MakeListItem(6, 3, 1201, 4);
    item.m_price = 300;
    item.m_payPrice = 280;
    item.m_refine = 7;
    item.m_identified = 1;
    item.m_slots[2] = 4003;
    m_mode.SetDragItem(7, item, 2, 11);
    // A reference, not a copy, so the checks after SetDragSkill below see the new contents through
    // the same name.
    const GameDragInfo& d = m_mode.m_dragInfo;
    EXPECT_EQ(d.kind, 7);
    EXPECT_EQ(d.itemIndex, 6);
    EXPECT_EQ(d.count, 2);
    EXPECT_EQ(d.extra, 11);
    EXPECT_EQ(d.itemValueA, 300);
    EXPECT_EQ(d.itemValueB, 280);
    EXPECT_EQ(d.itemType, 4);
    EXPECT_EQ(d.refine, 7);
    EXPECT_EQ(d.identified, 1);
    EXPECT_EQ(d.cards[2], 4003);
    EXPECT_EQ(d.idText, "1201");
    EXPECT_EQ(d.resName, g_session.GetItemResPath("1201", true));
    EXPECT_EQ(d.isSkill, 0);
    // The drop on a shop window turns it back into an item record.
    ItemInfo back;
    back.SetFromDragItem(d);
    EXPECT_EQ(back.m_itemIndex, 6);
    EXPECT_EQ(back.m_price, 300);

    // The skill is set over the item without clearing in between. Count and cards[2] going back to
    // 0 show that nothing of the item survives, and itemIndex now holds the skill's 28.
    m_mode.SetDragSkill(8, 28, "AL_HEAL", 5, -1);
    EXPECT_EQ(d.kind, 8);
    EXPECT_EQ(d.itemIndex, 28);
    EXPECT_EQ(d.skillName, "AL_HEAL");
    EXPECT_EQ(d.idText, "AL_HEAL");
    EXPECT_EQ(d.skillLevel, 5);
    EXPECT_EQ(d.isSkill, 1);
    EXPECT_EQ(d.count, 0);
    EXPECT_EQ(d.cards[2], 0);
}

TEST_F(DragRecord, AReplayedDropOfOneItemOnTheShopIsTakenOnlyForItsTypes) {
    DropTargetWnd* shop = MakeStandInWindow<DropTargetWnd>(kItemShopWnd);
    DropTargetWnd* count = MakeStandInWindow<DropTargetWnd>(kItemDropCntWnd);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(count, nullptr);
    for (int type = 0; type <= 10; ++type) {
        SCOPED_TRACE(type);
        // Both traces of the previous type are wiped, otherwise the acceptance of type 3 could
        // pass for that of type 4.
        m_mode.m_replayDropAccepted = 0;
        count->messages.clear();
        DropRecord r;
        r.itemType = type;
        Play(m_mode, DropBytes(r));
        // Types 0 to 3 and 7 are taken; 4, 5, 6, 8, 9 and 10 are not. A taken drop also sends the
        // count window exactly one message 29.
        const bool taken = type <= 3 || type == 7;
        EXPECT_EQ(m_mode.m_replayDropAccepted, taken ? 1 : 0);
        EXPECT_EQ(count->messages, taken ? std::vector<int>{29} : std::vector<int>{});
    }
    // The shop got the drop for all 11 types, so a refusal affects the accepted flag and the count
    // window, not the delivery.
    EXPECT_EQ(shop->drops, 11);
    EXPECT_EQ(shop->lastX, 30);
    EXPECT_EQ(shop->lastY, 40);
    EXPECT_EQ(shop->kind, 4);
    EXPECT_EQ(shop->idText, "501");
    // The drag ends after each.
    EXPECT_EQ(m_mode.m_dragInfo.kind, 0);
}

TEST_F(DragRecord, AReplayedDropOnTheShortcutBarIsNeverCountedAsTaken) {
    DropTargetWnd* bar = MakeStandInWindow<DropTargetWnd>(kShortCutWnd);
    ASSERT_NE(bar, nullptr);
    // Starts at 1 so that the 0 expected below proves the drop resets the flag.
    m_mode.m_replayDropAccepted = 1;
    DropRecord r;
    r.windowId = kShortCutWnd;
    r.kind = 1;
    r.count = 4;
    Play(m_mode, DropBytes(r));
    EXPECT_EQ(bar->drops, 1);
    EXPECT_EQ(m_mode.m_replayDropAccepted, 0);
    // A stack on a window that takes the kind is counted, the window or not.
    r.windowId = 33;
    // No window 33 was made in this test, and the flag was 0 just before, so the 1 comes from this
    // drop alone.
    Play(m_mode, DropBytes(r));
    EXPECT_EQ(m_mode.m_replayDropAccepted, 1);
}

TEST_F(DragRecord, ARecordWhoseLengthsDisagreeIsNotPlayed) {
    DropTargetWnd* shop = MakeStandInWindow<DropTargetWnd>(kItemShopWnd);
    ASSERT_NE(shop, nullptr);
    // Three ways to disagree: 372 claimed but 300 held, 371 claimed where this kind needs 372, and
    // 5 bytes, which end inside the length field at offsets 4 and 5.
    DropRecord shortRecord;
    shortRecord.length = 300; // says 372 but holds 300
    DropRecord wrongKindLength;
    wrongKindLength.declared = 371;
    DropRecord tiny;
    tiny.length = 5;
    tiny.declared = 5;
    for (const DropRecord& r : {shortRecord, wrongKindLength, tiny})
        Play(m_mode, DropBytes(r));
    EXPECT_EQ(shop->drops, 0);
    // A record longer than it says plays as far as it says.
    DropRecord longer;
    longer.length = 400;
    // Holds 400 bytes and claims 372, so the 28 bytes at the end are ignored. Holding more than
    // claimed is allowed, holding less is not.
    Play(m_mode, DropBytes(longer));
    EXPECT_EQ(shop->drops, 1);
}

TEST_F(DragRecord, TheDealAmountAndWindowRecordsCarryOneValue) {
    Bytes amount(10);
    // Writes straight into amount's buffer, so the later calls on out edit the same record.
    // Resizing amount in between would leave out pointing at freed memory.
    PacketOut out(amount.data(), amount.size());
    out.U16(0, 2222);
    out.U16(2, 903);
    out.U16(4, 10);
    out.U32(6, 1234);
    Play(m_mode, amount);
    EXPECT_EQ(m_mode.m_exchangeItemAmount, 1234);
    // A claim of 8 leaves 2 bytes after the 6-byte header for a 4-byte value. The buffer still
    // holds all 10, so it is the claimed length that must stop the 99.
    out.U16(4, 8); // too short for its value
    out.U32(6, 99);
    Play(m_mode, amount);
    EXPECT_EQ(m_mode.m_exchangeItemAmount, 1234);
}

// A status block: its entries of tag, length and bytes.
struct Entry {
    uint16_t tag;
    Bytes bytes;
    uint32_t declared = UINT32_MAX; // the entry's own length unless set
};

// Each entry is a 2-byte tag and a 4-byte length, both low byte first, then its bytes. Tag 19011
// (0x4A43) with 16 bytes gives 43 4A 10 00 00 00 and takes 22 bytes in all. A declared length
// changes only the number written, not the bytes added.
Bytes Block(const std::vector<Entry>& entries) {
    Bytes block;
    for (const Entry& e : entries) {
        const uint32_t length = e.declared == UINT32_MAX ? uint32_t(e.bytes.size()) : e.declared;
        block.push_back(uint8_t(e.tag));
        block.push_back(uint8_t(e.tag >> 8));
        for (int i = 0; i < 4; ++i)
            block.push_back(uint8_t(length >> (8 * i)));
        block.insert(block.end(), e.bytes.begin(), e.bytes.end());
    }
    return block;
}

Bytes Status(int32_t id, uint32_t end, int32_t value) {
    Bytes b(16);
    PacketOut out(b.data(), b.size());
    out.U32(0, uint32_t(id));
    out.U32(4, end);
    out.U32(8, uint32_t(value));
    return b;
}

TEST_F(DragRecord, TheStatusBlockRestoresItsEntriesUpToItsEnd) {
    // An old timer is put in first; finding just the two restored ones shows that the list is
    // replaced, not added to.
    g_statusTimers = {{1, 2, 3, 0}};
    const Bytes block = Block({{19000, {}},
                               {19011, Status(86, 999999, 0)},
                               {19020, {1, 2, 3}},
                               {19011, Status(12, 4000, 7)},
                               {19001, {}},
                               {19011, Status(99, 1, 1)}});
    // The result is the number of bytes read, 65, up to and including the 19001 entry. The unknown
    // tag 19020 is stepped over by its length, and status 99 after the end is not read.
    EXPECT_EQ(m_mode.RestoreStatusTimers(block), 6 + 22 + 9 + 22 + 6);
    ASSERT_EQ(g_statusTimers.size(), 2u);
    EXPECT_EQ(g_statusTimers[0].statusId, 86);
    EXPECT_EQ(g_statusTimers[0].endTime, 999999u);
    EXPECT_EQ(g_statusTimers[1].statusId, 12);
    EXPECT_EQ(g_statusTimers[1].endTime, 4000u);
    EXPECT_EQ(g_statusTimers[1].value, 7);
}

TEST_F(DragRecord, AStatusBlockWithoutItsStartOrWithHostileLengthsRestoresNothing) {
    EXPECT_EQ(m_mode.RestoreStatusTimers({}), -1);
    struct Case {
        const char* what;
        Bytes block;
    };
    Bytes longEntry = Status(86, 1, 0);
    // The entry's length is honest here, so only its size, 20 instead of 16, can be the reason for
    // refusing it.
    longEntry.resize(20);
    const Case cases[] = {
        {"no start", Block({{19011, Status(86, 1, 0)}, {19001, {}}})},
        {"an entry past the block", Block({{19000, {}}, {19011, Status(86, 1, 0), 17}})},
        {"an oversized status", Block({{19000, {}}, {19011, longEntry}, {19001, {}}})},
        {"an undersized status", Block({{19000, {}}, {19011, Bytes(12)}, {19001, {}}})},
        {"a start past the block", Block({{19000, {}, 0xFFFFFFF0u}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_statusTimers = {{1, 2, 3, 0}};
        EXPECT_EQ(m_mode.RestoreStatusTimers(c.block), -1);
        // A refused block still empties the list: the old timer seeded above is gone, not kept.
        EXPECT_TRUE(g_statusTimers.empty());
    }
}

TEST(SetCmdOnOffList, AKnownSwitchIsSetAndNoted) {
    // This test has no fixture, so it builds the table itself before looking up names, and puts
    // the shared session back by hand at the end.
    g_session.BuildSlashCommandTable();
    const int savedBgm = g_session.isBgmOn;
    g_session.m_switchedCommands.clear();
    // An empty, null or unknown name returns 0 and adds nothing to the switched list.
    EXPECT_EQ(c_SetCmdOnOffList("", 1), 0);
    EXPECT_EQ(c_SetCmdOnOffList(nullptr, 1), 0);
    EXPECT_EQ(c_SetCmdOnOffList("/nosuchcommand", 1), 0);
    EXPECT_TRUE(g_session.m_switchedCommands.empty());
    g_session.isBgmOn = 1;
    EXPECT_EQ(c_SetCmdOnOffList("/bgm", 0), 1);
    EXPECT_EQ(g_session.isBgmOn, 0);
    ASSERT_EQ(g_session.m_switchedCommands.size(), 1u);
    EXPECT_EQ(g_session.m_switchedCommands[0].name, "/bgm");
    EXPECT_EQ(g_session.m_switchedCommands[0].command, 7);
    g_session.isBgmOn = savedBgm;
    g_session.m_switchedCommands.clear();
}

} // namespace
