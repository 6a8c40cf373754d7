#pragma once
// The single renderer. During a frame every part takes entries from its pools, fills them with
// pre-transformed vertices and files them by render flags; DrawScene draws the lists in a fixed
// order of passes, each with its states and its sort, and empties them; Flip presents.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/gpu/gpu_device.h"
#include "render/device/frame_digest.h"
#include "render/device/render_types.h"
#include "render/device/sprite_atlas.h"
#include "render/math/matrix.h"
#include "render/math/ray.h"
#include "render/math/vector.h"

struct GuardBand {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class CRenderer {
public:
    // pixelKind is the screen's format kind (2: 5-6-5, 3: 5-5-5, 4: 32-bit, -1: unsupported).
    CRenderer(int pixelKind, gpu::Device* device, uint32_t width, uint32_t height);
    ~CRenderer();
    CRenderer(const CRenderer&) = delete;
    CRenderer& operator=(const CRenderer&) = delete;

    void BeginFrame();
    void ClearFrame(bool all);

    RenderPoly* AllocPoly();
    RenderQuad* AllocQuad();
    RenderDualQuad* AllocDualQuad();
    TLVertex* AllocVertices(int n);

    void AddPoly(RenderPoly* entry, uint32_t flags);
    void AddTriangle(RenderTriangle* triangle, uint32_t flags);
    void AddDualPoly(RenderDualPoly* entry);

    // False when there is nothing to present: no device, or the frame equals the last presented
    // one on a device that keeps its target (the target is left as it is). A caller that draws
    // onto the target between DrawScene and Flip names what it draws by a non-zero key (the
    // same key, the same drawing), else its frames are never taken for repeats.
    bool DrawScene(uint64_t postSceneKey = 0);
    void Flip(bool wait);
    // The window lost what it showed (uncovered, resized): the next frame is drawn and shown.
    void ForgetLastFrame() { m_lastFrameDigest = 0; }
    // Benchmarks of drawing turn repeats off; the program keeps them on.
    void SetRepeatsSkipped(bool on) {
        m_skipRepeats = on;
        m_lastFrameDigest = 0;
    }
    // Frames taken for repeats so far (the tests count them).
    uint64_t RepeatedFrames() const { return m_repeatedFrames; }
    // Frames drawn again only where they differ from the last presented one, so far (the tests
    // count them).
    uint64_t PartlyRedrawnFrames() const { return m_partlyRedrawnFrames; }
    void ResetLists();

    // A copy of the back buffer in memory, in the screen format; UnlockBackBuffer(true) puts
    // the changed copy back.
    bool LockBackBuffer();
    void UnlockBackBuffer(bool written);
    // The modes' fades copy through the device itself (SaveRenderTarget, RestoreRenderTarget).
    void SaveBackBuffer();
    void RestoreBackBuffer();

    // The sprite atlases of palette sprite frames.
    CTexture* FindSpriteTexture(const SprFrame* image, const SprPalette* palette, AtlasRect& out) {
        return m_spriteAtlas.FindSpriteTexture(image, palette, out);
    }
    CTexture* AddSpriteTexture(const SprFrame* image, const SprPalette* palette, AtlasRect& out) {
        return m_spriteAtlas.AddSpriteTexture(image, palette, out);
    }
    // The frame's atlas place, added when it has none yet; null when it cannot be added.
    CTexture* FindOrAddSpriteTexture(const SprFrame* image, const SprPalette* palette,
                                     AtlasRect& out) {
        CTexture* texture = FindSpriteTexture(image, palette, out);
        return texture ? texture : AddSpriteTexture(image, palette, out);
    }
    uint32_t PurgeSpriteCache() { return m_spriteAtlas.PurgeSpriteCache(); }
    void ClearSpriteCache() { m_spriteAtlas.ClearSpriteCache(); }

    void SetSunLight(const Vector3d& direction, const Vector3d& diffuse, const Vector3d& ambient);
    void SetStageKind(int kind);

    // Projection and fog.
    void SetScreenSize(int width, int height);
    void ProjectVertex(const Vector3d& point, const Matrix& matrix, TLVertex& vertex) const;
    void ProjectPoint(const Vector3d& point, const Matrix& matrix, float& x, float& y,
                      float& rhw) const;
    float GetScreenScale(float rhw) const { return m_focalX * rhw / 7.0f; }
    float GetXRatio() const { return m_xRatio; }
    float GetYRatio() const { return m_yRatio; }
    void GetPickRay(float x, float y, const Vector3d& eye, const Vector3d rotation[3],
                    Ray& ray) const;
    void SetFog(bool on);
    void SetupFog();

    // Projection constants.
    float m_focalX = 0.0f, m_focalY = 0.0f;
    float m_aspectCotangent = 0.0f, m_cotangent = 0.0f;
    float m_aspect = 0.0f;
    float m_xRatio = 0.0f, m_yRatio = 0.0f;
    int m_centreX = 0, m_centreY = 0;
    int m_screenWidth = 0, m_screenHeight = 0;
    int m_halfWidth = 0, m_halfHeight = 0;

    int m_frameCount = 0;
    int m_pixelKind = 0;
    int m_fogOn = 0;
    int m_fogDirty = 0;
    int m_vertexFog = 0;
    CTexture* m_curTexture = nullptr;
    CTexture* m_curTexture2 = nullptr;
    GuardBand m_guardBand;
    uint32_t m_clearColor = 0;
    gpu::Device* m_device = nullptr;
    int m_width = 0, m_height = 0;

    uint8_t* m_lockedPixels = nullptr;
    int m_lockedPitch = 0;
    int m_lockedBitsPerPixel = 0;

    std::vector<RenderPoly*> m_opaqueList, m_groundList, m_groundLightmapList;
    std::vector<DepthEntry> m_alphaDepthWriteList, m_alphaList, m_overlayList;
    std::vector<DepthEntry> m_additiveDepthWriteList, m_additiveList, m_additiveOverlayList;
    std::vector<RenderPoly*> m_customBlendList;
    std::vector<RenderDualPoly*> m_dualTextureList;

    Vector3d m_sunDirection, m_sunDiffuse, m_sunAmbient;
    // Where the camera looks, set by each render pass of the world.
    Vector3d m_viewDirection;
    Matrix m_projection;
    float m_projection4[4][4] = {};

private:
    void FlushLists();
    void DrawPolyList(std::vector<RenderPoly*>& list);
    void DrawDepthList(std::vector<DepthEntry>& list, bool sort);
    void DrawCustomList();
    void DrawDualList();
    void DrawEntry(RenderPoly* poly);
    void BindTexture(CTexture* texture);
    void ResetStages();
    // The hash of what FlushLists would send to the device this frame (it also sorts the lists
    // once, for both), the marks of its draws into m_marks and its key into m_frameKey.
    uint64_t FrameDigestOf(uint64_t postSceneKey);
    // Drawing goes back to the whole target.
    void EndDrawArea();

    std::deque<RenderPoly> m_polyPool;
    size_t m_polyCursor = 0;
    std::deque<RenderQuad> m_quadPool;
    size_t m_quadCursor = 0;
    std::deque<RenderDualQuad> m_dualQuadPool;
    size_t m_dualQuadCursor = 0;
    std::vector<TLVertex> m_vertexArena;
    std::unique_ptr<gpu::Surface> m_lockCopy;
    CSpriteAtlasCache m_spriteAtlas;

    // Telling a frame equal to the last presented one: the device's work count where nothing
    // but the frame's own clear has happened since, the digest of the last presented frame
    // (0: the target does not hold a frame that can be repeated), and the lists sorted once.
    bool m_skipRepeats = true;
    bool m_quietStart = false;
    bool m_listsSorted = false;
    uint32_t m_depthFiled = 0; // depth-sorted entries filed since the lists were emptied
    bool m_postSceneKeyed = false;
    bool m_drewAfterScene = false;
    uint64_t m_workMark = 0;
    uint64_t m_workAfterScene = 0;
    uint64_t m_lastFrameDigest = 0;
    uint64_t m_repeatedFrames = 0;
    // A frame that differs from the last presented one only in some of its draws is drawn
    // again only where they lie: the marks of this frame's draws and of the last presented
    // one's, and the keys of what is not drawn by the lists (the clear, the size, the target,
    // what is drawn after the lists), which must be the same.
    std::unique_ptr<FrameDigest> m_digest; // kept from frame to frame for its room
    std::vector<DrawMark> m_marks, m_lastMarks;
    uint64_t m_frameKey = 0, m_lastFrameKey = 0;
    uint32_t m_frameClearColour = 0; // the colour BeginFrame cleared with
    bool m_drawAreaSet = false;
    uint64_t m_partlyRedrawnFrames = 0;
};

extern CRenderer* g_renderer;
// The ground's lightmap switch (a chat command toggles it).
extern int g_worldRenderFlag;

// The 1/w of a vertex as the depth 0..1 of the projection.
float RhwToDepth(float rhw);
// The specular value carrying the fog factor of a 1/w.
uint32_t ComputeFogFactor(float rhw);
// The left-handed perspective matrix; E_INVALIDARG (leaving out untouched) for bad arguments.
int32_t BuildProjectionMatrix(float out[4][4], float fov, float aspect, float nearZ, float farZ);
