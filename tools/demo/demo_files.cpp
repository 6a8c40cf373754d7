/*
 * Reads and replaces whole files in binary mode, so line ends pass unchanged. New text goes to a
 * ".tmp" file beside the target, which is replaced only once the writing has succeeded.
 */
#include "demo_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

bool ReadDemoFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text->assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

bool WriteDemoFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushed first, so that an error in writing buffered text shows in the check below.
        out.flush();
        if (!out)
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

std::string SetDemoFileAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aside = path + ".bad";
    for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n)
        aside = path + ".bad." + std::to_string(n);
    fs::rename(path, aside, ec);
    return ec ? std::string() : aside;
}
