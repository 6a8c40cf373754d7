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
    int32_t slot; // texture unit of stage 0, -1 for none
};
static_assert(sizeof(GlVertex) == 44);

// The 40-byte input vertex with two texture pairs.
struct TL2Vertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u0, v0, u1, v1;
};

// Draws that differ only in their stage-0 texture share one GL call: each vertex names one of
// these units, so the back-to-front order of blended lists costs no extra calls.
constexpr int kSlots = 8;
constexpr int kStage1Unit = kSlots;
constexpr int kUnits = kSlots + 1;

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 a_pos;
layout(location = 1) in vec4 a_diffuse;
layout(location = 2) in vec4 a_specular;
layout(location = 3) in vec2 a_tex0;
layout(location = 4) in vec2 a_tex1;
layout(location = 5) in int a_slot;
uniform vec2 u_screen;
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
    v_tex0 = a_tex0;
    v_tex1 = a_tex1;
    v_slot = a_slot;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec4 v_diffuse;
in vec4 v_specular;
in vec2 v_tex0;
in vec2 v_tex1;
flat in int v_slot;
uniform sampler2D u_slot[8];
uniform sampler2D u_tex1;
uniform int u_hasTex[2];
uniform int u_coordIndex[2];
uniform ivec3 u_colorOp[2];
uniform ivec3 u_alphaOp[2];
uniform int u_alphaFunc;
uniform int u_alphaRef;
uniform int u_fog;
uniform vec3 u_fogColor;
out vec4 o_colour;

vec4 Arg(int a, vec4 cur, vec4 tex, vec4 dif, vec4 spec) {
    int sel = a & 15;
    vec4 v = sel == 0 ? dif : sel == 1 ? cur : sel == 2 ? tex : sel == 4 ? spec : vec4(1.0);
    if ((a & 16) != 0) v = vec4(1.0) - v;
    if ((a & 32) != 0) v = vec4(v.a);
    return v;
}

vec4 Op(int op, vec4 a1, vec4 a2, vec4 cur, vec4 tex, vec4 dif) {
    if (op == 2) return a1;
    if (op == 3) return a2;
    if (op == 4) return a1 * a2;
    if (op == 5) return 2.0 * a1 * a2;
    if (op == 6) return 4.0 * a1 * a2;
    if (op == 7) return a1 + a2;
    if (op == 8) return a1 + a2 - 0.5;
    if (op == 9) return 2.0 * (a1 + a2 - 0.5);
    if (op == 10) return a1 - a2;
    if (op == 11) return a1 + a2 - a1 * a2;
    if (op == 12) return mix(a2, a1, dif.a);
    if (op == 13) return mix(a2, a1, tex.a);
    if (op == 15) return a1 + a2 * (1.0 - tex.a);
    if (op == 16) return mix(a2, a1, cur.a);
    if (op == 18) return vec4(a1.rgb + a1.a * a2.rgb, a1.a);
    if (op == 19) return vec4(a1.rgb * a2.rgb, a1.a);
    if (op == 20) return vec4(a1.rgb + (1.0 - a1.a) * a2.rgb, a1.a);
    if (op == 21) return vec4((1.0 - a1.rgb) * a2.rgb, a1.a);
    return a1 * a2;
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

// Gradients come from outside the branch: neighbouring pixels may use other units.
vec4 Slot(int slot, vec2 uv, vec2 dx, vec2 dy) {
    switch (slot) {
    case 0: return textureGrad(u_slot[0], uv, dx, dy);
    case 1: return textureGrad(u_slot[1], uv, dx, dy);
    case 2: return textureGrad(u_slot[2], uv, dx, dy);
    case 3: return textureGrad(u_slot[3], uv, dx, dy);
    case 4: return textureGrad(u_slot[4], uv, dx, dy);
    case 5: return textureGrad(u_slot[5], uv, dx, dy);
    case 6: return textureGrad(u_slot[6], uv, dx, dy);
    case 7: return textureGrad(u_slot[7], uv, dx, dy);
    }
    return vec4(1.0);
}

void main() {
    vec2 dx0 = dFdx(v_tex0), dy0 = dFdy(v_tex0), dx1 = dFdx(v_tex1), dy1 = dFdy(v_tex1);
    vec4 dif = v_diffuse;
    vec4 cur = dif;
    for (int s = 0; s < 2; ++s) {
        ivec3 co = u_colorOp[s];
        // A later stage without a texture ends the cascade, as the old drivers did.
        if (co.x == 1 || (s > 0 && u_hasTex[s] == 0)) break;
        bool first = u_coordIndex[s] == 0;
        vec2 uv = first ? v_tex0 : v_tex1;
        vec2 dx = first ? dx0 : dx1, dy = first ? dy0 : dy1;
        vec4 tex = vec4(1.0);
        if (s == 0) {
            if (v_slot >= 0) tex = Slot(v_slot, uv, dx, dy);
        } else if (u_hasTex[1] != 0) {
            tex = textureGrad(u_tex1, uv, dx, dy);
        }
        vec4 c = clamp(Op(co.x, Arg(co.y, cur, tex, dif, v_specular),
                          Arg(co.z, cur, tex, dif, v_specular), cur, tex, dif), 0.0, 1.0);
        ivec3 ao = u_alphaOp[s];
        float a = cur.a;
        if (ao.x != 1)
            a = clamp(Op(ao.x, Arg(ao.y, cur, tex, dif, v_specular),
                         Arg(ao.z, cur, tex, dif, v_specular), cur, tex, dif).a, 0.0, 1.0);
        cur = vec4(c.rgb, a);
    }
    if (u_alphaFunc != 8 && !Passes(u_alphaFunc, int(floor(cur.a * 255.0 + 0.5)), u_alphaRef))
        discard;
    if (u_fog != 0) cur.rgb = mix(u_fogColor, cur.rgb, clamp(v_specular.a, 0.0, 1.0));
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
    int slotCount;
    Texture* slots[kSlots];
};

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
    bool Present(bool wait) override;

    void OnTextureWrite(Texture* texture) override;
    void OnTextureDestroyed(Texture* texture) override;

private:
    bool MakeCurrent();
    bool BuildProgram();
    // Draws everything recorded since the last submission.
    void Flush();
    DrawState Snapshot() const;
    void Apply(const DrawState& state);
    void Bind(int unit, const Texture* texture);
    void Upload(Texture* texture);
    bool AppendVertices(uint32_t type, uint32_t fvf, const uint8_t* vertices, uint32_t count,
                        const uint16_t* indices, uint32_t indexCount);
    void FreeTarget();

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    uint32_t m_desktopBits = 32;
    GLuint m_program = 0, m_vao = 0, m_vbo = 0;
    GLuint m_samplers[kEvaluatedStages] = {};
    GLuint m_fbo = 0, m_colour = 0, m_depth = 0;
    bool m_hasDepth = false;
    GLint u_screen = -1, u_hasTex = -1, u_coordIndex = -1, u_colorOp = -1, u_alphaOp = -1,
          u_alphaFunc = -1, u_alphaRef = -1, u_fog = -1, u_fogColor = -1;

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
    std::vector<GLuint> m_deadNames;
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
        glDeleteSamplers(kEvaluatedStages, m_samplers);
        glDeleteBuffers(1, &m_vbo);
        glDeleteVertexArrays(1, &m_vao);
        glDeleteProgram(m_program);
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
    if (!BuildProgram())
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

bool GlDevice::BuildProgram() {
    auto compile = [](GLenum kind, const char* text) -> GLuint {
        GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &text, nullptr);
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
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs)
        return false;
    m_program = glCreateProgram();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    glLinkProgram(m_program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok)
        return false;
    glUseProgram(m_program);
    u_screen = glGetUniformLocation(m_program, "u_screen");
    u_hasTex = glGetUniformLocation(m_program, "u_hasTex");
    u_coordIndex = glGetUniformLocation(m_program, "u_coordIndex");
    u_colorOp = glGetUniformLocation(m_program, "u_colorOp");
    u_alphaOp = glGetUniformLocation(m_program, "u_alphaOp");
    u_alphaFunc = glGetUniformLocation(m_program, "u_alphaFunc");
    u_alphaRef = glGetUniformLocation(m_program, "u_alphaRef");
    u_fog = glGetUniformLocation(m_program, "u_fog");
    u_fogColor = glGetUniformLocation(m_program, "u_fogColor");
    GLint units[kSlots];
    for (int i = 0; i < kSlots; ++i)
        units[i] = i;
    glUniform1iv(glGetUniformLocation(m_program, "u_slot"), kSlots, units);
    glUniform1i(glGetUniformLocation(m_program, "u_tex1"), kStage1Unit);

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
    for (int u = 0; u < kSlots; ++u)
        glBindSampler(GLuint(u), m_samplers[0]);
    glBindSampler(kStage1Unit, m_samplers[1]);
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
    glUniform2f(u_screen, float(w), float(h));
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
    GLuint name = 0;
    {
        std::lock_guard<std::mutex> hold(m_liveLock);
        if (m_live.erase(texture))
            name = texture->Handle();
    }
    if (std::this_thread::get_id() != m_thread) {
        std::lock_guard<std::mutex> hold(m_liveLock);
        if (name)
            m_deadNames.push_back(name);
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
    for (GLuint& bound : m_bound)
        if (name && bound == name)
            bound = 0;
    if (name && MakeCurrent())
        glDeleteTextures(1, &name);
}

void GlDevice::Bind(int unit, const Texture* t) {
    GLuint name = t ? t->Handle() : 0;
    if (m_bound[unit] == name)
        return;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, name);
    m_bound[unit] = name;
}

// Creates or refreshes the GL copy of a texture; leaves it bound on unit 0.
void GlDevice::Upload(Texture* t) {
    if (t->Empty())
        return;
    glActiveTexture(GL_TEXTURE0);
    if (!t->Handle()) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(t->MipLevels() - 1));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(t->Width()), GLsizei(t->Height()), 0,
                     GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        t->Attach(this, name);
        m_bound[0] = name;
        std::lock_guard<std::mutex> hold(m_liveLock);
        m_live.insert(t);
    } else {
        glBindTexture(GL_TEXTURE_2D, t->Handle());
        m_bound[0] = t->Handle();
    }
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
        glTexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, GLsizei(w), GLsizei(h), GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, m_scratch.data());
    }
    if (t->MipLevels() > 1)
        glGenerateMipmap(GL_TEXTURE_2D);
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
        glUniform1i(u_alphaFunc, GLint(d.alphaFunc));
        glUniform1i(u_alphaRef, GLint(d.alphaRef));
    }
    if (all || d.fog != a.fog || d.fogColour != a.fogColour) {
        glUniform1i(u_fog, GLint(d.fog));
        uint32_t fc = d.fogColour;
        glUniform3f(u_fogColor, float((fc >> 16) & 0xFF) / 255.0f, float((fc >> 8) & 0xFF) / 255.0f,
                    float(fc & 0xFF) / 255.0f);
    }
    bool ops = all;
    for (int s = 0; s < kEvaluatedStages; ++s) {
        const StageSnapshot& o = d.stage[s];
        const StageSnapshot& p = a.stage[s];
        if (s > 0)
            Bind(kStage1Unit, o.texture);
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
    if (ops) {
        GLint hasTex[kEvaluatedStages], coord[kEvaluatedStages];
        GLint colorOp[kEvaluatedStages * 3], alphaOp[kEvaluatedStages * 3];
        for (int s = 0; s < kEvaluatedStages; ++s) {
            const StageSnapshot& o = d.stage[s];
            hasTex[s] = o.texture != nullptr;
            coord[s] = GLint(o.coord);
            colorOp[s * 3] = GLint(o.colorOp);
            colorOp[s * 3 + 1] = GLint(o.colorArg1);
            colorOp[s * 3 + 2] = GLint(o.colorArg2);
            alphaOp[s * 3] = GLint(o.alphaOp);
            alphaOp[s * 3 + 1] = GLint(o.alphaArg1);
            alphaOp[s * 3 + 2] = GLint(o.alphaArg2);
        }
        glUniform1iv(u_hasTex, kEvaluatedStages, hasTex);
        glUniform1iv(u_coordIndex, kEvaluatedStages, coord);
        glUniform3iv(u_colorOp, kEvaluatedStages, colorOp);
        glUniform3iv(u_alphaOp, kEvaluatedStages, alphaOp);
    }
    m_applied = d;
    m_appliedValid = true;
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
    {
        std::lock_guard<std::mutex> hold(m_liveLock);
        if (!m_deadNames.empty()) {
            for (GLuint name : m_deadNames)
                for (GLuint& b : m_bound)
                    if (b == name)
                        b = 0;
            glDeleteTextures(GLsizei(m_deadNames.size()), m_deadNames.data());
            m_deadNames.clear();
        }
    }
    // Texels first: nothing changes a texture between the draws of one submission.
    for (const DrawState& st : m_states)
        for (const StageSnapshot& o : st.stage)
            if (o.texture && (o.texture->IsDirty() || !o.texture->Handle()))
                Upload(o.texture);
    for (const Command& c : m_commands)
        for (int i = 0; i < c.slotCount; ++i)
            if (c.slots[i]->IsDirty() || !c.slots[i]->Handle())
                Upload(c.slots[i]);
    size_t bytes = m_batch.size() * sizeof(GlVertex);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    if (bytes > m_vboCapacity)
        m_vboCapacity = std::max(bytes, size_t(1) << 20);
    // Fresh storage each time, so that the driver need not wait for the previous draws.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vboCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), m_batch.data());
    for (const Command& c : m_commands) {
        const DrawState& st = m_states[c.state];
        if (!m_appliedValid || !(st == m_applied))
            Apply(st);
        for (int i = 0; i < c.slotCount; ++i)
            Bind(i, c.slots[i]);
        glDrawArrays(c.mode, c.first, c.count);
    }
    m_batch.clear();
    m_commands.clear();
    m_states.clear();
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
    Command* run = nullptr;
    if (!m_commands.empty() && m_commands.back().state == state && m_commands.back().mode == mode)
        run = &m_commands.back();
    int slot = -1;
    if (tex0 && run) {
        for (int i = 0; i < run->slotCount && slot < 0; ++i)
            if (run->slots[i] == tex0)
                slot = i;
        if (slot < 0 && run->slotCount < kSlots) {
            slot = run->slotCount++;
            run->slots[slot] = tex0;
        }
        if (slot < 0)
            run = nullptr;
    }
    if (!run) {
        m_commands.push_back(Command{state, mode, GLint(m_batch.size()), 0, 0, {}});
        run = &m_commands.back();
        if (tex0) {
            slot = 0;
            run->slotCount = 1;
            run->slots[0] = tex0;
        }
    }
    if (tex0)
        tex0->SetUseMark(m_submission);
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
