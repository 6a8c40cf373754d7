#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "files/hashed_name.h"

class CMemFile;

// Entry flags.
enum : uint8_t {
    PAK_FILE = 1,   // stored bytes are deflated
    PAK_MIXED = 2,  // stored bytes went through the mixed scramble
    PAK_HEADER = 4, // only the first 20 blocks are DES-transformed
};

struct PakEntry {
    uint32_t m_alignedSize = 0;
    uint32_t m_compressedSize = 0;
    uint32_t m_realSize = 0;
    uint32_t m_dataOffset = 0; // as stored, counted from the end of the header
    uint8_t m_flags = 0;
    HashedName m_name;
};

// The reader of one archive file: header and table are read once, then entries are read one at
// a time into a caller's buffer. Reads of one archive may come from the model-loader thread and
// the main thread; they are serialised by the archive's own lock.
class CDPak {
public:
    CDPak() = default;
    CDPak(const CDPak&) = delete;
    CDPak& operator=(const CDPak&) = delete;

    // Reads header and table through file (not owned). On failure the archive stays empty.
    bool Open(CMemFile* file);
    // Looks a name up; on a hit copies the entry to out when out is not null.
    bool Find(const HashedName& name, PakEntry* out) const;
    // Writes the entry's real size bytes into destination, which holds capacity bytes. False
    // when the stored bytes cannot be had, do not fit, or do not inflate to the real size.
    bool Read(const PakEntry& entry, uint8_t* destination, size_t capacity);

    size_t GetEntryCount() const { return m_entries.size(); }
    const std::vector<PakEntry>& GetEntries() const { return m_entries; }

private:
    bool ReadCompressedTable(uint32_t count);
    bool ReadLegacyTable(uint32_t count);
    bool EntryFitsFile(const PakEntry& entry) const;
    void FinishTable();
    void Clear();

    std::mutex m_lock; // guards the file image's view and the work buffer
    uint32_t m_version = 0;
    uint32_t m_tablePosition = 0;
    std::vector<PakEntry> m_entries;
    std::vector<uint32_t> m_hashes; // the entries' hashes, searched without touching the names
    std::vector<uint8_t> m_workBuffer;
    CMemFile* m_file = nullptr;
};

// The two entry transforms; each writes n bytes to destination. digits is the number of decimal
// digits of the entry's compressed size.
void DescrambleMixed(const uint8_t* source, size_t n, uint8_t* destination, int digits);
void DescrambleHeader(const uint8_t* source, size_t n, uint8_t* destination);

// Every how many blocks the mixed scramble DES-transforms one, after the first 20.
int MixedCycle(int digits);
int DecimalDigits(uint32_t value);
