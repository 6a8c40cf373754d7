/*
 * Builds the display name and list colour of an item from its record and the loaded item and card
 * tables. MakeFullName picks a recipe from the identified flag, the card slots and the item type,
 * then joins pieces that the helper methods write one at a time. The four values in m_slots are
 * read either as card ids or as packed strength, attribute and creator, so the order of the tests
 * matters.
 */
#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "session/item_tables.h"
#include "session/session_events.h"
#include "text/msg_string.h"

namespace {

// Indexed by the number of cards beyond the item's own slots, 0 to 4. The leading 0 means no
// special colour, and GetItemListColor then uses its own.
constexpr uint32_t kNameColours[] = {0, 0xADFF2F, 0x00BFFF, 0xFFA500, 0x9400D3};

// Count words of a card that sits in two, three or four slots.
const char* CountWord(int slots) {
    static constexpr int kCountWords[] = {446, 447, 448};
    return slots >= 2 && slots <= 4 ? GetMsgStr(kCountWords[slots - 2]) : nullptr;
}

// Walks the slots once per card id; a card in several slots shows once with its count.
template <class F> void ForEachCard(const int (&slots)[4], F&& apply) {
    // Works on a copy because repeats are zeroed as they are counted. With {7, 9, 7, 0}, card 7 is
    // applied once with a count of 2, then card 9 with a count of 1; the second 7 is 0 by then and
    // is skipped.
    int work[4] = {slots[0], slots[1], slots[2], slots[3]};
    for (int i = 0; i < 4; ++i) {
        if (work[i] == 0)
            continue;
        const CardTableEntry& card = GetCardTableEntry(work[i]);
        int same = 1;
        for (int j = i + 1; j < 4; ++j) {
            if (work[j] == work[i]) {
                ++same;
                work[j] = 0;
            }
        }
        apply(card, same);
    }
}

size_t Set(std::string& out, const char* text) {
    out = text ? text : "";
    return out.size();
}

} // namespace

bool ItemInfo::HasCards() const {
    if (IsIdIn9000To10999())
        return IsCardItem(m_slots[0]);
    // With 254 or 255 in the first slot, the other slots can carry strength, attribute and creator
    // values, which must not be looked up as card ids.
    if (IsEquipType() && m_slots[0] != 254 && m_slots[0] != 255) {
        for (int slot : m_slots)
            if (IsCardItem(slot))
                return true;
        return false;
    }
    return IsCardItem(m_slots[0]);
}

int ItemInfo::GetSlotCount() const {
    return GetItemTableEntry(GetItemId()).m_slotCount;
}

const char* ItemInfo::GetResName() const {
    const ItemTableEntry& entry = GetItemTableEntry(GetItemId());
    return m_identified ? entry.m_idResName : entry.m_unidResName;
}

const std::vector<const char*>& ItemInfo::GetDescLines() const {
    const ItemTableEntry& entry = GetItemTableEntry(GetItemId());
    return m_identified ? entry.m_idDesc : entry.m_unidDesc;
}

uint32_t ItemInfo::GetNameColor() const {
    if (!HasCards())
        return 0;
    int cards = 0;
    // With a slot count of 2 and cards in all four slots, two are extra and the colour is
    // 0x00BFFF. The loop can count four at most, which is the last index of the colour table.
    for (int i = std::max(GetSlotCount(), 0); i < 4; ++i)
        cards += IsCardItem(m_slots[i]);
    return kNameColours[cards];
}

size_t ItemInfo::FormatRefine(std::string& out) const {
    // Room for any int: the plus, a minus, ten digits, the blank and the terminator come to 14.
    char text[16];
    std::snprintf(text, sizeof text, "+%d ", m_refine);
    return Set(out, text);
}

size_t ItemInfo::FormatSpecialPrefix(std::string& out) const {
    return Set(out, GetMsgStr(756));
}

size_t ItemInfo::FormatStrengthText(std::string& out) const {
    // Slot 1 packs two values, strength in the second byte and attribute in the low byte. 0x0A03
    // gives 10 and so message 460 here, and 3 and so message 451 in FormatAttributeText.
    switch ((m_slots[1] >> 8) & 0xFF) {
    case 5:
        return Set(out, GetMsgStr(459));
    case 10:
        return Set(out, GetMsgStr(460));
    case 15:
        return Set(out, GetMsgStr(461));
    default:
        return Set(out, nullptr);
    }
}

size_t ItemInfo::FormatAttributeText(std::string& out) const {
    static constexpr int kAttributeWords[] = {450, 452, 454, 451, 453};
    const int attribute = m_slots[1] & 0xFF;
    return Set(out, attribute <= 4 ? GetMsgStr(kAttributeWords[attribute]) : nullptr);
}

size_t ItemInfo::FormatCreatorName(std::string& out) const {
    // The creator's id is split over two slots with the low half in slot 2: values of 5 and 2 make
    // 5 + 131072 = 131077.
    out = session_events::CharNameOf(m_slots[2] + m_slots[3] * 65536);
    return out.size();
}

size_t ItemInfo::FormatCardPrefixes(std::string& out) const {
    out.clear();
    ForEachCard(m_slots, [&out](const CardTableEntry& card, int same) {
        if (!card.m_prefix || !*card.m_prefix)
            return;
        if (const char* word = CountWord(same))
            out.append(word).append(" ");
        out.append(card.m_prefix).append(" ");
    });
    return out.size();
}

size_t ItemInfo::GetIdentifiedName(std::string& out) const {
    const char* name = GetItemTableEntry(GetItemId()).m_idName;
    return Set(out, name && *name ? name : " ");
}

size_t ItemInfo::FormatCardPostfixes(std::string& out) const {
    out.clear();
    // The count word follows the postfix here but precedes the prefix in FormatCardPrefixes. The
    // blank leads each part, so the name gets no trailing blank.
    ForEachCard(m_slots, [&out](const CardTableEntry& card, int same) {
        if (!card.m_postfix || !*card.m_postfix)
            return;
        out.append(" ").append(card.m_postfix);
        if (const char* word = CountWord(same))
            out.append(" ").append(word);
    });
    return out.size();
}

size_t ItemInfo::FormatSlotCount(std::string& out) const {
    const int count = GetSlotCount();
    if (count == 0)
        return Set(out, nullptr);
    char text[24];
    std::snprintf(text, sizeof text, " [%d]", count);
    return Set(out, text);
}

size_t ItemInfo::GetUnidentifiedName(std::string& out) const {
    return Set(out, GetItemTableEntry(GetItemId()).m_unidName);
}

std::string ItemInfo::MakeFullName() const {
    using Piece = size_t (ItemInfo::*)(std::string&) const;
    std::string name, piece;
    name.reserve(150);
    // Each piece overwrites the shared buffer and brings its own blanks, so the listed order is
    // exactly the order in the name.
    auto add = [&](std::initializer_list<Piece> pieces) {
        for (Piece p : pieces) {
            (this->*p)(piece);
            name += piece;
        }
    };
    const bool refined = m_refine != 0;
    // Tested first, so an unidentified item shows no refine, cards or creator.
    if (!m_identified) {
        add({&ItemInfo::GetUnidentifiedName});
    } else if (m_slots[0] == 0 && m_slots[1] == 0 && m_slots[2] == 0 && m_slots[3] == 1) {
        add({&ItemInfo::FormatSpecialPrefix, &ItemInfo::GetIdentifiedName});
    } else if (m_slots[0] == 254 && m_slots[1] == 0) {
        // Slot 1 is 0 in this branch, so FormatAttributeText always gives message 450 here.
        if (refined)
            add({&ItemInfo::FormatRefine});
        if (g_serviceType == kServiceBrazil || g_serviceType == kServiceRussia)
            add({&ItemInfo::GetIdentifiedName, &ItemInfo::FormatAttributeText,
                 &ItemInfo::FormatCreatorName});
        else
            add({&ItemInfo::FormatCreatorName, &ItemInfo::FormatAttributeText,
                 &ItemInfo::GetIdentifiedName});
    } else if (IsEquipType()) {
        if (refined)
            add({&ItemInfo::FormatRefine});
        // Cards take precedence over a creator, and only names without a creator show the slot
        // count.
        if (HasCards()) {
            add({&ItemInfo::FormatCardPrefixes, &ItemInfo::GetIdentifiedName,
                 &ItemInfo::FormatCardPostfixes, &ItemInfo::FormatSlotCount});
        } else if (HasCreator()) {
            if (g_serviceType == kServiceBrazil)
                add({&ItemInfo::GetIdentifiedName, &ItemInfo::FormatAttributeText,
                     &ItemInfo::FormatStrengthText, &ItemInfo::FormatCreatorName});
            else if (g_serviceType == kServiceRussia)
                add({&ItemInfo::FormatStrengthText, &ItemInfo::GetIdentifiedName,
                     &ItemInfo::FormatAttributeText, &ItemInfo::FormatCreatorName});
            else
                add({&ItemInfo::FormatStrengthText, &ItemInfo::FormatCreatorName,
                     &ItemInfo::FormatAttributeText, &ItemInfo::GetIdentifiedName});
        } else {
            add({&ItemInfo::GetIdentifiedName, &ItemInfo::FormatSlotCount});
        }
    } else {
        add({&ItemInfo::GetIdentifiedName});
    }
    return name;
}

uint32_t CGameSession::GetItemListColor(const ItemInfo& item) const {
    if (!item.m_identified)
        return 0xFFAAAAAA;
    if (const uint32_t colour = item.GetNameColor())
        return colour;
    // EquipItem turns a bind state of 1 into 2, so wearing an item can change its colour here.
    return item.m_bindState == 2 ? 0xFFFFFF00 : 0xFFFFFFFF;
}
