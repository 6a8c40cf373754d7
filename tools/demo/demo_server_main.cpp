// The demo server: demo_server FOLDER [PORT]. Runs until interrupted or terminated, or until
// the program that started it is gone; the account and password are the demo's unless
// GC_DEMO_ACCOUNT and GC_DEMO_PASSWORD name others, and GC_DEMO_TOKEN is the launcher token
// that logs the account in (none: no token login).
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <unistd.h>

#include "demo_server.h"

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) {
    g_stop = true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FOLDER [PORT]\n", argv[0]);
        return 2;
    }
    DemoServerSettings settings;
    settings.folder = argv[1];
    if (argc == 3) {
        char* end = nullptr;
        const long port = std::strtol(argv[2], &end, 10);
        if (*end != '\0' || port < 1 || port > 65535) {
            std::fprintf(stderr, "not a port: %s\n", argv[2]);
            return 2;
        }
        settings.accountPort = uint16_t(port);
    }
    if (const char* account = std::getenv("GC_DEMO_ACCOUNT"))
        settings.account = account;
    if (const char* password = std::getenv("GC_DEMO_PASSWORD"))
        settings.password = password;
    if (const char* token = std::getenv("GC_DEMO_TOKEN"))
        settings.token = token;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    DemoServer server(settings);
    server.SetPrinter([](const std::string& line) {
        std::printf("demo server: %s\n", line.c_str());
        std::fflush(stdout);
    });
    if (!server.Start()) {
        std::fprintf(stderr, "demo server: port %d on 127.0.0.1 is taken\n",
                     int(settings.accountPort));
        return 3;
    }
    // Ends with the run command too when that is killed outright.
    const pid_t parent = ::getppid();
    while (!g_stop && ::getppid() == parent)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.Stop();
    return 0;
}
