/*
 * Holds the decoded records of the workbook globals in public fields, so that they can be edited
 * between Read and Write. The nested record types share one interface: Read returns the bytes used
 * or 0, Write returns the bytes put out, and the size methods tell how much room that takes. Types
 * whose length depends on their content override DataSize. Counts and positions that refer to
 * other records are plain stored numbers, which the holder must keep in step.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tables/biff/biff_record.h"
#include "tables/biff/biff_text.h"

namespace YExcel {

// The workbook-globals substream: window, fonts, cell formats, styles, one BOUNDSHEET per
// sheet and the shared string table. Written back in a fixed order; other records are dropped.
class Workbook {
public:
    class Window1 : public Record {
    public:
        Window1();
        uint32_t Read(const uint8_t* bytes, size_t size) override;
        uint32_t Write(uint8_t* out) override;

        uint16_t horizontalPosition = 120;
        uint16_t verticalPosition = 120;
        uint16_t width = 15135;
        uint16_t height = 9300;
        uint16_t options = 0x38;
        uint16_t activeSheet = 0;
        uint16_t firstVisibleTab = 0;
        uint16_t selectedSheets = 1;
        uint16_t tabBarWidth = 600;
    };

    class Font : public Record {
    public:
        Font();
        uint32_t Read(const uint8_t* bytes, size_t size) override;
        uint32_t Write(uint8_t* out) override;
        uint32_t DataSize() override;

        uint16_t height = 200;
        uint16_t options = 0;
        uint16_t colourIndex = 0x7FFF;
        uint16_t weight = 400;
        uint16_t escapement = 0;
        uint8_t underline = 0;
        uint8_t family = 0;
        uint8_t characterSet = 0;
        uint8_t reserved = 0;
        // Its length drives DataSize; at most 255 characters are written.
        ShortText name;
    };

    class XF : public Record {
    public:
        XF();
        uint32_t Read(const uint8_t* bytes, size_t size) override;
        uint32_t Write(uint8_t* out) override;

        uint16_t fontIndex = 0;
        uint16_t formatIndex = 0;
        uint16_t protectionType = 0xFFF5;
        uint8_t alignment = 0x20;
        uint8_t rotation = 0;
        uint8_t textProperties = 0;
        uint8_t usedAttributes = 0;
        uint32_t borderLines = 0;
        uint32_t borderColours = 0;
        uint16_t patternColours = 0x20C0;
    };

    class Style : public Record {
    public:
        Style();
        uint32_t Read(const uint8_t* bytes, size_t size) override;
        uint32_t Write(uint8_t* out) override;
        uint32_t DataSize() override;

        // With bit 15 set, as it is by default, the two bytes below are stored; with it clear,
        // name is stored in their place.
        uint16_t xfIndex = 0x8000;
        uint8_t builtInIdentifier = 0;
        uint8_t outlineLevel = 255;
        LongText name;
    };

    class BoundSheet : public Record {
    public:
        BoundSheet();
        uint32_t Read(const uint8_t* bytes, size_t size) override;
        uint32_t Write(uint8_t* out) override;
        uint32_t DataSize() override;

        // Offset of the sheet's BOF in the stream, written as it stands.
        uint32_t bofPosition = 0;
        uint8_t visibility = 0;
        uint8_t sheetType = 0;
        ShortText name;
    };

    class SharedStringTable : public Record {
    public:
        SharedStringTable();
        uint32_t Read(const uint8_t* bytes, size_t size) override;
        uint32_t Write(uint8_t* out) override;
        // Lays the strings out over the SST and its CONTINUE records and notes where each
        // CONTINUE begins.
        uint32_t DataSize() override;
        // Lays the strings out anew, then adds four header bytes for the SST and for each
        // CONTINUE.
        uint32_t RecordSize() override;

        uint32_t totalCount = 0;
        // Has to equal strings.size() when the table is written, since Write does not derive it.
        uint32_t uniqueCount = 0;
        std::vector<LongText> strings;
    };

    class ExtSST : public Record {
    public:
        ExtSST();
        uint32_t Read(const uint8_t* bytes, size_t size) override;
        uint32_t Write(uint8_t* out) override;
        uint32_t DataSize() override;

        uint16_t stringsPerBucket = 0;
        // Its length sets the number of entries written; the two lists below go by the same index.
        std::vector<uint32_t> streamPositions;
        std::vector<uint16_t> sstPositions;
        std::vector<uint16_t> reserved;
    };

    Workbook();

    // bytes point at the globals' BOF; 0 when the substream does not fit or has no EOF.
    uint32_t Read(const uint8_t* bytes, size_t size);
    // Needs DataSize() bytes at out. It is not const because the records rebuild their data as
    // they are written.
    uint32_t Write(uint8_t* out);
    uint32_t DataSize();
    uint32_t RecordSize();

    BOF bof;
    Window1 window1;
    // Read appends to these lists in file order, so an index held by another record still means
    // the same entry.
    std::vector<Font> fonts;
    std::vector<XF> XFs;
    std::vector<Style> styles;
    std::vector<BoundSheet> boundSheets;
    SharedStringTable sst;
    ExtSST extSST;
    YEOF eof;
};

} // namespace YExcel
