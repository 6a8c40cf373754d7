#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tables/xls_cell.h"

class XlsBook;

namespace YExcel {
class Workbook;
class Worksheet;
} // namespace YExcel

// The strings of a save, in order of first use; narrow and wide texts apart.
struct SharedStringIndex {
    std::map<std::string, uint32_t> narrow;
    std::map<std::u16string, uint32_t> wide;
};

// The cell grid of one sheet of a book.
class XlsSheet {
public:
    static constexpr size_t kMaxRows = 65536;
    static constexpr size_t kMaxColumns = 256;

    // Builds the grid from the worksheet records of that sheet.
    XlsSheet(XlsBook* book, size_t index);

    size_t RowCount() const { return m_rows; }
    size_t ColumnCount() const { return m_columns; }
    // Grows the grid as needed; null beyond row 65535 or column 255.
    XlsCell* CellAt(size_t row, size_t column);
    // The cell if it lies in the grid, without growing it (an untouched cell reads empty).
    const XlsCell* PeekCell(size_t row, size_t column) const;
    // Erasing completes the sheet's interface; the table manager never erases a cell.
    bool EraseCell(size_t row, size_t column);

    const std::string* SheetNameA() const;
    const std::u16string* SheetNameW() const;
    bool CopySheetName(std::string& out) const;
    bool CopySheetName(std::u16string& out) const;
    bool Rename(const std::string& name);
    bool Rename(const std::u16string& name);

    // Delimited text, qualifier 0 leaving texts bare; only tests export a sheet.
    void ExportText(std::ostream& out, char delimiter, char qualifier) const;

    size_t Index() const { return m_index; }
    void SetIndex(size_t index) { m_index = index; }
    // The sheet held formulas when it was loaded; the grid cannot write them back.
    bool HadFormulas() const { return m_hadFormulas; }

    // Rebuilds the sheet's records from the grid into a default worksheet, entering its texts
    // into the globals' shared string table.
    void BuildRecords(YExcel::Worksheet& sheet, YExcel::Workbook& globals,
                      SharedStringIndex& strings, bool isFirstSheet) const;

private:
    void LoadCells();

    XlsBook* m_book;
    size_t m_index;
    size_t m_rows = 0;
    size_t m_columns = 0;
    // Rows are given their cells when first touched, so a grid declared large by a file costs
    // only the rows it uses. Every touched row has exactly column count cells.
    std::vector<std::vector<XlsCell>> m_cells;
    bool m_hadFormulas = false;
};
