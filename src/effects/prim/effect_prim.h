#pragma once
// One animated primitive of a running effect: a ring, pillar, spark, sprite or screen icon. Its
// kind (0-170, fixed at launch) picks the update routine that evolves its parameters each world
// step and the draw routine that turns them into triangles each drawn frame. The world owns it;
// the effect that launched it keeps a non-owning pointer in its list.

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "actors/render_object.h"
#include "effects/prim/degree_turns.h"
#include "effects/prim/prim_records.h"
#include "render/device/render_types.h"
#include "render/math/matrix.h"
#include "render/math/vector.h"

class CTexture;
class CVelEffect;
struct QuadCorners;

// A sub-part of a kind: one wave, spark or flame. The members' meaning is the kind's.
struct PrimElement {
    uint8_t state = 0; // 0 idle, 1 active
    int16_t alpha = 0;
    int16_t faceAngle = 0;
    int16_t angle = 0;
    float limit = 0.0f;
    int32_t frame = 0;
    int16_t heading = 0;
    float values[21] = {};
    uint8_t modes[22] = {};
    int16_t angle2 = 0;
    float radius = 0.0f;
    Vector3d pos, pos2, vel, vel2;
};

struct PrimRgb {
    uint8_t red, green, blue;
};

// One after-image of the primitive.
struct PrimCopy {
    Vector3d pos;
    Vector3d corners[4];
    float radius = 0.0f;
    float scale = 0.0f;
    float angleY = 0.0f;
    Matrix orientation;
    int32_t red = 0, green = 0, blue = 0;
    float alpha = 0.0f;
    uint32_t argb = 0;
};

// One triangle record. The renderer keeps a pointer to it until the scene is drawn, so records
// stay put inside the primitive. Ordinary alpha blending until a draw says otherwise.
struct PrimPoly : RenderTriangle {
    PrimPoly() {
        srcBlend = 5;
        destBlend = 6;
    }
};

// The 1/w of a sprite edge y - baseY pixels below the anchor whose view depth is baseRhw.
float CalcLayerRhw(float y, float baseY, float baseRhw);

// Turns four points in place: about the x axis by pitch, then about the vertical axis by yaw
// (whole degrees).
void RotateVectors(Vector3d* a, Vector3d* b, Vector3d* c, Vector3d* d, int16_t yaw, int16_t pitch);

// Pending values hold this while no change is scheduled.
inline constexpr float kPrimUnset = 0.0001f;

class CEffectPrim : public CRenderObject {
public:
    static constexpr int kElementCount = 4;
    static constexpr int kCopyCount = 50;
    static constexpr int kPolyCount = 512;
    // An emitter refuses a quad from this record on.
    static constexpr int kPolyLimit = 510;
    static constexpr int kKindCount = 171;

    using UpdateRoutine = bool (CEffectPrim::*)();
    using DrawRoutine = void (CEffectPrim::*)(const Matrix& viewMatrix);
    struct KindRow {
        UpdateRoutine update;
        DrawRoutine draw;
        bool resultCounts; // a false result ends the primitive
        bool followsOwner; // moves onto the owner even when no world step is due
        bool legal;
    };
    // Null outside 0-170.
    static const KindRow* GetKindRow(int kind);

    CEffectPrim();
    // Primitives are made and ended by the hundred and walked every frame: they keep to slots of
    // their own, in the order they were made, wherever the heap has holes.
    static void* operator new(size_t bytes);
    static void* operator new(size_t bytes, const std::nothrow_t&) noexcept;
    static void operator delete(void* p) noexcept;
    // Tells a still-present owner (message 25).
    ~CEffectPrim() override;

    void Init(CVelEffect* owner, int kind, float dx, float dy, float dz);
    // Message 24: the owner is going.
    void HandleMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c);
    bool OnProcess() override;
    void Render(const Matrix& viewMatrix) override;

    // The texture of an index, or the blank texture when the table lacks it.
    CTexture* TextureAt(int index) const;

    // Quad emitters and shared steps.
    void AddPrimQuad(int* count, int16_t alpha, const Vector3d& p0, const Vector3d& p1,
                     const Vector3d& p2, const Vector3d& p3, const Matrix& viewMatrix, int16_t blendMode, int8_t textureIndex,
                     uint8_t absolute, uint8_t red, uint8_t green, uint8_t blue, float vB, float vA,
                     float uA, float uB, uint8_t flat);
    void AddPresetQuad(int* count, int column, int16_t alpha, int16_t reserved, const Vector3d& p0,
                       const Vector3d& p1, const Vector3d& p2, const Vector3d& p3,
                       const Matrix& viewMatrix, int8_t textureIndex);
    void AddBandQuad(int* count, int band, int16_t alpha, int16_t reserved, const Vector3d& p0,
                     const Vector3d& p1, const Vector3d& p2, const Vector3d& p3,
                     const Matrix& viewMatrix, uint8_t blendFlag, uint8_t red, uint8_t green,
                     uint8_t blue);
    void ApplyColorOverride(uint8_t* red, uint8_t* green, uint8_t* blue) const;
    void StepPrimAlpha();
    void InitSpriteCopies();
    void ShiftSpriteCopies();
    bool StepSpriteAnim();
    bool StepTextureAnim();

    // Element update steps shared by the element kinds.
    void CameraFacingStep();
    // Kinds that ride on their effect stand where it stands this step.
    void FollowOwner();
    void DomeStep(PrimElement& e);
    void PulseStep(PrimElement& e, float amplitude, int phase);
    void GhostCopyStep(int cut1, int cut2, bool copy3, bool copy2, bool copy1);
    void FadingCopyStep();
    // The actor a float id names: the local player for the own account id, else the world's.
    static CRenderObject* TargetStep(float id);

    // Flyers with copies.
    bool UpdateSeekingTile();
    bool UpdateVeeringTile();
    bool UpdateHomingTiles();
    bool UpdateHomingPanels();
    bool UpdateBoomerang();
    bool UpdateEffectDropper();
    bool UpdateLobbedShot();
    bool UpdateSpinningFlyer();
    bool UpdateFallingObject();
    bool UpdateDroppingObject();
    bool UpdateBobbingSprite();

    // Flying points.
    bool UpdateRocketSpark();
    bool UpdateArcingQuad();
    bool UpdateHoppingQuad();
    bool UpdateBurstTrio();
    bool UpdateSlidingTiles();
    bool UpdateFountainSparks();
    bool UpdateAimedTiles();
    bool UpdateAimedSpray();
    bool UpdateFallingSquares();
    bool UpdatePulsingSparks();
    bool UpdateRisingSprite();
    bool UpdateStraightMover();
    void RenderEffectSpawner(const Matrix& viewMatrix);

    // The ground decal.
    bool UpdateTargetDecal();
    void RenderTargetDecal(const Matrix& viewMatrix);
    // The patch point (u, v) stood up in the plane of cosine c and sine d, turned about the
    // vertical axis by sine s and cosine k, moved to centre.
    static void PlaceQuadCorner(int32_t u, int32_t v, float c, float d, float s, float k,
                                float* out, const float* centre);

    // Wandering particle clouds.
    bool UpdateDriftingQuads();
    bool UpdateRisingSparkQuads();
    bool UpdateFireflyQuads();
    bool UpdateCirclingQuads();
    bool UpdateSparkTrio();
    bool UpdateRisingQuad();
    bool UpdateGroundCritters();
    bool UpdateWanderingSquares();
    bool UpdateOrbitingGlow();

    // Trails and halo layers.
    bool UpdateBounceTube();
    bool UpdateArcTube();
    bool UpdateJitterArcTube();
    bool UpdateJitterWaveTube();
    bool UpdateHaloLayers();
    bool UpdateHaloLayersBlue();
    // One step of a halo element's layers by its scheme; blue: kind 131's rules.
    static void HaloStep(PrimElement& e, int scheme, bool blue);

    // Screen kinds.
    bool UpdateScreenMover();
    bool UpdateScreenOrbit();
    bool UpdateScreenWedge();
    bool UpdateScreenWedge2();
    bool UpdateScreenRing();
    bool UpdateRainStreak();
    bool UpdateElementFlashes();
    void RenderScreenQuad(const Matrix& viewMatrix);
    void RenderScreenKite(const Matrix& viewMatrix);
    void RenderScreenWedge(const Matrix& viewMatrix);
    void RenderScreenWedge2(const Matrix& viewMatrix);
    void RenderScreenRing(const Matrix& viewMatrix);
    void RenderStreak(const Matrix& viewMatrix);

    // Sprite kinds.
    bool UpdateSpriteFlight();
    bool UpdateSpriteFlightFixed();
    bool UpdateSpriteBounce();
    bool UpdateSpriteOrbit();
    bool UpdateSpriteSpin();
    bool UpdateSpriteFall();
    bool UpdateSpriteRise();
    bool UpdateSpriteAtPoint();
    bool UpdateSpriteAtElement();
    bool UpdateSpriteCircler();
    void RenderSprites(const Matrix& viewMatrix);

    // Spikes, helix walls, ring trails, cylinders and globes.
    bool UpdateSpike();
    bool UpdateSpikePulse();
    bool UpdateHelixWall();
    bool UpdateRingTrail();
    bool UpdateCylinder();
    bool UpdateCylinderHidden();
    bool UpdateGlobe();
    void RenderSpike(const Matrix& viewMatrix);
    void RenderCornerQuads(const Matrix& viewMatrix);
    void RenderFlatRings(const Matrix& viewMatrix);
    void RenderCylinder(const Matrix& viewMatrix);
    void RenderGlobe(const Matrix& viewMatrix);

    // Billboards.
    bool UpdateBillboard();
    bool UpdateBillboardFixed();
    void RenderBillboard(const Matrix& viewMatrix);
    void RenderCrossQuads(const Matrix& viewMatrix);
    void RenderScreenSprite(const Matrix& viewMatrix);

    // Camera-facing element squares.
    void RenderFacingSquare(const Matrix& viewMatrix);
    void RenderFacingRect(const Matrix& viewMatrix);
    void RenderGlowSquares(const Matrix& viewMatrix);
    void RenderSquarePair(const Matrix& viewMatrix);

    // Flat and upright squares.
    void RenderPulseSquare(const Matrix& viewMatrix);
    void RenderSquareStack(const Matrix& viewMatrix);
    void RenderGroundTile(const Matrix& viewMatrix);
    void RenderGroundTileTinted(const Matrix& viewMatrix);
    void RenderUprightSquare(const Matrix& viewMatrix);
    void RenderUprightDiamond(const Matrix& viewMatrix);
    void RenderTiltedSquare(const Matrix& viewMatrix);
    void RenderColorPanel(const Matrix& viewMatrix);
    void RenderPointerBoard(const Matrix& viewMatrix);

    // Camera-facing squares at element points.
    void RenderFacingQuad(const Matrix& viewMatrix);
    void RenderFacingQuadAbove(const Matrix& viewMatrix);
    void RenderFacingQuadSpawn(const Matrix& viewMatrix);
    void RenderFacingQuadsByHeight(const Matrix& viewMatrix);
    void RenderFacingQuadsByBytes(const Matrix& viewMatrix);
    void RenderFacingQuadsFading(const Matrix& viewMatrix);
    void RenderFacingQuadsTinted(const Matrix& viewMatrix);

    // Tube trails.
    void RenderBounceTube(const Matrix& viewMatrix);
    void RenderArcTube(const Matrix& viewMatrix);
    void RenderJitterArcTube(const Matrix& viewMatrix);
    void RenderJitterWaveTube(const Matrix& viewMatrix);

    // Orbiting billboard sprites; kind 35 draws through the blue call of the draw frame.
    void RenderOrbitSprites(const Matrix& viewMatrix, float scale, uint8_t red, uint8_t green,
                            uint8_t blue);
    void RenderOrbitSpritesBlue(const Matrix& viewMatrix);
    void RenderOrbitSpritesGlow(const Matrix& viewMatrix);

    // Halo layers and orbiting squares.
    void RenderHaloLayers(const Matrix& viewMatrix);
    void RenderHaloLayersBlue(const Matrix& viewMatrix);
    void RenderOrbitQuad(const Matrix& viewMatrix);

    // Composite camera-facing shapes.
    void RenderFramedSquare(const Matrix& viewMatrix);
    void RenderGridMosaic(const Matrix& viewMatrix);
    void RenderNeedle(const Matrix& viewMatrix);

    // Rectangle cones and trails.
    void RenderRectCone(const Matrix& viewMatrix);
    void RenderRectTrail(const Matrix& viewMatrix);
    // The ground distance from the primitive to the element's pos.
    float GroundDistance(const PrimElement& e) const;

    // Walls, ground strips and rays.
    void RenderWall(const Matrix& viewMatrix);
    void RenderGroundStrip(const Matrix& viewMatrix);
    void RenderSlidingStrip(const Matrix& viewMatrix);
    void RenderDoubleRay(const Matrix& viewMatrix);
    void RenderCrossedSpike(const Matrix& viewMatrix);

    // The scrolling ribbon.
    void RenderScrollRibbon(const Matrix& viewMatrix);

    // Spheres, shells, ray fans and fins.
    void RenderSphere(const Matrix& viewMatrix);
    void RenderTangentShell(const Matrix& viewMatrix);
    void RenderRayFan(const Matrix& viewMatrix);
    void RenderFin(const Matrix& viewMatrix);

    // Tubes, prisms and funnels.
    void RenderBeamTube(const Matrix& viewMatrix);
    void RenderDoubleTube(const Matrix& viewMatrix);
    void RenderPentaPrism(const Matrix& viewMatrix);
    void RenderFunnel(const Matrix& viewMatrix);

    // Rainbow arcs and crown rings.
    void RenderRainbow(const Matrix& viewMatrix);
    void RenderCrownRing(const Matrix& viewMatrix);
    void RenderCrownRings(const Matrix& viewMatrix);

    // Boxes and fences.
    void RenderPulseBox(const Matrix& viewMatrix);
    void RenderOpenBox(const Matrix& viewMatrix);
    void RenderBoxWalls(const Matrix& viewMatrix);
    void RenderFenceRunner(const Matrix& viewMatrix);

    // Ring walls and bands.
    void RenderRingWall(const Matrix& viewMatrix);
    void RenderRingWallShifted(const Matrix& viewMatrix);
    void RenderRingWallLowered(const Matrix& viewMatrix);
    void RenderSkewedRingWall(const Matrix& viewMatrix);
    void RenderTiltedRingBand(const Matrix& viewMatrix);
    void RenderStandingRing(const Matrix& viewMatrix);
    void RenderConeBand(const Matrix& viewMatrix);
    void RenderWorldRingWall(const Matrix& viewMatrix);

    // Growing ring profiles.
    bool UpdateDomeRings();
    bool UpdatePulsingDomeRings();
    bool UpdateBreathingDomes();
    bool UpdateSinkingDomes();
    bool UpdateSwirlDomes();
    bool UpdateWorldDomes();
    bool UpdateDelayedRings();
    bool UpdateSkewedRingWall();
    bool UpdateRecurringRings();
    bool UpdateShrinkingRings();
    bool UpdateRipples();
    bool UpdateShapedRings();
    bool UpdateFenceRunners();

    // Pulsing ring profiles.
    bool UpdatePulsingRings();
    bool UpdateRekindlingRings();
    bool UpdateQuickRekindleRings();
    bool UpdateBoundedRekindleRings();
    bool UpdateBobbingRings();
    bool UpdateSwellingRings();
    bool UpdateSettlingRings();

    // Fading and turning elements.
    bool UpdateModedRect();
    bool UpdateTiltedRingBand();
    bool UpdateGrowingRingBand();
    bool UpdateStoredRingWall();
    bool UpdateTurningGlow();
    bool UpdateAnimatedRect();
    bool UpdateFadingRect();
    bool UpdateRisingPuffs();
    bool UpdateSquareStack();
    bool UpdateRainbow();
    bool UpdatePentaPrisms();
    bool UpdateFunnel();
    bool UpdateScrollRibbon();
    bool UpdateCrossedSpikes();
    bool UpdateTwinSquares();
    bool UpdateTurningSquare();
    bool UpdateSwellingSquares();
    bool UpdateSquarePair();
    bool UpdatePulseBox();
    bool UpdateFadingSquare();
    bool UpdateOpenBoxes();
    bool UpdateFins();
    bool UpdateBoxWalls();
    bool UpdateColorPanels();
    bool UpdatePointerBoards();
    bool UpdateOrbitQuads();
    bool UpdateDoubleTubes();
    bool UpdateDoubleRays();
    bool UpdateGrowingDiamond();
    bool UpdateNeedles();
    bool UpdateGroundStrips();
    bool UpdateSlidingStrips();
    bool UpdateCrownRings();
    bool UpdateFramedSquares();
    bool UpdateGridMosaic();
    bool UpdateRectCone();
    bool UpdateRectTrail();
    bool UpdateWaveWalls();

    // Caster-facing and linked elements.
    bool UpdateBeamLink();
    bool UpdateSphere();
    bool UpdateStandingRing();
    bool UpdateConeBand();
    bool UpdateTangentShell();
    bool UpdateRayFan();
    // The object that started the owner effect, or null once it has gone.
    const CRenderObject* Caster() const;

    // Breathing ring walls and blade rings.
    bool UpdateBladeRing();
    bool UpdateCyclingWall();
    bool UpdateBreathingWall();
    bool UpdateDriftWall();
    bool UpdateSpinningWall();
    bool UpdateSunkenWall();
    void RenderBladeRings(const Matrix& viewMatrix);
    void RenderTiltedWall(const Matrix& viewMatrix);
    void RenderDriftWall(const Matrix& viewMatrix);
    void RenderDoubleWall(const Matrix& viewMatrix);
    void RenderSunkenWall(const Matrix& viewMatrix);
    // An element frame as an index into the texture table.
    int FrameTexture(int frame) const;
    // The ring wall of 20 segments; framedTextures takes each element's texture by its frame.
    void BaseRingWall(const Matrix& viewMatrix, bool framedTextures);

    // Wandering orbs and spiral columns.
    bool UpdateSpiralColumn();
    bool UpdateWanderingOrb();
    bool UpdateRingedOrb();
    void RenderSpiralColumn(const Matrix& viewMatrix);
    void RenderHaloOrb(const Matrix& viewMatrix);
    void RenderRingedOrb(const Matrix& viewMatrix);
    void AddSpiralColumn(const Matrix& viewMatrix, int* count, float size, int16_t element,
                         int16_t blendMode, uint8_t red, uint8_t green, uint8_t blue);

    // The webbed arc tube.
    bool UpdateWebbedArcTube();
    void RenderWebbedArcTube(const Matrix& viewMatrix);

    // Ground discs and waterfall panels.
    bool UpdateWaterfall();
    bool UpdateSpinningDisc();
    bool UpdateCrossfadeDisc();
    void RenderWaterfall(const Matrix& viewMatrix);
    void RenderGroundDisc(const Matrix& viewMatrix);
    void RenderCrossfadeDisc(const Matrix& viewMatrix);

    // The screen streak and the element steppers.
    bool UpdateTextureStep();
    bool UpdateScreenStreak();
    bool UpdateHaloSteps();
    void RenderScreenStreak(const Matrix& viewMatrix);

    // Rising motes.
    bool UpdateRisingMotes();
    void RenderRisingMotes(const Matrix& viewMatrix);

    // Beam anchors: their draw starts effects on a target, queued until the draw pass is over.
    bool UpdateBeamAnchor();
    void RenderBeamAnchor(const Matrix& viewMatrix);

    // Wandering spark pairs and falling glows.
    bool UpdateWanderingSparkPair();
    bool UpdateRoamingSparkPair();
    bool UpdateFallingGlows();
    void RenderSparkPairSquares(const Matrix& viewMatrix);
    void RenderGlowSquareWithHalo(const Matrix& viewMatrix);

    // Tilted slivers, tile paths and scrolling bands.
    bool UpdateTiltedSliver();
    bool UpdateTiltedBlade();
    bool UpdateTileRay();
    bool UpdateBentTileStreams();
    bool UpdateScrollingBand();
    void RenderTiltedSliver(const Matrix& viewMatrix);
    void RenderTiltedBlade(const Matrix& viewMatrix);
    void RenderTileRay(const Matrix& viewMatrix);
    void RenderBentTileStreams(const Matrix& viewMatrix);
    void RenderCurvedBand(const Matrix& viewMatrix);
    // values[1] counts through the texture table, one texture per step.
    void TextureCounterStep(PrimElement& e) const;
    // A tile of the element's size and colour at a centre, its corners tilted points at the
    // turns from direction t.
    void TiltedTile(int* count, const PrimElement& e, const Vector3d& centre, int t,
                    const int (&turns)[4], PrimRgb colour, const Matrix& viewMatrix);

    // Chevrons, flickers, swirling streaks and anchored glows.
    bool UpdateSwirlingStreaks();
    bool UpdateHoveringFlicker();
    bool UpdateAnchoredGlow();
    bool UpdateFlatChevron();
    bool UpdateTurningPulseSquares();
    void RenderStreakNeedles(const Matrix& viewMatrix);
    void RenderJaggedFacingSquare(const Matrix& viewMatrix);
    void RenderAnchoredFacingRect(const Matrix& viewMatrix);
    void RenderFlatChevron(const Matrix& viewMatrix);

    // Drifting sprite images and element-gated sprites.
    bool UpdateDriftingImages();
    bool UpdateFadingElementSprite();
    bool UpdateOwnerSprite();
    bool UpdateDriftingSprite();
    void RenderDriftingImages(const Matrix& viewMatrix);
    void RenderOutlinedSprite(const Matrix& viewMatrix);
    void RenderElementSprite(const Matrix& viewMatrix);
    void RenderHaloSprite(const Matrix& viewMatrix);

    // What every step and draw of every kind reads comes first, so that a frame over many
    // primitives touches one or two lines of each beyond its routine's own fields.
    CVelEffect* m_owner = nullptr;
    // m_frameCount entries; the textures stay with the texture cache.
    std::unique_ptr<CTexture*[]> m_textures;
    int32_t m_kind = 0;
    int32_t m_frame = 0;
    int32_t m_lifetime = 100;
    int32_t m_frameCount = 1;
    int32_t m_renderFlags = 1;
    uint32_t m_flags = 0;
    uint32_t m_argb = 0xFFFFFFFFu;

    int32_t m_changeApplied = 0;
    int32_t m_variant = 0;
    // Kind 87 has landed and shaken the camera.
    bool m_landed = false;
    int32_t m_reachedTarget = 0;
    int32_t m_useAlphaSpeedKeys = 0;
    int32_t m_useAlphaKeys = 0;
    int32_t m_useRadiusKeys = 0;
    int32_t m_fadeStarted = 0;
    Matrix m_orientation;
    Matrix m_drawOrientation;
    ZXTurn m_drawZXTurn; // the first two turns of the draw orientation
    int32_t m_pulsePeriod = 0;
    int32_t m_eventPeriod = 0;
    int32_t m_keyIndex = 0;
    int32_t m_animInterval = 4;
    int32_t m_holdUntilFrame = -1;
    int32_t m_fadeStartFrame = -1;
    int32_t m_copyCount = 1;
    int32_t m_colorHoldCount = 0;
    int32_t m_changeFrame = -1;
    int32_t m_bounceSound = 0;
    int32_t m_colorHoldFrames = 0;
    int32_t m_red = 255, m_green = 255, m_blue = 255;
    int32_t m_redSpeed = 0, m_greenSpeed = 0, m_blueSpeed = 0;
    uint8_t m_loopAnim = 1;
    std::vector<float> m_keyFrames;
    std::vector<float> m_keyValues;
    std::vector<float> m_keyValues2;
    std::vector<float> m_keyValues3;
    float m_segmentAngle = 36.0f;
    Vector3d m_spinAxis;
    float m_nextSpeed = kPrimUnset, m_nextSpeedAccel = kPrimUnset;
    Vector3d m_nextVelocity;
    Vector3d m_nextAccel;
    float m_speed = 0.0f;
    float m_speedAccel = 0.0f;
    float m_nextWidthAccel = kPrimUnset, m_nextWidthSpeed = kPrimUnset;
    float m_nextHeightSpeed = kPrimUnset, m_nextHeightAccel = kPrimUnset;
    float m_alphaMax = 254.0f;
    float m_alphaMin = 0.0f;
    float m_texV0 = 0.0f, m_texV1 = 1.0f;
    float m_vertSpeed = 0.0f;
    float m_vertAccel = 0.0f;
    float m_bottomRadius = 0.0f, m_topRadius = 0.0f;
    float m_bottomRadiusSpeed = 0.0f, m_topRadiusSpeed = 0.0f;
    float m_bottomRadiusAccel = 0.0f, m_topRadiusAccel = 0.0f;
    float m_angleY = 0.0f, m_angleX = 0.0f, m_angleZ = 0.0f;
    float m_scale = 1.0f;
    float m_scaleSpeed = 0.0f, m_scaleAccel = 0.0f;
    float m_alpha = 254.0f;
    float m_alphaSpeed = 0.0f;
    float m_fadeSpeedFactor = 1.0f;
    float m_angleYSpeed = 0.0f, m_angleXSpeed = 0.0f, m_angleZSpeed = 0.0f;
    float m_angleYAccel = 0.0f, m_angleXAccel = 0.0f, m_angleZAccel = 0.0f;
    float m_radius = 0.0f;
    float m_radiusSpeed = 0.0f, m_radiusAccel = 0.0f;
    float m_width = 0.0f;
    float m_widthSpeed = 0.0f, m_widthAccel = 0.0f;
    float m_height = 0.0f;
    float m_heightSpeed = 0.0f, m_heightAccel = 0.0f;
    float m_heightMax = 100.0f;
    Vector3d m_velocity;
    Vector3d m_origin;
    Vector3d m_offset;
    Vector3d m_ownerOffset;
    Vector3d m_drift;
    Vector3d m_accel;
    Vector3d m_corners[4];
    PrimElement m_elements[kElementCount];
    PrimRecords<PrimCopy, 8> m_copies;
    PrimRecords<PrimPoly, 16> m_polys;

private:
    // Files one screen-space triangle of records filled by the caller: depth 1e-6, rhw
    // 0.999999.
    void FileScreenRecord(PrimPoly& record, uint32_t flags);
    // Red wraps round 0-255; green and blue stop at its ends.
    void KeepColourInRange();
    // The pending speeds and accelerations that are set replace the current ones.
    void ApplyPendingSpeeds();
    // Roll from the facing with flag 0x20, then the three closing steps of the sprite kinds.
    bool CloseSpriteStep();
    // Random turns and drift of the sprite flights; fixed = kind 21.
    bool SpriteFlight(bool fixed);
    bool Billboard(bool fixed);
    void StepWanderPairs(PrimElement& e);
    bool Cylinder(bool hidden);
    // One quad of the corners in order with the default texture coordinates.
    void FileLook(int* count, int16_t alpha, const Vector3d (&c)[4], const Matrix& viewMatrix,
                  int blend, int8_t texture, uint8_t absolute, uint8_t red, uint8_t green,
                  uint8_t blue, uint8_t onTop);
    // A square standing in the vertical plane of direction plane, its corners at the turns.
    void UprightSquare(int* count, const PrimElement& e, const int (&turns)[4], int plane,
                       uint8_t red, uint8_t green, uint8_t blue, const Matrix& viewMatrix);
    // A closed band of sides quads joining the cross-section circles of radius q around from
    // and to, in the vertical plane of direction f, lowered by drop; absolute corners.
    void TubeBand(int* count, const Vector3d& from, const Vector3d& to, float q, int f, float drop,
                  int sides, int16_t alpha, int blend, uint8_t red, uint8_t green, uint8_t blue,
                  uint8_t onTop, const Matrix& viewMatrix);
    // A band of sides quads between two horizontal circles, starting at the element's heading.
    void CircleBand(int* count, const PrimElement& e, const Vector3d& first, float firstRadius,
                    const Vector3d& second, float secondRadius, int sides, uint8_t red,
                    uint8_t green, uint8_t blue, const Matrix& viewMatrix);
    // The ghost copies with their cuts, each copy once element 0 has flown far enough.
    void GhostCopies(int cut1, int cut2);
    // Kinds 122 and 125: a missile that seeks its target actor.
    bool HomingTile(bool veering);
    // Kinds 119 and 126: a flyer to the target point, fading by fade, raised by raise to cap.
    bool HomingFlight(int fade, int raise, int cap);
    // Kinds 42 and 97: a thrown flyer; the dropper starts an effect every fourth step.
    bool ThrownFlight(bool dropsEffects);
    // The camera-facing unit square (corners at 45, 135, 225, 315), and the corners of the
    // facing square of size s at point p (relative) from it.
    void FacingUnit(Vector3d (&unit)[4]) const;
    // The unit square with each coordinate's four corners side by side, for a quad run.
    QuadCorners FacingUnitCorners() const;
    static void FacingSquareAt(const Vector3d& p, float s, const Vector3d (&unit)[4],
                               Vector3d (&c)[4]);
    // The three-sided tube of radius r around the segment from n to f, its ring points lifted;
    // farFirst orders each quad from the far ring (Nj, Fj, Fj-1, Nj-1). A random colour other
    // than kFixedColour draws each quad's green and red from the generator.
    enum TubeColour { kFixedColour, kSparkColour, kWaveColour };
    void TubeSegment(int* count, const Vector3d& n, const Vector3d& f, float r, float lift,
                     bool farFirst, int16_t alpha, PrimRgb colour, const Matrix& viewMatrix,
                     TubeColour random = kFixedColour);
    // The element's four ring sprites at the scale, their alphas held to the ceiling; writes
    // the ring points' x and z.
    void OrbitSpritePass(int* count, PrimElement& e, float scale, PrimRgb colour, int alphaCeiling,
                         const Matrix& viewMatrix);
    // One halo layer of the size at the corner angles (scaled), shifted by values[0], turned by
    // the camera and lifted.
    void HaloLayer(int* count, const PrimElement& e, float size, const int (&angles)[4],
                   float scale, float lift, int16_t alpha, int blend, PrimRgb colour,
                   const Matrix& viewMatrix);
    // One quad of relative corners laid out in the horizontal plane, turned by the camera.
    void FileFacing(int* count, int16_t alpha, Vector3d (&c)[4], int blend, int8_t texture,
                    uint8_t red, uint8_t green, uint8_t blue, const Matrix& viewMatrix);
    // One quad of the element's alpha in relative corners.
    void FileLooked(int* count, const PrimElement& e, const Vector3d (&c)[4], uint8_t red,
                    uint8_t green, uint8_t blue, int blend, uint8_t onTop,
                    const Matrix& viewMatrix);
    // The pulsing size of a camera-facing element square.
    static float PulseSize(const PrimElement& e);
    // The unturned corners of the element's camera-facing rectangle of size w, by its shape.
    static void RectShape(const PrimElement& e, float w, Vector3d (&c)[4]);
    // The camera-facing corners of a square turned by the camera angles of elements 0 and 1.
    void FaceCamera(Vector3d (&corners)[4]) const;
};
