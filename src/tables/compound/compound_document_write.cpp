// The operations that create and change a compound document, and the sector bookkeeping
// behind them. Released sectors leave the file, so a file never has free sectors between
// used ones; every change ends by writing the directory, the header and the tables.
#include <algorithm>
#include <climits>
#include <cstddef>

#include "tables/biff/byte_codec.h"
#include "tables/compound/compound_document.h"
#include "tables/compound/compound_document_parts.h"
#include "tables/table_text.h"

using YExcel::LittleEndianWrite;
using namespace compound;

class CompoundDocument::Tracked {
public:
    Tracked(CompoundDocument& document, int32_t* value, bool big)
        : m_list(big ? document.m_trackedBig : document.m_trackedMini), m_value(value) {
        m_list.push_back(value);
    }
    ~Tracked() { m_list.erase(std::find(m_list.begin(), m_list.end(), m_value)); }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

private:
    std::vector<int32_t*>& m_list;
    int32_t* m_value;
};

namespace {

size_t TrailingFree(const std::vector<int32_t>& table) {
    size_t count = 0;
    for (auto it = table.rbegin(); it != table.rend() && *it == kFree; ++it)
        ++count;
    return count;
}

void SortUnique(std::vector<int32_t>& list, size_t limit) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](int32_t v) { return v < 0 || static_cast<size_t>(v) >= limit; }),
               list.end());
}

// Chains skip the removed entries, later numbers drop by the removed ones below them, and the
// removed entries leave the table, which keeps its length. removed is sorted. Each removed
// entry is resolved once, so a long released chain costs no more than its length.
void RemoveFromTable(std::vector<int32_t>& table, const std::vector<int32_t>& removed) {
    const size_t n = table.size();
    std::vector<bool> gone(n, false);
    for (int32_t r : removed) {
        if (r >= 0 && static_cast<size_t>(r) < n)
            gone[r] = true;
    }
    auto isGone = [&](int32_t v) { return v >= 0 && static_cast<size_t>(v) < n && gone[v]; };
    // Where a chain that enters a removed entry comes out again; a loop among removed entries
    // ends the chain.
    constexpr int32_t kUnresolved = INT32_MIN;
    std::vector<int32_t> exit(n, kUnresolved);
    std::vector<int32_t> path;
    auto resolve = [&](int32_t v) {
        path.clear();
        while (isGone(v) && exit[v] == kUnresolved) {
            exit[v] = kEndOfChain;
            path.push_back(v);
            v = table[v];
        }
        int32_t out = isGone(v) ? exit[v] : v;
        for (int32_t p : path)
            exit[p] = out;
        return out;
    };
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (gone[i])
            continue;
        int32_t v = resolve(table[i]);
        if (v >= 0)
            v -= static_cast<int32_t>(std::lower_bound(removed.begin(), removed.end(), v) -
                                      removed.begin());
        table[kept++] = v;
    }
    std::fill(table.begin() + static_cast<std::ptrdiff_t>(kept), table.end(), kFree);
}

} // namespace

bool CompoundDocument::Create(const std::u16string& path) {
    return Create(table_text::Narrow(path));
}

bool CompoundDocument::Create(const std::string& path) {
    Close();
    if (!m_file.Create(path))
        return false;
    m_header = CompoundHeader();
    m_fat.assign(kEntriesPerSector, kFree);
    m_fat[0] = kFatSector;
    m_fat[1] = kEndOfChain;
    auto root = std::make_unique<DirectoryEntry>();
    root->name = u"Root Entry";
    root->nameLength = static_cast<uint16_t>(2 * root->name.size() + 2);
    root->type = DirectoryEntry::kRoot;
    m_entries.push_back(std::move(root));
    m_root = std::make_unique<DirectoryNode>();
    m_root->entry = m_entries[0].get();
    m_current = m_root.get();
    m_ioFailed = false;
    if (!Save()) {
        Close();
        return false;
    }
    return true;
}

int CompoundDocument::MakeDirectory(const std::u16string& path) {
    DirectoryEntry entry;
    entry.type = DirectoryEntry::kStorage;
    return MakeEntry(path, entry);
}

int CompoundDocument::MakeDirectory(const std::string& path) {
    return MakeDirectory(table_text::Widen(path));
}

int CompoundDocument::MakeFile(const std::u16string& path) {
    DirectoryEntry entry;
    entry.type = DirectoryEntry::kStream;
    return MakeEntry(path, entry);
}

int CompoundDocument::MakeFile(const std::string& path) {
    return MakeFile(table_text::Widen(path));
}

int CompoundDocument::MakeEntry(const std::u16string& path, const DirectoryEntry& made) {
    if (!IsOpen())
        return kStorageNotFound;
    SavedDirectory saved(*this);
    SplitPath split = Split(path);
    if (split.name.empty())
        return kInvalidPath;
    if (!split.storage.empty() && ChangeDirectory(split.storage) != kOk) {
        int result = MakeDirectory(split.storage);
        if (result != kOk)
            return result;
        if (ChangeDirectory(split.storage) != kOk)
            return kStorageNotFound;
    }
    if (split.name.size() > kMaxNameLength)
        return kNameTooLong;
    if (FindChild(m_current, split.name))
        return kNameExists;
    auto entry = std::make_unique<DirectoryEntry>(made);
    entry->name = split.name;
    entry->nameLength = static_cast<uint16_t>(2 * split.name.size() + 2);
    size_t number = 1;
    while (number < m_entries.size() && !EntryNameLess(entry->name, m_entries[number]->name))
        ++number;
    if (number < m_entries.size())
        ShiftEntryIndices(static_cast<int32_t>(number), +1);
    auto node = std::make_unique<DirectoryNode>();
    node->parent = m_current;
    node->entry = entry.get();
    node->index = static_cast<int32_t>(number);
    m_entries.insert(m_entries.begin() + number, std::move(entry));
    auto& children = m_current->children;
    auto place = std::find_if(children.begin(), children.end(),
                              [&](const auto& c) { return c->index > node->index; });
    children.insert(place, std::move(node));
    LinkSiblings(m_current);
    m_ioFailed = false;
    return Save() ? kOk : kWriteFailed;
}

void CompoundDocument::ShiftEntryIndices(int32_t from, int32_t delta) {
    // Up: numbers from `from` on move up. Down: numbers above `from` move down.
    auto shift = [&](int32_t& v) {
        if (v < 0)
            return;
        if ((delta > 0 && v >= from) || (delta < 0 && v > from))
            v += delta;
    };
    ForEachNode([&](DirectoryNode* node) { shift(node->index); });
    for (auto& entry : m_entries) {
        shift(entry->left);
        shift(entry->right);
        shift(entry->child);
    }
}

void CompoundDocument::DeleteEntry(DirectoryNode* node) {
    DirectoryNode* parent = node->parent;
    if (!parent)
        return;
    if (m_current == node)
        m_current = parent;
    for (DirectoryNode*& saved : m_saved) {
        if (saved == node)
            saved = parent;
    }
    int32_t number = node->index;
    ShiftEntryIndices(number, -1);
    auto& children = parent->children;
    children.erase(std::find_if(children.begin(), children.end(),
                                [&](const auto& c) { return c.get() == node; }));
    m_entries.erase(m_entries.begin() + number);
    LinkSiblings(parent);
}

int CompoundDocument::RemoveDirectory(const std::u16string& path) {
    DirectoryNode* node = FindNode(path);
    if (!node || node->entry->type == DirectoryEntry::kStream)
        return kStorageNotFound;
    if (node == m_root.get())
        return kInvalidPath;
    if (!node->children.empty())
        return kStorageNotEmpty;
    m_ioFailed = false;
    DeleteEntry(node);
    return Save() ? kOk : kWriteFailed;
}

int CompoundDocument::RemoveDirectory(const std::string& path) {
    return RemoveDirectory(table_text::Widen(path));
}

int CompoundDocument::RemoveFile(const std::u16string& path) {
    DirectoryNode* node = FindNode(path);
    if (!node || node->entry->type != DirectoryEntry::kStream)
        return kStreamNotFound;
    return RemoveStream(node);
}

int CompoundDocument::RemoveFile(const std::string& path) {
    return RemoveFile(table_text::Widen(path));
}

int CompoundDocument::RemoveStream(DirectoryNode* node) {
    m_ioFailed = false;
    DirectoryEntry& entry = *node->entry;
    if (entry.size >= kMiniStreamCutoff)
        entry.start = WriteChain(nullptr, 0, entry.start, true);
    entry.start = WriteChain(nullptr, 0, entry.start, false);
    entry.size = 0;
    bool saved = Save();
    DeleteEntry(node);
    saved = Save() && saved;
    return saved ? kOk : kWriteFailed;
}

int CompoundDocument::RemoveNode(DirectoryNode* node) {
    if (node->entry->type == DirectoryEntry::kStream)
        return RemoveStream(node);
    m_ioFailed = false;
    DeleteEntry(node);
    return Save() ? kOk : kWriteFailed;
}

int CompoundDocument::DeleteTree(const std::u16string& path) {
    SavedDirectory saved(*this);
    DirectoryNode* top = FindNode(path);
    if (!top)
        return kStorageNotFound;
    // Leaves first, without recursion: a deep tree in a file cannot exhaust the stack.
    for (;;) {
        DirectoryNode* node = top;
        while (!node->children.empty())
            node = node->children.front().get();
        if (node == m_root.get())
            break;
        bool last = node == top;
        int result = RemoveNode(node);
        if (result != kOk)
            return result;
        if (last)
            break;
    }
    return kOk;
}

int CompoundDocument::DeleteTree(const std::string& path) {
    return DeleteTree(table_text::Widen(path));
}

int CompoundDocument::WriteFile(const std::u16string& path, const uint8_t* data, size_t size) {
    DirectoryNode* node = FindNode(path);
    if (!node || node->entry->type != DirectoryEntry::kStream || size > 0x7FFFFFFF)
        return kStreamNotFound;
    m_ioFailed = false;
    DirectoryEntry& entry = *node->entry;
    if (entry.size < kMiniStreamCutoff) {
        if (size < kMiniStreamCutoff) {
            entry.start = WriteChain(data, size, entry.start, false);
        } else {
            entry.start = WriteChain(nullptr, 0, entry.start, false);
            entry.start = WriteChain(data, size, kEndOfChain, true);
        }
    } else if (size < kMiniStreamCutoff) {
        entry.start = WriteChain(nullptr, 0, entry.start, true);
        entry.size = 0;
        entry.start = WriteChain(data, size, kEndOfChain, false);
    } else {
        entry.start = WriteChain(data, size, entry.start, true);
    }
    entry.size = static_cast<uint32_t>(size);
    bool saved = Save();
    return saved ? kOk : kWriteFailed;
}

int CompoundDocument::WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    return WriteFile(table_text::Widen(path), data, size);
}

int CompoundDocument::WriteFile(const std::u16string& path, const std::vector<uint8_t>& data,
                                size_t size) {
    return WriteFile(path, data.data(), std::min(size, data.size()));
}

int CompoundDocument::WriteFile(const std::string& path, const std::vector<uint8_t>& data,
                                size_t size) {
    return WriteFile(table_text::Widen(path), data, size);
}

bool CompoundDocument::WriteSector(int32_t sector, const uint8_t* data) {
    if (sector < 0 || !m_file.WriteBlock(static_cast<size_t>(sector) + 1, data)) {
        m_ioFailed = true;
        return false;
    }
    return true;
}

bool CompoundDocument::InsertSector(int32_t sector) {
    std::vector<uint8_t> zero(kSectorSize, 0);
    if (sector < 0 || !m_file.InsertBlock(static_cast<size_t>(sector) + 1, zero.data())) {
        m_ioFailed = true;
        return false;
    }
    return true;
}

void CompoundDocument::RemoveFileSectors(const std::vector<int32_t>& sectors) {
    std::vector<size_t> blocks;
    for (int32_t sector : sectors)
        blocks.push_back(static_cast<size_t>(sector) + 1);
    if (!m_file.RemoveBlocks(blocks))
        m_ioFailed = true;
}

int32_t CompoundDocument::AllocateSector(bool big) {
    std::vector<int32_t>& table = big ? m_fat : m_miniFat;
    auto free = std::find(table.begin(), table.end(), kFree);
    if (free == table.end()) {
        if (!GrowTable(big))
            return kFree;
        free = std::find(table.begin(), table.end(), kFree);
        if (free == table.end())
            return kFree;
    }
    *free = kEndOfChain;
    return static_cast<int32_t>(free - table.begin());
}

bool CompoundDocument::GrowTable(bool big) {
    if (big) {
        // The next slot is the one after the counted ones, whatever it holds: used slots are
        // contiguous from the first.
        const int slot = m_header.fatSectorCount < CompoundHeader::kHeaderSlots
                             ? static_cast<int>(m_header.fatSectorCount)
                             : -1;
        bool runEmpty = m_header.extensionSectorCount == 0;
        int32_t sector = static_cast<int32_t>(m_fat.size());
        if (slot < 0 && !runEmpty)
            sector =
                m_header.firstExtensionSector + static_cast<int32_t>(m_header.extensionSectorCount);
        if (!InsertSector(sector))
            return false;
        RenumberAfterInsertion(sector);
        if (static_cast<size_t>(sector) > m_fat.size())
            m_fat.resize(sector, kFree);
        m_fat.insert(m_fat.begin() + sector, kFatSector);
        m_fat.resize((m_fat.size() + kEntriesPerSector - 1) / kEntriesPerSector * kEntriesPerSector,
                     kFree);
        if (slot >= 0) {
            m_header.fatSectors[slot] = sector;
            m_header.fatSectorCount = static_cast<uint32_t>(slot + 1);
        } else {
            if (runEmpty)
                m_header.firstExtensionSector = sector;
            ++m_header.extensionSectorCount;
        }
        return true;
    }
    if (m_header.miniFatSectorCount == 0) {
        int32_t sector = AllocateSector(true);
        std::vector<uint8_t> zero(kSectorSize, 0);
        if (sector < 0 || !WriteSector(sector, zero.data()))
            return false;
        m_header.firstMiniFatSector = sector;
    } else {
        // The inserted sector's FAT entry takes the place of a free one at the FAT's end.
        if (m_fat.empty() || m_fat.back() != kFree) {
            if (!GrowTable(true))
                return false;
        }
        int32_t sector =
            m_header.firstMiniFatSector + static_cast<int32_t>(m_header.miniFatSectorCount);
        if (!InsertSector(sector))
            return false;
        RenumberAfterInsertion(sector);
        if (static_cast<size_t>(sector) > m_fat.size())
            m_fat.resize(sector, kFree);
        m_fat.insert(m_fat.begin() + sector, kEndOfChain);
        m_fat.pop_back();
    }
    ++m_header.miniFatSectorCount;
    m_miniFat.resize(m_miniFat.size() + kEntriesPerSector, kFree);
    return true;
}

void CompoundDocument::RenumberAfterInsertion(int32_t sector) {
    auto raise = [&](int32_t& v) {
        if (v >= sector)
            ++v;
    };
    for (uint32_t i = 0; i < m_header.fatSectorCount && i < CompoundHeader::kHeaderSlots; ++i)
        raise(m_header.fatSectors[i]);
    if (m_header.extensionSectorCount > 0)
        raise(m_header.firstExtensionSector);
    if (m_header.miniFatSectorCount > 0)
        raise(m_header.firstMiniFatSector);
    for (int32_t& entry : m_fat)
        raise(entry);
    raise(m_header.firstDirectorySector);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        DirectoryEntry& entry = *m_entries[i];
        if (i == 0 || entry.size >= kMiniStreamCutoff)
            raise(entry.start);
    }
    for (int32_t* tracked : m_trackedBig)
        raise(*tracked);
}

void CompoundDocument::RenumberAfterRemoval(const std::vector<int32_t>& removed) {
    auto lower = [&](int32_t& v) {
        if (v >= 0)
            v -= static_cast<int32_t>(std::lower_bound(removed.begin(), removed.end(), v) -
                                      removed.begin());
    };
    for (uint32_t i = 0; i < m_header.fatSectorCount && i < CompoundHeader::kHeaderSlots; ++i)
        lower(m_header.fatSectors[i]);
    if (m_header.extensionSectorCount > 0)
        lower(m_header.firstExtensionSector);
    if (m_header.miniFatSectorCount > 0)
        lower(m_header.firstMiniFatSector);
    lower(m_header.firstDirectorySector);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        DirectoryEntry& entry = *m_entries[i];
        if (i == 0 || entry.size >= kMiniStreamCutoff)
            lower(entry.start);
    }
    for (int32_t* tracked : m_trackedBig)
        lower(*tracked);
    RemoveFromTable(m_fat, removed);
}

void CompoundDocument::FreeSectors(std::vector<int32_t> sectors, bool big) {
    if (big) {
        SortUnique(sectors, m_fat.size());
        if (sectors.empty())
            return;
        RenumberAfterRemoval(sectors);
        RemoveFileSectors(sectors);
        // FAT sectors that only cover free entries at the end are released too.
        while (TrailingFree(m_fat) >= kEntriesPerSector && m_fat.size() > kEntriesPerSector) {
            int32_t fatSector;
            if (m_header.extensionSectorCount > 0) {
                fatSector = m_header.firstExtensionSector +
                            static_cast<int32_t>(m_header.extensionSectorCount) - 1;
                if (--m_header.extensionSectorCount == 0)
                    m_header.firstExtensionSector = kEndOfChain;
            } else {
                if (m_header.fatSectorCount <= 1)
                    break;
                uint32_t slot = m_header.fatSectorCount - 1;
                fatSector = m_header.fatSectors[slot];
                m_header.fatSectors[slot] = kFree;
                --m_header.fatSectorCount;
            }
            m_fat.resize(m_fat.size() - kEntriesPerSector);
            if (fatSector < 0 || static_cast<size_t>(fatSector) >= m_fat.size())
                continue;
            std::vector<int32_t> one{fatSector};
            RenumberAfterRemoval(one);
            RemoveFileSectors(one);
        }
        return;
    }
    SortUnique(sectors, m_miniFat.size());
    if (sectors.empty())
        return;
    DirectoryEntry& root = *m_entries[0];
    std::vector<uint8_t> miniStream;
    ReadMiniStream(miniStream);
    // A mini stream written elsewhere may end inside its last mini sector; the rebuilt one is
    // whole mini sectors.
    const size_t miniSectors = (size_t{root.size} + kMiniSectorSize - 1) / kMiniSectorSize;
    miniStream.resize(std::max(miniStream.size(), miniSectors * kMiniSectorSize), 0);
    std::vector<uint8_t> kept;
    for (size_t k = 0; k < miniSectors; ++k) {
        if (std::binary_search(sectors.begin(), sectors.end(), static_cast<int32_t>(k)))
            continue;
        kept.insert(kept.end(), miniStream.begin() + k * kMiniSectorSize,
                    miniStream.begin() + (k + 1) * kMiniSectorSize);
    }
    root.size = static_cast<uint32_t>(kept.size());
    root.start = WriteChain(kept.data(), kept.size(), root.start, true);
    // Small streams' starts follow their mini sectors down as well as the table does.
    auto lower = [&](int32_t& v) {
        if (v >= 0)
            v -= static_cast<int32_t>(std::lower_bound(sectors.begin(), sectors.end(), v) -
                                      sectors.begin());
    };
    for (size_t i = 1; i < m_entries.size(); ++i) {
        DirectoryEntry& entry = *m_entries[i];
        if (entry.type == DirectoryEntry::kStream && entry.size < kMiniStreamCutoff)
            lower(entry.start);
    }
    for (int32_t* tracked : m_trackedMini)
        lower(*tracked);
    RemoveFromTable(m_miniFat, sectors);
    while (TrailingFree(m_miniFat) >= kEntriesPerSector && m_header.miniFatSectorCount > 0) {
        m_miniFat.resize(m_miniFat.size() - kEntriesPerSector);
        int32_t last =
            m_header.firstMiniFatSector + static_cast<int32_t>(m_header.miniFatSectorCount) - 1;
        if (--m_header.miniFatSectorCount == 0)
            m_header.firstMiniFatSector = kEndOfChain;
        FreeSectors({last}, true);
    }
}

int32_t CompoundDocument::WriteChain(const uint8_t* data, size_t size, int32_t start, bool big) {
    return big ? WriteBigChain(data, size, start) : WriteMiniChain(data, size, start);
}

int32_t CompoundDocument::WriteBigChain(const uint8_t* data, size_t size, int32_t start) {
    if (size == 0 && start == kEndOfChain)
        return kEndOfChain;
    Tracked trackStart(*this, &start, true);
    std::vector<int32_t> chain;
    ChainOf(start, true, chain);
    size_t needed = (size + kSectorSize - 1) / kSectorSize;
    if (chain.size() > needed) {
        std::vector<int32_t> surplus(chain.begin() + needed, chain.end());
        if (needed == 0)
            start = kEndOfChain;
        else
            m_fat[chain[needed - 1]] = kEndOfChain;
        FreeSectors(surplus, true);
        ChainOf(start, true, chain);
    }
    std::vector<uint8_t> block(kSectorSize);
    auto piece = [&](size_t i) {
        std::fill(block.begin(), block.end(), 0);
        size_t from = i * kSectorSize;
        size_t length = std::min<size_t>(kSectorSize, size - from);
        std::copy(data + from, data + from + length, block.begin());
        return block.data();
    };
    int32_t previous = kEndOfChain;
    Tracked trackPrevious(*this, &previous, true);
    size_t i = 0;
    for (; i < needed && i < chain.size(); ++i) {
        WriteSector(chain[i], piece(i));
        previous = chain[i];
    }
    for (; i < needed; ++i) {
        int32_t sector = AllocateSector(true);
        if (sector < 0) {
            m_ioFailed = true;
            break;
        }
        if (previous == kEndOfChain)
            start = sector;
        else
            m_fat[previous] = sector;
        WriteSector(sector, piece(i));
        previous = sector;
    }
    return start;
}

int32_t CompoundDocument::WriteMiniChain(const uint8_t* data, size_t size, int32_t start) {
    if (size == 0 && start == kEndOfChain)
        return kEndOfChain;
    Tracked trackStart(*this, &start, false);
    DirectoryEntry& root = *m_entries[0];
    if (size != 0 && root.start == kEndOfChain) {
        int32_t sector = AllocateSector(true);
        std::vector<uint8_t> zero(kSectorSize, 0);
        if (sector < 0 || !WriteSector(sector, zero.data()))
            return start;
        root.start = sector;
        root.size = kSectorSize;
    }
    std::vector<int32_t> chain;
    ChainOf(start, false, chain);
    size_t needed = (size + kMiniSectorSize - 1) / kMiniSectorSize;
    if (chain.size() > needed) {
        std::vector<int32_t> surplus(chain.begin() + needed, chain.end());
        if (needed == 0)
            start = kEndOfChain;
        else
            m_miniFat[chain[needed - 1]] = kEndOfChain;
        FreeSectors(surplus, false);
        ChainOf(start, false, chain);
    }
    std::vector<int32_t> taken;
    while (chain.size() < needed) {
        int32_t sector = AllocateSector(false);
        if (sector < 0) {
            m_ioFailed = true;
            return start;
        }
        if (chain.empty())
            start = sector;
        else
            m_miniFat[chain.back()] = sector;
        chain.push_back(sector);
        taken.push_back(sector);
    }
    if (needed == 0)
        return start;
    std::vector<uint8_t> miniStream;
    ReadMiniStream(miniStream);
    auto room = [&](int32_t k) {
        size_t end = (static_cast<size_t>(k) + 1) * kMiniSectorSize;
        if (miniStream.size() < end)
            miniStream.resize(end, 0);
        return miniStream.begin() + static_cast<size_t>(k) * kMiniSectorSize;
    };
    for (int32_t k : taken)
        std::fill_n(room(k), kMiniSectorSize, 0);
    for (size_t i = 0; i < chain.size(); ++i) {
        auto at = room(chain[i]);
        std::fill_n(at, kMiniSectorSize, 0);
        size_t from = i * kMiniSectorSize;
        size_t length = std::min<size_t>(kMiniSectorSize, size - from);
        std::copy(data + from, data + from + length, at);
    }
    // The mini stream ends after the last mini sector in use.
    size_t inUse = 0;
    for (size_t k = 0; k < m_miniFat.size(); ++k) {
        if (m_miniFat[k] != kFree)
            inUse = k + 1;
    }
    root.size = static_cast<uint32_t>(inUse * kMiniSectorSize);
    miniStream.resize(std::max<size_t>(miniStream.size(), root.size), 0);
    root.start = WriteChain(miniStream.data(), root.size, root.start, true);
    return start;
}

bool CompoundDocument::Save() {
    // The directory goes first: growing its chain may move sectors that the header and the
    // tables name, and it is written again until its own bytes no longer change.
    size_t sectors =
        (m_entries.size() + kEntriesPerDirectorySector - 1) / kEntriesPerDirectorySector;
    std::vector<uint8_t> directory(sectors * kSectorSize, 0);
    auto encode = [&](std::vector<uint8_t>& out) {
        std::fill(out.begin(), out.end(), 0);
        for (size_t i = 0; i < m_entries.size(); ++i)
            m_entries[i]->Encode(out.data() + i * kEntrySize);
    };
    std::vector<uint8_t> check(directory.size());
    for (int pass = 0; pass < 4; ++pass) {
        encode(directory);
        m_header.firstDirectorySector =
            WriteChain(directory.data(), directory.size(), m_header.firstDirectorySector, true);
        encode(check);
        if (check == directory)
            break;
    }
    m_header.Encode(m_block.data());
    if (!m_file.WriteBlock(0, m_block.data()))
        m_ioFailed = true;
    auto writeTable = [&](const std::vector<int32_t>& table, size_t first, int32_t sector) {
        for (size_t i = 0; i < kEntriesPerSector; ++i) {
            size_t at = first + i;
            LittleEndianWrite(m_block.data(), at < table.size() ? table[at] : kFree, 4 * i);
        }
        WriteSector(sector, m_block.data());
    };
    uint32_t slots = std::min<uint32_t>(m_header.fatSectorCount, CompoundHeader::kHeaderSlots);
    for (uint32_t i = 0; i < slots; ++i)
        writeTable(m_fat, kEntriesPerSector * i, m_header.fatSectors[i]);
    for (uint32_t i = 0; i < m_header.extensionSectorCount; ++i)
        writeTable(m_fat, kEntriesPerSector * (slots + i),
                   m_header.firstExtensionSector + static_cast<int32_t>(i));
    for (uint32_t i = 0; i < m_header.miniFatSectorCount; ++i)
        writeTable(m_miniFat, kEntriesPerSector * i,
                   m_header.firstMiniFatSector + static_cast<int32_t>(i));
    bool ok = !m_ioFailed;
    m_ioFailed = false;
    return ok;
}
