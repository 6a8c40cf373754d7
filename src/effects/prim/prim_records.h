#pragma once
// The records of one primitive (its triangles, its after-images), stored in fixed blocks made the
// first time an index reaches them and kept for the primitive's life. A primitive holds only the
// blocks its kind uses, so a frame of many primitives stays in a few pages instead of tens of
// kilobytes each, a warm frame allocates nothing, and a record never moves once made: the
// renderer keeps pointers into them until the scene is drawn.

#include <cstddef>
#include <memory>
#include <vector>

template <class T, int kBlock> class PrimRecords {
public:
    T& operator[](int index) {
        const size_t block = size_t(index) / kBlock;
        if (block >= m_blocks.size()) [[unlikely]]
            Grow(block);
        return m_blocks[block][size_t(index) % kBlock];
    }

    // A record not made yet reads as a fresh one.
    const T& operator[](int index) const {
        const size_t block = size_t(index) / kBlock;
        if (block >= m_blocks.size())
            return Fresh();
        return m_blocks[block][size_t(index) % kBlock];
    }

private:
    void Grow(size_t block) {
        while (m_blocks.size() <= block)
            m_blocks.push_back(std::make_unique<T[]>(kBlock));
    }

    static const T& Fresh() {
        static const T fresh{};
        return fresh;
    }

    std::vector<std::unique_ptr<T[]>> m_blocks;
};
