#pragma once
// The item tables read from the data files: names, resource names, descriptions and slot data
// per item id, the cards, the book items, the quest display texts and the metal-process lists.
// Their texts point into the buffers of g_itemTextTable and live until the next load.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "text/token_text.h"

struct ItemTableEntry {
    const char* m_idName = nullptr;
    const char* m_idResName = nullptr;
    std::vector<const char*> m_idDesc;
    const char* m_unidName = nullptr;
    const char* m_unidResName = nullptr;
    std::vector<const char*> m_unidDesc;
    int32_t m_locationMask = 0;
    int32_t m_slotCount = 0;
    std::vector<int32_t> m_params;
};

struct CardTableEntry {
    const char* m_illustName = nullptr;
    const char* m_prefix = nullptr;
    const char* m_postfix = nullptr;
};

// A table keyed by id in ascending order: a sorted array of ids beside their values, searched
// by binary search.
template <class T> class CIdTable {
public:
    void Clear() {
        m_ids.clear();
        m_values.clear();
    }
    size_t Size() const { return m_ids.size(); }
    int IdAt(size_t i) const { return m_ids[i]; }
    const T& ValueAt(size_t i) const { return m_values[i]; }
    // The entry of the id, made when it is not there yet. Valid until the next Add.
    T& Add(int id) {
        if (m_ids.empty() || id > m_ids.back()) {
            m_ids.push_back(id);
            return m_values.emplace_back();
        }
        auto it = std::lower_bound(m_ids.begin(), m_ids.end(), id);
        const size_t at = size_t(it - m_ids.begin());
        if (it == m_ids.end() || *it != id) {
            m_ids.insert(it, id);
            m_values.insert(m_values.begin() + ptrdiff_t(at), T());
        }
        return m_values[at];
    }
    const T* Find(int id) const {
        auto it = std::lower_bound(m_ids.begin(), m_ids.end(), id);
        return it != m_ids.end() && *it == id ? &m_values[size_t(it - m_ids.begin())] : nullptr;
    }
    T* Find(int id) { return const_cast<T*>(static_cast<const CIdTable*>(this)->Find(id)); }
    bool Has(int id) const { return Find(id) != nullptr; }

private:
    std::vector<int> m_ids;
    std::vector<T> m_values;
};

using QuestDisplayInfo = std::array<const char*, 5>;

extern CIdTable<ItemTableEntry> g_itemTable;
extern CIdTable<CardTableEntry> g_cardTable;
extern CIdTable<std::vector<const char*>> g_bookItemTable;
extern CIdTable<QuestDisplayInfo> g_questDisplayTable;
extern CIdTable<std::vector<const char*>> g_metalProcessTable;
extern CTextTable g_itemTextTable;

// The entry of an id; ids not in the table share one entry (named "Unknown Item" by the load).
const ItemTableEntry& GetItemTableEntry(int id);
const CardTableEntry& GetCardTableEntry(int id);
bool IsCardItem(int id);
bool IsBookItem(int id);
const char* GetCardIllustName(int id);
// Five absent texts for an unknown quest.
QuestDisplayInfo GetQuestDisplayInfo(int questId);
const std::vector<const char*>& GetMetalProcessList(int id);
// Ids whose identified name (or, for cards, prefix or postfix) equals or contains the text, in
// ascending order.
std::vector<int> FindItemIdsByName(const char* text, bool cardsOnly, bool substring);

// The tips of the tip-of-the-day window, each a list of lines.
class CTipOfTheDayList {
public:
    using Tip = std::vector<std::string>;
    bool Load();
    // The tip at the index, the first for an index out of range; an empty tip when there are
    // none.
    const Tip& GetTip(int index);
    int GetCount() const { return int(m_tips.size()); }
    bool IsLoaded() const { return m_loaded; }
    void Reset() {
        m_loaded = false;
        m_tips.clear();
    }

private:
    bool m_loaded = false;
    std::vector<Tip> m_tips;
};

extern CTipOfTheDayList g_tipOfTheDay;

// Item kinds taken by the three kind groups of slots.
bool IsItemKindGroup1(int kind);
bool IsItemKindGroup2(int kind);
bool IsItemKindGroup3(int kind);
