#pragma once
// The five element layouts of the item lists that the inventory, storage and cart share, and
// their bounded reading.

#include <cstddef>
#include <cstdint>

#include "net/packet_fields.h"
#include "session/item_info.h"

namespace item_list_layouts {

constexpr size_t kListHeader = 4;
constexpr int kNoField = -1;

// Where an element layout keeps its fields; kNoField for the ones it lacks.
struct ItemLayout {
    size_t size;
    int type, identified, amount, equipable, wear, damaged, refine, cards, expire, flags;
};

constexpr ItemLayout kLayoutA{10,       4,        5,        6,        kNoField, 8,
                              kNoField, kNoField, kNoField, kNoField, kNoField};
constexpr ItemLayout kLayoutB{18, 4, 5, 6, kNoField, 8, kNoField, kNoField, 10, kNoField, kNoField};
constexpr ItemLayout kLayoutC{22, 4, 5, 6, kNoField, 8, kNoField, kNoField, 10, 18, kNoField};
constexpr ItemLayout kLayoutD{22, 4, kNoField, 5, kNoField, 7, kNoField, kNoField, 9, 17, 21};
// Equipment: one piece each.
constexpr ItemLayout kLayoutE{20, 4, 5, kNoField, 6, 8, 10, 11, 12, kNoField, kNoField};

// The number of whole elements; none for a packet shorter than its header, whatever its
// length field says beyond what arrived.
inline size_t ElementCount(const PacketIn& packet, size_t size) {
    if (packet.Length() < kListHeader)
        return 0;
    size_t length = packet.U16(2);
    if (length > packet.Length())
        length = packet.Length();
    return length < kListHeader ? 0 : (length - kListHeader) / size;
}

inline ItemInfo ReadElement(const PacketIn& packet, size_t at, const ItemLayout& l) {
    ItemInfo item;
    auto u8 = [&](int field) { return field == kNoField ? 0u : packet.U8(at + size_t(field)); };
    auto u16 = [&](int field) { return field == kNoField ? 0u : packet.U16(at + size_t(field)); };
    item.m_itemIndex = int16_t(packet.U16(at));
    item.SetItemId(packet.U16(at + 2));
    item.m_kind = int(u8(l.type));
    item.m_identified = uint8_t(u8(l.identified));
    item.m_count = l.amount == kNoField ? 1 : int16_t(u16(l.amount));
    item.m_equipMask = int(u16(l.equipable));
    item.m_wornMask = int(u16(l.wear));
    item.m_damaged = uint8_t(u8(l.damaged));
    item.m_refine = int(u8(l.refine));
    if (l.cards != kNoField)
        for (int i = 0; i < 4; ++i)
            item.m_slots[i] = packet.U16(at + size_t(l.cards + 2 * i));
    if (l.expire != kNoField)
        item.m_expireTime = int32_t(packet.U32(at + size_t(l.expire)));
    if (l.flags != kNoField) {
        const uint32_t flags = packet.U8(at + size_t(l.flags));
        item.m_identified = uint8_t(flags & 1);
        item.m_favoriteTab = uint8_t((flags >> 1) & 1);
    }
    return item;
}

} // namespace item_list_layouts
