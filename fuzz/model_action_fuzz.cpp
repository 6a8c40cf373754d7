// Model-action texts from arbitrary bytes: the tables stay in step and bounded.
#include <cstddef>
#include <cstdint>

#include "files/file_error.h"
#include "files/model_action.h"

// Parses the input as text with file errors silenced, then checks the tables without consulting
// any load result, so rejected text is checked too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (SetFileErrorHandler([](const char*) {}), true);
    (void)quiet;
    CRmaRes res;
    res.LoadFromText(reinterpret_cast<const char*>(data), size);
    if (res.m_actions.size() != res.m_actionModelSets.size() ||
        res.m_actions.size() > CRmaRes::kMaxActions)
        __builtin_trap();
    // -1 is accepted as an entry; with two names, the allowed values are -1, 0 and 1.
    for (int32_t set : res.m_actionModelSets)
        if (set < -1 || set >= int32_t(res.m_modelSetNames.size()))
            __builtin_trap();
    return 0;
}
