// A program that leaks on purpose, for the check that the leak sanitizer's suppressions still
// let the program's own leaks through: "own" drops a block of its own, "library" only leaves what
// fontconfig keeps for the life of the process, and "unloaded" leaves the same and then closes
// fontconfig's module, as the GL driver closes its own before the program ends.

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace {

void* volatile g_kept = nullptr;

// Not inlined into main: the leak's stack has a frame of this program beside the allocator's.
__attribute__((noinline)) void DropABlock() {
    g_kept = std::malloc(4242);
    g_kept = nullptr;
}

bool LeaveFontconfigBlocks(bool unload) {
    void* module = ::dlopen("libfontconfig.so.1", RTLD_NOW);
    if (!module)
        return false;
    using Init = void* (*)();
    const auto init = reinterpret_cast<Init>(::dlsym(module, "FcInitLoadConfigAndFonts"));
    if (!init)
        return false;
    g_kept = init();
    g_kept = nullptr;
    if (unload)
        ::dlclose(module);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "own";
    if (std::strcmp(mode, "own") == 0)
        DropABlock();
    else if (std::strcmp(mode, "library") == 0 || std::strcmp(mode, "unloaded") == 0)
        return LeaveFontconfigBlocks(std::strcmp(mode, "unloaded") == 0) ? 0 : 2;
    else
        return 2;
    return 0;
}
