#pragma once

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "files/file_disk.h"

class CDPak;
class CMemMapFile;

// The whole bytes of a file, followed by at least 8 zero bytes.
using FileBlock = std::unique_ptr<uint8_t[]>;

// The disk-first flag: set by the client information's "readfolder" option before the
// archives are searched from more than one thread.
extern bool g_readFolder;

// The single file manager: the registered archives, newest first, and the disk.
class CFileMgr {
public:
    CFileMgr();
    ~CFileMgr();
    CFileMgr(const CFileMgr&) = delete;
    CFileMgr& operator=(const CFileMgr&) = delete;

    // Registers an archive file (a name under the program folder). The archive stays registered
    // when it cannot be opened; it then never matches a name.
    bool AddPak(const char* fileName);
    // The whole file, or null; size receives its size.
    FileBlock GetData(const char* name, uint32_t* size, bool diskOnly);
    // As GetData, into a buffer the caller keeps between reads so that a large file does not
    // land in fresh memory each time: the buffer grows when the file is larger and is written
    // over otherwise; at least 8 zero bytes follow the data. False when the file is missing.
    bool GetDataInto(const char* name, std::vector<uint8_t>& buffer, uint32_t* size, bool diskOnly);
    // A file on the disk read in two parts with no buffer between: its first headLength bytes
    // into head, then the bytes after them into the room place(context, fileSize, &length) gives
    // for length bytes, so that a grid of records lands in its own storage. False when an
    // archive holds the name ahead of the disk, the disk has no such file, the file is shorter
    // than the head, place gives null, or a read fails: the caller then reads it whole.
    using PlaceRest = uint8_t* (*)(void* context, uint64_t fileSize, size_t* length);
    bool ReadDiskInParts(const char* name, uint8_t* head, size_t headLength, PlaceRest place,
                         void* context, bool diskOnly);
    bool Exists(const char* name, bool diskOnly);
    FileBlock ReadFromPaks(const char* name, uint32_t* size);
    FileBlock ReadFromDisk(const char* name, uint32_t* size);
    // One of the program's own files that lie in the folder above the program folder (its
    // licence). Names from outside never come here: they stay inside the program folder.
    FileBlock ReadFromFolderAbove(const char* name, uint32_t* size);

    // Creates or truncates a file for writing; the descriptor, or -1.
    int CreateDiskFile(const char* name);
    // The disk path of an existing file, or (forCreate) where to create one; false when the
    // name would leave the program folder or, for an existing file, is not there.
    bool DiskPath(const char* name, bool forCreate, std::string* path);

    // The folder that names on the disk are relative to and may not leave; the program keeps the
    // current directory, tests point it at their own data.
    void SetDiskRoot(std::string folder) { m_disk.SetRoot(std::move(folder)); }
    const std::string& GetDiskRoot() const { return m_disk.GetRoot(); }
    // How a name in the active code page becomes UTF-8 for its second try on the disk; until
    // set, only the name's own bytes are tried.
    void SetNameToUtf8(CDiskNames::ToUtf8 convert) { m_disk.SetToUtf8(convert); }
    // Forgets the kept folder listings, after something outside the file layer changed them.
    void ForgetDiskListings() { m_disk.ForgetAll(); }
    // Drops every archive and kept listing and goes back to the current directory: shutdown
    // and tests.
    void Clear();

private:
    struct Pak {
        std::unique_ptr<CMemMapFile> m_file;
        std::unique_ptr<CDPak> m_pak;
        ~Pak();
    };

    // The reads behind GetData and GetDataInto: reserve(length) gives the storage for a
    // file's bytes, or null.
    template <typename Reserve>
    bool Read(const char* name, bool diskOnly, uint32_t* size, Reserve& reserve);
    // Whether a registered archive holds the name.
    bool InPaks(const char* name);
    template <typename Reserve>
    bool ReadPaksInto(const char* name, uint32_t* size, Reserve& reserve);
    template <typename Reserve>
    static bool ReadDiskInto(CDiskNames& names, const char* name, uint32_t* size, Reserve& reserve);

    std::shared_mutex m_paksLock;             // the list; each archive guards its own reads
    std::vector<std::unique_ptr<Pak>> m_paks; // newest first
    CDiskNames m_disk;
};

extern CFileMgr g_fileMgr;
