/*
 * Converts and cuts texts by the code page in force. The page is asked from a replaceable callback
 * on each call and not stored, so a change of page takes effect at once.
 */
#include "tables/table_text.h"

#include "common/code_page.h"
#include "platform/code_page_convert.h"

namespace table_text {
namespace {

int DefaultCodePage() {
    return 949;
}

CodePageSource g_source = DefaultCodePage;

} // namespace

// Null puts the default back, so g_source can be called without a check.
void SetCodePageSource(CodePageSource source) {
    g_source = source ? source : DefaultCodePage;
}

int ActiveCodePage() {
    return g_source();
}

std::u16string Widen(std::string_view narrow) {
    std::u16string wide;
    code_page_convert::ToUtf16(ActiveCodePage(), narrow, wide);
    return wide;
}

std::string Narrow(std::u16string_view wide) {
    std::string narrow;
    code_page_convert::FromUtf16(ActiveCodePage(), wide, narrow);
    return narrow;
}

std::string_view FitBytes(std::string_view narrow, size_t maxBytes) {
    return narrow.substr(0, code_page::FitPrefix(ActiveCodePage(), narrow, maxBytes));
}

} // namespace table_text
