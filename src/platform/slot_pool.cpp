/*
 * Hands out fixed-size slots from aligned blocks, marking each taken slot as one bit in its
 * block's 64-bit mask. Take searches on from a shared cursor and adds a block only when all are
 * full; Give finds the block by address and may free it. The block list stays sorted by address,
 * so inserting or erasing a block must also adjust the cursor. Take, Give and BlockCount lock the
 * pool, and the private helpers rely on that lock being held already.
 */
#include "platform/slot_pool.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

constexpr size_t kLine = 64;
constexpr uint64_t kAllUsed = ~uint64_t{0};

// Under the address checker a slot not taken reads as freed memory, as it would from the heap.
void MarkFree([[maybe_unused]] void* p, [[maybe_unused]] size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(p, bytes);
#endif
}
void MarkTaken([[maybe_unused]] void* p, [[maybe_unused]] size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#endif
}

} // namespace

// Rounds up to whole 64-byte lines: 100 gives (100 + 63) / 64 * 64 = 128, and 0 counts as 1 and
// gives 64.
SlotPool::SlotPool(size_t slotBytes)
    : m_slotBytes((std::max<size_t>(slotBytes, 1) + kLine - 1) / kLine * kLine) {}

SlotPool::~SlotPool() {
    for (const Block& b : m_blocks)
        FreeBlock(b.base);
}

void SlotPool::FreeBlock(char* base) const {
    // The whole block is unmarked first, since its free slots are still poisoned when the memory
    // goes back to the heap.
    MarkTaken(base, BlockBytes());
    ::operator delete(base, std::align_val_t{kLine});
}

size_t SlotPool::BlockCount() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_blocks.size();
}

size_t SlotPool::BlocksUpTo(const char* at) const {
    const auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), at,
                                        [](const char* a, const Block& b) { return a < b.base; });
    return size_t(after - m_blocks.begin());
}

size_t SlotPool::BlockOf(const void* p) const {
    const char* at = static_cast<const char*>(p);
    // The only block that can hold p is the last one starting at or before it; p may still lie
    // past that block's end, which the last line checks.
    const size_t from = BlocksUpTo(at);
    if (from == 0)
        return m_blocks.size();
    return at < m_blocks[from - 1].base + BlockBytes() ? from - 1 : m_blocks.size();
}

void* SlotPool::TakeFrom(size_t block, unsigned slot) {
    Block& b = m_blocks[block];
    // Must run before the bit is set, while the mask still tells whether the block was empty.
    if (b.used == 0)
        --m_emptyBlocks;
    b.used |= uint64_t{1} << slot;
    m_nextBlock = block;
    m_nextSlot = slot + 1;
    // Slot 63 was taken, so the cursor moves to the next block. This keeps m_nextSlot below 64,
    // which the shift in Take needs.
    if (m_nextSlot == kSlotsPerBlock) {
        m_nextSlot = 0;
        m_nextBlock = (block + 1) % m_blocks.size();
    }
    char* p = b.base + m_slotBytes * slot;
    MarkTaken(p, m_slotBytes);
    return p;
}

bool SlotPool::AddBlock() {
    void* base = ::operator new (BlockBytes(), std::align_val_t{kLine}, std::nothrow);
    if (!base)
        return false;
    MarkFree(base, BlockBytes());
    // The index is where the new block belongs by address; BlockOf's binary search depends on that
    // order.
    const size_t index = BlocksUpTo(static_cast<char*>(base));
    m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(index), Block{static_cast<char*>(base), 0});
    ++m_emptyBlocks;
    // The search goes on in the new block.
    m_nextBlock = index;
    m_nextSlot = 0;
    return true;
}

void* SlotPool::Take() {
    std::lock_guard<std::mutex> hold(m_lock);
    const size_t count = m_blocks.size();
    // From the next slot to the end of its block, then the other blocks in turn, then the
    // slots of the first block before the next slot.
    for (size_t k = 0; k <= count && count > 0; ++k) {
        const size_t block = (m_nextBlock + k) % count;
        uint64_t free = ~m_blocks[block].used;
        // Hides the slots before the cursor: with m_nextSlot 5, bits 0 to 4 are cleared. The last
        // round, k equal to count, comes back to this block without the mask.
        if (k == 0)
            free &= kAllUsed << m_nextSlot;
        if (free)
            return TakeFrom(block, unsigned(__builtin_ctzll(free)));
    }
    if (!AddBlock())
        return nullptr;
    return TakeFrom(m_nextBlock, 0);
}

bool SlotPool::Give(void* p) {
    if (!p)
        return false;
    std::lock_guard<std::mutex> hold(m_lock);
    const size_t block = BlockOf(p);
    if (block == m_blocks.size())
        return false;
    Block& b = m_blocks[block];
    // Integer division gives the slot number: with 128-byte slots, an offset of 384 is slot 3.
    const size_t slot = size_t(static_cast<char*>(p) - b.base) / m_slotBytes;
    b.used &= ~(uint64_t{1} << slot);
    MarkFree(b.base + m_slotBytes * slot, m_slotBytes);
    if (b.used != 0)
        return true;
    if (m_emptyBlocks == 0) {
        ++m_emptyBlocks;
        return true;
    }
    // Another block is empty and kept, so some block stays.
    FreeBlock(b.base);
    m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(block));
    // Erasing moved the later blocks down by one, so a cursor behind the erased block follows its
    // block.
    if (block < m_nextBlock) {
        --m_nextBlock;
    } else if (block == m_nextBlock) {
        m_nextSlot = 0;
        // The block that moved into this index takes over, or the first one if the last was
        // erased. The divisor is not zero because another empty block remains.
        m_nextBlock %= m_blocks.size();
    }
    return true;
}
