// The drawing device over OpenGL 3.3 core. Everything is drawn by one shader program that
// evaluates the two texture stages, the alpha test and vertex fog the way the program's states
// describe them. Draw calls with the same state are gathered into one buffer and drawn by one
// GL call when the state changes or the frame needs the pixels.

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/gpu/gpu_device.h"
#include "platform/window/native_window.h"

namespace gpu {
namespace {

struct GlVertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u0, v0, u1, v1;
    int32_t slot; // layer of stage 0's texture in its array, -1 for none
};
static_assert(sizeof(GlVertex) == 44);

// The 40-byte input vertex with two texture pairs.
struct TL2Vertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u0, v0, u1, v1;
};

// Textures live as layers of array textures, one array for each size: draws that differ only
// in a stage-0 texture of the same size share one GL call, each vertex naming its layer, so
// the back-to-front order of blended lists costs no extra calls.
constexpr int kStage1Unit = 1;
constexpr int kUnits = 2;
constexpr uint32_t kLayerBits = 12;
constexpr uint32_t kMaxLayers = 1u << kLayerBits;

struct GlArray {
    GLuint name = 0;
    uint32_t width = 0, height = 0, levels = 0;
    std::vector<Texture*> layers; // null: free
    uint32_t used = 0;
};

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 a_pos;
layout(location = 1) in vec4 a_diffuse;
layout(location = 2) in vec4 a_specular;
layout(location = 3) in vec2 a_tex0;
layout(location = 4) in vec2 a_tex1;
layout(location = 5) in int a_slot;
uniform vec2 u_screen;
uniform int u_coordIndex[2];
flat out int v_slot;
out vec4 v_diffuse;
out vec4 v_specular;
out vec2 v_tex0;
out vec2 v_tex1;
void main() {
    // Pre-transformed vertices: pixel centres lie on whole coordinates and w = 1 / rhw gives
    // perspective-correct interpolation. Screen row 0 is stored as GL row 0, so that GL's
    // lower-left fill rule is the top-left rule of the screen; presenting flips the picture.
    float w = 1.0 / a_pos.w;
    vec2 ndc = (a_pos.xy + 0.5) / u_screen * 2.0 - 1.0;
    gl_Position = vec4(ndc * w, (a_pos.z * 2.0 - 1.0) * w, w);
    v_diffuse = a_diffuse;
    v_specular = a_specular;
    // Each stage's coordinate set is chosen here, so that a program drawing one stage does
    // not interpolate the other set.
    v_tex0 = u_coordIndex[0] == 0 ? a_tex0 : a_tex1;
    v_tex1 = u_coordIndex[1] == 0 ? a_tex0 : a_tex1;
    v_slot = a_slot;
}
)";

// One fragment program. It is built specialised for the kind of state it draws with (second
// stage, alpha test, fog, a plain first stage), since a software rasteriser runs every
// branch of a shader whichever way it goes.
const char* kFragmentShader = R"(
in vec4 v_diffuse;
in vec4 v_specular;
in vec2 v_tex0;
in vec2 v_tex1;
flat in int v_slot;
uniform sampler2DArray u_tex0;
uniform sampler2DArray u_tex1;
uniform float u_layer1;
uniform vec4 u_simple0;
// The texture stages as arithmetic (see StageUniforms): per argument a weight for diffuse,
// current, texture and specular, a constant, complement and alpha-replicate; per operation
// the coefficients of a1, a2, a1 a2, 1, a1.alpha a2, and a blend factor chosen by u_opF.
uniform vec4 u_argW[8];
uniform vec3 u_argM[8];
uniform vec4 u_opA[4];
uniform vec4 u_opB[4];
uniform vec4 u_opF[4];
uniform float u_stageOn[2];
uniform float u_alphaOn[2];
uniform int u_alphaFunc;
uniform int u_alphaRef;
uniform vec3 u_fogColor;
out vec4 o_colour;

vec4 Arg(int i, vec4 dif, vec4 cur, vec4 tex, vec4 specular) {
    vec4 w = u_argW[i];
    vec3 m = u_argM[i];
    vec4 v = w.x * dif + w.y * cur + w.z * tex + w.w * specular + vec4(m.x);
    v = v * (1.0 - 2.0 * m.y) + vec4(m.y);
    return mix(v, vec4(v.a), m.z);
}

vec4 Op(int i, vec4 a1, vec4 a2, vec4 dif, vec4 tex, vec4 cur) {
    vec4 A = u_opA[i];
    vec4 B = u_opB[i];
    float f = dot(u_opF[i], vec4(dif.a, tex.a, cur.a, 1.0));
    return clamp(A.x * a1 + A.y * a2 + A.z * a1 * a2 + vec4(A.w) + B.x * a1.a * a2 +
                 f * (B.y * a1 + B.z * a2), 0.0, 1.0);
}

bool Passes(int func, int a, int ref) {
    if (func == 1) return false;
    if (func == 2) return a < ref;
    if (func == 3) return a == ref;
    if (func == 4) return a <= ref;
    if (func == 5) return a > ref;
    if (func == 6) return a != ref;
    if (func == 7) return a >= ref;
    return true;
}

vec4 Stage(int s, vec4 tex, vec4 dif, vec4 cur) {
    vec4 c = Op(s * 2, Arg(s * 4, dif, cur, tex, v_specular),
                Arg(s * 4 + 1, dif, cur, tex, v_specular), dif, tex, cur);
    vec4 a = Op(s * 2 + 1, Arg(s * 4 + 2, dif, cur, tex, v_specular),
                Arg(s * 4 + 3, dif, cur, tex, v_specular), dif, tex, cur);
    vec4 next = vec4(c.rgb, mix(cur.a, a.a, u_alphaOn[s]));
    return mix(cur, next, u_stageOn[s]);
}

void main() {
    // Sampled outside any branch, so that the implicit derivatives hold; a vertex without a
    // texture (slot -1) takes white.
    vec4 tex0 = mix(vec4(1.0), texture(u_tex0, vec3(v_tex0, float(v_slot))),
                    float(v_slot >= 0));
    vec4 dif = v_diffuse;
#if SIMPLE_STAGE0
    // Stage 0 is a product of its texture and the diffuse colour, or one of them.
    vec4 cur = mix(vec4(1.0), tex0, u_simple0.xxxz) * mix(vec4(1.0), dif, u_simple0.yyyw);
#else
    vec4 cur = Stage(0, tex0, dif, dif);
#endif
#if TWO_STAGES
    vec4 tex1 = texture(u_tex1, vec3(v_tex1, u_layer1));
    cur = Stage(1, tex1, dif, cur);
#endif
#if ALPHA_TEST
    if (!Passes(u_alphaFunc, int(floor(cur.a * 255.0 + 0.5)), u_alphaRef))
        discard;
#endif
#if FOG
    cur.rgb = mix(u_fogColor, cur.rgb, clamp(v_specular.a, 0.0, 1.0));
#endif
    o_colour = cur;
}
)";

GLenum GlBlend(uint32_t b) {
    switch (b) {
    case BLEND_ZERO:
        return GL_ZERO;
    case BLEND_ONE:
        return GL_ONE;
    case BLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case BLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case BLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case BLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case BLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case BLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case BLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    default:
        return GL_ONE;
    }
}

GLenum GlCompare(uint32_t c) {
    switch (c) {
    case CMP_NEVER:
        return GL_NEVER;
    case CMP_LESS:
        return GL_LESS;
    case CMP_EQUAL:
        return GL_EQUAL;
    case CMP_LESSEQUAL:
        return GL_LEQUAL;
    case CMP_GREATER:
        return GL_GREATER;
    case CMP_NOTEQUAL:
        return GL_NOTEQUAL;
    case CMP_GREATEREQUAL:
        return GL_GEQUAL;
    default:
        return GL_ALWAYS;
    }
}

GLint GlAddress(uint32_t a) {
    switch (a) {
    case TADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case TADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case TADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

struct StageSnapshot {
    uint32_t colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2, coord;
    uint32_t addressU, addressV, border, magFilter, minFilter, mipFilter;
    Texture* texture;
    bool operator==(const StageSnapshot&) const = default;
};

// The values a draw depends on, as GL will see them.
struct DrawState {
    uint32_t zEnable, zFunc, zWrite, blend, srcBlend, destBlend, cull;
    uint32_t alphaFunc, alphaRef, fog, fogColour;
    StageSnapshot stage[kEvaluatedStages];
    bool operator==(const DrawState&) const = default;
};

struct Command {
    uint32_t state;
    GLenum mode;
    GLint first;
    GLsizei count;
    int array; // stage 0's array, -1 while only untextured draws were filed
};

// An argument as weights: diffuse, current, texture, specular; constant, complement, replicate.
void ArgWeights(uint32_t arg, float w[4], float m[3]) {
    w[0] = w[1] = w[2] = w[3] = 0.0f;
    m[0] = m[1] = m[2] = 0.0f;
    switch (arg & 0xF) {
    case TA_DIFFUSE:
        w[0] = 1.0f;
        break;
    case TA_CURRENT:
        w[1] = 1.0f;
        break;
    case TA_TEXTURE:
        w[2] = 1.0f;
        break;
    case TA_SPECULAR:
        w[3] = 1.0f;
        break;
    default:
        m[0] = 1.0f;
        break; // the texture factor is white
    }
    m[1] = (arg & TA_COMPLEMENT) ? 1.0f : 0.0f;
    m[2] = (arg & TA_ALPHAREPLICATE) ? 1.0f : 0.0f;
}

// An operation as c1 a1 + c2 a2 + c3 a1 a2 + c4 + c5 a1.alpha a2 + f (d1 a1 + d2 a2), f being
// the diffuse, texture or current alpha or 1.
void OpCoefficients(uint32_t op, float a[4], float b[4], float f[4]) {
    for (int i = 0; i < 4; ++i)
        a[i] = b[i] = f[i] = 0.0f;
    switch (op) {
    case TOP_SELECTARG1:
        a[0] = 1;
        break;
    case TOP_SELECTARG2:
        a[1] = 1;
        break;
    case TOP_MODULATE2X:
        a[2] = 2;
        break;
    case TOP_MODULATE4X:
        a[2] = 4;
        break;
    case TOP_ADD:
        a[0] = a[1] = 1;
        break;
    case TOP_ADDSIGNED:
        a[0] = a[1] = 1, a[3] = -0.5f;
        break;
    case TOP_ADDSIGNED2X:
        a[0] = a[1] = 2, a[3] = -1;
        break;
    case TOP_SUBTRACT:
        a[0] = 1, a[1] = -1;
        break;
    case TOP_ADDSMOOTH:
        a[0] = a[1] = 1, a[2] = -1;
        break;
    case TOP_BLENDDIFFUSEALPHA:
        a[1] = 1, b[1] = 1, b[2] = -1, f[0] = 1;
        break;
    case TOP_BLENDTEXTUREALPHA:
        a[1] = 1, b[1] = 1, b[2] = -1, f[1] = 1;
        break;
    case TOP_BLENDCURRENTALPHA:
        a[1] = 1, b[1] = 1, b[2] = -1, f[2] = 1;
        break;
    case TOP_BLENDFACTORALPHA:
        a[1] = 1, b[1] = 1, b[2] = -1, f[3] = 1;
        break;
    case TOP_BLENDTEXTUREALPHAPM:
        a[0] = a[1] = 1, b[2] = -1, f[1] = 1;
        break;
    case TOP_MODULATEALPHA_ADDCOLOR:
        a[0] = 1, b[0] = 1;
        break;
    case TOP_MODULATEINVALPHA_ADDCOLOR:
        a[0] = a[1] = 1, b[0] = -1;
        break;
    case TOP_MODULATEINVCOLOR_ADDALPHA:
        a[1] = 1, a[2] = -1;
        break;
    default:
        a[2] = 1;
        break; // MODULATE and what this device does not know
    }
}

struct GlProgram {
    GLuint id = 0;
    bool failed = false;
    GLint u_screen = -1, u_coordIndex = -1, u_argW = -1, u_argM = -1, u_opA = -1, u_opB = -1,
          u_opF = -1, u_stageOn = -1, u_alphaOn = -1, u_alphaFunc = -1, u_alphaRef = -1,
          u_fogColor = -1, u_layer1 = -1, u_simple0 = -1;
};

// Program keys: which specialisation a draw needs.
constexpr int kKeyTwoStages = 1, kKeyAlphaTest = 2, kKeyFog = 4, kKeySimple0 = 8;
constexpr int kProgramCount = 16;

// Stage 0 as a product texture^t x diffuse^d for colour and alpha: (t, d, t, d) when the
// stage is such a product (or one factor), else false. Current is the diffuse colour here.
bool SimpleStage0(const StageSnapshot& o, float out[4]) {
    auto factor = [](uint32_t op, uint32_t a1, uint32_t a2, float& t, float& d) {
        auto which = [](uint32_t a) {
            return a == TA_TEXTURE ? 0 : (a == TA_DIFFUSE || a == TA_CURRENT) ? 1 : -1;
        };
        int w1 = which(a1), w2 = which(a2);
        t = d = 0.0f;
        if (op == TOP_SELECTARG1 && w1 >= 0)
            (w1 == 0 ? t : d) = 1.0f;
        else if (op == TOP_SELECTARG2 && w2 >= 0)
            (w2 == 0 ? t : d) = 1.0f;
        else if (op == TOP_MODULATE && w1 >= 0 && w2 >= 0 && w1 != w2)
            t = d = 1.0f;
        else
            return false;
        return true;
    };
    if (o.colorOp == TOP_DISABLE)
        return false;
    if (!factor(o.colorOp, o.colorArg1, o.colorArg2, out[0], out[1]))
        return false;
    if (o.alphaOp == TOP_DISABLE) {
        out[2] = 0.0f; // the alpha stays the diffuse alpha
        out[3] = 1.0f;
        return true;
    }
    return factor(o.alphaOp, o.alphaArg1, o.alphaArg2, out[2], out[3]);
}

class GlDevice final : public Device {
public:
    ~GlDevice() override;
    bool Open(HWND window, const DeviceOptions& options);

    uint32_t DesktopBitCount() const override { return m_desktopBits; }
    bool SetDisplayMode(uint32_t w, uint32_t h, uint32_t bits) override;
    bool CreateRenderTarget(uint32_t w, uint32_t h) override;
    bool CreateDepthBuffer(const PixelFormat& format) override;

    void SetRenderState(uint32_t state, uint32_t value) override;
    void SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) override;
    void SetTexture(uint32_t stage, Texture* texture) override;

    bool DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t count) override;
    bool DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices,
                              uint32_t vertexCount, const uint16_t* indices,
                              uint32_t indexCount) override;
    bool Clear(uint32_t flags, uint32_t colour, float z) override;
    bool BltToTarget(const Surface& src, const Rect& srcRect, const Rect& dstRect,
                     bool useKey) override;
    bool ReadTarget(Surface& dst) override;
    bool WriteTarget(const Surface& src) override;
    void WaitIdle() override;
    void EvictManagedTextures() override;
    bool Present(bool wait) override;

    void OnTextureWrite(Texture* texture) override;
    void OnTextureDestroyed(Texture* texture) override;

private:
    bool MakeCurrent();
    bool BuildObjects();
    bool BuildProgram(int key);
    bool UseProgram(int key);
    static int ProgramKey(const DrawState& state);
    // The array and layer of a texture, given them on first use; false when it has none.
    bool EnsureLayer(Texture* texture);
    void FreeLayer(uint32_t handle);
    // Layers of textures that other threads destroyed.
    void FreeDeadLayers();
    static int ArrayOf(uint32_t handle) { return int(handle >> kLayerBits) - 1; }
    static uint32_t LayerOf(uint32_t handle) { return handle & (kMaxLayers - 1); }
    // Draws everything recorded since the last submission.
    void Flush();
    DrawState Snapshot() const;
    void Apply(const DrawState& state);
    void Bind(int unit, const Texture* texture);
    void SetStageUniforms(const DrawState& state);
    void Upload(Texture* texture);
    bool AppendVertices(uint32_t type, uint32_t fvf, const uint8_t* vertices, uint32_t count,
                        const uint16_t* indices, uint32_t indexCount);
    void FreeTarget();

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    uint32_t m_desktopBits = 32;
    GLuint m_vao = 0, m_vbo = 0;
    GLuint m_samplers[kEvaluatedStages] = {};
    GLuint m_fbo = 0, m_colour = 0, m_depth = 0;
    bool m_hasDepth = false;
    GlProgram m_programs[kProgramCount];
    GlProgram* m_prog = nullptr;
    int m_programKey = -1;

    // Everything drawn since the last submission: the vertices, the distinct states in the
    // order they were used, and the runs of vertices drawn with each.
    std::vector<GlVertex> m_batch;
    std::vector<DrawState> m_states;
    std::vector<Command> m_commands;
    bool m_stateChanged = true;
    uint64_t m_submission = 1;
    DrawState m_applied;
    bool m_appliedValid = false;
    GLuint m_bound[kUnits] = {};
    size_t m_vboCapacity = 0;
    // Textures may be destroyed on the model loader's thread: their GL names are then freed
    // on the drawing thread at the next flush.
    std::mutex m_liveLock;
    std::unordered_set<Texture*> m_live;
    std::vector<uint32_t> m_deadLayers;
    std::vector<Texture*> m_used0; // stage-0 textures of this submission
    std::vector<GlArray> m_arrays;
    GLint m_maxLayers = 256;
    std::thread::id m_thread;
    std::vector<uint32_t> m_scratch;
};

GlDevice::~GlDevice() {
    {
        std::lock_guard<std::mutex> hold(m_liveLock);
        for (Texture* t : m_live)
            t->Detach();
        m_live.clear();
    }
    if (m_context && MakeCurrent()) {
        FreeTarget();
        for (GlArray& a : m_arrays)
            if (a.name)
                glDeleteTextures(1, &a.name);
        glDeleteSamplers(kEvaluatedStages, m_samplers);
        glDeleteBuffers(1, &m_vbo);
        glDeleteVertexArrays(1, &m_vao);
        for (GlProgram& p : m_programs)
            if (p.id)
                glDeleteProgram(p.id);
    }
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (m_window && SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN)
        SDL_SetWindowFullscreen(m_window, 0);
}

bool GlDevice::MakeCurrent() {
    return SDL_GL_GetCurrentContext() == m_context || SDL_GL_MakeCurrent(m_window, m_context) == 0;
}

bool GlDevice::Open(HWND window, const DeviceOptions& options) {
    m_thread = std::this_thread::get_id();
    m_window = platform::NativeWindowOf(window);
    if (!m_window || !(SDL_GetWindowFlags(m_window) & SDL_WINDOW_OPENGL))
        return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context || !MakeCurrent())
        return false;
    SDL_GL_SetSwapInterval(0);
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(m_window);
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0 &&
        SDL_BITSPERPIXEL(mode.format) > 0)
        m_desktopBits = SDL_BITSPERPIXEL(mode.format) == 24 ? 32 : SDL_BITSPERPIXEL(mode.format);
    if (!BuildObjects() || !BuildProgram(0))
        return false;

    m_screenFormat = options.screenFormat;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    uint32_t limit = std::min<uint32_t>(std::max(maxSize, 1), 2048);
    if (options.maxTextureSize)
        limit = std::min(limit, options.maxTextureSize);
    m_caps.minTextureWidth = 1;
    m_caps.minTextureHeight = 1;
    m_caps.maxTextureWidth = limit;
    m_caps.maxTextureHeight = limit;
    m_caps.maxTextureAspectRatio = 0;
    m_caps.maxTextureBlendStages = kEvaluatedStages;
    m_caps.maxSimultaneousTextures = kEvaluatedStages;
    // Operations 1 to 21 except PREMODULATE; no bump mapping.
    m_caps.textureOpCaps = 0x1FFFFF & ~0x10000u;
    m_caps.rasterCaps = options.vertexFog ? RASTERCAPS_FOGVERTEX : 0;
    m_caps.textureFilterCaps = 0x3F;
    m_caps.stretchBlt = true;
    m_caps.textureFormats = {kFormatA1R5G5B5, kFormatA4R4G4B4, kFormatR5G6B5,
                             kFormatX8R8G8B8, kFormatA8R8G8B8, kFormatV8U8};
    m_caps.zBufferFormats = {PixelFormat{PF_ZBUFFER, 24, 0xFFFFFF, 0, 0, 0},
                             PixelFormat{PF_ZBUFFER, 16, 0xFFFF, 0, 0, 0},
                             PixelFormat{PF_ZBUFFER, 32, 0xFFFFFFFF, 0, 0, 0},
                             PixelFormat{PF_ZBUFFER | PF_STENCILBUFFER, 32, 0xFFFFFF00, 0, 0, 0}};
    return true;
}

bool GlDevice::BuildProgram(int key) {
    GlProgram& p = m_programs[key];
    if (p.id || p.failed)
        return p.id != 0;
    p.failed = true;
    auto compile = [](GLenum kind, const char* prefix, const char* text) -> GLuint {
        GLuint s = glCreateShader(kind);
        const char* parts[2] = {prefix, text};
        glShaderSource(s, 2, parts, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetShaderInfoLog(s, sizeof log, nullptr, log);
            SDL_Log("shader: %s", log);
            glDeleteShader(s);
            return 0;
        }
        return s;
    };
    char prefix[160];
    SDL_snprintf(prefix, sizeof prefix,
                 "#version 330 core\n#define TWO_STAGES %d\n#define ALPHA_TEST %d\n"
                 "#define FOG %d\n#define SIMPLE_STAGE0 %d\n",
                 (key & kKeyTwoStages) ? 1 : 0, (key & kKeyAlphaTest) ? 1 : 0,
                 (key & kKeyFog) ? 1 : 0, (key & kKeySimple0) ? 1 : 0);
    GLuint vs = compile(GL_VERTEX_SHADER, "", kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, prefix, kFragmentShader);
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return false;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(id);
        return false;
    }
    p.id = id;
    p.failed = false;
    glUseProgram(id);
    p.u_screen = glGetUniformLocation(id, "u_screen");
    p.u_coordIndex = glGetUniformLocation(id, "u_coordIndex");
    p.u_argW = glGetUniformLocation(id, "u_argW");
    p.u_argM = glGetUniformLocation(id, "u_argM");
    p.u_opA = glGetUniformLocation(id, "u_opA");
    p.u_opB = glGetUniformLocation(id, "u_opB");
    p.u_opF = glGetUniformLocation(id, "u_opF");
    p.u_stageOn = glGetUniformLocation(id, "u_stageOn");
    p.u_alphaOn = glGetUniformLocation(id, "u_alphaOn");
    p.u_alphaFunc = glGetUniformLocation(id, "u_alphaFunc");
    p.u_alphaRef = glGetUniformLocation(id, "u_alphaRef");
    p.u_fogColor = glGetUniformLocation(id, "u_fogColor");
    p.u_layer1 = glGetUniformLocation(id, "u_layer1");
    p.u_simple0 = glGetUniformLocation(id, "u_simple0");
    glUniform1i(glGetUniformLocation(id, "u_tex0"), 0);
    glUniform1i(glGetUniformLocation(id, "u_tex1"), kStage1Unit);
    // Back to the program in use.
    m_programKey = -1;
    m_prog = nullptr;
    return true;
}

bool GlDevice::UseProgram(int key) {
    if (key == m_programKey && m_prog)
        return true;
    if (!BuildProgram(key))
        return false;
    m_prog = &m_programs[key];
    m_programKey = key;
    glUseProgram(m_prog->id);
    glUniform2f(m_prog->u_screen, float(m_targetWidth), float(m_targetHeight));
    // Uniforms belong to each program: everything is set again.
    m_appliedValid = false;
    return true;
}

int GlDevice::ProgramKey(const DrawState& d) {
    int key = 0;
    if (d.stage[0].colorOp != TOP_DISABLE && d.stage[1].colorOp != TOP_DISABLE &&
        d.stage[1].texture)
        key |= kKeyTwoStages;
    if (d.alphaFunc != CMP_ALWAYS)
        key |= kKeyAlphaTest;
    if (d.fog)
        key |= kKeyFog;
    float simple[4];
    if (SimpleStage0(d.stage[0], simple))
        key |= kKeySimple0;
    return key;
}

bool GlDevice::BuildObjects() {
    glGenVertexArrays(1, &m_vao);
    glBindVertexArray(m_vao);
    glGenBuffers(1, &m_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const GLsizei stride = sizeof(GlVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GlVertex, x));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          (void*)offsetof(GlVertex, diffuse));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          (void*)offsetof(GlVertex, specular));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GlVertex, u0));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GlVertex, u1));
    glEnableVertexAttribArray(5);
    glVertexAttribIPointer(5, 1, GL_INT, stride, (void*)offsetof(GlVertex, slot));
    glGenSamplers(kEvaluatedStages, m_samplers);
    glBindSampler(0, m_samplers[0]);
    glBindSampler(kStage1Unit, m_samplers[1]);
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &m_maxLayers);
    m_maxLayers = std::min<GLint>(std::max<GLint>(m_maxLayers, 1), GLint(kMaxLayers));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return glGetError() == GL_NO_ERROR;
}

bool GlDevice::SetDisplayMode(uint32_t w, uint32_t h, uint32_t bits) {
    SDL_DisplayMode mode{};
    mode.w = int(w);
    mode.h = int(h);
    mode.format = bits == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    if (SDL_SetWindowDisplayMode(m_window, &mode) != 0)
        return false;
    return SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN) == 0;
}

void GlDevice::FreeTarget() {
    if (m_fbo)
        glDeleteFramebuffers(1, &m_fbo);
    if (m_colour)
        glDeleteRenderbuffers(1, &m_colour);
    if (m_depth)
        glDeleteRenderbuffers(1, &m_depth);
    m_fbo = m_colour = m_depth = 0;
    m_hasDepth = false;
}

bool GlDevice::CreateRenderTarget(uint32_t w, uint32_t h) {
    if (!MakeCurrent() || w == 0 || h == 0 || w > 16384 || h > 16384)
        return false;
    FreeTarget();
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glGenRenderbuffers(1, &m_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, GLsizei(w), GLsizei(h));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        FreeTarget();
        return false;
    }
    m_targetWidth = w;
    m_targetHeight = h;
    glViewport(0, 0, GLsizei(w), GLsizei(h));
    m_programKey = -1; // the screen size is set again with the program
    m_stateChanged = true;
    m_appliedValid = false;
    return true;
}

bool GlDevice::CreateDepthBuffer(const PixelFormat& format) {
    if (!m_fbo || !(format.flags & PF_ZBUFFER) || !MakeCurrent())
        return false;
    GLenum internal = GL_DEPTH_COMPONENT24;
    GLenum attach = GL_DEPTH_ATTACHMENT;
    if (format.flags & PF_STENCILBUFFER) {
        internal = GL_DEPTH24_STENCIL8;
        attach = GL_DEPTH_STENCIL_ATTACHMENT;
    } else if (format.bitCount == 16) {
        internal = GL_DEPTH_COMPONENT16;
    } else if (format.bitCount == 32) {
        internal = GL_DEPTH_COMPONENT32F;
    }
    if (m_depth)
        glDeleteRenderbuffers(1, &m_depth);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, internal, GLsizei(m_targetWidth),
                          GLsizei(m_targetHeight));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attach, GL_RENDERBUFFER, m_depth);
    m_hasDepth = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!m_hasDepth) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attach, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &m_depth);
        m_depth = 0;
    }
    m_stateChanged = true;
    m_appliedValid = false;
    return m_hasDepth;
}

void GlDevice::SetRenderState(uint32_t state, uint32_t value) {
    if (state >= RS_COUNT || m_renderStates[state] == value)
        return;
    Device::SetRenderState(state, value);
    m_stateChanged = true;
}

void GlDevice::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
    if (stage >= kMaxStages || state >= TSS_COUNT)
        return;
    if (m_stageStates[stage][state] == value && state != TSS_ADDRESS)
        return;
    Device::SetTextureStageState(stage, state, value);
    m_stateChanged = true;
}

void GlDevice::SetTexture(uint32_t stage, Texture* texture) {
    if (stage >= kMaxStages || m_textures[stage] == texture)
        return;
    Device::SetTexture(stage, texture);
    // Ours from now on, layer or not: its destruction must take it off the stages.
    if (texture && !texture->Owner()) {
        texture->Attach(this, 0);
        std::lock_guard<std::mutex> hold(m_liveLock);
        m_live.insert(texture);
    }
    // Stage 0's texture travels with the vertices.
    if (stage > 0)
        m_stateChanged = true;
}

void GlDevice::OnTextureWrite(Texture* texture) {
    // Draws already recorded must see the texels they were given.
    if (texture->UseMark() == m_submission && !m_commands.empty())
        Flush();
}

void GlDevice::OnTextureDestroyed(Texture* texture) {
    uint32_t handle = 0;
    {
        std::lock_guard<std::mutex> hold(m_liveLock);
        if (m_live.erase(texture))
            handle = texture->Handle();
    }
    if (std::this_thread::get_id() != m_thread) {
        std::lock_guard<std::mutex> hold(m_liveLock);
        if (handle)
            m_deadLayers.push_back(handle);
        return;
    }
    if (texture->UseMark() == m_submission && !m_commands.empty())
        Flush();
    for (int s = 0; s < kMaxStages; ++s) {
        if (m_textures[s] == texture) {
            m_textures[s] = nullptr;
            m_stateChanged = true;
        }
    }
    // Another texture may later be made at the same address.
    for (int s = 0; s < kEvaluatedStages; ++s)
        if (m_applied.stage[s].texture == texture)
            m_appliedValid = false;
    if (handle && MakeCurrent())
        FreeLayer(handle);
}

void GlDevice::FreeDeadLayers() {
    std::vector<uint32_t> dead;
    {
        std::lock_guard<std::mutex> hold(m_liveLock);
        if (m_deadLayers.empty())
            return;
        dead.swap(m_deadLayers);
    }
    for (uint32_t handle : dead)
        FreeLayer(handle);
}

void GlDevice::FreeLayer(uint32_t handle) {
    int index = ArrayOf(handle);
    if (index < 0 || size_t(index) >= m_arrays.size())
        return;
    GlArray& a = m_arrays[size_t(index)];
    uint32_t layer = LayerOf(handle);
    if (layer < a.layers.size() && a.layers[layer]) {
        a.layers[layer] = nullptr;
        --a.used;
    }
    if (a.used == 0 && a.name) {
        // An array nobody uses any more goes, so that odd sizes do not pile up.
        for (GLuint& bound : m_bound)
            if (bound == a.name)
                bound = 0;
        glDeleteTextures(1, &a.name);
        a = GlArray{};
    }
}

void GlDevice::Bind(int unit, const Texture* t) {
    GLuint name = 0;
    if (t && t->Handle()) {
        int index = ArrayOf(t->Handle());
        if (index >= 0 && size_t(index) < m_arrays.size())
            name = m_arrays[size_t(index)].name;
    }
    if (m_bound[unit] == name)
        return;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, name);
    m_bound[unit] = name;
}

bool GlDevice::EnsureLayer(Texture* t) {
    if (t->Handle())
        return true;
    if (t->Empty() || !MakeCurrent())
        return false;
    const uint32_t w = t->Width(), h = t->Height(), levels = t->MipLevels();
    GlArray* target = nullptr;
    int index = -1;
    for (size_t i = 0; i < m_arrays.size() && !target; ++i) {
        GlArray& a = m_arrays[i];
        if (a.name && a.width == w && a.height == h && a.levels == levels &&
            (a.used < a.layers.size() || a.layers.size() < size_t(m_maxLayers))) {
            target = &a;
            index = int(i);
        }
    }
    if (!target) {
        for (size_t i = 0; i < m_arrays.size() && !target; ++i)
            if (!m_arrays[i].name) {
                target = &m_arrays[i];
                index = int(i);
            }
        if (!target) {
            if (m_arrays.size() + 1 >= (size_t(1) << (32 - kLayerBits)))
                return false;
            m_arrays.emplace_back();
            target = &m_arrays.back();
            index = int(m_arrays.size() - 1);
        }
        target->width = w;
        target->height = h;
        target->levels = levels;
    }
    GlArray& a = *target;
    uint32_t layer = 0;
    while (layer < a.layers.size() && a.layers[layer])
        ++layer;
    if (layer == a.layers.size()) {
        // Layers of textures gone on other threads must not be refilled below.
        FreeDeadLayers();
        // That may have emptied and dropped this very array.
        a.width = w;
        a.height = h;
        a.levels = levels;
        layer = std::min<uint32_t>(layer, uint32_t(a.layers.size()));
        while (layer > 0 && !a.layers[layer - 1])
            --layer;
        while (layer < a.layers.size() && a.layers[layer])
            ++layer;
    }
    if (layer == a.layers.size()) {
        // Full: a larger array, refilled from the texels every texture keeps in memory.
        size_t capacity =
            std::min<size_t>(std::max<size_t>(a.layers.size() * 2, 4), size_t(m_maxLayers));
        GLuint name = 0;
        glGenTextures(1, &name);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D_ARRAY, name);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, GLint(levels - 1));
        for (uint32_t level = 0; level < levels; ++level)
            glTexImage3D(GL_TEXTURE_2D_ARRAY, GLint(level), GL_RGBA8,
                         GLsizei(std::max(1u, w >> level)), GLsizei(std::max(1u, h >> level)),
                         GLsizei(capacity), 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        if (a.name) {
            for (GLuint& bound : m_bound)
                if (bound == a.name)
                    bound = 0;
            glDeleteTextures(1, &a.name);
        }
        m_bound[0] = name;
        a.name = name;
        a.layers.resize(capacity, nullptr);
        for (Texture* other : a.layers)
            if (other)
                other->MarkAllDirty();
    }
    a.layers[layer] = t;
    ++a.used;
    t->Attach(this, (uint32_t(index) + 1) << kLayerBits | layer);
    std::lock_guard<std::mutex> hold(m_liveLock);
    m_live.insert(t);
    return true;
}

// Copies the changed texels of a texture into its layer; leaves its array bound on unit 0.
void GlDevice::Upload(Texture* t) {
    if (!EnsureLayer(t))
        return;
    Bind(0, t);
    if (!t->IsDirty())
        return;
    const Rect& r = t->DirtyRect();
    const Surface& s = t->Read();
    uint32_t w = uint32_t(r.right - r.left), h = uint32_t(r.bottom - r.top);
    if (w > 0 && h > 0) {
        m_scratch.resize(size_t(w) * h);
        const PixelFormat& f = s.Format();
        bool key = s.HasColorKey();
        for (uint32_t y = 0; y < h; ++y) {
            uint32_t* out = m_scratch.data() + size_t(y) * w;
            for (uint32_t x = 0; x < w; ++x) {
                uint32_t v = s.GetPixel(r.left + x, r.top + y);
                // A colour-keyed texel is transparent, as the keying of the old devices did.
                out[x] = key && v == s.ColorKey() ? 0 : PixelToArgb(v, f);
            }
        }
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, r.left, r.top, GLint(LayerOf(t->Handle())),
                        GLsizei(w), GLsizei(h), 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                        m_scratch.data());
    }
    if (t->MipLevels() > 1)
        glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    t->ClearDirty();
}

DrawState GlDevice::Snapshot() const {
    const uint32_t* rs = m_renderStates;
    DrawState d{};
    d.zEnable = rs[RS_ZENABLE] && m_hasDepth ? 1 : 0;
    d.zFunc = d.zEnable ? rs[RS_ZFUNC] : 0;
    d.zWrite = d.zEnable ? (rs[RS_ZWRITEENABLE] ? 1 : 0) : 0;
    d.blend = rs[RS_ALPHABLENDENABLE] ? 1 : 0;
    d.srcBlend = d.blend ? rs[RS_SRCBLEND] : 0;
    d.destBlend = d.blend ? rs[RS_DESTBLEND] : 0;
    d.cull =
        rs[RS_CULLMODE] == CULL_CW || rs[RS_CULLMODE] == CULL_CCW ? rs[RS_CULLMODE] : CULL_NONE;
    d.alphaFunc = rs[RS_ALPHATESTENABLE] ? rs[RS_ALPHAFUNC] : uint32_t(CMP_ALWAYS);
    d.alphaRef = d.alphaFunc != CMP_ALWAYS ? (rs[RS_ALPHAREF] & 0xFF) : 0;
    // Pre-transformed vertices carry their fog factor in the specular alpha.
    d.fog = rs[RS_FOGENABLE] && rs[RS_FOGTABLEMODE] == FOG_NONE &&
                    (m_caps.rasterCaps & RASTERCAPS_FOGVERTEX)
                ? 1
                : 0;
    d.fogColour = d.fog ? (rs[RS_FOGCOLOR] & 0xFFFFFF) : 0;
    for (int s = 0; s < kEvaluatedStages; ++s) {
        const uint32_t* st = m_stageStates[s];
        StageSnapshot& o = d.stage[s];
        Texture* t = m_textures[s];
        o.texture = s > 0 && t && !t->Empty() ? t : nullptr;
        o.colorOp = st[TSS_COLOROP];
        o.colorArg1 = st[TSS_COLORARG1];
        o.colorArg2 = st[TSS_COLORARG2];
        o.alphaOp = st[TSS_ALPHAOP];
        o.alphaArg1 = st[TSS_ALPHAARG1];
        o.alphaArg2 = st[TSS_ALPHAARG2];
        o.coord = st[TSS_TEXCOORDINDEX] & 1;
        o.addressU = st[TSS_ADDRESSU];
        o.addressV = st[TSS_ADDRESSV];
        o.border = st[TSS_BORDERCOLOR];
        o.magFilter = st[TSS_MAGFILTER];
        o.minFilter = st[TSS_MINFILTER];
        o.mipFilter = st[TSS_MIPFILTER];
    }
    return d;
}

void GlDevice::Apply(const DrawState& d) {
    const bool all = !m_appliedValid;
    const DrawState& a = m_applied;
    if (all || d.zEnable != a.zEnable || d.zFunc != a.zFunc || d.zWrite != a.zWrite) {
        if (d.zEnable) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GlCompare(d.zFunc));
            glDepthMask(d.zWrite ? GL_TRUE : GL_FALSE);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
    }
    if (all || d.blend != a.blend || d.srcBlend != a.srcBlend || d.destBlend != a.destBlend) {
        if (d.blend) {
            glEnable(GL_BLEND);
            glBlendFunc(GlBlend(d.srcBlend), GlBlend(d.destBlend));
        } else {
            glDisable(GL_BLEND);
        }
    }
    if (all || d.cull != a.cull) {
        // The picture is stored upside down, so a triangle that is clockwise on the screen is
        // counter-clockwise (a front face) for GL.
        if (d.cull == CULL_CW) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
        } else if (d.cull == CULL_CCW) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }
    if (all || d.alphaFunc != a.alphaFunc || d.alphaRef != a.alphaRef) {
        glUniform1i(m_prog->u_alphaFunc, GLint(d.alphaFunc));
        glUniform1i(m_prog->u_alphaRef, GLint(d.alphaRef));
    }
    if (all || d.fog != a.fog || d.fogColour != a.fogColour) {
        uint32_t fc = d.fogColour;
        glUniform3f(m_prog->u_fogColor, float((fc >> 16) & 0xFF) / 255.0f,
                    float((fc >> 8) & 0xFF) / 255.0f, float(fc & 0xFF) / 255.0f);
    }
    bool ops = all;
    for (int s = 0; s < kEvaluatedStages; ++s) {
        const StageSnapshot& o = d.stage[s];
        const StageSnapshot& p = a.stage[s];
        if (s > 0) {
            Bind(kStage1Unit, o.texture);
            if (o.texture && (all || o.texture != p.texture))
                glUniform1f(m_prog->u_layer1, float(LayerOf(o.texture->Handle())));
        }
        if (all || (o.texture != nullptr) != (p.texture != nullptr) || o.colorOp != p.colorOp ||
            o.colorArg1 != p.colorArg1 || o.colorArg2 != p.colorArg2 || o.alphaOp != p.alphaOp ||
            o.alphaArg1 != p.alphaArg1 || o.alphaArg2 != p.alphaArg2 || o.coord != p.coord)
            ops = true;
        if (!all && o.addressU == p.addressU && o.addressV == p.addressV && o.border == p.border &&
            o.magFilter == p.magFilter && o.minFilter == p.minFilter && o.mipFilter == p.mipFilter)
            continue;
        GLuint sm = m_samplers[s];
        glSamplerParameteri(sm, GL_TEXTURE_WRAP_S, GlAddress(o.addressU));
        glSamplerParameteri(sm, GL_TEXTURE_WRAP_T, GlAddress(o.addressV));
        uint32_t bc = o.border;
        float border[4] = {float((bc >> 16) & 0xFF) / 255.0f, float((bc >> 8) & 0xFF) / 255.0f,
                           float(bc & 0xFF) / 255.0f, float(bc >> 24) / 255.0f};
        glSamplerParameterfv(sm, GL_TEXTURE_BORDER_COLOR, border);
        bool magLinear = o.magFilter != TFG_POINT;
        bool minLinear = o.minFilter != TFG_POINT;
        glSamplerParameteri(sm, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
        GLint minFilter = minLinear ? GL_LINEAR : GL_NEAREST;
        if (o.mipFilter == TFP_POINT)
            minFilter = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        else if (o.mipFilter == TFP_LINEAR)
            minFilter = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        glSamplerParameteri(sm, GL_TEXTURE_MIN_FILTER, minFilter);
    }
    if (ops)
        SetStageUniforms(d);
    m_applied = d;
    m_appliedValid = true;
}

void GlDevice::SetStageUniforms(const DrawState& d) {
    float argW[8][4], argM[8][3], opA[4][4], opB[4][4], opF[4][4];
    float stageOn[kEvaluatedStages], alphaOn[kEvaluatedStages];
    GLint coord[kEvaluatedStages];
    bool on = true;
    for (int s = 0; s < kEvaluatedStages; ++s) {
        const StageSnapshot& o = d.stage[s];
        // The cascade ends at a disabled stage, and at a later stage without a texture, as
        // the old drivers did.
        on = on && o.colorOp != TOP_DISABLE && (s == 0 || o.texture);
        stageOn[s] = on ? 1.0f : 0.0f;
        alphaOn[s] = o.alphaOp != TOP_DISABLE ? 1.0f : 0.0f;
        coord[s] = GLint(o.coord);
        ArgWeights(o.colorArg1, argW[s * 4], argM[s * 4]);
        ArgWeights(o.colorArg2, argW[s * 4 + 1], argM[s * 4 + 1]);
        ArgWeights(o.alphaArg1, argW[s * 4 + 2], argM[s * 4 + 2]);
        ArgWeights(o.alphaArg2, argW[s * 4 + 3], argM[s * 4 + 3]);
        OpCoefficients(o.colorOp, opA[s * 2], opB[s * 2], opF[s * 2]);
        OpCoefficients(o.alphaOp, opA[s * 2 + 1], opB[s * 2 + 1], opF[s * 2 + 1]);
    }
    glUniform4fv(m_prog->u_argW, 8, &argW[0][0]);
    glUniform3fv(m_prog->u_argM, 8, &argM[0][0]);
    glUniform4fv(m_prog->u_opA, 4, &opA[0][0]);
    glUniform4fv(m_prog->u_opB, 4, &opB[0][0]);
    glUniform4fv(m_prog->u_opF, 4, &opF[0][0]);
    glUniform1fv(m_prog->u_stageOn, kEvaluatedStages, stageOn);
    glUniform1fv(m_prog->u_alphaOn, kEvaluatedStages, alphaOn);
    glUniform1iv(m_prog->u_coordIndex, kEvaluatedStages, coord);
    float simple[4] = {0, 0, 0, 0};
    if (SimpleStage0(d.stage[0], simple))
        glUniform4fv(m_prog->u_simple0, 1, simple);
}

void GlDevice::Flush() {
    if (m_commands.empty()) {
        m_batch.clear();
        return;
    }
    if (!MakeCurrent()) {
        m_batch.clear();
        m_commands.clear();
        m_states.clear();
        m_stateChanged = true;
        ++m_submission;
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    FreeDeadLayers();
    // Texels first: nothing changes a texture between the draws of one submission.
    for (const DrawState& st : m_states)
        for (const StageSnapshot& o : st.stage)
            if (o.texture && (o.texture->IsDirty() || !o.texture->Handle()))
                Upload(o.texture);
    for (Texture* t : m_used0)
        if (t->IsDirty())
            Upload(t);
    size_t bytes = m_batch.size() * sizeof(GlVertex);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    if (bytes > m_vboCapacity)
        m_vboCapacity = std::max(bytes, size_t(1) << 20);
    // Fresh storage each time, so that the driver need not wait for the previous draws.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vboCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), m_batch.data());
    for (const Command& c : m_commands) {
        const DrawState& st = m_states[c.state];
        if (!UseProgram(ProgramKey(st)))
            continue;
        if (!m_appliedValid || !(st == m_applied))
            Apply(st);
        if (c.array >= 0 && size_t(c.array) < m_arrays.size()) {
            GLuint name = m_arrays[size_t(c.array)].name;
            if (m_bound[0] != name) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D_ARRAY, name);
                m_bound[0] = name;
            }
        }
        glDrawArrays(c.mode, c.first, c.count);
    }
    m_batch.clear();
    m_commands.clear();
    m_states.clear();
    m_used0.clear();
    m_stateChanged = true;
    ++m_submission;
}

bool GlDevice::AppendVertices(uint32_t type, uint32_t fvf, const uint8_t* vertices, uint32_t count,
                              const uint16_t* indices, uint32_t indexCount) {
    if (!vertices || count == 0 || (fvf != FVF_TLVERTEX && fvf != FVF_TL2VERTEX))
        return false;
    uint32_t n = indices ? indexCount : count;
    GLenum mode = GL_TRIANGLES;
    if (type == PT_LINELIST || type == PT_LINESTRIP)
        mode = GL_LINES;
    else if (type == PT_POINTLIST)
        mode = GL_POINTS;
    else if (type < PT_TRIANGLELIST || type > PT_TRIANGLEFAN)
        return false;
    if (m_batch.size() > 1000000)
        Flush();
    if (m_stateChanged || m_states.empty()) {
        DrawState st = Snapshot();
        if (m_states.empty() || !(st == m_states.back()))
            m_states.push_back(st);
        m_stateChanged = false;
        for (const StageSnapshot& o : st.stage)
            if (o.texture)
                o.texture->SetUseMark(m_submission);
    }
    const uint32_t state = uint32_t(m_states.size() - 1);
    Texture* tex0 = m_textures[0] && !m_textures[0]->Empty() ? m_textures[0] : nullptr;
    if (tex0 && !EnsureLayer(tex0))
        tex0 = nullptr;
    const int array = tex0 ? ArrayOf(tex0->Handle()) : -1;
    const int slot = tex0 ? int(LayerOf(tex0->Handle())) : -1;
    Command* run = nullptr;
    if (!m_commands.empty()) {
        Command& last = m_commands.back();
        if (last.state == state && last.mode == mode &&
            (array < 0 || last.array < 0 || last.array == array))
            run = &last;
    }
    if (!run) {
        m_commands.push_back(Command{state, mode, GLint(m_batch.size()), 0, -1});
        run = &m_commands.back();
    }
    if (array >= 0)
        run->array = array;
    if (tex0 && tex0->UseMark() != m_submission) {
        tex0->SetUseMark(m_submission);
        m_used0.push_back(tex0);
    }
    const size_t before = m_batch.size();
    const size_t stride = fvf == FVF_TLVERTEX ? 32 : 40;
    auto fetch = [&](uint32_t i, GlVertex& v) -> bool {
        uint32_t k = indices ? indices[i] : i;
        if (k >= count)
            return false;
        v.u1 = v.v1 = 0.0f;
        std::memcpy(&v, vertices + size_t(k) * stride, stride);
        return true;
    };
    GlVertex a, b, c;
    auto push = [&](const GlVertex& v) { m_batch.push_back(v); };
    switch (type) {
    case PT_POINTLIST:
        for (uint32_t i = 0; i < n; ++i)
            if (fetch(i, a))
                push(a);
        break;
    case PT_LINELIST:
        for (uint32_t i = 0; i + 1 < n; i += 2)
            if (fetch(i, a) && fetch(i + 1, b))
                push(a), push(b);
        break;
    case PT_LINESTRIP:
        for (uint32_t i = 0; i + 1 < n; ++i)
            if (fetch(i, a) && fetch(i + 1, b))
                push(a), push(b);
        break;
    case PT_TRIANGLELIST:
        for (uint32_t i = 0; i + 2 < n; i += 3)
            if (fetch(i, a) && fetch(i + 1, b) && fetch(i + 2, c))
                push(a), push(b), push(c);
        break;
    case PT_TRIANGLESTRIP:
        for (uint32_t i = 0; i + 2 < n; ++i) {
            if (!(fetch(i, a) && fetch(i + 1, b) && fetch(i + 2, c)))
                continue;
            // Every second triangle of a strip is wound the other way round.
            if (i & 1)
                push(b), push(a), push(c);
            else
                push(a), push(b), push(c);
        }
        break;
    case PT_TRIANGLEFAN:
        for (uint32_t i = 1; i + 1 < n; ++i)
            if (fetch(0, a) && fetch(i, b) && fetch(i + 1, c))
                push(a), push(b), push(c);
        break;
    }
    for (size_t i = before; i < m_batch.size(); ++i)
        m_batch[i].slot = slot;
    run->count += GLsizei(m_batch.size() - before);
    return true;
}

bool GlDevice::DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t count) {
    return AppendVertices(type, fvf, static_cast<const uint8_t*>(vertices), count, nullptr, 0);
}

bool GlDevice::DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices,
                                    uint32_t vertexCount, const uint16_t* indices,
                                    uint32_t indexCount) {
    if (!indices)
        return false;
    return AppendVertices(type, fvf, static_cast<const uint8_t*>(vertices), vertexCount, indices,
                          indexCount);
}

bool GlDevice::Clear(uint32_t flags, uint32_t colour, float z) {
    if (!m_fbo || !MakeCurrent())
        return false;
    Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    GLbitfield bits = 0;
    if (flags & CLEAR_TARGET) {
        glClearColor(float((colour >> 16) & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                     float(colour & 0xFF) / 255.0f, float(colour >> 24) / 255.0f);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & CLEAR_ZBUFFER) && m_hasDepth) {
        glDepthMask(GL_TRUE);
        glClearDepth(z);
        bits |= GL_DEPTH_BUFFER_BIT;
        m_appliedValid = false;
    }
    if (bits)
        glClear(bits);
    return true;
}

bool GlDevice::BltToTarget(const Surface& src, const Rect& srcRect, const Rect& dstRect,
                           bool useKey) {
    int32_t sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
    if (!m_fbo || src.Empty() || sw <= 0 || sh <= 0 || srcRect.left < 0 || srcRect.top < 0 ||
        srcRect.right > int32_t(src.Width()) || srcRect.bottom > int32_t(src.Height()) ||
        dstRect.right <= dstRect.left || dstRect.bottom <= dstRect.top)
        return false;
    Flush();
    // The copy is a textured quad drawn with states of its own; the caller's states come back
    // afterwards.
    Texture scratch(uint32_t(sw), uint32_t(sh), kFormatA8R8G8B8, 1);
    Surface& texels = scratch.Lock(nullptr);
    for (int32_t y = 0; y < sh; ++y) {
        for (int32_t x = 0; x < sw; ++x) {
            uint32_t v = src.GetPixel(srcRect.left + x, srcRect.top + y);
            bool keyed = useKey && src.HasColorKey() && v == src.ColorKey();
            texels.SetPixel(x, y, keyed ? 0 : (PixelToArgb(v, src.Format()) | 0xFF000000));
        }
    }
    uint32_t savedRs[RS_COUNT];
    uint32_t savedStages[kEvaluatedStages][TSS_COUNT];
    Texture* savedTex[kEvaluatedStages];
    std::memcpy(savedRs, m_renderStates, sizeof savedRs);
    std::memcpy(savedStages, m_stageStates, sizeof savedStages);
    std::memcpy(savedTex, m_textures, sizeof savedTex);

    m_renderStates[RS_ZENABLE] = 0;
    m_renderStates[RS_ALPHABLENDENABLE] = 0;
    m_renderStates[RS_ALPHATESTENABLE] = useKey ? 1 : 0;
    m_renderStates[RS_ALPHAFUNC] = CMP_GREATEREQUAL;
    m_renderStates[RS_ALPHAREF] = 128;
    m_renderStates[RS_FOGENABLE] = 0;
    m_renderStates[RS_CULLMODE] = CULL_NONE;
    uint32_t* st = m_stageStates[0];
    st[TSS_COLOROP] = TOP_SELECTARG1;
    st[TSS_COLORARG1] = TA_TEXTURE;
    st[TSS_ALPHAOP] = TOP_SELECTARG1;
    st[TSS_ALPHAARG1] = TA_TEXTURE;
    st[TSS_TEXCOORDINDEX] = 0;
    st[TSS_ADDRESSU] = st[TSS_ADDRESSV] = TADDRESS_CLAMP;
    st[TSS_MAGFILTER] = st[TSS_MINFILTER] = TFG_POINT;
    st[TSS_MIPFILTER] = TFP_NONE;
    m_stageStates[1][TSS_COLOROP] = TOP_DISABLE;
    m_textures[0] = &scratch;
    m_textures[1] = nullptr;
    m_stateChanged = true;
    m_appliedValid = false;

    // Pixel-centre rules: the quad's edges lie half a pixel before the first covered centre.
    float l = float(dstRect.left) - 0.5f, t = float(dstRect.top) - 0.5f;
    float r = float(dstRect.right) - 0.5f, b = float(dstRect.bottom) - 0.5f;
    TL2Vertex quad[4] = {{l, t, 0, 1, 0xFFFFFFFF, 0xFF000000, 0, 0, 0, 0},
                         {r, t, 0, 1, 0xFFFFFFFF, 0xFF000000, 1, 0, 0, 0},
                         {l, b, 0, 1, 0xFFFFFFFF, 0xFF000000, 0, 1, 0, 0},
                         {r, b, 0, 1, 0xFFFFFFFF, 0xFF000000, 1, 1, 0, 0}};
    AppendVertices(PT_TRIANGLESTRIP, FVF_TL2VERTEX, reinterpret_cast<const uint8_t*>(quad), 4,
                   nullptr, 0);
    Flush();

    std::memcpy(m_renderStates, savedRs, sizeof savedRs);
    std::memcpy(m_stageStates, savedStages, sizeof savedStages);
    std::memcpy(m_textures, savedTex, sizeof savedTex);
    m_stateChanged = true;
    m_appliedValid = false;
    return true;
}

bool GlDevice::ReadTarget(Surface& dst) {
    if (!m_fbo || dst.Empty() || !MakeCurrent())
        return false;
    Flush();
    uint32_t w = std::min(dst.Width(), m_targetWidth), h = std::min(dst.Height(), m_targetHeight);
    m_scratch.resize(size_t(w) * h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glReadPixels(0, 0, GLsizei(w), GLsizei(h), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 m_scratch.data());
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    const PixelFormat& f = dst.Format();
    bool same = f == kFormatX8R8G8B8;
    for (uint32_t y = 0; y < h; ++y) {
        const uint32_t* row = m_scratch.data() + size_t(y) * w;
        for (uint32_t x = 0; x < w; ++x)
            dst.SetPixel(x, y, same ? (row[x] & 0xFFFFFF) : ArgbToPixel(row[x], f));
    }
    return glGetError() == GL_NO_ERROR;
}

bool GlDevice::WriteTarget(const Surface& src) {
    Rect all{0, 0, int32_t(std::min(src.Width(), m_targetWidth)),
             int32_t(std::min(src.Height(), m_targetHeight))};
    return BltToTarget(src, all, all, false);
}

void GlDevice::WaitIdle() {
    if (!MakeCurrent())
        return;
    Flush();
    glFinish();
}

void GlDevice::EvictManagedTextures() {
    if (std::this_thread::get_id() != m_thread || !MakeCurrent())
        return;
    // Recorded draws carry their layers: they go out before the layers do.
    Flush();
    {
        std::lock_guard<std::mutex> hold(m_liveLock);
        // Still ours, so that their destruction still clears the stages; without a layer.
        for (Texture* t : m_live) {
            t->Attach(this, 0);
            t->MarkAllDirty();
        }
        // Their arrays are deleted below; a handle left here would free a layer of a later one.
        m_deadLayers.clear();
    }
    for (GlArray& a : m_arrays)
        if (a.name)
            glDeleteTextures(1, &a.name);
    m_arrays.clear();
    for (GLuint& bound : m_bound)
        bound = 0;
    m_appliedValid = false;
    m_stateChanged = true;
}

bool GlDevice::Present(bool) {
    if (!m_fbo || !MakeCurrent())
        return false;
    Flush();
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    if (dw <= 0 || dh <= 0)
        return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, GLint(m_targetWidth), GLint(m_targetHeight), 0, dh, dw, 0,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SDL_GL_SwapWindow(m_window);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    return glGetError() == GL_NO_ERROR;
}

} // namespace

std::unique_ptr<Device> CreateGlDevice(HWND window, const DeviceOptions& options) {
    auto device = std::make_unique<GlDevice>();
    if (!device->Open(window, options))
        return nullptr;
    return device;
}

} // namespace gpu
