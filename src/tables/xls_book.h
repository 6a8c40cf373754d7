#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tables/biff/workbook.h"
#include "tables/biff/worksheet.h"
#include "tables/compound/compound_document.h"
#include "tables/xls_sheet.h"

// A BIFF8 spreadsheet file: a compound document holding the stream "Workbook". Loads the
// records and a grid of values per sheet, and writes the grids back as records. Paths are
// narrow, in the active code page.
class XlsBook {
public:
    XlsBook();
    explicit XlsBook(const std::string& path);
    ~XlsBook();
    XlsBook(const XlsBook&) = delete;
    XlsBook& operator=(const XlsBook&) = delete;

    // A new book in memory with max(n, 1) sheets; an open document stays open.
    void Create(size_t sheetCount);
    bool Load(const std::string& path);
    bool Save();
    bool SaveAs(const std::string& path);

    size_t SheetCount() const { return m_sheets.size(); }
    XlsSheet* SheetAt(size_t index);
    XlsSheet* FindSheet(const std::string& name);
    XlsSheet* FindSheet(const std::u16string& name);
    // position -1 appends; a position beyond the count is refused.
    XlsSheet* InsertSheet(const std::string& name, int position = -1);
    XlsSheet* InsertSheet(const std::u16string& name, int position = -1);
    XlsSheet* AddNumberedSheet(int position = -1);
    bool RemoveSheet(size_t index);
    bool RemoveSheet(const std::string& name);
    bool RemoveSheet(const std::u16string& name);
    const std::string* SheetNameA(size_t index) const;
    const std::u16string* SheetNameW(size_t index) const;
    bool CopySheetName(size_t index, std::string& out) const;
    bool CopySheetName(size_t index, std::u16string& out) const;
    bool RenameSheet(size_t index, const std::string& name);
    bool RenameSheet(size_t index, const std::u16string& name);
    bool RenameSheet(const std::string& from, const std::string& to);
    bool RenameSheet(const std::u16string& from, const std::u16string& to);

    // Stream positions in BOUNDSHEET, INDEX and DBCELL records, after the records are rebuilt.
    void ComputeSheetPositions();
    void ComputeRowBlockPositions();
    void ComputeStreamPositions();

    // Reads the records of a "Workbook" stream into this book and makes its views; false when
    // the stream breaks a bound (the book is then left without sheets).
    bool ParseStream(const std::vector<uint8_t>& stream);
    // Rebuilds the records from the grids and lays out the whole stream.
    bool BuildStream(std::vector<uint8_t>& stream);

    YExcel::Workbook& Globals() { return m_workbook; }
    YExcel::Worksheet* WorksheetAt(size_t index);
    bool IsDocumentOpen() const { return m_document.IsOpen(); }

private:
    template <class Name> int FindByName(const Name& name) const;
    template <class Name> XlsSheet* Insert(const Name& name, int position);
    template <class Name> bool Rename(size_t index, const Name& name);
    void Reset();
    void RebuildViews();
    void ReindexViews();
    void BuildRecordsFromCells();

    CompoundDocument m_document;
    YExcel::Workbook m_workbook;
    std::vector<YExcel::Worksheet> m_worksheets;
    std::vector<std::unique_ptr<XlsSheet>> m_sheets;
    std::string m_path;
    bool m_readOnly = false;
};
