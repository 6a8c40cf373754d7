/*
 * Asks glibc to return free heap memory; does nothing elsewhere.
 */
#include "platform/gpu/heap_compact.h"

#include <malloc.h>

namespace platform {

void CompactHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace platform
