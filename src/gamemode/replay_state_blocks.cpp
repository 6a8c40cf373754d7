// The game mode's own state blocks of a replay: written when a recording starts, read back
// through the packet handlers when its playback starts, so that the world's actors, the titles
// over them, the ground items and skill units are made by the same code that made them live.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "actors/game_actor.h"
#include "actors/item.h"
#include "actors/pc.h"
#include "actors/skill.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/actor_appearance_layouts.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/clock.h"
#include "replay/tagged_block_reader.h"
#include "session/game_session.h"
#include "session/status_timers.h"
#include "session/tagged_block.h"
#include "ui/controls/static_text.h"
#include "ui/controls/title_board.h"
#include "world/world.h"

namespace {

// Each block opens with its begin tag and closes with the tag after it.
constexpr uint16_t kActorsBegin = 10000;
constexpr uint16_t kGroundItemsBegin = 15000;
constexpr uint16_t kSkillUnitsBegin = 17000;
constexpr uint16_t kStatusesBegin = 19000;
constexpr uint16_t kEmptyBegin = 13000;
constexpr uint16_t kModeValuesBegin = 14000;

// The closing tag is derived from the opening one, so 10000 closes with 10001; a record tag inside
// a block must therefore not equal its begin tag plus one.
constexpr uint16_t EndOf(uint16_t begin) {
    return uint16_t(begin + 1);
}

// Record tags; the data of each is a zone packet.
constexpr uint16_t kChatRoomRecord = 201;
constexpr uint16_t kShopTitleRecord = 202;
constexpr uint16_t kProgressBarRecord = 203;
constexpr uint16_t kBuyingStoreRecord = 204;
constexpr uint16_t kSkillUnitRecord = 205;
constexpr uint16_t kSkillUnit2Record = 206;
constexpr uint16_t kGroundItemRecord = 207;
constexpr uint16_t kMovingActorRecord = 208;
constexpr uint16_t kStandingActorRecord = 210;
// Not packets: a running status, and the NPC talk flag.
constexpr uint16_t kStatusRecord = 19011;
constexpr uint16_t kNpcTalkRecord = 14011;

// The m_state value that makes WriteActorStateBlock choose the moving form of the appearance
// packet; every other state is written as standing.
constexpr int kWalkingState = 1;
constexpr size_t kNameBytes = 24;

// Packet sizes and fields of the records' packets.
constexpr size_t kChatRoomHead = 17, kChatRoomTitleBytes = 60;
// The title packets are a 2-byte id, a 4-byte owner id and the title: 6 + 80 = 86 bytes.
constexpr size_t kTitlePacket = 86, kTitleAt = 6, kTitleBytes = 80;
constexpr size_t kProgressPacket = 10;
constexpr size_t kItemLyingPacket = 17;
constexpr size_t kSkillObjectPacket = 16;

// ---- writing

// The columns of the appearance layouts the blocks use.
int LayoutColumn(uint16_t id) {
    // A linear search gives the column that indexes the second dimension of kFields. An id that is
    // in no column yields 0, the same answer as the first layout, so callers must pass an id that
    // kLayoutIds holds.
    for (int i = 0; i < appearance::kLayoutCount; ++i)
        if (appearance::kLayoutIds[i] == id)
            return i;
    return 0;
}

// Writes appearance fields by name into a buffer the caller owns, looking up offset and width in
// one layout column. It holds a pointer into the vector, so the vector must already have its final
// size and outlive the writer.
class AppearanceWriter {
public:
    AppearanceWriter(std::vector<uint8_t>& bytes, int layout)
        : m_out(bytes.data(), bytes.size()), m_layout(layout) {}
    void Put(appearance::Field field, int64_t value) {
        // The layout decides how many bytes a value takes. A field whose width is none of 1, 2 or
        // 4 is left out, and its bytes keep what the buffer held.
        const appearance::FieldAt at = appearance::kFields[field][m_layout];
        switch (at.width) {
        case 1:
            m_out.U8(at.offset, uint32_t(value));
            break;
        case 2:
            m_out.U16(at.offset, uint32_t(value));
            break;
        case 4:
            m_out.U32(at.offset, uint32_t(value));
            break;
        default:
            break;
        }
    }
    // For fields whose bytes are packed by hand, such as the position and the move data, which Put
    // cannot write.
    size_t Offset(appearance::Field field) const {
        return appearance::kFields[field][m_layout].offset;
    }
    PacketOut& Out() { return m_out; }

private:
    PacketOut m_out;
    int m_layout;
};

// The bit-packed forms, most significant bit first: 10 bits x, 10 bits y, 4 bits direction;
// and 10 bits each of start and target cells, then the start sub-cell in 4 bits each.
void PutPackedPosition(PacketOut& out, size_t at, int32_t x, int32_t y, int32_t dir) {
    // Each value is masked to its bits, so a cell above 1023 wraps. Cell 100, 50 with direction 4
    // gives 0x190324, stored as the bytes 19 03 24.
    const uint32_t v = uint32_t(x & 0x3FF) << 14 | uint32_t(y & 0x3FF) << 4 | uint32_t(dir & 0xF);
    out.U8(at, v >> 16);
    out.U8(at + 1, v >> 8);
    out.U8(at + 2, v);
}

void PutPackedMove(PacketOut& out, size_t at, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                   int32_t subX, int32_t subY) {
    // The six values fill 48 bits, hence the 64-bit word: start x at bit 38, start y at 28, target
    // x at 18, target y at 8, then the sub-cells. A start x of 100 puts 25 in the first byte, its
    // upper eight bits.
    const uint64_t v = uint64_t(x0 & 0x3FF) << 38 | uint64_t(y0 & 0x3FF) << 28 |
                       uint64_t(x1 & 0x3FF) << 18 | uint64_t(y1 & 0x3FF) << 8 |
                       uint64_t(subX & 0xF) << 4 | uint64_t(subY & 0xF);
    for (size_t i = 0; i < 6; ++i)
        out.U8(at + i, uint32_t(v >> (40 - 8 * i)));
}

// The facing the entry packets give as 0 to 7, from the angle they turn it into.
int32_t DirectionOf(float roty) {
    // The angle is rounded to the nearest eighth turn and shifted by half a turn: 180 degrees
    // gives 0, and 0 degrees gives 4. The second modulo keeps negative angles in range: -270 is
    // step -6, then -2, then 6, the same as 90 degrees.
    const long step = std::lround(roty / 45.0f);
    return int32_t((((step + 4) % 8) + 8) % 8);
}

// The stance byte the standing form carries: 1 dead, 2 seated.
int32_t StanceOf(int state) {
    // States other than 3 and 6 give 0. Walking does not come here, because the moving form
    // carries no stance.
    return state == 3 ? 1 : state == 6 ? 2 : 0;
}

void AppendPacket(std::vector<uint8_t>& block, uint16_t tag, const std::vector<uint8_t>& packet) {
    // The tag belongs to the block, while the packet id stays in the data's first two bytes;
    // PlayPacketRecord later checks the one against the other.
    AppendTaggedBlock(block, tag, packet.data(), uint32_t(packet.size()));
}

// Shop signs and buying-store entries share this shape and differ only in the id. When the board
// is not a UIMerchantShopTitle or has no text control, the packet is still made, with its title
// bytes left at zero.
std::vector<uint8_t> TitlePacket(uint16_t id, uint32_t ownerId, const UIWindow* board) {
    std::vector<uint8_t> bytes(kTitlePacket);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, id);
    out.U32(2, ownerId);
    const auto* title = dynamic_cast<const UIMerchantShopTitle*>(board);
    if (title && title->m_titleText)
        out.Text(kTitleAt, title->m_titleText->GetText().c_str(), kTitleBytes);
    return bytes;
}

// The titles and the bar over an actor, each as the packet that shows it.
void AppendActorTitles(std::vector<uint8_t>& block, const CGameActor& actor) {
    // The cast gives null both for an actor without a board and for a board of another class, and
    // either way no chat record is written.
    if (const auto* room = dynamic_cast<const UIChatRoomTitle*>(actor.m_chatRoomTitle)) {
        const ChatRoomInfo& info = room->m_room;
        // The title is cut to 60 bytes and sets the packet's size: a 10-byte title makes 27 bytes,
        // which is also the length written at offset 2. No terminator is added.
        const size_t titleLength = std::min(info.title.size(), kChatRoomTitleBytes);
        std::vector<uint8_t> bytes(kChatRoomHead + titleLength);
        PacketOut out(bytes.data(), bytes.size());
        out.U16(0, PACKET_ZC_CHATROOM_SHOW);
        out.U16(2, uint32_t(bytes.size()));
        out.U32(4, actor.m_gid);
        out.U32(8, uint32_t(info.roomId));
        out.U16(12, uint32_t(info.memberLimit));
        out.U16(14, uint32_t(info.memberCount));
        out.U8(16, uint32_t(info.type));
        out.Text(kChatRoomHead, info.title.c_str(), titleLength);
        AppendPacket(block, kChatRoomRecord, bytes);
    }
    if (actor.m_merchantShopTitle)
        AppendPacket(block, kShopTitleRecord,
                     TitlePacket(PACKET_ZC_SHOP_SIGN, actor.m_gid, actor.m_merchantShopTitle));
    if (actor.m_castGauge) {
        std::vector<uint8_t> bytes(kProgressPacket);
        PacketOut out(bytes.data(), bytes.size());
        out.U16(0, PACKET_ZC_PROGRESS_START);
        // This is the bar's whole length, not the time left, in whole seconds: 2500 ms is written
        // as 2. Bytes 2 to 5 stay zero.
        out.U32(6, (actor.m_castEndTime - actor.m_castStartTime) / 1000);
        AppendPacket(block, kProgressBarRecord, bytes);
    }
    if (actor.m_buyingStoreTitle)
        AppendPacket(
            block, kBuyingStoreRecord,
            TitlePacket(PACKET_ZC_BUYING_STORE_ENTRY, actor.m_gid, actor.m_buyingStoreTitle));
}

// A begin tag directly followed by its end tag, both without data, so that the reader finds a
// well-formed block with nothing in it.
std::vector<uint8_t> EmptyBlock(uint16_t begin) {
    std::vector<uint8_t> block;
    AppendTaggedBlock(block, begin, nullptr, 0);
    AppendTaggedBlock(block, EndOf(begin), nullptr, 0);
    return block;
}

// ---- reading

// A record tag a block reads, and the handler its packet must belong to.
struct PacketRecord {
    uint16_t tag;
    ZoneHandler handler;
};

// The moving and standing records expect the same handler, so either appearance packet is accepted
// under either tag.
const PacketRecord kActorRecords[] = {
    {kChatRoomRecord, OnChatRoomShow},       {kShopTitleRecord, OnShopSign},
    {kProgressBarRecord, OnProgressStart},   {kBuyingStoreRecord, OnBuyingStoreEntry},
    {kMovingActorRecord, OnActorAppearance}, {kStandingActorRecord, OnActorAppearance},
};
const PacketRecord kGroundItemRecords[] = {
    {kGroundItemRecord, OnItemLying},
};
// Both skill-unit forms are accepted here, though WriteSkillUnitStateBlock writes only the first.
const PacketRecord kSkillUnitRecords[] = {
    {kSkillUnitRecord, OnSkillObject},
    {kSkillUnit2Record, OnSkillObject2},
};

// A record's data goes to the handler of its packet id only when that is the handler its tag
// names and the data holds the packet's least length: a file cannot reach any other handler.
void PlayPacketRecord(CGameMode& mode, ZoneHandler expected, const uint8_t* data, size_t size) {
    // The id takes two bytes, low byte first; shorter data has none and is dropped silently, like
    // every other record refused here.
    if (size < 2)
        return;
    const ZoneDispatchRow* row = FindZoneDispatchRow(data[0] | data[1] << 8);
    if (!row || row->handler != expected || size < size_t(row->length))
        return;
    // The handler gets its own copy: nothing it does can reach into the block.
    const std::vector<uint8_t> packet(data, data + size);
    row->handler(mode, PacketIn(packet.data(), packet.size()));
}

// Turns a table of records into one nested field per tag and lets ReadTaggedBlock call back with
// each record's data. The callbacks refer to the mode by reference, which is sound because the
// field list lives only as long as this call.
template <size_t N>
int ReadPacketBlock(CGameMode& mode, const std::vector<uint8_t>& block, uint16_t begin,
                    const PacketRecord (&records)[N]) {
    std::vector<TaggedField> fields;
    fields.reserve(N);
    for (const PacketRecord& record : records) {
        const ZoneHandler handler = record.handler;
        fields.push_back(NestedField(record.tag, [&mode, handler](const uint8_t* d, size_t n) {
            PlayPacketRecord(mode, handler, d, n);
        }));
    }
    return ReadTaggedBlock(block, begin, fields).result;
}

} // namespace

// Pairs each block number with the method that builds it. The table is static because the returned
// span only points at it; a local array would be gone by the time the caller walks it.
std::span<const CGameMode::StateBlockWriter> CGameMode::StateBlockWriters() {
    static const StateBlockWriter kWriters[] = {
        {21, &CGameMode::WriteEmptyStateBlock},     {17, &CGameMode::WriteStatusStateBlock},
        {14, &CGameMode::WriteActorStateBlock},     {15, &CGameMode::WriteGroundItemStateBlock},
        {16, &CGameMode::WriteSkillUnitStateBlock}, {22, &CGameMode::WriteNpcTalkStateBlock},
    };
    return kWriters;
}

// Builds the packet that would announce this actor as it stands now, in the walking or the
// standing layout. The buffer starts zeroed, so whatever is not put below, such as the player-only
// fields of other actors, reads as 0.
std::vector<uint8_t> CGameMode::BuildActorAppearance(CGameActor& actor, bool moving) const {
    using namespace appearance;
    const uint16_t id = moving ? PACKET_ZC_ACTOR_WALKING5_C : PACKET_ZC_ACTOR_STANDING5_B;
    const int layout = LayoutColumn(id);
    std::string name;
    // The stored name may run on past a zero byte, so it ends at the first one or after 24 bytes,
    // whichever comes first. An actor whose name is not known gets an empty one.
    if (auto known = m_actorNames.find(int(actor.m_gid)); known != m_actorNames.end())
        name = known->second.substr(0, std::min(known->second.find('\0'), kNameBytes));
    // The name is the packet's tail: its offset is the size of the fixed part, and the packet ends
    // with the name's last byte. A field laid out after the name would fall outside the buffer.
    const size_t fixed = kFields[kName][layout].offset;
    std::vector<uint8_t> bytes(fixed + name.size());
    AppearanceWriter w(bytes, layout);
    w.Out().U16(0, id);
    w.Out().U16(2, uint32_t(bytes.size()));
    w.Put(kObjectType, actor.m_objectType);
    w.Put(kId, actor.m_gid);
    w.Put(kSpeed, actor.m_moveSpeed);
    w.Put(kBodyState, actor.m_bodyState);
    w.Put(kHealthState, actor.m_healthState);
    w.Put(kEffectState, actor.m_effectState);
    w.Put(kJob, actor.m_job);
    // Head, weapon, accessories, palettes and robe exist only on CPc, so the cast decides whether
    // they are written.
    if (const auto* pc = dynamic_cast<const CPc*>(&actor)) {
        w.Put(kHead, pc->m_head);
        w.Put(kWeapon, pc->m_weapon);
        w.Put(kAccessory1, pc->m_accessory);
        w.Put(kAccessory2, pc->m_accessory2);
        w.Put(kAccessory3, pc->m_accessory3);
        w.Put(kHeadPalette, pc->m_headPalette);
        w.Put(kBodyPalette, pc->m_usePalName);
        w.Put(kHeadDir, pc->m_headDir);
        w.Put(kOptionValue, pc->m_robe);
        w.Put(kPenaltyValue, pc->m_paramValue);
        w.Put(kVisualFlags, int64_t(pc->m_paramValue2));
    }
    w.Put(kGuildId, actor.GetGuildId());
    w.Put(kEmblemVersion, actor.GetEmblemVersion());
    w.Put(kDisplayFlag, actor.m_pickTag);
    w.Put(kSex, actor.m_sex);
    w.Put(kLevel, actor.m_level);
    w.Put(kFont, actor.m_font);
    if (moving) {
        // The walk starts again from where the actor is now, at the server's present time.
        int32_t x0 = 0, y0 = 0, subX = 0, subY = 0;
        // The start cell and sub-cell come from the world position, while m_cellX and m_cellY
        // serve as the walk's goal. In the standing form the same two members are the cell the
        // actor stands on.
        WorldToSubCell(actor.m_pos.x, actor.m_pos.z, x0, y0, subX, subY);
        // With an earlier start time, the part already walked would be counted again from the new
        // start cell.
        w.Put(kMoveStartTime, g_session.GetServerTime());
        PutPackedMove(w.Out(), w.Offset(kMoveData), x0, y0, actor.m_cellX, actor.m_cellY, subX,
                      subY);
    } else {
        PutPackedPosition(w.Out(), w.Offset(kPosition), actor.m_cellX, actor.m_cellY,
                          DirectionOf(actor.m_roty));
        w.Put(kXSize, actor.m_xSize);
        w.Put(kYSize, actor.m_ySize);
        w.Put(kStance, StanceOf(actor.m_state));
    }
    w.Out().Text(fixed, name.c_str(), name.size());
    return bytes;
}

// Writes one appearance record per actor, followed by its title records. Without a world the block
// holds just its two tags, which still reads as a block.
std::vector<uint8_t> CGameMode::WriteActorStateBlock() {
    std::vector<uint8_t> block;
    AppendTaggedBlock(block, kActorsBegin, nullptr, 0);
    if (m_world)
        for (CGameActor* actor : m_world->m_actors) {
            if (!actor)
                continue;
            const bool moving = actor->m_state == kWalkingState;
            // The appearance goes before the titles, since those name their actor by id and need
            // it to have been made first.
            AppendPacket(block, moving ? kMovingActorRecord : kStandingActorRecord,
                         BuildActorAppearance(*actor, moving));
            AppendActorTitles(block, *actor);
        }
    AppendTaggedBlock(block, EndOf(kActorsBegin), nullptr, 0);
    return block;
}

// Each item becomes a 17-byte lying-item packet. The one-byte identified flag at offset 8 leaves
// the fields after it at odd offsets, so they are written by offset and not through a struct.
std::vector<uint8_t> CGameMode::WriteGroundItemStateBlock() {
    std::vector<uint8_t> block;
    AppendTaggedBlock(block, kGroundItemsBegin, nullptr, 0);
    if (m_world)
        for (const CItem* item : m_world->m_items) {
            if (!item)
                continue;
            int32_t x = 0, y = 0, subX = 0, subY = 0;
            // The sub-cell is kept along with the cell, so an item comes back at its place within
            // the cell and not merely somewhere on it.
            WorldToSubCell(item->m_pos.x, item->m_pos.z, x, y, subX, subY);
            std::vector<uint8_t> bytes(kItemLyingPacket);
            PacketOut out(bytes.data(), bytes.size());
            out.U16(0, PACKET_ZC_ITEM_LYING);
            out.U32(2, item->m_objectId);
            out.U16(6, item->m_itemIdShort);
            out.U8(8, item->m_identified);
            out.U16(9, uint32_t(x));
            out.U16(11, uint32_t(y));
            out.U16(13, uint32_t(item->m_amount));
            out.U8(15, uint32_t(subX));
            out.U8(16, uint32_t(subY));
            AppendPacket(block, kGroundItemRecord, bytes);
        }
    AppendTaggedBlock(block, EndOf(kGroundItemsBegin), nullptr, 0);
    return block;
}

// Writes each skill unit as a 16-byte packet with its own id, its owner and its cell. Unlike
// ground items, units carry no sub-cell, so a position is kept to the cell only.
std::vector<uint8_t> CGameMode::WriteSkillUnitStateBlock() {
    std::vector<uint8_t> block;
    AppendTaggedBlock(block, kSkillUnitsBegin, nullptr, 0);
    if (m_world)
        for (const CSkill* unit : m_world->m_skills) {
            if (!unit)
                continue;
            int32_t x = 0, y = 0;
            WorldToCell(unit->m_pos.x, unit->m_pos.z, x, y);
            std::vector<uint8_t> bytes(kSkillObjectPacket);
            PacketOut out(bytes.data(), bytes.size());
            out.U16(0, PACKET_ZC_SKILL_OBJECT);
            out.U32(2, unit->m_objectId);
            out.U32(6, unit->m_ownerId);
            out.U16(10, uint32_t(x));
            out.U16(12, uint32_t(y));
            out.U8(14, uint32_t(unit->m_job));
            out.U8(15, 1);
            AppendPacket(block, kSkillUnitRecord, bytes);
        }
    AppendTaggedBlock(block, EndOf(kSkillUnitsBegin), nullptr, 0);
    return block;
}

std::vector<uint8_t> CGameMode::WriteStatusStateBlock() {
    std::vector<uint8_t> block;
    AppendTaggedBlock(block, kStatusesBegin, nullptr, 0);
    // Read once before the loop, so that all the remaining times are measured from the same
    // moment.
    const uint32_t now = platform::timeGetTime();
    for (const StatusTimer& timer : g_statusTimers) {
        // A status without an end keeps its mark; any other is written with the ms it has left.
        const uint32_t end = HasStatusEnd(timer) ? StatusTimeLeft(timer, now) : timer.endTime;
        // Four 32-bit values: status, time, value and spare. This is not a zone packet, so it has
        // no packet id and could not pass through PlayPacketRecord.
        uint8_t entry[16];
        PacketOut out(entry, sizeof entry);
        out.U32(0, uint32_t(timer.statusId));
        out.U32(4, end);
        out.U32(8, uint32_t(timer.value));
        out.U32(12, uint32_t(timer.spare));
        AppendTaggedBlock(block, kStatusRecord, entry, sizeof entry);
    }
    AppendTaggedBlock(block, EndOf(kStatusesBegin), nullptr, 0);
    return block;
}

// The counterpart of SkipStateBlock, which expects the same begin tag and takes no fields from it.
std::vector<uint8_t> CGameMode::WriteEmptyStateBlock() {
    return EmptyBlock(kEmptyBegin);
}

// Holds the talk flag as one 4-byte record, which RestoreModeState reads back.
std::vector<uint8_t> CGameMode::WriteNpcTalkStateBlock() {
    std::vector<uint8_t> block;
    AppendTaggedBlock(block, kModeValuesBegin, nullptr, 0);
    uint8_t value[4];
    PacketOut out(value, sizeof value);
    out.U32(0, uint32_t(m_isNpcTalking));
    AppendTaggedBlock(block, kNpcTalkRecord, value, sizeof value);
    AppendTaggedBlock(block, EndOf(kModeValuesBegin), nullptr, 0);
    return block;
}

// Reads what WriteActorStateBlock wrote, playing each record through its packet handler; the
// actors are added to this mode's present state, as nothing is cleared here first.
int CGameMode::ReadActorStateBlock(const std::vector<uint8_t>& block) {
    return ReadPacketBlock(*this, block, kActorsBegin, kActorRecords);
}

int CGameMode::ReadGroundItemStateBlock(const std::vector<uint8_t>& block) {
    return ReadPacketBlock(*this, block, kGroundItemsBegin, kGroundItemRecords);
}

int CGameMode::ReadSkillUnitStateBlock(const std::vector<uint8_t>& block) {
    return ReadPacketBlock(*this, block, kSkillUnitsBegin, kSkillUnitRecords);
}

// Passes an empty field list, so the block is walked only for the reader's result and the mode is
// left unchanged.
int CGameMode::SkipStateBlock(const std::vector<uint8_t>& block) {
    return ReadTaggedBlock(block, kEmptyBegin, {}).result;
}

int CGameMode::RestoreModeState(const std::vector<uint8_t>& block) {
    // Only the flag's own 4 bytes are taken from a longer record, and a shorter one sets only
    // the bytes it has.
    int32_t flag = m_isNpcTalking;
    uint8_t raw[4];
    // The buffer is filled with the present flag first, because bytes the record does not supply
    // are used below as they are. With no talk record at all, the flag comes out as it went in.
    PacketOut(raw, sizeof raw).U32(0, uint32_t(flag));
    const int read =
        ReadTaggedBlock(block, kModeValuesBegin, {ValueField(kNpcTalkRecord, raw, 4)}).result;
    // Reassembled low byte first, the order U32 wrote it in, whatever the machine's own byte
    // order. The flag is stored whatever the read's result, which is handed to the caller.
    m_isNpcTalking = int(uint32_t(raw[0]) | uint32_t(raw[1]) << 8 | uint32_t(raw[2]) << 16 |
                         uint32_t(raw[3]) << 24);
    return read;
}
