/*
 * Models a BIFF8 sheet as nested objects that are parsed from a byte buffer and serialized back
 * into one. A sheet owns its header records, a table of row blocks, the view settings and the end
 * marker, all by value. A row block keeps rows and cells in separate lists, so a cell is tied to
 * its row by its row index and not by nesting. Single records derive from Record, while the
 * containers around them have no record header of their own and only offer methods of the same
 * shape. The cell and formula holders carry a type field that tells which of their members is in
 * use.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tables/biff/biff_record.h"

namespace YExcel {

// Cell formats and RK values of a MULRK record.
struct XfRkPair {
    // Alignment normally pads this struct to 8 bytes, while a pair takes 6 in the file, so pairs
    // must be moved field by field and never copied as a block.
    uint16_t xfIndex = 0;
    uint32_t rk = 0;
};

// One sheet substream: BOF, INDEX, DIMENSIONS, the cells in row blocks, WINDOW2 and EOF.
class Worksheet {
public:
    // The payload is 16 fixed bytes plus 4 per row block. With 3 blocks that makes 28 bytes.
    class Index : public Record {
    public:
        Index();
        uint32_t Read(const uint8_t* bytes, size_t size) override;
        uint32_t Write(uint8_t* out) override;
        uint32_t DataSize() override;

        uint32_t reserved1 = 0;
        uint32_t firstUsedRow = 0;
        uint32_t lastUsedRowPlus1 = 0;
        uint32_t reserved2 = 0;
        // Stream positions of the DBCELL records, one per row block. Anything that changes the
        // size of data ahead of a block makes its entry stale.
        std::vector<uint32_t> dbcellPositions;
    };

    // The bounds are half-open: used rows 0 to 9 are stored as 0 and 10. Row ends need 32 bits
    // because the last possible row, 65535, gives 65536, which would wrap to 0 in a uint16_t.
    class Dimensions : public Record {
    public:
        Dimensions();
        uint32_t Read(const uint8_t* bytes, size_t size) override;
        uint32_t Write(uint8_t* out) override;

        uint32_t firstUsedRow = 0;
        uint32_t lastUsedRowPlus1 = 0;
        uint16_t firstUsedColumn = 0;
        uint16_t lastUsedColumnPlus1 = 0;
        uint16_t reserved = 0;
    };

    class Window2 : public Record {
    public:
        Window2();
        uint32_t Read(const uint8_t* bytes, size_t size) override;
        uint32_t Write(uint8_t* out) override;

        uint16_t options = 0x06B6;
        uint16_t firstVisibleRow = 0;
        uint16_t firstVisibleColumn = 0;
        uint16_t gridLineColourIndex = 64;
        uint16_t reserved1 = 0;
        uint16_t pageBreakZoom = 0;
        uint16_t normalZoom = 0;
        uint32_t reserved2 = 0;
    };

    class CellTable {
    public:
        class RowBlock {
        public:
            // Fixed payload of 16 bytes that describes the row only; the row's cells are separate
            // records that come after the block's ROW records.
            class Row : public Record {
            public:
                Row();
                uint32_t Read(const uint8_t* bytes, size_t size) override;
                uint32_t Write(uint8_t* out) override;

                uint16_t rowIndex = 0;
                uint16_t firstColumn = 0;
                uint16_t lastColumnPlus1 = 0;
                uint16_t height = 255;
                uint16_t reserved1 = 0;
                uint16_t reserved2 = 0;
                uint32_t options = 0;
            };

            // Closes a row block and lets a reader jump to its rows. firstRowOffset is a distance
            // counted backwards from this record to the block's first ROW record, so it changes
            // with the size of the block.
            class DBCell : public Record {
            public:
                DBCell();
                uint32_t Read(const uint8_t* bytes, size_t size) override;
                uint32_t Write(uint8_t* out) override;
                uint32_t DataSize() override;

                uint32_t firstRowOffset = 0;
                // Each offset is relative to the one before, not to the block start, so resizing
                // one row's cells affects the next row's entry. Being 16 bits wide, an entry
                // cannot express a distance above 65535 bytes.
                std::vector<uint16_t> offsets;
            };

            // Holds one cell record of whichever kind was found. All the kinds are full members,
            // not a union, so every cell pays for the unused ones too, and copying a cell copies
            // them all.
            class CellBlock {
            public:
                // The fields every cell record starts with.
                class Cell : public Record {
                public:
                    // fixedData is the payload size in bytes, including the 6 bytes of the three
                    // shared fields. A number cell therefore passes 6 + 8 = 14.
                    Cell(uint16_t recordCode, uint32_t fixedData);
                    uint16_t rowIndex = 0;
                    uint16_t colIndex = 0;
                    uint16_t xfIndex = 0;

                protected:
                    // Takes no buffer, so the payload must already be in the Record base when a
                    // subclass calls this. The shared fields fill bytes 0 to 5, and a subclass's
                    // own data starts at 6.
                    void ReadCellFields();
                    void WriteCellFields();
                };

                class Blank : public Cell {
                public:
                    Blank() : Cell(0x0201, 6) {}
                    uint32_t Read(const uint8_t* bytes, size_t size) override;
                    uint32_t Write(uint8_t* out) override;
                };

                // One record serves two kinds of value, told apart by the error byte. Value 1 with
                // error 0 is TRUE, while value 7 with error 1 is the division by zero error.
                class BoolErr : public Cell {
                public:
                    BoolErr() : Cell(0x0205, 8) {}
                    uint32_t Read(const uint8_t* bytes, size_t size) override;
                    uint32_t Write(uint8_t* out) override;

                    uint8_t value = 0;
                    uint8_t error = 0;
                };

                // Stores only an index into the workbook's shared string table, so the text cannot
                // be obtained from the sheet alone, and reordering that table changes what the
                // cell shows.
                class LabelSST : public Cell {
                public:
                    LabelSST() : Cell(0x00FD, 10) {}
                    uint32_t Read(const uint8_t* bytes, size_t size) override;
                    uint32_t Write(uint8_t* out) override;

                    uint32_t sstIndex = 0;
                };

                class Number : public Cell {
                public:
                    Number() : Cell(0x0203, 14) {}
                    uint32_t Read(const uint8_t* bytes, size_t size) override;
                    uint32_t Write(uint8_t* out) override;

                    double value = 0;
                };

                class RK : public Cell {
                public:
                    RK() : Cell(0x027E, 10) {}
                    uint32_t Read(const uint8_t* bytes, size_t size) override;
                    uint32_t Write(uint8_t* out) override;

                    uint32_t value = 0;
                };

                // A run of adjacent empty cells in one row. lastColumn is inclusive and comes
                // after the list in the file, so the list length has to follow from the record
                // size: columns 2 to 5 give 4 formats and 6 + 4 * 2 = 14 bytes. Keep the list
                // length equal to lastColumn - firstColumn + 1.
                class MulBlank : public Record {
                public:
                    MulBlank();
                    uint32_t Read(const uint8_t* bytes, size_t size) override;
                    uint32_t Write(uint8_t* out) override;
                    uint32_t DataSize() override;

                    uint16_t rowIndex = 0;
                    uint16_t firstColumn = 0;
                    std::vector<uint16_t> xfIndices;
                    uint16_t lastColumn = 0;
                };

                // Laid out like MulBlank but with 6 bytes per column, so columns 2 to 4 take 6 + 3
                // * 6 = 24 bytes.
                class MulRK : public Record {
                public:
                    MulRK();
                    uint32_t Read(const uint8_t* bytes, size_t size) override;
                    uint32_t Write(uint8_t* out) override;
                    uint32_t DataSize() override;

                    uint16_t rowIndex = 0;
                    uint16_t firstColumn = 0;
                    std::vector<XfRkPair> values;
                    uint16_t lastColumn = 0;
                };

                class Formula : public Record {
                public:
                    // One formula shared by a rectangle of cells. Unlike the sheet bounds, the
                    // last row and column here are inclusive: rows 2 to 4 in a single column are
                    // three cells. Columns fit in one byte because a BIFF8 sheet has 256 of them.
                    class Array : public Record {
                    public:
                        Array();
                        uint32_t Read(const uint8_t* bytes, size_t size) override;
                        uint32_t Write(uint8_t* out) override;
                        uint32_t DataSize() override;

                        uint16_t firstRow = 0;
                        uint16_t lastRow = 0;
                        uint8_t firstColumn = 0;
                        uint8_t lastColumn = 0;
                        uint16_t options = 0;
                        uint32_t reserved = 0;
                        std::vector<uint8_t> formula;
                    };

                    // Cells using a shared formula hold just a reference to it in their own token
                    // bytes, so losing this record would leave them without an expression.
                    class ShrFmla : public Record {
                    public:
                        ShrFmla() : ShrFmla(0x00BC) {}
                        uint32_t Read(const uint8_t* bytes, size_t size) override;
                        uint32_t Write(uint8_t* out) override;
                        uint32_t DataSize() override;

                        uint16_t firstRow = 0;
                        uint16_t lastRow = 0;
                        uint8_t firstColumn = 0;
                        uint8_t lastColumn = 0;
                        uint16_t reserved = 0;
                        std::vector<uint8_t> formula;

                    protected:
                        // Lets a subclass choose the record code while reusing the same fields and
                        // the same Read and Write. It is protected so that outside callers cannot
                        // create the record under an arbitrary code.
                        explicit ShrFmla(uint16_t recordCode);
                    };

                    // The same record under its older code.
                    class ShrFmla1 : public ShrFmla {
                    public:
                        ShrFmla1() : ShrFmla(0x04BC) {}
                    };

                    // A what-if data table over an inclusive range. The second input cell has a
                    // meaning only when options mark the table as having two inputs.
                    class Table : public Record {
                    public:
                        Table();
                        uint32_t Read(const uint8_t* bytes, size_t size) override;
                        uint32_t Write(uint8_t* out) override;

                        uint16_t firstRow = 0;
                        uint16_t lastRow = 0;
                        uint8_t firstColumn = 0;
                        uint8_t lastColumn = 0;
                        uint16_t options = 0;
                        uint16_t input1Row = 0;
                        uint16_t input1Column = 0;
                        uint16_t input2Row = 0;
                        uint16_t input2Column = 0;
                    };

                    // The cached text of a formula whose result is a string. Elements are UTF-16
                    // code units, so a character outside the basic plane takes two and the length
                    // is not a character count.
                    class String : public Record {
                    public:
                        String();
                        uint32_t Read(const uint8_t* bytes, size_t size) override;
                        uint32_t Write(uint8_t* out) override;
                        uint32_t DataSize() override;

                        std::vector<uint16_t> units;
                    };

                    Formula();
                    uint32_t Read(const uint8_t* bytes, size_t size) override;
                    uint32_t Write(uint8_t* out) override;
                    uint32_t DataSize() override;
                    // Counts the records the formula took after itself.
                    uint32_t RecordSize() override;

                    uint16_t rowIndex = 0;
                    uint16_t colIndex = 0;
                    uint16_t xfIndex = 0;
                    // Kept as raw bytes because it is not always a double. When the last two bytes
                    // are 0xFF, the first byte tells whether the result is text, a boolean, an
                    // error or empty, and text itself is stored in a STRING record.
                    uint8_t result[8] = {};
                    uint16_t options = 0;
                    uint16_t reserved = 0;
                    std::vector<uint8_t> formula;

                    // Starts at 0xFFFF, which matches none of the record codes given here, so a
                    // fresh formula has no follower selected.
                    uint16_t type = 0xFFFF;
                    Array array;
                    ShrFmla shrfmla;
                    ShrFmla1 shrfmla1;
                    Table table;
                    String string;

                private:
                    uint32_t OwnSize() const;
                };

                uint32_t Read(const uint8_t* bytes, size_t size);
                uint32_t Write(uint8_t* out);
                uint32_t DataSize();
                uint32_t RecordSize();
                // Cell kinds share no base with a row field: Formula, MulBlank and MulRK derive
                // straight from Record. Held() is also not const, so these two getters cannot
                // simply call it, and a new cell kind must be handled here as well.
                uint16_t RowIndex() const;
                uint16_t ColIndex() const;

                // Selects the member below that is in use. Change it together with that member,
                // since filling a member alone does not select it.
                uint16_t type = 0xFFFF;
                Blank blank;
                BoolErr boolErr;
                LabelSST labelSST;
                MulBlank mulBlank;
                MulRK mulRK;
                Number number;
                RK rk;
                Formula formula;

            private:
                // A plain Record pointer suffices because all eight cell members derive from
                // Record.
                Record* Held();
            };

            uint32_t Read(const uint8_t* bytes, size_t size);
            uint32_t Write(uint8_t* out);
            uint32_t DataSize();
            uint32_t RecordSize();

            std::vector<Row> rows;
            // Cells sit here by value, so adding one may move the others and invalidate pointers
            // or references to them.
            std::vector<CellBlock> cellBlocks;
            DBCell dbcell;
        };

        uint32_t Read(const uint8_t* bytes, size_t size);
        uint32_t Write(uint8_t* out);
        uint32_t DataSize();
        uint32_t RecordSize();

        std::vector<RowBlock> rowBlocks;
    };

    Worksheet();

    // bytes point at the sheet's BOF; 0 when the substream does not fit or has no EOF.
    uint32_t Read(const uint8_t* bytes, size_t size);
    // No buffer length is passed, so the caller must provide enough room for the whole sheet
    // beforehand.
    uint32_t Write(uint8_t* out);
    uint32_t DataSize();
    uint32_t RecordSize();

    BOF bof;
    Index index;
    Dimensions dimensions;
    CellTable cellTable;
    Window2 window2;
    YEOF eof;
};

} // namespace YExcel
