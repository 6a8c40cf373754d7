#include "net/byte_queue.h"

#include <cstring>

CByteQueue::CByteQueue(size_t size) : m_storage(size) {}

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
    return true;
}

void CByteQueue::Reset(size_t size) {
    m_readPos = 0;
    m_writePos = 0;
    m_storage.assign(size, 0);
}

void CByteQueue::Append(size_t length, const uint8_t* source) {
    if (length == 0) {
        return;
    }
    std::memcpy(Tail(length), source, length);
    m_writePos += length;
}

uint8_t* CByteQueue::Tail(size_t length) {
    if (m_writePos + length > m_storage.size()) {
        size_t unread = GetSize();
        if (unread + length > m_storage.size()) {
            // Doubling once is not enough for a single append larger than the storage.
            size_t size = m_storage.empty() ? 1 : m_storage.size();
            while (unread + length > size) {
                size *= 2;
            }
            m_storage.resize(size, 0);
        }
        if (unread > 0 && m_readPos > 0) {
            std::memmove(m_storage.data(), m_storage.data() + m_readPos, unread);
        }
        m_readPos = 0;
        m_writePos = unread;
    }
    return m_storage.data() + m_writePos;
}
