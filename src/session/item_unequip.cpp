// Taking a worn piece off: the line, the piece back into the inventory with no wear location,
// and the slots it filled emptied.

#include <string>

#include "session/session_events.h"
#include "session/session_items.h"
#include "text/msg_string.h"

namespace {

constexpr int kPetSlotLocation = 0x8000;
constexpr int kTakenOffText = 171;
constexpr uint32_t kTakenOffColour = 0x0000FF;
constexpr int kEquipmentChannel = 6;

// Every slot the location names is emptied; the first one's piece goes back to the inventory.
void TakeOff(CSessionItems& session, ItemInfo (&slots)[CSessionItems::kEquipSlots], int location) {
    const CSessionItems::EquipSlots named = CSessionItems::GetEquipSlots(location);
    const int first = named.slot[0];
    if (first < 0 || first >= CSessionItems::kEquipSlots)
        return;
    ItemInfo piece = slots[first];
    const std::string line = piece.MakeFullName() + GetMsgStr(kTakenOffText);
    session_events::ChatLine(line.c_str(), kTakenOffColour, kEquipmentChannel);
    piece.m_wornMask = 0;
    session.AddInventoryItem(piece);
    for (int slot : named.slot)
        if (slot >= 0 && slot < CSessionItems::kEquipSlots)
            slots[slot].Clear();
}

} // namespace

void CSessionItems::UnequipItem(int location) {
    if (location == kPetSlotLocation) {
        SetSlot15ItemIndex(0);
        session_events::PlayerInfoChanged();
        return;
    }
    TakeOff(*this, m_equipItems, location);
    session_events::PlayerInfoChanged();
    session_events::ItemEquipped();
}

void CSessionItems::UnequipAltItem(int location) {
    if (location == kPetSlotLocation) {
        SetSlot15ItemIndex(0);
        session_events::PlayerInfoChanged();
        return;
    }
    TakeOff(*this, m_altEquipItems, location);
    session_events::PlayerInfoChanged();
    session_events::ItemEquipped();
}
