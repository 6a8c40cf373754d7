#pragma once
// Wiping secrets (passwords, keys, tokens) from memory in a way the compiler may not drop as a
// dead store.

#include <cstddef>

namespace platform {

void SecureWipe(void* data, size_t size);

} // namespace platform
