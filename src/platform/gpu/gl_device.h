#pragma once
// The OpenGL device's own declarations, shared by its files: gl_device.cpp (the context,
// targets and presenting), gl_programs.cpp, gl_state.cpp, gl_textures.cpp, gl_batch.cpp and
// gl_copies.cpp.

#include <SDL.h>
#include <epoxy/gl.h>

#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/gpu/gpu_device.h"
#include "platform/uninitialised_allocator.h"

namespace gpu::gl {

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
    GLint first;   // in the batch's corners
    GLsizei count; // corners
    int array; // stage 0's array, -1 while only untextured draws were filed
};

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
    bool ReadTargetArea(Surface& dst, const Rect& area) override;
    void WaitIdle() override;
    void EvictManagedTextures() override;
    bool Present(bool wait) override;
    bool KeepsTarget() const override { return true; }
    bool DropPendingClear() override;
    void SetDrawArea(const Rect* area) override;
    void SetOpaqueDrawsUnblended(bool on) override { m_opaqueUnblended = on; }

    void OnTextureWrite(Texture* texture) override;
    void OnTextureDestroyed(Texture* texture) override;

private:
    bool MakeCurrent();
    bool BuildObjects();
    bool BuildProgram(int key);
    bool UseProgram(int key);
    static int ProgramKey(const DrawState& state);
    // Whether the alpha of every fragment the state's program makes is stage 0's texture
    // alpha, the diffuse alpha, their product or one; then which of them it reads, and whether
    // samples outside the texture take a translucent border colour.
    struct AlphaSources {
        bool texture, diffuse, translucentBorder;
    };
    static bool AlphaSourcesOf(const DrawState& state, AlphaSources& out);
    // The state a draw is carried out with: without blend and alpha test where its fragments
    // are opaque and those could only keep them as they are.
    const DrawState& StateForDraw(const uint8_t* vertices, uint32_t count, bool wide,
                                  const Texture* tex0);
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
    // The texels of a rectangle of a texture's surface as the card's 32-bit ones, rows of its
    // width into `out`.
    void ConvertTexels(const Surface& surface, const Rect& rect, uint32_t* out);
    // Every 16-bit texel of the surface's format and key as its 32-bit one, made on first use.
    const uint32_t* TexelTable(const Surface& surface);
    bool AppendVertices(uint32_t type, uint32_t fvf, const uint8_t* vertices, uint32_t count,
                        const uint16_t* indices, uint32_t indexCount);
    void FreeTarget();
    // Clears wait until something else reaches the target, so that a frame found equal to the
    // last one can take its clear back and leave the target as it was.
    void ApplyPendingClear();
    // The scissor as the draw area asks, set only when it changes.
    void UseDrawArea();
    // A copy's scratch texture made to hold its source rectangle's texels, written (and so
    // uploaded) only when they differ from what it holds.
    void RefreshScratch(Texture& scratch, const Surface& src, const Rect& srcRect, bool useKey);

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    uint32_t m_desktopBits = 32;
    // Vertex buffers taken in turn, one per submission, each with its own attribute layout:
    // a buffer is written again only after the submissions of the others, so the driver
    // rarely has to wait for it, and its storage stays instead of being made afresh each time.
    static constexpr int kVertexBuffers = 4;
    GLuint m_vaos[kVertexBuffers] = {};
    GLuint m_vbos[kVertexBuffers] = {};
    GLuint m_ebos[kVertexBuffers] = {}; // the corners drawn from each
    size_t m_vboCapacity[kVertexBuffers] = {};
    size_t m_eboCapacity[kVertexBuffers] = {};
    int m_nextVbo = 0;
    GLuint m_samplers[kEvaluatedStages] = {};
    GLuint m_fbo = 0, m_colour = 0, m_depth = 0;
    bool m_hasDepth = false;
    GlProgram m_programs[kProgramCount];
    GlProgram* m_prog = nullptr;
    int m_programKey = -1;

    // Everything drawn since the last submission: the vertices, each draw's once, the corners
    // of its primitives as numbers of those vertices, the distinct states in the order they
    // were used, and the runs of corners drawn with each. A quad of a strip is four vertices
    // for the driver to work out, not the six corners of its two triangles.
    std::vector<GlVertex, UninitialisedAllocator<GlVertex>> m_batch;
    std::vector<uint32_t, UninitialisedAllocator<uint32_t>> m_corners;
    std::vector<DrawState> m_states;
    std::vector<Command> m_commands;
    bool m_stateChanged = true;
    DrawState m_snapshot{};  // the states as set, while !m_stateChanged
    DrawState m_unblended{}; // the same drawn without blend and alpha test
    // What StateForDraw asks of every draw under the snapshot, answered once for all of them:
    // whether its blend and test would keep opaque fragments as they are, and what the alpha
    // is made of.
    bool m_mayUnblend = false;
    AlphaSources m_alphaSources{};
    // The state m_states.back() was last found equal to, while it stays as it was.
    const DrawState* m_lastState = nullptr;
    bool m_opaqueUnblended = true;
    uint64_t m_submission = 1;
    DrawState m_applied;
    bool m_appliedValid = false;
    GLuint m_bound[kUnits] = {};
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
    struct TexelTable16 {
        PixelFormat format;
        bool keyed = false;
        uint32_t key = 0;
        std::vector<uint32_t> argb;
    };
    std::vector<TexelTable16> m_texelTables;
    // The textures of this frame's copies onto the target, in the order they were made.
    std::vector<std::unique_ptr<Texture>> m_bltScratch;
    size_t m_bltUsed = 0;
    std::vector<uint32_t> m_bltRow; // one row of a copy's texels
    uint32_t m_pendingClearFlags = 0;
    uint32_t m_pendingClearColour = 0;
    float m_pendingClearZ = 1.0f;
    bool m_hasDrawArea = false;
    Rect m_drawArea{};
    bool m_scissorOn = false;       // as the context has it
    Rect m_scissor{-1, -1, -1, -1}; // none set yet
};

} // namespace gpu::gl
