#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tables/compound/block_file.h"

// The 512-byte header of a compound document (version 3, 512-byte sectors).
struct CompoundHeader {
    static constexpr int kHeaderSlots = 109;

    CompoundHeader();
    void Decode(const uint8_t* block);
    void Encode(uint8_t* block) const;
    bool HasSignature() const;

    uint8_t signature[8];
    uint32_t classId[4] = {};
    uint16_t minorVersion = 59;
    uint16_t majorVersion = 3;
    uint16_t byteOrder = 0xFFFE;
    uint16_t sectorShift = 9;
    uint32_t miniSectorShift = 6;
    uint32_t reserved1 = 0;
    uint32_t reserved2 = 0;
    uint32_t fatSectorCount = 1;
    int32_t firstDirectorySector = 1;
    uint32_t transactionSignature = 0;
    uint32_t miniStreamCutoff = 4096;
    int32_t firstMiniFatSector = -2;
    uint32_t miniFatSectorCount = 0;
    int32_t firstExtensionSector = -2;
    uint32_t extensionSectorCount = 0;
    int32_t fatSectors[kHeaderSlots];

    uint32_t sectorSize = 512;
    uint32_t miniSectorSize = 64;
};

// One 128-byte directory entry.
struct DirectoryEntry {
    static constexpr uint8_t kStorage = 1;
    static constexpr uint8_t kStream = 2;
    static constexpr uint8_t kRoot = 5;

    void Decode(const uint8_t* bytes);
    void Encode(uint8_t* bytes) const;

    std::u16string name;
    uint16_t nameLength = 0;
    uint8_t type = kStorage;
    uint8_t colour = 1;
    int32_t left = -1;
    int32_t right = -1;
    int32_t child = -1;
    uint8_t kept[36] = {}; // class id, state bits and times, as read
    int32_t start = -2;
    uint32_t size = 0;
};

struct DirectoryNode {
    DirectoryNode* parent = nullptr;
    DirectoryEntry* entry = nullptr;
    int32_t index = 0;
    std::vector<std::unique_ptr<DirectoryNode>> children; // ascending entry number
};

// Named streams in a tree of storages inside one file (OLE2 structured storage). Every change
// writes the header, the allocation tables and the directory back before it returns. Paths use
// '\'; narrow paths are in the active code page.
class CompoundDocument {
public:
    enum Result : int {
        kOk = 1,
        kInvalidPath = -1,
        kStorageNotFound = -2,
        kStorageNotEmpty = -3,
        kStreamNotFound = -4,
        kNameTooLong = -5,
        kNameExists = -6,
        // The file could not be written; what is on disk may be the state before the change.
        kWriteFailed = -7,
    };

    CompoundDocument();
    ~CompoundDocument();
    CompoundDocument(const CompoundDocument&) = delete;
    CompoundDocument& operator=(const CompoundDocument&) = delete;

    bool Create(const std::u16string& path);
    bool Create(const std::string& path);
    // Fails, and closes again, for a file that is not a document this layer can read whole.
    bool Open(const std::u16string& path, int mode);
    bool Open(const std::string& path, int mode);
    void Close();
    bool IsOpen() const;

    int ChangeDirectory(const std::u16string& path);
    int ChangeDirectory(const std::string& path);
    int WorkingDirectory(std::u16string& out) const;
    int WorkingDirectory(std::string& out) const;
    int MakeDirectory(const std::u16string& path);
    int MakeDirectory(const std::string& path);
    int RemoveDirectory(const std::u16string& path);
    int RemoveDirectory(const std::string& path);
    int DeleteTree(const std::u16string& path);
    int DeleteTree(const std::string& path);
    int ListDirectory(std::vector<std::u16string>& names);
    int ListDirectory(std::vector<std::u16string>& names, const std::u16string& path);
    int ListDirectory(std::vector<std::u16string>& names, const std::string& path);
    int MakeFile(const std::u16string& path);
    int MakeFile(const std::string& path);
    int RemoveFile(const std::u16string& path);
    int RemoveFile(const std::string& path);
    int FileSize(const std::u16string& path, uint32_t& size);
    int FileSize(const std::string& path, uint32_t& size);
    int ReadFile(const std::u16string& path, std::vector<uint8_t>& out);
    int ReadFile(const std::string& path, std::vector<uint8_t>& out);
    int WriteFile(const std::u16string& path, const uint8_t* data, size_t size);
    int WriteFile(const std::string& path, const uint8_t* data, size_t size);
    int WriteFile(const std::u16string& path, const std::vector<uint8_t>& data, size_t size);
    int WriteFile(const std::string& path, const std::vector<uint8_t>& data, size_t size);

    // Inspection for tests and tools.
    const CompoundHeader& Header() const { return m_header; }
    const std::vector<int32_t>& Fat() const { return m_fat; }
    const std::vector<int32_t>& MiniFat() const { return m_miniFat; }
    size_t EntryCount() const { return m_entries.size(); }
    const DirectoryEntry& EntryAt(size_t number) const { return *m_entries[number]; }
    // Lookup by entry number beside the lookup by name; nothing opens an entry by number.
    const DirectoryNode* FindEntryByIndex(int32_t number) const;

    static bool EntryNameLess(const std::u16string& a, const std::u16string& b);

private:
    // Keeps a sector number held outside the tables right while sectors are inserted or
    // removed under it.
    class Tracked;
    // Saves the current directory and restores it when it goes out of scope.
    class SavedDirectory {
    public:
        explicit SavedDirectory(CompoundDocument& document) : m_document(document) {
            m_document.m_saved.push_back(m_document.m_current);
        }
        ~SavedDirectory() {
            m_document.m_current = m_document.m_saved.back();
            m_document.m_saved.pop_back();
        }
        SavedDirectory(const SavedDirectory&) = delete;
        SavedDirectory& operator=(const SavedDirectory&) = delete;

    private:
        CompoundDocument& m_document;
    };

    bool LoadTables();
    bool LoadDirectory();
    bool BuildTree();
    bool CheckStreams() const;
    bool SectorExists(int64_t sector) const;

    DirectoryNode* FindChild(DirectoryNode* storage, const std::u16string& name) const;
    DirectoryNode* FindNode(const std::u16string& path);
    DirectoryNode* FindStorage(const std::u16string& path, bool* found);
    void LinkSiblings(DirectoryNode* storage);
    void ForEachNode(const std::function<void(DirectoryNode*)>& visit);

    bool ChainOf(int32_t start, bool big, std::vector<int32_t>& chain) const;
    bool ReadChain(int32_t start, bool big, std::vector<uint8_t>& out);
    bool ReadMiniStream(std::vector<uint8_t>& out);

    int MakeEntry(const std::u16string& path, const DirectoryEntry& entry);
    void DeleteEntry(DirectoryNode* node);
    void ShiftEntryIndices(int32_t from, int32_t delta);
    int RemoveNode(DirectoryNode* node);
    int RemoveStream(DirectoryNode* node);

    int32_t AllocateSector(bool big);
    bool GrowTable(bool big);
    void RenumberAfterInsertion(int32_t sector);
    void RenumberAfterRemoval(const std::vector<int32_t>& removed);
    int32_t WriteChain(const uint8_t* data, size_t size, int32_t start, bool big);
    int32_t WriteBigChain(const uint8_t* data, size_t size, int32_t start);
    int32_t WriteMiniChain(const uint8_t* data, size_t size, int32_t start);
    void FreeSectors(std::vector<int32_t> sectors, bool big);
    void RemoveFileSectors(const std::vector<int32_t>& sectors);
    bool WriteSector(int32_t sector, const uint8_t* data);
    bool InsertSector(int32_t sector);
    bool Save();

    BlockFile m_file;
    std::vector<uint8_t> m_block;
    CompoundHeader m_header;
    std::vector<int32_t> m_fat;
    std::vector<int32_t> m_miniFat;
    std::vector<std::unique_ptr<DirectoryEntry>> m_entries;
    std::unique_ptr<DirectoryNode> m_root;
    DirectoryNode* m_current = nullptr;
    std::vector<DirectoryNode*> m_saved;
    std::vector<int32_t*> m_trackedBig;
    std::vector<int32_t*> m_trackedMini;
    bool m_ioFailed = false; // a block could not be written during the current change
};
