/*
 * Compresses sixteen words into four by table-driven mixing of a working copy, using S-boxes built
 * at compile time. Each pass has its own two boxes and runs one round for each rotation.
 */
#include "net/snefru_compress.h"

#include "net/byte_order.h"

#include <array>

namespace {

// Sixteen S-boxes of 256 words from a fixed splitmix sequence, made at compile time.
constexpr std::array<std::array<uint32_t, 256>, 16> MakeSboxes() {
    std::array<std::array<uint32_t, 256>, 16> boxes{};
    uint64_t state = 0x536E656672754B31ull;
    for (auto& box : boxes) {
        for (auto& word : box) {
            // The state runs on from word to word and box to box, so changing the fill order or a
            // size alters the words that follow.
            state += 0x9E3779B97F4A7C15ull;
            uint64_t z = state;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
        }
    }
    return boxes;
}

constexpr auto kSboxes = MakeSboxes();
// These add up to 64, so every word is back in position after a pass, and each of its four byte
// positions has served once as the index.
constexpr int kRotations[4] = {16, 8, 16, 24};

} // namespace

void SnefruCompress(uint32_t out[4], const uint32_t in[16]) {
    uint32_t block[16];
    for (int i = 0; i < 16; ++i) {
        block[i] = in[i];
    }
    for (int pass = 0; pass < 8; ++pass) {
        for (int rotation : kRotations) {
            for (int i = 0; i < 16; ++i) {
                // Words 0 and 1 use the pass's first box, 2 and 3 its second, and so on in turn;
                // pass 7 uses boxes 14 and 15.
                const auto& box = kSboxes[static_cast<size_t>(2 * pass + ((i / 2) % 2))];
                uint32_t value = box[block[i] & 0xFF];
                // Neighbours change in place and wrap around (word 0 alters 15 and 1), so later
                // steps see earlier results and the order of i matters.
                block[(i + 15) & 15] ^= value;
                block[(i + 1) & 15] ^= value;
            }
            for (auto& word : block) {
                word = Rotr32(word, rotation);
            }
        }
    }
    for (int k = 0; k < 4; ++k) {
        out[k] = in[k] ^ block[15 - k];
    }
}
