/*
 * Keeps each group of protocol settings in a function-local static, built with its defaults on
 * first use and handed out by mutable reference, so values written at start-up are what later
 * callers read. The fixed replies live in a vector sorted by received id, an order the setter
 * establishes and the lookup depends on. The key functions load the global packet key stream from
 * zeros or from the zone settings, and do nothing while it is null.
 */
#include "net/protocol_settings.h"

#include <algorithm>

#include "net/packet_key_stream.h"

ZoneKeyStreamSettings& GetZoneKeyStreamSettings() {
    static ZoneKeyStreamSettings settings;
    return settings;
}

FixedReplySettings& GetFixedReplySettings() {
    static FixedReplySettings settings;
    return settings;
}

uint16_t FixedReplySettings::Find(uint16_t received) const {
    // lower_bound may stop at a larger id or at the end, hence both tests before the reply is
    // used.
    const auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), received,
                                     [](const auto& pair, uint16_t id) { return pair.first < id; });
    return it != m_pairs.end() && it->first == received ? it->second : 0;
}

void FixedReplySettings::Set(std::vector<std::pair<uint16_t, uint16_t>> pairs) {
    // Stability keeps equal ids in the order given, so unique retains the first: {5,1},{3,2},{5,9}
    // becomes {3,2},{5,1}.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    pairs.erase(std::unique(pairs.begin(), pairs.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                pairs.end());
    // Must follow the duplicate removal: for {5,0},{5,9} the first entry wins and id 5 ends up
    // with no reply.
    std::erase_if(pairs, [](const auto& pair) { return pair.second == 0; });
    m_pairs = std::move(pairs);
}

bool FixedReplySettings::SetFromBytes(const std::vector<uint8_t>& bytes) {
    if (bytes.size() % 4 != 0)
        return false;
    std::vector<std::pair<uint16_t, uint16_t>> pairs;
    pairs.reserve(bytes.size() / 4);
    // Bytes 34 12 78 56 give the pair 0x1234, 0x5678. Empty input passes the size check and clears
    // the pairs.
    for (std::size_t at = 0; at < bytes.size(); at += 4)
        pairs.emplace_back(uint16_t(bytes[at] | bytes[at + 1] << 8),
                           uint16_t(bytes[at + 2] | bytes[at + 3] << 8));
    Set(std::move(pairs));
    return true;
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
