#pragma once

// Shared by the JPEG decoder and encoder only; not part of the platform interface.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace platform::jpeg {

// The library's own error exit ends the process; this one returns to the caller's setjmp.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

inline void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

} // namespace platform::jpeg
