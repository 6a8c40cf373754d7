/*
 * Keeps battleground records by id and moves them between memory, a spreadsheet and a packed
 * record file. Both loaders fill a fresh record field by field and hand it to Add, which refuses
 * an id already present. Saving copies the heading rows from the existing spreadsheet, writes the
 * records below them and puts the result in its place. The free functions at the end share one
 * manager, which must be created first; until then lookups, reloads and saves return null or
 * false.
 */
#include "tables/table_mng.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/file_mgr.h"
#include "files/file_reader.h"
#include "platform/files/temporary_file.h"
#include "platform/window/message_box.h"
#include "tables/table_text.h"
#include "tables/xls_book.h"

CTableMng* g_tableMng = nullptr;
bool g_loadEntryQueueBex = true;

namespace {

const char kXlsName[] = "Data\\Table\\EntryQueue.xls";
const char kBexName[] = "Data\\Table\\EntryQueue.bex";
// Rows 0 to 2 hold headings, so the first record is at row index 3. SaveToXls carries their cell
// values over.
constexpr size_t kHeadingRows = 3;
// Columns 0 to 16. ReadColumn and the column numbers in SaveToXls must agree, or a saved table
// loads back into the wrong fields.
constexpr size_t kColumns = 17;
// The fields ReadBex takes, in file order, make one record of the file.
static_assert(4 + 2 * EntryQueueInfo::kTextSize + 4 + 4 + 4 + 1 + 4 + 4 +
                  5 * EntryQueueInfo::kTextSize ==
              CTableMng::kBexRecordBytes);

// Owns what g_tableMng points to; the two are set and cleared together.
std::unique_ptr<CTableMng> g_tableMngOwner;

void LoadFailBox() {
    platform::MessageBox(nullptr, std::string(kXlsName) + " Load Fail", "Load Failed",
                         MB_ICONWARNING);
}

// Texts keep at most 259 bytes, cut at a character boundary, and always end in a zero.
void CopyText(char (&field)[EntryQueueInfo::kTextSize], std::string_view text) {
    // With page 949, a text of 130 two-byte characters is 260 bytes; 129 of them, 258 bytes, are
    // kept, since byte 259 would be half a character.
    std::string_view kept = table_text::FitBytes(text, EntryQueueInfo::kTextSize - 1);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, kept.data(), kept.size());
}

// The length is bounded because callers of Find can write to a record and may leave a field
// without its zero.
std::string_view FieldText(const char (&field)[EntryQueueInfo::kTextSize]) {
    return std::string_view(field, strnlen(field, sizeof field));
}

// Only text cells give text: a number typed into a text column comes out empty.
std::string CellText(const XlsCell& cell) {
    if (cell.GetType() == XlsCell::kText)
        return cell.AsText();
    if (cell.GetType() == XlsCell::kWideText)
        return table_text::Narrow(cell.AsWideText());
    return std::string();
}

// One column of a spreadsheet row into its field of the record.
void ReadColumn(EntryQueueInfo& r, size_t column, const XlsCell& cell) {
    switch (column) {
    case 0:
        r.m_id = cell.AsInt();
        break;
    case 1:
        CopyText(r.m_name, CellText(cell));
        break;
    case 2:
        CopyText(r.m_displayName, CellText(cell));
        break;
    case 3:
        r.m_ownSideSize = cell.AsInt();
        break;
    case 4:
        r.m_otherSideSize = cell.AsInt();
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        // Columns 5 to 8 land in elements 0 to 3. The cast keeps the low eight bits, so a cell of
        // 300 is stored as 44.
        r.m_values[column - 5] = static_cast<uint8_t>(cell.AsInt());
        break;
    case 9:
        r.m_levelRule = static_cast<uint8_t>(cell.AsInt());
        break;
    case 10:
        r.m_level1 = cell.AsInt();
        break;
    case 11:
        r.m_level2 = cell.AsInt();
        break;
    case 12:
        CopyText(r.m_rewardWin, CellText(cell));
        break;
    case 13:
        CopyText(r.m_rewardDraw, CellText(cell));
        break;
    case 14:
        CopyText(r.m_rewardLoss, CellText(cell));
        break;
    case 15:
        CopyText(r.m_goal, CellText(cell));
        break;
    case 16:
        CopyText(r.m_picture, CellText(cell));
        break;
    default:
        break;
    }
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

CTableMng::~CTableMng() {
    Clear();
}

bool CTableMng::Init() {
    return true;
}

void CTableMng::Clear() {
    m_entries.clear();
}

void CTableMng::Release() {
    Clear();
}

// The table keeps ownership. The pointer stays good while other records are added, but Clear, and
// so a reload, frees the record.
EntryQueueInfo* CTableMng::Find(int32_t id) {
    auto found = m_entries.find(id);
    return found == m_entries.end() ? nullptr : found->second.get();
}

// The key is the id passed in; it is not compared with the record's m_id, and SaveToXls writes the
// key. A null record is refused too.
bool CTableMng::Add(int32_t id, std::unique_ptr<EntryQueueInfo>& record) {
    if (!record || m_entries.count(id))
        return false;
    m_entries.emplace(id, std::move(record));
    return true;
}

// Adds to what the table already holds. A missing file or sheet makes it fail, while a bad row
// costs only that row and the result is still true.
bool CTableMng::LoadXls(XlsBook* book) {
    if (!book)
        return false;
    std::string path;
    if (!g_fileMgr.DiskPath(kXlsName, false, &path) || !book->Load(path)) {
        LoadFailBox();
        return false;
    }
    XlsSheet* sheet = book->SheetAt(0);
    if (!sheet)
        return false;
    size_t rows = sheet->RowCount();
    for (size_t row = kHeadingRows; row < rows; ++row) {
        auto record = std::make_unique<EntryQueueInfo>();
        bool fetched = true;
        bool skipped = false;
        // Each cell is read before the next is asked for: asking past the end of a short row
        // grows it, which moves the cells already handed out.
        for (size_t column = 0; column < kColumns; ++column) {
            const XlsCell* cell = sheet->CellAt(row, column);
            if (!cell) {
                fetched = false;
                break;
            }
            ReadColumn(*record, column, *cell);
            // Id 0 marks a row to pass over, without a box and without reading its other columns.
            if (column == 0 && record->m_id == 0) {
                skipped = true;
                break;
            }
        }
        if (skipped)
            continue;
        if (!fetched) {
            LoadFailBox();
            continue;
        }
        const int32_t id = record->m_id;
        if (!Add(id, record)) {
            char title[32];
            // The earlier row with this id stays and the new record is dropped. Rows are told
            // counting from 1: index 3 becomes Row [4].
            std::snprintf(title, sizeof title, "Row [%d]", static_cast<int>(row + 1));
            platform::MessageBox(nullptr, "EntryQueue Map Key is already Exist!!!", title, MB_OK);
            LoadFailBox();
        }
    }
    return true;
}

// Clearing comes first, so a failed load leaves an empty table, not the old one.
bool CTableMng::LoadFromXls() {
    Clear();
    XlsBook book;
    return LoadXls(&book);
}

// The bytes are a 4-byte count followed by packed records. Two records take 4 + 2 * 1845 = 3694
// bytes; with a count of 3 the loop still ends after two, as nothing remains. Bytes past the
// counted records are ignored.
void CTableMng::ReadBex(const uint8_t* data, size_t size) {
    CFileReader reader(data, size);
    uint32_t count = reader.U32();
    for (uint32_t i = 0; i < count && reader.Remaining() > 0; ++i) {
        auto record = std::make_unique<EntryQueueInfo>();
        EntryQueueInfo& r = *record;
        // A record cut short by the end of the file keeps zeros in what is missing.
        auto text = [&](char(&field)[EntryQueueInfo::kTextSize]) {
            char raw[EntryQueueInfo::kTextSize] = {};
            // A text uses up all its 260 bytes however short it is, so the next field starts in
            // the right place.
            size_t take = std::min(reader.Remaining(), sizeof raw);
            reader.Bytes(raw, take);
            CopyText(field, std::string_view(raw, strnlen(raw, take)));
        };
        // With fewer than 4 bytes left the number stays zero and the leftover is used up.
        // Otherwise 3 bytes left at m_otherSideSize would be read as the first three m_values.
        auto number = [&](int32_t& field) {
            if (reader.Remaining() >= 4)
                field = reader.I32();
            else
                reader.Skip(reader.Remaining());
        };
        auto byte = [&](uint8_t& field) {
            if (reader.Remaining() >= 1)
                field = reader.U8();
        };
        number(r.m_id);
        text(r.m_name);
        text(r.m_displayName);
        number(r.m_ownSideSize);
        number(r.m_otherSideSize);
        for (uint8_t& value : r.m_values)
            byte(value);
        byte(r.m_levelRule);
        number(r.m_level1);
        number(r.m_level2);
        text(r.m_rewardWin);
        text(r.m_rewardDraw);
        text(r.m_rewardLoss);
        text(r.m_goal);
        text(r.m_picture);
        int32_t id = r.m_id;
        // The result is dropped: a repeated id keeps the first record, without a box. Unlike in
        // the spreadsheet, id 0 is an ordinary id here.
        Add(id, record);
    }
}

bool CTableMng::LoadBex() {
    std::string path;
    std::vector<uint8_t> bytes;
    if (!g_fileMgr.DiskPath(kBexName, false, &path) || !ReadWholeFile(path, &bytes)) {
        platform::MessageBox(nullptr, kBexName, "Load Failed", MB_ICONWARNING);
        return false;
    }
    ReadBex(bytes.data(), bytes.size());
    return true;
}

bool CTableMng::LoadFromBex() {
    Clear();
    return LoadBex();
}

// Needs the existing spreadsheet for its headings; without it nothing is saved. Only the first
// sheet goes into the new file.
bool CTableMng::SaveToXls() {
    std::string path;
    if (!g_fileMgr.DiskPath(kXlsName, false, &path))
        return false;
    auto source = std::make_unique<XlsBook>();
    if (!source->Load(path) || !source->SheetAt(0))
        return false;
    auto target = std::make_unique<XlsBook>();
    target->Create(1);
    XlsSheet* from = source->SheetAt(0);
    XlsSheet* to = target->SheetAt(0);
    if (!to)
        return false;
    size_t columns = from->ColumnCount();
    for (size_t row = 0; row < kHeadingRows; ++row) {
        for (size_t column = 0; column < columns; ++column) {
            XlsCell* in = from->CellAt(row, column);
            XlsCell* out = to->CellAt(row, column);
            if (!in || !out)
                continue;
            switch (in->GetType()) {
            case XlsCell::kText:
                out->SetText(in->AsText());
                break;
            case XlsCell::kWideText:
                out->SetWideText(in->AsWideText());
                break;
            case XlsCell::kInteger:
                out->SetInt(in->AsInt());
                break;
            case XlsCell::kDouble:
                out->SetDouble(in->AsDouble());
                break;
            default:
                break;
            }
        }
    }
    // The map runs in ascending id order, so records loaded as ids 7 and 2 are saved as 2 and 7.
    size_t row = kHeadingRows;
    for (const auto& [id, record] : m_entries) {
        const EntryQueueInfo& r = *record;
        auto setInt = [&](size_t column, int32_t value) {
            if (XlsCell* cell = to->CellAt(row, column))
                cell->SetInt(value);
        };
        auto setText = [&](size_t column, const char(&field)[EntryQueueInfo::kTextSize]) {
            if (XlsCell* cell = to->CellAt(row, column))
                cell->SetWideText(table_text::Widen(FieldText(field)));
        };
        setInt(0, id);
        setText(1, r.m_name);
        setText(2, r.m_displayName);
        setInt(3, r.m_ownSideSize);
        setInt(4, r.m_otherSideSize);
        for (size_t i = 0; i < 4; ++i)
            setInt(5 + i, r.m_values[i]);
        setInt(9, r.m_levelRule);
        setInt(10, r.m_level1);
        setInt(11, r.m_level2);
        setText(12, r.m_rewardWin);
        setText(13, r.m_rewardDraw);
        setText(14, r.m_rewardLoss);
        setText(15, r.m_goal);
        setText(16, r.m_picture);
        ++row;
    }
    // Load keeps the old spreadsheet open, so it is closed before the new file takes its name. The
    // target is closed below for the same reason.
    source.reset();
    // The new spreadsheet is written beside the old one and then takes its name, so a failed
    // save leaves the old table in place.
    std::string temporary = path + ".new";
    bool saved = target->SaveAs(temporary);
    target.reset();
    bool committed = platform::CommitTemporaryFile(temporary, path, saved);
    g_fileMgr.ForgetDiskListings();
    return committed;
}

// Writes the spreadsheet even when the table came from the record file, which stays as it was.
bool CTableMng::Save() {
    return SaveToXls();
}

// An earlier manager is destroyed first. The result tells that the manager exists, not that its
// table loaded.
bool CreateTableMng() {
    DestroyTableMng();
    g_tableMngOwner = std::make_unique<CTableMng>();
    g_tableMng = g_tableMngOwner.get();
    if (!g_tableMng->Init())
        return false;
    // A table that does not load is told by its own box; the manager is there all the same.
    if (g_loadEntryQueueBex)
        g_tableMng->LoadFromBex();
    else
        g_tableMng->LoadFromXls();
    return true;
}

void DestroyTableMng() {
    if (!g_tableMng)
        return;
    g_tableMng->Release();
    g_tableMngOwner.reset();
    g_tableMng = nullptr;
}

CTableMng* GetTableMng() {
    return g_tableMng;
}

// The manager stays the same object, but record pointers handed out earlier are dead afterwards,
// even when the load fails.
bool ReloadTableMng() {
    if (!g_tableMng)
        return false;
    return g_loadEntryQueueBex ? g_tableMng->LoadFromBex() : g_tableMng->LoadFromXls();
}

bool SaveTableMng() {
    return g_tableMng && g_tableMng->Save();
}

EntryQueueInfo* FindEntryQueueInfo(int32_t id) {
    return g_tableMng ? g_tableMng->Find(id) : nullptr;
}

bool AddEntryQueueInfo(int32_t id, std::unique_ptr<EntryQueueInfo>& record) {
    return g_tableMng && g_tableMng->Add(id, record);
}
