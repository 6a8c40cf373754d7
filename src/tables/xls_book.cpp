/*
 * Reads and writes a BIFF8 file through three lists that run in step: sheet-name records,
 * worksheet records and the XlsSheet views callers work with. Loading takes the Workbook stream
 * out of the compound document, parses its substreams and makes a view for each worksheet kept.
 * Saving goes the other way: records are rebuilt from the views' grids, stream positions are
 * worked out, and everything is written into one buffer. Inserting and removing touch all three
 * lists, because one index serves them all.
 */
#include "tables/xls_book.h"

#include <cstdio>

#include "tables/biff/byte_codec.h"

using YExcel::Workbook;
using YExcel::Worksheet;

namespace {

constexpr uint16_t kBofCode = 0x0809;
constexpr uint16_t kGlobalsType = 0x0005;
constexpr uint16_t kWorksheetType = 0x0010;
constexpr uint16_t kSelectedSheet = 0x0200;
const char kStreamName[] = "Workbook";

// A narrow name matches only a name stored narrow, and a wide one only a name stored wide, even
// when the letters are the same.
bool HasName(const Workbook::BoundSheet& sheet, const std::string& name) {
    return !sheet.name.IsWide() && sheet.name.narrowText == name;
}

bool HasName(const Workbook::BoundSheet& sheet, const std::u16string& name) {
    return sheet.name.IsWide() && sheet.name.wideText == name;
}

} // namespace

XlsBook::XlsBook() = default;

// Load's result is dropped; after a failure the book has no sheets.
XlsBook::XlsBook(const std::string& path) {
    Load(path);
}

// Closes without saving: changes to the grids are lost unless Save or SaveAs was called.
XlsBook::~XlsBook() {
    if (m_document.IsOpen())
        m_document.Close();
}

// Leaves the document, its path and the read-only flag alone. XlsSheet pointers handed out before
// are dead afterwards.
void XlsBook::Reset() {
    m_workbook = Workbook();
    m_worksheets.clear();
    m_sheets.clear();
}

void XlsBook::Create(size_t sheetCount) {
    Reset();
    m_workbook.fonts.resize(4);
    m_workbook.XFs.resize(21);
    m_workbook.styles.resize(6);
    m_workbook.boundSheets.resize(1);
    m_worksheets.resize(1);
    // The first view must exist before the loop, since AddNumberedSheet counts views: Create(3)
    // adds Sheet2 and Sheet3.
    RebuildViews();
    for (size_t i = 1; i < sheetCount; ++i)
        AddNumberedSheet(-1);
}

bool XlsBook::Load(const std::string& path) {
    if (m_document.IsOpen())
        m_document.Close();
    Reset();
    m_readOnly = false;
    // A file this program may not write is still read.
    if (!m_document.Open(path, BlockFile::kRead | BlockFile::kWrite)) {
        if (!m_document.Open(path, BlockFile::kRead))
            return false;
        m_readOnly = true;
    }
    m_path = path;
    std::vector<uint8_t> stream;
    if (m_document.ReadFile(std::string(kStreamName), stream) != CompoundDocument::kOk ||
        !ParseStream(stream)) {
        m_document.Close();
        return false;
    }
    return true;
}

bool XlsBook::ParseStream(const std::vector<uint8_t>& stream) {
    Reset();
    const uint8_t* bytes = stream.data();
    const size_t size = stream.size();
    size_t cursor = 0;
    bool ok = size >= 4;
    bool sawGlobals = false;
    uint16_t code = 0;
    while (ok && YExcel::PeekCode(bytes + cursor, size - cursor, &code) && code == kBofCode) {
        YExcel::BOF bof;
        uint32_t used = bof.Read(bytes + cursor, size - cursor);
        if (used != 0 && bof.type == kGlobalsType) {
            // The reader starts again at the BOF, which was read above only for its type; the
            // worksheet branch does the same.
            used = m_workbook.Read(bytes + cursor, size - cursor);
            sawGlobals = true;
        } else if (used != 0 && bof.type == kWorksheetType) {
            m_worksheets.emplace_back();
            used = m_worksheets.back().Read(bytes + cursor, size - cursor);
        } else if (used != 0) {
            // Charts, macro sheets and the like end the sheets this book reads.
            cursor += used;
            break;
        }
        // Zero bytes used means a reader failed; going on would leave the cursor where it is and
        // loop without end.
        if (used == 0)
            ok = false;
        cursor += used;
        if (cursor >= size)
            break;
    }
    if (!ok || !sawGlobals) {
        Reset();
        return false;
    }
    // Views, sheets and BOUNDSHEET records go in step: a sheet-name record without its loaded
    // sheet (or the other way round) is left out.
    size_t sheets = std::min(m_workbook.boundSheets.size(), m_worksheets.size());
    // With three names and a chart as the second substream, only one worksheet was read, so one
    // name is kept.
    m_workbook.boundSheets.resize(sheets);
    m_worksheets.resize(sheets);
    RebuildViews();
    return true;
}

void XlsBook::RebuildViews() {
    m_sheets.clear();
    for (size_t i = 0; i < m_worksheets.size(); ++i)
        m_sheets.push_back(std::make_unique<XlsSheet>(this, i));
}

// Each view carries its own index, which goes stale for those behind an inserted or removed sheet.
void XlsBook::ReindexViews() {
    for (size_t i = 0; i < m_sheets.size(); ++i)
        m_sheets[i]->SetIndex(i);
}

// The worksheets lie in a vector, so inserting or removing a sheet can make this pointer stale.
YExcel::Worksheet* XlsBook::WorksheetAt(size_t index) {
    return index < m_worksheets.size() ? &m_worksheets[index] : nullptr;
}

// One string index serves all sheets, so the shared table is emptied once and filled by them
// together. The worksheet records are replaced whole, so changes made through WorksheetAt do not
// survive a save.
void XlsBook::BuildRecordsFromCells() {
    auto& sst = m_workbook.sst;
    sst.totalCount = 0;
    sst.uniqueCount = 0;
    sst.strings.clear();
    SharedStringIndex strings;
    m_worksheets.assign(m_sheets.size(), Worksheet());
    for (size_t i = 0; i < m_sheets.size(); ++i)
        m_sheets[i]->BuildRecords(m_worksheets[i], m_workbook, strings, i == 0);
}

bool XlsBook::BuildStream(std::vector<uint8_t>& stream) {
    for (const auto& sheet : m_sheets) {
        // The grid has no place for formulas; dropping them silently would lose data.
        if (sheet->HadFormulas())
            return false;
    }
    BuildRecordsFromCells();
    // A BOF met inside the globals (a file without their EOF) must not retype them.
    m_workbook.bof.type = kGlobalsType;
    // Positions depend on record sizes, so they are worked out after the rebuild and before the
    // write.
    ComputeStreamPositions();
    uint64_t total = m_workbook.DataSize();
    for (Worksheet& sheet : m_worksheets)
        total += sheet.DataSize();
    // The sum is kept in 64 bits, so the limit of 2^31 - 1 bytes is tested before the buffer is
    // made.
    if (total > 0x7FFFFFFF)
        return false;
    stream.assign(static_cast<size_t>(total), 0);
    uint64_t written = m_workbook.Write(stream.data());
    for (Worksheet& sheet : m_worksheets)
        written += sheet.Write(stream.data() + written);
    // A mismatch means some record wrote more or less than it measured, which would also put the
    // computed positions off.
    return written == total;
}

// Writes into the open document, so a book made by Create alone needs SaveAs. The stream is built
// first, so a refusal there leaves the file alone.
bool XlsBook::Save() {
    if (!m_document.IsOpen())
        return false;
    std::vector<uint8_t> stream;
    if (!BuildStream(stream))
        return false;
    // Load could open the file for reading only; write access is asked for again now.
    if (m_readOnly) {
        std::string path = m_path;
        if (!m_document.Open(path, BlockFile::kRead | BlockFile::kWrite))
            return false;
        m_readOnly = false;
    }
    return m_document.WriteFile(std::string(kStreamName), stream, stream.size()) ==
           CompoundDocument::kOk;
}

bool XlsBook::SaveAs(const std::string& path) {
    // BuildStream makes the same check, but only after the new file is made. Here a refusal leaves
    // the files and the open document as they were.
    for (const auto& sheet : m_sheets) {
        if (sheet->HadFormulas())
            return false;
    }
    if (m_document.IsOpen())
        m_document.Close();
    if (!m_document.Create(path) ||
        m_document.MakeFile(std::string(kStreamName)) != CompoundDocument::kOk) {
        m_document.Close();
        return false;
    }
    m_path = path;
    m_readOnly = false;
    return Save();
}

XlsSheet* XlsBook::SheetAt(size_t index) {
    return index < m_sheets.size() ? m_sheets[index].get() : nullptr;
}

template <class Name> int XlsBook::FindByName(const Name& name) const {
    for (size_t i = 0; i < m_workbook.boundSheets.size(); ++i) {
        if (HasName(m_workbook.boundSheets[i], name))
            return static_cast<int>(i);
    }
    return -1;
}

XlsSheet* XlsBook::FindSheet(const std::string& name) {
    int index = FindByName(name);
    return index < 0 ? nullptr : SheetAt(static_cast<size_t>(index));
}

XlsSheet* XlsBook::FindSheet(const std::u16string& name) {
    int index = FindByName(name);
    return index < 0 ? nullptr : SheetAt(static_cast<size_t>(index));
}

// A position equal to the count appends, like -1. XlsSheet pointers handed out earlier stay good,
// because the vector moves only their owners.
template <class Name> XlsSheet* XlsBook::Insert(const Name& name, int position) {
    if (FindByName(name) >= 0)
        return nullptr;
    if (position < -1 || (position >= 0 && static_cast<size_t>(position) > m_sheets.size()))
        return nullptr;
    size_t at = position < 0 ? m_sheets.size() : static_cast<size_t>(position);
    m_workbook.boundSheets.insert(m_workbook.boundSheets.begin() + at, Workbook::BoundSheet());
    m_worksheets.insert(m_worksheets.begin() + at, Worksheet());
    m_sheets.insert(m_sheets.begin() + at, std::make_unique<XlsSheet>(this, at));
    ReindexViews();
    m_workbook.boundSheets[at].name = name;
    // Clears the selected bit, so the new sheet does not come in selected beside another one.
    m_worksheets[at].window2.options &= static_cast<uint16_t>(~kSelectedSheet);
    return m_sheets[at].get();
}

XlsSheet* XlsBook::InsertSheet(const std::string& name, int position) {
    return Insert(name, position);
}

XlsSheet* XlsBook::InsertSheet(const std::u16string& name, int position) {
    return Insert(name, position);
}

XlsSheet* XlsBook::AddNumberedSheet(int position) {
    // Insert checks this too, but here it must come first: with a bad position every name would
    // fail and the loop would not end.
    if (position < -1 || (position >= 0 && static_cast<size_t>(position) > m_sheets.size()))
        return nullptr;
    // Starts past the sheet count and goes up until a name is free: with two sheets, one of them
    // Sheet3, the new one is Sheet4.
    for (size_t k = m_sheets.size() + 1;; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "Sheet%zu", k);
        if (XlsSheet* sheet = InsertSheet(std::string(name), position))
            return sheet;
    }
}

// The removed sheet's XlsSheet is freed, and the views behind it move down by one index.
bool XlsBook::RemoveSheet(size_t index) {
    if (index >= m_workbook.boundSheets.size() || index >= m_sheets.size())
        return false;
    m_workbook.boundSheets.erase(m_workbook.boundSheets.begin() + index);
    m_worksheets.erase(m_worksheets.begin() + index);
    m_sheets.erase(m_sheets.begin() + index);
    ReindexViews();
    return true;
}

bool XlsBook::RemoveSheet(const std::string& name) {
    int index = FindByName(name);
    return index >= 0 && RemoveSheet(static_cast<size_t>(index));
}

bool XlsBook::RemoveSheet(const std::u16string& name) {
    int index = FindByName(name);
    return index >= 0 && RemoveSheet(static_cast<size_t>(index));
}

// Null for a sheet whose name is stored wide as well as for a bad index; SheetNameW answers for
// the wide ones.
const std::string* XlsBook::SheetNameA(size_t index) const {
    if (index >= m_workbook.boundSheets.size() || m_workbook.boundSheets[index].name.IsWide())
        return nullptr;
    return &m_workbook.boundSheets[index].name.narrowText;
}

const std::u16string* XlsBook::SheetNameW(size_t index) const {
    if (index >= m_workbook.boundSheets.size() || !m_workbook.boundSheets[index].name.IsWide())
        return nullptr;
    return &m_workbook.boundSheets[index].name.wideText;
}

bool XlsBook::CopySheetName(size_t index, std::string& out) const {
    const std::string* name = SheetNameA(index);
    if (name)
        out = *name;
    return name != nullptr;
}

bool XlsBook::CopySheetName(size_t index, std::u16string& out) const {
    const std::u16string* name = SheetNameW(index);
    if (name)
        out = *name;
    return name != nullptr;
}

template <class Name> bool XlsBook::Rename(size_t index, const Name& name) {
    // The search includes the sheet itself, so renaming it to its present name is refused.
    if (index >= m_workbook.boundSheets.size() || FindByName(name) >= 0)
        return false;
    m_workbook.boundSheets[index].name = name;
    return true;
}

bool XlsBook::RenameSheet(size_t index, const std::string& name) {
    return Rename(index, name);
}

bool XlsBook::RenameSheet(size_t index, const std::u16string& name) {
    return Rename(index, name);
}

bool XlsBook::RenameSheet(const std::string& from, const std::string& to) {
    int index = FindByName(from);
    return index >= 0 && Rename(static_cast<size_t>(index), to);
}

bool XlsBook::RenameSheet(const std::u16string& from, const std::u16string& to) {
    int index = FindByName(from);
    return index >= 0 && Rename(static_cast<size_t>(index), to);
}

// Sheets follow the globals in list order: with globals of 1000 bytes and a first sheet of 500,
// the BOF positions are 1000 and 1500. The parts summed must be those the worksheet writes, or the
// later positions are off.
void XlsBook::ComputeSheetPositions() {
    uint32_t position = m_workbook.DataSize();
    for (size_t i = 0; i < m_workbook.boundSheets.size() && i < m_worksheets.size(); ++i) {
        m_workbook.boundSheets[i].bofPosition = position;
        Worksheet& sheet = m_worksheets[i];
        position +=
            sheet.bof.RecordSize() + sheet.index.RecordSize() + sheet.dimensions.RecordSize();
        for (auto& block : sheet.cellTable.rowBlocks)
            position += block.DataSize();
        position += sheet.window2.RecordSize() + sheet.eof.RecordSize();
    }
}

void XlsBook::ComputeRowBlockPositions() {
    uint32_t position = m_workbook.DataSize();
    for (Worksheet& sheet : m_worksheets) {
        position +=
            sheet.bof.RecordSize() + sheet.index.RecordSize() + sheet.dimensions.RecordSize();
        auto& blocks = sheet.cellTable.rowBlocks;
        for (size_t k = 0; k < blocks.size(); ++k) {
            auto& block = blocks[k];
            uint32_t rowBytes = 0;
            for (auto& row : block.rows)
                rowBytes += row.RecordSize();
            position += rowBytes;
            uint32_t cellBytes = 0;
            for (auto& cell : block.cellBlocks)
                cellBytes += cell.RecordSize();
            position += cellBytes;
            // The position now stands past the block's rows and cells, at its DBCELL record.
            if (k < sheet.index.dbcellPositions.size())
                sheet.index.dbcellPositions[k] = position;
            // Distance back from the DBCELL record to the block's first row.
            block.dbcell.firstRowOffset = rowBytes + cellBytes;
            size_t cursor = 0;
            for (size_t m = 0; m < block.rows.size(); ++m) {
                // The first row's offset counts from the second row record.
                uint32_t offset = m == 0 ? rowBytes - 20 : 0;
                // The cursor runs on from row to row, so an offset covers just the cells passed
                // since the row before. For two 20-byte rows with one 18-byte cell each, rowBytes
                // is 40 and the offsets are 20 and 18.
                while (cursor < block.cellBlocks.size() &&
                       block.cellBlocks[cursor].RowIndex() < block.rows[m].rowIndex) {
                    offset += block.cellBlocks[cursor].RecordSize();
                    ++cursor;
                }
                if (cursor < block.cellBlocks.size() && m < block.dbcell.offsets.size())
                    block.dbcell.offsets[m] = static_cast<uint16_t>(offset);
            }
            position += block.dbcell.RecordSize();
        }
        position += sheet.window2.RecordSize() + sheet.eof.RecordSize();
    }
}

// Needs the records rebuilt first, since both steps start from the size of the globals and add up
// record sizes.
void XlsBook::ComputeStreamPositions() {
    ComputeSheetPositions();
    ComputeRowBlockPositions();
}
