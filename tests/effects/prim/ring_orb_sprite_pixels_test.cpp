// The kinds of the breathing walls, orbs, tubes, discs, motes, sprites, sparks, slivers and
// chevrons set up as their launchers would, stepped, drawn on the offscreen device and read
// back: ink where the shape must be, none where it must not.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "files/action.h"
#include "files/sprite.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture.h"
#include "render/math/trig_tables.h"
#include "support/prim_test_world.h"
#include "support/sprite_writers.h"
#include "support/test_device.h"

namespace {

// Runs a table of primitive kinds through the whole path from launch to pixels. Launch places the
// owner kDepth along z, hands over the texture, sprite and action, and lets the row's setup fill
// the elements. The test then steps the primitive, clears the lists and the frame, has Render file
// the shape and DrawScene draw it, and reads pixels back. The background is black, so ink means a
// pixel with any colour bits set. A last test expects a kind to leave the whole screen black.
constexpr float kDepth = 100.0f;

// The two flags come last and default to false, so a row names them only when it needs them. steps
// is the number of OnProcess calls made before the one frame that is drawn.
struct PixelCase {
    const char* name;
    int kind;
    int steps;
    std::function<void(CEffectPrim&)> setup;
    // A point in world space, projected through the identity view to find the pixel to read. Rows
    // with anywhere set leave it at 0, 0, 0, and it is not used.
    float inkX, inkY, inkZ;
    bool anywhere = false;  // ink somewhere on the screen, the shape being thin or hung
    // Has to go together with anywhere: the ink point is projected through the identity view and
    // not the turned one, so it would name the wrong pixel.
    bool fromAbove = false; // seen looking straight down, for thin flat shapes
};

// Returns the element so that a row can go on filling it. Rows that pass an alpha of 0 run five or
// ten steps before they are drawn.
PrimElement& Active(CEffectPrim& p, int i = 0, int alpha = 200) {
    PrimElement& e = p.m_elements[i];
    e.state = 1;
    e.alpha = int16_t(alpha);
    return e;
}

// Gives the first count elements the same full-circle wall at alpha 0. A row that wants one of
// them to differ changes it afterwards.
void Walls(CEffectPrim& p, int count, float radius) {
    for (int i = 0; i < count; ++i) {
        PrimElement& e = Active(p, i, 0);
        e.angle = 360;
        e.radius = radius;
        e.limit = 10;
        e.angle2 = 90;
    }
}

// A flat shape at height 10 below the eye, pointing along x.
PrimElement& Flat(CEffectPrim& p, float radius, float limit) {
    PrimElement& e = Active(p);
    // Positive y points down the screen, which is why rows built on this height look for ink at y
    // = 10.
    e.values[0] = 10;
    e.radius = radius;
    e.limit = limit;
    return e;
}

class RingOrbSpritePixelsTest : public ::testing::Test {
protected:
    // Runs once, ahead of the first SetUp, so the trig tables are filled before any primitive is
    // launched or stepped.
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override {
        // A machine without a context skips the test and does not fail it. TearDown still runs
        // after a skip, hence its check of g_renderer.
        if (!StartTestDevice())
            GTEST_SKIP() << "no OpenGL context";
        InstallSpriteResourceSeams();
        // Fog would mix its own colour into distant shapes, while the checks tell ink only by its
        // difference from black.
        g_renderer->SetFog(false);
        // Solid white, so whichever texel a shape samples can leave ink.
        m_texture.reset(MakeSolidTexture(0xFFFFFF));
        ASSERT_TRUE(m_texture);
        SpriteFixture sprite;
        SpriteFrameFixture frame;
        frame.width = frame.height = 32;
        // Every pixel uses palette entry 1. At four bytes an entry its colour starts at byte 1 * 4
        // = 4, so setting bytes 4 to 6 to 255 makes the sprite white.
        frame.indexes.assign(32 * 32, 1);
        sprite.paletteFrames.push_back(frame);
        sprite.palette[4] = sprite.palette[5] = sprite.palette[6] = 255;
        ActionFixture action;
        ActionFrameFixture motion;
        ActionLayerFixture layer;
        // The offset is minus half the size on both axes: 32 / 2 = 16.
        layer.x = layer.y = -16;
        layer.width = layer.height = 32;
        motion.layers.push_back(layer);
        action.actions.push_back({motion});
        // Both resources are written and loaded in memory, so the test needs no data files. If a
        // load fails, the assertion ends SetUp and the test body does not run.
        const std::vector<uint8_t> s = WriteSprite(sprite), a = WriteAction(action);
        ASSERT_TRUE(m_spr.LoadFromBuffer("effect.spr", s.data(), s.size()));
        ASSERT_TRUE(m_act.LoadFromBuffer("effect.act", a.data(), a.size()));
    }
    void TearDown() override {
        if (g_renderer) {
            // TearDown runs before the fixture's members are destroyed, so the lists and the
            // sprite cache are emptied while the texture and sprite still exist.
            g_renderer->ResetLists();
            g_renderer->ClearSpriteCache();
        }
    }

    // The order matters: the owner is placed before the launch, the resources and defaults are set
    // next, and setup comes after them so that a row can override any of them, the owner's
    // position included. InitSpriteCopies comes last and so sees the finished state.
    CEffectPrim* Launch(const PixelCase& c) {
        m_world.m_owner->m_pos = {0, 0, kDepth};
        CEffectPrim* prim = m_world.Launch(c.kind);
        // Far above the ten steps a row takes at most, so the lifetime does not run out during the
        // test.
        prim->m_lifetime = 10000;
        prim->m_textures = std::make_unique<CTexture*[]>(1);
        prim->m_textures[0] = m_texture.get();
        prim->SetSpriteRes(&m_spr);
        prim->SetActRes(&m_act);
        prim->m_alpha = 200.0f;
        c.setup(*prim);
        prim->InitSpriteCopies();
        return prim;
    }
    // Reads pixels row by row and stops at the first with colour. The mask drops the top byte, so
    // alpha alone does not count as ink.
    static bool InkAnywhere() {
        const int w = int(g_renderer->m_screenWidth), h = int(g_renderer->m_screenHeight);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (ReadTestPixel(x, y) & 0xFFFFFF)
                    return true;
            }
        }
        return false;
    }

    // What the primitives hold is declared first, so that it outlives the world that deletes them.
    CSprRes m_spr;
    CActRes m_act;
    PrimTestWorld m_world;
    std::unique_ptr<CTexture> m_texture;
};

TEST_F(RingOrbSpritePixelsTest, EveryKindDrawsWhereItMust) {
    const PixelCase cases[] = {
        {"webbed arc tube", 135, 1,
         [](CEffectPrim& p) {
             PrimElement& e = Active(p);
             e.limit = 1;
             e.radius = 5;
             // The tube's place on the screen is not pinned down, so this row accepts ink
             // anywhere.
             e.pos2 = {1, 20, 0};
         },
         0, 0, 0, true},
        {"spiral column", 136, 10,
         [](CEffectPrim& p) {
             PrimElement& e = Active(p, 0, 0);
             e.radius = 2;
             e.pos = {0, 0, kDepth};
         },
         0, 0, 0, true},
        {"blade rings", 137, 1,
         [](CEffectPrim& p) {
             p.m_scale = 5;
             PrimElement& e = Active(p);
             e.angle = 360;
             e.radius = 5;
             e.angle2 = 90;
             e.limit = 10;
             e.frame = 115;
         },
         0, -5, kDepth - 5},
        {"halo orb", 138, 1, [](CEffectPrim& p) { Active(p).radius = 5; }, 0, 0, kDepth + 7},
        {"cycling wall", 139, 5, [](CEffectPrim& p) { Walls(p, 4, 3.37f); }, 0, -1, kDepth},
        {"texture steps", 140, 1,
         [](CEffectPrim& p) {
             PrimElement& e = Active(p);
             e.radius = 5;
             // Here the element's own position carries the depth, and the ink is expected exactly
             // there.
             e.pos = {0, 0, kDepth};
         },
         0, 0, kDepth},
        {"screen streak", 141, 10, [](CEffectPrim& p) { Active(p).radius = 10; }, 5, 0, kDepth},
        {"waterfall", 142, 1, [](CEffectPrim& p) { Active(p).radius = 10; }, 0, -5, kDepth},
        {"ground disc", 143, 1, [](CEffectPrim& p) { Flat(p, 8, 0); }, 0, 10, kDepth},
        {"breathing wall", 144, 5, [](CEffectPrim& p) { Walls(p, 4, 3.37f); }, 0, -1, kDepth},
        {"ringed orb", 145, 1, [](CEffectPrim& p) { Active(p).radius = 5; }, 0, 0, kDepth + 7},
        {"drift wall", 146, 5,
         [](CEffectPrim& p) {
             // The ink point is 7 nearer than the owner, at depth 93, which lies inside the wall's
             // radius of 8.
             Walls(p, 1, 8);
             p.m_elements[0].heading = 15;
             p.m_elements[0].vel2.x = 5;
         },
         0, -2, kDepth - 7},
        {"halo steps", 147, 10,
         [](CEffectPrim& p) {
             Active(p).radius = 10;
             p.m_elements[0].modes[4] = 1;
             // Replaces the kDepth position that Launch gave the owner. The ink point (0, -30,
             // 300) lies in the same direction as (0, -10, 100), so both project to the same
             // pixel.
             p.m_owner->m_pos = {0, 0, 3 * kDepth};
         },
         0, -30, 3 * kDepth},
        {"cross-fade disc", 148, 1, [](CEffectPrim& p) { Flat(p, 8, 0); }, 0, 10, kDepth},
        {"spinning wall", 149, 10,
         [](CEffectPrim& p) {
             Walls(p, 4, 8);
             // Only the first of the four walls gets a face angle; the other three stay as Walls
             // left them.
             p.m_elements[0].faceAngle = 3;
         },
         0, -1, kDepth},
        {"rising motes", 150, 1,
         [](CEffectPrim& p) {
             PrimElement& e = Active(p);
             e.angle2 = 10;
             e.limit = 0.1f;
             e.radius = 2;
             e.modes[10] = e.modes[11] = e.modes[12] = 99;
             // Puts all four vectors at the same offset from the owner, so the motes have no
             // spread and the ink is expected at y = -2, at the owner's depth.
             e.vel = e.pos = e.vel2 = e.pos2 = {0, -2, 0};
         },
         0, -2, kDepth},
        {"drifting images", 152, 1, [](CEffectPrim& p) { Active(p); }, 0, 0, kDepth},
        {"outlined sprite", 153, 1, [](CEffectPrim& p) { Active(p); }, 0, 0, kDepth},
        {"flat chevron", 154, 10,
         [](CEffectPrim& p) {
             PrimElement& e = Active(p, 0, 0);
             e.angle2 = 90;
             e.values[0] = 20;
             e.limit = 10;
         },
         0, 0, 0, true},
        {"wandering spark pair", 155, 1,
         [](CEffectPrim& p) {
             PrimElement& e = Active(p);
             e.radius = 3;
             e.values[12] = e.values[13] = 200;
         },
         0, 0, kDepth},
        {"hovering flicker", 156, 1, [](CEffectPrim& p) { Active(p).radius = 5; }, 0, -6, kDepth},
        {"falling glow", 157, 1, [](CEffectPrim& p) { Active(p).radius = 3; }, 0, 0, kDepth},
        {"sunken wall", 158, 5, [](CEffectPrim& p) { Walls(p, 4, 2.87f); }, 0, 0, kDepth},
        {"swirling streak", 159, 1,
         [](CEffectPrim& p) {
             PrimElement& e = Active(p);
             e.radius = 30;
             e.values[0] = 10;
             // An offset from the owner: 100 - 15 = 85 is the depth of the ink point, and
             // values[0] supplies its y of 10.
             e.pos = {0, 0, -15};
         },
         5, 10, kDepth - 15},
        {"anchored glow", 160, 10,
         [](CEffectPrim& p) {
             PrimElement& e = Active(p, 0, 0);
             e.radius = 5;
             e.modes[4] = 31;
         },
         0, 0, 0, true},
        {"turning pulse squares", 161, 3,
         [](CEffectPrim& p) {
             PrimElement& e = Active(p);
             e.radius = 8;
             e.values[0] = 10;
         },
         0, 10, kDepth},
        {"tilted sliver", 162, 1,
         [](CEffectPrim& p) {
             // Flat sets the height to 10, and the returned reference is used to set it back to 0.
             Flat(p, 20, 0).values[0] = 0;
             // The owner goes 60 below the eye in place of kDepth ahead, so that the view turned
             // to look down has the shape in front of it.
             p.m_owner->m_pos = {0, 60, 0};
         },
         0, 0, 0, true, true},
        {"tilted blade", 163, 1, [](CEffectPrim& p) { Flat(p, 20, 0); }, 5, 10, kDepth},
        {"tile ray", 164, 1, [](CEffectPrim& p) { Flat(p, 0, 10); }, 10, 10, kDepth},
        {"bent tile streams", 165, 1, [](CEffectPrim& p) { Flat(p, 0, 10); }, 10, 10, kDepth},
        {"curved band", 166, 1, [](CEffectPrim& p) { Flat(p, 5, 0); }, 0, 10, kDepth + 10},
        {"haloed sprite spark", 167, 1, [](CEffectPrim&) {}, 0, 0, kDepth},
        {"owner sprite", 168, 1, [](CEffectPrim& p) { Active(p); }, 0, 0, kDepth},
        {"roaming spark pair", 170, 1,
         [](CEffectPrim& p) {
             PrimElement& e = Active(p);
             e.radius = 3;
             e.values[12] = e.values[13] = 200;
         },
         0, 0, kDepth},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEffectPrim* prim = Launch(c);
        g_frameSteps = 1;
        // A false result from OnProcess ends the whole test, so the rows after it are not tried.
        for (int i = 0; i < c.steps; ++i)
            ASSERT_TRUE(prim->OnProcess());
        // Drops whatever the steps filed, so that the frame holds what Render files below.
        g_renderer->ResetLists();
        // Without this, pixels left by the row before could pass for this row's ink.
        g_renderer->ClearFrame(true);
        Matrix view = g_identityMatrix;
        if (c.fromAbove)
            view.MakeRotationX(GetRadian(90));
        prim->Render(view);
        // Render only files the shape; the pixels exist after DrawScene, so the reads have to
        // follow it.
        ASSERT_TRUE(g_renderer->DrawScene());
        if (c.anywhere) {
            EXPECT_TRUE(InkAnywhere());
        } else {
            float x = 0, y = 0, rhw = 0;
            // A point on the z axis, such as (0, 0, kDepth + 7), lands at the centre of the view
            // whatever its depth.
            g_renderer->ProjectPoint(Vector3d{c.inkX, c.inkY, c.inkZ}, g_identityMatrix, x, y, rhw);
            EXPECT_NE(ReadTestPixel(int(x), int(y)) & 0xFFFFFF, 0u) << x << ", " << y;
        }
        // The corner must stay black in every row, those with anywhere set included, so a shape
        // that flooded the screen would fail.
        EXPECT_EQ(ReadTestPixel(1, 1) & 0xFFFFFF, 0u);
    }
}

TEST_F(RingOrbSpritePixelsTest, BeamAnchorsDrawNothingOfTheirOwn) {
    // The ink point is unused here, since this test looks at the whole screen.
    PixelCase c{"beam anchor",
                151,
                10,
                [](CEffectPrim& p) {
                    PrimElement& e = Active(p);
                    e.radius = 5;
                    e.values[10] = 17; // no such actor: nothing is started either
                },
                0,
                0,
                kDepth};
    CEffectPrim* prim = Launch(c);
    for (int i = 0; i < c.steps; ++i)
        ASSERT_TRUE(prim->OnProcess());
    // Anything the ten steps filed is dropped, so the screen shows only what the anchor's own
    // Render adds.
    g_renderer->ResetLists();
    g_renderer->ClearFrame(true);
    prim->Render(g_identityMatrix);
    ASSERT_TRUE(g_renderer->DrawScene());
    // Scans every pixel, as a single black one would not show that nothing was drawn elsewhere.
    EXPECT_FALSE(InkAnywhere());
}

} // namespace
