/*
 * Turns a worksheet's cell records into a grid of cells, and the grid back into records. The
 * constructor fills the grid through LoadCells, which reaches the records and the shared strings
 * through the book; later edits go through CellAt, which grows the grid, and reads through
 * PeekCell, which does not. BuildRecords walks the grid row by row, joins neighbouring numbers
 * into runs and enters texts in the string table; sheets built with the same globals and string
 * index share its entries. Sheet names are not stored here but asked of the book by index.
 */
#include "tables/xls_sheet.h"

#include <algorithm>

#include "tables/biff/rk_value.h"
#include "tables/biff/workbook.h"
#include "tables/biff/worksheet.h"
#include "tables/xls_book.h"

using YExcel::Worksheet;
using RowBlock = Worksheet::CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;

namespace {

constexpr uint16_t kFormulaCode = 0x0006;
constexpr uint16_t kMulRkCode = 0x00BD;
constexpr uint16_t kLabelSstCode = 0x00FD;
constexpr uint16_t kNumberCode = 0x0203;
constexpr uint16_t kBoolErrCode = 0x0205;
constexpr uint16_t kRkCode = 0x027E;
// Both marks lie above the largest real positions, row 65535 and column 255, so BuildRecords can
// tell "none found" from a position.
constexpr uint32_t kNoRowYet = 100000;
constexpr uint16_t kNoColumnYet = 1000;

void SetFromRk(XlsCell& cell, uint32_t rk) {
    if (!YExcel::RkIsInteger(rk)) {
        cell.SetDouble(YExcel::DoubleFromRk(rk));
        return;
    }
    // The signed shift drops the two flag bits and keeps the sign: 1259 becomes 314, which its low
    // bit then makes 3.14.
    int32_t value = static_cast<int32_t>(rk) >> 2;
    // Hundredths keep their fraction: 314 with the flag is 3.14.
    if (rk & 1)
        cell.SetDouble(value * 0.01);
    else
        cell.SetInt(value);
}

// The RK form that gives the double back exactly, if either does.
bool RkForDouble(double x, uint32_t* rk) {
    // An RK has room for only part of a double's bits, so each form is decoded again and compared.
    // NaN equals nothing, fails both tests and is left to the full number record.
    uint32_t plain = YExcel::RkFromDouble(x);
    if (YExcel::DoubleFromRk(plain) == x) {
        *rk = plain;
        return true;
    }
    // The low bit marks hundredths, so 3.14 is tried as 314.
    uint32_t hundredths = YExcel::RkFromDouble(x * 100) | 1u;
    if (YExcel::DoubleFromRk(hundredths) == x) {
        *rk = hundredths;
        return true;
    }
    return false;
}

} // namespace

XlsSheet::XlsSheet(XlsBook* book, size_t index) : m_book(book), m_index(index) {
    LoadCells();
}

void XlsSheet::LoadCells() {
    Worksheet* sheet = m_book ? m_book->WorksheetAt(m_index) : nullptr;
    if (!sheet)
        return;
    // The declared size is cut to the limits CellAt enforces, so a position inside the grid gets a
    // cell and loading never widens the grid.
    m_rows = std::min<size_t>(sheet->dimensions.lastUsedRowPlus1, kMaxRows);
    m_columns = std::min<size_t>(sheet->dimensions.lastUsedColumnPlus1, kMaxColumns);
    m_cells.assign(m_rows, {});
    const auto& strings = m_book->Globals().sst.strings;
    // Cells outside the declared grid are dropped.
    auto at = [&](size_t row, size_t column) -> XlsCell* {
        if (row >= m_rows || column >= m_columns)
            return nullptr;
        return CellAt(row, column);
    };
    for (RowBlock& block : sheet->cellTable.rowBlocks) {
        for (CellBlock& cell : block.cellBlocks) {
            size_t row = cell.RowIndex();
            size_t column = cell.ColIndex();
            switch (cell.type) {
            case kMulRkCode:
                // One record covers neighbouring columns, value i belonging to column + i. Each is
                // checked on its own, so a run that crosses the right edge keeps its front part.
                for (size_t i = 0; i < cell.mulRK.values.size(); ++i) {
                    if (XlsCell* target = at(row, column + i))
                        SetFromRk(*target, cell.mulRK.values[i].rk);
                }
                break;
            case kRkCode:
                if (XlsCell* target = at(row, column))
                    SetFromRk(*target, cell.rk.value);
                break;
            case kNumberCode:
                if (XlsCell* target = at(row, column))
                    target->SetDouble(cell.number.value);
                break;
            case kLabelSstCode:
                // An index past the string table leaves the cell untouched.
                if (cell.labelSST.sstIndex < strings.size()) {
                    const YExcel::LongText& text = strings[cell.labelSST.sstIndex];
                    if (XlsCell* target = at(row, column)) {
                        if (text.IsWide())
                            target->SetWideText(text.wideText);
                        else
                            target->SetText(text.narrowText);
                    }
                }
                break;
            case kBoolErrCode:
                // Booleans are kept as integers and are later written as numbers; a record that
                // holds an error code leaves its cell as it was.
                if (cell.boolErr.error == 0) {
                    if (XlsCell* target = at(row, column))
                        target->SetInt(cell.boolErr.value);
                }
                break;
            case kFormulaCode:
                // Neither the formula nor its stored result reaches the grid; the flag is the only
                // trace.
                m_hadFormulas = true;
                break;
            default:
                break;
            }
        }
    }
}

// A returned pointer holds only until the grid is next widened, since resizing a row can move its
// cells.
XlsCell* XlsSheet::CellAt(size_t row, size_t column) {
    if (row >= kMaxRows || column >= kMaxColumns)
        return nullptr;
    if (column >= m_columns) {
        m_columns = column + 1;
        // Rows that already have cells must follow the new width, because PeekCell indexes them up
        // to the column count. Untouched rows stay empty and take the width when first used.
        for (auto& cells : m_cells) {
            if (!cells.empty())
                cells.resize(m_columns);
        }
    }
    if (row >= m_rows) {
        m_rows = row + 1;
        m_cells.resize(m_rows);
    }
    auto& cells = m_cells[row];
    if (cells.empty())
        cells.resize(m_columns);
    return &cells[column];
}

const XlsCell* XlsSheet::PeekCell(size_t row, size_t column) const {
    // One shared empty cell answers for all cells of untouched rows, so reading allocates nothing
    // and null is left to mean "outside the grid".
    static const XlsCell kEmpty;
    if (row >= m_rows || column >= m_columns)
        return nullptr;
    const auto& cells = m_cells[row];
    return cells.empty() ? &kEmpty : &cells[column];
}

bool XlsSheet::EraseCell(size_t row, size_t column) {
    if (row >= m_rows || column >= m_columns)
        return false;
    if (!m_cells[row].empty())
        m_cells[row][column].Clear();
    return true;
}

// This and the name functions below ask the book at each call, so they follow SetIndex; without a
// book they give null or false.
const std::string* XlsSheet::SheetNameA() const {
    return m_book ? m_book->SheetNameA(m_index) : nullptr;
}

const std::u16string* XlsSheet::SheetNameW() const {
    return m_book ? m_book->SheetNameW(m_index) : nullptr;
}

bool XlsSheet::CopySheetName(std::string& out) const {
    return m_book && m_book->CopySheetName(m_index, out);
}

bool XlsSheet::CopySheetName(std::u16string& out) const {
    return m_book && m_book->CopySheetName(m_index, out);
}

bool XlsSheet::Rename(const std::string& name) {
    return m_book && m_book->RenameSheet(m_index, name);
}

bool XlsSheet::Rename(const std::u16string& name) {
    return m_book && m_book->RenameSheet(m_index, name);
}

void XlsSheet::ExportText(std::ostream& out, char delimiter, char qualifier) const {
    // Fifteen digits hide binary rounding, so 0.1 + 0.2 prints as 0.3. The precision stays set on
    // the caller's stream afterwards.
    out.precision(15);
    for (size_t row = 0; row < m_rows; ++row) {
        for (size_t column = 0; column < m_columns; ++column) {
            const XlsCell& cell = *PeekCell(row, column);
            // Only narrow texts are wrapped, and a qualifier inside one is doubled: with a double
            // quote, a"b is written as "a""b".
            if (cell.GetType() == XlsCell::kText && qualifier != 0) {
                out << qualifier;
                for (char c : cell.AsText()) {
                    out << c;
                    if (c == qualifier)
                        out << qualifier;
                }
                out << qualifier;
            } else {
                cell.Print(out);
            }
            if (column + 1 < m_columns)
                out << delimiter;
        }
        out << '\n';
    }
}

// Each turn of the inner loop either skips an empty cell or makes one record, then moves the
// column past all the cells that record covers.
void XlsSheet::BuildRecords(Worksheet& sheet, YExcel::Workbook& globals, SharedStringIndex& strings,
                            bool isFirstSheet) const {
    sheet = Worksheet();
    const size_t rows = m_rows;
    const size_t columns = m_columns;
    sheet.index.firstUsedRow = kNoRowYet;
    sheet.index.lastUsedRowPlus1 = static_cast<uint32_t>(rows);
    sheet.dimensions.firstUsedRow = kNoRowYet;
    sheet.dimensions.lastUsedRowPlus1 = static_cast<uint32_t>(rows);
    sheet.dimensions.firstUsedColumn = kNoColumnYet;
    sheet.dimensions.lastUsedColumnPlus1 = static_cast<uint16_t>(columns);
    if (!isFirstSheet)
        sheet.window2.options &= static_cast<uint16_t>(~0x0200);
    // A block holds 32 rows, rounded up: 33 rows need two blocks, no rows none.
    size_t blocks = (rows + 31) / 32;
    sheet.cellTable.rowBlocks.resize(blocks);
    sheet.index.dbcellPositions.assign(blocks, 0);
    auto& sst = globals.sst;
    bool anyCell = false;
    for (size_t row = 0; row < rows; ++row) {
        RowBlock& block = sheet.cellTable.rowBlocks[row / 32];
        bool rowStarted = false;
        size_t column = 0;
        while (column < columns) {
            const XlsCell& cell = *PeekCell(row, column);
            int type = cell.GetType();
            if (type == XlsCell::kEmpty) {
                ++column;
                continue;
            }
            if (!anyCell) {
                anyCell = true;
                sheet.index.firstUsedRow = static_cast<uint32_t>(row);
                sheet.dimensions.firstUsedRow = static_cast<uint32_t>(row);
            }
            if (sheet.dimensions.firstUsedColumn == kNoColumnYet)
                sheet.dimensions.firstUsedColumn = static_cast<uint16_t>(column);
            // The row record waits for the first filled cell, so empty rows get none. One offset
            // is added with it, which keeps both lists the same length. The casts lose nothing, as
            // rows end at 65535 and the column count at 256.
            if (!rowStarted) {
                rowStarted = true;
                RowBlock::Row record;
                record.rowIndex = static_cast<uint16_t>(row);
                record.lastColumnPlus1 = static_cast<uint16_t>(columns);
                block.rows.push_back(record);
                block.dbcell.offsets.push_back(0);
            }
            CellBlock made;
            // Counts the cells from the current column on that pass the test. The current cell is
            // taken as passing, so the caller must have checked it; the result is at least 1.
            auto runOf = [&](auto fits) {
                size_t end = column + 1;
                while (end < columns && fits(*PeekCell(row, end)))
                    ++end;
                return end - column;
            };
            auto emitRks = [&](const std::vector<uint32_t>& rks) {
                // Two or more values share a record, three from column 4 spanning 4 to 6; a single
                // one gets the plain form. The list must not be empty.
                if (rks.size() >= 2) {
                    made.type = kMulRkCode;
                    made.mulRK.rowIndex = static_cast<uint16_t>(row);
                    made.mulRK.firstColumn = static_cast<uint16_t>(column);
                    made.mulRK.lastColumn = static_cast<uint16_t>(column + rks.size() - 1);
                    for (uint32_t rk : rks)
                        made.mulRK.values.push_back({0, rk});
                } else {
                    made.type = kRkCode;
                    made.rk.rowIndex = static_cast<uint16_t>(row);
                    made.rk.colIndex = static_cast<uint16_t>(column);
                    made.rk.value = rks[0];
                }
                column += rks.size();
            };
            if (type == XlsCell::kInteger) {
                size_t run =
                    runOf([](const XlsCell& c) { return c.GetType() == XlsCell::kInteger; });
                std::vector<uint32_t> rks;
                for (size_t i = 0; i < run; ++i)
                    rks.push_back(YExcel::RkFromInteger(PeekCell(row, column + i)->AsInt()));
                emitRks(rks);
            } else if (type == XlsCell::kDouble) {
                uint32_t rk = 0;
                // The run takes in only doubles with an exact RK form, so the second pass repeats
                // a test that has already succeeded and rk is set afresh for each value.
                if (RkForDouble(cell.AsDouble(), &rk)) {
                    uint32_t ignored = 0;
                    size_t run = runOf([&](const XlsCell& c) {
                        return c.GetType() == XlsCell::kDouble &&
                               RkForDouble(c.AsDouble(), &ignored);
                    });
                    std::vector<uint32_t> rks;
                    for (size_t i = 0; i < run; ++i) {
                        RkForDouble(PeekCell(row, column + i)->AsDouble(), &rk);
                        rks.push_back(rk);
                    }
                    emitRks(rks);
                } else {
                    made.type = kNumberCode;
                    made.number.rowIndex = static_cast<uint16_t>(row);
                    made.number.colIndex = static_cast<uint16_t>(column);
                    made.number.value = cell.AsDouble();
                    ++column;
                }
            } else {
                uint32_t index = 0;
                bool wide = type == XlsCell::kWideText;
                bool added = false;
                if (wide) {
                    auto found = strings.wide.find(cell.AsWideText());
                    added = found == strings.wide.end();
                    // A new text takes the current table size as its index, which holds only
                    // because the text is pushed below before any other lookup.
                    index = added ? static_cast<uint32_t>(sst.strings.size()) : found->second;
                    if (added)
                        strings.wide.emplace(cell.AsWideText(), index);
                } else {
                    auto found = strings.narrow.find(cell.AsText());
                    added = found == strings.narrow.end();
                    index = added ? static_cast<uint32_t>(sst.strings.size()) : found->second;
                    if (added)
                        strings.narrow.emplace(cell.AsText(), index);
                }
                if (added) {
                    YExcel::LongText text;
                    if (wide)
                        text.wideText = cell.AsWideText();
                    else
                        text.narrowText = cell.AsText();
                    text.options = wide ? 1 : 0;
                    sst.strings.push_back(std::move(text));
                    ++sst.uniqueCount;
                }
                // The total counts uses, the unique count entries: a new text in three cells adds
                // 3 and 1.
                ++sst.totalCount;
                made.type = kLabelSstCode;
                made.labelSST.rowIndex = static_cast<uint16_t>(row);
                made.labelSST.colIndex = static_cast<uint16_t>(column);
                made.labelSST.sstIndex = index;
                ++column;
            }
            block.cellBlocks.push_back(std::move(made));
        }
    }
    // With no filled cell the marks are still in place and must become 0, or they would stand in
    // the records as positions.
    if (sheet.index.firstUsedRow == kNoRowYet) {
        sheet.index.firstUsedRow = 0;
        sheet.dimensions.firstUsedRow = 0;
    }
    if (sheet.dimensions.firstUsedColumn == kNoColumnYet)
        sheet.dimensions.firstUsedColumn = 0;
}
