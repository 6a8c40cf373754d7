/*
 * Tests a name against two words and a prefix; a null name is not refused.
 */
#include "ui/windows/account/char_name_check.h"

#include <cstring>
#include <string>

#include "platform/code_page_convert.h"
#include "text/word_filter.h"

bool IsSilentlyRefusedCharName(const char* name) {
    if (!name)
        return false;
    // Compared as code page 949 bytes, before any lowering.
    if (std::strstr(name, CodePageLiteral("던미어", 949)))
        return true;
    std::string lower(name);
    LowerAscii(lower.data());
    if (lower.find("dunmere") != std::string::npos)
        return true;
    // "x[GM]a" is refused at byte 1, while "abc[gm" passes. The size test keeps compare from
    // throwing on short names.
    for (size_t at = 0; at < 3; ++at)
        if (lower.size() >= at + 3 && lower.compare(at, 3, "[gm") == 0)
            return true;
    return false;
}
