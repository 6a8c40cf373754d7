// Archives from arbitrary bytes, held in a copy that ends exactly at the input's last byte:
// open, find every entry by its name and read it whole.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "files/archive.h"
#include "files/mem_map_file.h"

namespace {

class FuzzMemFile : public CMemFile {
public:
    FuzzMemFile(const uint8_t* data, size_t size)
        : m_bytes(new uint8_t[size ? size : 1]), m_size(uint32_t(size)) {
        if (size)
            std::memcpy(m_bytes.get(), data, size);
    }
    uint32_t GetSize() const override { return m_size; }
    const uint8_t* GetView(uint32_t offset, uint32_t length) override {
        if (offset > m_size || length > m_size - offset)
            return nullptr;
        return m_bytes.get() + offset;
    }

private:
    std::unique_ptr<uint8_t[]> m_bytes; // exactly the input: a read past it is caught
    uint32_t m_size;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX)
        return 0;
    FuzzMemFile file(data, size);
    CDPak pak;
    if (!pak.Open(&file))
        return 0;
    std::vector<uint8_t> out;
    for (const PakEntry& listed : pak.GetEntries()) {
        PakEntry entry;
        if (!pak.Find(listed.m_name, &entry))
            __builtin_trap();
        // A real size far beyond what the file could inflate to gets a buffer too small for it,
        // which Read must refuse without writing.
        const bool plausible = entry.m_realSize <= uint64_t(size) * 1100 + 4096;
        out.assign(plausible ? entry.m_realSize : 1, 0);
        if (pak.Read(entry, out.data(), out.size()) && !plausible && entry.m_realSize > 1)
            __builtin_trap();
    }
    return 0;
}
