/*
 * Mixes a seed and a value into a generator's starting state, and separately enciphers one value
 * with Crypton. The two share only the fixed-value settings, which are read on each call, so a
 * changed setting takes effect at the next one.
 */
#include "net/sequence_random_generator.h"

#include "net/crypto/byte_order.h"
#include "net/crypto/crypton_cipher.h"
#include "net/protocol_settings.h"

CSequenceRandomGenerator::~CSequenceRandomGenerator() = default;

int CSequenceRandomGenerator::Reset() {
    m_seedWord = 0;
    m_multiplier = 1;
    m_current = 0;
    return 0;
}

int CSequenceRandomGenerator::Seed(uint32_t seed, uint32_t value) {
    const FixedValueCipherSettings& fixed = GetFixedValueCipherSettings();
    // This word and mixing together use each of the seed's eight hex digits once: 0x12345678 gives
    // 0x2358 here and 0x6471 for mixing.
    m_seedWord = (seed & 0xF) | (((seed >> 12) & 0xF) << 4) | (((seed >> 20) & 0xFF) << 8);
    m_multiplier = fixed.seedMultiplier;
    uint32_t mixing = ((seed >> 28) & 0xF) | (((seed >> 4) & 0xF) << 4) |
                      (((seed >> 16) & 0xF) << 8) | (((seed >> 8) & 0xF) << 12);
    uint32_t constant1 =
        static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(fixed.seedConstant1)));
    uint32_t constant2 = fixed.seedConstant2;
    // The shift keeps only the low 16 bits of the first sum. The second sum can carry into bit 16,
    // which is then ORed into the upper half.
    m_current =
        value ^ ((((m_seedWord ^ constant1) + mixing) << 16) | ((m_seedWord ^ constant2) + mixing));
    return static_cast<int>(m_current);
}

uint8_t* EncipherValueWithFixedKey(uint32_t value, uint8_t out[16]) {
    // Keyed on every call: the Crypton schedule is global and another caller may have
    // replaced it since.
    const FixedValueCipherSettings& fixed = GetFixedValueCipherSettings();
    uint32_t key[8];
    for (int i = 0; i < 8; ++i) {
        key[i] = LoadLe32(fixed.key.data() + 4 * i);
    }
    // This replaces the global schedule, so a caller that relies on an earlier key must set it
    // again afterwards.
    CryptonSetKey(key, 256);
    uint32_t block[4] = {value, 0, 0, 0};
    uint32_t cipher[4];
    CryptonEncrypt(block, cipher);
    for (int i = 0; i < 4; ++i) {
        StoreLe32(cipher[i], out + 4 * i);
    }
    return out;
}
