// "Workbook" streams from arbitrary bytes: a stream either parses or is refused, and a book
// that parses writes a stream that parses again to the same grid.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

#include "tables/xls_book.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> stream(data, data + size);
    XlsBook book;
    if (!book.ParseStream(stream))
        return 0;
    std::ostringstream text;
    for (size_t i = 0; i < book.SheetCount(); ++i)
        book.SheetAt(i)->ExportText(text, ',', '"');
    std::vector<uint8_t> written;
    if (!book.BuildStream(written))
        return 0;
    XlsBook again;
    if (!again.ParseStream(written) || again.SheetCount() != book.SheetCount())
        __builtin_trap();
    std::ostringstream textAgain;
    for (size_t i = 0; i < again.SheetCount(); ++i)
        again.SheetAt(i)->ExportText(textAgain, ',', '"');
    std::ostringstream first;
    for (size_t i = 0; i < book.SheetCount(); ++i)
        book.SheetAt(i)->ExportText(first, ',', '"');
    if (first.str() != textAgain.str())
        __builtin_trap();
    return 0;
}
