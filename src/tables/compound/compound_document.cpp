/*
 * Opens an OLE2 compound file and serves its storages and streams by path. Opening decodes the
 * header, loads the FAT and mini FAT, reads the directory entries, builds a tree of nodes over
 * them and checks that no sector is used twice; each step relies on the ones before it, and a
 * failure in any closes the document. Lookups then walk the tree from the root or the current
 * directory. Stream content is collected by following sector chains, through the FAT for big
 * streams and through the mini FAT, inside the root entry's own stream, for small ones.
 */
#include "tables/compound/compound_document.h"

#include <algorithm>
#include <cstring>

#include "tables/biff/byte_codec.h"
#include "tables/compound/compound_document_parts.h"
#include "tables/table_text.h"

using YExcel::LittleEndianRead;
using YExcel::LittleEndianWrite;

namespace {

constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

} // namespace

// Together with the member defaults this describes a new document: one FAT sector, at sector 0,
// and the directory starting at sector 1.
CompoundHeader::CompoundHeader() {
    std::memcpy(signature, kSignature, sizeof signature);
    fatSectors[0] = 0;
    for (int i = 1; i < kHeaderSlots; ++i)
        fatSectors[i] = compound::kFree;
}

void CompoundHeader::Decode(const uint8_t* block) {
    LittleEndianRead(block, signature, 0, 8);
    for (int i = 0; i < 4; ++i)
        LittleEndianRead(block, classId[i], 8 + 4 * i);
    LittleEndianRead(block, minorVersion, 24);
    LittleEndianRead(block, majorVersion, 26);
    LittleEndianRead(block, byteOrder, 28);
    LittleEndianRead(block, sectorShift, 30);
    LittleEndianRead(block, miniSectorShift, 32);
    LittleEndianRead(block, reserved1, 36);
    LittleEndianRead(block, reserved2, 40);
    LittleEndianRead(block, fatSectorCount, 44);
    LittleEndianRead(block, firstDirectorySector, 48);
    LittleEndianRead(block, transactionSignature, 52);
    LittleEndianRead(block, miniStreamCutoff, 56);
    LittleEndianRead(block, firstMiniFatSector, 60);
    LittleEndianRead(block, miniFatSectorCount, 64);
    LittleEndianRead(block, firstExtensionSector, 68);
    LittleEndianRead(block, extensionSectorCount, 72);
    // Other writers leave old sector numbers in the slots past the count; they name nothing, and
    // taken as used they would let a growing FAT count one in and overwrite whatever lies there.
    for (int i = 0; i < kHeaderSlots; ++i) {
        if (static_cast<uint32_t>(i) < fatSectorCount)
            LittleEndianRead(block, fatSectors[i], 76 + 4 * i);
        else
            fatSectors[i] = compound::kFree;
    }
    // The sizes are derived from the shifts, 9 giving 512 and 6 giving 64. A shift of 31 or more
    // becomes size 0, which Open rejects, instead of an oversized shift.
    sectorSize = sectorShift < 31 ? 1u << sectorShift : 0;
    miniSectorSize = miniSectorShift < 31 ? 1u << miniSectorShift : 0;
}

// Uses the same offsets as Decode, so a field changed in one must change in the other. sectorSize
// and miniSectorSize are not stored, being derived from the shifts. The block must hold 512 bytes:
// the last slot ends at 76 + 4 * 109 = 512.
void CompoundHeader::Encode(uint8_t* block) const {
    LittleEndianWrite(block, signature, 0, 8);
    for (int i = 0; i < 4; ++i)
        LittleEndianWrite(block, classId[i], 8 + 4 * i);
    LittleEndianWrite(block, minorVersion, 24);
    LittleEndianWrite(block, majorVersion, 26);
    LittleEndianWrite(block, byteOrder, 28);
    LittleEndianWrite(block, sectorShift, 30);
    LittleEndianWrite(block, miniSectorShift, 32);
    LittleEndianWrite(block, reserved1, 36);
    LittleEndianWrite(block, reserved2, 40);
    LittleEndianWrite(block, fatSectorCount, 44);
    LittleEndianWrite(block, firstDirectorySector, 48);
    LittleEndianWrite(block, transactionSignature, 52);
    LittleEndianWrite(block, miniStreamCutoff, 56);
    LittleEndianWrite(block, firstMiniFatSector, 60);
    LittleEndianWrite(block, miniFatSectorCount, 64);
    LittleEndianWrite(block, firstExtensionSector, 68);
    LittleEndianWrite(block, extensionSectorCount, 72);
    for (int i = 0; i < kHeaderSlots; ++i)
        LittleEndianWrite(block, fatSectors[i], 76 + 4 * i);
}

bool CompoundHeader::HasSignature() const {
    return std::memcmp(signature, kSignature, sizeof signature) == 0;
}

void DirectoryEntry::Decode(const uint8_t* bytes) {
    char16_t units[32];
    LittleEndianRead(bytes, units, 0, 32);
    // The name ends at the first zero unit, whatever nameLength says, and is held to 31 units so
    // that the 32nd can be the terminator.
    size_t length = 0;
    while (length < 31 && units[length] != 0)
        ++length;
    name.assign(units, length);
    LittleEndianRead(bytes, nameLength, 64);
    LittleEndianRead(bytes, type, 66);
    LittleEndianRead(bytes, colour, 67);
    LittleEndianRead(bytes, left, 68);
    LittleEndianRead(bytes, right, 72);
    LittleEndianRead(bytes, child, 76);
    LittleEndianRead(bytes, kept, 80, sizeof kept);
    LittleEndianRead(bytes, start, 116);
    LittleEndianRead(bytes, size, 120);
}

void DirectoryEntry::Encode(uint8_t* bytes) const {
    // Clearing first gives the name its terminator and leaves no stale bytes behind a short name
    // or in the last four bytes, which no field covers.
    std::memset(bytes, 0, compound::kEntrySize);
    // A longer name is cut to 31 units, while nameLength is written as it stands.
    size_t length = std::min<size_t>(name.size(), 31);
    LittleEndianWrite(bytes, name.data(), 0, length);
    LittleEndianWrite(bytes, nameLength, 64);
    LittleEndianWrite(bytes, type, 66);
    LittleEndianWrite(bytes, colour, 67);
    LittleEndianWrite(bytes, left, 68);
    LittleEndianWrite(bytes, right, 72);
    LittleEndianWrite(bytes, child, 76);
    LittleEndianWrite(bytes, kept, 80, sizeof kept);
    LittleEndianWrite(bytes, start, 116);
    LittleEndianWrite(bytes, size, 120);
}

CompoundDocument::CompoundDocument() : m_block(compound::kSectorSize, 0) {}

CompoundDocument::~CompoundDocument() {
    Close();
}

// Length decides before content, so "B" sorts before "AA". Only names of equal length are compared
// unit by unit, and case counts.
bool CompoundDocument::EntryNameLess(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b; // char16_t compares as unsigned
}

bool CompoundDocument::IsOpen() const {
    // The file alone is not enough: while Open is still loading, it is open but there is no tree
    // to search.
    return m_file.IsOpen() && m_root != nullptr;
}

void CompoundDocument::Close() {
    m_fat.clear();
    m_miniFat.clear();
    // m_current and the saved directories point into the tree, so they are dropped along with it.
    m_current = nullptr;
    m_saved.clear();
    m_root.reset();
    m_entries.clear();
    m_header = CompoundHeader();
    m_file.Close();
}

bool CompoundDocument::Open(const std::u16string& path, int mode) {
    return Open(table_text::Narrow(path), mode);
}

bool CompoundDocument::Open(const std::string& path, int mode) {
    Close();
    if (!m_file.Open(path, mode))
        return false;
    // Close has put the block size back to 512, so the header can be read before its sector size
    // is known. ReadBlock needs kRead, so a write-only mode fails here.
    bool ok = m_file.ReadBlock(0, m_block.data());
    if (ok) {
        m_header.Decode(m_block.data());
        // This layer's tables are laid out for 512-byte sectors and 64-byte mini sectors only.
        ok = m_header.HasSignature() && m_header.sectorSize == compound::kSectorSize &&
             m_header.miniSectorSize == compound::kMiniSectorSize &&
             m_header.fatSectorCount <= CompoundHeader::kHeaderSlots;
    }
    if (ok) {
        // Reached only when the sector size equals the length of m_block, so later block reads fit
        // that buffer.
        m_file.SetBlockSize(m_header.sectorSize);
        // The order matters: the directory is found through the FAT, the tree is built over the
        // entries, and the stream check walks the tree.
        ok = LoadTables() && LoadDirectory() && BuildTree() && CheckStreams();
    }
    if (!ok) {
        Close();
        return false;
    }
    m_current = m_root.get();
    return true;
}

bool CompoundDocument::SectorExists(int64_t sector) const {
    // The header takes block 0, so sector n lies in block n + 1. A file of 4 blocks has sectors 0
    // to 2. The 64-bit parameter lets callers add an offset to a sector number without overflow.
    return sector >= 0 && static_cast<uint64_t>(sector) + 1 < m_file.BlockCount();
}

bool CompoundDocument::LoadTables() {
    auto load = [&](std::vector<int32_t>& table, int64_t sector) {
        if (!SectorExists(sector) ||
            !m_file.ReadBlock(static_cast<size_t>(sector) + 1, m_block.data()))
            return false;
        // Each sector's entries are appended, so the load order fixes which sector an entry speaks
        // for: with 128 entries a sector, the second one loaded covers 128 to 255.
        size_t at = table.size();
        table.resize(at + compound::kEntriesPerSector, compound::kFree);
        for (size_t i = 0; i < compound::kEntriesPerSector; ++i)
            LittleEndianRead(m_block.data(), table[at + i], 4 * i);
        return true;
    };
    for (uint32_t i = 0; i < m_header.fatSectorCount; ++i) {
        if (!load(m_fat, m_header.fatSectors[i]))
            return false;
    }
    for (uint32_t i = 0; i < m_header.extensionSectorCount; ++i) {
        if (!load(m_fat, int64_t{m_header.firstExtensionSector} + i))
            return false;
    }
    for (uint32_t i = 0; i < m_header.miniFatSectorCount; ++i) {
        if (!load(m_miniFat, int64_t{m_header.firstMiniFatSector} + i))
            return false;
    }
    return true;
}

bool CompoundDocument::LoadDirectory() {
    std::vector<int32_t> chain;
    // An empty chain is refused because the root entry, number 0, has to exist.
    if (!ChainOf(m_header.firstDirectorySector, true, chain) || chain.empty())
        return false;
    for (int32_t sector : chain) {
        if (!SectorExists(sector) ||
            !m_file.ReadBlock(static_cast<size_t>(sector) + 1, m_block.data()))
            return false;
        for (size_t i = 0; i < compound::kEntriesPerDirectorySector; ++i) {
            auto entry = std::make_unique<DirectoryEntry>();
            entry->Decode(m_block.data() + compound::kEntrySize * i);
            if (entry->name.empty())
                break;
            m_entries.push_back(std::move(entry));
        }
    }
    return !m_entries.empty();
}

bool CompoundDocument::BuildTree() {
    // The nodes own each other through children but only borrow their entries from m_entries.
    m_root = std::make_unique<DirectoryNode>();
    m_root->entry = m_entries[0].get();
    m_root->index = 0;
    // Links are followed with a work list, each entry at most once, so that a damaged file
    // can neither loop nor recurse without end.
    std::vector<bool> seen(m_entries.size(), false);
    seen[0] = true;
    struct Pending {
        DirectoryNode* parent;
        int32_t number;
    };
    // Each pending link carries the storage it belongs to: left and right lead to siblings under
    // the same parent, child leads to entries under the node itself.
    std::vector<Pending> pending;
    std::vector<DirectoryNode*> storages{m_root.get()};
    if (m_root->entry->child != compound::kFree)
        pending.push_back({m_root.get(), m_root->entry->child});
    while (!pending.empty()) {
        Pending next = pending.back();
        pending.pop_back();
        // A link out of range, or a second link to the same entry, rejects the whole document
        // rather than being skipped.
        if (next.number < 0 || static_cast<size_t>(next.number) >= m_entries.size() ||
            seen[next.number])
            return false;
        seen[next.number] = true;
        auto node = std::make_unique<DirectoryNode>();
        node->parent = next.parent;
        node->entry = m_entries[next.number].get();
        node->index = next.number;
        DirectoryEntry* entry = node->entry;
        if (entry->left != compound::kFree)
            pending.push_back({next.parent, entry->left});
        if (entry->right != compound::kFree)
            pending.push_back({next.parent, entry->right});
        if (entry->child != compound::kFree)
            pending.push_back({node.get(), entry->child});
        // The raw pointers to the node stay good after the move below, since only ownership
        // changes hands and the node stays where it is on the heap.
        storages.push_back(node.get());
        auto& children = next.parent->children;
        // Links are met in no useful order, so each node is put before the first sibling with a
        // higher entry number.
        auto place = std::find_if(children.begin(), children.end(),
                                  [&](const auto& c) { return c->index > next.number; });
        children.insert(place, std::move(node));
    }
    // Relinking has to wait for the walk to end, because it overwrites the very left, right and
    // child links that the walk follows. It changes the entries in memory only.
    for (DirectoryNode* storage : storages)
        LinkSiblings(storage);
    return true;
}

bool CompoundDocument::CheckStreams() const {
    // Every sector and mini sector belongs to one thing at most, and none in use is marked
    // free: otherwise one stream's changes would overwrite another's.
    std::vector<bool> taken(m_fat.size(), false);
    std::vector<bool> miniTaken(m_miniFat.size(), false);
    // Claims a sector, failing if it is outside the FAT or the file, marked free, or claimed
    // already. The tests run left to right, so the range is proved before the sector is used as an
    // index.
    auto take = [&](int64_t sector) {
        if (sector < 0 || static_cast<size_t>(sector) >= taken.size() || taken[sector] ||
            m_fat[sector] == compound::kFree || !SectorExists(sector))
            return false;
        taken[sector] = true;
        return true;
    };
    for (uint32_t i = 0; i < m_header.fatSectorCount; ++i) {
        if (!take(m_header.fatSectors[i]))
            return false;
    }
    for (uint32_t i = 0; i < m_header.extensionSectorCount; ++i) {
        if (!take(int64_t{m_header.firstExtensionSector} + i))
            return false;
    }
    for (uint32_t i = 0; i < m_header.miniFatSectorCount; ++i) {
        if (!take(int64_t{m_header.firstMiniFatSector} + i))
            return false;
    }
    std::vector<int32_t> chain;
    // The result needs no test: LoadDirectory has already followed this chain to its end.
    ChainOf(m_header.firstDirectorySector, true, chain);
    for (int32_t sector : chain) {
        if (!take(sector))
            return false;
    }
    const DirectoryEntry& root = *m_entries[0];
    // The root's chain holds the mini stream and is always made of full sectors, however small it
    // is. It may be longer than the size needs but not shorter.
    if (!ChainOf(root.start, true, chain) ||
        uint64_t{compound::kSectorSize} * chain.size() < root.size)
        return false;
    for (int32_t sector : chain) {
        if (!take(sector))
            return false;
    }
    const uint64_t miniStreamSize = root.size;
    std::vector<const DirectoryNode*> work{m_root.get()};
    while (!work.empty()) {
        const DirectoryNode* node = work.back();
        work.pop_back();
        for (const auto& child : node->children)
            work.push_back(child.get());
        const DirectoryEntry& entry = *node->entry;
        // The root's chain was claimed above, and storages have no content to check.
        if (node == m_root.get() || entry.type == DirectoryEntry::kStorage)
            continue;
        bool big = entry.size >= compound::kMiniStreamCutoff;
        if (!ChainOf(entry.start, big, chain))
            return false;
        uint64_t unit = big ? compound::kSectorSize : compound::kMiniSectorSize;
        // A stream of 130 bytes needs at least 3 mini sectors, as two hold only 128.
        if (unit * chain.size() < entry.size)
            return false;
        for (int32_t sector : chain) {
            if (big) {
                if (!take(sector))
                    return false;
                continue;
            }
            // A mini sector must lie wholly inside the mini stream: with a root size of 128,
            // sector 1 ends at 128 and passes, sector 2 would end at 192 and fails. Its index into
            // miniTaken is in range because ChainOf has checked it against the mini FAT.
            if (uint64_t{compound::kMiniSectorSize} * sector + compound::kMiniSectorSize >
                    miniStreamSize ||
                miniTaken[sector])
                return false;
            miniTaken[sector] = true;
        }
    }
    return true;
}

// Rebuilds the sibling links of a storage from its children list. The middle child becomes the
// top; those before it hang in a chain of left links, those after it in a chain of right links.
// For entries 1 to 5, child is 3, the left links run 3, 2, 1 and the right links 3, 4, 5.
void CompoundDocument::LinkSiblings(DirectoryNode* storage) {
    auto& c = storage->children;
    size_t n = c.size();
    if (n == 0) {
        storage->entry->child = compound::kFree;
        return;
    }
    size_t m = n / 2;
    storage->entry->child = c[m]->index;
    c[0]->entry->left = compound::kFree;
    c[0]->entry->right = compound::kFree;
    for (size_t k = 1; k <= m; ++k) {
        c[k]->entry->left = c[k - 1]->index;
        c[k]->entry->right = compound::kFree;
    }
    if (m + 1 < n) {
        // Must follow the loop above, which has just cleared the middle child's right link.
        c[m]->entry->right = c[m + 1]->index;
        for (size_t k = m + 1; k + 1 < n; ++k) {
            c[k]->entry->left = compound::kFree;
            c[k]->entry->right = c[k + 1]->index;
        }
        c[n - 1]->entry->left = compound::kFree;
        c[n - 1]->entry->right = compound::kFree;
    }
}

// Visits a parent before its children, which are read only after the visit returns. The visitor
// must not delete nodes that are still waiting in the work list.
void CompoundDocument::ForEachNode(const std::function<void(DirectoryNode*)>& visit) {
    if (!m_root)
        return;
    std::vector<DirectoryNode*> work{m_root.get()};
    while (!work.empty()) {
        DirectoryNode* node = work.back();
        work.pop_back();
        visit(node);
        for (auto& child : node->children)
            work.push_back(child.get());
    }
}

const DirectoryNode* CompoundDocument::FindEntryByIndex(int32_t number) const {
    if (!m_root)
        return nullptr;
    std::vector<const DirectoryNode*> work{m_root.get()};
    while (!work.empty()) {
        const DirectoryNode* node = work.back();
        work.pop_back();
        if (node->index == number)
            return node;
        // Pushed in reverse so that the first child is taken off the list first.
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            work.push_back(it->get());
    }
    return nullptr;
}

DirectoryNode* CompoundDocument::FindChild(DirectoryNode* storage,
                                           const std::u16string& name) const {
    // The entry's child link decides whether there is anything to search, so it must be kept in
    // step with the children list. Names must match exactly, including case.
    if (!storage || storage->entry->child == compound::kFree)
        return nullptr;
    for (auto& child : storage->children) {
        if (child->entry->name == name)
            return child.get();
    }
    return nullptr;
}

// Collects the sector numbers from start to the end mark. A start that is already the end mark
// gives an empty chain and succeeds; on failure the chain holds the part walked so far.
bool CompoundDocument::ChainOf(int32_t start, bool big, std::vector<int32_t>& chain) const {
    const std::vector<int32_t>& table = big ? m_fat : m_miniFat;
    chain.clear();
    int32_t sector = start;
    // No walk takes more steps than the table has entries.
    while (sector != compound::kEndOfChain) {
        // The length test is what stops a loop: with a table of two entries pointing at each
        // other, the walk collects both and fails at the third step.
        if (sector < 0 || static_cast<size_t>(sector) >= table.size() ||
            chain.size() >= table.size())
            return false;
        chain.push_back(sector);
        sector = table[sector];
    }
    return true;
}

// The result is whole sectors, so callers cut it to the stream's size themselves.
bool CompoundDocument::ReadChain(int32_t start, bool big, std::vector<uint8_t>& out) {
    std::vector<int32_t> chain;
    if (!ChainOf(start, big, chain))
        return false;
    if (big) {
        out.assign(chain.size() * compound::kSectorSize, 0);
        for (size_t i = 0; i < chain.size(); ++i) {
            if (!m_file.ReadBlock(static_cast<size_t>(chain[i]) + 1,
                                  out.data() + i * compound::kSectorSize))
                return false;
        }
        return true;
    }
    std::vector<uint8_t> miniStream;
    // Mini sectors have no place of their own in the file, so the whole mini stream is read first.
    // That call comes back here with big set and so goes no deeper.
    if (!ReadMiniStream(miniStream))
        return false;
    out.assign(chain.size() * compound::kMiniSectorSize, 0);
    for (size_t i = 0; i < chain.size(); ++i) {
        // Mini sector 9 starts at byte 576 of the mini stream, which is not a position in the
        // file.
        size_t from = static_cast<size_t>(chain[i]) * compound::kMiniSectorSize;
        if (from + compound::kMiniSectorSize > miniStream.size())
            return false;
        std::copy(miniStream.begin() + from, miniStream.begin() + from + compound::kMiniSectorSize,
                  out.begin() + i * compound::kMiniSectorSize);
    }
    return true;
}

bool CompoundDocument::ReadMiniStream(std::vector<uint8_t>& out) {
    return ReadChain(m_entries[0]->start, true, out);
}

// An empty path gives the current directory, and a single trailing '\' is ignored. For "\A\B" the
// walk starts at the root and looks up A, then B inside it.
DirectoryNode* CompoundDocument::FindStorage(const std::u16string& path, bool* found) {
    // Walks the storage part of a path from the current directory or, with a leading '\',
    // from the root.
    DirectoryNode* node = m_current;
    size_t at = 0;
    if (!path.empty() && path[0] == u'\\') {
        node = m_root.get();
        at = 1;
    }
    *found = true;
    while (at < path.size()) {
        size_t end = path.find(u'\\', at);
        if (end == std::u16string::npos)
            end = path.size();
        node = FindChild(node, path.substr(at, end - at));
        // A stream cannot be walked through, nor be the end of a storage path.
        if (!node || node->entry->type == DirectoryEntry::kStream) {
            node = nullptr;
            *found = false;
            return nullptr;
        }
        at = end + 1;
    }
    return node;
}

DirectoryNode* CompoundDocument::FindNode(const std::u16string& path) {
    if (!IsOpen())
        return nullptr;
    // The root has no parent to be looked up in, so its path is handled apart.
    if (path == u"\\")
        return m_root.get();
    compound::SplitPath split = compound::Split(path);
    bool found = false;
    DirectoryNode* storage = FindStorage(split.storage, &found);
    if (!found)
        return nullptr;
    return FindChild(storage, split.name);
}

int CompoundDocument::ChangeDirectory(const std::u16string& path) {
    if (!IsOpen())
        return kStorageNotFound;
    if (path == u".")
        return kOk;
    // Only a path that is exactly ".." moves up; inside a longer path it is looked up as a name.
    // At the root it succeeds and changes nothing.
    if (path == u"..") {
        if (m_current->parent)
            m_current = m_current->parent;
        return kOk;
    }
    bool found = false;
    DirectoryNode* node = FindStorage(path, &found);
    if (!found)
        return kStorageNotFound;
    // Set only after the whole path was found, so a failed change leaves the current directory as
    // it was.
    m_current = node;
    return kOk;
}

int CompoundDocument::ChangeDirectory(const std::string& path) {
    return ChangeDirectory(table_text::Widen(path));
}

int CompoundDocument::WorkingDirectory(std::u16string& out) const {
    out.clear();
    // Builds the path from the innermost storage outwards. The root, having no parent, ends the
    // loop and adds no name, which is why an empty result becomes "\".
    for (const DirectoryNode* node = m_current; node && node->parent; node = node->parent)
        out = u"\\" + node->entry->name + out;
    if (out.empty())
        out = u"\\";
    return kOk;
}

int CompoundDocument::WorkingDirectory(std::string& out) const {
    std::u16string wide;
    WorkingDirectory(wide);
    out = table_text::Narrow(wide);
    return kOk;
}

int CompoundDocument::ListDirectory(std::vector<std::u16string>& names) {
    names.clear();
    if (!IsOpen())
        return kStorageNotFound;
    for (const auto& child : m_current->children)
        names.push_back(child->entry->name);
    return kOk;
}

int CompoundDocument::ListDirectory(std::vector<std::u16string>& names,
                                    const std::u16string& path) {
    // Puts the current directory back on every return, so listing another directory does not move
    // the caller.
    SavedDirectory saved(*this);
    int result = ChangeDirectory(path);
    if (result != kOk)
        return result;
    return ListDirectory(names);
}

int CompoundDocument::ListDirectory(std::vector<std::u16string>& names, const std::string& path) {
    return ListDirectory(names, table_text::Widen(path));
}

int CompoundDocument::FileSize(const std::u16string& path, uint32_t& size) {
    // Any entry will do here, a storage included; size is left alone when nothing is found.
    DirectoryNode* node = FindNode(path);
    if (!node)
        return kStreamNotFound;
    size = node->entry->size;
    return kOk;
}

int CompoundDocument::FileSize(const std::string& path, uint32_t& size) {
    return FileSize(table_text::Widen(path), size);
}

int CompoundDocument::ReadFile(const std::u16string& path, std::vector<uint8_t>& out) {
    out.clear();
    DirectoryNode* node = FindNode(path);
    if (!node || node->entry->type == DirectoryEntry::kStorage)
        return kStreamNotFound;
    const DirectoryEntry& entry = *node->entry;
    // The root's content is the mini stream itself, which is chained in the FAT even when its size
    // is below the cutoff.
    bool big = node == m_root.get() || entry.size >= compound::kMiniStreamCutoff;
    std::vector<uint8_t> bytes;
    if (!ReadChain(entry.start, big, bytes) || bytes.size() < entry.size)
        return kStreamNotFound;
    // Drops the padding of the last sector: a stream of 100 bytes comes back as two mini sectors,
    // 128 bytes, and is cut to 100.
    out.assign(bytes.begin(), bytes.begin() + entry.size);
    return kOk;
}

int CompoundDocument::ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    return ReadFile(table_text::Widen(path), out);
}
