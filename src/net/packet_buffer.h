#pragma once

#include <cstdint>

// The one buffer both packet pumps frame received packets into.
inline constexpr int kPacketBufferSize = 20480;
extern uint8_t g_packetBuffer[kPacketBufferSize];
