/*
 * Rijndael for keys and blocks of 16, 24 or 32 bytes, with two helpers that run a single block
 * under the program's fixed key. SetKey has to succeed first: it expands the key into one set of
 * round keys for encryption and one for decryption, which the block functions then use with lookup
 * tables. Encrypt and Decrypt walk a buffer in whole blocks and add no padding. In the chained
 * modes they carry m_chain from block to block and on into the next call, so the order of calls on
 * one object matters.
 */
#include "net/crypto/aes.h"

#include "net/crypto/rijndael_tables.h"
#include "net/protocol_settings.h"

#include <cstring>

using namespace rijndael;

namespace {

constexpr auto& Te = kEncTables;
constexpr auto& Td = kDecTables;
constexpr auto& Tk = kKeyTables;

inline uint32_t Load(const uint8_t* p) {
    return Word(p[0], p[1], p[2], p[3]);
}

inline void Store(uint32_t w, uint8_t* p) {
    p[0] = static_cast<uint8_t>(w >> 24);
    p[1] = static_cast<uint8_t>(w >> 16);
    p[2] = static_cast<uint8_t>(w >> 8);
    p[3] = static_cast<uint8_t>(w);
}

// Bytes are counted from the top, as Store writes them: of 0x11223344, byte 0 is 0x11 and byte 3
// is 0x44.
inline uint8_t B(uint32_t w, int byte) {
    return static_cast<uint8_t>(w >> (24 - 8 * byte));
}

// Column offsets of ShiftRows for rows 1, 2, 3 by block columns (4, 6, 8).
int ShiftOf(int columns, int row) {
    static const int kShifts[3][3] = {{1, 2, 3}, {1, 2, 3}, {1, 3, 4}};
    return kShifts[columns == 4 ? 0 : columns == 6 ? 1 : 2][row - 1];
}

} // namespace

CAES::CAES(int keyLength, int blockSize) {
    const FixedBlockCipherSettings& fixed = GetFixedBlockCipherSettings();
    // SetKey takes bare pointers and reads as many bytes as the lengths say, so the lengths are
    // held against the arrays' sizes here.
    if (keyLength <= static_cast<int>(fixed.key.size()) &&
        blockSize <= static_cast<int>(fixed.chain.size())) {
        SetKey(fixed.key.data(), fixed.chain.data(), keyLength, blockSize);
    } else {
        Fail(keyLength > 24 ? kIncorrectKeyLength : kIncorrectBlockLength);
    }
}

CAES::~CAES() = default;

// Returns false so that a caller can report and leave in one statement. Only the pointer is kept,
// so the text must outlive the object.
bool CAES::Fail(const char* error) {
    m_error = error;
    return false;
}

// All checks come before the first change to the key state, so a refused call leaves an earlier
// key and chain in use and alters only m_error.
bool CAES::SetKey(const uint8_t* key, const uint8_t* chain, int keyLength, int blockSize) {
    if (key == nullptr) {
        return Fail(kEmptyKey);
    }
    if (keyLength != 16 && keyLength != 24 && keyLength != 32) {
        return Fail(kIncorrectKeyLength);
    }
    if (blockSize != 16 && blockSize != 24 && blockSize != 32) {
        return Fail(kIncorrectBlockLength);
    }
    m_keyLength = keyLength;
    m_blockSize = blockSize;
    // The whole array is cleared first: a null chain then means a chain of zeros, and a block
    // shorter than 32 bytes leaves no remains of an earlier one behind it.
    std::memset(m_initialChain, 0, sizeof m_initialChain);
    if (chain != nullptr) {
        std::memcpy(m_initialChain, chain, static_cast<size_t>(blockSize));
    }
    std::memcpy(m_chain, m_initialChain, sizeof m_chain);

    int nk = keyLength / 4;
    int nb = blockSize / 4;
    // The longer of key and block decides: 16 and 16 bytes give 4 + 6 = 10 rounds, a 32-byte key
    // with a 16-byte block gives 8 + 6 = 14.
    m_rounds = (nk > nb ? nk : nb) + 6;
    std::memset(m_ke, 0, sizeof m_ke);
    std::memset(m_kd, 0, sizeof m_kd);

    uint32_t tk[8] = {};
    for (int j = 0; j < nk; ++j) {
        tk[j] = Load(key + 4 * j);
    }
    // One round key more than there are rounds, each as wide as a block: 11 * 4 = 44 words for a
    // 16-byte key and block.
    const int total = (m_rounds + 1) * nb;
    int t = 0;
    // Lays the current key words out in sequence, and in m_kd with the rounds reversed. With 10
    // rounds and 4 columns, word 5 goes to m_ke[1][1] and m_kd[9][1]. The test on t stops the last
    // group partway when fewer than nk words are still wanted.
    auto place = [&] {
        for (int j = 0; j < nk && t < total; ++j, ++t) {
            m_ke[t / nb][t % nb] = tk[j];
            m_kd[m_rounds - t / nb][t % nb] = tk[j];
        }
    };
    place();
    int rcon = 0;
    while (t < total) {
        uint32_t tt = tk[nk - 1];
        // The last word is rotated by one byte (order 1, 2, 3, 0), substituted, and given the
        // round constant in its top byte.
        tk[0] ^= Word(kSbox[B(tt, 1)], kSbox[B(tt, 2)], kSbox[B(tt, 3)], kSbox[B(tt, 0)]) ^
                 (static_cast<uint32_t>(kRoundConstants[static_cast<size_t>(rcon++)]) << 24);
        if (nk != 8) {
            for (int j = 1; j < nk; ++j) {
                tk[j] ^= tk[j - 1];
            }
        } else {
            for (int j = 1; j < 4; ++j) {
                tk[j] ^= tk[j - 1];
            }
            tt = tk[3];
            // A 32-byte key has one more substitution halfway through its eight words, this time
            // without rotation or constant.
            tk[4] ^= Word(kSbox[B(tt, 0)], kSbox[B(tt, 1)], kSbox[B(tt, 2)], kSbox[B(tt, 3)]);
            for (int j = 5; j < 8; ++j) {
                tk[j] ^= tk[j - 1];
            }
        }
        place();
    }
    // The inner decryption keys are transformed because the decryption rounds add the key after
    // the Td lookups, which have already mixed the columns. The first and last keys meet no mixing
    // and stay as they are.
    for (int r = 1; r < m_rounds; ++r) {
        for (int j = 0; j < nb; ++j) {
            uint32_t w = m_kd[r][j];
            m_kd[r][j] = Tk[0][B(w, 0)] ^ Tk[1][B(w, 1)] ^ Tk[2][B(w, 2)] ^ Tk[3][B(w, 3)];
        }
    }
    m_keySet = true;
    m_error = nullptr;
    return true;
}

void CAES::EncryptBlock128(const uint8_t* in, uint8_t* out) {
    uint32_t t0 = Load(in) ^ m_ke[0][0];
    uint32_t t1 = Load(in + 4) ^ m_ke[0][1];
    uint32_t t2 = Load(in + 8) ^ m_ke[0][2];
    uint32_t t3 = Load(in + 12) ^ m_ke[0][3];
    for (int r = 1; r < m_rounds; ++r) {
        const uint32_t* k = m_ke[r];
        // Each lookup substitutes and mixes one byte, and the stepping from t0 to t3 is the row
        // shift. All four results need the old words, hence the separate a0 to a3.
        uint32_t a0 = Te[0][B(t0, 0)] ^ Te[1][B(t1, 1)] ^ Te[2][B(t2, 2)] ^ Te[3][B(t3, 3)] ^ k[0];
        uint32_t a1 = Te[0][B(t1, 0)] ^ Te[1][B(t2, 1)] ^ Te[2][B(t3, 2)] ^ Te[3][B(t0, 3)] ^ k[1];
        uint32_t a2 = Te[0][B(t2, 0)] ^ Te[1][B(t3, 1)] ^ Te[2][B(t0, 2)] ^ Te[3][B(t1, 3)] ^ k[2];
        uint32_t a3 = Te[0][B(t3, 0)] ^ Te[1][B(t0, 1)] ^ Te[2][B(t1, 2)] ^ Te[3][B(t2, 3)] ^ k[3];
        t0 = a0;
        t1 = a1;
        t2 = a2;
        t3 = a3;
    }
    const uint32_t* k = m_ke[m_rounds];
    const uint32_t t[4] = {t0, t1, t2, t3};
    for (int i = 0; i < 4; ++i) {
        // The last round has no column mixing, so it uses the plain S-box rather than the tables.
        uint32_t w = Word(kSbox[B(t[i], 0)], kSbox[B(t[(i + 1) & 3], 1)],
                          kSbox[B(t[(i + 2) & 3], 2)], kSbox[B(t[(i + 3) & 3], 3)]);
        Store(w ^ k[i], out + 4 * i);
    }
}

void CAES::DecryptBlock128(const uint8_t* in, uint8_t* out) {
    uint32_t t0 = Load(in) ^ m_kd[0][0];
    uint32_t t1 = Load(in + 4) ^ m_kd[0][1];
    uint32_t t2 = Load(in + 8) ^ m_kd[0][2];
    uint32_t t3 = Load(in + 12) ^ m_kd[0][3];
    for (int r = 1; r < m_rounds; ++r) {
        const uint32_t* k = m_kd[r];
        // The rows shift the other way here, so the words are taken in the order t0, t3, t2, t1.
        uint32_t a0 = Td[0][B(t0, 0)] ^ Td[1][B(t3, 1)] ^ Td[2][B(t2, 2)] ^ Td[3][B(t1, 3)] ^ k[0];
        uint32_t a1 = Td[0][B(t1, 0)] ^ Td[1][B(t0, 1)] ^ Td[2][B(t3, 2)] ^ Td[3][B(t2, 3)] ^ k[1];
        uint32_t a2 = Td[0][B(t2, 0)] ^ Td[1][B(t1, 1)] ^ Td[2][B(t0, 2)] ^ Td[3][B(t3, 3)] ^ k[2];
        uint32_t a3 = Td[0][B(t3, 0)] ^ Td[1][B(t2, 1)] ^ Td[2][B(t1, 2)] ^ Td[3][B(t0, 3)] ^ k[3];
        t0 = a0;
        t1 = a1;
        t2 = a2;
        t3 = a3;
    }
    const uint32_t* k = m_kd[m_rounds];
    const uint32_t t[4] = {t0, t1, t2, t3};
    for (int i = 0; i < 4; ++i) {
        uint32_t w = Word(kInvSbox[B(t[i], 0)], kInvSbox[B(t[(i + 3) & 3], 1)],
                          kInvSbox[B(t[(i + 2) & 3], 2)], kInvSbox[B(t[(i + 1) & 3], 3)]);
        Store(w ^ k[i], out + 4 * i);
    }
}

// The same rounds as EncryptBlock128 with the column count and row shifts as variables;
// EncryptBlock sends 24- and 32-byte blocks here.
void CAES::EncryptGeneral(const uint8_t* in, uint8_t* out) {
    const int nb = m_blockSize / 4;
    const int s1 = ShiftOf(nb, 1), s2 = ShiftOf(nb, 2), s3 = ShiftOf(nb, 3);
    uint32_t t[8], a[8];
    for (int i = 0; i < nb; ++i) {
        t[i] = Load(in + 4 * i) ^ m_ke[0][i];
    }
    for (int r = 1; r < m_rounds; ++r) {
        for (int i = 0; i < nb; ++i) {
            a[i] = Te[0][B(t[i], 0)] ^ Te[1][B(t[(i + s1) % nb], 1)] ^
                   Te[2][B(t[(i + s2) % nb], 2)] ^ Te[3][B(t[(i + s3) % nb], 3)] ^ m_ke[r][i];
        }
        std::memcpy(t, a, sizeof(uint32_t) * static_cast<size_t>(nb));
    }
    for (int i = 0; i < nb; ++i) {
        uint32_t w = Word(kSbox[B(t[i], 0)], kSbox[B(t[(i + s1) % nb], 1)],
                          kSbox[B(t[(i + s2) % nb], 2)], kSbox[B(t[(i + s3) % nb], 3)]);
        Store(w ^ m_ke[m_rounds][i], out + 4 * i);
    }
}

void CAES::DecryptGeneral(const uint8_t* in, uint8_t* out) {
    const int nb = m_blockSize / 4;
    // Shifting back by s equals shifting forward by nb - s, which keeps the indexes below from
    // going negative: for 6 columns the shifts 1, 2, 3 become 5, 4, 3.
    const int s1 = nb - ShiftOf(nb, 1), s2 = nb - ShiftOf(nb, 2), s3 = nb - ShiftOf(nb, 3);
    uint32_t t[8], a[8];
    for (int i = 0; i < nb; ++i) {
        t[i] = Load(in + 4 * i) ^ m_kd[0][i];
    }
    for (int r = 1; r < m_rounds; ++r) {
        for (int i = 0; i < nb; ++i) {
            a[i] = Td[0][B(t[i], 0)] ^ Td[1][B(t[(i + s1) % nb], 1)] ^
                   Td[2][B(t[(i + s2) % nb], 2)] ^ Td[3][B(t[(i + s3) % nb], 3)] ^ m_kd[r][i];
        }
        std::memcpy(t, a, sizeof(uint32_t) * static_cast<size_t>(nb));
    }
    for (int i = 0; i < nb; ++i) {
        uint32_t w = Word(kInvSbox[B(t[i], 0)], kInvSbox[B(t[(i + s1) % nb], 1)],
                          kInvSbox[B(t[(i + s2) % nb], 2)], kInvSbox[B(t[(i + s3) % nb], 3)]);
        Store(w ^ m_kd[m_rounds][i], out + 4 * i);
    }
}

bool CAES::EncryptBlock(const uint8_t* in, uint8_t* out) {
    if (!m_keySet) {
        return Fail(kNotInitialized);
    }
    if (m_blockSize == 16) {
        EncryptBlock128(in, out);
    } else {
        EncryptGeneral(in, out);
    }
    return true;
}

bool CAES::DecryptBlock(const uint8_t* in, uint8_t* out) {
    if (!m_keySet) {
        return Fail(kNotInitialized);
    }
    if (m_blockSize == 16) {
        DecryptBlock128(in, out);
    } else {
        DecryptGeneral(in, out);
    }
    return true;
}

bool CAES::XorBlock(uint8_t* buffer, const uint8_t* other) {
    if (!m_keySet) {
        return Fail(kNotInitialized);
    }
    for (int i = 0; i < m_blockSize; ++i) {
        buffer[i] ^= other[i];
    }
    return true;
}

// A mode other than CBC or CFB treats each block on its own and leaves m_chain alone. With 16-byte
// blocks a length of 32 is two blocks, while 0 or 20 is refused before anything is written.
bool CAES::Encrypt(const uint8_t* in, uint8_t* out, int length, int mode) {
    if (!m_keySet) {
        return Fail(kNotInitialized);
    }
    if (length <= 0 || length % m_blockSize != 0) {
        return Fail(kNotMultiple);
    }
    const size_t bs = static_cast<size_t>(m_blockSize);
    uint8_t block[32];
    for (int offset = 0; offset < length; offset += m_blockSize) {
        const uint8_t* src = in + offset;
        uint8_t* dst = out + offset;
        if (mode == CBC) {
            // The source is folded into the chain before dst is written, so encrypting in place
            // works.
            XorBlock(m_chain, src);
            EncryptBlock(m_chain, dst);
            std::memcpy(m_chain, dst, bs);
        } else if (mode == CFB) {
            // The encrypted chain serves as a mask over the source, and the resulting cipher block
            // becomes the next chain.
            EncryptBlock(m_chain, block);
            XorBlock(block, src);
            std::memcpy(dst, block, bs);
            std::memcpy(m_chain, block, bs);
        } else {
            EncryptBlock(src, dst);
        }
    }
    return true;
}

bool CAES::Decrypt(const uint8_t* in, uint8_t* out, int length, int mode) {
    if (!m_keySet) {
        return Fail(kNotInitialized);
    }
    if (length <= 0 || length % m_blockSize != 0) {
        return Fail(kNotMultiple);
    }
    const size_t bs = static_cast<size_t>(m_blockSize);
    uint8_t block[32];
    uint8_t cipher[32];
    for (int offset = 0; offset < length; offset += m_blockSize) {
        const uint8_t* src = in + offset;
        uint8_t* dst = out + offset;
        // Keep the cipher block: in and out may be the same buffer.
        std::memcpy(cipher, src, bs);
        if (mode == CBC) {
            DecryptBlock(cipher, block);
            XorBlock(block, m_chain);
            std::memcpy(dst, block, bs);
            // The next block needs this cipher block, not the plain text, and src may already have
            // been overwritten through dst.
            std::memcpy(m_chain, cipher, bs);
        } else if (mode == CFB) {
            // Decryption also encrypts the chain, since it must produce the same mask that Encrypt
            // laid over the text.
            EncryptBlock(m_chain, block);
            XorBlock(block, cipher);
            std::memcpy(dst, block, bs);
            std::memcpy(m_chain, cipher, bs);
        } else {
            DecryptBlock(cipher, dst);
        }
    }
    return true;
}

namespace {

// The length serves as both key and block size, so only 16, 24 or 32 can succeed, and exactly one
// block is processed. A null result means failure, with out untouched.
uint8_t* RunFixedKey(const uint8_t* in, uint8_t* out, int length, bool encrypt) {
    const FixedBlockCipherSettings& fixed = GetFixedBlockCipherSettings();
    if (in == nullptr || out == nullptr || length > static_cast<int>(fixed.key.size())) {
        return nullptr;
    }
    CAES aes;
    if (!aes.SetKey(fixed.key.data(), fixed.chain.data(), length, length)) {
        return nullptr;
    }
    // Large enough for the longest block SetKey accepts. Working here means out is written only
    // after success.
    uint8_t work[32] = {};
    bool ok = encrypt ? aes.Encrypt(in, work, length, CAES::ECB)
                      : aes.Decrypt(in, work, length, CAES::ECB);
    if (!ok) {
        return nullptr;
    }
    std::memcpy(out, work, static_cast<size_t>(length));
    return out;
}

} // namespace

uint8_t* EncryptWithFixedKey(const uint8_t* in, uint8_t* out, int length) {
    return RunFixedKey(in, out, length, true);
}

// Undoes EncryptWithFixedKey when given the same length; another length would select a different
// key size and block size.
uint8_t* DecryptWithFixedKey(const uint8_t* in, uint8_t* out, int length) {
    return RunFixedKey(in, out, length, false);
}
