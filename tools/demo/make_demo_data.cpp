// Writes the demo data folder: make_demo_data FOLDER [PORT]. The folder's option file, which
// starts the client at the demo's display size, is written only when there is none.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "demo_account.h"
#include "demo_folder.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FOLDER [PORT]\n", argv[0]);
        return 2;
    }
    long port = kDemoDefaultPort;
    if (argc == 3) {
        char* end = nullptr;
        port = std::strtol(argv[2], &end, 10);
        if (*end != '\0' || port < 1 || port > 65535) {
            std::fprintf(stderr, "not a port: %s\n", argv[2]);
            return 2;
        }
    }
    std::string error;
    if (!WriteDemoFolder(argv[1], uint16_t(port), &error) || !WriteDemoOptions(argv[1], &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
