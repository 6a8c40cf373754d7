#include "net/protocol_settings.h"

#include "net/packet_key_stream.h"

ZoneKeyStreamSettings& GetZoneKeyStreamSettings() {
    static ZoneKeyStreamSettings settings;
    return settings;
}

FixedBlockCipherSettings& GetFixedBlockCipherSettings() {
    static FixedBlockCipherSettings settings;
    return settings;
}

FixedValueCipherSettings& GetFixedValueCipherSettings() {
    static FixedValueCipherSettings settings;
    return settings;
}

SecondPasswordRandomSettings& GetSecondPasswordRandomSettings() {
    static SecondPasswordRandomSettings settings;
    return settings;
}

void SetPlainPacketKeys() {
    if (g_packetKeyStream != nullptr) {
        g_packetKeyStream->SetUp(0, 0, 0);
    }
}

void SetZonePacketKeys() {
    if (g_packetKeyStream != nullptr) {
        const ZoneKeyStreamSettings& zone = GetZoneKeyStreamSettings();
        g_packetKeyStream->SetUp(zone.initialState, zone.multiplier, zone.addend);
    }
}
