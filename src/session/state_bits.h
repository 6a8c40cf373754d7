/*
 * Tests single bits of a 32-bit state word. The named functions each fix the bit number of one
 * shared template, counted from the lowest bit, so bit 11 is the mask 0x800.
 */
#pragma once
// The bit tests of an actor's or the own state word.

#include <cstdint>

// Looks at the whole word, including bits that have no named test here: 8 has only bit 3 set and
// isn't empty.
inline bool IsStateWordEmpty(uint32_t w) {
    return w == 0;
}
// N must be 0 to 31, as a shift by the full width is undefined. For 0x12, N = 4 shifts to 1 and
// gives true, while N = 2 shifts to 4, whose lowest bit is 0.
template <int N> bool IsStateBit(uint32_t w) {
    return (w >> N) & 1;
}
inline bool IsStateBit0(uint32_t w) {
    return IsStateBit<0>(w);
}
inline bool IsStateBit1(uint32_t w) {
    return IsStateBit<1>(w);
}
inline bool IsStateBit2(uint32_t w) {
    return IsStateBit<2>(w);
}
inline bool IsStateBit4(uint32_t w) {
    return IsStateBit<4>(w);
}
inline bool IsStateBit5(uint32_t w) {
    return IsStateBit<5>(w);
}
inline bool IsStateBit6(uint32_t w) {
    return IsStateBit<6>(w);
}
inline bool IsStateBit11(uint32_t w) {
    return IsStateBit<11>(w);
}
inline bool IsStateBit12(uint32_t w) {
    return IsStateBit<12>(w);
}
inline bool IsStateBit13(uint32_t w) {
    return IsStateBit<13>(w);
}
inline bool IsStateBit14(uint32_t w) {
    return IsStateBit<14>(w);
}
inline bool IsStateBit15(uint32_t w) {
    return IsStateBit<15>(w);
}
inline bool IsStateBit16(uint32_t w) {
    return IsStateBit<16>(w);
}
inline bool IsStateBit18(uint32_t w) {
    return IsStateBit<18>(w);
}
inline bool IsStateBit19(uint32_t w) {
    return IsStateBit<19>(w);
}
inline bool IsStateBit20(uint32_t w) {
    return IsStateBit<20>(w);
}
inline bool IsStateBit21(uint32_t w) {
    return IsStateBit<21>(w);
}
inline bool IsStateBit22(uint32_t w) {
    return IsStateBit<22>(w);
}
inline bool IsStateBit23(uint32_t w) {
    return IsStateBit<23>(w);
}
inline bool IsStateBit24(uint32_t w) {
    return IsStateBit<24>(w);
}
inline bool IsStateBit25(uint32_t w) {
    return IsStateBit<25>(w);
}
inline bool IsStateBit26(uint32_t w) {
    return IsStateBit<26>(w);
}
