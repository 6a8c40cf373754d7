// Embedded-font containers from arbitrary bytes: the reader refuses, reports a compressed
// payload, or hands back a payload that lies inside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/text/eot_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    EotFile eot;
    if (ReadEotFile(bytes, eot) == EotReadResult::kOk && eot.fontData.size() > size)
        std::abort();
    return 0;
}
