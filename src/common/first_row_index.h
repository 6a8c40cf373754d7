#pragma once
// Which row of a rule table first names a key, by one look-up: a table whose rows name keys by
// ranges and are asked in order, the first row that holds the key answering. The rows are laid
// down last to first over an array by key, so that the first one stays.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class FirstRowIndex {
public:
    // rangesOf(i, add) calls add(first, last) for each inclusive range of row i.
    template <class RangesOf> FirstRowIndex(size_t rowCount, RangesOf rangesOf) {
        for (size_t i = 0; i < rowCount; ++i)
            rangesOf(i, [this](int first, int last) {
                if (first > last)
                    return;
                m_first = std::min(m_first, first);
                m_last = std::max(m_last, last);
            });
        if (m_first > m_last)
            return;
        m_rowOf.assign(size_t(m_last - m_first) + 1, -1);
        for (size_t i = rowCount; i-- > 0;)
            rangesOf(i, [this, i](int first, int last) {
                for (int key = first; key <= last; ++key)
                    m_rowOf[size_t(key - m_first)] = int32_t(i);
            });
    }

    // The first row that names the key, or -1 when none does.
    int Find(int key) const {
        if (key < m_first || key > m_last)
            return -1;
        return m_rowOf[size_t(key - m_first)];
    }

private:
    std::vector<int32_t> m_rowOf; // by key from m_first
    int m_first = INT_MAX;
    int m_last = INT_MIN;
};

// The rows of a rule table with the first row of each key found through the index. The rows
// stay where they are and outlive the table.
template <class Row> class FirstRowTable {
public:
    // rangesOf(row, add) calls add(first, last) for each inclusive range of the row.
    template <class RangesOf>
    FirstRowTable(std::span<const Row> rows, RangesOf rangesOf)
        : m_rows(rows),
          m_index(rows.size(), [&](size_t i, auto add) { rangesOf(m_rows[i], add); }) {}

    // The first row that names the key, or null when none does.
    const Row* Find(int key) const {
        const int i = m_index.Find(key);
        return i < 0 ? nullptr : &m_rows[size_t(i)];
    }

private:
    std::span<const Row> m_rows;
    FirstRowIndex m_index;
};
