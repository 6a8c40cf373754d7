/*
 * Builds a whole archive image in memory from the sources added to the writer. Encode turns each
 * source into an entry, deflating, padding and scrambling its bytes as the flags ask, and Assemble
 * then joins header, stored bytes and table. Assemble writes the entries' sizes, flags and offsets
 * as it finds them, so changes made between the two calls reach the image. m_version selects the
 * scrambling rule in Encode and the table layout in Assemble, so it must stay the same across
 * both.
 */
#include "support/archive_writer.h"

#include <cstring>
#include <fstream>
#include <zlib.h>

#include "files/archive_format.h"
#include "files/des_block.h"
#include "files/hashed_name.h"

namespace af = archive_format;

namespace {
// Appends the least significant byte first: 0x0200 becomes 00 02 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Overwrites four bytes in place, so out must already reach at + 4.
void SetU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint8_t SwapNibbles(uint8_t b) {
    return static_cast<uint8_t>((b << 4) | (b >> 4));
}

// Works from a copy because the bytes land in permuted order and would otherwise overwrite ones
// still to be read. Byte 7 keeps its place and is replaced through the substitution table.
void UnshuffleBlock(uint8_t* block) {
    uint8_t plain[8];
    std::memcpy(plain, block, 8);
    for (int i = 0; i < 7; ++i)
        block[af::kShuffleOrder[i]] = plain[i];
    block[7] = af::kSubstitution[plain[7]];
}
} // namespace

std::vector<uint8_t> Deflate(std::string_view bytes, int level) {
    // compressBound gives the worst-case size; compress2 then replaces length with the size really
    // used, to which the buffer is cut.
    uLongf length = compressBound(bytes.size());
    std::vector<uint8_t> out(length);
    compress2(out.data(), &length, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(),
              level);
    out.resize(length);
    return out;
}

// Handles whole 8-byte blocks only, so a tail shorter than that stays as it was. digits must be
// the digit count of the unpadded compressed size, as Encode passes it.
void ScrambleMixed(uint8_t* data, size_t n, int digits) {
    size_t cycle = static_cast<size_t>(MixedCycle(digits));
    int counter = 0;
    for (size_t i = 0; i < n / 8; ++i) {
        uint8_t* block = data + 8 * i;
        if (i < af::kScrambledLeadBlocks || i % cycle == 0) {
            DesBlock(block);
        } else if (counter != 7) {
            // Only blocks that miss the DES branch advance the counter. Seven of them pass
            // unchanged before the first unshuffled one; since the counter restarts at 1, six pass
            // before each later one.
            ++counter;
        } else {
            UnshuffleBlock(block);
            counter = 1;
        }
    }
}

void ScrambleHeader(uint8_t* data, size_t n) {
    for (size_t i = 0; i < n / 8 && i < af::kScrambledLeadBlocks; ++i)
        DesBlock(data + 8 * i);
}

// Only the text from the last dot counts, so "a.gat.bmp" is judged as ".bmp" and gets PAK_MIXED,
// as does a name with no dot.
uint8_t CArchiveWriter::LegacyExtensionFlags(std::string_view name) {
    size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        std::string ext(name.substr(dot));
        LowerAscii(ext);
        if (ext == ".gnd" || ext == ".gat" || ext == ".act" || ext == ".str")
            return PAK_HEADER;
    }
    return PAK_MIXED;
}

void CArchiveWriter::Add(std::string name, std::string_view bytes, uint8_t flags) {
    m_sources.push_back({std::move(name), std::string(bytes), flags});
}

std::vector<CArchiveWriter::Entry> CArchiveWriter::Encode() const {
    std::vector<Entry> entries;
    uint32_t offset = 0;
    for (const Source& source : m_sources) {
        Entry entry;
        entry.m_name = source.m_name;
        entry.m_flags = source.m_flags;
        // The extension's flags steer only the encoding here; the table still receives the
        // source's own flag byte.
        uint8_t effective =
            IsLegacy() ? source.m_flags | LegacyExtensionFlags(source.m_name) : source.m_flags;
        if (effective & PAK_FILE)
            entry.m_stored = Deflate(source.m_bytes);
        else
            entry.m_stored.assign(source.m_bytes.begin(), source.m_bytes.end());
        entry.m_realSize = static_cast<uint32_t>(source.m_bytes.size());
        entry.m_compressedSize = static_cast<uint32_t>(entry.m_stored.size());
        // Rounds up to a multiple of eight: 13 becomes 16, while 16 and 0 stay as they are.
        entry.m_alignedSize = (entry.m_compressedSize + 7) & ~7u;
        // The padding must come before the scrambling, which would otherwise leave an incomplete
        // last block untouched.
        entry.m_stored.resize(entry.m_alignedSize, 0);
        // PAK_MIXED is tested first and so wins when both scramble flags are set.
        if (effective & PAK_MIXED)
            ScrambleMixed(entry.m_stored.data(), entry.m_alignedSize,
                          DecimalDigits(entry.m_compressedSize));
        else if (effective & PAK_HEADER)
            ScrambleHeader(entry.m_stored.data(), entry.m_alignedSize);
        entry.m_dataOffset = offset;
        entry.m_placedAt = offset;
        offset += entry.m_alignedSize;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<uint8_t> CArchiveWriter::Assemble(const std::vector<Entry>& entries) const {
    std::vector<uint8_t> out(af::kHeaderSize, 0);
    std::memcpy(out.data(), af::kMagic, sizeof af::kMagic);
    for (const Entry& entry : entries) {
        size_t at = af::kHeaderSize + entry.m_placedAt;
        // Grows the image only when an entry ends beyond it, so entries may be placed in any
        // order. Gaps read as zero, and where two overlap the later one wins.
        if (out.size() < at + entry.m_stored.size())
            out.resize(at + entry.m_stored.size(), 0);
        if (!entry.m_stored.empty())
            std::memcpy(out.data() + at, entry.m_stored.data(), entry.m_stored.size());
    }
    // Must be taken before the table is appended. It counts from the header's end: one 16-byte
    // entry placed at 0 gives 16.
    uint32_t tableOffset = static_cast<uint32_t>(out.size() - af::kHeaderSize);

    std::vector<uint8_t> table;
    for (const Entry& entry : entries) {
        if (IsLegacy()) {
            std::vector<uint8_t> field;
            if (m_version == 0x0100) {
                for (char c : entry.m_name)
                    field.push_back(SwapNibbles(static_cast<uint8_t>(c)));
                field.push_back(0);
            } else {
                std::vector<uint8_t> name(entry.m_name.begin(), entry.m_name.end());
                name.push_back(0);
                // The zero terminator is counted before rounding: a 7-character name fills one
                // block, an 8-character name takes two.
                name.resize((name.size() + 7) & ~size_t{7}, 0);
                for (size_t i = 0; i < name.size(); i += 8)
                    DesBlock(name.data() + i);
                field.assign(af::kLegacyNameLead, 0x5A);
                // Nibbles are swapped after the DES pass, so decoding has to swap them back first.
                for (uint8_t b : name)
                    field.push_back(SwapNibbles(b));
                field.insert(field.end(), af::kLegacyNameTail, 0xA5);
            }
            PutU32(table, static_cast<uint32_t>(field.size()));
            table.insert(table.end(), field.begin(), field.end());
            // The compressed size is stored as a sum with the real size, so it can be recovered
            // only with the real size written further on in the same row.
            PutU32(table, entry.m_compressedSize + entry.m_realSize + af::kLegacyCompressedOffset);
            PutU32(table, entry.m_alignedSize + af::kLegacyAlignedOffset);
        } else {
            table.insert(table.end(), entry.m_name.begin(), entry.m_name.end());
            table.push_back(0);
            PutU32(table, entry.m_compressedSize);
            PutU32(table, entry.m_alignedSize);
        }
        PutU32(table, entry.m_realSize);
        table.push_back(entry.m_flags);
        PutU32(table, entry.m_dataOffset);
    }
    if (IsLegacy()) {
        out.insert(out.end(), table.begin(), table.end());
    } else {
        std::vector<uint8_t> packed =
            Deflate(std::string_view(reinterpret_cast<const char*>(table.data()), table.size()));
        // The packed size comes before the unpacked one; the legacy table has neither.
        PutU32(out, static_cast<uint32_t>(packed.size()));
        PutU32(out, static_cast<uint32_t>(table.size()));
        out.insert(out.end(), packed.begin(), packed.end());
    }

    uint32_t count = static_cast<uint32_t>(entries.size());
    SetU32(out, af::kTableOffsetAt, tableOffset);
    SetU32(out, af::kCountBaseAt, m_countBase);
    // With three entries and a base of 0x1234 the field holds 0x1237 plus kCountOffset.
    SetU32(out, af::kCountFieldAt,
           m_overrideCount ? m_countField : count + m_countBase + af::kCountOffset);
    SetU32(out, af::kVersionAt, m_version);
    return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool CArchiveWriter::WriteTo(const std::string& path) const {
    return WriteFileBytes(path, Build());
}
