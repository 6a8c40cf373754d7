#pragma once
// What the frame benchmarks share: the offscreen device at the benchmark's size, the data folder
// their fixtures are written to, and the warm-up before the timed frames with their allocations
// counted.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/device/renderer.h"
#include "support/allocation_counter.h"
#include "support/temp_data_folder.h"
#include "support/test_device.h"

// False when no OpenGL context can be had.
inline bool StartBenchDevice(int width, int height) {
    TestDeviceSetup setup;
    setup.width = uint32_t(width);
    setup.height = uint32_t(height);
    if (!StartTestDevice(setup))
        return false;
    // A benchmark draws the same frame again and again to time the drawing; the program would
    // take those frames for repeats and leave them out.
    g_renderer->SetRepeatsSkipped(false);
    return true;
}

// Made before any resource is loaded (call it before the scene is made), so it is removed after
// the resource manager has gone.
inline TempDataFolder& BenchDataFolder() {
    static TempDataFolder folder;
    return folder;
}

// Builds once on the offscreen device with the data folder made first: true when the scene is
// (or already was) ready, false without a device or when `build` fails.
template <class Build> bool StartOnBenchDevice(bool& ready, int width, int height, Build build) {
    if (ready)
        return true;
    BenchDataFolder();
    if (!StartBenchDevice(width, height))
        return false;
    ready = build();
    return ready;
}

// `path` is relative to the data folder's root, e.g. "data/sprite/body.spr".
inline void PutBenchFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    BenchDataFolder().Put(path, std::string(bytes.begin(), bytes.end()));
}

// Skips the benchmark with `failure` when its scene did not start; false then.
inline bool SceneStarted(benchmark::State& state, bool started,
                         const char* failure = "no OpenGL context") {
    if (!started)
        state.SkipWithError(failure);
    return started;
}

// Runs `warm` frames, then the timed ones with their allocations counted.
template <class Frame> void TimeWarmFrames(benchmark::State& state, int warm, Frame frame) {
    for (int i = 0; i < warm; ++i)
        frame();
    CAllocationCounter allocations(state);
    for (auto _ : state)
        frame();
}

// Skips the benchmark with `failure` when its set-up did not start; otherwise times its frames
// as above. False when skipped.
template <class Frame>
bool RunWarmFrames(benchmark::State& state, bool started, int warm, Frame frame,
                   const char* failure = "no OpenGL context") {
    if (!SceneStarted(state, started, failure))
        return false;
    TimeWarmFrames(state, warm, frame);
    return true;
}
