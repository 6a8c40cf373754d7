#pragma once
// The places of the status icon column, and the column with every place free.

#include <array>
#include <cstdint>

inline constexpr int kStatusIconPlaces = 100;

constexpr std::array<int32_t, kStatusIconPlaces> FreeStatusIconPlaces() {
    std::array<int32_t, kStatusIconPlaces> places{};
    places.fill(-1);
    return places;
}
