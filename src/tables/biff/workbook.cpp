/*
 * Parses and rebuilds the globals part of a BIFF8 workbook stream. The record classes call
 * Record::Read to fill data and dataSize, then decode their fields at set byte offsets; Write goes
 * the other way, with PrepareData ahead of the first field. Workbook::Read dispatches on the
 * record code and appends repeated records to lists, which Workbook::Write emits in one set order.
 * The size methods must agree with Write, since Write is given no buffer size. The shared string
 * table needs the most care: its DataSize plans the splits in continueIndices that its Write then
 * follows.
 */
#include "tables/biff/workbook.h"

#include <algorithm>

#include "tables/biff/byte_codec.h"

namespace YExcel {
namespace {

constexpr uint16_t kBofCode = 0x0809;
constexpr uint16_t kWindow1Code = 0x003D;
constexpr uint16_t kFontCode = 0x0031;
constexpr uint16_t kXfCode = 0x00E0;
constexpr uint16_t kStyleCode = 0x0293;
constexpr uint16_t kBoundSheetCode = 0x0085;
constexpr uint16_t kSstCode = 0x00FC;

// The element is appended before it is parsed, so a failed read returns 0 and leaves a partly
// filled element at the end of the list.
template <class T> uint32_t ReadInto(std::vector<T>& list, const uint8_t* bytes, size_t size) {
    list.emplace_back();
    return list.back().Read(bytes, size);
}

} // namespace

Workbook::Window1::Window1() : Record(kWindow1Code) {
    // Nine 16-bit fields make 18 bytes; recordSize adds the four header bytes.
    dataSize = fixedFieldsSize = 18;
    recordSize = 22;
}

uint32_t Workbook::Window1::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0)
        return 0;
    // The order of the pointers is the order of the fields in the record, with field i at byte 2 *
    // i, and must match the array in Write. Bytes beyond the end of data read as zero.
    uint16_t* fields[] = {
        &horizontalPosition, &verticalPosition, &width,          &height,     &options,
        &activeSheet,        &firstVisibleTab,  &selectedSheets, &tabBarWidth};
    for (size_t i = 0; i < 9; ++i)
        LittleEndianRead(data, *fields[i], 2 * i);
    FinishFixedRead();
    return used;
}

uint32_t Workbook::Window1::Write(uint8_t* out) {
    // data needs its full size before the fields go in, because the vector form of
    // LittleEndianWrite silently drops a field that does not fit.
    PrepareData();
    const uint16_t fields[] = {
        horizontalPosition, verticalPosition, width,          height,     options,
        activeSheet,        firstVisibleTab,  selectedSheets, tabBarWidth};
    for (size_t i = 0; i < 9; ++i)
        LittleEndianWrite(data, fields[i], 2 * i);
    return Record::Write(out);
}

Workbook::Font::Font() : Record(kFontCode) {
    name = std::u16string(u"Arial");
    // The sizes depend on the name, so it is set first: five wide characters give 14 + 2 + 10 = 26
    // data bytes.
    DataSize();
    RecordSize();
}

uint32_t Workbook::Font::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    // The fixed fields fill 14 bytes, and without this check dataSize - 14 below could wrap.
    if (used == 0 || dataSize < 14)
        return 0;
    LittleEndianRead(data, height, 0);
    LittleEndianRead(data, options, 2);
    LittleEndianRead(data, colourIndex, 4);
    LittleEndianRead(data, weight, 6);
    LittleEndianRead(data, escapement, 8);
    LittleEndianRead(data, underline, 10);
    LittleEndianRead(data, family, 11);
    LittleEndianRead(data, characterSet, 12);
    LittleEndianRead(data, reserved, 13);
    // Even an empty name reads as 2 bytes, so 0 means that the name runs past the end of the
    // record.
    if (name.Read(data.data() + 14, dataSize - 14) == 0)
        return 0;
    // These offsets describe the bytes as they were read; a name changed later would no longer
    // match them.
    continueIndices.clear();
    return used;
}

uint32_t Workbook::Font::Write(uint8_t* out) {
    PrepareData();
    LittleEndianWrite(data, height, 0);
    LittleEndianWrite(data, options, 2);
    LittleEndianWrite(data, colourIndex, 4);
    LittleEndianWrite(data, weight, 6);
    LittleEndianWrite(data, escapement, 8);
    LittleEndianWrite(data, underline, 10);
    LittleEndianWrite(data, family, 11);
    LittleEndianWrite(data, characterSet, 12);
    LittleEndianWrite(data, reserved, 13);
    // name.Write stores through a raw pointer without a bound, so data must already hold 14 +
    // name.Size() bytes.
    name.Write(data.data() + 14);
    return Record::Write(out);
}

// The size follows the name and has to be worked out anew after the name changes.
uint32_t Workbook::Font::DataSize() {
    dataSize = 14 + name.Size();
    return dataSize;
}

Workbook::XF::XF() : Record(kXfCode) {
    // Three 16-bit fields, four single bytes, two 32-bit fields and a last 16-bit field: 6 + 4 + 8
    // + 2 = 20.
    dataSize = fixedFieldsSize = 20;
    recordSize = 24;
}

uint32_t Workbook::XF::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0)
        return 0;
    LittleEndianRead(data, fontIndex, 0);
    LittleEndianRead(data, formatIndex, 2);
    LittleEndianRead(data, protectionType, 4);
    LittleEndianRead(data, alignment, 6);
    LittleEndianRead(data, rotation, 7);
    LittleEndianRead(data, textProperties, 8);
    LittleEndianRead(data, usedAttributes, 9);
    LittleEndianRead(data, borderLines, 10);
    LittleEndianRead(data, borderColours, 14);
    LittleEndianRead(data, patternColours, 18);
    FinishFixedRead();
    return used;
}

uint32_t Workbook::XF::Write(uint8_t* out) {
    PrepareData();
    LittleEndianWrite(data, fontIndex, 0);
    LittleEndianWrite(data, formatIndex, 2);
    LittleEndianWrite(data, protectionType, 4);
    LittleEndianWrite(data, alignment, 6);
    LittleEndianWrite(data, rotation, 7);
    LittleEndianWrite(data, textProperties, 8);
    LittleEndianWrite(data, usedAttributes, 9);
    LittleEndianWrite(data, borderLines, 10);
    LittleEndianWrite(data, borderColours, 14);
    LittleEndianWrite(data, patternColours, 18);
    return Record::Write(out);
}

Workbook::Style::Style() : Record(kStyleCode) {
    DataSize();
    RecordSize();
}

uint32_t Workbook::Style::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0 || dataSize < 2)
        return 0;
    LittleEndianRead(data, xfIndex, 0);
    // Bit 15 of xfIndex picks one of two layouts. When it is set, an identifier byte and an
    // outline level byte follow; when it is clear, a LongText name follows. The members of the
    // other layout keep their old values.
    if (xfIndex & 0x8000) {
        LittleEndianRead(data, builtInIdentifier, 2);
        LittleEndianRead(data, outlineLevel, 3);
    } else if (name.Read(data.data() + 2, dataSize - 2) == 0) {
        return 0;
    }
    continueIndices.clear();
    return used;
}

uint32_t Workbook::Style::Write(uint8_t* out) {
    PrepareData();
    LittleEndianWrite(data, xfIndex, 0);
    if (xfIndex & 0x8000) {
        LittleEndianWrite(data, builtInIdentifier, 2);
        LittleEndianWrite(data, outlineLevel, 3);
    } else {
        name.Write(data.data() + 2);
    }
    return Record::Write(out);
}

uint32_t Workbook::Style::DataSize() {
    // A built-in style takes 2 + 1 + 1 bytes. One with a narrow name of five characters takes 2 +
    // 3 + 5 = 10.
    dataSize = (xfIndex & 0x8000) ? 4 : 2 + name.Size();
    return dataSize;
}

Workbook::BoundSheet::BoundSheet() : Record(kBoundSheetCode) {
    // A narrow name of six characters gives 6 + 2 + 6 = 14 data bytes.
    name = std::string("Sheet1");
    DataSize();
    RecordSize();
}

uint32_t Workbook::BoundSheet::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0 || dataSize < 6)
        return 0;
    LittleEndianRead(data, bofPosition, 0);
    LittleEndianRead(data, visibility, 4);
    LittleEndianRead(data, sheetType, 5);
    if (name.Read(data.data() + 6, dataSize - 6) == 0)
        return 0;
    continueIndices.clear();
    return used;
}

uint32_t Workbook::BoundSheet::Write(uint8_t* out) {
    PrepareData();
    // The position goes out as stored. It has to be set before Write to the place where the
    // sheet's BOF will stand, and a change in the size of the globals moves that place.
    LittleEndianWrite(data, bofPosition, 0);
    LittleEndianWrite(data, visibility, 4);
    LittleEndianWrite(data, sheetType, 5);
    name.Write(data.data() + 6);
    return Record::Write(out);
}

uint32_t Workbook::BoundSheet::DataSize() {
    dataSize = 6 + name.Size();
    return dataSize;
}

Workbook::SharedStringTable::SharedStringTable() : Record(kSstCode) {
    dataSize = 8;
    recordSize = 12;
}

// Walks the joined data of the SST and its CONTINUE records with one cursor, while next follows
// the offsets at which the CONTINUE parts begin. A failure part of the way through returns 0 and
// leaves strings partly filled.
uint32_t Workbook::SharedStringTable::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0 || dataSize < 8)
        return 0;
    LittleEndianRead(data, totalCount, 0);
    LittleEndianRead(data, uniqueCount, 4);
    // Every string takes at least its three header bytes.
    if (uniqueCount > (dataSize - 8) / 3)
        return 0;
    // The count has been held against the data size above, so a damaged one cannot ask for a huge
    // list: 20 data bytes allow four strings at most.
    strings.assign(uniqueCount, LongText());
    const std::vector<uint32_t>& offsets = continueIndices;
    size_t next = 0; // the first continuation offset not yet passed
    uint32_t cursor = 8;
    auto passOffsetsUpTo = [&](uint32_t position) {
        while (next < offsets.size() && offsets[next] <= position)
            ++next;
    };
    for (LongText& text : strings) {
        // A CONTINUE that begins exactly at a string has no option byte of its own, so its offset
        // is passed before the header is read. Left in place, it would be taken for the end of the
        // characters below.
        passOffsetsUpTo(cursor);
        if (dataSize - cursor < 3)
            return 0;
        uint16_t count = 0;
        LittleEndianRead(data, count, cursor);
        uint8_t option = data[cursor + 2];
        uint32_t header = 3;
        if (option & 8) {
            if (dataSize - cursor < header + 2)
                return 0;
            LittleEndianRead(data, text.runCount, cursor + header);
            header += 2;
        }
        if (option & 4) {
            if (dataSize - cursor < header + 4)
                return 0;
            LittleEndianRead(data, text.phoneticSize, cursor + header);
            header += 4;
        }
        cursor += header;
        // Without characters no ReadPiece call follows to set the options, and they would stay at
        // kNoOption.
        if (count == 0)
            text.options = option;
        uint32_t left = count;
        while (left > 0) {
            if (next < offsets.size() && offsets[next] == cursor) {
                // A CONTINUE inside the characters starts with the option byte of its piece.
                if (cursor >= dataSize)
                    return 0;
                // The new option governs this piece alone. A string may change from wide to narrow
                // at a CONTINUE; ReadPiece converts the piece to the width the string began with.
                option = data[cursor];
                ++cursor;
                ++next;
                continue;
            }
            uint32_t end = next < offsets.size() ? offsets[next] : dataSize;
            uint32_t unit = (option & 1) ? 2 : 1;
            // Counts the whole characters up to the next CONTINUE: 7 bytes of wide text hold
            // three. The odd byte then gives a fit of 0, which ends the read where the loop would
            // otherwise never finish.
            uint32_t fit = std::min(left, (end - cursor) / unit);
            if (fit == 0)
                return 0;
            cursor += text.ReadPiece(option, data.data() + cursor, fit);
            left -= fit;
        }
        // Runs of four bytes each and the phonetic bytes follow the characters and are stepped
        // over. The sum needs 64 bits, because phoneticSize alone can nearly fill 32. Offsets
        // inside this stretch are passed at the start of the next string.
        uint64_t skip = 4ull * text.runCount + text.phoneticSize;
        if (skip > dataSize - cursor)
            return 0;
        cursor += static_cast<uint32_t>(skip);
    }
    return used;
}

uint32_t Workbook::SharedStringTable::DataSize() {
    continueIndices.clear();
    // p is the next free byte of the joined data and limit the point where the current record is
    // full. Record headers are counted in neither; RecordSize adds them.
    uint32_t p = 8;
    uint32_t limit = kMaxRecordData;
    for (const LongText& text : strings) {
        uint32_t c = text.CharBytes();
        bool wide = text.IsWide();
        if (p + 3 + c <= limit) {
            p += 3 + c;
            continue;
        }
        uint32_t split;
        // With fewer than 12 bytes left the string starts in a new CONTINUE, so that its three
        // header bytes stay together and some characters stand beside them. Such a CONTINUE gets
        // no option byte, and both Read and Write rely on that.
        if (limit - p < 12) {
            continueIndices.push_back(p);
            limit = p + kMaxRecordData;
            if (p + 3 + c <= limit) {
                p += 3 + c;
                continue;
            }
            // Three header bytes and two-byte characters add up to an odd length, so a wide string
            // stops one byte short of the limit. This counts on kMaxRecordData being even.
            split = wide ? limit - 1 : limit;
        } else {
            // A wide string must be split between characters. With 20 bytes left, the header takes
            // 3 and the other 17 would cut a character, so the split comes one byte early and 16
            // bytes, eight characters, go before it.
            split = (wide && (limit - p) % 2 == 0) ? limit - 1 : limit;
        }
        continueIndices.push_back(split);
        // What is left after the split, never 0 here because the string did not fit. Of 50 narrow
        // characters with 20 bytes free, 17 go before the split and 33 after it, where they take 1
        // + 33 bytes.
        uint32_t left = c - (split - p - 3);
        uint32_t piece = split;
        // Each further piece gives one byte to its option, and a wide one gives up another so that
        // its characters fill an even number of bytes.
        uint32_t capacity = wide ? kMaxRecordData - 2 : kMaxRecordData - 1;
        for (;;) {
            uint32_t take = std::min(left, capacity);
            left -= take;
            uint32_t pieceEnd = piece + 1 + take;
            if (left == 0) {
                // The next string may share this last CONTINUE, whose room is counted from its
                // start at piece, option byte included.
                p = pieceEnd;
                limit = piece + kMaxRecordData;
                break;
            }
            piece = pieceEnd;
            continueIndices.push_back(piece);
        }
    }
    dataSize = p;
    return dataSize;
}

uint32_t Workbook::SharedStringTable::RecordSize() {
    // DataSize must run first, because it fills continueIndices. The SST and each CONTINUE have a
    // four-byte header, so two splits add 12 bytes.
    DataSize();
    recordSize = dataSize + 4 * static_cast<uint32_t>(continueIndices.size() + 1);
    return recordSize;
}

uint32_t Workbook::SharedStringTable::Write(uint8_t* out) {
    PrepareData();
    // Both counts go out as stored and are not derived from strings, so code that adds or removes
    // strings has to update them.
    LittleEndianWrite(data, totalCount, 0);
    LittleEndianWrite(data, uniqueCount, 4);
    size_t next = 0;
    uint32_t pos = 8;
    std::vector<uint8_t> chars;
    for (LongText& text : strings) {
        // pos retraces the path of p in DataSize, so the two must change together. An offset at
        // the very start of a string is passed here without an option byte.
        while (next < continueIndices.size() && continueIndices[next] <= pos)
            ++next;
        uint8_t option = text.IsWide() ? 1 : 0;
        LittleEndianWrite(data, text.CharCount(), pos);
        data[pos + 2] = option;
        pos += 3;
        chars.clear();
        text.AppendChars(chars);
        size_t done = 0;
        while (done < chars.size()) {
            // The split falls inside the characters, so the option is repeated in the byte that
            // DataSize reserved for it. The characters themselves can be copied as plain bytes,
            // since the splits lie between whole characters.
            if (next < continueIndices.size() && continueIndices[next] == pos) {
                data[pos++] = option;
                ++next;
                continue;
            }
            size_t end = next < continueIndices.size() ? continueIndices[next] : dataSize;
            size_t chunk = std::min(chars.size() - done, end - pos);
            std::copy(chars.begin() + done, chars.begin() + done + chunk, data.begin() + pos);
            pos += static_cast<uint32_t>(chunk);
            done += chunk;
        }
        // The stored options now match the byte written: the width remains, and the flags for runs
        // and phonetic data are gone.
        text.options = option;
    }
    return Record::Write(out);
}

Workbook::ExtSST::ExtSST() : Record(0x00FF) {
    dataSize = 2;
    recordSize = 6;
}

uint32_t Workbook::ExtSST::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0 || dataSize < 2)
        return 0;
    LittleEndianRead(data, stringsPerBucket, 0);
    // Each entry takes 8 bytes, so 18 data bytes give two, at offsets 2 and 10. A remainder of
    // less than 8 bytes is ignored.
    size_t count = (dataSize - 2) / 8;
    streamPositions.assign(count, 0);
    sstPositions.assign(count, 0);
    reserved.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        LittleEndianRead(data, streamPositions[i], 2 + 8 * i);
        LittleEndianRead(data, sstPositions[i], 6 + 8 * i);
        LittleEndianRead(data, reserved[i], 8 + 8 * i);
    }
    continueIndices.clear();
    return used;
}

uint32_t Workbook::ExtSST::Write(uint8_t* out) {
    PrepareData();
    LittleEndianWrite(data, stringsPerBucket, 0);
    // streamPositions decides how many entries are written; where one of the other two lists is
    // shorter, zeros fill its place.
    for (size_t i = 0; i < streamPositions.size(); ++i) {
        LittleEndianWrite(data, streamPositions[i], 2 + 8 * i);
        LittleEndianWrite(data, i < sstPositions.size() ? sstPositions[i] : uint16_t{0}, 6 + 8 * i);
        LittleEndianWrite(data, i < reserved.size() ? reserved[i] : uint16_t{0}, 8 + 8 * i);
    }
    return Record::Write(out);
}

uint32_t Workbook::ExtSST::DataSize() {
    dataSize = 2 + 8 * static_cast<uint32_t>(streamPositions.size());
    return dataSize;
}

Workbook::Workbook() {
    bof.SetDefaults(5);
}

// The lists are appended to and not cleared, so a second Read into the same object adds to the
// records of the first.
uint32_t Workbook::Read(const uint8_t* bytes, size_t size) {
    return ReadUntilEof(bytes, size, eof.RecordSize(),
                        [&](uint16_t code, const uint8_t* at, size_t left) -> uint32_t {
                            switch (code) {
                            case kBofCode:
                                return bof.Read(at, left);
                            case kWindow1Code:
                                return window1.Read(at, left);
                            case kFontCode:
                                return ReadInto(fonts, at, left);
                            case kXfCode:
                                return ReadInto(XFs, at, left);
                            case kStyleCode:
                                return ReadInto(styles, at, left);
                            case kBoundSheetCode:
                                return ReadInto(boundSheets, at, left);
                            case kSstCode:
                                return sst.Read(at, left);
                            default:
                                return SkipRecord(at, left);
                            }
                        });
}

// out must have room for DataSize() bytes. Each call returns the bytes it wrote, which places the
// next record directly behind.
uint32_t Workbook::Write(uint8_t* out) {
    uint32_t written = bof.Write(out);
    written += window1.Write(out + written);
    for (Font& font : fonts)
        written += font.Write(out + written);
    for (XF& xf : XFs)
        written += xf.Write(out + written);
    for (Style& style : styles)
        written += style.Write(out + written);
    for (BoundSheet& sheet : boundSheets)
        written += sheet.Write(out + written);
    written += sst.Write(out + written);
    written += eof.Write(out + written);
    return written;
}

// Must count the same parts as Write. The call on sst also renews its plan of splits.
uint32_t Workbook::DataSize() {
    uint32_t size = bof.RecordSize() + window1.RecordSize();
    for (Font& font : fonts)
        size += font.RecordSize();
    for (XF& xf : XFs)
        size += xf.RecordSize();
    for (Style& style : styles)
        size += style.RecordSize();
    for (BoundSheet& sheet : boundSheets)
        size += sheet.RecordSize();
    size += sst.RecordSize() + eof.RecordSize();
    return size;
}

// The globals are a run of records without a header of their own, so both sizes are the same.
uint32_t Workbook::RecordSize() {
    return DataSize();
}

} // namespace YExcel
