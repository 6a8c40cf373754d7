#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/archive.h"
#include "files/mem_map_file.h"

// Writes archives in the format CDPak reads, with the same fixed values, for tests, fixtures and
// benchmarks. Names are stored as given (the reader lower-cases them); a name for the file
// manager carries the "data\" prefix, as in "data\\sprite\\a.spr".
class CArchiveWriter {
public:
    // One entry as it will be stored; tests may change any field before Assemble to build
    // damaged archives.
    struct Entry {
        std::string m_name;
        uint32_t m_compressedSize = 0;
        uint32_t m_alignedSize = 0;
        uint32_t m_realSize = 0;
        uint8_t m_flags = 0;       // the flag byte written into the table
        uint32_t m_dataOffset = 0; // written into the table
        uint32_t m_placedAt = 0;   // where the stored bytes really go (from the header's end)
        std::vector<uint8_t> m_stored;
    };

    // Versions 0x02xx write the compressed table, 0x0100 to 0x0103 the legacy one.
    explicit CArchiveWriter(uint32_t version = 0x0200) : m_version(version) {}

    // flags: PAK_FILE deflates; PAK_MIXED / PAK_HEADER scramble. A legacy table stores only the
    // flag byte given and scrambles by the name's extension, as the reader expects.
    void Add(std::string name, std::string_view bytes, uint8_t flags = PAK_FILE | PAK_MIXED);

    // The entries with their stored bytes and offsets laid out one after another.
    std::vector<Entry> Encode() const;
    // Header, stored bytes and table of the given entries.
    std::vector<uint8_t> Assemble(const std::vector<Entry>& entries) const;
    std::vector<uint8_t> Build() const { return Assemble(Encode()); }
    bool WriteTo(const std::string& path) const;

    // Header fields; the count field is derived from the entry count unless set.
    uint32_t m_version;
    uint32_t m_countBase = 0x1234;
    bool m_overrideCount = false;
    uint32_t m_countField = 0;

    // The flags a legacy table gives an entry of this name beyond its stored byte.
    static uint8_t LegacyExtensionFlags(std::string_view name);
    bool IsLegacy() const { return ((m_version >> 8) & 0xFF) == 0x01; }

private:
    struct Source {
        std::string m_name;
        std::string m_bytes;
        uint8_t m_flags;
    };
    std::vector<Source> m_sources;
};

// An archive image held in memory.
class CMemBytesFile : public CMemFile {
public:
    explicit CMemBytesFile(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    uint32_t GetSize() const override { return static_cast<uint32_t>(m_bytes.size()); }
    const uint8_t* GetView(uint32_t offset, uint32_t length) override {
        if (offset > m_bytes.size() || length > m_bytes.size() - offset)
            return nullptr;
        return m_bytes.data() + offset;
    }
    std::vector<uint8_t> m_bytes;
};

// The inverse of DescrambleMixed and DescrambleHeader (scrambling a block in place).
void ScrambleMixed(uint8_t* data, size_t n, int digits);
void ScrambleHeader(uint8_t* data, size_t n);

// zlib stream of bytes, as the archives store entries.
std::vector<uint8_t> Deflate(std::string_view bytes, int level = 6);

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
