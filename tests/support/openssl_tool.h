#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Runs the openssl command-line tool as an independent reference. command is the argument text
// after "openssl", with "IN" and "OUT" standing for temporary input and output files.
bool RunOpenssl(const std::string& command, const std::vector<uint8_t>& input,
                std::vector<uint8_t>* output);

std::string HexOf(const uint8_t* bytes, size_t length);
std::string HexOf(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> BytesOfHex(const std::string& hex);
