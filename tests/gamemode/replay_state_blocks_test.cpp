// The game mode's replay state blocks on the entered fixture map: a world made by the packet
// handlers is written into blocks and read back into a freshly entered mode through the same
// handlers; the fixed blocks keep their formats, and damaged blocks read nothing they should not.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "actors/actor_messages.h"
#include "actors/game_actor.h"
#include "actors/item.h"
#include "actors/pc.h"
#include "actors/skill.h"
#include "app/mode_mgr.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/status_timers.h"
#include "session/tagged_block.h"
#include "support/cell_bytes.h"
#include "support/fake_clock.h"
#include "support/fixture_map_mode_test.h"
#include "support/replay_file_writer.h"
#include "support/temp_folder.h"
#include "ui/controls/static_text.h"
#include "ui/controls/title_board.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "world/world.h"

namespace {

using Bytes = std::vector<uint8_t>;

// What Appearance puts into a packet. The target cell toX, toY is read only when walking is set;
// standing actors pass zeros there.
struct ActorShown {
    uint32_t id;
    int objectType; // 0 a player character
    int job;
    int head;
    int x, y;
    bool walking;
    int toX, toY;
    std::string name;
};

// The fifth standing (0x0857) or walking (0x0856) form.
Bytes Appearance(const ActorShown& a) {
    // The name follows the fixed part without a terminator, and the length at offset 2 covers
    // both: a standing "Alice" takes 65 + 5 = 70 bytes.
    const size_t fixed = a.walking ? 71 : 65;
    Bytes bytes(fixed + a.name.size());
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, a.walking ? 0x0856 : 0x0857);
    out.U16(2, uint32_t(bytes.size()));
    out.U8(4, uint32_t(a.objectType));
    out.U32(5, a.id);
    out.U16(9, 150);
    out.U16(19, uint32_t(a.job));
    out.U16(21, uint32_t(a.head));
    // The walking form has four more bytes at offset 29, which moves the cell data from 55 to 59.
    // That data holds a start and a target cell instead of one cell, so the last number moves from
    // 61 to 67.
    if (a.walking) {
        out.U32(29, 0);
        out.U8(58, 1);
        PutMove(out, 59, a.x, a.y, a.toX, a.toY);
        out.U16(67, 42);
    } else {
        out.U8(54, 1);
        PutPosition(out, 55, a.x, a.y, 2);
        out.U16(61, 42);
    }
    out.Text(fixed, a.name.c_str(), a.name.size());
    return bytes;
}

// The title fills the rest of the packet after 17 fixed bytes, so "come in" gives a length of 24.
// The numbers 20, 3 and 1 differ from each other, so a mix-up on the way through a block would
// show in the compared views.
Bytes ChatRoomShow(uint32_t owner, int roomId, const std::string& title) {
    Bytes bytes(17 + title.size());
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, 0x00D7);
    out.U16(2, uint32_t(bytes.size()));
    out.U32(4, owner);
    out.U32(8, uint32_t(roomId));
    out.U16(12, 20);
    out.U16(14, 3);
    out.U8(16, 1);
    out.Text(17, title.c_str(), title.size());
    return bytes;
}

// One fixed layout of 86 bytes, 6 of head and 80 for the title, serves both the shop sign and the
// buying store; the packet id alone tells them apart.
Bytes Title(uint16_t id, uint32_t owner, const std::string& title) {
    Bytes bytes(86);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, id);
    out.U32(2, owner);
    out.Text(6, title.c_str(), 80);
    return bytes;
}

// A packet of fixed size: it carries no length, and the object's id stands at offset 2 where the
// longer packets above have theirs.
Bytes ItemLying(uint32_t id, int itemId, int amount, int x, int y, int subX, int subY) {
    Bytes bytes(17);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, 0x009D);
    out.U32(2, id);
    out.U16(6, uint32_t(itemId));
    out.U8(8, 1);
    out.U16(9, uint32_t(x));
    out.U16(11, uint32_t(y));
    out.U16(13, uint32_t(amount));
    out.U8(15, uint32_t(subX));
    out.U8(16, uint32_t(subY));
    return bytes;
}

Bytes SkillObject(uint32_t unitId, uint32_t creator, int x, int y, int type) {
    Bytes bytes(16);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, 0x011F);
    out.U32(2, unitId);
    out.U32(6, creator);
    out.U16(10, uint32_t(x));
    out.U16(12, uint32_t(y));
    out.U8(14, uint32_t(type));
    out.U8(15, 1);
    return bytes;
}

// A block of the given records between tags.
Bytes Block(uint16_t begin, const std::vector<std::pair<uint16_t, Bytes>>& records,
            bool closed = true) {
    Bytes block;
    // A tag takes 6 bytes, 2 for its number and 4 for the length of the data behind it. The begin
    // tag has no data, so one record of 4 bytes in a closed block makes 6 + 10 + 6 = 22.
    AppendTaggedBlock(block, begin, nullptr, 0);
    for (const auto& [tag, data] : records)
        AppendTaggedBlock(block, tag, data.data(), uint32_t(data.size()));
    // The end tag is the begin tag plus one, 10001 for 10000. Leaving it out imitates a block that
    // was cut off.
    if (closed)
        AppendTaggedBlock(block, uint16_t(begin + 1), nullptr, 0);
    return block;
}

// Gives "(none)" for a board of another type or one without a text control. View asks only when a
// board exists, so an empty string there means no board or an empty title.
std::string TitleText(const UIWindow* board) {
    const auto* title = dynamic_cast<const UIMerchantShopTitle*>(board);
    return title && title->m_titleText ? title->m_titleText->GetText() : std::string("(none)");
}

// What the handlers made of an actor, for comparing two worlds.
struct ActorView {
    uint32_t id = 0;
    int job = 0, head = 0, sex = 0, level = 0, cellX = 0, cellY = 0, state = 0;
    bool player = false;
    std::string name, room, shop, buying;
    int roomId = 0, roomLimit = 0, roomCount = 0, roomType = 0;
    bool gauge = false;
    bool operator==(const ActorView&) const = default;
};

// Lets gtest print a view when a comparison fails. The room's numbers, the player flag and the
// gauge are compared but not printed, so views differing only there look alike in the output.
std::ostream& operator<<(std::ostream& os, const ActorView& v) {
    return os << v.id << " job " << v.job << " head " << v.head << " sex " << v.sex << " level "
              << v.level << " cell " << v.cellX << "," << v.cellY << " state " << v.state
              << " name '" << v.name << "' room '" << v.room << "' shop '" << v.shop << "' buying '"
              << v.buying << "'";
}

// The position is compared as exact floats, so an item must come back to the same spot within its
// cell, not just to the same cell.
struct ItemView {
    uint32_t id = 0;
    int itemId = 0, identified = 0, amount = 0;
    float x = 0, z = 0;
    bool operator==(const ItemView&) const = default;
};

struct UnitView {
    uint32_t id = 0, owner = 0;
    int job = 0;
    float x = 0, z = 0;
    bool operator==(const UnitView&) const = default;
};

class ReplayStateBlocks : public FixtureMapModeTest {
protected:
    // The status timers are a global list that the status test overwrites, so they are kept before
    // the map is entered and put back after it is left.
    void BeforeEntry() override { m_savedTimers = g_statusTimers; }
    void AfterExit() override { g_statusTimers = m_savedTimers; }

    using Handler = void (*)(CGameMode&, const PacketIn&);
    // Calls the handler directly with the packet's bytes, so the test chooses the handler itself
    // and the id in the packet plays no part in that choice.
    void Handle(Handler handler, const Bytes& bytes) {
        handler(*m_mode, PacketIn(bytes.data(), bytes.size()));
    }

    // The mode leaves and a new one enters the same map, as a playback's first map does.
    void EnterFreshMode() {
        // The old mode leaves its map before the assignment destroys it. The mode manager still
        // holds the old pointer at that moment, so it is set to the new mode before OnInit runs.
        m_mode->OnExit();
        m_mode = std::make_unique<CGameMode>();
        g_modeMgr.m_curMode = m_mode.get();
        m_mode->OnInit("field.rsw");
        // A failed assertion here returns from this helper only; the calling test would go on.
        ASSERT_NE(m_mode->m_world, nullptr);
        ASSERT_NE(m_mode->m_world->m_ground, nullptr);
    }

    // Actors come first because the room, the shop sign and the buying store each name an owner
    // already shown. The order also fixes the indices the test uses: 0 has the room, 1 the buying
    // store, 2 walks from 1,1 to 6,6 and 3 has the shop.
    void MakeWorld() {
        Handle(OnActorAppearance, Appearance({5001, 0, 0, 7, 3, 4, false, 0, 0, "Alice"}));
        Handle(OnActorAppearance, Appearance({5002, 5, 1002, 0, 6, 7, false, 0, 0, "Poring"}));
        Handle(OnActorAppearance, Appearance({5003, 0, 0, 9, 1, 1, true, 6, 6, "Bob"}));
        Handle(OnActorAppearance, Appearance({5004, 0, 0, 4, 5, 2, false, 0, 0, "Carol"}));
        Handle(OnChatRoomShow, ChatRoomShow(5001, 77, "come in"));
        Handle(OnShopSign, Title(0x0131, 5004, "cheap potions"));
        Handle(OnBuyingStoreEntry, Title(0x0814, 5002, "buying jellopy"));
        Handle(OnItemLying, ItemLying(301, 512, 7, 2, 3, 8, 8));
        Handle(OnItemLying, ItemLying(302, 909, 1, 5, 6, 4, 12));
        Handle(OnSkillObject, SkillObject(401, 5001, 4, 5, 0x7E));
    }

    ActorView View(CGameActor& a) const {
        ActorView v;
        v.id = a.m_gid;
        v.job = a.m_job;
        v.sex = a.m_sex;
        v.level = a.m_level;
        v.cellX = a.m_cellX;
        v.cellY = a.m_cellY;
        v.state = a.m_state;
        // Only player characters have a head to read; for other actors the view keeps 0 and player
        // stays false.
        if (const auto* pc = dynamic_cast<const CPc*>(&a)) {
            v.player = true;
            v.head = pc->m_head;
        }
        auto name = m_mode->m_actorNames.find(int(a.m_gid));
        v.name = name == m_mode->m_actorNames.end() ? "" : name->second;
        if (const auto* room = dynamic_cast<const UIChatRoomTitle*>(a.m_chatRoomTitle)) {
            v.room = room->m_room.title;
            v.roomId = room->m_room.roomId;
            v.roomLimit = room->m_room.memberLimit;
            v.roomCount = room->m_room.memberCount;
            v.roomType = room->m_room.type;
        }
        v.shop = a.m_merchantShopTitle ? TitleText(a.m_merchantShopTitle) : "";
        v.buying = a.m_buyingStoreTitle ? TitleText(a.m_buyingStoreTitle) : "";
        v.gauge = a.m_castGauge != nullptr;
        return v;
    }
    // The views follow the order of the world's own list, so comparing two results also demands
    // that the actors come back in the same order.
    std::vector<ActorView> Actors() const {
        std::vector<ActorView> out;
        for (CGameActor* a : m_mode->m_world->m_actors)
            out.push_back(View(*a));
        return out;
    }
    std::vector<ItemView> Items() const {
        std::vector<ItemView> out;
        for (const CItem* i : m_mode->m_world->m_items)
            out.push_back(
                {i->m_objectId, i->m_itemId, i->m_identified, i->m_amount, i->m_pos.x, i->m_pos.z});
        return out;
    }
    std::vector<UnitView> Units() const {
        std::vector<UnitView> out;
        for (const CSkill* s : m_mode->m_world->m_skills)
            out.push_back({s->m_objectId, s->m_ownerId, s->m_job, s->m_pos.x, s->m_pos.z});
        return out;
    }

    // End times in the status test are counted from this start value.
    FakeClock m_clock{500000};
    std::vector<StatusTimer> m_savedTimers;
};

TEST_F(ReplayStateBlocks, TheWorldComesBackThroughTheHandlersInAFreshMode) {
    MakeWorld();
    CGameActor* walker = m_mode->m_world->GetActor(5003);
    ASSERT_NE(walker, nullptr);
    ASSERT_EQ(walker->m_state, 1) << "the walker must be on its way";
    // The views are copies of plain values, so they outlast the world they were taken from. They
    // and the blocks must be taken before EnterFreshMode destroys it.
    const std::vector<ActorView> actors = Actors();
    const std::vector<ItemView> items = Items();
    const std::vector<UnitView> units = Units();
    ASSERT_EQ(actors.size(), 4u);
    ASSERT_EQ(items.size(), 2u);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(actors[0].room, "come in");
    EXPECT_EQ(actors[3].shop, "cheap potions");
    EXPECT_EQ(actors[1].buying, "buying jellopy");

    const Bytes actorBlock = m_mode->WriteActorStateBlock();
    const Bytes itemBlock = m_mode->WriteGroundItemStateBlock();
    const Bytes unitBlock = m_mode->WriteSkillUnitStateBlock();

    EnterFreshMode();
    // The new world starts without actors, so those compared below can come only from the block.
    // The readers return the number of bytes used, here the whole block.
    ASSERT_TRUE(m_mode->m_world->m_actors.empty());
    EXPECT_EQ(m_mode->ReadActorStateBlock(actorBlock), int(actorBlock.size()));
    EXPECT_EQ(m_mode->ReadGroundItemStateBlock(itemBlock), int(itemBlock.size()));
    EXPECT_EQ(m_mode->ReadSkillUnitStateBlock(unitBlock), int(unitBlock.size()));

    EXPECT_EQ(Actors(), actors);
    EXPECT_EQ(Items(), items);
    EXPECT_EQ(Units(), units);
    // The walker walks on from where it was to the same target.
    CGameActor* again = m_mode->m_world->GetActor(5003);
    ASSERT_NE(again, nullptr);
    // The cell already names the walk's target while the actor is on its way, so it reads 6,6 and
    // not the start at 1,1.
    EXPECT_EQ(again->m_state, 1);
    EXPECT_EQ(again->m_cellX, 6);
    EXPECT_EQ(again->m_cellY, 6);
}

TEST_F(ReplayStateBlocks, ARunningBarOverAnActorIsWrittenAsTheProgressPacket) {
    Handle(OnActorAppearance, Appearance({5001, 0, 0, 7, 3, 4, false, 0, 0, "Alice"}));
    CGameActor* actor = m_mode->m_world->GetActor(5001);
    ASSERT_NE(actor, nullptr);
    // The message gives the bar 7000, and the packet checked below holds 7: the writer turns
    // milliseconds into whole seconds.
    actor->SendMsg(nullptr, AM_CAST_BAR, 7000, 0, 0, 0);
    const Bytes block = m_mode->WriteActorStateBlock();
    // After the begin tag and the actor's record: tag 203 with the 10-byte progress packet.
    const size_t appearance = 6 + 6 + 65 + 5;
    ASSERT_GE(block.size(), appearance + 6 + 10);
    const PacketIn in(block.data(), block.size());
    EXPECT_EQ(in.U16(appearance), 203);
    EXPECT_EQ(in.U32(appearance + 2), 10u);
    EXPECT_EQ(in.U16(appearance + 6), 0x02F0);
    EXPECT_EQ(in.U32(appearance + 6 + 2), 0u);
    EXPECT_EQ(in.U32(appearance + 6 + 6), 7u);
}

TEST_F(ReplayStateBlocks, AnEmptyMapWritesOnlyTheTagsOfEachBlock) {
    struct Case {
        Bytes (CGameMode::*write)();
        uint16_t begin;
    } cases[] = {
        {&CGameMode::WriteActorStateBlock, 10000},
        {&CGameMode::WriteGroundItemStateBlock, 15000},
        {&CGameMode::WriteSkillUnitStateBlock, 17000},
        {&CGameMode::WriteEmptyStateBlock, 13000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.begin);
        // With nothing to store, a writer still gives its begin and end tags, 12 bytes, so a
        // reader finds a valid block.
        EXPECT_EQ((m_mode.get()->*c.write)(), Block(c.begin, {}));
    }
}

TEST_F(ReplayStateBlocks, StatusesAreWrittenWithTheirTimeLeftAndReadBack) {
    // One timer that runs out, one without an end and one whose end is 0. Each takes a 6-byte tag
    // and 16 bytes of data, so the block has 6 + 66 + 6 = 78 bytes.
    g_statusTimers = {{10, 500000 + 4000, 3, 0}, {20, kStatusWithoutEnd, 5, 0}, {30, 0, 6, 0}};
    const Bytes block = m_mode->WriteStatusStateBlock();
    ASSERT_EQ(block.size(), 6u + 3 * (6 + 16) + 6);
    g_statusTimers.clear();
    EXPECT_EQ(m_mode->RestoreStatusTimers(block), int(block.size()));
    ASSERT_EQ(g_statusTimers.size(), 3u);
    EXPECT_EQ(g_statusTimers[0].statusId, 10);
    // The block holds the time left, 504000 - 500000 = 4000, and reading stores that number as it
    // is without adding the clock. The two special ends pass through unchanged, with no clock
    // value subtracted from them.
    EXPECT_EQ(g_statusTimers[0].endTime, 4000u);
    EXPECT_EQ(g_statusTimers[0].value, 3);
    EXPECT_EQ(g_statusTimers[1].endTime, kStatusWithoutEnd);
    EXPECT_EQ(g_statusTimers[2].endTime, 0u);
}

TEST_F(ReplayStateBlocks, TheNpcTalkFlagIsRestoredFromItsRecordWithinItsWidth) {
    // The result counts the whole block whatever part of the record is used: three tags of 6 bytes
    // plus 4, 8 or 1 bytes of data give 22, 26 and 19. The single byte 5 replaces the lowest byte
    // of 0x0100 and leaves the one above it, which gives 0x0105.
    const struct {
        const char* what;
        Bytes value;
        int before, expected;
        int result;
    } cases[] = {
        {"the four bytes", {1, 0, 0, 0}, 0, 1, 22},
        {"a longer record gives only four", {2, 0, 0, 0, 9, 9, 9, 9}, 0, 2, 26},
        {"a shorter record sets only its own bytes", {5}, 0x0100, 0x0105, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_mode->m_isNpcTalking = c.before;
        EXPECT_EQ(m_mode->RestoreModeState(Block(14000, {{14011, c.value}})), c.result);
        EXPECT_EQ(m_mode->m_isNpcTalking, c.expected);
    }
    // The writer must produce the same four-byte record the cases above read, and clearing the
    // flag in between shows that the reader sets it.
    m_mode->m_isNpcTalking = 1;
    const Bytes written = m_mode->WriteNpcTalkStateBlock();
    EXPECT_EQ(written, Block(14000, {{14011, {1, 0, 0, 0}}}));
    m_mode->m_isNpcTalking = 0;
    EXPECT_EQ(m_mode->RestoreModeState(written), 22);
    EXPECT_EQ(m_mode->m_isNpcTalking, 1);
}

TEST_F(ReplayStateBlocks, TheListsWithoutTheirBeginTagGiveMinusOne) {
    using Reader = int (CGameMode::*)(const Bytes&);
    const struct {
        Reader read;
        uint16_t begin;
    } readers[] = {
        {&CGameMode::SkipStateBlock, 13000},          {&CGameMode::RestoreModeState, 14000},
        {&CGameMode::ReadActorStateBlock, 10000},     {&CGameMode::ReadGroundItemStateBlock, 15000},
        {&CGameMode::ReadSkillUnitStateBlock, 17000},
    };
    for (const auto& r : readers) {
        SCOPED_TRACE(r.begin);
        CGameMode& mode = *m_mode;
        // Three ways to lack the begin tag: no bytes at all, fewer than the 6 bytes of a tag, and
        // a whole tag with another number.
        EXPECT_EQ((mode.*r.read)({}), -1);
        EXPECT_EQ((mode.*r.read)({1, 2, 3}), -1);
        EXPECT_EQ((mode.*r.read)(Block(uint16_t(r.begin + 2), {})), -1);
        // The unknown tag 99 is stepped over by its length, not refused: 6 for the begin tag, 6 +
        // 3 for the record and 6 for the end tag.
        EXPECT_EQ((mode.*r.read)(Block(r.begin, {{99, {1, 2, 3}}})), 6 + 9 + 6);
        // A block cut before its end tag is read to its end.
        EXPECT_EQ((mode.*r.read)(Block(r.begin, {{99, {1, 2, 3}}}, false)), 6 + 9);
    }
}

TEST_F(ReplayStateBlocks, DamagedActorRecordsMakeNothingTheyShouldNot) {
    const Bytes good = Appearance({6001, 0, 0, 7, 3, 4, false, 0, 0, "Dan"});
    // The first 40 of 68 bytes. The packet's own length field still says 68, while the tag around
    // it gives the true 40.
    const Bytes shortRecord(good.begin(), good.begin() + 40);
    const struct {
        const char* what;
        Bytes block;
        bool made;
    } cases[] = {
        {"a whole record", Block(10000, {{210, good}}), true},
        {"shorter than the packet's least length", Block(10000, {{210, shortRecord}}), false},
        {"a ground item under an actor tag",
         Block(10000, {{210, ItemLying(6001, 1, 1, 1, 1, 0, 0)}}), false},
        {"an actor under an unknown tag", Block(10000, {{209, good}}), false},
        {"an actor in the item block read as actors", Block(15000, {{207, good}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_mode->ReadActorStateBlock(c.block);
        EXPECT_EQ(m_mode->m_world->GetActor(6001) != nullptr, c.made);
        // Takes the actor away again so that the next case does not find the one made before it.
        m_mode->m_world->RemoveActor(6001);
    }
    // An item record shows no item when it comes under the actors' tags, nor an actor under the
    // items'.
    m_mode->ReadGroundItemStateBlock(Block(15000, {{207, good}}));
    EXPECT_TRUE(m_mode->m_world->m_items.empty());
    EXPECT_TRUE(m_mode->m_world->m_actors.empty());
}

TEST_F(ReplayStateBlocks, ALengthPastTheBlockEndsTheReadingBeforeIt) {
    const Bytes first = Appearance({6001, 0, 0, 7, 3, 4, false, 0, 0, "Dan"});
    const Bytes second = Appearance({6002, 0, 0, 7, 5, 5, false, 0, 0, "Eve"});
    Bytes block = Block(10000, {{210, first}, {210, second}});
    // The second record says it holds more than the block has left.
    const size_t second_at = 6 + 6 + first.size();
    PacketOut(block.data() + second_at + 2, 4).U32(0, 0x7FFFFFF0u);
    // The reader gives up at the bad length but still returns the full size of the block. The
    // first record, read before that point, keeps its effect.
    EXPECT_EQ(m_mode->ReadActorStateBlock(block), int(block.size()));
    EXPECT_NE(m_mode->m_world->GetActor(6001), nullptr);
    EXPECT_EQ(m_mode->m_world->GetActor(6002), nullptr);
    // A block cut in the middle of a record's data reads the records before the cut only.
    m_mode->m_world->RemoveActor(6001);
    const Bytes whole = Block(10000, {{210, first}, {210, second}});
    // Cuts at 80 + 6 + 30 = 116: the second record's tag is complete, but only 30 of its 68 bytes
    // are there.
    const Bytes cut(whole.begin(), whole.begin() + long(second_at + 6 + 30));
    EXPECT_EQ(m_mode->ReadActorStateBlock(cut), int(cut.size()));
    EXPECT_NE(m_mode->m_world->GetActor(6001), nullptr);
    EXPECT_EQ(m_mode->m_world->GetActor(6002), nullptr);
}

TEST_F(ReplayStateBlocks, APlaybackRestoresTheModesAndTheWindowManagersBlocksAtItsFirstMap) {
    // The value is written into a block and then set to 0, so a 3 seen after the restore can come
    // only from the file.
    g_windowMgr.m_shopCheckState = 3;
    Bytes values;
    g_windowMgr.WriteReplayValueBlock(values);
    g_windowMgr.m_shopCheckState = 0;
    ReplayImage image;
    image.records = {{0, ReplayPacket(0x1d6, 4)}};
    // The number before each block is its kind in the file and differs from the begin tag inside:
    // kind 14 holds the actors' block that begins with 10000.
    image.blocks = {
        {21, Block(13000, {})},
        {14, Block(10000, {{210, Appearance({7001, 0, 0, 7, 3, 4, false, 0, 0, "Fay"})}})},
        {15, Block(15000, {{207, ItemLying(7101, 512, 2, 2, 3, 8, 8)}})},
        {16, Block(17000, {{205, SkillObject(7201, 7001, 4, 5, 0x7E)}})},
        {22, Block(14000, {{14011, {1, 0, 0, 0}}})},
        {18, values},
    };
    TempFolder folder;
    const std::string path = folder.File("restore.vrf");
    ASSERT_TRUE(SaveBytes(path, WriteReplayImage(image)));
    CReplayMgr& replay = *CReplayMgr::GetInstance();
    ASSERT_TRUE(replay.OpenFile(path, kReplayReadMode));
    // RestoreReplayState takes no arguments, so the file must be open in the replay manager and
    // the playback state set before it is called.
    replay.SetState(kReplayPlaybackPaused);
    m_mode->m_isNpcTalking = 0;
    m_mode->RestoreReplayState();
    // The replay manager and the playback flag are shared by the whole program, so they are reset
    // as soon as the restore is done.
    replay.SetState(1);
    replay.CloseFile();
    g_isReplayPlayback = 0;
    EXPECT_NE(m_mode->m_world->GetActor(7001), nullptr);
    EXPECT_NE(m_mode->m_world->GetItem(7101), nullptr);
    EXPECT_NE(m_mode->m_world->GetSkill(7201), nullptr);
    EXPECT_EQ(m_mode->m_isNpcTalking, 1);
    EXPECT_EQ(g_windowMgr.m_shopCheckState, 3);
    g_windowMgr.m_shopCheckState = 0;
}

TEST_F(ReplayStateBlocks, TheWritersComeInTheOrderARecordingStores) {
    std::vector<int> kinds;
    for (const CGameMode::StateBlockWriter& w : CGameMode::StateBlockWriters()) {
        kinds.push_back(w.kind);
        // Holds even on this map without actors or items, since a writer with nothing to store
        // still gives its tags.
        EXPECT_FALSE((m_mode.get()->*w.write)().empty());
    }
    // The order is part of what is checked: it does not follow the numbers, with 21 first and 17
    // ahead of 14.
    EXPECT_EQ(kinds, (std::vector<int>{21, 17, 14, 15, 16, 22}));
}

} // namespace
