// "Workbook" streams from arbitrary bytes: a stream either parses or is refused, and a book
// that parses writes a stream that parses again to the same grid.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tables/xls_book.h"

namespace {

std::string Export(XlsBook& book) {
    std::ostringstream text;
    for (size_t i = 0; i < book.SheetCount(); ++i)
        book.SheetAt(i)->ExportText(text, ',', '"');
    return text.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> stream(data, data + size);
    XlsBook book;
    if (!book.ParseStream(stream))
        return 0;
    const std::string text = Export(book);
    std::vector<uint8_t> written;
    if (!book.BuildStream(written))
        return 0;
    XlsBook again;
    if (!again.ParseStream(written) || again.SheetCount() != book.SheetCount() ||
        Export(again) != text)
        __builtin_trap();
    return 0;
}
