// Text tables from arbitrary bytes, in every mode: every token is a text inside the table's
// buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "text/token_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<char> bytes(data, data + size);
    for (int mode = 0; mode < 3; ++mode) {
        CTextTable table;
        std::vector<const char*> tokens;
        table.LoadBuffer(tokens, bytes, mode);
        size_t total = 0;
        for (const char* token : tokens)
            total += token ? std::strlen(token) : 0;
        (void)total;
    }
    return 0;
}
