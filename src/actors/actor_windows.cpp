#include "actors/actor_windows.h"

namespace {

class CNoWindows final : public CActorWindows {
public:
    void AddWindowBottom(UIWindow*) override {}
    void RemoveWindow(UIWindow*) override {}
    UIWindow* MakeWindow(int) override { return nullptr; }
    bool DeleteWindow(int) override { return false; }
    intptr_t SendMsg(int, intptr_t, intptr_t, intptr_t, intptr_t) override { return 0; }
};

CNoWindows g_noWindows;
CActorWindows* g_installed = nullptr;

} // namespace

CActorWindows& ActorWindows() {
    return g_installed ? *g_installed : g_noWindows;
}

void SetActorWindows(CActorWindows* windows) {
    g_installed = windows;
}
