// The drawing device over OpenGL 3.3 core. Everything is drawn by one shader program that
// evaluates the two texture stages, the alpha test and vertex fog the way the program's states
// describe them. Draw calls with the same state are gathered into one buffer and drawn by one
// GL call when the state changes or the frame needs the pixels.

#include "platform/gpu/gl_device.h"

#include <algorithm>
#include <cstring>

#include "platform/window/native_window.h"

namespace gpu::gl {

// Textures still registered are detached under the lock before the array textures are deleted. GL
// names can only be deleted with their context current, so the context itself goes after them.
GlDevice::~GlDevice() {
    {
        std::lock_guard<std::mutex> hold(m_liveLock);
        for (Texture* t : m_live)
            t->Detach();
        m_live.clear();
    }
    if (m_context && MakeCurrent()) {
        // Comes before the rest because it may still run a recorded clear, which needs the
        // framebuffer.
        FreeTarget();
        for (GlArray& a : m_arrays)
            if (a.name)
                glDeleteTextures(1, &a.name);
        glDeleteSamplers(kEvaluatedStages, m_samplers);
        glDeleteBuffers(kVertexBuffers, m_vbos);
        glDeleteBuffers(kVertexBuffers, m_ebos);
        glDeleteVertexArrays(kVertexBuffers, m_vaos);
        for (GlProgram& p : m_programs)
            if (p.id)
                glDeleteProgram(p.id);
    }
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    // The window is not destroyed here, only taken out of full screen.
    if (m_window && SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN)
        SDL_SetWindowFullscreen(m_window, 0);
}

// Skips the switch when the context is already current. A null m_context also matches when no
// context is current, so Open and the destructor test m_context before relying on the answer.
bool GlDevice::MakeCurrent() {
    return SDL_GL_GetCurrentContext() == m_context || SDL_GL_MakeCurrent(m_window, m_context) == 0;
}

// The window must have been created for OpenGL. A failure part of the way leaves what was made so
// far to the destructor.
bool GlDevice::Open(HWND window, const DeviceOptions& options) {
    m_thread = std::this_thread::get_id();
    m_window = platform::NativeWindowOf(window);
    if (!m_window || !(SDL_GetWindowFlags(m_window) & SDL_WINDOW_OPENGL))
        return false;
    // These attributes only affect contexts created afterwards, so they are set before
    // SDL_GL_CreateContext.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context || !MakeCurrent())
        return false;
    // In step with the display where the driver can; the frame loop paces itself in any case.
    if (SDL_GL_SetSwapInterval(1) != 0)
        SDL_GL_SetSwapInterval(0);
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(m_window);
    // SDL counts only the colour bits of an XRGB mode and reports 24, though each pixel fills four
    // bytes; such a desktop is recorded as 32.
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0 &&
        SDL_BITSPERPIXEL(mode.format) > 0)
        m_desktopBits = SDL_BITSPERPIXEL(mode.format) == 24 ? 32 : SDL_BITSPERPIXEL(mode.format);
    // Building the program for key 0 here makes Open fail when the shaders cannot be built, rather
    // than leaving that to the first draw. Both calls need the current context.
    if (!BuildObjects() || !BuildProgram(0))
        return false;

    m_screenFormat = options.screenFormat;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // A driver limit of 16384 becomes 2048, and an option of 1024 lowers it to 1024; an option of
    // 0 leaves 2048. The inner max keeps a negative answer from turning into a huge unsigned
    // number.
    uint32_t limit = std::min<uint32_t>(std::max(maxSize, 1), 2048);
    if (options.maxTextureSize)
        limit = std::min(limit, options.maxTextureSize);
    m_caps.minTextureWidth = 1;
    m_caps.minTextureHeight = 1;
    m_caps.maxTextureWidth = limit;
    m_caps.maxTextureHeight = limit;
    m_caps.maxTextureAspectRatio = 0;
    m_caps.maxTextureBlendStages = kEvaluatedStages;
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

// Sets up every vertex array once. A vertex array remembers its attribute layout and its corner
// buffer, so Flush only has to bind it to get both. The locations 0 to 5 have to agree with the
// inputs of the shader program.
bool GlDevice::BuildObjects() {
    glGenVertexArrays(kVertexBuffers, m_vaos);
    glGenBuffers(kVertexBuffers, m_vbos);
    glGenBuffers(kVertexBuffers, m_ebos);
    const GLsizei stride = sizeof(GlVertex);
    for (int i = 0; i < kVertexBuffers; ++i) {
        glBindVertexArray(m_vaos[i]);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbos[i]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ebos[i]);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GlVertex, x));
        glEnableVertexAttribArray(1);
        // A 0xAARRGGBB colour lies in little-endian memory as B, G, R, A. GL_BGRA puts the
        // channels back in order, and normalising turns 0 to 255 into 0.0 to 1.0.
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
        // The integer form keeps the slot an int in the shader, where the plain call would convert
        // it to float; AppendVertices writes -1 for a draw without a texture.
        glVertexAttribIPointer(5, 1, GL_INT, stride, (void*)offsetof(GlVertex, slot));
    }
    glGenSamplers(kEvaluatedStages, m_samplers);
    // A sampler object overrides the filter and address settings stored in whatever texture is
    // bound to its unit, so these bindings hold while textures change.
    glBindSampler(0, m_samplers[0]);
    glBindSampler(kStage1Unit, m_samplers[1]);
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &m_maxLayers);
    m_maxLayers = std::min<GLint>(std::max<GLint>(m_maxLayers, 1), GLint(kMaxLayers));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return glGetError() == GL_NO_ERROR;
}

// The mode is given to the window first because SDL uses it only in full screen. A depth of 16
// asks for RGB565, any other value for RGB888.
bool GlDevice::SetDisplayMode(uint32_t w, uint32_t h, uint32_t bits) {
    SDL_DisplayMode mode{};
    mode.w = int(w);
    mode.h = int(h);
    mode.format = bits == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    if (SDL_SetWindowDisplayMode(m_window, &mode) != 0)
        return false;
    return SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN) == 0;
}

// A recorded clear is run while its framebuffer still exists, so it cannot carry over to the next
// target. Zeroing the names makes Clear, Present and the reads return false until a new target is
// made. A half-made target can be freed too.
void GlDevice::FreeTarget() {
    ApplyPendingClear();
    if (m_fbo)
        glDeleteFramebuffers(1, &m_fbo);
    if (m_colour)
        glDeleteTextures(1, &m_colour);
    if (m_depth)
        glDeleteRenderbuffers(1, &m_depth);
    m_fbo = m_colour = m_depth = 0;
    m_hasDepth = false;
}

// Replaces the old target together with its depth buffer, so CreateDepthBuffer has to be called
// again afterwards. Sizes of 0 or above 16384 are refused with the old target kept; a later
// failure leaves no target at all.
bool GlDevice::CreateRenderTarget(uint32_t w, uint32_t h) {
    if (!MakeCurrent() || w == 0 || h == 0 || w > 16384 || h > 16384)
        return false;
    FreeTarget();
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    // A texture given its texels in the window's own byte order (an unsized format, so the
    // driver keeps that order): presenting is then a plain copy of rows, where another order
    // makes the driver build a shader for the copy.
    glGenTextures(1, &m_colour);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_colour);
    // Only level 0 is given texels, so the level range is cut to it; with the default range the
    // texture would count as lacking its other levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(w), GLsizei(h), 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colour, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        FreeTarget();
        return false;
    }
    m_targetWidth = w;
    m_targetHeight = h;
    ++m_targetSerial;
    glViewport(0, 0, GLsizei(w), GLsizei(h));
    m_programKey = -1; // the screen size is set again with the program
    m_stateChanged = true;
    m_appliedValid = false;
    return true;
}

// Needs a render target, whose size the buffer takes. A stencil format gets 24 depth and 8 stencil
// bits; otherwise 16 bits give a 16-bit buffer, 32 a floating-point one, and anything else 24
// bits.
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
        // The refused buffer is taken off the framebuffer before it is deleted, so drawing can go
        // on with colour alone. With m_hasDepth false, ApplyPendingClear skips the depth part.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attach, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &m_depth);
        m_depth = 0;
    }
    m_stateChanged = true;
    m_appliedValid = false;
    return m_hasDepth;
}

// Sends out the recorded clear and the queued draws, then blocks until GL has finished them.
void GlDevice::WaitIdle() {
    if (!MakeCurrent())
        return;
    ApplyPendingClear();
    Flush();
    glFinish();
}

// Finishes the frame, copies the target to the window and swaps. A minimised window counts as
// success without a swap, while a drawable of no size gives false.
bool GlDevice::Present(bool) {
    if (!m_fbo || !MakeCurrent())
        return false;
    ApplyPendingClear();
    Flush();
    // The next frame's copies start at slot 0 again, so copies made in the same order meet scratch
    // textures of their own size.
    m_bltUsed = 0;
    // A minimised window shows nothing, and some drivers hold a swap in step with the display
    // until the window is shown again.
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED)
        return true;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    if (dw <= 0 || dh <= 0)
        return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The whole target is shown, whatever area the frame was drawn in.
    if (m_scissorOn)
        glDisable(GL_SCISSOR_TEST);
    m_scissorOn = false;
    // The destination runs from dh down to 0, which turns the picture over: the target's row 0 is
    // the top, the window's row 0 the bottom. Differing sizes are stretched to the nearest pixel.
    glBlitFramebuffer(0, 0, GLint(m_targetWidth), GLint(m_targetHeight), 0, dh, dw, 0,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SDL_GL_SwapWindow(m_window);
    // Binds the target for both reading and drawing again, undoing the split made for the copy.
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    return glGetError() == GL_NO_ERROR;
}

} // namespace gpu::gl

namespace gpu {

// When Open fails, the device is destroyed on return and its destructor releases whatever had been
// made; the caller gets null.
std::unique_ptr<Device> CreateGlDevice(HWND window, const DeviceOptions& options) {
    auto device = std::make_unique<gl::GlDevice>();
    if (!device->Open(window, options))
        return nullptr;
    return device;
}

} // namespace gpu
