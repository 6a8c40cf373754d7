// Compound documents from arbitrary bytes: a file either opens whole or is refused, and every
// stream of one that opens reads within its chain; a write into it keeps it readable and leaves
// every other stream as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tables/compound/compound_document.h"

namespace {

std::string ScratchPath() {
    return "/tmp/gc_compound_fuzz_" + std::to_string(::getpid()) + ".cfb";
}

// Every stream that reads, by its path.
std::map<std::u16string, std::vector<uint8_t>> ReadEverything(CompoundDocument& doc) {
    std::map<std::u16string, std::vector<uint8_t>> streams;
    std::vector<std::u16string> pending{u"\\"};
    size_t visited = 0;
    while (!pending.empty() && visited++ < 256) {
        std::u16string storage = pending.back();
        pending.pop_back();
        std::vector<std::u16string> names;
        if (doc.ListDirectory(names, storage) != 1)
            continue;
        for (const std::u16string& name : names) {
            std::u16string path = storage == u"\\" ? u"\\" + name : storage + u"\\" + name;
            std::vector<uint8_t> bytes;
            uint32_t size = 0;
            if (doc.ReadFile(path, bytes) == 1) {
                if (doc.FileSize(path, size) != 1 || size != bytes.size())
                    __builtin_trap();
                streams[path] = std::move(bytes);
            } else {
                pending.push_back(path);
            }
        }
    }
    return streams;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = ScratchPath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    CompoundDocument doc;
    if (doc.Open(path, BlockFile::kRead | BlockFile::kWrite)) {
        std::map<std::u16string, std::vector<uint8_t>> before = ReadEverything(doc);
        std::vector<uint8_t> bytes(size % 5000, 0x5A);
        doc.MakeFile(std::string("Workbook"));
        if (doc.WriteFile(std::string("Workbook"), bytes, bytes.size()) == 1) {
            std::vector<uint8_t> back;
            if (doc.ReadFile(std::string("Workbook"), back) != 1 || back != bytes)
                __builtin_trap();
            // The write changes no other stream.
            before.erase(u"\\Workbook");
            for (const auto& [stream, kept] : before) {
                std::vector<uint8_t> again;
                if (doc.ReadFile(stream, again) != 1 || again != kept)
                    __builtin_trap();
            }
        }
        doc.Close();
    }
    std::remove(path.c_str());
    return 0;
}
