/*
 * Checks CAES in ECB, CBC and CFB mode against fixed vectors, a slow byte-wise model and the
 * openssl tool, and the two fixed-key helpers by a round trip. Sequence supplies repeatable keys,
 * chain values and data, and Crypt sends a buffer through one Encrypt or Decrypt call. SetKey has
 * to succeed first, because an unkeyed object refuses to work. A CAES object carries its chain
 * from call to call in CBC and CFB, so comparisons in those modes start from freshly keyed
 * objects.
 */
#include "net/crypto/aes.h"
#include "support/openssl_tool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Byte i is first + step * i modulo 256. Sequence(64, 7, 13) reaches 254 at index 19 and wraps to
// 11 at index 20.
std::vector<uint8_t> Sequence(size_t length, uint8_t first = 0, uint8_t step = 1) {
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<uint8_t>(first + step * i);
    }
    return bytes;
}

// A plain byte-wise Rijndael written straight from the algorithm's definition, with the
// textbook key expansion: an independent reference for the 24 and 32-byte blocks.
class TextbookRijndael {
public:
    // Builds the S-box before the key schedule, which reads it. Key and block lengths must be
    // whole numbers of 4-byte words.
    TextbookRijndael(const std::vector<uint8_t>& key, int blockBytes) : m_nb(blockBytes / 4) {
        for (int i = 0; i < 256; ++i) {
            uint8_t inverse = 0;
            // Searches for the multiplicative inverse by trial. Zero has none and keeps 0; the
            // others have exactly one, so running on after a hit changes nothing.
            for (int j = 1; j < 256 && i != 0; ++j) {
                if (Mul(static_cast<uint8_t>(i), static_cast<uint8_t>(j)) == 1) {
                    inverse = static_cast<uint8_t>(j);
                }
            }
            // The affine step XORs 0x63 with the inverse and its four left rotations. For i = 1
            // that is 0x63 ^ 0x1F = 0x7C.
            uint8_t s = inverse, r = 0x63;
            for (int k = 0; k < 5; ++k) {
                r ^= s;
                s = static_cast<uint8_t>((s << 1) | (s >> 7));
            }
            m_sbox[i] = r;
        }
        int nk = static_cast<int>(key.size()) / 4;
        // The longer of key and block sets the rounds. A 16-byte key with a 24-byte block gives
        // max(4, 6) + 6 = 12 rounds and 6 * 13 = 78 schedule words.
        m_rounds = std::max(nk, m_nb) + 6;
        int words = m_nb * (m_rounds + 1);
        m_w.assign(static_cast<size_t>(words) * 4, 0);
        std::memcpy(m_w.data(), key.data(), key.size());
        // Doubled in the field, not as an integer. A 16-byte key with a 32-byte block uses 29
        // round constants, well past 0x80, after which comes 0x1B.
        uint8_t rcon = 1;
        for (int i = nk; i < words; ++i) {
            uint8_t t[4];
            std::memcpy(t, &m_w[static_cast<size_t>(i - 1) * 4], 4);
            if (i % nk == 0) {
                uint8_t first = t[0];
                t[0] = static_cast<uint8_t>(m_sbox[t[1]] ^ rcon);
                t[1] = m_sbox[t[2]];
                t[2] = m_sbox[t[3]];
                t[3] = m_sbox[first];
                rcon = Mul(rcon, 2);
            } else if (nk > 6 && i % nk == 4) {
                // Only 32-byte keys (nk = 8) get here: the word halfway through each group of
                // eight has its bytes substituted without rotation or round constant.
                for (auto& b : t) {
                    b = m_sbox[b];
                }
            }
            for (int b = 0; b < 4; ++b) {
                m_w[static_cast<size_t>(i) * 4 + static_cast<size_t>(b)] =
                    m_w[static_cast<size_t>(i - nk) * 4 + static_cast<size_t>(b)] ^ t[b];
            }
        }
    }

    // Takes exactly one block, stored column by column with row r of column c at c * 4 + r. The
    // last round skips MixColumns, as the cipher defines.
    std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& in) {
        std::vector<uint8_t> s = in;
        AddRoundKey(s, 0);
        for (int r = 1; r <= m_rounds; ++r) {
            for (auto& b : s) {
                b = m_sbox[b];
            }
            ShiftRows(s);
            if (r != m_rounds) {
                MixColumns(s);
            }
            AddRoundKey(s, r);
        }
        return s;
    }

private:
    // Shift-and-add multiplication in GF(2^8), where a bit shifted out of the byte is folded back
    // with 0x1B. Mul(0x80, 2) is therefore 0x1B.
    static uint8_t Mul(uint8_t a, uint8_t b) {
        uint8_t p = 0;
        for (; b; b >>= 1) {
            if (b & 1) {
                p ^= a;
            }
            a = static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0));
        }
        return p;
    }
    void AddRoundKey(std::vector<uint8_t>& s, int round) {
        for (size_t i = 0; i < s.size(); ++i) {
            // Round keys are as wide as the block, not the key, so round r starts at word r *
            // m_nb.
            s[i] ^= m_w[static_cast<size_t>(round * m_nb) * 4 + i];
        }
    }
    void ShiftRows(std::vector<uint8_t>& s) {
        // Blocks of eight columns shift rows 2 and 3 by 3 and 4 instead of 2 and 3. There, row 2
        // of column 6 comes from column (6 + 3) % 8 = 1.
        int shifts[4] = {0, 1, m_nb == 8 ? 3 : 2, m_nb == 8 ? 4 : 3};
        std::vector<uint8_t> t = s;
        for (int row = 1; row < 4; ++row) {
            for (int c = 0; c < m_nb; ++c) {
                s[static_cast<size_t>(c * 4 + row)] =
                    t[static_cast<size_t>(((c + shifts[row]) % m_nb) * 4 + row)];
            }
        }
    }
    void MixColumns(std::vector<uint8_t>& s) {
        for (int c = 0; c < m_nb; ++c) {
            uint8_t* a = &s[static_cast<size_t>(c) * 4];
            // All four old bytes are saved first because each new byte depends on the whole
            // column.
            uint8_t b0 = a[0], b1 = a[1], b2 = a[2], b3 = a[3];
            a[0] = Mul(b0, 2) ^ Mul(b1, 3) ^ b2 ^ b3;
            a[1] = b0 ^ Mul(b1, 2) ^ Mul(b2, 3) ^ b3;
            a[2] = b0 ^ b1 ^ Mul(b2, 2) ^ Mul(b3, 3);
            a[3] = Mul(b0, 3) ^ b1 ^ b2 ^ Mul(b3, 2);
        }
    }

    int m_nb;
    int m_rounds = 0;
    uint8_t m_sbox[256] = {};
    std::vector<uint8_t> m_w;
};

// A failed call is reported but doesn't stop the test, and the buffer is still returned. The
// caller's object is used directly, so its chain moves on.
std::vector<uint8_t> Crypt(CAES& aes, const std::vector<uint8_t>& in, int mode, bool encrypt) {
    std::vector<uint8_t> out(in.size());
    bool ok = encrypt ? aes.Encrypt(in.data(), out.data(), static_cast<int>(in.size()), mode)
                      : aes.Decrypt(in.data(), out.data(), static_cast<int>(in.size()), mode);
    EXPECT_TRUE(ok) << (aes.GetError() ? aes.GetError() : "");
    return out;
}

} // namespace

TEST(Aes, Fips197KnownAnswers) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
         "3925841d02dc09fbdc118597196a0b32"},
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
         "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const Case& c : cases) {
        auto key = BytesOfHex(c.key);
        CAES aes;
        // The key length follows from the hex text: 48 digits make 24 bytes. The temporary chain
        // vector is gone after this statement, so nothing later may read through its pointer.
        ASSERT_TRUE(aes.SetKey(key.data(), Sequence(32).data(), static_cast<int>(key.size()), 16));
        auto cipher = Crypt(aes, BytesOfHex(c.plain), CAES::ECB, true);
        EXPECT_EQ(HexOf(cipher), c.cipher);
        EXPECT_EQ(HexOf(Crypt(aes, cipher, CAES::ECB, false)), c.plain);
    }
}

// Each row is key length, block length, expected rounds. Swapping 16 and 24 gives 12 both ways,
// which shows that the larger one decides.
TEST(Aes, RoundCounts) {
    const int cases[][3] = {{16, 16, 10}, {16, 24, 12}, {24, 16, 12}, {24, 24, 12},
                            {32, 16, 14}, {16, 32, 14}, {32, 32, 14}};
    auto key = Sequence(32);
    for (auto& c : cases) {
        CAES aes;
        ASSERT_TRUE(aes.SetKey(key.data(), key.data(), c[0], c[1]));
        EXPECT_EQ(aes.GetRounds(), c[2]);
    }
}

// Covers all nine key and block pairings. The reference has no chain value, so a match also shows
// that the one given to SetKey stays out of ECB.
TEST(Aes, WideBlocksMatchTheTextbookCipher) {
    for (int keyLength : {16, 24, 32}) {
        for (int blockSize : {16, 24, 32}) {
            auto key = Sequence(static_cast<size_t>(keyLength), 0x2b, 17);
            auto plain = Sequence(static_cast<size_t>(blockSize), 0x32, 29);
            CAES aes;
            ASSERT_TRUE(aes.SetKey(key.data(), plain.data(), keyLength, blockSize));
            auto cipher = Crypt(aes, plain, CAES::ECB, true);
            TextbookRijndael reference(key, blockSize);
            EXPECT_EQ(HexOf(cipher), HexOf(reference.Encrypt(plain)))
                << keyLength << "/" << blockSize;
            EXPECT_EQ(Crypt(aes, cipher, CAES::ECB, false), plain);
        }
    }
}

TEST(Aes, ModesMatchOpensslEnc) {
    auto iv = Sequence(16, 0xA0, 3);
    auto data = Sequence(64, 7, 13);
    for (int keyLength : {16, 24, 32}) {
        auto key = Sequence(static_cast<size_t>(keyLength), 1, 5);
        const std::pair<int, const char*> modes[] = {
            {CAES::ECB, "ecb"}, {CAES::CBC, "cbc"}, {CAES::CFB, "cfb"}};
        for (auto [mode, name] : modes) {
            // A 16-byte key in CBC gives "enc -aes-128-cbc". Padding is off so that the 64 input
            // bytes yield 64 output bytes, and ECB takes no IV. In openssl, "cfb" means feedback
            // of whole 16-byte blocks, which CAES::CFB has to match.
            std::string command = "enc -aes-" + std::to_string(keyLength * 8) + "-" + name +
                                  " -nopad -K " + HexOf(key) +
                                  (mode == CAES::ECB ? std::string() : " -iv " + HexOf(iv)) +
                                  " -in IN -out OUT";
            std::vector<uint8_t> reference;
            ASSERT_TRUE(RunOpenssl(command, data, &reference)) << command;
            CAES encryptor;
            ASSERT_TRUE(encryptor.SetKey(key.data(), iv.data(), keyLength, 16));
            EXPECT_EQ(HexOf(Crypt(encryptor, data, mode, true)), HexOf(reference)) << command;
            // A second object is needed because encrypting has already moved the first one's chain
            // away from the IV.
            CAES decryptor;
            ASSERT_TRUE(decryptor.SetKey(key.data(), iv.data(), keyLength, 16));
            EXPECT_EQ(Crypt(decryptor, reference, mode, false), data) << command;
        }
    }
}

// Encrypting 32 bytes at once must equal two calls of 16. If a call restarted from the IV, the
// second half would differ. ECB is left out because its blocks don't depend on each other.
TEST(Aes, ChainCarriesOverBetweenCalls) {
    auto key = Sequence(16);
    auto iv = Sequence(16, 9);
    auto data = Sequence(32, 3, 7);
    for (int mode : {CAES::CBC, CAES::CFB}) {
        CAES whole, pieces;
        whole.SetKey(key.data(), iv.data(), 16, 16);
        pieces.SetKey(key.data(), iv.data(), 16, 16);
        auto once = Crypt(whole, data, mode, true);
        auto first =
            Crypt(pieces, std::vector<uint8_t>(data.begin(), data.begin() + 16), mode, true);
        auto second =
            Crypt(pieces, std::vector<uint8_t>(data.begin() + 16, data.end()), mode, true);
        first.insert(first.end(), second.begin(), second.end());
        EXPECT_EQ(first, once) << mode;
    }
}

TEST(Aes, UnknownModesActAsEcbAndBuffersMayAlias) {
    auto key = Sequence(24);
    auto data = Sequence(48, 5, 3);
    CAES aes;
    aes.SetKey(key.data(), key.data(), 24, 24);
    auto ecb = Crypt(aes, data, CAES::ECB, true);
    // One object can serve all three calls because ECB leaves no chain effect behind; a mode that
    // chained would give a different result here.
    EXPECT_EQ(Crypt(aes, data, 3, true), ecb);
    EXPECT_EQ(Crypt(aes, data, -1, true), ecb);
    for (int mode : {CAES::ECB, CAES::CBC, CAES::CFB}) {
        CAES a, b;
        a.SetKey(key.data(), key.data(), 24, 24);
        b.SetKey(key.data(), key.data(), 24, 24);
        std::vector<uint8_t> inPlace = Crypt(a, data, mode, true);
        // Source and target are the same 48 bytes, two blocks. In CBC and CFB the second block
        // needs the first ciphertext block, so Decrypt must keep it before overwriting it.
        ASSERT_TRUE(b.Decrypt(inPlace.data(), inPlace.data(), 48, mode));
        EXPECT_EQ(inPlace, data) << mode;
    }
}

TEST(Aes, FailuresLeaveTheObjectAsItWas) {
    auto key = Sequence(32);
    uint8_t block[40] = {};
    CAES fresh;
    EXPECT_FALSE(fresh.Encrypt(block, block, 16, CAES::ECB));
    EXPECT_STREQ(fresh.GetError(), "Object not Initialized");
    EXPECT_FALSE(fresh.XorBlock(block, block));
    EXPECT_FALSE(fresh.EncryptBlock(block, block));
    EXPECT_FALSE(fresh.SetKey(nullptr, key.data(), 16, 16));
    EXPECT_STREQ(fresh.GetError(), "Empty key");
    // Both lengths are wrong here, yet the key message is expected, so the key length is checked
    // before the block length.
    EXPECT_FALSE(fresh.SetKey(key.data(), key.data(), 20, 20));
    EXPECT_STREQ(fresh.GetError(), "Incorrect key length");
    EXPECT_FALSE(fresh.SetKey(key.data(), key.data(), 16, 20));
    EXPECT_STREQ(fresh.GetError(), "Incorrect block length");
    EXPECT_FALSE(fresh.IsKeySet());

    CAES keyed;
    ASSERT_TRUE(keyed.SetKey(key.data(), key.data(), 24, 24));
    auto before = Crypt(keyed, Sequence(24), CAES::ECB, true);
    // The key length 16 is valid and only the block length 17 fails. Had SetKey stored anything
    // before that check, the next ciphertext would differ from the earlier one.
    EXPECT_FALSE(keyed.SetKey(key.data(), key.data(), 16, 17));
    EXPECT_EQ(Crypt(keyed, Sequence(24), CAES::ECB, true), before);
    // Zero is a multiple of 24 but is refused with the same message as 40, which leaves 16 bytes
    // over.
    EXPECT_FALSE(keyed.Encrypt(block, block, 0, CAES::ECB));
    EXPECT_STREQ(keyed.GetError(), "Data not multiple of Block Size");
    EXPECT_FALSE(keyed.Encrypt(block, block, 40, CAES::ECB));
    EXPECT_STREQ(keyed.GetError(), "Data not multiple of Block Size");
}

TEST(Aes, FixedKeyRoundTrip) {
    auto password = Sequence(24, 'a');
    uint8_t cipher[24], back[24];
    ASSERT_EQ(EncryptWithFixedKey(password.data(), cipher, 24), cipher);
    // Without this check, two helpers that merely copied their input would pass the round trip.
    EXPECT_NE(std::vector<uint8_t>(cipher, cipher + 24), password);
    ASSERT_EQ(DecryptWithFixedKey(cipher, back, 24), back);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 24), password);
    uint8_t wide[32] = {};
    EXPECT_EQ(EncryptWithFixedKey(wide, wide, 32), nullptr); // longer than the fixed key
    // Being shorter than the accepted 24 bytes isn't enough: 20 gives null as well.
    EXPECT_EQ(EncryptWithFixedKey(wide, wide, 20), nullptr);
    // This constructor leaves the object keyed with no call to SetKey, unlike the default one used
    // above.
    CAES constructed(24, 24);
    EXPECT_TRUE(constructed.IsKeySet());
}
