/*
 * Defines the shared packet storage, which starts out zeroed.
 */
#include "net/packet_buffer.h"

uint8_t g_packetBuffer[kPacketBufferSize];
