#include "net/byte_queue.h"

#include <cstring>

CByteQueue::CByteQueue(size_t size)
    : m_size(size), m_storage(size + kBlockSlack), m_data(m_storage.data()) {}

bool CByteQueue::Peek(size_t length, uint8_t* destination) const {
    if (length > GetSize()) {
        return false;
    }
    if (length > 0) {
        std::memcpy(destination, m_storage.data() + m_readPos, length);
    }
    return true;
}

bool CByteQueue::Read(size_t length, uint8_t* destination) {
    if (!Peek(length, destination)) {
        return false;
    }
    m_readPos += length;
    m_data += length;
    return true;
}

void CByteQueue::Reset(size_t size) {
    m_readPos = 0;
    m_writePos = 0;
    m_size = size;
    m_storage.assign(size + kBlockSlack, 0);
    m_data = m_storage.data();
}

void CByteQueue::Append(size_t length, const uint8_t* source) {
    if (length == 0) {
        return;
    }
    std::memcpy(Tail(length), source, length);
    m_writePos += length;
}

uint8_t* CByteQueue::Tail(size_t length) {
    // Unread bytes fewer than the append are moved to the front at once rather than when the
    // tail runs out: the move costs less than the append's copy, and the appends then land on
    // the same few storage lines, still in the cache, instead of marching through the whole
    // storage.
    if (m_readPos != 0 && GetSize() <= length) {
        const size_t unread = GetSize();
        if (unread > 0) {
            std::memmove(m_storage.data(), m_storage.data() + m_readPos, unread);
        }
        m_readPos = 0;
        m_writePos = unread;
    }
    if (m_writePos + length > m_size) {
        size_t unread = GetSize();
        if (unread + length > m_size) {
            // Doubling once is not enough for a single append larger than the storage.
            size_t size = m_size == 0 ? 1 : m_size;
            while (unread + length > size) {
                size *= 2;
            }
            m_size = size;
            m_storage.resize(size + kBlockSlack, 0);
        }
        if (unread > 0 && m_readPos > 0) {
            std::memmove(m_storage.data(), m_storage.data() + m_readPos, unread);
        }
        m_readPos = 0;
        m_writePos = unread;
    }
    m_data = m_storage.data() + m_readPos;
    return m_storage.data() + m_writePos;
}
