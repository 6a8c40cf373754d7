#pragma once
// The records of one primitive (its triangles, its after-images), stored in fixed blocks made the
// first time an index reaches them and kept for the primitive's life. A primitive holds only the
// blocks its kind uses, so a frame of many primitives stays in a few pages instead of tens of
// kilobytes each, a warm frame allocates nothing, and a record never moves once made: the
// renderer keeps pointers into them until the scene is drawn.
// The first block, the only one most kinds use, is held by the primitive itself: reaching a
// record of it reads one pointer of the primitive, not a list of blocks elsewhere in memory first.

#include <cstddef>
#include <memory>
#include <vector>

template <class T, int kBlock> class PrimRecords {
public:
    T& operator[](int index) {
        if (size_t(index) < size_t(kBlock)) [[likely]] {
            if (!m_first) [[unlikely]]
                m_first = std::make_unique<T[]>(kBlock);
            return m_first[size_t(index)];
        }
        return Later(index);
    }

    // The first block, or null before a record of it is reached.
    const T* FirstBlock() const { return m_first.get(); }

    // A record not made yet reads as a fresh one.
    const T& operator[](int index) const {
        const size_t block = size_t(index) / kBlock;
        if (block == 0)
            return m_first ? m_first[size_t(index)] : Fresh();
        if (block > m_later.size())
            return Fresh();
        return m_later[block - 1][size_t(index) % kBlock];
    }

private:
    // Blocks up to the index's are made, the first too.
    T& Later(int index) {
        const size_t block = size_t(index) / kBlock;
        if (!m_first)
            m_first = std::make_unique<T[]>(kBlock);
        while (m_later.size() < block)
            m_later.push_back(std::make_unique<T[]>(kBlock));
        return m_later[block - 1][size_t(index) % kBlock];
    }

    static const T& Fresh() {
        static const T fresh{};
        return fresh;
    }

    std::unique_ptr<T[]> m_first;
    std::vector<std::unique_ptr<T[]>> m_later; // blocks 1 on
};
