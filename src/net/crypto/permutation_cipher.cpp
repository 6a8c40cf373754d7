#include "net/crypto/permutation_cipher.h"

#include <utility>

namespace {

// The byte generator of the key set-up: two banks of four permutations; output comes from the
// active bank while the inactive one is stirred, and the banks change after four tables.
struct ByteGenerator {
    uint8_t banks[2][4][256];
    int active = 0;
    int counter = 0;
    int tableCounter = 0;

    ByteGenerator(const uint8_t* key, int keyLength) {
        for (auto& bank : banks) {
            for (int number = 0; number < 4; ++number) {
                uint8_t* t = bank[number];
                for (int i = 0; i < 256; ++i) {
                    t[i] = static_cast<uint8_t>(i);
                }
                int b = keyLength & 0xFF;
                int j = 0;
                int s = 0;
                for (int pass = 0; pass < 8; ++pass) {
                    for (int l = 0; l < 256; ++l) {
                        b = (b + t[(s + l) & 0xFF] + key[j]) & 0xFF;
                        std::swap(t[l], t[b]);
                        j = (j + 1) % keyLength;
                    }
                    s += number;
                }
            }
        }
    }

    uint8_t Next() {
        auto& on = banks[active];
        auto& off = banks[active ^ 1];
        int y = on[0][counter] ^ tableCounter;
        int x = counter ^ on[1][y];
        int z = on[2][x];
        uint8_t out = static_cast<uint8_t>(x ^ on[3][y ^ z]);
        std::swap(off[tableCounter][counter], off[tableCounter][y ^ z]);
        if (++counter == 256) {
            counter = 0;
            if (++tableCounter == 4) {
                tableCounter = 0;
                active ^= 1;
            }
        }
        return out;
    }
};

void Feistel(uint8_t* bytes, int length, const PermutationContext* context, int* index);

// The round function: a function of its input, which it leaves unchanged.
void RoundFunction(const uint8_t* in, int length, uint8_t* out, const PermutationContext* context,
                   int* index) {
    if (length == 2) {
        const auto& t = context->tables;
        uint8_t a = in[0], b = in[1];
        b ^= t[*index][a];
        a ^= t[*index + 1][b];
        b ^= t[*index + 2][a];
        a ^= t[*index + 3][b];
        *index += 4;
        out[0] = a;
        out[1] = b;
        return;
    }
    for (int i = 0; i < length; ++i) {
        out[i] = in[i];
    }
    Feistel(out, length, context, index);
}

void XorRound(uint8_t* target, const uint8_t* source, int half, const PermutationContext* context,
              int* index) {
    uint8_t value[4];
    RoundFunction(source, half, value, context, index);
    for (int i = 0; i < half; ++i) {
        target[i] ^= value[i];
    }
}

void Feistel(uint8_t* bytes, int length, const PermutationContext* context, int* index) {
    int half = length / 2;
    uint8_t* left = bytes;
    uint8_t* right = bytes + half;
    XorRound(right, left, half, context, index);
    XorRound(left, right, half, context, index);
    XorRound(right, left, half, context, index);
    XorRound(left, right, half, context, index);
}

bool CanCrypt(const uint8_t* block, const PermutationContext* context) {
    return block != nullptr && context != nullptr &&
           (context->blockLength == 4 || context->blockLength == 8);
}

} // namespace

int PermutationSetKey(const uint8_t* key, int keyLength, PermutationContext* context,
                      int blockLength) {
    if (key == nullptr || context == nullptr || keyLength <= 0 || blockLength < 4 ||
        blockLength > 8) {
        return -1;
    }
    ByteGenerator generator(key, keyLength);
    context->blockLength = blockLength;
    context->tableCount = blockLength * blockLength;
    for (int n = 0; n < context->tableCount; ++n) {
        uint8_t* t = context->tables[n];
        for (int i = 0; i < 256; ++i) {
            t[i] = static_cast<uint8_t>(i);
        }
        for (int i = 0; i < 256; ++i) {
            std::swap(t[i], t[generator.Next()]);
        }
    }
    return 0;
}

int PermutationEncrypt(uint8_t* block, const PermutationContext* context) {
    if (!CanCrypt(block, context)) {
        return -1;
    }
    int index = 0;
    Feistel(block, context->blockLength, context, &index);
    return 0;
}

int PermutationDecrypt(uint8_t* block, const PermutationContext* context) {
    if (!CanCrypt(block, context)) {
        return -1;
    }
    int half = context->blockLength / 2;
    int quarter = context->tableCount / 4;
    uint8_t* left = block;
    uint8_t* right = block + half;
    int index = 3 * quarter;
    XorRound(left, right, half, context, &index);
    index = 2 * quarter;
    XorRound(right, left, half, context, &index);
    index = quarter;
    XorRound(left, right, half, context, &index);
    index = 0;
    XorRound(right, left, half, context, &index);
    return 0;
}
