// The time from nothing to the first presented frame: the offscreen window, the 3D device and
// the renderer made as the program makes them, one empty frame drawn and presented, all torn
// down again; against a minimal SDL and OpenGL program doing the same with one window, one
// context, one clear and one swap. The device measures its texel offsets at the first start
// only, so the later iterations show a device made again in the same process.
//
// Start-up as a player meets it reads the settings file first and measures the texel offsets
// in every run: with the settings a first run leaves and with a played session's (a character's
// skill levels, shortcut bars and window places), each iteration a fresh start. Its floor is
// the minimal program with the same measurement written in plain OpenGL: the same 65,536 cells
// of a 4 x 4 pattern drawn and read back, one draw call a pass. These take ten starts each: one
// start is short beside the noise of a shared machine.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <SDL.h>

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/device_settings.h"
#include "app/lua_host.h"
#include "app/sound_seams.h"
#include "platform/registry/registry.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "support/bench_frames.h"
#include "support/temp_folder.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

void FirstFrame() {
    g_renderer->BeginFrame();
    g_renderer->DrawScene();
    g_renderer->Flip(true);
    g_device.Gpu()->WaitIdle();
}

void BM_FirstPresentedFrame(benchmark::State& state) {
    for (auto _ : state) {
        StopTestDevice();
        if (!StartBenchDevice(kWidth, kHeight)) {
            state.SkipWithError("no OpenGL context");
            return;
        }
        FirstFrame();
    }
    StopTestDevice();
}
BENCHMARK(BM_FirstPresentedFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// A window with a 3.3 core context, as the program asks for; null when none can be had.
SDL_Window* OpenMinimalWindow(SDL_GLContext& context) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window =
        SDL_CreateWindow("minimal", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context && window) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!window)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return window;
}

void ClearSwapAndClose(SDL_Window* window, SDL_GLContext context) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_MinimalSdlGlFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        SDL_GLContext context = nullptr;
        SDL_Window* window = OpenMinimalWindow(context);
        if (!window) {
            state.SkipWithError("no OpenGL context");
            return;
        }
        ClearSwapAndClose(window, context);
    }
}
BENCHMARK(BM_MinimalSdlGlFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// --- the texel offsets measured in plain OpenGL ------------------------------------------

GLuint Shader(GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// One cell a pair of triangles, placed and textured as the device's probe places them: pixel
// centres on whole coordinates, screen row 0 as GL row 0. Returns the best cell, 0x8080 when
// none passes, or -1 when GL failed.
int MeasureInPlainGl() {
    static const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_tex;
uniform vec2 u_screen;
out vec2 v_tex;
void main() {
    gl_Position = vec4((a_pos + 0.5) / u_screen * 2.0 - 1.0, 0.0, 1.0);
    v_tex = a_tex;
}
)";
    static const char* kFragment = R"(#version 330 core
in vec2 v_tex;
uniform sampler2D u_pattern;
out vec4 o_colour;
void main() { o_colour = texture(u_pattern, v_tex); }
)";
    const GLuint program = glCreateProgram();
    const GLuint vs = Shader(GL_VERTEX_SHADER, kVertex), fs = Shader(GL_FRAGMENT_SHADER, kFragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
        return -1;
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "u_screen"), float(kWidth), float(kHeight));

    static constexpr uint32_t W = 0xFFFFFFFF, B = 0xFF000000;
    static constexpr uint32_t kPattern[16] = {B, B, W, W, B, B, W, W, W, W, B, B, W, W, B, B};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, kPattern);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    GLuint target = 0, colour = 0, vao = 0, vbo = 0;
    glGenFramebuffers(1, &target);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glViewport(0, 0, kWidth, kHeight);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));

    const uint32_t columns = kWidth / 4, rows = kHeight / 4, perPass = columns * rows;
    std::vector<float> vertices;
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    int bestScore = -1024, best = 0x8080;
    for (uint32_t first = 0; first < 65536; first += perPass) {
        const uint32_t count = std::min<uint32_t>(perPass, 65536 - first);
        vertices.clear();
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t c = first + i;
            const float du = float(c % 256) / 256.0f, dv = float(c / 256) / 256.0f;
            const float x = float(i % columns * 4), y = float(i / columns * 4);
            const float u0 = du / 4, u1 = (du + 4) / 4, v0 = dv / 4, v1 = (dv + 4) / 4;
            const float corner[6][4] = {{x, y, u0, v0},     {x, y + 4, u0, v1},
                                        {x + 4, y, u1, v0}, {x + 4, y, u1, v0},
                                        {x, y + 4, u0, v1}, {x + 4, y + 4, u1, v1}};
            for (const auto& v : corner)
                vertices.insert(vertices.end(), v, v + 4);
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(count * 6));
        const uint32_t rowsDrawn = (count + columns - 1) / columns;
        glReadPixels(0, 0, GLsizei(columns * 4), GLsizei(rowsDrawn * 4), GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t cx = i % columns * 4, cy = i / columns * 4;
            int white = 0, black = 0;
            for (uint32_t py = 0; py < 4; ++py) {
                const uint8_t* row = pixels.data() + (size_t(cy + py) * columns * 4 + cx) * 4;
                for (uint32_t px = 0; px < 4; ++px) {
                    const int bright = row[px * 4] + row[px * 4 + 1] + row[px * 4 + 2];
                    (kPattern[py * 4 + px] == W ? white : black) += bright;
                }
            }
            if (white >= 5760 && black <= 384 && white - black > bestScore) {
                bestScore = white - black;
                best = int(first + i);
            }
        }
    }
    const bool ok = glGetError() == GL_NO_ERROR;
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteFramebuffers(1, &target);
    glDeleteRenderbuffers(1, &colour);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    return ok ? best : -1;
}

void BM_MinimalSdlGlFirstFrameMeasuringTexelOffsets(benchmark::State& state) {
    int best = -1;
    for (auto _ : state) {
        SDL_GLContext context = nullptr;
        SDL_Window* window = OpenMinimalWindow(context);
        if (!window) {
            state.SkipWithError("no OpenGL context");
            return;
        }
        best = MeasureInPlainGl();
        ClearSwapAndClose(window, context);
        if (best < 0) {
            state.SkipWithError("the plain measurement failed");
            return;
        }
    }
    // Both measurements should find the same cell.
    state.counters["offset_u"] = float(best % 256) / 256.0f;
    state.counters["offset_v"] = float(best / 256) / 256.0f;
}
BENCHMARK(BM_MinimalSdlGlFirstFrameMeasuringTexelOffsets)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// --- start-up with the settings read ----------------------------------------------------

const char kClientKey[] = "Software\\Dunmere Soft\\Velmoran";

void UseSettingsIn(const TempFolder& folder) {
    ::setenv("GC_CONFIG_DIR", folder.Path().c_str(), 1);
    platform::RegReload();
}

// The settings a first run writes, and those a session of play leaves beside them: one
// character's skill levels (a value for each skill), its shortcut bars and the window places.
struct SettingsFolders {
    TempFolder fresh, played;
    bool ok = false;

    SettingsFolders() {
        g_regKeyPath = kClientKey;
        GetSoundSeams().clientRegKeyPath = [] { return g_regKeyPath; };
        g_windowMgr.SetSize(kWidth, kHeight);
        UseSettingsIn(fresh);
        ok = ReadRegistrySettings() == 1;
        UseSettingsIn(played);
        ok = ReadRegistrySettings() == 1 && ok;
        CLuaHost scripts;
        scripts.Open();
        g_session.m_luaHost = &scripts;
        g_session.BuildJobNameTableEnglish();
        ok = luaL_dostring(scripts.GetState(),
                           "function GetSkillIdName(id) return 'SKILL_ID_' .. id end") == 0 &&
             ok;
        for (int id = 1; id <= 3035; id += 7)
            g_session.SetSkillUseLevel(id, 1 + id % 10);
        for (int i = 0; i < CGameSession::kShortcutSlots; ++i)
            g_session.SetShortcutNameAndLevel(i % 3 ? "501" : "#skill", i % 3 ? 0 : 5, i);
        SaveSkillUseLevels();
        SaveShortcutItems();
        SaveUIRectInfo();
        g_session.m_luaHost = nullptr;
        platform::RegReload();
    }
    ~SettingsFolders() {
        ::unsetenv("GC_CONFIG_DIR");
        platform::RegReload();
    }
};

SettingsFolders& Folders() {
    static SettingsFolders folders;
    return folders;
}

// A fresh start: the settings read as start-up reads them, the device made with its texel
// offsets measured, the first frame presented, and all torn down again.
void StartUp(benchmark::State& state, const TempFolder& settings) {
    if (!Folders().ok) {
        state.SkipWithError("the settings were not written");
        return;
    }
    UseSettingsIn(settings);
    for (auto _ : state) {
        StopTestDevice();
        ForgetMeasuredTexelOffsets();
        platform::RegReload();
        if (ReadRegistrySettings() != 1) {
            state.SkipWithError("the settings were not read");
            return;
        }
        LoadUIRectInfo();
        if (!StartBenchDevice(kWidth, kHeight)) {
            state.SkipWithError("no OpenGL context");
            return;
        }
        FirstFrame();
    }
    StopTestDevice();
    state.counters["settings_bytes"] =
        double(std::filesystem::file_size(platform::RegSettingsFile()));
}

void BM_StartUpWithFreshSettings(benchmark::State& state) {
    StartUp(state, Folders().fresh);
}
BENCHMARK(BM_StartUpWithFreshSettings)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartUpWithPlayedSettings(benchmark::State& state) {
    StartUp(state, Folders().played);
}
BENCHMARK(BM_StartUpWithPlayedSettings)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
