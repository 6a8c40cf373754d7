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
    bool Skip(size_t length) {
        if (length > GetSize()) {
            return false;
        }
        m_readPos += length;
        return true;
    }

    void Reset(size_t size);
    void Append(size_t length, const uint8_t* source);
    // Room for length more bytes at the tail, made as Append makes it, so that a socket can
    // receive straight into the queue; Commit then counts the bytes that were written.
    uint8_t* Tail(size_t length);
    void Commit(size_t length) { m_writePos += length; }

    // The unread bytes in place, valid until the next change.
    const uint8_t* Data() const { return m_storage.data() + m_readPos; }
    // How many bytes from Data() on lie in the storage, read or not: what a reader that copies
    // in whole blocks may touch.
    size_t GetStorageFromData() const { return m_storage.size() - m_readPos; }

private:
    std::vector<uint8_t> m_storage;
    size_t m_readPos = 0;
    size_t m_writePos = 0;
};
