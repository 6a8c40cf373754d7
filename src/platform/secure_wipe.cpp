/*
 * Zeroes memory through explicit_bzero; a null pointer or a size of zero makes the call do
 * nothing.
 */
#include "platform/secure_wipe.h"

#include <string.h>

namespace platform {

void SecureWipe(void* data, size_t size) {
    if (data && size)
        explicit_bzero(data, size);
}

} // namespace platform
