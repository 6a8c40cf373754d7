#pragma once

#include <cstddef>

namespace platform {

// Writes all `size` bytes to the descriptor, going on after interrupted or short writes. False
// when a write fails or writes nothing. Uses only write(), so a signal handler may call it.
bool WriteAll(int fd, const void* data, size_t size);

} // namespace platform
