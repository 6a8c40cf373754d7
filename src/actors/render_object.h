#pragma once
// A game object drawn as a layered 2D sprite standing (or lying) in the 3D world: its place and
// facing, its sprite and action resources, the shown action and frame with the scripted motions
// that play frame ranges an action file does not express, frame sounds, and the display effects
// the effect instances switch on.

#include <cstdint>
#include <string>

#include "actors/game_object.h"
#include "render/math/vector.h"

class CActRes;
class CSprRes;
class CWorld;
struct ActLayer;
struct SprFrame;
struct SprPalette;

// One sprite layer on the screen, as the sprite rectangle computation hands it on.
struct SpriteQuad {
    float top = 0.0f;
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float bottomRhw = 0.0f;
    float topRhw = 0.0f;
    uint32_t color = 0xFFFFFFFFu;
    float angle = 0.0f; // degrees; 0 is not rotated
    const SprFrame* image = nullptr;
};

// A screen box in whole pixels; depth is the 1/w of the object the box belongs to.
struct SpriteBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    float depth = 0.0f;
};

struct ColorARGB {
    uint8_t a = 0, r = 0, g = 0, b = 0;
};
struct ColorBGRA {
    uint8_t b = 255, g = 255, r = 255, a = 255;
};

// Render-list kinds of the sprite layers.
constexpr uint32_t kRenderSprite = 0x101;
constexpr uint32_t kRenderAlpha = 1;
constexpr uint32_t kRenderAdditive = 5;
constexpr uint32_t kRenderAfterImage = 0x201;

// Plays a frame's sound event; tests replace it to hear what plays.
extern void (*g_frameSoundPlayer)(const char* name, float x, float y, float z);

class CRenderObject : public CGameObject {
public:
    static constexpr uint32_t kNoOverrideColor = 0xFFFF0000u;

    CRenderObject();
    ~CRenderObject() override;

    bool OnProcess() override { return false; }
    void Render(const Matrix& view) override;

    virtual void AddPickRect(const SpriteBox& box, float x, float y) {
        (void)box;
        (void)x;
        (void)y;
    }
    virtual void SetScreenPos(float x, float y);
    virtual void SetMotion(int actionGroup, int ignored, int motionType);
    virtual void ProcessMotion();
    // Places one layer on the screen; false when it lies wholly outside.
    virtual bool ComputeSpriteRect(int layerIndex, int depthIndex, float scale,
                                   const ActLayer& layer, float x0, float y0,
                                   const Vector3d& viewPoint, float shift, const SprFrame* image,
                                   SpriteQuad& quad, SpriteBox& box, float extraX, float extraY,
                                   bool useFixedSlope);
    virtual void RenderAfterImage(const SpriteQuad& quad, const SpriteBox& box,
                                  const SprPalette* palette);
    virtual void RenderRisingImage(const SpriteQuad& quad, const SpriteBox& box,
                                   const SprPalette* palette, uint32_t renderKind);
    virtual void CalcShakeOffsets(SpriteQuad& quad, const SpriteBox& box, float shift);

    // A name that does not load leaves the object without that resource.
    void AssignSpriteRes(const char* name);
    void AssignActRes(const char* name);
    // Tests and callers that hold the resources already.
    void SetSpriteRes(CSprRes* res);
    void SetActRes(CActRes* res);
    CSprRes* GetSpriteRes() const { return m_sprRes; }
    CActRes* GetActRes() const { return m_actRes; }
    const char* GetActName() const;

    // -1 keeps a channel.
    void SetColor(int alpha, int red, int green, int blue);
    // Distance on the ground plane from m_pos.
    float GetDistance(float x, float z) const;
    float GetDistance3D(float x, float y, float z) const;
    void FacePoint(float x, float z);
    // The position of the local player or of the world actor of that id; without either, the
    // point mirrored through this object, and false.
    bool GetActorPosOrMirror(uint32_t id, Vector3d& out) const;

    void SetMotionSpeed(float ticks);
    void ScaleMotionSpeed(float factor);
    void PlayFrameSounds();

    void DrawShadow(const Matrix& view, float zoom);
    void DrawBody(const Matrix& view, int dateVariant);
    // Queues one textured quad of the layer image for the frame: the image's own texture, or
    // its sprite-atlas cell with the palette.
    void RenderSpriteQuad(const SpriteQuad& quad, const SprPalette* palette, uint32_t flags);

    uint16_t GetHoverOffset();
    void GetSpinOffset(int kind, float& x, float& y, float* outX, float* outY) const;

    Vector3d m_pos;
    std::string m_palName;
    int m_baseAction = 0;
    int m_curAction = 0;
    int m_curMotion = 0;
    int m_sndAction = 0;
    int m_sndMotion = 0;
    int m_usePalName = 0;
    float m_roty = 0.0f;
    float m_zoom = 1.0f;
    float m_shadowZoom = 1.0f;
    float m_motionSpeed = 1.0f;
    float m_screenScale = 1.0f;
    float m_loopCount = 1.0f;
    float m_modifyFactor = 1.0f;
    float m_attackFactor = 1.0f;
    int m_motionType = 0;
    int m_state = 0;
    int m_prevStandState = 0;
    int m_sprShift = 0;
    int m_sprAngle = 0;
    int m_depthBias = 0;
    uint32_t m_overrideColor = kNoOverrideColor;
    uint32_t m_createTime = 0;
    uint32_t m_motionStartTime = 0;
    ColorARGB m_savedColor;
    ColorARGB m_tintColor;
    ColorBGRA m_color;
    uint8_t m_isLieOnGround = 0;
    uint8_t m_isMotionFinished = 0;
    uint8_t m_isMotionFreezed = 0;
    uint8_t m_useOverrideColor = 0;
    uint8_t m_isVisible = 1;
    uint8_t m_isVisibleBody = 1;
    uint8_t m_isScreenDepth = 0;
    uint8_t m_isColorLocked = 0;
    uint8_t m_hasShadow = 0;
    uint8_t m_isPickable = 0;
    int m_isPc = 0;
    int m_screenX = 0;
    int m_screenY = 0;
    uint8_t m_scriptAction = 0;
    uint8_t m_scriptFrame = 0;
    uint8_t m_seqActions[5] = {};
    uint8_t m_seqFrames[5] = {};
    uint8_t m_scriptEndFrame = 0;
    uint8_t m_scriptStepDivisor = 10;
    uint8_t m_scriptAction2 = 0;
    uint8_t m_scriptFrame2 = 0;
    uint8_t m_scriptStartFrame = 0;
    int m_scriptSingleActive = 0;
    int m_scriptLoop = 0;
    int m_scriptTimed = 0;
    int m_scriptPhase2 = 0;
    int m_scriptSeqActive = 0;
    uint32_t m_scriptStep = 0;
    uint32_t m_scriptEndTime = 0;
    uint32_t m_displayFlags = 0;
    uint8_t m_isDrawn = 1;
    uint8_t m_glowCounter = 0;
    uint8_t m_risingCounter = 0;
    uint8_t m_pulseStep = 0;
    uint8_t m_pulseStep2 = 0;
    uint8_t m_copyAlpha = 0;
    uint16_t m_effectCounter = 0;
    uint8_t m_tintFade = 0;
    uint16_t m_hoverAngle = 0;
    uint8_t m_hoverHeight = 0;
    uint16_t m_font = 0;

private:
    CSprRes* m_sprRes = nullptr;
    CActRes* m_actRes = nullptr;

public:
    int m_npcJob = 0;

protected:
    // The action resource drawn and stepped: the special one in state 45.
    CActRes* ShownActRes() const;
    // Timed scripted motions end at their end time; the step of both kinds.
    bool StepScriptedMotion(uint32_t now);
    // The draw scale with the pulses of display flags 0x10 and 0x400.
    float PulsedScale(float scale) const;
    // The layer effects and flag copies of display flags on one drawn layer.
    void DrawLayerEffects(SpriteQuad& quad, const SpriteBox& box, const SprPalette* palette,
                          uint32_t& renderKind, float shift);
    void DrawFlagCopies(const SpriteQuad& quad, const SpriteBox& box, const SprPalette* palette);

    // Footprints behind walking characters
public:
    // The companion of display flag 0x8000: the second trail leaves prints above 7.
    uint8_t m_stateParamE = 0;
};

// Scripted motions end when the clock passes their end; the difference keeps the wrap safe.
inline bool TimeReached(uint32_t now, uint32_t when) {
    return int32_t(now - when) >= 0;
}

// The world of the running game mode, or null.
CWorld* CurrentWorld();
