// The equipment lists of the inventory, the storage and the cart (three element layouts each),
// another character's equipment, and the item notices: expiring and expired rented items, a
// dropped stack, the item flag, items that cannot be traded and an item somebody obtained.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "session/item_tables.h"
#include "session/job_class.h"
#include "text/msg_format.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// Bytes 0 and 1 hold the packet id and bytes 2 and 3 the length field, so the first element starts
// at 4.
constexpr size_t kListHeader = 4;
// The head before the viewed items: id and length (4), name (24), job and head (4), four look
// values (8), two palettes (4) and the sex byte (1) make 45.
constexpr size_t kViewedHeader = 45;
// Negative, since 0 is a usable offset inside an element.
constexpr int kNoField = -1;

constexpr uint32_t kYellow = 0x00FFFF, kRed = 0x0000FF;
constexpr uint32_t kAnnounceColour = 0x62B0FF;
constexpr int kMinutesLeftText = 1256, kLastMinuteText = 1257, kDeletedText = 1258;
constexpr int kSecondsLeftText = 1270, kObtainedFromText = 1628, kObtainedText = 1868;
constexpr int kUntradeableText = 2087;
constexpr size_t kUntradeableNamesMax = 511;
// A name or source of 128 bytes or more is no announcement the server makes.
constexpr size_t kAnnounceTextLimit = 128;

// Where an equipment element keeps its fields; kNoField for the ones it lacks. In the layout
// with a flag byte, bit 0 is the identified mark, bit 1 the damaged mark, bit 2 the third flag.
struct EquipLayout {
    size_t size;
    int identified, location, wear, damaged, refine, cards, expire, extra1, extra2, flags;
};

// Offsets count from the start of the element. The four 16-bit cards at 12 end at byte 19 and the
// 32-bit expiry ends at byte 23, which fills the 24 bytes. The size is also the step between
// elements, so a wrong one would misread all elements after the first.
constexpr EquipLayout kLayout24{24, 5, 6, 8, 10, 11, 12, 20, kNoField, kNoField, kNoField};
constexpr EquipLayout kLayout28{28, 5, 6, 8, 10, 11, 12, 20, 24, 26, kNoField};
// With no identified and damaged bytes, location and wear move up one byte and the fields from the
// refine byte on move up two. Both marks come from the flag byte at 26 instead.
constexpr EquipLayout kLayout27{27, kNoField, 5, 7, kNoField, 9, 10, 18, 22, 24, 26};

enum class EquipTarget { kInventory, kStorage, kCart };

struct EquipListForm {
    uint16_t id;
    const EquipLayout* layout;
    EquipTarget target;
    // The inventory forms that know the alternate set.
    bool altSet;
};

// The packet id alone picks the byte layout, the destination and the use of the alternate set. A
// list packet without a row here is ignored by OnEquipmentItemList.
constexpr EquipListForm kEquipListForms[] = {
    {PACKET_ZC_EQUIPMENT_ITEMLIST, &kLayout24, EquipTarget::kInventory, false},
    {PACKET_ZC_EQUIPMENT_ITEMLIST2, &kLayout28, EquipTarget::kInventory, true},
    {PACKET_ZC_EQUIPMENT_ITEMLIST3, &kLayout27, EquipTarget::kInventory, true},
    {PACKET_ZC_STORE_EQUIPMENT_ITEMLIST, &kLayout24, EquipTarget::kStorage, false},
    {PACKET_ZC_STORE_EQUIPMENT_ITEMLIST2, &kLayout28, EquipTarget::kStorage, false},
    {PACKET_ZC_STORE_EQUIPMENT_ITEMLIST3, &kLayout27, EquipTarget::kStorage, false},
    {PACKET_ZC_CART_EQUIPMENT_ITEMLIST, &kLayout24, EquipTarget::kCart, false},
    {PACKET_ZC_CART_EQUIPMENT_ITEMLIST2, &kLayout28, EquipTarget::kCart, false},
    {PACKET_ZC_CART_EQUIPMENT_ITEMLIST3, &kLayout27, EquipTarget::kCart, false},
};

const EquipListForm* FormOf(uint16_t id) {
    for (const EquipListForm& form : kEquipListForms)
        if (form.id == id)
            return &form;
    return nullptr;
}

// The bytes the packet really holds: its length field, never more than arrived.
size_t HeldLength(const PacketIn& packet) {
    // A length field of 100 on 60 arrived bytes gives 60; a smaller length field leaves the bytes
    // behind it out.
    return std::min<size_t>(packet.U16(2), packet.Length());
}

// Whole elements after the header; none when the packet is shorter than its header.
size_t ElementCount(const PacketIn& packet, size_t header, size_t size) {
    if (packet.Length() < kListHeader)
        return 0;
    const size_t length = HeldLength(packet);
    // The comparison comes first because the subtraction is unsigned and would wrap to a huge
    // count. With 60 bytes, a header of 4 and elements of 24, 56 / 24 gives 2 and the last 8 bytes
    // are ignored.
    return length < header ? 0 : (length - header) / size;
}

// Index, id and kind sit at 0, 2 and 4 of the element in all three layouts; the other fields are
// found through the layout's offsets.
ItemInfo ReadElement(const PacketIn& packet, size_t at, const EquipLayout& l) {
    ItemInfo item;
    item.Clear();
    // A field the layout lacks reads as 0 instead of being fetched at offset -1.
    auto u8 = [&](int field) { return field == kNoField ? 0u : packet.U8(at + size_t(field)); };
    auto u16 = [&](int field) { return field == kNoField ? 0u : packet.U16(at + size_t(field)); };
    item.m_itemIndex = int16_t(packet.U16(at));
    item.SetItemId(packet.U16(at + 2));
    item.m_kind = int(packet.U8(at + 4));
    item.m_identified = uint8_t(u8(l.identified));
    item.m_equipMask = int(u16(l.location));
    item.m_wornMask = int(u16(l.wear));
    // The element carries no amount, so a piece of equipment counts as one.
    item.m_count = 1;
    item.m_damaged = uint8_t(u8(l.damaged));
    item.m_refine = int(u8(l.refine));
    // Cards and expiry are read without a kNoField check, so a layout has to supply both.
    for (int i = 0; i < 4; ++i)
        item.m_slots[i] = packet.U16(at + size_t(l.cards + 2 * i));
    item.m_expireTime = int32_t(packet.U32(at + size_t(l.expire)));
    item.m_bindState = int16_t(u16(l.extra1));
    item.m_lookId = int(u16(l.extra2));
    // Has to follow the byte reads above, which left 0 in both marks for this layout. A flag byte
    // of 5 gives identified 1, damaged 0 and the third flag 1.
    if (l.flags != kNoField) {
        const uint32_t flags = packet.U8(at + size_t(l.flags));
        item.m_identified = uint8_t(flags & 1);
        item.m_damaged = uint8_t((flags >> 1) & 1);
        item.m_favoriteTab = uint8_t((flags >> 2) & 1);
    }
    return item;
}

void ToInventory(const ItemInfo& item, bool altSet) {
    // On a pet egg the damaged mark singles out the egg whose index the session remembers. The egg
    // is still filed below like other items.
    if (IsPetEggItem(item.GetItemId()) && item.m_damaged != 0)
        g_session.m_outPetEggIndex = item.m_itemIndex;
    // A worn mask of 0 means the item is carried, not worn.
    if (item.m_wornMask == 0) {
        g_session.AddInventoryItem(item);
        g_session.UpdateInventoryItem(item);
    } else if (altSet && CGameSession::IsAltEquipLocation(item.m_wornMask)) {
        // Forms without the alternate set file a worn item in the ordinary set, whatever its
        // location.
        g_session.SetAltEquipItem(item);
    } else {
        g_session.SetEquipItem(item);
    }
}

// The identified name the item table gives the id.
std::string TableName(int itemId) {
    const char* name = GetItemTableEntry(itemId).m_idName;
    // The table may hold a null name, and a std::string must not be built from a null pointer.
    return name ? name : "";
}

// Builds the name from the id alone, so no refine level or cards are filled in from a packet; the
// identified mark is set by hand because there is no element to read it from.
std::string FullNameOf(int itemId) {
    ItemInfo item;
    item.SetItemId(itemId);
    item.m_identified = 1;
    return item.MakeFullName();
}

} // namespace

// Runs in three steps: prepare the destination, file the elements one by one, then refresh the
// window once. The form found from the packet id steers all three.
void OnEquipmentItemList(CGameMode&, const PacketIn& packet) {
    const EquipListForm* form = FormOf(packet.U16(0));
    if (!form)
        return;
    switch (form->target) {
    case EquipTarget::kInventory:
        // The list replaces the equipment held so far, so the old entries go before the loop files
        // the new ones; clearing later would throw away what was just read.
        g_session.RemoveEquipItems();
        g_session.ClearEquipment();
        // A form that cannot refill the alternate set leaves it as it is.
        if (form->altSet)
            g_session.ClearAltEquipment();
        break;
    case EquipTarget::kStorage:
        g_windowMgr.MakeWindow(kItemStoreWnd);
        break;
    case EquipTarget::kCart:
        break;
    }
    const EquipLayout& layout = *form->layout;
    // A 52-byte packet in the 24-byte layout gives (52 - 4) / 24 = 2 elements, at offsets 4 and
    // 28.
    const size_t count = ElementCount(packet, kListHeader, layout.size);
    for (size_t i = 0; i < count; ++i) {
        const ItemInfo item = ReadElement(packet, kListHeader + i * layout.size, layout);
        switch (form->target) {
        case EquipTarget::kInventory:
            ToInventory(item, form->altSet);
            break;
        case EquipTarget::kStorage:
            g_session.AddStorageItem(item);
            break;
        case EquipTarget::kCart:
            g_session.AddCartItem(item);
            break;
        }
    }
    // Done after the loop, so a long list causes one refresh and not one for each item.
    if (form->target == EquipTarget::kStorage)
        g_session.RefreshStorageWnd();
    else if (form->target == EquipTarget::kCart)
        g_session.RefreshCartWnd();
}

// Fills the session's viewed look and both viewed equipment sets, then toggles the window. A
// packet id other than PACKET_ZC_EQUIPWIN_MICROSCOPE_C is read in the 28-byte layout.
void OnViewedEquipment(CGameMode&, const PacketIn& packet) {
    const EquipLayout& layout =
        packet.U16(0) == PACKET_ZC_EQUIPWIN_MICROSCOPE_C ? kLayout27 : kLayout28;
    // The shortest form the length table allows ends before the head does: what did not come
    // reads as 0.
    ViewedLook& look = g_session.m_viewedLook;
    look.name = packet.Text(4, 24);
    look.job = int16_t(packet.U16(28));
    look.head = int16_t(packet.U16(30));
    for (int i = 0; i < 4; ++i)
        look.lookValues[i] = int16_t(packet.U16(32 + 2 * size_t(i)));
    look.headPalette = int16_t(packet.U16(40));
    look.bodyPalette = int16_t(packet.U16(42));
    look.sex = packet.U8(44);
    // Both sets are emptied first, because an empty slot has no element and would otherwise keep
    // the item of the character viewed before.
    g_session.ClearViewedEquipment();
    g_session.ClearViewedAltEquipment();
    const size_t count = ElementCount(packet, kViewedHeader, layout.size);
    for (size_t i = 0; i < count; ++i) {
        const ItemInfo item = ReadElement(packet, kViewedHeader + i * layout.size, layout);
        // Without a worn mask there is no slot to put the item in.
        if (item.m_wornMask == 0)
            continue;
        if (CGameSession::IsAltEquipLocation(item.m_wornMask))
            g_session.SetViewedAltEquipItem(item);
        else
            g_session.SetViewedEquipItem(item);
    }
    if (g_windowMgr.GetWindow(kEquipViewWnd))
        g_windowMgr.DeleteWindow(kEquipViewWnd);
    else
        g_windowMgr.MakeWindow(kEquipViewWnd);
}

void OnCashTimeCounter(CGameMode&, const PacketIn& packet) {
    const std::string name = TableName(packet.U16(2));
    const uint32_t seconds = packet.U32(4);
    // Whole minutes, rounded down: 45 seconds gives 0 and prints the seconds text, 150 seconds
    // prints 2 minutes.
    const uint32_t minutes = seconds / 60;
    const std::string line = minutes == 0 ? FormatMsg(kSecondsLeftText, {name, seconds})
                                          : FormatMsg(kMinutesLeftText, {name, minutes});
    ShowChatWindow();
    PrintChatLineTwice(line, kYellow, 0, 0);
    // True from 60 to 119 seconds left; this line comes in addition to the minutes line.
    if (minutes == 1)
        PrintChatLineTwice(FormatMsg(kLastMinuteText, {name}), kYellow, 0, 0);
}

void OnCashItemDelete(CGameMode&, const PacketIn& packet) {
    g_session.RemoveInventoryItem(int16_t(packet.U16(2)), 1);
    ShowChatWindow();
    // The name comes from the id in the packet, so it does not matter that the item has already
    // left the inventory.
    PrintChatLineTwice(FormatMsg(kDeletedText, {TableName(packet.U16(4))}), kYellow, 0, 0);
}

void OnItemThrowAck(CGameMode& mode, const PacketIn& packet) {
    // After a successful trade OnExchangeDone leaves the state non-zero, and this packet may
    // arrive while the goods are still unsettled. Zeroing the state makes a later
    // OnExchangeSettled return early, so the goods are not applied twice.
    if (mode.m_exchangeState != 0) {
        mode.m_exchangeState = 0;
        g_session.ApplyExchangeReceived();
    }
    g_session.RemoveInventoryItem(packet.U16(4), int16_t(packet.U16(6)));
    mode.m_isItemDropPending = 0;
}

void OnItemFlagChange(CGameMode&, const PacketIn& packet) {
    const int index = packet.U16(2);
    if (!g_session.HasInventoryItem(index))
        return;
    // This is a copy; the changed flag reaches the inventory through the UpdateInventoryItem call.
    ItemInfo item = g_session.GetInventoryItem(index);
    // The byte is inverted: 0 sets the flag and other values clear it.
    item.m_favoriteTab = packet.U8(4) == 0 ? 1 : 0;
    g_session.UpdateInventoryItem(item);
}

void OnUntradeableItems(CGameMode&, const PacketIn& packet) {
    std::string names;
    const size_t count = ElementCount(packet, kListHeader, 2);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            names += ", ";
        names += TableName(packet.U16(kListHeader + 2 * i));
        // The test follows the append, so the text can overshoot before it is cut back to 511
        // bytes. The cut may fall inside a name, and the remaining ids are skipped.
        if (names.size() >= kUntradeableNamesMax) {
            names.resize(kUntradeableNamesMax);
            break;
        }
    }
    ShowChatWindow();
    PrintChatLine(FormatMsg(kUntradeableText, {names}), kRed);
}

void OnItemObtainAnnounce(CGameMode& mode, const PacketIn& packet) {
    const size_t length = HeldLength(packet);
    const int kind = packet.U8(4);
    const size_t nameLength = packet.U8(7);
    // The name must lie wholly inside the packet: with a name length of 6 at least 14 bytes are
    // needed.
    if (length < 8 || nameLength >= kAnnounceTextLimit || 8 + nameLength > length)
        return;
    const std::string who = packet.Text(8, nameLength);
    std::string source;
    // One byte lies between the name and the source; for kind 1 it is the length of the source
    // text. A 6-byte name fills 8 to 13, that byte is 14 and the source starts at 15.
    const size_t sourceAt = 9 + nameLength;
    // Here the source is a 16-bit item id, shown by its full name; for kind 1 it is plain text.
    if (kind == 0) {
        if (sourceAt + 2 > length)
            return;
        source = FullNameOf(packet.U16(sourceAt));
    } else if (kind == 1) {
        // The length byte sits just before sourceAt, so it is read when the packet reaches that
        // far; otherwise the check below returns.
        const size_t sourceLength = sourceAt <= length ? packet.U8(8 + nameLength) : 0;
        if (sourceAt > length || sourceLength >= kAnnounceTextLimit ||
            sourceAt + sourceLength > length)
            return;
        source = packet.Text(sourceAt, sourceLength);
    }
    const std::string item = FullNameOf(packet.U16(5));
    // Kind 2 has a text without a source. Kinds above 2 use the text with a source and leave that
    // part empty.
    const std::string line = kind == 2 ? FormatMsg(kObtainedText, {who, item})
                                       : FormatMsg(kObtainedFromText, {who, source, item});
    PrintChatLine(line, kYellow);
    mode.ShowTextAnnouncement(line, kAnnounceColour);
}
