/*
 * Builds a quoted Lua literal one byte at a time, escaping the few bytes that would end or alter
 * it.
 */
#include "common/lua_quote.h"

std::string QuoteLua(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        // Three digits, so a digit that follows in the text is not read as part of the escape.
        case '\0':
            out += "\\000";
            break;
        default:
            out += c;
            break;
        }
    }
    return out + "\"";
}
