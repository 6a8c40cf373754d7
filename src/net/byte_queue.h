#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A growable FIFO of bytes. Unread bytes lie between the read and the write position; the
// storage is compacted only when the tail has no room and never shrinks except by Reset.
class CByteQueue {
public:
    // Bytes the storage always holds past its size, behind the last byte that can be written:
    // a reader that copies in whole blocks may read that far past the unread bytes without a
    // check of its own.
    static constexpr size_t kBlockSlack = 128;

    explicit CByteQueue(size_t size);
    CByteQueue(const CByteQueue&) = delete;
    CByteQueue& operator=(const CByteQueue&) = delete;

    size_t GetSize() const { return m_writePos - m_readPos; }
    size_t GetStorageSize() const { return m_size; }

    // Each fails, copying or consuming nothing, when fewer than length bytes are queued.
    bool Peek(size_t length, uint8_t* destination) const;
    bool Read(size_t length, uint8_t* destination);
    bool Skip(size_t length) {
        if (length > GetSize()) {
            return false;
        }
        m_readPos += length;
        m_data += length;
        return true;
    }

    void Reset(size_t size);
    void Append(size_t length, const uint8_t* source);
    // Room for length more bytes at the tail, made as Append makes it, so that a socket can
    // receive straight into the queue; Commit then counts the bytes that were written.
    uint8_t* Tail(size_t length);
    void Commit(size_t length) { m_writePos += length; }

    // The unread bytes in place, valid until the next change.
    const uint8_t* Data() const { return m_data; }
    // How many bytes from Data() on lie in the storage, read or not, the slack included: what a
    // reader that copies in whole blocks may touch. At least GetSize() + kBlockSlack.
    size_t GetStorageFromData() const { return m_storage.size() - m_readPos; }

private:
    // The storage's size without the slack.
    size_t m_size = 0;
    std::vector<uint8_t> m_storage;
    size_t m_readPos = 0;
    size_t m_writePos = 0;
    // The storage at the read position, kept beside it so that a reader stepping from packet to
    // packet adds each length to a pointer rather than working it out again from the index.
    uint8_t* m_data = nullptr;
};
