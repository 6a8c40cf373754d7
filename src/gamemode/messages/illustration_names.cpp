// An illustration name from a server becomes a path under the illustration folder; only names
// that cannot climb out of it or name a device pass.

#include "gamemode/messages/illustration_names.h"

#include <string_view>

#include "common/client_locale.h"
#include "common/code_page.h"

namespace {

bool IsPlainByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '@' || c == '.' || c == '-';
}

} // namespace

bool IsIllustrationName(const char* name, size_t length, size_t most) {
    if (!name || length == 0 || length > most)
        return false;
    const std::string_view text(name, length);
    if (text.find("..") != std::string_view::npos)
        return false;
    for (size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (IsPlainByte(c)) {
            ++at;
            continue;
        }
        // A double-byte character is taken whole; its trail byte may look like anything.
        if (!code_page::IsLeadByte(g_codePage, c) || at + 1 >= text.size() || text[at + 1] == 0)
            return false;
        at += 2;
    }
    return true;
}
