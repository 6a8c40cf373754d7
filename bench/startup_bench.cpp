// The time from nothing to the first presented frame: the offscreen window, the 3D device and
// the renderer made as the program makes them, one empty frame drawn and presented, all torn
// down again; against a minimal SDL and OpenGL program doing the same with one window, one
// context, one clear and one swap. The device measures its texel offsets at the first start
// only, so the later iterations show a device made again in the same process.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <SDL.h>

#include <cstdlib>

#include "render/device/device.h"
#include "render/device/renderer.h"
#include "support/bench_frames.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

void BM_FirstPresentedFrame(benchmark::State& state) {
    for (auto _ : state) {
        StopTestDevice();
        if (!StartBenchDevice(kWidth, kHeight)) {
            state.SkipWithError("no OpenGL context");
            return;
        }
        g_renderer->BeginFrame();
        g_renderer->DrawScene();
        g_renderer->Flip(true);
        g_device.Gpu()->WaitIdle();
    }
    StopTestDevice();
}
BENCHMARK(BM_FirstPresentedFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MinimalSdlGlFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (auto _ : state) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError("no video");
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_Window* window = SDL_CreateWindow("minimal", 0, 0, kWidth, kHeight,
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) {
            if (window)
                SDL_DestroyWindow(window);
            state.SkipWithError("no OpenGL context");
            return;
        }
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        glFinish();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}
BENCHMARK(BM_MinimalSdlGlFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
