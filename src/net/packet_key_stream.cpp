/*
 * Steps a linear congruential generator and creates or frees its objects; the global pointer
 * starts out null.
 */
#include "net/packet_key_stream.h"

#include <new>

CPacketKeyStream* g_packetKeyStream = nullptr;

void CPacketKeyStream::SetUp(uint32_t state, uint32_t multiplier, uint32_t addend) {
    m_state = state;
    m_multiplier = multiplier;
    m_addend = addend;
}

// Advances the state modulo 2^32 and returns bits 16 to 30, so a state of 0x00050000 gives 5.
int CPacketKeyStream::Next() {
    m_state = m_state * m_multiplier + m_addend;
    return static_cast<int>((m_state >> 16) & 0x7FFF);
}

// Returns null when allocation fails.
CPacketKeyStream* CreatePacketKeyStream() {
    auto* stream = new (std::nothrow) CPacketKeyStream;
    if (stream != nullptr) {
        stream->m_valid = true;
    }
    return stream;
}

void DestroyPacketKeyStream(CPacketKeyStream* stream) {
    delete stream;
}
