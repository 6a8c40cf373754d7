// ".bex" record files from arbitrary bytes: records stop at the end of the bytes and every text
// ends within its field.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tables/table_mng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CTableMng table;
    table.ReadBex(data, size);
    if (table.Entries().size() > size / CTableMng::kBexRecordBytes + 1)
        __builtin_trap();
    for (const auto& [id, record] : table.Entries()) {
        for (const char* text :
             {record->m_name, record->m_displayName, record->m_rewardWin, record->m_rewardDraw,
              record->m_rewardLoss, record->m_goal, record->m_picture}) {
            if (strnlen(text, EntryQueueInfo::kTextSize) >= EntryQueueInfo::kTextSize)
                __builtin_trap();
        }
    }
    return 0;
}
