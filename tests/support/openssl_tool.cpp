/*
 * Runs a command line over temporary files and converts between bytes and hex text. The input goes
 * to one file, the tool runs through the shell, and the other file is read back as the result.
 */
#include "support/openssl_tool.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/temp_folder.h"

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that itself contains the
    // pattern is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

} // namespace

bool RunOpenssl(const std::string& command, const std::vector<uint8_t>& input,
                std::vector<uint8_t>* output) {
    TempFolder folder;
    if (folder.Path().empty())
        return false;
    const std::string in = folder.File("in");
    const std::string out = folder.File("out");
    {
        // The inner block closes the file, flushing the input to disk before the tool reads it.
        std::ofstream file(in, std::ios::binary);
        file.write(reinterpret_cast<const char*>(input.data()),
                   static_cast<std::streamsize>(input.size()));
    }
    std::string line =
        "openssl " + ReplaceAll(ReplaceAll(command, "IN", in), "OUT", out) + " 2>/dev/null";
    bool ok = std::system(line.c_str()) == 0;
    // On failure the caller's output keeps its old contents.
    if (ok) {
        std::ifstream file(out, std::ios::binary);
        output->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return ok;
}

std::string HexOf(const uint8_t* bytes, size_t length) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

std::string HexOf(const std::vector<uint8_t>& bytes) {
    return HexOf(bytes.data(), bytes.size());
}

std::vector<uint8_t> BytesOfHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    // An odd last digit is dropped: "abc" gives the single byte 0xab. Text that does not start
    // with a hex digit makes stoi throw.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}
