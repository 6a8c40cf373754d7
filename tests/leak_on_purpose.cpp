// A program that leaks on purpose, for the check that the leak sanitizer's suppressions still
// let the program's own leaks through: "own" drops a block of its own, "library" only leaves what
// fontconfig keeps for the life of the process.

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cstring>

namespace {

void* volatile g_kept = nullptr;

// Not inlined into main: the leak's stack has a frame of this program beside the allocator's.
__attribute__((noinline)) void DropABlock() {
    g_kept = std::malloc(4242);
    g_kept = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "own";
    if (std::strcmp(mode, "own") == 0)
        DropABlock();
    else if (std::strcmp(mode, "library") == 0)
        FcInitLoadConfigAndFonts();
    else
        return 2;
    return 0;
}
