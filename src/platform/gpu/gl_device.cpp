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
};
static_assert(sizeof(GlVertex) == 40);

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 a_pos;
layout(location = 1) in vec4 a_diffuse;
layout(location = 2) in vec4 a_specular;
layout(location = 3) in vec2 a_tex0;
layout(location = 4) in vec2 a_tex1;
uniform vec2 u_screen;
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
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec4 v_diffuse;
in vec4 v_specular;
in vec2 v_tex0;
in vec2 v_tex1;
uniform sampler2D u_tex0;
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

void main() {
    vec4 dif = v_diffuse;
    vec4 cur = dif;
    for (int s = 0; s < 2; ++s) {
        ivec3 co = u_colorOp[s];
        if (co.x == 1) break;
        vec2 uv = u_coordIndex[s] == 0 ? v_tex0 : v_tex1;
        vec4 tex = vec4(1.0);
        if (u_hasTex[s] != 0) tex = s == 0 ? texture(u_tex0, uv) : texture(u_tex1, uv);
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

enum class Batch { None, Triangles, Lines, Points };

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
    void Flush();
    void ApplyState();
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

    std::vector<GlVertex> m_batch;
    Batch m_batchKind = Batch::None;
    size_t m_vboCapacity = 0;
    bool m_stateDirty = true;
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
    glUniform1i(glGetUniformLocation(m_program, "u_tex0"), 0);
    glUniform1i(glGetUniformLocation(m_program, "u_tex1"), 1);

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
    glGenSamplers(kEvaluatedStages, m_samplers);
    for (int s = 0; s < kEvaluatedStages; ++s)
        glBindSampler(s, m_samplers[s]);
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
    m_stateDirty = true;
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
    m_stateDirty = true;
    return m_hasDepth;
}

void GlDevice::SetRenderState(uint32_t state, uint32_t value) {
    if (state >= RS_COUNT || m_renderStates[state] == value)
        return;
    Flush();
    Device::SetRenderState(state, value);
    m_stateDirty = true;
}

void GlDevice::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
    if (stage >= kMaxStages || state >= TSS_COUNT)
        return;
    if (m_stageStates[stage][state] == value && state != TSS_ADDRESS)
        return;
    if (stage < kEvaluatedStages)
        Flush();
    Device::SetTextureStageState(stage, state, value);
    m_stateDirty = true;
}

void GlDevice::SetTexture(uint32_t stage, Texture* texture) {
    if (stage >= kMaxStages || m_textures[stage] == texture)
        return;
    if (stage < kEvaluatedStages)
        Flush();
    Device::SetTexture(stage, texture);
    m_stateDirty = true;
}

void GlDevice::OnTextureWrite(Texture* texture) {
    for (int s = 0; s < kEvaluatedStages; ++s) {
        if (m_textures[s] == texture) {
            Flush();
            return;
        }
    }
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
    for (int s = 0; s < kMaxStages; ++s) {
        if (m_textures[s] == texture) {
            Flush();
            m_textures[s] = nullptr;
            m_stateDirty = true;
        }
    }
    if (name && MakeCurrent())
        glDeleteTextures(1, &name);
}

void GlDevice::Upload(Texture* t) {
    if (t->Empty())
        return;
    if (!t->Handle()) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(t->MipLevels() - 1));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(t->Width()), GLsizei(t->Height()), 0,
                     GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        t->Attach(this, name);
        std::lock_guard<std::mutex> hold(m_liveLock);
        m_live.insert(t);
    } else {
        glBindTexture(GL_TEXTURE_2D, t->Handle());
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

void GlDevice::ApplyState() {
    if (!m_stateDirty)
        return;
    m_stateDirty = false;
    const uint32_t* rs = m_renderStates;
    if (rs[RS_ZENABLE] && m_hasDepth) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GlCompare(rs[RS_ZFUNC]));
        glDepthMask(rs[RS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    if (rs[RS_ALPHABLENDENABLE]) {
        glEnable(GL_BLEND);
        glBlendFunc(GlBlend(rs[RS_SRCBLEND]), GlBlend(rs[RS_DESTBLEND]));
    } else {
        glDisable(GL_BLEND);
    }
    // The picture is stored upside down, so a triangle that is clockwise on the screen is
    // counter-clockwise (a front face) for GL.
    if (rs[RS_CULLMODE] == CULL_CW) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
    } else if (rs[RS_CULLMODE] == CULL_CCW) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glUniform1i(u_alphaFunc, rs[RS_ALPHATESTENABLE] ? GLint(rs[RS_ALPHAFUNC]) : GLint(CMP_ALWAYS));
    glUniform1i(u_alphaRef, GLint(rs[RS_ALPHAREF] & 0xFF));
    // Pre-transformed vertices carry their fog factor in the specular alpha.
    bool fog = rs[RS_FOGENABLE] && rs[RS_FOGTABLEMODE] == FOG_NONE &&
               (m_caps.rasterCaps & RASTERCAPS_FOGVERTEX);
    glUniform1i(u_fog, fog ? 1 : 0);
    uint32_t fc = rs[RS_FOGCOLOR];
    glUniform3f(u_fogColor, float((fc >> 16) & 0xFF) / 255.0f, float((fc >> 8) & 0xFF) / 255.0f,
                float(fc & 0xFF) / 255.0f);

    GLint hasTex[kEvaluatedStages], coord[kEvaluatedStages];
    GLint colorOp[kEvaluatedStages * 3], alphaOp[kEvaluatedStages * 3];
    for (int s = 0; s < kEvaluatedStages; ++s) {
        const uint32_t* st = m_stageStates[s];
        Texture* t = m_textures[s];
        glActiveTexture(GL_TEXTURE0 + s);
        hasTex[s] = t && !t->Empty();
        if (hasTex[s])
            Upload(t);
        else
            glBindTexture(GL_TEXTURE_2D, 0);
        coord[s] = GLint(st[TSS_TEXCOORDINDEX] & 1);
        colorOp[s * 3] = GLint(st[TSS_COLOROP]);
        colorOp[s * 3 + 1] = GLint(st[TSS_COLORARG1]);
        colorOp[s * 3 + 2] = GLint(st[TSS_COLORARG2]);
        alphaOp[s * 3] = GLint(st[TSS_ALPHAOP]);
        alphaOp[s * 3 + 1] = GLint(st[TSS_ALPHAARG1]);
        alphaOp[s * 3 + 2] = GLint(st[TSS_ALPHAARG2]);
        GLuint sm = m_samplers[s];
        glSamplerParameteri(sm, GL_TEXTURE_WRAP_S, GlAddress(st[TSS_ADDRESSU]));
        glSamplerParameteri(sm, GL_TEXTURE_WRAP_T, GlAddress(st[TSS_ADDRESSV]));
        uint32_t bc = st[TSS_BORDERCOLOR];
        float border[4] = {float((bc >> 16) & 0xFF) / 255.0f, float((bc >> 8) & 0xFF) / 255.0f,
                           float(bc & 0xFF) / 255.0f, float(bc >> 24) / 255.0f};
        glSamplerParameterfv(sm, GL_TEXTURE_BORDER_COLOR, border);
        bool magLinear = st[TSS_MAGFILTER] != TFG_POINT;
        bool minLinear = st[TSS_MINFILTER] != TFG_POINT;
        glSamplerParameteri(sm, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
        GLint minFilter = minLinear ? GL_LINEAR : GL_NEAREST;
        if (st[TSS_MIPFILTER] == TFP_POINT)
            minFilter = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        else if (st[TSS_MIPFILTER] == TFP_LINEAR)
            minFilter = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        glSamplerParameteri(sm, GL_TEXTURE_MIN_FILTER, minFilter);
    }
    glUniform1iv(u_hasTex, kEvaluatedStages, hasTex);
    glUniform1iv(u_coordIndex, kEvaluatedStages, coord);
    glUniform3iv(u_colorOp, kEvaluatedStages, colorOp);
    glUniform3iv(u_alphaOp, kEvaluatedStages, alphaOp);
}

void GlDevice::Flush() {
    if (m_batch.empty())
        return;
    if (!MakeCurrent()) {
        m_batch.clear();
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    {
        std::lock_guard<std::mutex> hold(m_liveLock);
        if (!m_deadNames.empty()) {
            glDeleteTextures(GLsizei(m_deadNames.size()), m_deadNames.data());
            m_deadNames.clear();
        }
    }
    ApplyState();
    for (int s = 0; s < kEvaluatedStages; ++s) {
        // A texture changed since the state was applied.
        if (m_textures[s] && m_textures[s]->IsDirty()) {
            glActiveTexture(GL_TEXTURE0 + s);
            Upload(m_textures[s]);
        }
    }
    size_t bytes = m_batch.size() * sizeof(GlVertex);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    if (bytes > m_vboCapacity) {
        m_vboCapacity = std::max(bytes, size_t(1) << 20);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vboCapacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the storage so that the driver need not wait for the previous draw.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vboCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), m_batch.data());
    GLenum mode = m_batchKind == Batch::Lines    ? GL_LINES
                  : m_batchKind == Batch::Points ? GL_POINTS
                                                 : GL_TRIANGLES;
    glDrawArrays(mode, 0, GLsizei(m_batch.size()));
    m_batch.clear();
}

bool GlDevice::AppendVertices(uint32_t type, uint32_t fvf, const uint8_t* vertices, uint32_t count,
                              const uint16_t* indices, uint32_t indexCount) {
    if (!vertices || count == 0 || (fvf != FVF_TLVERTEX && fvf != FVF_TL2VERTEX))
        return false;
    uint32_t n = indices ? indexCount : count;
    Batch kind = Batch::Triangles;
    if (type == PT_LINELIST || type == PT_LINESTRIP)
        kind = Batch::Lines;
    else if (type == PT_POINTLIST)
        kind = Batch::Points;
    else if (type < PT_TRIANGLELIST || type > PT_TRIANGLEFAN)
        return false;
    if (kind != m_batchKind || m_batch.size() > 200000)
        Flush();
    m_batchKind = kind;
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
        m_stateDirty = true;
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
    m_stateDirty = true;

    // Pixel-centre rules: the quad's edges lie half a pixel before the first covered centre.
    float l = float(dstRect.left) - 0.5f, t = float(dstRect.top) - 0.5f;
    float r = float(dstRect.right) - 0.5f, b = float(dstRect.bottom) - 0.5f;
    GlVertex quad[4] = {{l, t, 0, 1, 0xFFFFFFFF, 0xFF000000, 0, 0, 0, 0},
                        {r, t, 0, 1, 0xFFFFFFFF, 0xFF000000, 1, 0, 0, 0},
                        {l, b, 0, 1, 0xFFFFFFFF, 0xFF000000, 0, 1, 0, 0},
                        {r, b, 0, 1, 0xFFFFFFFF, 0xFF000000, 1, 1, 0, 0}};
    AppendVertices(PT_TRIANGLESTRIP, FVF_TL2VERTEX, reinterpret_cast<const uint8_t*>(quad), 4,
                   nullptr, 0);
    Flush();

    std::memcpy(m_renderStates, savedRs, sizeof savedRs);
    std::memcpy(m_stageStates, savedStages, sizeof savedStages);
    std::memcpy(m_textures, savedTex, sizeof savedTex);
    m_stateDirty = true;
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
