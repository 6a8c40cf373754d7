#pragma once
// The fixed header of a Bink movie file, enough for the movie layer to open it.

#include <cstdint>
#include <string>

std::string BinkHeader(uint32_t frames, uint32_t width, uint32_t height, uint32_t rateNum,
                       uint32_t rateDen, const char* signature = "BIKi");
