#pragma once

#include <cstdint>

// The linear congruential key stream whose values scramble the ids of sent packets. With all
// three numbers 0 every key is 0.
class CPacketKeyStream {
public:
    void SetUp(uint32_t state, uint32_t multiplier, uint32_t addend);
    int Next();

    bool m_valid = false;
    uint32_t m_state = 0;
    uint32_t m_multiplier = 0;
    uint32_t m_addend = 0;
};

extern CPacketKeyStream* g_packetKeyStream;

CPacketKeyStream* CreatePacketKeyStream();
void DestroyPacketKeyStream(CPacketKeyStream* stream);
