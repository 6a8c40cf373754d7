#pragma once
// A list of skill records in insertion order, with an index by skill id beside it so that the
// per-frame look-ups do not walk the list.

#include <algorithm>
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "session/skill_info.h"

class CSkillList {
public:
    using List = std::list<SkillInfo>;
    using iterator = List::iterator;
    using const_iterator = List::const_iterator;

    iterator begin() { return m_list.begin(); }
    iterator end() { return m_list.end(); }
    const_iterator begin() const { return m_list.begin(); }
    const_iterator end() const { return m_list.end(); }
    size_t size() const { return m_list.size(); }
    bool empty() const { return m_list.empty(); }

    void clear() {
        m_list.clear();
        m_index.clear();
        Touch();
    }
    SkillInfo& push_back(const SkillInfo& skill) {
        SkillInfo& added = m_list.emplace_back(skill);
        // Entries of one id keep their list order: the first stays first.
        auto at = std::upper_bound(m_index.begin(), m_index.end(), added.m_skillId,
                                   [](int id, const Entry& e) { return id < e.first; });
        m_index.insert(at, {added.m_skillId, &added});
        Touch();
        return added;
    }
    void erase(iterator it) {
        auto [first, last] = Range(it->m_skillId);
        for (auto e = first; e != last; ++e) {
            if (e->second == &*it) {
                m_index.erase(e);
                break;
            }
        }
        m_list.erase(it);
        Touch();
    }
    // The first entry of the id in list order.
    SkillInfo* Find(int id) {
        auto first = Range(id).first;
        return first != m_index.end() && first->first == id ? first->second : nullptr;
    }
    const SkillInfo* Find(int id) const { return const_cast<CSkillList*>(this)->Find(id); }
    bool RemoveFirst(int id) {
        SkillInfo* found = Find(id);
        if (!found)
            return false;
        for (auto it = m_list.begin(); it != m_list.end(); ++it) {
            if (&*it == found) {
                erase(it);
                return true;
            }
        }
        return false;
    }
    // The entry at a position in list order; null past the end.
    const SkillInfo* At(int pos) const {
        if (pos < 0 || size_t(pos) >= m_list.size())
            return nullptr;
        return &*std::next(m_list.begin(), pos);
    }

    // Changes with every insertion and removal of any list, so that an index over several lists
    // knows when it is stale.
    uint64_t Version() const { return m_version; }

private:
    void Touch() {
        static uint64_t s_changes = 0;
        m_version = ++s_changes;
    }

    using Entry = std::pair<int, SkillInfo*>;
    std::pair<std::vector<Entry>::iterator, std::vector<Entry>::iterator> Range(int id) {
        auto first = std::lower_bound(m_index.begin(), m_index.end(), id,
                                      [](const Entry& e, int v) { return e.first < v; });
        auto last = std::upper_bound(first, m_index.end(), id,
                                     [](int v, const Entry& e) { return v < e.first; });
        return {first, last};
    }

    List m_list;
    std::vector<Entry> m_index; // by id, then list order
    uint64_t m_version = 0;
};
