// Item records read from arbitrary replay bytes: a block is read whole or refused, and a read
// record writes a block that reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "session/item_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    ItemInfo item;
    const int used = item.ReadReplayBlock(bytes);
    if (used > int(size))
        std::abort();
    if (used >= 0) {
        const std::vector<uint8_t> again = item.WriteReplayBlock();
        ItemInfo copy;
        if (copy.ReadReplayBlock(again) != int(again.size()) || copy.WriteReplayBlock() != again)
            std::abort();
    }
    return 0;
}
