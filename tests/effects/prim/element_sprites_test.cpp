// The element-driven sprite kinds: alpha ramps and wandering offsets over steps, and the sprite
// quads they queue, with sprites and actions from the sprite writers.
#include <gtest/gtest.h>

#include <vector>

#include "files/action.h"
#include "files/sprite.h"
#include "render/device/fog.h"
#include "render/device/sprite_resource_seams.h"
#include "support/prim_scripted_test.h"
#include "support/sprite_writers.h"

namespace {

// Checks the element-driven sprite kinds in two ways: by calling their update methods directly and
// reading alpha and offsets, and by rendering them and inspecting the queued quads. The fixture
// writes a tiny sprite and action file in memory, loads both and hands them to primitives made by
// Sprite. DrawSprites clears the renderer's lists, draws once and returns the total queued, after
// which Image and Glow look up single quads in two of those lists. The number of actions must stay
// above 11, because one test puts the owner on action 11.
constexpr int kActions = 12;

class ElementSpritesTest : public PrimScriptedTest {
protected:
    void SetUp() override {
        PrimScriptedTest::SetUp();
        if (!g_renderer)
            return;
        InstallSpriteResourceSeams();
        SpriteFixture sprite;
        SpriteFrameFixture frame;
        frame.width = frame.height = 8;
        // All 64 pixels use palette entry 1, whose colour bytes are 4 to 6. Making it white leaves
        // the vertex colour as the only tint.
        frame.indexes.assign(64, 1);
        sprite.paletteFrames.push_back(frame);
        sprite.palette[4] = sprite.palette[5] = sprite.palette[6] = 255;
        // Action n's layer has the colour (n, 20, 30, 200).
        ActionFixture action;
        for (int n = 0; n < kActions; ++n) {
            ActionFrameFixture motion;
            ActionLayerFixture layer;
            layer.x = layer.y = -4;
            layer.width = layer.height = 8;
            // The red channel carries the action number, so a quad's diffuse colour tells which
            // action was drawn; 20 and 30 appear there as 0x14 and 0x1E.
            layer.color = {uint8_t(n), 20, 30, 200};
            motion.layers.push_back(layer);
            action.actions.push_back({motion});
        }
        const std::vector<uint8_t> s = WriteSprite(sprite), a = WriteAction(action);
        ASSERT_TRUE(m_spr.LoadFromBuffer("effect.spr", s.data(), s.size()));
        ASSERT_TRUE(m_act.LoadFromBuffer("effect.act", a.data(), a.size()));
    }
    void TearDown() override {
        // The base's world would delete the primitives after this fixture's sprite has gone.
        m_world.EndWorld();
        if (g_renderer)
            g_renderer->ClearSpriteCache();
        PrimScriptedTest::TearDown();
    }
    // Makes a primitive with the fixture's sprite, action, copy count, alpha and lifetime. They
    // are all in place before InitSpriteCopies sets up the copies, so a test that wants another
    // copy count has to pass it in instead of changing it later.
    CEffectPrim* Sprite(int kind, int copies = 1) {
        CEffectPrim* prim = Make(kind);
        prim->SetSpriteRes(&m_spr);
        prim->SetActRes(&m_act);
        prim->m_copyCount = copies;
        prim->m_alpha = 100.0f;
        prim->m_lifetime = 200;
        prim->InitSpriteCopies();
        return prim;
    }
    // Counts the quads over four lists, so a quad that moves to a different blend list still
    // counts. Clearing the lists first means pointers taken from Image or Glow belong to the
    // latest draw only and must be used before the next one.
    size_t DrawSprites(CEffectPrim* prim) {
        g_renderer->ResetLists();
        prim->Render(g_identityMatrix);
        return g_renderer->m_alphaDepthWriteList.size() + g_renderer->m_customBlendList.size() +
               g_renderer->m_alphaList.size() + g_renderer->m_additiveList.size();
    }
    static const TLVertex* Image(size_t i) {
        return g_renderer->m_alphaDepthWriteList[i].poly->vertices;
    }
    static const TLVertex* Glow(size_t i) { return g_renderer->m_customBlendList[i]->vertices; }

    CSprRes m_spr;
    CActRes m_act;
};

// The alpha belongs to the whole primitive, but each active element adds 1 to it per update. One
// element needs ten updates to reach the ceiling of 10 and two need five; a further update leaves
// it there.
TEST_F(ElementSpritesTest, DriftingImagesRampTheAlphaOncePerActiveElement) {
    for (int active : {1, 2}) {
        SCOPED_TRACE(active);
        CEffectPrim* prim = Sprite(152);
        prim->m_alpha = 0.0f;
        for (int i = 1; i < active; ++i)
            prim->m_elements[i].state = 1;
        for (int step = 0; step < 10 / active; ++step)
            prim->UpdateDriftingImages();
        EXPECT_FLOAT_EQ(prim->m_alpha, 10.0f);
        prim->UpdateDriftingImages();
        EXPECT_FLOAT_EQ(prim->m_alpha, 10.0f);
    }
    CEffectPrim* strong = Sprite(152);
    strong->m_alpha = 98.0f;
    // Mode 2 raises the ceiling, so 98 stops at 100. At frame 171 of a lifetime of 200 the fade
    // has begun and takes 3 per update.
    strong->m_elements[0].modes[0] = 2;
    strong->UpdateDriftingImages();
    EXPECT_FLOAT_EQ(strong->m_alpha, 100.0f);
    strong->m_elements[0].frame = 171;
    strong->UpdateDriftingImages();
    EXPECT_FLOAT_EQ(strong->m_alpha, 97.0f);
}

// values[0] to values[5] are wandering angles and values[6] to values[11] their goals. An angle
// moves 2 degrees per update, and once it reaches or passes its goal a new goal is drawn.
TEST_F(ElementSpritesTest, DriftingImagesWanderAndDrift) {
    CEffectPrim* prim = Sprite(152);
    PrimElement& e = prim->m_elements[0];
    e.values[0] = 100.0f;
    e.values[6] = 103.0f;
    e.values[1] = 1.0f; // falls below 0 and wraps
    e.values[7] = 1.0f;
    for (int i = 2; i < 6; ++i) {
        e.values[i] = 100.0f;
        e.values[i + 6] = 200.0f;
    }
    e.radius = 2.0f;
    // Two draws are enough. In the first update angle 1 goes from 1 to -1, wraps to 359 and takes
    // 90 as its new goal; in the second, angle 0 passes 103 and takes 250. The other angles are
    // still far from 200.
    Script({90, 250});
    prim->UpdateDriftingImages();
    EXPECT_FLOAT_EQ(e.values[0], 102.0f);
    EXPECT_FLOAT_EQ(e.values[6], 103.0f);
    EXPECT_FLOAT_EQ(e.values[1], 359.0f);
    EXPECT_FLOAT_EQ(e.values[7], 90.0f);
    // The offset is the radius times the cosine of one angle and the sine of the next, using the
    // angles as they stand after the move.
    EXPECT_NEAR(e.vel.x, 2.0f * g_cosTable[102], 1e-5);
    EXPECT_NEAR(e.vel.y, 2.0f * g_sinTable[359], 1e-5);
    prim->UpdateDriftingImages();
    EXPECT_FLOAT_EQ(e.values[0], 104.0f);
    EXPECT_FLOAT_EQ(e.values[6], 250.0f);
}

TEST_F(ElementSpritesTest, DriftingImagesDrawThreeImagesAndGlowsPerLayerAndCopy) {
    CEffectPrim* prim = Sprite(152, 3);
    prim->m_elements[1].state = 1;
    // Three images and three glows for each of 3 copies and 2 active elements make 36 quads, half
    // of them images. Switching one element off halves that.
    ASSERT_EQ(DrawSprites(prim), 36u);
    ASSERT_EQ(g_renderer->m_alphaDepthWriteList.size(), 18u);
    PrimElement& e = prim->m_elements[0];
    e.vel = {10, -5, 0};
    e.pos = {-10, 0, 0};
    prim->m_elements[1].state = 0;
    ASSERT_EQ(DrawSprites(prim), 18u);
    const TLVertex* image1 = Image(0);
    EXPECT_EQ(image1[0].diffuse, 100u << 24 | 0x00141Eu);
    EXPECT_EQ(Image(1)[0].diffuse >> 24, 50u); // image 2 at half the alpha
    EXPECT_EQ(Glow(0)[0].diffuse, 100u << 24 | 0x64FF64u);
    // Image 1 moved by (10, -5); its glow 2 pixels larger on every side.
    EXPECT_NEAR(Glow(0)[0].x, image1[0].x - 2, 1e-3);
    EXPECT_NEAR(Glow(0)[0].y, image1[0].y - 2, 1e-3);
    // vel shifts image 1 and pos shifts image 2, so with 10 and -10 they lie 20 pixels apart.
    // Image 3 has no vertical shift here and shows the -5 on its own.
    EXPECT_NEAR(image1[0].x, Image(1)[0].x + 20, 1e-3);
    EXPECT_NEAR(image1[0].y, Image(2)[0].y - 5, 1e-3);
    // The edge depths use the renderer's sprite depth slope, the glows just in front.
    float sx, sy, rhw;
    g_renderer->ProjectPoint(Vector3d{0, 0, 100}, g_identityMatrix, sx, sy, rhw);
    for (float slope : {0.16f, 0.5f}) {
        const float saved = g_billboardDepthSlope;
        // The slope is a renderer global, so it is put back right after the draw and before the
        // checks.
        g_billboardDepthSlope = slope;
        DrawSprites(prim);
        g_billboardDepthSlope = saved;
        const auto want = [&](const TLVertex& v, float bias) {
            // Expected depth of a vertex: its distance below the projected centre times the slope,
            // added to the copy's depth of 100, then inverted. The 0.5 takes out the half-pixel
            // shift of the vertices. Glows get twice the images' bias.
            return 1.0f / ((v.y - 0.5f - sy) * slope + 100.0f) + bias;
        };
        EXPECT_NEAR(Image(0)[0].rhw, want(Image(0)[0], 0.0001f), 1e-7);
        EXPECT_NEAR(Image(0)[2].rhw, want(Image(0)[2], 0.0001f), 1e-7);
        EXPECT_NEAR(Glow(0)[2].rhw, want(Glow(0)[2], 0.0002f), 1e-7);
    }
    // A layer wholly left of the screen is skipped, whatever its offset.
    prim->m_copies[0].pos = {-1000, 0, 100};
    prim->m_copies[1].pos = prim->m_copies[2].pos = prim->m_copies[0].pos;
    e.vel = {5000, 0, 0};
    EXPECT_EQ(DrawSprites(prim), 0u);
}

// Each active element moves the shared alpha by 5 per update, and the 60 further updates are more
// than the 30 that one element needs to reach the ceiling of 150. Moving the active elements to
// frame 150 of 200 starts the fall.
TEST_F(ElementSpritesTest, FadingSpriteClimbsHoldsAndFalls) {
    for (int active : {1, 2}) {
        SCOPED_TRACE(active);
        CEffectPrim* prim = Sprite(153);
        prim->m_alpha = 0.0f;
        prim->m_elements[1].state = uint8_t(active == 2);
        prim->UpdateFadingElementSprite();
        EXPECT_FLOAT_EQ(prim->m_alpha, 5.0f * float(active));
        for (int i = 0; i < 60; ++i)
            prim->UpdateFadingElementSprite();
        EXPECT_FLOAT_EQ(prim->m_alpha, 150.0f);
        for (PrimElement& e : prim->m_elements)
            e.frame = e.state ? 150 : 0;
        prim->UpdateFadingElementSprite();
        EXPECT_FLOAT_EQ(prim->m_alpha, 150.0f - 5.0f * float(active));
    }
}

// The image and its additive outline land in different lists. Setting modes[2] moves the image
// into the additive list as well, so the total stays at two, and an alpha of 0 queues nothing.
TEST_F(ElementSpritesTest, OutlinedSpriteDrawsItsOutlineOnePixelWider) {
    CEffectPrim* prim = Sprite(153);
    ASSERT_EQ(DrawSprites(prim), 2u);
    const TLVertex* image = Image(0);
    const TLVertex* outline = Glow(0);
    EXPECT_EQ(image[0].diffuse, 100u << 24 | 0x00141Eu);
    EXPECT_NEAR(outline[0].x, image[0].x - 1, 1e-3);
    EXPECT_NEAR(outline[3].y, image[3].y + 1, 1e-3);
    // Mode 1 draws the first quad additive too.
    prim->m_elements[0].modes[2] = 1;
    ASSERT_EQ(DrawSprites(prim), 2u);
    EXPECT_EQ(g_renderer->m_customBlendList.size(), 2u);
    prim->m_alpha = 0.0f;
    EXPECT_EQ(DrawSprites(prim), 0u);
}

TEST_F(ElementSpritesTest, OwnerSpriteTakesTheOwnersActionAndLayerColours) {
    CEffectPrim* prim = Sprite(168);
    m_world.m_owner->m_curAction = 11;
    m_world.m_owner->m_pos = {0, 0, 100};
    prim->m_alpha = 0.0f;
    prim->UpdateOwnerSprite();
    // Action 11 of the owner becomes 3, the remainder after dividing by 8. The red channel of the
    // drawn quad confirms it, and its alpha of 200 comes from the layer and not from the
    // primitive.
    EXPECT_EQ(prim->m_curAction, 3);
    EXPECT_FLOAT_EQ(prim->m_alpha, prim->m_alphaMax); // 255, then the alpha step's cap
    prim->m_renderFlags = 0x101;
    ASSERT_EQ(DrawSprites(prim), 1u);
    EXPECT_EQ(Image(0)[0].diffuse, 200u << 24 | 0x03141Eu);
}

TEST_F(ElementSpritesTest, HaloSpriteDrawsAtEveryElementPoint) {
    CEffectPrim* prim = Sprite(167, 2);
    // Four elements, whatever their state: the sprite and its halo at each point per copy.
    ASSERT_EQ(DrawSprites(prim), 16u);
    prim->m_elements[2].pos = {3, 0, 0};
    DrawSprites(prim);
    // Quads are queued element by element, with copies inside: two elements times 2 copies times 2
    // quads put element 2 at index 8.
    EXPECT_GT(Glow(8)[0].x, Glow(0)[0].x + 1);
    struct Case {
        uint32_t flags;
        int type;
        uint32_t main, halo;
    } cases[] = {{0, 0, 0, 0},
                 {0x200, 0, 170u << 24 | 0x00141E, 100u << 24 | 0x003737},
                 {0x200, 1, 170u << 24 | 0x3737FF, 100u << 24 | 0x3737FF},
                 {0x200, 2, 0, 0}};
    // A colour of 0 in the table means that the quad keeps its copy's own colour. Fixed colours
    // need the 0x200 flag and type 0 or 1; type 2 falls back even with the flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CEffectPrim* one = Sprite(167);
        one->m_flags = c.flags;
        for (PrimElement& e : one->m_elements)
            e.modes[0] = uint8_t(c.type);
        ASSERT_EQ(DrawSprites(one), 8u);
        const uint32_t copy = one->m_copies[0].argb;
        EXPECT_EQ(Glow(0)[0].diffuse, c.main ? c.main : copy);
        EXPECT_EQ(Glow(1)[0].diffuse, c.halo ? c.halo : copy);
        EXPECT_NEAR(Glow(1)[0].x, Glow(0)[0].x - 4, 1e-3);
    }
}

TEST_F(ElementSpritesTest, DriftingSpriteMovesItsPointsAndFliesLikeASpark) {
    CEffectPrim* prim = Sprite(167);
    PrimElement& e = prim->m_elements[0];
    e.heading = 90;
    e.values[0] = 3.0f;
    prim->m_elements[1].values[0] = 3.0f; // idle: stays
    EXPECT_TRUE(prim->UpdateDriftingSprite());
    // values[0] is the distance per update along the heading, so 3 at 90 degrees goes entirely
    // into z.
    EXPECT_NEAR(e.pos.z, 3.0f, 1e-5);
    EXPECT_FLOAT_EQ(prim->m_elements[1].pos.x, 0.0f);
}

} // namespace
