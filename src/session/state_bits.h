#pragma once
// The bit tests of an actor's or the own state word. CGameSession inherits them, so they are
// called by its name.

#include <cstdint>

class CStateBits {
public:
    static bool IsStateWordEmpty(uint32_t w) { return w == 0; }
    template <int N> static bool IsStateBit(uint32_t w) { return (w >> N) & 1; }
    static bool IsStateBit0(uint32_t w) { return IsStateBit<0>(w); }
    static bool IsStateBit1(uint32_t w) { return IsStateBit<1>(w); }
    static bool IsStateBit2(uint32_t w) { return IsStateBit<2>(w); }
    static bool IsStateBit4(uint32_t w) { return IsStateBit<4>(w); }
    static bool IsStateBit5(uint32_t w) { return IsStateBit<5>(w); }
    static bool IsStateBit6(uint32_t w) { return IsStateBit<6>(w); }
    static bool IsStateBit11(uint32_t w) { return IsStateBit<11>(w); }
    static bool IsStateBit12(uint32_t w) { return IsStateBit<12>(w); }
    static bool IsStateBit13(uint32_t w) { return IsStateBit<13>(w); }
    static bool IsStateBit14(uint32_t w) { return IsStateBit<14>(w); }
    static bool IsStateBit15(uint32_t w) { return IsStateBit<15>(w); }
    static bool IsStateBit16(uint32_t w) { return IsStateBit<16>(w); }
    static bool IsStateBit18(uint32_t w) { return IsStateBit<18>(w); }
    static bool IsStateBit19(uint32_t w) { return IsStateBit<19>(w); }
    static bool IsStateBit20(uint32_t w) { return IsStateBit<20>(w); }
    static bool IsStateBit21(uint32_t w) { return IsStateBit<21>(w); }
    static bool IsStateBit22(uint32_t w) { return IsStateBit<22>(w); }
    static bool IsStateBit23(uint32_t w) { return IsStateBit<23>(w); }
    static bool IsStateBit24(uint32_t w) { return IsStateBit<24>(w); }
    static bool IsStateBit25(uint32_t w) { return IsStateBit<25>(w); }
    static bool IsStateBit26(uint32_t w) { return IsStateBit<26>(w); }
};
