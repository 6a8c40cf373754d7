// One frame of 5,000 sprite quads through CRenderer into the offscreen device, against a
// minimal GL program that uploads the same triangles and draws them with one call per texture.
// The renderer's frame also counts its allocations once its pools are warm.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <random>
#include <vector>

#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "support/bench_frames.h"
#include "support/scene_teardown.h"

namespace {

// Draws one list of random sprites along two routes: RendererFrame hands each one to g_renderer as
// a four-vertex quad with its flags, while Minimal::Frame expands it to two triangles and leaves
// the flags out. Both build their corners with FillQuad and end by waiting for the GPU, so a
// frame's time covers the drawing as well as the queuing. Scene::Start must succeed first, because
// it starts the device and fills the textures. Minimal::Start then copies those textures into GL
// objects of its own.
constexpr int kQuads = 5000;
constexpr int kTextures = 8;
constexpr int kWidth = 640, kHeight = 480;

struct Sprite {
    float x, y, w, h, rhw;
    uint32_t colour;
    int texture;
    uint32_t flags;
};

// A scene's mix: mostly blended sprites sorted by depth, some additive effects, some opaque
// cut-outs and some 2D overlay.
std::vector<Sprite> MakeSprites() {
    // The fixed seed gives each run of one build the same sprites. Positions stop 32 short of the
    // far edges, the largest size, so a sprite stays inside the frame.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> px(0, kWidth - 32), py(0, kHeight - 32), size(12, 32),
        depth(0.002f, 0.05f);
    std::vector<Sprite> sprites;
    // Repeated entries act as weights: 0x1 holds four of the ten slots, so about 2,000 of the
    // 5,000 sprites get it.
    const uint32_t kinds[10] = {0x1, 0x1, 0x1, 0x1, 0x3, 0x3, 0x0, 0x0, 0x201, 0x101};
    for (int i = 0; i < kQuads; ++i) {
        Sprite s{px(rng),
                 py(rng),
                 size(rng),
                 size(rng),
                 depth(rng),
                 0xC0FFFFFF,
                 int(rng() % kTextures),
                 kinds[rng() % 10]};
        sprites.push_back(s);
    }
    return sprites;
}

struct Scene {
    std::vector<Sprite> sprites = MakeSprites();
    std::vector<std::unique_ptr<CTexture>> textures;
    bool ready = false;

    bool Start() {
        if (ready)
            return true;
        if (!StartBenchDevice(kWidth, kHeight))
            return false;
        for (int t = 0; t < kTextures; ++t) {
            std::vector<uint32_t> pixels(64 * 64);
            // The pattern runs diagonally and shifts with t: for t = 1, pixel 65 is column 1, row
            // 1, and 1 + 1 + 1 divides by 3, so it takes the first colour. Elsewhere red is at
            // most 7 * 30 = 210, which fits its byte.
            for (int i = 0; i < 64 * 64; ++i)
                pixels[size_t(i)] = ((i % 64 + i / 64 + t) % 3 == 0)
                                        ? 0xFFFF00FF
                                        : 0xFF000000u | uint32_t(t * 30) << 16 | uint32_t(i % 256);
            auto tex = std::make_unique<CTexture>(64, 64, 0);
            tex->Update(0, 0, 64, 64, pixels.data(), false, 0);
            textures.push_back(std::move(tex));
        }
        // Set last, so a start that failed at the device is tried again by the next call, while
        // calls after a success add no second set of textures.
        ready = true;
        return true;
    }
};

Scene& GetScene() {
    return BenchScene<Scene>();
}

// Bit 0 of k picks the right edge and bit 1 the bottom, giving the order top left, top right,
// bottom left, bottom right. Minimal::Frame's index list relies on it.
void FillQuad(TLVertex* v, const Sprite& s) {
    const float xs[4] = {s.x, s.x + s.w, s.x, s.x + s.w};
    const float ys[4] = {s.y, s.y, s.y + s.h, s.y + s.h};
    for (int k = 0; k < 4; ++k) {
        v[k].x = xs[k];
        v[k].y = ys[k];
        v[k].z = RhwToDepth(s.rhw);
        v[k].rhw = s.rhw;
        v[k].diffuse = s.colour;
        v[k].specular = 0xFF000000;
        v[k].u = k & 1 ? 1.0f : 0.0f;
        v[k].v = k & 2 ? 1.0f : 0.0f;
    }
}

void RendererFrame(Scene& scene) {
    g_renderer->BeginFrame();
    for (const Sprite& s : scene.sprites) {
        RenderQuad* q = g_renderer->AllocQuad();
        FillQuad(q->quad, s);
        q->vertices = q->quad;
        q->vertexCount = 4;
        q->primitiveType = 5;
        q->texture = scene.textures[size_t(s.texture)].get();
        g_renderer->AddPoly(q, s.flags);
    }
    g_renderer->DrawScene();
    g_device.Gpu()->WaitIdle();
}

void BM_RendererFrame(benchmark::State& state) {
    Scene& scene = GetScene();
    if (RunWarmFrames(state, scene.Start(), 3, [&] { RendererFrame(scene); }))
        state.counters["quads"] = kQuads;
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond);

// ---- the minimal program ----------------------------------------------------------------------

const char* kVs = R"(#version 330 core
layout(location = 0) in vec4 a_pos;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec2 a_uv;
uniform vec2 u_screen;
out vec4 v_colour;
out vec2 v_uv;
void main() {
    float w = 1.0 / a_pos.w;
    vec2 ndc = (a_pos.xy + 0.5) / u_screen * 2.0 - 1.0;
    gl_Position = vec4(ndc * w, (a_pos.z * 2.0 - 1.0) * w, w);
    v_colour = a_colour;
    v_uv = a_uv;
})";
// The discard matters for depth as well as colour: a pixel with zero alpha would blend to nothing
// yet still write its depth and hide sprites drawn later behind it.
const char* kFs = R"(#version 330 core
in vec4 v_colour;
in vec2 v_uv;
uniform sampler2D u_tex;
out vec4 o_colour;
void main() {
    vec4 c = texture(u_tex, v_uv) * v_colour;
    if (c.a < 1.0 / 255.0) discard;
    o_colour = c;
})";

struct Minimal {
    GLuint program = 0, vao = 0, vbo = 0, fbo = 0, colour = 0, depth = 0;
    GLuint textures[kTextures] = {};
    std::vector<TLVertex> vertices;
    std::vector<int> firsts, counts;

    // Needs a started Scene, since it reads all eight textures. A shader that does not compile
    // shows up as a failed link, which returns false.
    bool Start(const Scene& scene) {
        auto compile = [](GLenum kind, const char* text) {
            GLuint s = glCreateShader(kind);
            glShaderSource(s, 1, &text, nullptr);
            glCompileShader(s);
            return s;
        };
        program = glCreateProgram();
        glAttachShader(program, compile(GL_VERTEX_SHADER, kVs));
        glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFs));
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok)
            return false;
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colour);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        glGenTextures(kTextures, textures);
        for (int t = 0; t < kTextures; ++t) {
            // Texels are read back from the renderer's own texture, in the size and format it was
            // stored in, so both routes sample the same picture.
            const gpu::Surface& s = scene.textures[size_t(t)]->Gpu()->Read();
            std::vector<uint32_t> argb(size_t(s.Width()) * s.Height());
            const gpu::PixelToArgbConverter toArgb(s.Format());
            for (uint32_t y = 0; y < s.Height(); ++y)
                for (uint32_t x = 0; x < s.Width(); ++x)
                    argb[y * s.Width() + x] = toArgb(s.GetPixel(x, y));
            glBindTexture(GL_TEXTURE_2D, textures[t]);
            // Just level 0 is uploaded. The default minifying filter expects mipmaps, and with it
            // the texture would count as incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(s.Width()), GLsizei(s.Height()), 0,
                         GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb.data());
        }
        // Six vertices a sprite make 30,000; clear() in Frame keeps this capacity, so gathering
        // does not reallocate.
        vertices.reserve(kQuads * 6);
        return glGetError() == GL_NO_ERROR;
    }

    void Frame(const Scene& scene) {
        // Gather the triangles per texture, upload them at once, draw each texture's run.
        vertices.clear();
        firsts.assign(kTextures, 0);
        counts.assign(kTextures, 0);
        for (int t = 0; t < kTextures; ++t) {
            // Runs lie back to back: if texture 0 has 600 sprites, its count is 3,600 and texture
            // 1 starts at vertex 3,600. A texture without sprites gets a count of 0 and draws
            // nothing.
            firsts[size_t(t)] = int(vertices.size());
            for (const Sprite& s : scene.sprites) {
                if (s.texture != t)
                    continue;
                TLVertex q[4];
                FillQuad(q, s);
                // The two triangles share the diagonal from corner 1 to corner 2 and wind in
                // opposite directions, so face culling has to be off when they are drawn.
                for (int k : {0, 1, 2, 1, 2, 3})
                    vertices.push_back(q[k]);
            }
            counts[size_t(t)] = int(vertices.size()) - firsts[size_t(t)];
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        // glClear obeys the depth mask; if earlier drawing left it off, the old depths would
        // survive the clear.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glUniform2f(glGetUniformLocation(program, "u_screen"), kWidth, kHeight);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(TLVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        // The shader takes w as 1 / rhw from the fourth float and multiplies the position by it,
        // so the GPU's own divide restores the screen point while texture coordinates interpolate
        // in perspective. Stride 32 and offsets 0, 16 and 24 must match TLVertex.
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 32, (void*)0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 32, (void*)16);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, (void*)24);
        // u_tex keeps its initial value 0, so the textures must be bound on unit 0.
        glActiveTexture(GL_TEXTURE0);
        for (int t = 0; t < kTextures; ++t) {
            glBindTexture(GL_TEXTURE_2D, textures[t]);
            glDrawArrays(GL_TRIANGLES, firsts[size_t(t)], counts[size_t(t)]);
        }
        glFinish();
    }
};

void BM_MinimalGl(benchmark::State& state) {
    Scene& scene = GetScene();
    if (!scene.Start()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    // The device's context is current; the minimal program uses it with its own objects, and
    // the device re-applies its own state at its next draw.
    static Minimal minimal;
    // Google Benchmark may call this function several times while it settles the iteration count.
    // The static keeps the result of the first call, a failure included.
    static bool started = minimal.Start(scene);
    if (!started) {
        state.SkipWithError("minimal program did not build");
        return;
    }
    TimeWarmFrames(state, 3, [&] { minimal.Frame(scene); });
    state.counters["quads"] = kQuads;
}
BENCHMARK(BM_MinimalGl)->Unit(benchmark::kMillisecond);

} // namespace
