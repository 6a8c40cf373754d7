/*
 * Builds the displayed name of an item as an ordered list of text parts and draws that list as
 * coloured runs. MakeItemNameLines chooses the parts by the item's state and the service region,
 * and NameBuilder runs the matching ItemInfo formatters in that order, one part for each. The
 * creator's part carries its own colour. DrawItemName then joins the parts into one string, notes
 * where each ends, and passes both to DrawTextRuns.
 */
#include "ui/framework/item_name_lines.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "common/client_locale.h"
#include "session/item_info.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/items/item_base_wnd.h"

namespace {

constexpr int kMsgUnknownCreator = 581;
constexpr uint32_t kKnownCreatorColour = 0xE04040;
constexpr uint32_t kUnknownCreatorColour = 0x4040E0;

using Piece = size_t (ItemInfo::*)(std::string&) const;

// Keeps a reference to the item, so the item has to outlive the builder.
class NameBuilder {
public:
    NameBuilder(UIWindow* window, const ItemInfo& item) : m_window(window), m_item(item) {}

    void Add(std::initializer_list<Piece> pieces) {
        for (Piece piece : pieces) {
            ItemNamePart part;
            (m_item.*piece)(part.text);
            // The member pointer itself tells which part is the creator's; no other formatter's
            // text is marked.
            if (piece == &ItemInfo::FormatCreatorName)
                MarkCreator(part);
            // A part is added even when its formatter left the text empty, so the list can hold
            // empty parts.
            m_parts.push_back(std::move(part));
        }
    }
    // Moves the list out, so the builder is finished after this call.
    std::vector<ItemNamePart> Take() { return std::move(m_parts); }

private:
    void MarkCreator(ItemNamePart& part) {
        part.special = true;
        if (!part.text.empty()) {
            part.colour = kKnownCreatorColour;
            return;
        }
        // With no creator name to show, a placeholder in the other colour takes its place, and the
        // window, if there is one, is queued for a later repaint.
        part.text = GetMsgStr(kMsgUnknownCreator);
        part.colour = kUnknownCreatorColour;
        if (m_window)
            g_windowMgr.AddDeferredInvalidate(m_window);
    }
    UIWindow* m_window;
    const ItemInfo& m_item;
    std::vector<ItemNamePart> m_parts;
};

// The values 254 and 0 in the first two slots mark a record whose name is always built with a
// creator part, whatever the item's type.
bool IsNamedRecord(const ItemInfo& item) {
    return item.m_slots[0] == 254 && item.m_slots[1] == 0;
}

// The regions differ in word order: for Brazil and Russia the creator closes the name, elsewhere
// it comes before the attribute and the item name.
void AddCreatorOrder(NameBuilder& name) {
    switch (g_serviceType) {
    case kServiceBrazil:
        name.Add({&ItemInfo::GetIdentifiedName, &ItemInfo::FormatAttributeText,
                  &ItemInfo::FormatStrengthText, &ItemInfo::FormatCreatorName});
        break;
    case kServiceRussia:
        name.Add({&ItemInfo::FormatStrengthText, &ItemInfo::GetIdentifiedName,
                  &ItemInfo::FormatAttributeText, &ItemInfo::FormatCreatorName});
        break;
    default:
        name.Add({&ItemInfo::FormatStrengthText, &ItemInfo::FormatCreatorName,
                  &ItemInfo::FormatAttributeText, &ItemInfo::GetIdentifiedName});
        break;
    }
}

// Cards are tested first, so an item with both cards and a creator shows the cards. The creator
// form never gets a slot count, even when one is asked for.
void AddEquipmentName(NameBuilder& name, const ItemInfo& item, bool slotCount) {
    if (item.HasCards()) {
        name.Add({&ItemInfo::FormatCardPrefixes, &ItemInfo::GetIdentifiedName,
                  &ItemInfo::FormatCardPostfixes});
        if (slotCount)
            name.Add({&ItemInfo::FormatSlotCount});
    } else if (item.HasCreator()) {
        AddCreatorOrder(name);
    } else {
        name.Add({&ItemInfo::GetIdentifiedName});
        if (slotCount)
            name.Add({&ItemInfo::FormatSlotCount});
    }
}

} // namespace

std::vector<ItemNamePart> MakeItemNameLines(UIWindow* window, const ItemInfo& item, int slotCount) {
    NameBuilder name(window, item);
    if (!item.m_identified) {
        name.Add({&ItemInfo::GetUnidentifiedName});
        return name.Take();
    }
    // This prefix is added before anything else, so it stands ahead of the refine text too.
    if (item.m_kind == 4 && item.m_slots[0] == 0 && item.m_slots[1] == 0 && item.m_slots[2] == 0 &&
        item.m_slots[3] == 1)
        name.Add({&ItemInfo::FormatSpecialPrefix});
    const bool refined = item.m_refine != 0;
    if (IsNamedRecord(item)) {
        if (refined)
            name.Add({&ItemInfo::FormatRefine});
        if (g_serviceType == kServiceBrazil || g_serviceType == kServiceRussia)
            name.Add({&ItemInfo::GetIdentifiedName, &ItemInfo::FormatAttributeText,
                      &ItemInfo::FormatCreatorName});
        else
            name.Add({&ItemInfo::FormatCreatorName, &ItemInfo::FormatAttributeText,
                      &ItemInfo::GetIdentifiedName});
        return name.Take();
    }
    if (item.IsEquipType()) {
        if (refined)
            name.Add({&ItemInfo::FormatRefine});
        AddEquipmentName(name, item, slotCount != 0);
        return name.Take();
    }
    name.Add({&ItemInfo::GetIdentifiedName});
    if (slotCount)
        name.Add({&ItemInfo::FormatSlotCount});
    return name.Take();
}

void UIItemBaseWnd::DrawItemName(int x, int y, int width, const ItemInfo& item, int lineStep) {
    DrawItemName(*this, x, y, width, item, lineStep);
}

void UIItemBaseWnd::DrawItemName(UIWindow& window, int x, int y, int width, const ItemInfo& item,
                                 int lineStep) {
    // Drawn names ask for no slot count.
    const std::vector<ItemNamePart> parts = MakeItemNameLines(&window, item, 0);
    std::string text;
    std::vector<size_t> ends;
    // npos tells DrawTextRuns that no part has a colour of its own.
    size_t creatorStart = std::string::npos;
    uint32_t creatorColour = 0;
    for (const ItemNamePart& part : parts) {
        if (part.special) {
            creatorStart = text.size();
            creatorColour = part.colour;
        }
        text += part.text;
        // End offsets are cumulative: parts "Ab", "" and "Cde" give 2, 2 and 5.
        ends.push_back(text.size());
    }
    uint32_t colour = item.GetNameColor();
    // This one light colour is replaced by a darker green for drawing in windows.
    if (colour == 0xADFF2F)
        colour = 0x669900;
    // Swaps the red and blue bytes and keeps green: 0x669900 becomes 0x009966. The creator's
    // colour is passed on as it stands.
    const uint32_t nameRef = (colour >> 16 & 0xFF) | (colour & 0xFF00) | (colour & 0xFF) << 16;
    window.DrawTextRuns(x, y, width, ends, text, creatorStart, creatorColour, nameRef, lineStep);
}
