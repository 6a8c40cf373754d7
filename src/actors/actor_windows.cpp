/*
 * Holds the single process-wide pointer to the window manager and hands out an object that ignores
 * every call while none is installed, so callers need no null check on the reference.
 */
#include "actors/actor_windows.h"

namespace {

class CNoWindows final : public CActorWindows {
public:
    void AddWindowBottom(UIWindow*) override {}
    void RemoveWindow(UIWindow*) override {}
    UIWindow* MakeWindow(int) override { return nullptr; }
    bool DeleteWindow(int) override { return false; }
    intptr_t SendMsg(int, intptr_t, intptr_t, intptr_t, intptr_t) override { return 0; }
    UIWindow* MakeActorWindow(ActorWindowKind) override { return nullptr; }
    UIWindow* MakeCompanionGauge(const CompanionGaugeBars&) override { return nullptr; }
    void MoveWindow(UIWindow*, int, int) override {}
    void InvalidateWindow(UIWindow*) override {}
    // Zeroes both outputs so that callers never read unset sizes.
    void GetWindowSize(const UIWindow*, int& w, int& h) override { w = h = 0; }
    intptr_t SendWindowMsg(UIWindow*, int, intptr_t, intptr_t, intptr_t, intptr_t) override {
        return 0;
    }
    void SetHpGauge(UIWindow*, int, int) override {}
    void SetBalloonText(UIWindow*, const char*, int, int, uint32_t) override {}
    void DrawLoadingScreen(int) override {}
};

CNoWindows g_noWindows;
CActorWindows* g_installed = nullptr;

} // namespace

CActorWindows& ActorWindows() {
    return g_installed ? *g_installed : g_noWindows;
}

// The pointer is only borrowed: nothing here deletes it, so the manager must outlive its
// installation or be taken away first.
void SetActorWindows(CActorWindows* windows) {
    g_installed = windows;
}
