#pragma once
// The record of one item instance, everywhere in the client. The item id is kept as decimal
// text and converted wherever a number is needed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct GameDragInfo;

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
    bool IsIdIn501To599() const;
    bool IsIdIn994To997() const;
    bool IsIdIn994To997Or1000() const;
    bool IsIdIn9000To10999() const;
    // The fields a drop on a shop, sell, purchase or vending window carries.
    void SetFromDragItem(const GameDragInfo& record);

    std::vector<uint8_t> WriteReplayBlock() const;
    // Bytes consumed, or -1 (the record unchanged) for a block that is not an item record or
    // whose entry lengths do not fit.
    int ReadReplayBlock(const std::vector<uint8_t>& bytes);

    // The identified display name of the id ("" -> a single space); its length.
    size_t GetIdentifiedName(std::string& out) const;
    // 0xRRGGBB: 0 without cards, else by the number of cards.
    uint32_t GetNameColor() const;
    // The name the player is shown. The display-name rules come with the item tables; until
    // then it is the identified name.
    std::string MakeFullName() const;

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
};
