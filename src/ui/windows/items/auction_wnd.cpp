#include "ui/windows/items/auction_wnd.h"

#include <cstring>
#include <string>

#include "ui/framework/window_text.h"

const char* UIAuctionWnd::CutTextToBytes(const char* text, size_t maxBytes) {
    static std::string s_result;
    if (!text)
        return text;
    const size_t len = std::strlen(text);
    if (len <= maxBytes)
        return text;
    const char* end = text + len;
    const char* fit = text;
    for (const char* p = text; p < end;) {
        const char* n = TextNextChar(p, end);
        if (size_t(n - text) > maxBytes)
            break;
        fit = p = n;
    }
    if (fit == text)
        return text;
    s_result.assign(text, fit);
    return s_result.c_str();
}
