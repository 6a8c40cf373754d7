/*
 * Holds process-wide state for the sprite loaders: a plain table of callbacks, an atomic serial
 * counter starting at 1, and an atomic release hook.
 */
#include "files/sprite_seams.h"

#include <atomic>

namespace {
SpriteResourceSeams g_seams;
std::atomic<uint64_t> g_nextSerial{1};
std::atomic<SpriteReleaseHook> g_releaseHook{nullptr};
} // namespace

void SetSpriteResourceSeams(const SpriteResourceSeams& seams) {
    g_seams = seams;
}

const SpriteResourceSeams& GetSpriteResourceSeams() {
    return g_seams;
}

uint64_t NextSpriteSerial() {
    return g_nextSerial.fetch_add(1);
}

uint64_t NextSpriteSerials(uint64_t count) {
    // A count of 0 still takes one serial, so two calls never return the same number.
    return g_nextSerial.fetch_add(count ? count : 1);
}

void SetSpriteReleaseHook(SpriteReleaseHook hook) {
    g_releaseHook.store(hook);
}

void NotifySpriteRelease(uint64_t first, uint64_t last) {
    // Loaded once, so the null test and the call use the same pointer even if another thread
    // changes the hook.
    if (SpriteReleaseHook hook = g_releaseHook.load())
        hook(first, last);
}
