#pragma once
// The record of one item instance, everywhere in the client. The item id is kept as decimal
// text and converted wherever a number is needed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct GameDragInfo;

// One entry of an NPC shop's list as the zone packets give it.
struct ShopListEntry {
    int32_t m_itemIndex = 0; // -1 on the buy list, the inventory index on the sell list
    int32_t m_price = 0;
    int32_t m_payPrice = 0;
    int32_t m_kind = 0;
    uint8_t m_identified = 0;
    std::string m_itemName; // the item id as decimal text
};

class ItemInfo {
public:
    ItemInfo() { Clear(); }
    explicit ItemInfo(int) { Clear(); }
    ItemInfo(const ItemInfo&) = default;
    // Leaves the target's full name, bind state, expiry time and favourite tab as they are;
    // callers that need them copy them one by one.
    ItemInfo& operator=(const ItemInfo& other);
    ~ItemInfo() = default;

    // Every field but the two texts to 0.
    void Clear();
    void SetItemId(int id);
    int GetItemId() const;
    bool SetDisplayName(const std::string& text);
    std::string GetDisplayName() const { return m_fullName; }
    bool HasCreator() const { return m_slots[0] == 254 || m_slots[0] == 255; }
    bool IsEquipType() const;
    // The equipment kinds of the name rules (20 included).
    static bool IsEquipKind(int kind);
    bool IsIdIn501To599() const;
    bool IsIdIn994To997() const;
    bool IsIdIn994To997Or1000() const;
    bool IsIdIn9000To10999() const;
    // The fields a drop on a shop, sell, purchase or vending window carries.
    void SetFromDragItem(const GameDragInfo& record);
    // The id, prices, index, kind and identified flag of a shop list entry.
    void SetFromShopListEntry(const ShopListEntry& entry);

    std::vector<uint8_t> WriteReplayBlock() const;
    // Bytes consumed, or -1 (the record unchanged) for a block that is not an item record or
    // whose entry lengths do not fit.
    int ReadReplayBlock(const std::vector<uint8_t>& bytes);

    // ---- names and table-backed queries (the item tables of the item id)
    bool HasCards() const;
    int GetSlotCount() const;
    const char* GetResName() const;
    const std::vector<const char*>& GetDescLines() const;
    // 0xRRGGBB by the cards beyond the slot count; 0 without cards.
    uint32_t GetNameColor() const;
    // The name shown to the player: refine, cards, name and slot count, or the creator's name
    // and words of crafted and named items.
    std::string MakeFullName() const;
    // The pieces of the full name; each sets its text and gives its length.
    size_t FormatRefine(std::string& out) const;
    size_t FormatSpecialPrefix(std::string& out) const;
    size_t FormatStrengthText(std::string& out) const;
    size_t FormatAttributeText(std::string& out) const;
    size_t FormatCreatorName(std::string& out) const;
    size_t FormatCardPrefixes(std::string& out) const;
    // The identified name of the id ("" -> a single blank).
    size_t GetIdentifiedName(std::string& out) const;
    size_t FormatCardPostfixes(std::string& out) const;
    size_t FormatSlotCount(std::string& out) const;
    size_t GetUnidentifiedName(std::string& out) const;

    int m_kind;
    int m_equipMask;
    int m_itemIndex;
    int m_wornMask;
    int m_count;
    int m_price;
    int m_payPrice;
    int m_slots[4];
    std::string m_itemName;
    std::string m_fullName;
    uint8_t m_identified;
    uint8_t m_damaged;
    int m_refine;
    int16_t m_bindState;
    int m_expireTime;
    int m_lookId;
    uint8_t m_favoriteTab;
    // Set while a move of the item (into storage or the cart) or an item operation is
    // unanswered; such an entry cannot be picked up again.
    uint8_t m_isLocked;
};
