/*
 * Holds the basic operations of an item record: copying, clearing, id tests, filling from drag and
 * shop data, and the replay form. WriteReplayBlock turns a record into a run of tagged entries
 * between a start and an end tag, and ReadReplayBlock takes such a run back in. Both use the tag
 * numbers and the little-endian helpers at the top, so a change to an entry's width has to be made
 * in the writer, in FieldLength and in the reader together. Assignment copies only part of the
 * record, which the reader makes up for by hand.
 */
#include "session/item_info.h"

#include <cstdlib>
#include <cstring>

#include "session/drag_info.h"
#include "session/game_session.h"
#include "session/tagged_block.h"

namespace {

// The numbers run on from 283 to 298 and are written into the replay data. A tag inserted in the
// middle would renumber those after it and make existing data read wrongly.
enum : uint16_t {
    kTagStart = 281,
    kTagEnd = 282,
    kTagKind = 283,
    kTagEquipMask,
    kTagItemIndex,
    kTagWornMask,
    kTagCount,
    kTagPrice,
    kTagPayPrice,
    kTagSlots,
    kTagItemId,
    kTagFullName,
    kTagIdentified,
    kTagDamaged,
    kTagRefine,
    kTagBindState,
    kTagExpireTime,
    kTagLookId,
};

// Writes the lowest bytes of the value, lowest first. 300 is 2C 01 00 00, and with a width of 2
// just 2C 01 is written. The unsigned cast gives negative values a well-defined shift.
void PutInt(std::vector<uint8_t>& out, uint16_t tag, int32_t value, uint32_t width = 4) {
    uint8_t bytes[4];
    for (uint32_t i = 0; i < 4; ++i)
        bytes[i] = uint8_t(uint32_t(value) >> (8 * i));
    AppendTaggedBlock(out, tag, bytes, width);
}

// A little-endian value of 1, 2 or 4 bytes; the 2-byte one is signed.
int32_t GetLe(const uint8_t* p, uint32_t width) {
    uint32_t v = 0;
    for (uint32_t i = 0; i < width; ++i)
        v |= uint32_t(p[i]) << (8 * i);
    // Two bytes FF FF give -1, so a negative bind state survives the round trip.
    return width == 2 ? int32_t(int16_t(v)) : int32_t(v);
}

// The fixed length of a field entry; -1 for the text, whose length is its own.
int FieldLength(uint16_t tag) {
    switch (tag) {
    case kTagSlots:
        return 16;
    case kTagFullName:
        return -1;
    case kTagIdentified:
    case kTagDamaged:
        return 1;
    case kTagBindState:
        return 2;
    // Any tag without a case counts as four bytes; a new field of another width needs its own
    // case, or the reader rejects it.
    default:
        return 4;
    }
}

} // namespace

// Written out field by field because some fields are left out on purpose. A new member is not
// assigned until it is added here, although the defaulted copy constructor picks it up by itself.
ItemInfo& ItemInfo::operator=(const ItemInfo& other) {
    m_kind = other.m_kind;
    m_equipMask = other.m_equipMask;
    m_itemIndex = other.m_itemIndex;
    m_wornMask = other.m_wornMask;
    m_count = other.m_count;
    m_price = other.m_price;
    m_payPrice = other.m_payPrice;
    std::memcpy(m_slots, other.m_slots, sizeof m_slots);
    m_itemName = other.m_itemName;
    m_identified = other.m_identified;
    m_damaged = other.m_damaged;
    m_refine = other.m_refine;
    m_lookId = other.m_lookId;
    m_isLocked = other.m_isLocked;
    return *this;
}

// The item id is one of the texts, so GetItemId still gives the old id afterwards. The
// constructors rely on this method, as the number fields have no initialisers of their own.
void ItemInfo::Clear() {
    m_kind = m_equipMask = m_itemIndex = m_wornMask = m_count = m_price = m_payPrice = 0;
    std::memset(m_slots, 0, sizeof m_slots);
    m_identified = m_damaged = 0;
    m_refine = 0;
    m_bindState = 0;
    m_expireTime = m_lookId = 0;
    m_favoriteTab = 0;
    m_isLocked = 0;
}

void ItemInfo::SetItemId(int id) {
    m_itemName = std::to_string(id);
}

int ItemInfo::GetItemId() const {
    // Empty or non-numeric text gives 0.
    return std::atoi(m_itemName.c_str());
}

// The result tells whether the text was non-empty; an empty text is stored all the same.
bool ItemInfo::SetDisplayName(const std::string& text) {
    m_fullName = text;
    return !text.empty();
}

bool ItemInfo::IsEquipType() const {
    return IsEquipKind(m_kind);
}

bool ItemInfo::IsEquipKind(int kind) {
    switch (kind) {
    case 4:
    case 5:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 20:
        return true;
    default:
        return false;
    }
}

bool ItemInfo::IsIdIn501To599() const {
    const int id = GetItemId();
    return id >= 501 && id <= 599;
}
bool ItemInfo::IsIdIn994To997() const {
    const int id = GetItemId();
    return id >= 994 && id <= 997;
}
bool ItemInfo::IsIdIn994To997Or1000() const {
    return IsIdIn994To997() || GetItemId() == 1000;
}
bool ItemInfo::IsIdIn9000To10999() const {
    const int id = GetItemId();
    return id >= 9000 && id <= 10999;
}

// The drag record's two item values are the list and pay prices.
void ItemInfo::SetFromDragItem(const GameDragInfo& record) {
    m_itemIndex = record.itemIndex;
    m_price = record.itemValueA;
    m_payPrice = record.itemValueB;
    m_count = record.count;
    m_itemName = record.idText;
    m_kind = record.itemType;
    m_identified = record.identified;
    m_refine = record.refine;
    for (int i = 0; i < 4; ++i)
        m_slots[i] = record.cards[i];
}

// Writes the fields in tag order, though the reader accepts them in any order. The favourite tab
// and the lock flag are not written.
std::vector<uint8_t> ItemInfo::WriteReplayBlock() const {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kTagStart, nullptr, 0);
    PutInt(out, kTagKind, m_kind);
    PutInt(out, kTagEquipMask, m_equipMask);
    PutInt(out, kTagItemIndex, m_itemIndex);
    PutInt(out, kTagWornMask, m_wornMask);
    PutInt(out, kTagCount, m_count);
    PutInt(out, kTagPrice, m_price);
    PutInt(out, kTagPayPrice, m_payPrice);
    uint8_t slots[16];
    for (int i = 0; i < 16; ++i)
        slots[i] = uint8_t(uint32_t(m_slots[i / 4]) >> (8 * (i % 4)));
    AppendTaggedBlock(out, kTagSlots, slots, 16);
    // The id goes out as a number, and the reader turns it back into decimal text.
    PutInt(out, kTagItemId, GetItemId());
    // The entry's length is the text's size and no terminating zero is written, so the reader must
    // go by the length.
    AppendTaggedBlock(out, kTagFullName, m_fullName.data(), uint32_t(m_fullName.size()));
    PutInt(out, kTagIdentified, m_identified, 1);
    PutInt(out, kTagDamaged, m_damaged, 1);
    PutInt(out, kTagRefine, m_refine);
    PutInt(out, kTagBindState, m_bindState, 2);
    PutInt(out, kTagExpireTime, m_expireTime);
    PutInt(out, kTagLookId, m_lookId);
    AppendTaggedBlock(out, kTagEnd, nullptr, 0);
    return out;
}

// The block is read into a copy first, so that a bad entry leaves the record as it was.
int ItemInfo::ReadReplayBlock(const std::vector<uint8_t>& bytes) {
    const size_t size = bytes.size();
    TaggedBlockHeader header;
    if (!ReadTaggedBlockHeader(bytes.data(), size, 0, header) || header.tag != kTagStart)
        return -1;
    // The copy constructor takes all fields, including those assignment leaves out. A field with
    // no entry in the block therefore keeps its present value.
    ItemInfo read(*this);
    // A start entry with a payload is accepted and its payload skipped, provided that it fits.
    size_t pos = kTaggedBlockHeaderSize + header.length;
    if (pos > size)
        return -1;
    while (pos < size) {
        if (!ReadTaggedBlockHeader(bytes.data(), size, pos, header))
            return -1;
        const uint16_t tag = header.tag;
        const uint32_t length = header.length;
        pos += kTaggedBlockHeaderSize;
        // The end entry finishes the record and its header counts as consumed, so the returned
        // position is where following data begins.
        if (tag == kTagEnd) {
            *this = read;
            // Assignment leaves these three out, so they are copied singly or the values just read
            // would be lost. The favourite tab has no entry and keeps its value.
            m_fullName = read.m_fullName;
            m_bindState = read.m_bindState;
            m_expireTime = read.m_expireTime;
            return int(pos);
        }
        // Comparing with the bytes left avoids adding a large length to the position, which could
        // overflow where size_t has 32 bits.
        if (length > size - pos)
            return -1;
        const uint8_t* p = bytes.data() + pos;
        // Tags outside the field range are not an error; their payload is skipped by its length
        // below.
        if (tag >= kTagKind && tag <= kTagLookId) {
            const int expected = FieldLength(tag);
            // Checked before the switch because its cases read a fixed number of bytes. An Int
            // entry of 3 bytes would otherwise be read one byte too far.
            if (expected >= 0 && length != uint32_t(expected))
                return -1;
            switch (tag) {
            case kTagKind:
                read.m_kind = GetLe(p, 4);
                break;
            case kTagEquipMask:
                read.m_equipMask = GetLe(p, 4);
                break;
            case kTagItemIndex:
                read.m_itemIndex = GetLe(p, 4);
                break;
            case kTagWornMask:
                read.m_wornMask = GetLe(p, 4);
                break;
            case kTagCount:
                read.m_count = GetLe(p, 4);
                break;
            case kTagPrice:
                read.m_price = GetLe(p, 4);
                break;
            case kTagPayPrice:
                read.m_payPrice = GetLe(p, 4);
                break;
            case kTagSlots:
                for (int i = 0; i < 4; ++i)
                    read.m_slots[i] = GetLe(p + 4 * i, 4);
                break;
            case kTagItemId:
                read.SetItemId(GetLe(p, 4));
                break;
            case kTagFullName:
                // The length is given because the text has no terminator and may be empty.
                read.m_fullName.assign(reinterpret_cast<const char*>(p), length);
                break;
            case kTagIdentified:
                read.m_identified = p[0];
                break;
            case kTagDamaged:
                read.m_damaged = p[0];
                break;
            case kTagRefine:
                read.m_refine = GetLe(p, 4);
                break;
            case kTagBindState:
                read.m_bindState = int16_t(GetLe(p, 2));
                break;
            case kTagExpireTime:
                read.m_expireTime = GetLe(p, 4);
                break;
            case kTagLookId:
                read.m_lookId = GetLe(p, 4);
                break;
            }
        }
        pos += length;
    }
    *this = read;
    // Reached when the bytes run out without an end entry. What was read is kept, with the same
    // three extra copies as at the end tag.
    m_fullName = read.m_fullName;
    m_bindState = read.m_bindState;
    m_expireTime = read.m_expireTime;
    return int(pos);
}

// A shop entry has no count, cards or refine, so those keep whatever the record held before.
void ItemInfo::SetFromShopListEntry(const ShopListEntry& entry) {
    m_itemName = entry.m_itemName;
    m_price = entry.m_price;
    m_payPrice = entry.m_payPrice;
    m_itemIndex = entry.m_itemIndex;
    m_kind = entry.m_kind;
    m_identified = entry.m_identified;
}
