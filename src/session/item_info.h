#pragma once
// The item record: an item id, its identified flag, the flag after it and its cards.

#include <cstddef>
#include <cstdint>
#include <string>

class ItemInfo {
public:
    void SetItemId(int id) { m_itemId = id; }
    // The identified display name of the id ("" -> a single space); its length.
    size_t GetIdentifiedName(std::string& out) const;
    // 0xRRGGBB: 0 without cards, else by the number of extra cards.
    uint32_t GetNameColor() const;

    int m_itemId = 0;
    uint8_t m_isIdentified = 0;
    uint8_t m_flag2 = 0;
    int m_extraCards = 0;
};
