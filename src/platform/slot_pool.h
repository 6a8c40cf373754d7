#pragma once
// Storage for many objects of one size that are made and ended often and walked in the order
// they were made. Slots lie in blocks of 64; each is taken at the first free slot after the one
// taken last, so that objects made one after another lie one after another in memory, however
// the heap was used before. Shared between threads.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class SlotPool {
public:
    static constexpr size_t kSlotsPerBlock = 64;

    // Slots of at least slotBytes, on 64-byte boundaries.
    explicit SlotPool(size_t slotBytes);
    // Frees every block, whether or not its slots were given back.
    ~SlotPool();
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

    // A free slot; null when no block can be had.
    void* Take();
    // Gives a slot back; false when p is no slot of this pool.
    bool Give(void* p);

    size_t SlotBytes() const { return m_slotBytes; }
    size_t BlockCount() const;

private:
    struct Block {
        char* base;
        uint64_t used; // a bit a slot
    };
    size_t BlockBytes() const { return m_slotBytes * kSlotsPerBlock; }
    // The count of blocks that start at or before at.
    size_t BlocksUpTo(const char* at) const;
    // The block that holds p, or the count of blocks.
    size_t BlockOf(const void* p) const;
    void* TakeFrom(size_t block, unsigned slot);
    bool AddBlock();
    void FreeBlock(char* base) const;

    mutable std::mutex m_lock;
    const size_t m_slotBytes;
    std::vector<Block> m_blocks; // by address
    // The next search starts here.
    size_t m_nextBlock = 0;
    unsigned m_nextSlot = 0;
    // Blocks with no slot taken: one is kept for the next burst, more are freed.
    size_t m_emptyBlocks = 0;
};
