// The primitives against Crypto++ and against the published known answers.
#include "net/crypto/byte_order.h"
#include "net/crypto/cast_cipher.h"
#include "net/crypto/ripemd128_hash.h"
#include "net/crypto/safer_cipher.h"
#include "net/crypto/tiger_hash.h"
#include "support/byte_pattern.h"
#include "support/openssl_tool.h"

#include <crypto++/algparam.h>
#include <crypto++/argnames.h>
#include <crypto++/cast.h>
#include <crypto++/ripemd.h>
#include <crypto++/safer.h>
#include <crypto++/tiger.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The whole RIPEMD-128 hash of a message through the three steps the primitive offers.
void Ripemd128Digest(const uint8_t* data, uint32_t length, uint8_t digest[16]) {
    uint32_t state[4];
    Ripemd128Init(state);
    uint32_t done = 0;
    uint32_t words[16];
    // Takes whole 64-byte blocks only, leaving 0 to 63 bytes. For 119 bytes it runs once and
    // leaves 55; for 64 it leaves none.
    for (; done + 64 <= length; done += 64) {
        for (int i = 0; i < 16; ++i)
            words[i] = LoadLe32(data + done + 4 * i);
        Ripemd128Compress(state, words);
    }
    // Receives the length of the whole message, not of the tail, because the padding records the
    // total. This call is needed even when the tail is empty.
    Ripemd128Finish(state, data + done, length, 0);
    for (int i = 0; i < 4; ++i)
        StoreLe32(state[i], digest + 4 * i);
}

// Writes each 64-bit word low byte first, the order in which Tiger digests are printed. The empty
// message's digest starts 32 93 ac 63 0c 13 f0 24, so its first word is 0x24F0130C63AC9332.
std::string TigerHex(const std::vector<uint8_t>& data) {
    uint64_t result[3];
    TigerHash(data.data(), data.size(), result);
    uint8_t bytes[24];
    for (int w = 0; w < 3; ++w) {
        for (int i = 0; i < 8; ++i) {
            bytes[8 * w + i] = static_cast<uint8_t>(result[w] >> (8 * i));
        }
    }
    return HexOf(bytes, 24);
}

// Leaves out the terminating zero, which would otherwise be hashed; "" becomes an empty vector.
std::vector<uint8_t> Text(const char* text) {
    return std::vector<uint8_t>(text, text + std::char_traits<char>::length(text));
}

} // namespace

TEST(Ripemd128, PublishedVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "cdf26213a150dc3ecb610f18f6b38b46"},
        {"a", "86be7afa339d0fc7cfc785e72f578d33"},
        {"abc", "c14a12199c66e4ba84636b0f69144c77"},
        {"message digest", "9e327b3d6e523062afc1132d7df9d1b8"},
    };
    // The empty text never enters the block loop, so it tests the initial state and the finishing
    // step alone.
    for (auto [text, hex] : cases) {
        auto data = Text(text);
        uint8_t digest[16];
        Ripemd128Digest(data.data(), static_cast<uint32_t>(data.size()), digest);
        EXPECT_EQ(HexOf(digest, 16), hex) << text;
    }
}

TEST(Ripemd128, MatchesCryptopp) {
    // The lengths sit around the padding limits. A 55-byte tail plus one marker byte and 8 length
    // bytes fills 64 exactly, while 56 needs another block; 119 and 120 repeat this after one full
    // block.
    for (size_t length : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 119u, 120u, 1000u}) {
        auto data = BytePattern(length, static_cast<uint32_t>(length));
        uint8_t ours[16], theirs[16];
        Ripemd128Digest(data.data(), static_cast<uint32_t>(length), ours);
        CryptoPP::RIPEMD128 reference;
        reference.CalculateDigest(theirs, data.data(), data.size());
        EXPECT_EQ(HexOf(ours, 16), HexOf(theirs, 16)) << length;
    }
}

TEST(Tiger, PublishedVectorsAndCryptopp) {
    EXPECT_EQ(TigerHex({}), "3293ac630c13f0245f92bbb1766e16167a4e58492dde73f3");
    EXPECT_EQ(TigerHex(Text("abc")), "2aab1484e8c158f2bfb8c5ff41b57a525129131c957b5f93");
    // Tiger also uses 64-byte blocks with an 8-byte length, so 55 and 56 are again the edge. 127
    // and 128 lie on either side of two full blocks.
    for (size_t length : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 127u, 128u, 1000u}) {
        auto data = BytePattern(length, 7u + static_cast<uint32_t>(length));
        uint8_t theirs[24];
        CryptoPP::Tiger reference;
        reference.CalculateDigest(theirs, data.data(), data.size());
        EXPECT_EQ(TigerHex(data), HexOf(theirs, 24)) << length;
    }
}

TEST(Cast, Rfc2144Vectors) {
    const uint8_t key[16] = {0x01, 0x23, 0x45, 0x67, 0x12, 0x34, 0x56, 0x78,
                             0x23, 0x45, 0x67, 0x89, 0x34, 0x56, 0x78, 0x9A};
    const uint8_t plain[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    const std::pair<int, const char*> cases[] = {
        {16, "238b4fe5847e44b2"}, {10, "eb6a711a2c02271b"}, {5, "7ac816d16e9b302e"}};
    // The shorter keys are prefixes of the same 16-byte array. CastSetKey must ignore the bytes
    // past length, or the 10 and 5-byte answers would come out wrong.
    for (auto [length, hex] : cases) {
        CastContext context;
        CastSetKey(&context, key, length);
        // Keys of up to 10 bytes (80 bits) run 12 rounds, longer ones 16.
        EXPECT_EQ(context.rounds, length <= 10 ? 12 : 16);
        uint8_t out[8], back[8];
        CastEncrypt(&context, plain, out);
        EXPECT_EQ(HexOf(out, 8), hex) << length;
        CastDecrypt(&context, out, back);
        EXPECT_EQ(HexOf(back, 8), HexOf(plain, 8));
    }
}

// Walks through all key sizes CAST-128 allows, 40 to 128 bits. It crosses the change from 12 to 16
// rounds between 10 and 11 bytes, and includes lengths such as 7 that don't fill whole words.
TEST(Cast, MatchesCryptoppForEveryKeyLength) {
    for (int length = 5; length <= 16; ++length) {
        auto key = BytePattern(static_cast<size_t>(length), static_cast<uint32_t>(length));
        auto plain = BytePattern(8, 99u + static_cast<uint32_t>(length));
        CastContext context;
        CastSetKey(&context, key.data(), length);
        uint8_t ours[8], theirs[8];
        CastEncrypt(&context, plain.data(), ours);
        CryptoPP::CAST128::Encryption reference(key.data(), key.size());
        reference.ProcessBlock(plain.data(), theirs);
        EXPECT_EQ(HexOf(ours, 8), HexOf(theirs, 8)) << length;
    }
}

TEST(Safer, MatchesCryptoppForAllVariants) {
    struct Case {
        bool strengthened;
        size_t keyLength;
        int rounds;
    };
    const Case cases[] = {{false, 8, 6},  {true, 8, 8},   {false, 16, 10},
                          {true, 16, 10}, {true, 16, 13}, {false, 8, 1}};
    for (const Case& c : cases) {
        auto key = BytePattern(c.keyLength, static_cast<uint32_t>(c.rounds * 3 + c.keyLength));
        auto plain = BytePattern(8, 5u);
        uint8_t schedule[kSaferScheduleSize];
        // SaferSetKey always takes two 8-byte halves. An 8-byte key is passed as both; a 16-byte
        // key is split at byte 8.
        const uint8_t* second = c.keyLength == 8 ? key.data() : key.data() + 8;
        SaferSetKey(key.data(), second, c.rounds, c.strengthened, schedule);
        uint8_t ours[8], theirs[8], back[8];
        SaferEncrypt(plain.data(), schedule, ours);
        // The round count is given explicitly so that the library doesn't fall back on its
        // default, which would not fit cases such as a single round.
        CryptoPP::AlgorithmParameters params =
            CryptoPP::MakeParameters(CryptoPP::Name::Rounds(), c.rounds);
        // The two key schedules are separate types in Crypto++, so the flag that SaferSetKey takes
        // as an argument has to pick a class here.
        if (c.strengthened) {
            CryptoPP::SAFER_SK::Encryption reference;
            reference.SetKey(key.data(), key.size(), params);
            reference.ProcessBlock(plain.data(), theirs);
        } else {
            CryptoPP::SAFER_K::Encryption reference;
            reference.SetKey(key.data(), key.size(), params);
            reference.ProcessBlock(plain.data(), theirs);
        }
        EXPECT_EQ(HexOf(ours, 8), HexOf(theirs, 8)) << c.keyLength << "/" << c.rounds;
        SaferDecrypt(ours, schedule, back);
        EXPECT_EQ(HexOf(back, 8), HexOf(plain.data(), 8));
    }
}

TEST(Safer, RoundsAreClampedAndZeroRoundsLeaveTheOutputLayer) {
    auto key = BytePattern(8, 1);
    uint8_t a[kSaferScheduleSize], b[kSaferScheduleSize];
    // Asking for 20 rounds must give the same schedule, byte for byte, as asking for 13. The first
    // schedule byte holds the round count in use.
    SaferSetKey(key.data(), key.data(), 20, false, a);
    SaferSetKey(key.data(), key.data(), 13, false, b);
    EXPECT_EQ(a[0], 13);
    EXPECT_EQ(std::vector<uint8_t>(a, a + kSaferScheduleSize),
              std::vector<uint8_t>(b, b + kSaferScheduleSize));
    // Reuses the array, so key bytes left from the 13-round schedule must not affect the result.
    SaferSetKey(key.data(), key.data(), 0, false, a);
    const uint8_t plain[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t out[8], back[8];
    SaferEncrypt(plain, a, out);
    // With no rounds, only the final key mixing remains, using the first key half unchanged: XOR
    // at positions 0, 3, 4 and 7, addition modulo 256 at the others. A key[1] of 0xFF would turn 2
    // into 1.
    const uint8_t expected[8] = {
        static_cast<uint8_t>(1 ^ key[0]), static_cast<uint8_t>(2 + key[1]),
        static_cast<uint8_t>(3 + key[2]), static_cast<uint8_t>(4 ^ key[3]),
        static_cast<uint8_t>(5 ^ key[4]), static_cast<uint8_t>(6 + key[5]),
        static_cast<uint8_t>(7 + key[6]), static_cast<uint8_t>(8 ^ key[7])};
    EXPECT_EQ(HexOf(out, 8), HexOf(expected, 8));
    // Decryption must undo that layer by itself, subtracting where encryption added.
    SaferDecrypt(out, a, back);
    EXPECT_EQ(HexOf(back, 8), HexOf(plain, 8));
}
