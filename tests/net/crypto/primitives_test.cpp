// The primitives without an outside reference here: published vectors where they exist,
// round trips, and the key set-up rules.
#include "net/crypto/byte_order.h"
#include "net/crypto/crypton_cipher.h"
#include "net/crypto/feal_cipher.h"
#include "net/crypto/macguffin_cipher.h"
#include "net/crypto/misty_cipher.h"
#include "net/crypto/permutation_cipher.h"
#include "net/crypto/seal_keystream.h"
#include "net/crypto/snefru_compress.h"
#include "net/protocol_settings.h"
#include "net/sequence_random_generator.h"
#include "support/byte_pattern.h"
#include "support/openssl_tool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

TEST(Feal8, PublishedVector) {
    const uint8_t key[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    const uint8_t plain[8] = {};
    uint8_t cipher[8], back[8];
    // The key set-up takes no context, so encryption and decryption use whichever key was set
    // last. Each round below therefore sets its key before using the cipher.
    FealSetKey(key);
    FealEncrypt(plain, cipher);
    EXPECT_EQ(HexOf(cipher, 8), "ceef2c86f2490752");
    FealDecrypt(cipher, back);
    EXPECT_EQ(HexOf(back, 8), "0000000000000000");
    for (uint32_t seed = 1; seed < 20; ++seed) {
        auto k = BytePattern(8, seed);
        // The offset of 100 keeps the plaintext seeds (101 to 119) apart from the key seeds (1 to
        // 19).
        auto p = BytePattern(8, seed + 100);
        FealSetKey(k.data());
        FealEncrypt(p.data(), cipher);
        FealDecrypt(cipher, back);
        EXPECT_EQ(HexOf(back, 8), HexOf(p));
    }
}

TEST(Misty, RoundTripsAndDependsOnEveryKeyByte) {
    auto key = BytePattern(16, 3);
    MistyContext context;
    MistySetKey(&context, key.data());
    for (uint32_t seed = 0; seed < 32; ++seed) {
        auto bytes = BytePattern(8, seed);
        // The cipher works on two 32-bit words, so the eight pattern bytes are loaded as
        // little-endian halves.
        uint32_t plain[2] = {LoadLe32(bytes.data()), LoadLe32(bytes.data() + 4)};
        uint32_t cipher[2], back[2];
        MistyEncrypt(&context, plain, cipher);
        // One word may stay the same by chance; the check fails only when both do.
        EXPECT_FALSE(cipher[0] == plain[0] && cipher[1] == plain[1]);
        MistyDecrypt(&context, cipher, back);
        EXPECT_EQ(back[0], plain[0]);
        EXPECT_EQ(back[1], plain[1]);
    }
    uint32_t plain[2] = {0x01234567, 0x89ABCDEF};
    uint32_t reference[2];
    MistyEncrypt(&context, plain, reference);
    for (int i = 0; i < 16; ++i) {
        auto changed = key;
        // Flips the lowest bit of one key byte at a time, starting from the original key, so a key
        // byte that the set-up skipped would leave the ciphertext equal to the reference and be
        // named by its index.
        changed[static_cast<size_t>(i)] ^= 0x01;
        MistyContext other;
        MistySetKey(&other, changed.data());
        uint32_t cipher[2];
        MistyEncrypt(&other, plain, cipher);
        EXPECT_FALSE(cipher[0] == reference[0] && cipher[1] == reference[1]) << i;
    }
}

TEST(Snefru, CompressionIsDeterministicAndSpreadsChanges) {
    uint32_t in[16];
    for (int i = 0; i < 16; ++i) {
        // Word i holds the byte i four times, for example 0x03030303 for word 3, so the sixteen
        // words all differ.
        in[i] = 0x01010101u * static_cast<uint32_t>(i);
    }
    uint32_t a[4], b[4];
    SnefruCompress(a, in);
    // Both entry points must give the same four output words for the same input.
    SnefruCompressLocals(b, in);
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
    for (int word = 0; word < 16; ++word) {
        uint32_t changed[16];
        std::memcpy(changed, in, sizeof in);
        // Flips just the top bit of one word; the digest must change whichever of the sixteen
        // words it is.
        changed[word] ^= 0x80000000u;
        SnefruCompress(b, changed);
        EXPECT_NE(std::memcmp(a, b, sizeof a), 0) << word;
    }
}

TEST(Seal, KeystreamRefillsWhenUsedUpAndFollowsTheCounter) {
    auto key = BytePattern(20, 11);
    auto context = std::make_unique<SealContext>();
    SealSetKey(context.get(), key.data());
    // Three generation steps' worth of words, in uneven calls.
    std::vector<uint32_t> words(3 * SealContext::kBufferWords, 0);
    size_t done = 0;
    // The pieces grow as 1, 98, 195 and so on, so calls start and stop inside a generated buffer
    // and some need words from two steps.
    for (size_t piece = 1; done < words.size(); piece += 97) {
        size_t take = std::min(piece, words.size() - done);
        // The words start as zeros, so the XOR leaves the bare keystream in them for the checks
        // below.
        SealXor(context.get(), words.data() + done, static_cast<int>(take));
        done += take;
    }
    // Using exactly three buffers must cost three generation steps: a fourth would mean a refill
    // made before it was needed, and fewer would mean reused words.
    EXPECT_EQ(context->counter, 3u);
    // The keystream never repeats a stale buffer: each step's words differ from the last's.
    for (int step = 1; step < 3; ++step) {
        EXPECT_NE(std::memcmp(words.data() + step * SealContext::kBufferWords,
                              words.data() + (step - 1) * SealContext::kBufferWords,
                              sizeof(uint32_t) * SealContext::kBufferWords),
                  0);
    }
    std::set<uint32_t> distinct(words.begin(), words.end());
    // Random 32-bit words rarely repeat, so more than nine tenths of them should be distinct. A
    // generator stuck in a short cycle would fall far below that.
    EXPECT_GT(distinct.size(), words.size() * 9 / 10);
    // Starting over at counter 1 gives the second step's words again.
    SealSetCounter(context.get(), 1);
    // One buffer's worth, to be compared with the second third of the first run. The first step
    // ran at counter 0, so counter 1 belongs to the second.
    std::vector<uint32_t> again(SealContext::kBufferWords, 0);
    SealXor(context.get(), again.data(), static_cast<int>(again.size()));
    EXPECT_EQ(std::memcmp(again.data(), words.data() + SealContext::kBufferWords,
                          sizeof(uint32_t) * again.size()),
              0);
    // XOR twice gives the words back.
    SealSetCounter(context.get(), 0);
    // One call over all three buffers must cancel what the uneven calls produced, which also shows
    // that the keystream does not depend on how the calls divide it.
    SealXor(context.get(), words.data(), static_cast<int>(words.size()));
    EXPECT_TRUE(std::all_of(words.begin(), words.end(), [](uint32_t w) { return w == 0; }));
}

TEST(PermutationCipher, RoundTripsForFourAndEightByteBlocks) {
    auto context = std::make_unique<PermutationContext>();
    // Thirteen bytes are more than either block length and a multiple of neither, so the set-up
    // has to handle a key that does not line up with the block.
    auto key = BytePattern(13, 5);
    for (int length : {4, 8}) {
        ASSERT_EQ(PermutationSetKey(key.data(), 13, context.get(), length), 0);
        // 16 tables for four-byte blocks and 64 for eight-byte ones.
        EXPECT_EQ(context->tableCount, length * length);
        for (uint32_t seed = 0; seed < 16; ++seed) {
            auto plain = BytePattern(static_cast<size_t>(length), seed);
            auto block = plain;
            // Works in place and returns 0 on success, hence the copy of the plaintext kept for
            // comparison.
            ASSERT_EQ(PermutationEncrypt(block.data(), context.get()), 0);
            EXPECT_NE(block, plain);
            ASSERT_EQ(PermutationDecrypt(block.data(), context.get()), 0);
            EXPECT_EQ(block, plain);
        }
    }
}

TEST(PermutationCipher, RefusesBadArguments) {
    auto context = std::make_unique<PermutationContext>();
    auto key = BytePattern(8, 1);
    uint8_t block[8] = {};
    // 3 and 9 lie just outside the accepted block lengths, of which 4, 6 and 8 are used in these
    // tests.
    EXPECT_EQ(PermutationSetKey(key.data(), 8, context.get(), 3), -1);
    EXPECT_EQ(PermutationSetKey(key.data(), 8, context.get(), 9), -1);
    EXPECT_EQ(PermutationSetKey(nullptr, 8, context.get(), 4), -1);
    EXPECT_EQ(PermutationSetKey(key.data(), 0, context.get(), 4), -1);
    EXPECT_EQ(PermutationSetKey(key.data(), 8, nullptr, 4), -1);
    // A good set-up comes first, so that the refusals below can be put down to the null argument
    // and not to an unprepared context.
    ASSERT_EQ(PermutationSetKey(key.data(), 8, context.get(), 4), 0);
    EXPECT_EQ(PermutationEncrypt(nullptr, context.get()), -1);
    EXPECT_EQ(PermutationEncrypt(block, nullptr), -1);
    EXPECT_EQ(PermutationDecrypt(nullptr, context.get()), -1);
    // 6 passes the key set-up but has no encryption.
    ASSERT_EQ(PermutationSetKey(key.data(), 8, context.get(), 6), 0);
    EXPECT_EQ(PermutationEncrypt(block, context.get()), -1);
}

// The input masks and output masks of the four S-box pairs of the published cipher (one mask
// per pair for each of the three words).
TEST(MacGuffin, RoundFunctionReadsThePublishedInputBits) {
    // The bits of the three input words that one pair of S-boxes reads, and the output bits it
    // drives. Within each word the four input masks share out all 16 bits without overlap, and so
    // do the four output masks, so an input bit may affect one group of four output bits and no
    // other.
    struct Pair {
        uint16_t in[3];
        uint16_t out;
    };
    const Pair pairs[4] = {
        {{0x0036, 0x06C0, 0x6900}, 0x000F},
        {{0x5048, 0x2106, 0x8411}, 0x00F0},
        {{0x8601, 0x4828, 0x10C4}, 0x3300},
        {{0x2980, 0x9011, 0x022A}, 0xCC00},
    };
    // The round function is called here without a key set-up, so its table is built first.
    MacGuffinBuildTable();
    // All inputs 0: every box reads row 0, column 0 of its DES S-box (14, 15, 10, 7, 2, 12, 4,
    // 13), whose outer bits are 2, 3, 2, 1, 0, 2, 0, 3.
    EXPECT_EQ(MacGuffinRoundFunction(0, 0, 0), 0xC86E);
    uint32_t state = 12345;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        // Takes the upper half of the state because the low bits of such a generator repeat after
        // short periods. The fixed start value makes the trials the same on each run.
        return static_cast<uint16_t>(state >> 16);
    };
    for (const Pair& pair : pairs) {
        for (int word = 0; word < 3; ++word) {
            for (int bit = 0; bit < 16; ++bit) {
                if ((pair.in[word] >> bit & 1) == 0) {
                    continue;
                }
                // Collects the output bits that changed in any trial. A single trial can show no
                // change, since an S-box may give the same two bits for both inputs, so 32 random
                // settings of the other bits are joined by OR.
                uint16_t changed = 0;
                for (int trial = 0; trial < 32; ++trial) {
                    // Elements of a braced list are evaluated left to right, so the three draws
                    // land in a defined order.
                    uint16_t w[3] = {next(), next(), next()};
                    uint16_t before = MacGuffinRoundFunction(w[0], w[1], w[2]);
                    w[word] = static_cast<uint16_t>(w[word] ^ (1u << bit));
                    uint16_t after = MacGuffinRoundFunction(w[0], w[1], w[2]);
                    changed = static_cast<uint16_t>(changed | (before ^ after));
                }
                // No bit outside the pair's output mask may move, and at least one inside it must.
                EXPECT_EQ(changed & ~pair.out, 0) << "word " << word << " bit " << bit;
                EXPECT_NE(changed, 0) << "word " << word << " bit " << bit;
            }
        }
    }
}

TEST(MacGuffin, RoundTripsAndTakesEachHalfUpToItsFirstZero) {
    uint16_t a[kMacGuffinScheduleWords], b[kMacGuffinScheduleWords];
    uint8_t key[16];
    for (int i = 0; i < 16; ++i) {
        // The bytes run 0x11, 0x22 up to 0xFF, and the last, 0x110, is cut to 0x10. None is zero,
        // so both halves of the key count in full.
        key[i] = static_cast<uint8_t>(0x11 * (i + 1));
    }
    MacGuffinSetKey(key, a);
    for (uint32_t seed = 0; seed < 16; ++seed) {
        auto plain = BytePattern(8, seed);
        auto block = plain;
        MacGuffinEncrypt(block.data(), a);
        EXPECT_NE(block, plain);
        MacGuffinDecrypt(block.data(), a);
        EXPECT_EQ(block, plain);
    }
    uint8_t zeroAt3[16], zeroTail[16];
    std::memcpy(zeroAt3, key, 16);
    std::memcpy(zeroTail, key, 16);
    // The first half becomes 11 22 33 00 55 77 77 88, against 11 22 33 00 00 00 00 00 in the other
    // key. Both must give the same schedule, because what follows the zero does not count.
    zeroAt3[3] = 0;
    zeroAt3[5] = 0x77; // ignored: after the first zero of the half
    for (int i = 3; i < 8; ++i) {
        zeroTail[i] = 0;
    }
    MacGuffinSetKey(zeroAt3, a);
    MacGuffinSetKey(zeroTail, b);
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
    zeroTail[9] ^= 1; // the second half still counts
    MacGuffinSetKey(zeroTail, b);
    EXPECT_NE(std::memcmp(a, b, sizeof a), 0);
}

TEST(Crypton, RoundTripsForEveryKeySize) {
    uint32_t key[8];
    for (int i = 0; i < 8; ++i) {
        key[i] = 0x01020304u * static_cast<uint32_t>(i + 1);
    }
    // 65 and 100 are no multiple of 32 and must still be accepted, with a schedule that decrypts
    // what it encrypts.
    for (int bits : {128, 192, 256, 65, 100}) {
        // The schedule is shared by all callers, as neither encryption nor decryption takes a key.
        // It stays in force for the sixteen blocks below.
        ASSERT_TRUE(CryptonSetKey(key, bits));
        for (uint32_t seed = 0; seed < 16; ++seed) {
            auto bytes = BytePattern(16, seed);
            uint32_t plain[4], cipher[4], back[4];
            for (int i = 0; i < 4; ++i) {
                plain[i] = LoadLe32(bytes.data() + 4 * i);
            }
            CryptonEncrypt(plain, cipher);
            EXPECT_NE(std::memcmp(plain, cipher, sizeof plain), 0);
            CryptonDecrypt(cipher, back);
            EXPECT_EQ(std::memcmp(plain, back, sizeof plain), 0) << bits;
        }
    }
}

TEST(Crypton, KeySizesSelectTheWordsAndShortKeysAreRefused) {
    uint32_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const uint32_t plain[4] = {0x11111111, 0x22222222, 0x33333333, 0x44444444};
    uint32_t c128[4], c128b[4], c192[4], c256[4], after[4];
    ASSERT_TRUE(CryptonSetKey(key, 128));
    CryptonEncrypt(plain, c128);
    uint32_t other[8] = {1, 2, 3, 4, 99, 99, 99, 99}; // words past 128 bits do not count
    ASSERT_TRUE(CryptonSetKey(other, 128));
    CryptonEncrypt(plain, c128b);
    EXPECT_EQ(std::memcmp(c128, c128b, sizeof c128), 0);
    ASSERT_TRUE(CryptonSetKey(key, 192));
    CryptonEncrypt(plain, c192);
    ASSERT_TRUE(CryptonSetKey(key, 256));
    CryptonEncrypt(plain, c256);
    // The longer sizes must take in key words 4 and 5, then 6 and 7, or two of these ciphertexts
    // would be equal.
    EXPECT_NE(std::memcmp(c128, c192, sizeof c128), 0);
    EXPECT_NE(std::memcmp(c192, c256, sizeof c128), 0);
    // 32 bits would take no key word at all: refused, the schedule stays.
    uint32_t small[8] = {0xDEAD, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(CryptonSetKey(small, 32));
    // One bit past the largest size accepted here.
    EXPECT_FALSE(CryptonSetKey(small, 257));
    EXPECT_FALSE(CryptonSetKey(nullptr, 128));
    CryptonEncrypt(plain, after);
    // The last accepted set-up was the 256-bit one, so its ciphertext must come out again after
    // three refusals.
    EXPECT_EQ(std::memcmp(after, c256, sizeof after), 0);
}

TEST(SequenceRandomGenerator, SeedPlacesTheBitsAndResetRestores) {
    CSequenceRandomGenerator generator;
    EXPECT_EQ(generator.m_multiplier, 1u);
    const FixedValueCipherSettings& fixed = GetFixedValueCipherSettings();
    uint32_t seed = 0x9ABCDEF1u;
    uint32_t value = 0x0F0F0F0Fu;
    int result = generator.Seed(seed, value);
    // The lowest hex digit 1, then the digit D, then the byte AB: 0xABD1.
    uint32_t seedWord = 0x1 | (0xD << 4) | (0xAB << 8);
    // The remaining digits 9, F, C and E give 0xECF9, so the two words together use each of the
    // seed's eight digits once.
    uint32_t mixing = 0x9 | (0xF << 4) | (0xC << 8) | (0xE << 12);
    // The constant is read as a signed 16-bit number and extended to 32 bits. The shift by 16
    // below drops whatever the extension puts above bit 15.
    uint32_t c1 =
        static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(fixed.seedConstant1)));
    // The halves are joined by OR, so when the lower sum passes 0xFFFF its carry merges into bit
    // 16 and is not added to the upper half.
    uint32_t expected =
        value ^ ((((seedWord ^ c1) + mixing) << 16) | ((seedWord ^ fixed.seedConstant2) + mixing));
    EXPECT_EQ(generator.m_seedWord, seedWord);
    EXPECT_EQ(generator.m_multiplier, fixed.seedMultiplier);
    EXPECT_EQ(static_cast<uint32_t>(result), expected);
    EXPECT_EQ(generator.Reset(), 0);
    EXPECT_EQ(generator.m_seedWord, 0u);
    // Reset goes back to the multiplier a new generator has, which is 1 and not 0.
    EXPECT_EQ(generator.m_multiplier, 1u);
    EXPECT_EQ(generator.m_current, 0u);
}

TEST(FixedValueCipher, EnciphersUnderTheFixedKeyEvenAfterAnotherKeySetUp) {
    uint8_t first[16], second[16], other[16];
    EncipherValueWithFixedKey(12345, first);
    uint32_t foreign[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    // Replaces the shared schedule, so the next call gives the same block only if it sets up its
    // own key again.
    CryptonSetKey(foreign, 256);
    EncipherValueWithFixedKey(12345, second);
    EXPECT_EQ(HexOf(first, 16), HexOf(second, 16));
    EncipherValueWithFixedKey(12346, other);
    EXPECT_NE(HexOf(first, 16), HexOf(other, 16));
    // The block is the value and twelve zeros.
    uint32_t cipher[4], back[4];
    for (int i = 0; i < 4; ++i) {
        cipher[i] = LoadLe32(first + 4 * i);
    }
    // No key is set here: decryption relies on the schedule the last EncipherValueWithFixedKey
    // call left behind. A CryptonSetKey call in between would break this check.
    CryptonDecrypt(cipher, back);
    EXPECT_EQ(back[0], 12345u);
    EXPECT_EQ(back[1] | back[2] | back[3], 0u);
}

TEST(ByteOrder, LoadsStoresAndPacks) {
    uint8_t bytes[8];
    StoreLe32(0x11223344u, bytes);
    EXPECT_EQ(bytes[0], 0x44);
    EXPECT_EQ(LoadLe32(bytes), 0x11223344u);
    StoreBe32(0x11223344u, bytes);
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_EQ(LoadBe32(bytes), 0x11223344u);
    StoreLe16(0xABCD, bytes);
    EXPECT_EQ(LoadLe16(bytes), 0xABCD);
    // The first argument becomes the low half and the second the high half.
    EXPECT_EQ(PackWords16(0x1234, 0x5678), 0x56781234u);
    uint8_t context[128];
    // Filled with ones first, so that a byte the clearing missed would show.
    std::memset(context, 0xFF, sizeof context);
    ClearContext128(context);
    EXPECT_TRUE(std::all_of(context, context + 128, [](uint8_t b) { return b == 0; }));
}
