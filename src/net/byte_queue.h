#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A growable FIFO of bytes. Unread bytes lie between the read and the write position; the
// storage is compacted only when the tail has no room and never shrinks except by Reset.
class CByteQueue {
public:
    explicit CByteQueue(size_t size);

    size_t GetSize() const { return m_writePos - m_readPos; }
    size_t GetStorageSize() const { return m_storage.size(); }

    // Each fails, copying or consuming nothing, when fewer than length bytes are queued.
    bool Peek(size_t length, uint8_t* destination) const;
    bool Read(size_t length, uint8_t* destination);
    bool Skip(size_t length);

    void Reset(size_t size);
    void Append(size_t length, const uint8_t* source);

    // The unread bytes in place, valid until the next change.
    const uint8_t* Data() const { return m_storage.data() + m_readPos; }

private:
    std::vector<uint8_t> m_storage;
    size_t m_readPos = 0;
    size_t m_writePos = 0;
};
