/*
 * Compresses sixteen words to four by letting the low byte of each word pick an S-box entry that
 * is mixed into both neighbours, then rotating all words so that another byte comes low. The two
 * public functions run the same steps over the same compile-time boxes, one on an array and one on
 * locals, so a change to one has to be repeated in the other. Neither keeps state between calls.
 */
#include "net/crypto/snefru_compress.h"

#include "net/crypto/byte_order.h"

#include <array>

namespace {

// Sixteen S-boxes of 256 words from a fixed splitmix sequence, made at compile time.
constexpr std::array<std::array<uint32_t, 256>, 16> MakeSboxes() {
    std::array<std::array<uint32_t, 256>, 16> boxes{};
    uint64_t state = 0x536E656672754B31ull;
    for (auto& box : boxes) {
        for (auto& word : box) {
            // The state advances once per word, box after box, so changing the fill order or the
            // constants changes every digest.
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
// The low byte position is original byte 0, then 2, 3 and 1 over the four rounds, so each byte
// position serves as index once per pass. The rotations add up to 64, which brings the words back
// into alignment.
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
                // Each pass owns two boxes, switched every two words: in pass 3, words 0 and 1 use
                // box 6, words 2 and 3 use box 7.
                const auto& box = kSboxes[static_cast<size_t>(2 * pass + ((i / 2) % 2))];
                uint32_t value = box[block[i] & 0xFF];
                // The steps are sequential: word i + 1 is changed here before its own low byte is
                // read. The mask wraps the neighbours, so word 0 changes words 15 and 1.
                block[(i + 15) & 15] ^= value;
                block[(i + 1) & 15] ^= value;
            }
            for (auto& word : block) {
                word = Rotr32(word, rotation);
            }
        }
    }
    // The input is mixed in again, against the last four words in reverse order.
    for (int k = 0; k < 4; ++k) {
        out[k] = in[k] ^ block[15 - k];
    }
}

namespace {

// One S-box step on word i: its low byte selects the entry mixed into both neighbours.
inline void Step(const std::array<uint32_t, 256>& box, uint32_t word, uint32_t& before,
                 uint32_t& after) {
    uint32_t value = box[word & 0xFF];
    before ^= value;
    after ^= value;
}

} // namespace

void SnefruCompressLocals(uint32_t out[4], const uint32_t in[16]) {
    uint32_t w0 = in[0], w1 = in[1], w2 = in[2], w3 = in[3], w4 = in[4], w5 = in[5], w6 = in[6],
             w7 = in[7], w8 = in[8], w9 = in[9], w10 = in[10], w11 = in[11], w12 = in[12],
             w13 = in[13], w14 = in[14], w15 = in[15];
    for (int pass = 0; pass < 8; ++pass) {
        const auto& even = kSboxes[static_cast<size_t>(2 * pass)];
        const auto& odd = kSboxes[static_cast<size_t>(2 * pass + 1)];
        for (int rotation : kRotations) {
            // The order of these calls matters, as each step reads a word the previous step has
            // just changed.
            Step(even, w0, w15, w1);
            Step(even, w1, w0, w2);
            Step(odd, w2, w1, w3);
            Step(odd, w3, w2, w4);
            Step(even, w4, w3, w5);
            Step(even, w5, w4, w6);
            Step(odd, w6, w5, w7);
            Step(odd, w7, w6, w8);
            Step(even, w8, w7, w9);
            Step(even, w9, w8, w10);
            Step(odd, w10, w9, w11);
            Step(odd, w11, w10, w12);
            Step(even, w12, w11, w13);
            Step(even, w13, w12, w14);
            Step(odd, w14, w13, w15);
            Step(odd, w15, w14, w0);
            for (uint32_t* w : {&w0, &w1, &w2, &w3, &w4, &w5, &w6, &w7, &w8, &w9, &w10, &w11, &w12,
                                &w13, &w14, &w15}) {
                *w = Rotr32(*w, rotation);
            }
        }
    }
    out[0] = in[0] ^ w15;
    out[1] = in[1] ^ w14;
    out[2] = in[2] ^ w13;
    out[3] = in[3] ^ w12;
}
