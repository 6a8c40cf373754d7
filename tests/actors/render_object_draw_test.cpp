// Render objects drawn on the offscreen device and read back.

#include "actor_scene.h"

#include "common/random.h"
#include "files/sprite.h"
#include "files/sprite_seams.h"
#include "render/device/fog.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "support/sprite_readback.h"

namespace {

// Small sprites and action files are built from fixtures, hung on render objects and drawn through
// a fixed camera, and single pixels are read back to see what was inked. MakeBody gives an object
// its sprite and action, Draw passes it to the renderer, and Rgb prepares the pixel for
// comparison. Where a pixel says too little, LayerQuad works out a layer's box or the renderer's
// lists are read directly. The billboard slopes, the random source and the sprite seams are
// global, so TearDown resets them after each test.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;

// Passed to SetRandSource, it makes the shake's random numbers constant, so the displaced box can
// be predicted.
int ScriptedTwenty() {
    return 20;
}

class RenderObjectDrawTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        if (!StartSpriteReadback())
            GTEST_SKIP() << "no OpenGL context";
        // The camera 100 units before the origin, looking along +z.
        m_viewMatrix.MakeTranslation(0.0f, 0.0f, 100.0f);
        // The slopes a camera at 45 degrees sets on a screen of 480 lines: on the small test
        // screen the screen size's own would lean a sprite this near far out of its plane.
        m_savedSlopes[0] = g_billboardDepthSlope;
        m_savedSlopes[1] = g_billboardDepthSlope2;
        // Both globals must be saved before this line overwrites them, or TearDown would carry the
        // test's slopes into later tests.
        g_billboardDepthSlope = g_billboardDepthSlope2 = g_billboardDepthBase;
    }
    // Runs even when a fatal assertion has ended the test body early, so a test need not undo its
    // own changes to the globals.
    void TearDown() override {
        g_billboardDepthSlope = m_savedSlopes[0];
        g_billboardDepthSlope2 = m_savedSlopes[1];
        EndSpriteReadback();
        SetRandSource(nullptr);
        ActorSceneTest::TearDown();
        SetSpriteResourceSeams(SpriteResourceSeams{});
    }
    // A fatal assertion returns from Draw alone; the calling test still goes on to its pixel
    // checks.
    void Draw(std::initializer_list<CRenderObject*> objects) {
        ASSERT_TRUE(DrawObjects(objects, m_viewMatrix));
    }
    // Drops the top byte, so the expected colours do not depend on the alpha that the device reads
    // back.
    static uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }
    // The screen box of layer 0 of an object's current frame.
    SpriteQuad LayerQuad(CRenderObject& o) {
        const ActMotion& m = o.GetActRes()->GetMotion(o.m_curAction, o.m_curMotion);
        const ActLayer& layer = m.layers[0];
        const SprFrame* image = o.GetSpriteRes()->GetFrame(layer.spriteType, layer.spriteIndex);
        float x = 0, y = 0, rhw = 0;
        // ComputeSpriteRect needs the anchor twice: projected to the screen for the box's place,
        // and in view space for the depth of its edges.
        g_renderer->ProjectPoint(o.m_pos, m_viewMatrix, x, y, rhw);
        Vector3d vp;
        vp.Transform(o.m_pos, m_viewMatrix);
        SpriteQuad q;
        SpriteBox b;
        // This has to be EXPECT and not ASSERT, since a fatal assertion cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(o.ComputeSpriteRect(0, 0, o.m_screenScale, layer, x, y, vp, 0, image, q, b, 0,
                                        0, false));
        return q;
    }
    // A body of one 8 x 8 layer centred on the anchor.
    void MakeBody(CRenderObject& o, const std::string& base, std::vector<uint32_t> colours,
                  ActionLayerFixture layer = {}) {
        o.SetSpriteRes(PutColourSprite(base, 8, std::move(colours)));
        // A zero offset counts as not given and becomes -4, which spreads the 8 pixels from -4 to
        // +4 about the anchor. A layer that really needs offset 0 cannot be made with this helper.
        layer.x = layer.x ? layer.x : -4;
        layer.y = layer.y ? layer.y : -4;
        // Type 1 picks from the true-colour images, whatever type the caller's layer had.
        layer.spriteType = 1;
        o.SetActRes(PutAction(base, Actions(8, 1, layer)));
    }

    Matrix m_viewMatrix;
    float m_savedSlopes[2] = {};
};

TEST_F(RenderObjectDrawTest, ATrueColourLayerInksItsBoxAndNothingElse) {
    CRenderObject o;
    MakeBody(o, "red", {kRed});
    Draw({&o});
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0xFF0000u);
    EXPECT_EQ(Rgb(ReadTestPixel(1, 1)), 0u);
    o.m_isVisible = 0;
    // The second picture must not keep the first one's red, so this also relies on each Draw
    // starting from a cleared screen.
    Draw({&o});
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0u);
}

TEST_F(RenderObjectDrawTest, PaletteImagesTakeTheSpritesPaletteOrTheNamedOne) {
    SpriteFixture spr;
    SpriteFrameFixture frame;
    frame.width = frame.height = 32;
    // Every pixel holds index 1, so the colour read back is exactly palette entry 1.
    frame.indexes.assign(32 * 32, 1);
    spr.paletteFrames = {frame};
    // An entry takes four bytes, so entry 1 starts at byte 4 with red, then green and blue.
    spr.palette[4] = 0;
    spr.palette[5] = 255; // entry 1 green
    spr.palette[6] = 0;
    PutFile("data/sprite/pal.spr", WriteSprite(spr));
    std::array<uint8_t, 1024> blue{};
    blue[6] = 255; // entry 1 blue
    PutFile("data/palette/blue.pal", WritePalette(blue));
    CRenderObject o;
    o.SetSpriteRes(dynamic_cast<CSprRes*>(GetResMgr().GetRes("pal.spr")));
    ActionLayerFixture layer;
    layer.x = layer.y = -16;
    o.SetActRes(PutAction("pal", Actions(8, 1, layer)));
    Draw({&o});
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0x00FF00u);
    o.m_palName = "blue.pal";
    // The sprite is the same as in the first draw; an image kept with the sprite's own palette
    // would still show green here.
    o.m_usePalName = 1;
    Draw({&o});
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0x0000FFu);
}

TEST_F(RenderObjectDrawTest, MirroredAndRotatedLayersAreDrawnReversed) {
    // Left half red, right half blue; top half of the second image red, bottom blue.
    SpriteFixture spr;
    SpriteFrameFixture lr, tb;
    lr.width = lr.height = tb.width = tb.height = 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            lr.pixels.push_back(x < 16 ? kRed : kBlue);
            tb.pixels.push_back(y < 16 ? kRed : kBlue);
        }
    spr.colourFrames = {lr, tb};
    PutFile("data/sprite/halves.spr", WriteSprite(spr));
    struct Row {
        int image, mirror, angle;
        int x, y;
        uint32_t expected;
    };
    // The 32-pixel images are centred on (32, 32), so (24, 32) lies in the left half and (32, 24)
    // in the top half. Mirroring or a turn of 180 degrees brings the opposite colour there.
    const Row rows[] = {
        {0, 0, 0, 24, 32, 0xFF0000u},
        {0, 1, 0, 24, 32, 0x0000FFu},
        {1, 0, 0, 32, 24, 0xFF0000u},
        {1, 0, 180, 32, 24, 0x0000FFu},
    };
    for (const Row& r : rows) {
        CRenderObject o;
        o.SetSpriteRes(dynamic_cast<CSprRes*>(GetResMgr().GetRes("halves.spr")));
        ActionLayerFixture layer;
        layer.x = layer.y = -16;
        layer.spriteType = 1;
        layer.spriteIndex = r.image;
        layer.mirror = r.mirror;
        layer.angle = r.angle;
        // The row's index goes into the name, so no row can be given the action made for another.
        o.SetActRes(PutAction("halves" + std::to_string(&r - rows), Actions(8, 1, layer)));
        Draw({&o});
        EXPECT_EQ(Rgb(ReadTestPixel(r.x, r.y)), r.expected) << (&r - rows);
    }
}

TEST_F(RenderObjectDrawTest, ALayerNamingNoImageIsSkipped) {
    CRenderObject o;
    ActionLayerFixture layer;
    // The sprite has a single image, so index 5 points past the end.
    layer.spriteIndex = 5;
    MakeBody(o, "none", {kRed}, layer);
    o.m_isPickable = 1;
    Draw({&o});
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0u);
    // The object is still projected to the screen although none of its layers was drawn.
    EXPECT_EQ(o.m_screenX, 32);
}

TEST_F(RenderObjectDrawTest, TheShadowLiesOnTheGroundUnderTheObject) {
    PutShadow();
    CRenderObject o; // no body of its own
    o.m_hasShadow = 1;
    Draw({&o});
    const uint32_t grey = Rgb(ReadTestPixel(32, 32));
    EXPECT_GT(grey & 0xFF, 0x80u) << std::hex << grey;
    // Multiplying the low byte by 0x010101 repeats it in all three channels: 0xA0 gives 0xA0A0A0.
    // Equality therefore means a neutral grey.
    EXPECT_EQ(grey, (grey & 0xFF) * 0x010101u) << std::hex << grey;
    o.m_shadowZoom = 0.0f;
    Draw({&o});
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0u);
}

// The camera's step sets the standing and lying slopes by its pitch; a layer's top and bottom
// take their depths from them, so the same sprite leans otherwise under another pitch.
TEST_F(RenderObjectDrawTest, LayersTakeTheCamerasDepthSlopes) {
    CRenderObject o;
    MakeBody(o, "slope", {kRed}, ActionLayerFixture{});
    float x = 0, y0 = 0, rhw = 0;
    g_renderer->ProjectPoint(o.m_pos, m_viewMatrix, x, y0, rhw);
    Vector3d vp;
    vp.Transform(o.m_pos, m_viewMatrix);
    float spans[2] = {};
    const int pitches[2] = {-30, -60};
    for (int i = 0; i < 2; ++i) {
        // Value and target are set together so that Smooth has no distance left to ease over and
        // works at exactly this pitch.
        m_view.m_latitude = m_view.m_latitudeTarget = float(pitches[i]);
        m_view.Smooth();
        const float r = g_renderer->m_yRatio;
        const float s = GetSin(-pitches[i]), c = GetCos(-pitches[i]);
        // The standing slope follows the tangent of the pitch and the lying slope its inverse:
        // before the division by r, about 0.092 and 0.277 at 30 degrees, and the other way round
        // at 60.
        ASSERT_FLOAT_EQ(g_billboardDepthSlope, 0.16f * (s / c) / r);
        ASSERT_FLOAT_EQ(g_billboardDepthSlope2, 0.16f * (c / s) / r);
        o.m_isLieOnGround = 0;
        SpriteQuad q = LayerQuad(o);
        // For a standing sprite an edge above the anchor has a negative offset, hence a smaller
        // depth and a larger 1/w: its top leans toward the camera.
        const auto stand = [&](float edge) {
            return 1.0f / ((edge - y0) * g_billboardDepthSlope + vp.z);
        };
        // Taking the difference of the edges cancels any shift applied equally to both.
        EXPECT_NEAR(q.topRhw - q.bottomRhw, stand(q.top) - stand(q.bottom), 1e-7f) << pitches[i];
        spans[i] = q.topRhw - q.bottomRhw;
        o.m_isLieOnGround = 1;
        q = LayerQuad(o);
        // The sign is reversed for a lying sprite, whose upper edge is farther away than its lower
        // one.
        const auto lie = [&](float edge) {
            return 1.0f / (vp.z - (edge - y0) * g_billboardDepthSlope2);
        };
        EXPECT_NEAR(q.topRhw - q.bottomRhw, lie(q.top) - lie(q.bottom), 1e-7f) << pitches[i];
    }
    // The standing slopes differ by tan 60 / tan 30 = 3, so a factor of 1.5 leaves a wide margin.
    EXPECT_GT(spans[1], spans[0] * 1.5f) << "a steeper camera leans a standing sprite more";
}

TEST_F(RenderObjectDrawTest, OfTwoOverlappingObjectsTheNearerWins) {
    CRenderObject nearer, farther;
    MakeBody(nearer, "near", {kRed});
    MakeBody(farther, "far", {kBlue});
    // With the camera 100 units back, the depths become 90 and 110.
    nearer.m_pos.Set(0, 0, -10);
    farther.m_pos.Set(0, 0, 10);
    Draw({&nearer, &farther});
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0xFF0000u);
    // Drawn in the opposite order as well, so the result cannot come from the order of submission.
    Draw({&farther, &nearer});
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0xFF0000u);
}

TEST_F(RenderObjectDrawTest, AdditiveLayersAddToWhatLiesBehind) {
    CRenderObject front, back;
    MakeBody(front, "front", {kRed});
    MakeBody(back, "back", {kBlue});
    front.m_pos.Set(0, 0, -10);
    front.m_displayFlags = 0x1;
    Draw({&back, &front});
    // Red added to blue gives 0xFF00FF; ordinary blending of the opaque red would have hidden the
    // blue.
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0xFF00FFu);
}

TEST_F(RenderObjectDrawTest, RisingCopiesOfAnAdditiveLayerAreFiledAsTranslucent) {
    struct Case {
        uint32_t flags;
        size_t depthWritten, translucent, additive;
    };
    const Case cases[] = {
        {0x200, 5, 0, 0}, // the four copies and the layer in the opaque layer's kind
        {0x201, 0, 4, 1}, // the layer additive, its copies not
    };
    CRenderObject o;
    MakeBody(o, "red", {kRed});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        o.m_displayFlags = c.flags;
        g_renderer->ResetLists();
        // DrawBody only files the polygons, which lets the lists be counted before anything
        // empties them.
        o.DrawBody(m_viewMatrix, 0);
        EXPECT_EQ(g_renderer->m_alphaDepthWriteList.size(), c.depthWritten);
        EXPECT_EQ(g_renderer->m_alphaList.size(), c.translucent);
        EXPECT_EQ(g_renderer->m_customBlendList.size(), c.additive);
        g_renderer->ResetLists();
    }
}

TEST_F(RenderObjectDrawTest, AfterImagesAndShakeInkBesideTheBody) {
    CRenderObject o;
    MakeBody(o, "red", {kRed});
    Draw({&o});
    const SpriteQuad q = LayerQuad(o);
    // Three pixels right of the body's edge: empty for the plain body, which the first check
    // confirms before the effects are tried.
    const int beside = int(q.right) + 3;
    ASSERT_LT(beside, 64);
    EXPECT_EQ(Rgb(ReadTestPixel(beside, 32)), 0u);
    o.m_displayFlags = 0x1000;
    o.m_effectCounter = 4; // displaced by a fifth of the height
    Draw({&o});
    EXPECT_NE(Rgb(ReadTestPixel(beside, 32)), 0u);
    o.m_displayFlags = 0x2000;
    SetRandSource(ScriptedTwenty); // every edge 10 pixels out to the right and down
    Draw({&o});
    EXPECT_EQ(Rgb(ReadTestPixel(beside, 32)), 0xFF0000u);
    // The whole box has moved, not just grown, so the strip inside its old left edge is bare.
    EXPECT_EQ(Rgb(ReadTestPixel(int(q.left) + 2, 32)), 0u);
}

TEST_F(RenderObjectDrawTest, TheOverrideColourReplacesTheLayersUnlessItIsTheNoneValue) {
    CRenderObject o;
    // A white image shows the tint itself as the pixel colour.
    MakeBody(o, "red", {0xFFFFFFFFu});
    o.m_useOverrideColor = 1;
    o.m_overrideColor = 0xFF00FF00u;
    Draw({&o});
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0x00FF00u);
    // This is the none value, also the default of a new object. With m_useOverrideColor still set,
    // the layer falls back to the colour given by SetColor, so opaque pure red cannot serve as an
    // override.
    o.m_overrideColor = 0xFFFF0000u;
    o.SetColor(-1, 0, 0, 255);
    Draw({&o});
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0x0000FFu);
}

} // namespace
