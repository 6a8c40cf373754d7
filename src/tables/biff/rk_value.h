#pragma once

#include <cstdint>

// The 32-bit RK number form of BIFF8: bit 0 divides by 100, bit 1 selects a 30-bit integer,
// otherwise the bits are the top of a double.
namespace YExcel {

// The whole set of RK conversions; the sheet reader needs only some of them (tests the rest).
bool RkIsInteger(uint32_t rk);
bool RkIsDouble(uint32_t rk);
double DoubleFromRk(uint32_t rk);
int32_t IntegerFromRk(uint32_t rk);
uint32_t RkFromDouble(double x);
// v must lie in -536870912 to 536870911.
uint32_t RkFromInteger(int32_t v);

} // namespace YExcel
