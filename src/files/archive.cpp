/*
 * Opens a packed archive, builds a sorted table of its entries and unpacks them one at a time.
 * Open checks the header and lets the version choose ReadLegacyTable or ReadCompressedTable to
 * fill m_entries; FinishTable then drops unreadable entries, sorts the rest and builds the hash
 * list and the work buffer. Find searches that list and hands out a copy of an entry, which Read
 * descrambles into the work buffer if needed and then inflates or copies to the caller's memory.
 * Open and Read hold m_lock, since both use the file and the work buffer.
 */
#include "files/archive.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "files/archive_format.h"
#include "files/des_block.h"
#include "files/file_reader.h"
#include "files/mem_map_file.h"
#include "files/whole_inflate.h"

namespace af = archive_format;

namespace {
// Size, flag and offset fields that follow a name in either table.
constexpr uint32_t kEntryFixedSize = 17;
// Deflate cannot expand data by more than about 1032 to 1; anything claiming more is damaged.
constexpr uint64_t kMaxInflateRatio = 1032;
// Added on top of the ratio: 10 deflated bytes may claim up to 10 * 1032 + 64 = 10384 bytes.
constexpr uint64_t kInflateSlack = 64;

bool ExtensionIsHeaderScrambled(std::string_view name) {
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    // The dot stays in the extension and case is folded, so "A.GAT" matches ".gat".
    std::string ext(name.substr(dot));
    LowerAscii(ext);
    return ext == ".gnd" || ext == ".gat" || ext == ".act" || ext == ".str";
}

inline uint8_t SwapNibbles(uint8_t b) {
    // 0x3A becomes 0xA3; the cast drops the bits that the left shift moves past the byte.
    return static_cast<uint8_t>((b << 4) | (b >> 4));
}

void ShuffleBlock(const uint8_t* source, uint8_t* destination) {
    // Built in a local block first, so source bytes are all read before any is written, even if
    // both pointers are the same.
    uint8_t block[8];
    for (int i = 0; i < 7; ++i)
        block[i] = source[af::kShuffleOrder[i]];
    block[7] = af::kSubstitution[source[7]];
    std::memcpy(destination, block, 8);
}
} // namespace

int DecimalDigits(uint32_t value) {
    // Zero counts as one digit; 1234 gives 4.
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

int MixedCycle(int digits) {
    // The more digits the size has, the rarer the DES blocks: 2 digits give 1 (every block), 4
    // give 5, 6 give 15 and 7 give 22.
    if (digits <= 2)
        return 1;
    if (digits <= 4)
        return digits + 1;
    if (digits <= 6)
        return digits + 9;
    return digits + 15;
}

void DescrambleMixed(const uint8_t* source, size_t n, uint8_t* destination, int digits) {
    const size_t cycle = static_cast<size_t>(MixedCycle(digits));
    const size_t whole = n / 8;
    // Counts only blocks that are not DES blocks. Seven are copied and the eighth is shuffled; the
    // restart at 1, not 0, then makes every seventh one after it a shuffled block. Starting again
    // at 0 would put the later shuffles in the wrong places.
    int counter = 0;
    for (size_t i = 0; i < whole; ++i) {
        const uint8_t* from = source + 8 * i;
        uint8_t* to = destination + 8 * i;
        if (i < af::kScrambledLeadBlocks || i % cycle == 0) {
            DesBlock(from, to);
        } else if (counter != 7) {
            std::memcpy(to, from, 8);
            ++counter;
        } else {
            ShuffleBlock(from, to);
            counter = 1;
        }
    }
    // Only whole blocks are ever scrambled; a short tail is stored as it is.
    std::memmove(destination + 8 * whole, source + 8 * whole, n - 8 * whole);
}

void DescrambleHeader(const uint8_t* source, size_t n, uint8_t* destination) {
    // The data is moved first and the lead blocks are then decoded in place, so source and
    // destination may be the same buffer.
    if (destination != source)
        std::memmove(destination, source, n);
    size_t blocks = std::min<size_t>(n / 8, af::kScrambledLeadBlocks);
    for (size_t i = 0; i < blocks; ++i)
        DesBlock(destination + 8 * i);
}

bool CDPak::Open(CMemFile* file) {
    std::lock_guard<std::mutex> guard(m_lock);
    Clear();
    if (!file)
        return false;
    // Borrowed, not owned: the file must outlive its use here, until the next Open or Clear.
    m_file = file;
    const uint8_t* header = file->GetView(0, af::kHeaderSize);
    if (!header || std::memcmp(header, af::kMagic, sizeof af::kMagic) != 0) {
        Clear();
        return false;
    }
    uint32_t tableOffset = ReadU32LE(header + af::kTableOffsetAt);
    uint32_t countBase = ReadU32LE(header + af::kCountBaseAt);
    uint32_t countField = ReadU32LE(header + af::kCountFieldAt);
    m_version = ReadU32LE(header + af::kVersionAt);
    // Unsigned arithmetic, so a damaged header can wrap to a huge count; the table readers check
    // it against the table's length before they size m_entries.
    uint32_t count = countField - countBase - af::kCountOffset;
    if (tableOffset > file->GetSize() - af::kHeaderSize) {
        Clear();
        return false;
    }
    // Cannot wrap, as the check above keeps the sum within the file's size.
    m_tablePosition = tableOffset + af::kHeaderSize;

    bool ok = false;
    switch ((m_version >> 8) & 0xFF) {
    case 0x01:
        ok = ReadLegacyTable(count);
        break;
    case 0x02:
        ok = ReadCompressedTable(count);
        break;
    default:
        break;
    }
    if (!ok) {
        // A table reader may stop halfway, so its partly filled entries are thrown away.
        Clear();
        return false;
    }
    FinishTable();
    return true;
}

bool CDPak::ReadCompressedTable(uint32_t count) {
    const uint8_t* sizes = m_file->GetView(m_tablePosition, 8);
    if (!sizes)
        return false;
    uint32_t deflated = ReadU32LE(sizes);
    uint32_t inflated = ReadU32LE(sizes + 4);
    // Checked before the allocation, so a few damaged bytes cannot ask for gigabytes.
    if (uint64_t{inflated} > uint64_t{deflated} * kMaxInflateRatio + kInflateSlack)
        return false;
    // Keeps the addition of 8 below from wrapping round to the start of the file.
    if (m_tablePosition > 0xFFFFFFFFu - 8)
        return false;
    const uint8_t* packed = m_file->GetView(m_tablePosition + 8, deflated);
    if (!packed)
        return false;
    std::unique_ptr<uint8_t[]> table(new (std::nothrow) uint8_t[size_t{inflated} + 8]());
    if (!table)
        return false;
    size_t length = 0;
    if (!InflateUpTo(packed, deflated, table.get(), size_t{inflated} + 8, &length))
        return false;

    // Bounded by the length that really came out, not by the size the table claimed.
    CFileReader reader(table.get(), length);
    // Every entry takes at least its name's zero and the fixed fields.
    if (count > reader.Size() / (kEntryFixedSize + 1))
        return false;
    m_entries.resize(count);
    for (PakEntry& entry : m_entries) {
        std::string_view name;
        if (!reader.CString(&name, HashedName::kMaxLength + 1))
            return false;
        entry.m_compressedSize = reader.U32();
        entry.m_alignedSize = reader.U32();
        entry.m_realSize = reader.U32();
        entry.m_flags = reader.U8();
        entry.m_dataOffset = reader.U32();
        if (reader.Failed())
            return false;
        entry.m_name.Set(name);
    }
    return true;
}

bool CDPak::ReadLegacyTable(uint32_t count) {
    // This table has no stored length; it may run to the end of the file.
    uint32_t length = m_file->GetSize() - m_tablePosition;
    const uint8_t* view = m_file->GetView(m_tablePosition, length);
    if (!view && length)
        return false;
    CFileReader reader(view, length);
    // Each entry needs its 4-byte name length and the 17 fixed bytes, whatever the name.
    if (count > length / (4 + kEntryFixedSize))
        return false;
    m_entries.resize(count);
    std::vector<uint8_t> field;
    for (PakEntry& entry : m_entries) {
        if (m_version > af::kLegacyHighestVersion)
            return false;
        uint32_t fieldLength = reader.U32();
        if (reader.Failed() || fieldLength > reader.Remaining())
            return false;
        // A copy, because the name is decoded in place and the file's view is read-only.
        field.assign(reader.Here(), reader.Here() + fieldLength);
        reader.Skip(fieldLength);
        std::string_view name;
        if (m_version == af::kVersionSwappedNames) {
            for (uint8_t& b : field)
                b = SwapNibbles(b);
            CFileReader text(field.data(), field.size());
            if (!text.CString(&name, HashedName::kMaxLength + 1))
                return false;
        } else {
            if (fieldLength < af::kLegacyNameLead + af::kLegacyNameTail)
                return false;
            // The name sits between a lead and a tail that are not part of it; the check above
            // keeps this from wrapping.
            size_t scrambledLength = fieldLength - af::kLegacyNameLead - af::kLegacyNameTail;
            // The last block that covers the name may reach into the tail bytes, and past the
            // field's end, which reads as zeros.
            size_t covered = (scrambledLength + 7) & ~size_t{7};
            // A scrambled length of 13 is covered by 16 bytes, that is two DES blocks.
            if (field.size() < af::kLegacyNameLead + covered)
                field.resize(af::kLegacyNameLead + covered, 0);
            uint8_t* scrambled = field.data() + af::kLegacyNameLead;
            // The nibbles must be swapped back before DES runs, and only in the name's own bytes;
            // the rest of the last block goes in as stored.
            for (size_t i = 0; i < scrambledLength; ++i)
                scrambled[i] = SwapNibbles(scrambled[i]);
            for (size_t i = 0; i < covered; i += 8)
                DesBlock(scrambled + i);
            CFileReader text(scrambled, scrambledLength);
            if (!text.CString(&name, HashedName::kMaxLength + 1))
                return false;
        }
        uint32_t fieldA = reader.U32();
        uint32_t fieldB = reader.U32();
        entry.m_realSize = reader.U32();
        entry.m_flags = reader.U8();
        entry.m_dataOffset = reader.U32();
        if (reader.Failed())
            return false;
        // The stored fields are sums, so the real size and fixed offsets are taken off again. The
        // compressed size later sets the digits for DescrambleMixed, so a wrong value would decode
        // the wrong blocks.
        entry.m_compressedSize = fieldA - entry.m_realSize - af::kLegacyCompressedOffset;
        entry.m_alignedSize = fieldB - af::kLegacyAlignedOffset;
        // The scramble kind follows from the extension here, so each entry of this table gets one
        // of the two flags.
        entry.m_flags |= ExtensionIsHeaderScrambled(name) ? PAK_HEADER : PAK_MIXED;
        entry.m_name.Set(name);
    }
    return true;
}

bool CDPak::EntryFitsFile(const PakEntry& entry) const {
    if (!m_file)
        return false;
    // In 64 bits, so that a large offset plus the header cannot wrap and pass as a small one.
    uint64_t start = uint64_t{entry.m_dataOffset} + af::kHeaderSize;
    if (start + entry.m_alignedSize > m_file->GetSize())
        return false;
    bool scrambled = entry.m_flags & (PAK_MIXED | PAK_HEADER);
    // Scrambled data is decoded over its whole aligned length, while plain data ends at the
    // compressed size.
    uint32_t sourceLength = scrambled ? entry.m_alignedSize : entry.m_compressedSize;
    if (sourceLength > entry.m_alignedSize)
        return false;
    if (entry.m_flags & PAK_FILE)
        return uint64_t{entry.m_realSize} <= sourceLength * kMaxInflateRatio + kInflateSlack;
    // Data that is not deflated is copied, so it must hold at least the real size.
    return entry.m_realSize <= sourceLength;
}

void CDPak::FinishTable() {
    // An entry whose bytes lie outside the file cannot be read; dropping it lets a lookup go on
    // to the next archive or the disk, and keeps the work buffer within the file's size.
    std::erase_if(m_entries, [this](const PakEntry& e) { return !EntryFitsFile(e); });
    // Find needs this order: m_hashes is filled from the sorted entries, so index i means the same
    // entry in both. Dropping or sorting entries after that would break the match.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const PakEntry& a, const PakEntry& b) { return a.m_name < b.m_name; });
    uint32_t largest = 0;
    m_hashes.clear();
    m_hashes.reserve(m_entries.size());
    for (const PakEntry& entry : m_entries) {
        largest = std::max(largest, entry.m_alignedSize);
        m_hashes.push_back(entry.m_name.m_hash);
    }
    // Sized for the largest entry, so Read can descramble any of them without allocating.
    m_workBuffer.assign(largest, 0);
}

void CDPak::Clear() {
    // Takes no lock itself: Open calls it with m_lock held, and a std::mutex must not be locked
    // twice by one thread.
    m_version = 0;
    m_tablePosition = 0;
    m_entries.clear();
    m_hashes.clear();
    m_workBuffer.clear();
    m_file = nullptr;
}

bool CDPak::Find(const HashedName& name, PakEntry* out) const {
    // The search runs over the bare hashes and touches an entry only when its hash matches. On a
    // miss, out is left as it was.
    auto at = std::lower_bound(m_hashes.begin(), m_hashes.end(), name.m_hash);
    // Entries of one hash are ordered by text; names that share a hash are rare.
    for (size_t i = at - m_hashes.begin(); i < m_hashes.size() && m_hashes[i] == name.m_hash; ++i) {
        if (m_entries[i].m_name.m_text == name.m_text) {
            if (out)
                *out = m_entries[i];
            return true;
        }
    }
    return false;
}

bool CDPak::Read(const PakEntry& entry, uint8_t* destination, size_t capacity) {
    // Held to the end, because the work buffer is shared by all reads.
    std::lock_guard<std::mutex> guard(m_lock);
    // The entry is the caller's copy and may date from before another Open, so it is checked again
    // against the present file.
    if (!destination || entry.m_realSize > capacity || !EntryFitsFile(entry))
        return false;
    const uint8_t* source =
        m_file->GetView(entry.m_dataOffset + af::kHeaderSize, entry.m_alignedSize);
    if (!source)
        return false;
    size_t sourceLength = entry.m_compressedSize;
    if (entry.m_flags & (PAK_MIXED | PAK_HEADER)) {
        if (entry.m_alignedSize > m_workBuffer.size())
            return false;
        // PAK_MIXED wins if both flags are set. The digits come from the compressed size, though
        // the aligned length is what gets decoded.
        if (entry.m_flags & PAK_MIXED)
            DescrambleMixed(source, entry.m_alignedSize, m_workBuffer.data(),
                            DecimalDigits(entry.m_compressedSize));
        else
            DescrambleHeader(source, entry.m_alignedSize, m_workBuffer.data());
        source = m_workBuffer.data();
        sourceLength = entry.m_alignedSize;
    }
    if (entry.m_flags & PAK_FILE)
        return InflateExact(source, sourceLength, destination, entry.m_realSize);
    if (entry.m_realSize > sourceLength)
        return false;
    std::memcpy(destination, source, entry.m_realSize);
    return true;
}
