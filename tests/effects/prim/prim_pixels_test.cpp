// Every kind set up as its launcher would, stepped, drawn on the offscreen device and read
// back: ink where the shape must be, none where it must not.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "actors/player.h"
#include "common/random.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "files/action.h"
#include "files/sprite.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "render/world/ground.h"
#include "support/flat_ground.h"
#include "support/prim_test_world.h"
#include "support/sprite_writers.h"
#include "support/test_device.h"
#include "world/world.h"

namespace {

// The default distance ahead of the eye. With the identity view the eye is at the origin looking
// along z, so a point with x and y zero projects to the middle of the frame. World y grows
// downward: negative y in the rows below means up.
constexpr float kDepth = 100.0f;

// A colour the frame must show at a world point, each channel within the tolerance; with
// `around`, the brightest pixel that many pixels about it, for thin shapes.
struct Probe {
    Vector3d at;
    // Packed as red, green, blue from the high byte down; the alpha read back is masked off before
    // the comparison. A value of 0 means the spot must be black, within the tolerance.
    uint32_t rgb;
    // Largest difference allowed in a single channel, inclusive, to absorb rounding in blending.
    int tolerance = 4;
    // Half width of the searched square: 0 reads one pixel, 2 searches 5 x 5 pixels. It suits
    // expected colours on thin lines; on a probe for black it would pick up any bright neighbour.
    int around = 0;
};

// One row of the table. The rows are filled by position, so the order of the fields is part of the
// table's format: a new field belongs at the end with a default, or the shorter rows stop meaning
// what they say.
struct PixelCase {
    const char* name;
    int kind;
    // How many times OnProcess runs before the drawing. Each of those calls must report the
    // primitive as still alive, so the count has to stay within the shape's life.
    int steps;
    // Runs after Launch has given the primitive its texture, sprite and action, and before the
    // sprite copies are made, so it may override those defaults.
    std::function<void(CEffectPrim&)> setup;
    // Where ink must be: a world point projected, or screen pixels for screen kinds.
    bool screen;
    // For screen kinds inkX and inkY are pixels and inkZ is not used; otherwise the three form a
    // world point that is projected through the row's view.
    float inkX, inkY, inkZ;
    // A pixel that must stay black. The default is near the top left corner; a row names another
    // when its shape may reach there or when a hole in the shape is the thing to check.
    int emptyX = 2, emptyY = 2;
    // Seen from 100 above the point ahead, for the kinds that lie flat.
    bool fromAbove = false;
    // Where the eye stands (looking along z, or down when from above) for the kinds too large or
    // too far off for the view ahead; and the colours their shapes must show.
    Vector3d eye = {};
    std::vector<Probe> probes = {};
};

Matrix ViewFromAbove() {
    // The eye looks straight down the y axis, so the up vector has to be z: a y up vector would be
    // parallel to the line of sight and the look-at would have no defined sideways direction.
    Matrix view;
    view.MakeLookAt({0, -100, kDepth}, {0, 0, kDepth}, {0, 0, 1});
    return view;
}

// Picks between three views: the standard one from above, a look straight down from the row's own
// eye, or an unrotated view moved to that eye. With no eye and no fromAbove the translation is
// zero and the identity view results.
Matrix RowView(const PixelCase& c) {
    // An eye at the origin counts as not given, which matches the default of the field.
    const bool placed = c.eye.x != 0 || c.eye.y != 0 || c.eye.z != 0;
    Matrix view = g_identityMatrix;
    if (c.fromAbove && !placed)
        return ViewFromAbove();
    // The target is the point at height 0 directly under the eye, so a placed eye that looks down
    // needs a y other than 0. Without fromAbove the view is a pure translation by minus the eye,
    // which brings the eye to the origin.
    if (c.fromAbove)
        view.MakeLookAt(c.eye, {c.eye.x, 0, c.eye.z}, {0, 0, 1});
    else
        view.m[3][0] = -c.eye.x, view.m[3][1] = -c.eye.y, view.m[3][2] = -c.eye.z;
    return view;
}

// Projects the probe with the same view the row was drawn with, takes the brightest pixel of the
// searched square and compares it channel by channel. A different view here would read some other
// part of the picture.
void ExpectProbe(const Probe& p, const Matrix& view) {
    float x = 0, y = 0, rhw = 0;
    g_renderer->ProjectPoint(p.at, view, x, y, rhw);
    uint32_t best = 0;
    // Starts below any possible sum so that the first pixel is taken even when it is black.
    int bestSum = -1;
    for (int dy = -p.around; dy <= p.around; ++dy) {
        for (int dx = -p.around; dx <= p.around; ++dx) {
            // The projected position is cut to whole pixels, and the mask drops the alpha byte so
            // that only the visible colour counts.
            const uint32_t px = ReadTestPixel(int(x) + dx, int(y) + dy) & 0xFFFFFF;
            // Brightness is the plain sum of the three channels; 0x4C7E4C, for instance, gives 76
            // + 126 + 76 = 278. On a tie the pixel found first stays.
            const int sum = int(px >> 16) + int((px >> 8) & 0xFF) + int(px & 0xFF);
            if (sum > bestSum)
                best = px, bestSum = sum;
        }
    }
    // Red, green and blue are checked separately and without stopping, so one run reports every
    // channel that is off, with the whole colour in the message.
    for (int shift : {16, 8, 0}) {
        const int got = int((best >> shift) & 0xFF), want = int((p.rgb >> shift) & 0xFF);
        EXPECT_NEAR(got, want, p.tolerance)
            << std::hex << "0x" << best << " for 0x" << p.rgb << std::dec << " at " << p.at.x
            << ", " << p.at.y << ", " << p.at.z << " (pixel " << x << ", " << y << ")";
    }
}

// Element 0 of a primitive filed as its launchers file it: each triangle with its own blend.
PrimElement& Launched(CEffectPrim& p) {
    // An assignment, not an added bit: it replaces whatever flags the launch left. Rows that must
    // keep those flags set their bit with |= and do not use this helper.
    p.m_renderFlags = 5;
    p.m_elements[0].state = 1;
    return p.m_elements[0];
}

// A random source that yields the same number at each call, so that shapes with jitter land where
// the probes expect them. Tidy takes it out again after the row.
int ZeroRand() {
    return 0;
}

// The target mark's picture, white, in the texture cache while `on`; the cache forgets what an
// earlier lookup kept under its name.
void WhiteMark(bool on) {
    static constexpr const char* kMark = "effect\\magic_target.tga";
    g_textureCache.SetLoader(nullptr);
    // The lookup is there to get hold of whatever the cache keeps under this name so that it can
    // be unloaded. Left in place, an earlier result would be returned later instead of the white
    // picture.
    g_textureCache.UnloadTexture(g_textureCache.GetTexture(kMark, false));
    if (!on)
        return;
    // This loader ignores the name it is asked for and would turn any texture white, so it is
    // installed for the single lookup below and removed straight after.
    g_textureCache.SetLoader([](const char*, bool flag) {
        // Sixty-four opaque white texels, enough for the 8 x 8 picture. Being static, they are
        // built once and outlive the call.
        static const std::vector<uint32_t> white(64, 0xFFFFFFFF);
        return CTexMgr::CreateTextureFromPixels(8, 8, white.data(), 0, flag);
    });
    // Looks the mark up while the loader is in place, which puts the white picture into the cache;
    // later lookups find it there without a loader.
    g_textureCache.GetTexture(kMark, false);
    g_textureCache.SetLoader(nullptr);
}

// Gives the first count elements the same full-circle ring, so count must not exceed the size of
// the element array. Rows that pass alpha 0 take at least 5 steps before they are drawn, while
// many of those that pass 200 are drawn after one.
void RingElements(CEffectPrim& p, int count, float radius, float limit, int alpha) {
    for (int i = 0; i < count; ++i) {
        PrimElement& e = p.m_elements[i];
        e.state = 1;
        e.angle = 360;
        e.radius = radius;
        e.limit = limit;
        e.angle2 = 90;
        e.alpha = int16_t(alpha);
    }
}

// One camera-facing white square of size 5 at the point ahead, with mode byte 4.
void FacingElement(CEffectPrim& p, int alpha, int mode) {
    PrimElement& e = p.m_elements[0];
    e.state = 1;
    e.alpha = int16_t(alpha);
    e.radius = 5;
    // Kinds differ in how they read this point. For some it is a place in the world, as in the
    // double tube row; others count from the primitive, which stands at the same depth, and their
    // rows overwrite it with a small or zero offset, as the wall and ground strip rows do.
    e.pos = {0, 0, kDepth};
    e.modes[4] = uint8_t(mode);
}

// One element of size 8 lying flat 10 below the eye (values[0] is its height).
void FlatElement(CEffectPrim& p, int alpha) {
    PrimElement& e = p.m_elements[0];
    e.state = 1;
    e.alpha = int16_t(alpha);
    e.radius = 8;
    // Positive y is down, so the rows built on this helper as it stands expect their ink at y 10.
    e.values[0] = 10;
}

// Holds the device, the sprite, the world and the objects that rows borrow. A row goes through
// Launch, which makes the primitive and runs the row's setup, then is stepped, rendered and read
// back by the test, and ends in Tidy, which takes its actors, ground, random source and mark
// texture away again.
class PrimPixelsTest : public ::testing::Test {
protected:
    // The trigonometry tables serve the whole suite, so they are filled once, before the first
    // primitive computes an angle.
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override {
        // A skip ends SetUp and keeps the test body from running, but TearDown still runs
        // afterwards, possibly with no renderer; that is why it tests the pointer.
        if (!StartTestDevice())
            GTEST_SKIP() << "no OpenGL context";
        InstallSpriteResourceSeams();
        // Fog would blend the colours with distance, and the probes compare exact values at very
        // different depths.
        g_renderer->SetFog(false);
        // A white picture leaves the colour to the shape's own tint, so the probes can read the
        // tint and the blend directly.
        m_texture.reset(MakeSolidTexture(0xFFFFFF));
        ASSERT_TRUE(m_texture);
        ASSERT_TRUE(LoadSprite());
        // A launched primitive belongs to this owner. Its world position is the point ahead, and
        // its screen position, pixel 32, 32, is where the screen kinds are looked for.
        m_world.m_owner->m_pos = {0, 0, kDepth};
        m_world.m_owner->m_strScreenPos = {32, 32, 0};
    }
    void TearDown() override {
        Tidy();
        if (g_renderer) {
            // Drops the queued polygons and the cached sprites while the fixture's members still
            // exist, since those are destroyed only after TearDown returns.
            g_renderer->ResetLists();
            g_renderer->ClearSpriteCache();
        }
    }

    // Builds a sprite and an action in memory and loads both through the ordinary readers: one 32
    // x 32 frame in a single colour, shown by one action of one motion with one layer of the same
    // size. No data files are needed.
    bool LoadSprite() {
        SpriteFixture sprite;
        SpriteFrameFixture frame;
        frame.width = frame.height = 32;
        // Every pixel uses palette entry 1.
        frame.indexes.assign(32 * 32, 1);
        sprite.paletteFrames.push_back(frame);
        // Palette entries take four bytes, so entry 1 starts at byte 4; its three colour bytes are
        // set to full, which makes the frame white.
        sprite.palette[4] = sprite.palette[5] = sprite.palette[6] = 255;
        ActionFixture action;
        ActionFrameFixture motion;
        ActionLayerFixture layer;
        layer.width = layer.height = 32;
        motion.layers.push_back(layer);
        action.actions.push_back({motion});
        const std::vector<uint8_t> s = WriteSprite(sprite), a = WriteAction(action);
        const bool spr = m_spr.LoadFromBuffer("effect.spr", s.data(), s.size());
        const bool act = m_act.LoadFromBuffer("effect.act", a.data(), a.size());
        // The ASSERT macros return without a value and cannot be used in a function returning
        // bool. The failure is recorded here and the result handed back, so that SetUp can stop on
        // it.
        EXPECT_TRUE(spr);
        EXPECT_TRUE(act);
        return spr && act;
    }

    // Makes a primitive of the row's kind with defaults that suit most kinds, then lets the row
    // change them. The world owns the returned pointer; callers must not delete it.
    CEffectPrim* Launch(const PixelCase& c) {
        CEffectPrim* prim = m_world.Launch(c.kind);
        // Far longer than the longest row, which takes 460 steps, so no shape reaches the end of
        // its life while it is being tested.
        prim->m_lifetime = 10000;
        // The array belongs to the primitive, but the entries are plain pointers to textures that
        // the fixture owns. Setting up one entry serves the kinds that use a single picture.
        prim->m_textures = std::make_unique<CTexture*[]>(1);
        prim->m_textures[0] = m_texture.get();
        prim->SetSpriteRes(&m_spr);
        prim->SetActRes(&m_act);
        // Comes after the defaults so that a row may replace the texture table or the flags, and
        // before InitSpriteCopies so that the copies are made from the final settings.
        c.setup(*prim);
        prim->InitSpriteCopies();
        return prim;
    }

    // The textures of the table, one colour each.
    void Textures(CEffectPrim& p, std::initializer_list<uint32_t> rgbs) {
        // Replaces the one-entry table made by Launch; the frame count has to follow the new size.
        p.m_textures = std::make_unique<CTexture*[]>(rgbs.size());
        p.m_frameCount = int(rgbs.size());
        int i = 0;
        for (uint32_t rgb : rgbs) {
            // The fixture keeps the textures. The vector may move its smart pointers as it grows,
            // but the textures themselves stay where they are, so the plain pointers in the table
            // remain valid.
            m_tinted.emplace_back(MakeSolidTexture(rgb));
            p.m_textures[i++] = m_tinted.back().get();
        }
    }
    void LayGround() {
        // The ground is a new object that Tidy deletes, while the resources it is built from are
        // members of the fixture and are reused.
        C3dGround15* ground = MakeFlatGround(m_gnd, m_attr);
        ASSERT_TRUE(ground);
        m_world.World().m_ground = ground;
        m_world.World().m_attr = &m_attr;
    }
    // What a row put into the world is gone before the next.
    void Tidy() {
        // Primitives of earlier rows are not removed here. They do not disturb the next picture,
        // because the tests step and render the primitive just launched directly and not the
        // world.
        CWorld& world = m_world.World();
        // The list holds pointers to members of the fixture, so the entries are dropped and
        // nothing is deleted.
        world.m_actors.clear();
        world.m_player = nullptr;
        // Deleting null does nothing, so rows without a ground pass through. The pointer must be
        // cleared afterwards, because Tidy runs again in TearDown and would otherwise delete the
        // same ground twice.
        delete world.m_ground;
        world.m_ground = nullptr;
        world.m_attr = nullptr;
        SetRandSource(nullptr);
        WhiteMark(false);
    }

    // What the primitives hold is declared first, so that it outlives the world that deletes them.
    CSprRes m_spr;
    CActRes m_act;
    // A member and not a local of the test that fills it, because the primitives given this action
    // keep a pointer to it until the world is destroyed.
    CActRes m_mirrored;
    PrimTestWorld m_world;
    std::unique_ptr<CTexture> m_texture;
    std::vector<std::unique_ptr<CTexture>> m_tinted;
    CGndRes m_gnd;
    C3dAttr m_attr;
    // Stand-alone objects that a row may lend to the world: the beam uses this actor as its
    // target, and the ray fan takes its direction from the player.
    CGameActor m_target;
    CPlayer m_player;
};

void SpriteAt(CEffectPrim& p) {
    p.m_offset = {0, 0, kDepth};
}

void Sized(CEffectPrim& p) {
    p.m_width = 6;
    p.m_height = 6;
}

// Walks the table and checks three things for a row: some ink at the named place, no ink at the
// empty pixel, and the exact colours of its probes, if it has any. Rows without probes do not tell
// a wrong colour from a right one.
TEST_F(PrimPixelsTest, EveryKindDrawsWhereItMust) {
    // Column order: name, kind, steps, setup, screen flag, ink x, y, z, empty x, y, seen from
    // above, eye, probes. Setups that need the fixture's actors, ground or textures capture this.
    const PixelCase cases[] = {
        {"screen quad", 0, 1, Sized, true, 32, 32, 0},
        {"screen orbit", 1, 1, Sized, true, 32, 32, 0},
        {"kite", 2, 1,
         [](CEffectPrim& p) {
             p.m_width = 16;
             p.m_height = 16;
         },
         true, 30, 32, 0},
        {"wedge", 3, 1,
         [](CEffectPrim& p) {
             // At 90 degrees the wedge must point straight up: the ink is read at pixel 32, 20,
             // which is 12 above the centre and inside the height of 20.
             p.m_angleY = 90;
             p.m_segmentAngle = 30;
             p.m_height = 20;
         },
         true, 32, 20, 0},
        {"second wedge", 19, 1,
         [](CEffectPrim& p) {
             p.m_angleY = 90;
             p.m_segmentAngle = 30;
             p.m_height = 20;
         },
         true, 32, 20, 0},
        {"screen ring", 4, 1,
         [](CEffectPrim& p) {
             // The ink is read 17 pixels right of the centre, just inside the radius of 20, and
             // the empty pixel is the centre itself, so a filled disc would fail.
             p.m_radius = 20;
             p.m_bottomRadius = 6;
         },
         true, 49, 32, 0, 32, 32},
        {"rain streak", 20, 1,
         [](CEffectPrim& p) {
             p.m_pos = {0, 1.3f - 5.0f, 20};
         },
         true, 32, 45, 0},
        {"flying sprite", 5, 1, [](CEffectPrim&) {}, false, 0, 0, kDepth},
        {"bouncing sprite", 6, 1, [](CEffectPrim&) {}, false, 0, 0, kDepth},
        {"orbiting sprite", 7, 1, [](CEffectPrim&) {}, false, 0, 0, kDepth},
        {"spinning sprite", 8, 1,
         [](CEffectPrim& p) {
             p.m_spinAxis = {0, 1, 0};
         },
         false, 0, 0, kDepth},
        {"fixed flying sprite", 21, 1, [](CEffectPrim&) {}, false, 0, 0, kDepth},
        {"falling sprite", 40, 1, SpriteAt, false, 0, 0, kDepth},
        {"sprite at a point", 46, 1, SpriteAt, false, 0, 0, kDepth},
        {"sprite at an element", 51, 1, [](CEffectPrim&) {}, false, 0, 0, kDepth},
        {"circling sprite", 84, 1,
         [](CEffectPrim& p) {
             p.m_elements[0].state = 1;
             p.m_elements[0].modes[0] = 1;
             p.m_elements[0].pos = {0, 0, kDepth};
         },
         false, 0, 0, kDepth},
        {"rising sprite", 124, 1, SpriteAt, false, 0, 0, kDepth},
        {"spike", 9, 1,
         [](CEffectPrim& p) {
             p.m_scale = 5;
             p.m_height = 10;
         },
         false, 0, 0, kDepth},
        {"pulsing spike", 117, 1,
         [](CEffectPrim& p) {
             p.m_scale = 5;
             p.m_height = 10;
             p.m_nextSpeed = p.m_nextSpeedAccel = 0;
         },
         false, 0, 0, kDepth},
        {"helix wall", 10, 1,
         [](CEffectPrim& p) {
             // The ink lies on the chord of a quarter turn at radius 5: halfway between the
             // offsets (5, 0) and (0, -5) in x and z is (2.5, -2.5), hence z at kDepth - 2.5. Its
             // y of -5 is half of the scale 10.
             p.m_radius = 5;
             p.m_angleYSpeed = 90;
             p.m_scale = 10;
         },
         false, 2.5f, -5, kDepth - 2.5f},
        {"second helix wall", 11, 1,
         [](CEffectPrim& p) {
             p.m_radius = 5;
             p.m_angleYSpeed = 90;
             p.m_scale = 10;
         },
         false, 2.5f, -5, kDepth - 2.5f},
        {"flat rings", 12, 1,
         [](CEffectPrim& p) {
             p.m_radius = 6;
             p.m_bottomRadius = 6;
         },
         false, 0, 0, kDepth},
        {"cylinder", 13, 1,
         [](CEffectPrim& p) {
             // Equal radii make a straight wall; the ink is read halfway up the height of 10.
             p.m_bottomRadius = p.m_topRadius = 5;
             p.m_height = 10;
         },
         false, 0, -5, kDepth},
        {"globe", 14, 1, [](CEffectPrim& p) { p.m_radius = 5; }, false, 0, 0, kDepth},
        {"billboard", 15, 1,
         [](CEffectPrim& p) {
             Sized(p);
             p.m_angleY = 90;
         },
         false, 0, 0, kDepth},
        {"cross quads", 16, 1,
         [](CEffectPrim& p) {
             Sized(p);
             p.m_orientation.MakeRotationY(GetRadian(90));
         },
         false, 0, 0, kDepth},
        {"screen sprite", 22, 1, [](CEffectPrim& p) { p.m_width = p.m_height = 40; }, false, 1.5f,
         -1.5f, kDepth},
        {"dome rings", 23, 30, [](CEffectPrim& p) { RingElements(p, 4, 8, 10, 0); }, false, 0, -1,
         kDepth},
        {"pulsing dome rings", 25, 30, [](CEffectPrim& p) { RingElements(p, 4, 8, 10, 0); }, false,
         0, -1, kDepth},
        {"skewed ring wall", 34, 9, [](CEffectPrim& p) { RingElements(p, 1, 8, 60, 0); }, false, 0,
         -1, kDepth},
        {"delayed rings", 41, 260, [](CEffectPrim& p) { RingElements(p, 1, 8, 10, 200); }, false, 0,
         -1, kDepth},
        {"shaped rings", 60, 20,
         [](CEffectPrim& p) {
             RingElements(p, 1, 8, 10, 0);
             p.m_elements[0].faceAngle = -1;
         },
         false, 0, -1, kDepth},
        {"recurring rings", 63, 10, [](CEffectPrim& p) { RingElements(p, 3, 0, 10, 0); }, false, 0,
         -1, kDepth},
        {"shrinking rings", 65, 100, [](CEffectPrim& p) { RingElements(p, 1, 10, 10, 0); }, false,
         0, -1, kDepth},
        {"ripples", 107, 30, [](CEffectPrim& p) { RingElements(p, 1, 3, 0, 0); }, false, 0, -1,
         kDepth},
        {"breathing domes", 108, 30,
         [](CEffectPrim& p) {
             RingElements(p, 4, 8, 10, 0);
             for (PrimElement& e : p.m_elements)
                 e.pos2.y = 10;
         },
         false, 0, -1, kDepth},
        {"shifted shaped rings", 110, 20,
         [](CEffectPrim& p) {
             RingElements(p, 1, 8, 10, 0);
             p.m_elements[0].faceAngle = -1;
         },
         false, 0, -1, kDepth},
        {"sinking domes", 113, 30, [](CEffectPrim& p) { RingElements(p, 4, 14, 10, 0); }, false, 0,
         -1, kDepth},
        {"swirl domes", 118, 30, [](CEffectPrim& p) { RingElements(p, 4, 8, 10, 0); }, false, 0, -1,
         kDepth},
        {"world domes", 121, 40,
         [](CEffectPrim& p) {
             RingElements(p, 4, 8, 10, 0);
             p.m_offset = {0, 0, kDepth};
         },
         false, 0, -1, kDepth},
        {"pulsing rings", 24, 30, [](CEffectPrim& p) { RingElements(p, 4, 8, 10, 0); }, false, 0,
         -1, kDepth},
        {"rekindling rings", 30, 5, [](CEffectPrim& p) { RingElements(p, 4, 3.37f, 10, 0); }, false,
         0, -1, kDepth},
        {"settling rings", 31, 5, [](CEffectPrim& p) { RingElements(p, 4, 8, 10, 0); }, false, 0,
         -1, kDepth},
        {"quick rekindle rings", 36, 5, [](CEffectPrim& p) { RingElements(p, 4, 2.14f, 10, 0); },
         false, 0, -1, kDepth},
        {"bobbing rings", 50, 1, [](CEffectPrim& p) { RingElements(p, 4, 0, 10, 200); }, false, 0,
         -1, kDepth},
        {"swelling rings", 57, 20,
         [](CEffectPrim& p) {
             RingElements(p, 4, 8, 10, 200);
             for (PrimElement& e : p.m_elements)
                 e.modes[1] = 10;
         },
         false, 0, -1, kDepth},
        {"bounded rekindle rings", 169, 5,
         [](CEffectPrim& p) {
             RingElements(p, 4, 2, 10, 0);
             for (PrimElement& e : p.m_elements)
                 e.pos2.x = 2;
         },
         false, 0, -1, kDepth},
        {"stored ring wall", 62, 5,
         [](CEffectPrim& p) {
             RingElements(p, 1, 8, 0, 0);
             p.m_elements[0].heading = 200;
             // All the values are equal, so the expected ink does not depend on which of them
             // belongs to the spot being read.
             for (float& v : p.m_elements[0].values)
                 v = 10;
         },
         false, 0, -1, kDepth},
        {"tilted ring band", 77, 1, [](CEffectPrim& p) { RingElements(p, 1, 8, 4, 200); }, false, 0,
         0, kDepth},
        {"growing ring band", 91, 1, [](CEffectPrim& p) { RingElements(p, 1, 8, 4, 200); }, false,
         0, 0, kDepth},
        {"standing ring", 105, 1,
         [](CEffectPrim& p) {
             RingElements(p, 1, 8, 0, 0);
             p.m_elements[0].values[0] = 5;
         },
         false, 10, 0, kDepth},
        {"cone band", 106, 30, [](CEffectPrim& p) { RingElements(p, 1, 20, 0, 0); }, false, 11.5f, 0,
         kDepth},
        {"moded rect", 82, 5, [](CEffectPrim& p) { FacingElement(p, 0, 22); }, false, 0, 0, kDepth},
        {"fading rect", 95, 5, [](CEffectPrim& p) { FacingElement(p, 0, 0); }, false, 0, 0, kDepth},
        {"animated rect", 128, 5, [](CEffectPrim& p) { FacingElement(p, 200, 1); }, false, 0, 0,
         kDepth},
        {"rising puffs", 49, 3, [](CEffectPrim& p) { FacingElement(p, 0, 0); }, false, 0, 0, kDepth},
        {"turning glow", 58, 5, [](CEffectPrim& p) { FacingElement(p, 100, 0); }, false, 0, 0,
         kDepth},
        {"turning square", 26, 3, [](CEffectPrim& p) { FlatElement(p, 200); }, false, 0, 10, kDepth},
        {"twin squares", 28, 3, [](CEffectPrim& p) { FlatElement(p, 200); }, false, 0, 10, kDepth},
        {"square pair", 39, 3, [](CEffectPrim& p) { FlatElement(p, 200); }, false, 0, 10, kDepth},
        {"fading square", 67, 3, [](CEffectPrim& p) { FlatElement(p, 200); }, false, 0, 10, kDepth},
        {"swelling squares", 88, 3, [](CEffectPrim& p) { FlatElement(p, 100); }, false, 0, 10,
         kDepth},
        {"square stack", 103, 3,
         [](CEffectPrim& p) {
             FlatElement(p, 100);
             PrimElement& e = p.m_elements[0];
             e.values[0] = -10;
             e.limit = 8;
             e.modes[0] = 1;
             e.modes[4] = 6;
         },
         false, 0, 9.5f, kDepth},
        {"pointer board", 44, 12,
         [](CEffectPrim& p) {
             FlatElement(p, 200);
             PrimElement& e = p.m_elements[0];
             e.radius = 0;
             e.values[0] = 0; // no growth: the board stays across the centre
             e.angle = 90;
             e.angle2 = 0;
             e.modes[1] = 1;
             e.values[1] = 4;
         },
         false, 0, 0, kDepth},
        {"growing diamond", 98, 3,
         [](CEffectPrim& p) {
             FacingElement(p, 0, 0);
             p.m_elements[0].angle2 = 0;
         },
         false, 0, 0, kDepth},
        {"colour panel", 132, 3,
         [](CEffectPrim& p) {
             FlatElement(p, 200);
             p.m_elements[0].limit = 10;
         },
         false, 0, 0, kDepth},
        {"hopping quad", 94, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             p.m_elements[0].vel = {};
         },
         false, 0, 0, kDepth},
        {"wall", 48, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             // The two vectors lie 10 to the left and 10 to the right of the primitive; the ink is
             // expected midway between them and 5 up.
             e.pos = {-10, 0, 0};
             e.vel = {10, 0, 0};
             e.limit = 12;
             e.values[0] = 9;
         },
         false, 0, -5, kDepth},
        {"open box", 37, 90,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             // With 8 to each side the near wall stands at kDepth - 8, where the ink is read, at
             // half the wall's height.
             e.values[0] = e.values[1] = 8;
             e.limit = 10; // the walls stand 10 high at step 90
         },
         false, 0, -5, kDepth - 8},
        {"double tube", 69, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             e.limit = 3;
             e.heading = 0;
             e.radius = 20; // from the start 20 along the heading
             // Starting at x -10 and running 20 along heading 0, the tube ends at x 10, so the ink
             // at x 0 is its middle.
             e.pos = {-10, 0, kDepth};
         },
         false, 0, 0, kDepth},
        {"rainbow", 93, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             e.angle = 180;
             e.heading = 0;
             e.angle2 = 0;
             e.radius = 4;
         },
         false, 0, 6.6f, kDepth},
        {"pulse box", 114, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             e.radius = 8;
             e.values[0] = 4;
             e.modes[0] = 200;
         },
         false, 0, 0, kDepth},
        {"sphere", 104, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             e.radius = 8;
             e.angle = 360;
             e.pos2 = {};
         },
         false, 0, 0, kDepth},
        {"fin", 75, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             e.radius = 8;
             e.limit = 10;
         },
         false, 6, -3, kDepth},
        {"rising quad", 96, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             p.m_elements[0].vel = {0, -5, 0};
         },
         false, 0, -5, kDepth},
        {"spark trio", 111, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 0, 0);
             PrimElement& e = p.m_elements[0];
             // The vector fields serve as separate points in this kind. Giving them one value puts
             // the sparks on the same spot, so a single place can be checked for ink.
             e.vel = e.pos = e.vel2 = {0, -5, 0};
             e.values[12] = e.values[13] = e.values[14] = 200;
         },
         false, 0, -5, kDepth},
        {"burst trio", 115, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 0, 0);
             PrimElement& e = p.m_elements[0];
             e.vel = e.pos = e.vel2 = {0, -5, 0};
             e.values[12] = e.values[13] = e.values[14] = 200;
             e.values[15] = 1;
         },
         false, 0, -5, kDepth},
        {"fireflies", 130, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 0, 0);
             PrimElement& e = p.m_elements[0];
             e.vel = e.pos = e.vel2 = e.pos2 = {0, -1, 0};
             for (int j = 11; j <= 14; ++j)
                 e.modes[j] = 60;
         },
         false, 0, -1, kDepth},
        {"drifting quads", 29, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 0, 0);
             PrimElement& e = p.m_elements[0];
             e.vel = e.pos = e.vel2 = e.pos2 = {0, -5, 0};
         },
         false, 0, -5, kDepth},
        {"orbit quad", 43, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 2);
             PrimElement& e = p.m_elements[0];
             e.modes[0] = 2;
             e.radius = 0;
             e.values[1] = 5;
         },
         false, 0, 0, kDepth},
        {"orbit sprites", 35, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 0, 0);
             PrimElement& e = p.m_elements[0];
             e.radius = 10;
             e.vel = e.pos = e.vel2 = e.pos2 = {};
         },
         false, 2, 0, kDepth},
        {"scrolling ribbon", 79, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             e.radius = 10;
             e.limit = 4;
             e.pos = {};
             // Fills the values with 0, 4, 8, 12, 16 and 20; the ink is read at y 4, the second of
             // them.
             for (int k = 0; k <= 5; ++k)
                 e.values[k] = float(4 * k);
         },
         false, 0, 4, kDepth},
        {"penta prism", 66, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             e.limit = 6;
             // The two ends lie 5 below and 5 above the point ahead, so that point is the middle
             // of the prism.
             e.pos2 = {0, 5, kDepth};
             e.vel2 = {0, -5, kDepth};
         },
         false, 0, 0, kDepth},
        {"funnel", 129, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             e.values[0] = 2;
             e.pos2 = {0, 5, kDepth};
             e.vel2 = {0, -5, kDepth};
         },
         false, 0, 0, kDepth},
        {"homing panel", 126, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             p.m_elements[0].values[1] = 0;
         },
         false, 0, 0, kDepth},
        {"spinning flyer", 116, 1, [](CEffectPrim& p) { FacingElement(p, 200, 0); }, false, 0, 0,
         kDepth},
        {"dropping object", 127, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             p.m_elements[0].modes[4] = 50;
         },
         false, 0, 0, kDepth},
        {"falling object", 87, 1, [](CEffectPrim& p) { FacingElement(p, 200, 0); }, false, 0, 0,
         kDepth},
        {"wandering squares", 123, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             p.m_elements[0].heading = 1000;
         },
         false, 0, 0, kDepth},
        {"boomerang", 42, 1, [](CEffectPrim& p) { FacingElement(p, 200, 0); }, false, 0, 0, kDepth},
        {"aimed spray", 45, 1, [](CEffectPrim& p) { FacingElement(p, 200, 0); }, false, 0, 0, kDepth},
        {"fountain sparks", 59, 1, [](CEffectPrim& p) { FacingElement(p, 200, 0); }, false, 0, 0, kDepth},
        {"effect dropper", 97, 1, [](CEffectPrim& p) { FacingElement(p, 200, 0); }, false, 0, 0, kDepth},
        {"lobbed shot", 53, 1, [](CEffectPrim& p) { FacingElement(p, 200, 0); }, false, 0, 0, kDepth},
        {"ground critters", 33, 1, [](CEffectPrim& p) { FacingElement(p, 200, 0); }, false, 0, 0, kDepth},
        {"bobbing sprite", 47, 1, [](CEffectPrim& p) { FacingElement(p, 200, 0); }, false, 0, -6,
         kDepth},
        {"orbiting glow", 32, 1, [](CEffectPrim& p) { FacingElement(p, 200, 0); }, false, 0, 0,
         kDepth + 7},
        {"crown ring", 73, 1, [](CEffectPrim& p) { RingElements(p, 1, 8, 10, 200); }, false, 0, -5,
         kDepth},
        {"crown rings", 74, 1,
         [](CEffectPrim& p) {
             RingElements(p, 1, 8, 10, 200);
             for (float& v : p.m_elements[0].values)
                 v = 10;
         },
         false, 0, -5, kDepth},
        {"rising spark quads", 80, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 0, 0);
             PrimElement& e = p.m_elements[0];
             e.vel = e.pos = e.vel2 = e.pos2 = {0, -5, 0};
         },
         false, 0, -5, kDepth},
        {"pulsing spark glow", 99, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 0, 0);
             PrimElement& e = p.m_elements[0];
             e.radius = 10;
             e.frame = 200;
             e.vel = e.pos = e.vel2 = e.pos2 = {};
         },
         false, 2, 0, kDepth},
        {"ground strip", 55, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             e.limit = 5;
             e.radius = 8;
             e.pos = {};
         },
         false, 0, 0, kDepth, 2, 2, true},
        {"sliding strip", 56, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             e.limit = 5;
             e.values[2] = 10;
         },
         false, 0, -6, kDepth, 2, 2, true},
        {"aimed tiles", 86, 1, [](CEffectPrim& p) { FacingElement(p, 200, 0); }, false, 0, 0,
         kDepth, 2, 2, true},
        {"sliding tiles", 92, 1, [](CEffectPrim& p) { FacingElement(p, 200, 0); }, false, 0, 0,
         kDepth, 2, 2, true},
        {"homing tiles", 119, 1, [](CEffectPrim& p) { FacingElement(p, 200, 0); }, false, 0, 0,
         kDepth, 2, 2, true},
        {"seeking tile", 122, 1, [](CEffectPrim& p) { FacingElement(p, 200, 0); }, false, 0, 0,
         kDepth, 2, 2, true},
        {"veering tile", 125, 1, [](CEffectPrim& p) { FacingElement(p, 200, 0); }, false, 0, 0,
         kDepth, 2, 2, true},
        {"falling square", 78, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             e.radius = 0;
             e.limit = 5;
             e.angle2 = 0;
             e.pos = {0, -11, 0};
             e.values[0] = e.values[1] = e.values[2] = 255;
         },
         false, 0, -11, kDepth},
        {"box walls", 64, 90,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             e.values[0] = e.values[1] = 8;
             e.limit = 10;
             e.faceAngle = 1000; // not fading yet
         },
         false, 0, -5, kDepth - 8},
        {"tangent shell", 61, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             e.limit = 5;
             e.heading = 270;
             e.modes[0] = 1;
         },
         false, 0, -7, kDepth - 5},
        {"needle", 54, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             // From the primitive 10 along x; the ink is read halfway, at x 5.
             e.radius = 10;
             e.angle2 = 0;
         },
         false, 5, 0, kDepth},
        {"double ray", 89, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             e.radius = 10;
             e.heading = 0;
             e.angle2 = 0;
             e.values[0] = 0;
         },
         false, 5, 0, kDepth, 2, 2, true},
        {"rectangle cone", 133, 1, [](CEffectPrim& p) { FacingElement(p, 200, 0); }, false, 0, -10,
         kDepth},
        {"rectangle trail", 134, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             p.m_elements[0].modes[5] = 1;
         },
         false, 0, -10, kDepth},
        {"arc tube", 100, 1,
         [](CEffectPrim& p) {
             FacingElement(p, 200, 0);
             PrimElement& e = p.m_elements[0];
             e.radius = 10;
             e.limit = 2;
             e.angle2 = 0;
             e.pos2 = {0, 10, 0};
             // Twenty-one angles in steps of 9 degrees, from 90 down to -90, with 0 at k = 10.
             for (int k = 0; k <= 20; ++k)
                 e.values[k] = float(90 - 9 * k);
         },
         false, 5, -5, kDepth},
        {"rising sprite with after-images", 85, 1,
         [](CEffectPrim& p) {
             p.m_elements[0].state = 1;
             p.m_elements[0].pos = {0, 0, kDepth};
         },
         false, 0, 0, kDepth},
        // The kinds that reach past the view ahead, need a target or a ground: each seen from an
        // eye of its own, with the colours and blends of its shape read back.
        {"circling motes", 27, 1,
         [](CEffectPrim& p) {
             // The colours follow from the height. The first mote stands at y -4 and its probed
             // corner 2.1 lower, at -1.9; (-1.9 + 1) x 4 + 130 is about 126, the green 0x7E of the
             // first probe. The same sum for the one at -20 gives about 62, or 0x3E.
             PrimElement& e = Launched(p);
             e.radius = 3;
             e.limit = 0.15f;
             e.modes[1] = 2;
             // A quarter turn apart; above the primitive, level with it, below it and high up.
             const float heights[4] = {-4, -2.5f, -1.5f, -20};
             for (int j = 0; j < 4; ++j) {
                 // One degree more than the angles 30, 120, 210 and 300 at which the probes stand,
                 // because the single step turns the motes back by one. On a circle of 20, angle
                 // 30 gives x 20 sin 30 = 10 and z 20 cos 30 = 17.3 from the primitive.
                 e.values[4 + j] = float(30 + 90 * j + 1);
                 // For this kind the four vector fields are the positions of the four motes, in
                 // this order.
                 Vector3d* points[4] = {&e.vel, &e.pos, &e.vel2, &e.pos2};
                 points[j]->y = heights[j];
             }
         },
         false, 10, -4, kDepth + 17.3f, 2, 2, false, {0, 0, -100},
         {// (y + 1) x 4 + 130 from the 45-degree corner 2.1 below the point.
          {{10, -4, kDepth + 17.3f}, 0x4C7E4C},
          {{17.3f, -2.5f, kDepth - 10}, 0x5B965B},
          {{-10, -1.5f, kDepth - 17.3f}, 0},
          {{-17.3f, -20, kDepth + 10}, 0x253E25}}},
        {"falling light", 109, 5,
         [](CEffectPrim& p) {
             PrimElement& e = Launched(p);
             e.radius = 2.5f;
             e.values[10] = 4242; // no such actor: nothing is started
             // Counted from the primitive at depth 100, so the light is drawn at (-30, -40, 100),
             // straight ahead of the row's eye. The two black probes are 4 away from it, outside
             // the radius of 2.5.
             e.vel = {-30, -40, 0};
         },
         false, -30, -40, kDepth, 2, 2, false, {-30, -40, 0},
         {{{-30, -40, kDepth}, 0x313164}, {{-30, -36, kDepth}, 0}, {{-26, -40, kDepth}, 0}}},
        {"rocket spark", 52, 460,
         [this](CEffectPrim& p) {
             // The table and frame count grow to three entries, all white, so the colours read
             // back do not depend on which picture is showing.
             Textures(p, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF});
             SetRandSource(ZeroRand);
             PrimElement& e = Launched(p);
             // The count starts 300 below zero, which is why the row needs 460 steps: 300 to reach
             // zero, 155 to the burst and 5 of flight.
             e.frame = -300;
             e.limit = 2;
             e.radius = 0.4f;
             e.pos = e.vel = e.pos2 = e.vel2 = {0, 0, kDepth};
         },
         // Burst at step 155 with alpha 250, then 5 steps of flight: the head 1.92 along, the
         // tail kept at step 158.
         false, 2.92f, -38.65f, kDepth, 2, 2, false, {1, -38.7f, 50},
         {{{2.92f, -38.65f, kDepth}, 0x4242F0},
          {{0.38f, -38.69f, kDepth}, 0x212178},
          {{1.5f, -38.67f, kDepth}, 0x6363FF},
          {{1.92f, -36, kDepth}, 0}}},
        {"halo layers", 68, 5,
         [](CEffectPrim& p) {
             PrimElement& e = Launched(p);
             // One layer of alpha 65 over black reads 65, or 0x41, as at the rim. Ten of them
             // leave (190 / 255) to the tenth power, about 0.053, of the black, so the centre
             // reads about 241, or 0xF1.
             e.radius = 18;
             e.modes[4] = 1;
         },
         // Ten white layers of alpha 65 blended on 30 above; the outer one alone at its rim.
         false, 0, -30, kDepth, 32, 62, false, {0, -14, -70},
         {{{0, -30, kDepth}, 0xF1F1F1}, {{0, 0.4f, kDepth}, 0x414141}, {{0, 3.5f, kDepth}, 0}}},
        {"blue halo layers", 131, 5,
         [](CEffectPrim& p) {
             PrimElement& e = Launched(p);
             // Here the layers are summed, not blended over one another: ten times 65 is 650,
             // which the blue channel caps at 255, while the rim shows a single 0x41.
             e.radius = 24;
             e.modes[4] = 1;
         },
         // Added: the centre sums all ten, the rim shows the outer layer alone.
         false, 0, -30, kDepth, 32, 62, false, {0, -10, -70},
         {{{0, -30, kDepth}, 0x1A1AFF}, {{0, 5.87f, kDepth}, 0x010141, 3}, {{0, 9, kDepth}, 0}}},
        {"framed square", 71, 200,
         [this](CEffectPrim& p) {
             Textures(p, {0xFFFFFF, 0xFF0000});
             // Added to the flags of the launch, unlike Launched, which replaces them.
             p.m_renderFlags |= 0x200;
             PrimElement& e = p.m_elements[0];
             e.state = 1;
             // The inner square reaches 40 from the centre and the frame 50 further, to 90: the
             // probes at 65 fall in the frame and the one at 96 outside. Grey 30 at alpha 200 over
             // black is 30 x 200 / 255, about 24, or 0x18.
             e.radius = 40;
             e.modes[0] = 1;
         },
         // Grey 30 at alpha 200: texture 0 inside, texture 1 on the frame 50 wide.
         false, 20, 20, kDepth, 2, 2, false, {0, 0, -700},
         {{{20, 20, kDepth}, 0x181818, 3},
          {{-20, -20, kDepth}, 0x181818, 3},
          {{65, 0, kDepth}, 0x180000, 3},
          {{0, -65, kDepth}, 0x180000, 3},
          {{96, 0, kDepth}, 0}}},
        {"grid mosaic", 72, 12,
         [](CEffectPrim& p) {
             p.m_renderFlags |= 0x200;
             PrimElement& e = p.m_elements[0];
             e.state = 1;
             // Also the side of a cell: 7 cells of 30 span the 210 from -120 to 90, and 6 span the
             // 180 from -90 to 90. The probes at -110 and 80 hit the first and last columns; -130
             // and 100 fall just outside.
             e.radius = 30;
             e.modes[10] = 2;
         },
         // 7 x 6 blue cells from -120 to 90 across and -90 to 90 down, 10 behind the primitive.
         false, -110, 0, kDepth + 10, 2, 2, false, {0, 0, -900},
         {{{-110, 0, kDepth + 10}, 0x000032, 3},
          {{80, -80, kDepth + 10}, 0x000032, 3},
          {{100, 0, kDepth + 10}, 0},
          {{-130, 0, kDepth + 10}, 0}}},
        {"ray fan", 76, 1,
         [this](CEffectPrim& p) {
             p.m_renderFlags = 5;
             // The wings are laid out from the direction the player faces, so this kind needs one
             // in the world. Tidy clears the pointer again.
             m_world.World().m_player = &m_player;
             // Two elements make two mirrored wings, probed at equal distances left and right with
             // the same colour, and the space below them must stay black.
             for (int i = 0; i < 2; ++i) {
                 PrimElement& e = p.m_elements[i];
                 e.state = 1;
                 e.radius = 2;
                 e.limit = 10;
                 e.values[0] = -8;
                 e.alpha = 200;
             }
         },
         // Two wings: headings 135 and 45 from the player's facing 0, their base 10.55 below the
         // primitive (element 1's angle is no camera angle in this kind), the upper fans at 45
         // to 57 degrees: four rays added and the bright last one blended over them.
         false, -4.2f, 4.55f, kDepth + 2.5f, 2, 2, false, {0, 7.3f, 50},
         {{{-4.2f, 4.55f, kDepth + 2.5f}, 0xC0C0FF},
          {{4.2f, 4.55f, kDepth + 2.5f}, 0xC0C0FF},
          {{0, 13.3f, kDepth}, 0}}},
        {"crossed spike", 81, 120,
         [](CEffectPrim& p) {
             PrimElement& e = Launched(p);
             // It is also the blue read back from the sides of the spike: 0x28 is 40.
             e.alpha = 40;
             e.radius = 1;
             e.limit = 1;
             e.angle = 330;
             e.angle2 = 270;
             e.values[0] = e.values[1] = 105;
             e.values[2] = 255;
             e.values[3] = 10;
         },
         // Grown to 10.15 and pulsed to twice that: the tip 20.3 above the bases, 10 up.
         false, 0.25f, -12, kDepth, 2, 2, false, {0, -12, 70},
         {{{0.25f, -12, kDepth}, 0x101028, 3},
          {{0.15f, -15.5f, kDepth}, 0x101028, 3},
          {{0, -8, kDepth}, 0},
          {{1, -12, kDepth}, 0}}},
        {"fence runners", 90, 90,
         [](CEffectPrim& p) {
             p.m_renderFlags = 5;
             // Elements 0 and 1 are fences and 2 and 3 are runners; i numbers the two within their
             // pair. Element 3, for instance, gets limit 23, alpha 15, sides of 14.8 and a start
             // of 53.2 + 26.6 = 79.8.
             for (int k = 0; k < 4; ++k) {
                 PrimElement& e = p.m_elements[k];
                 const bool fence = k < 2;
                 const int i = k % 2;
                 e.state = 1;
                 e.values[4] = 1;
                 e.limit = float(fence ? 20 + i : 22 + i);
                 e.alpha = int16_t(fence ? 32 : 15);
                 e.faceAngle = int16_t(fence ? 2385 : 2415);
                 // The runners at 14.8 stand just outside the fences at 14 and 14.4, so they never
                 // share a surface with them. Four fence walls cross the middle of the view and
                 // add up to a green of 125, or 0x7D; where a runner stands too, its alpha of 15
                 // makes that 140, or 0x8C.
                 e.values[0] = e.values[1] = fence ? 14 + 0.4f * float(i) : 14.8f;
                 // The runners start 53.2 apart, which is half of 4 x 26.6, and so they show up at
                 // opposite corners.
                 e.radius = fence ? 0 : 53.2f * float(i) + 26.6f;
                 e.values[3] = 26.6f;
             }
         },
         // Four walls added in the middle; the runners, 90 steps on, at the back left and the
         // front right.
         false, 0, -10, kDepth, 2, 2, false, {0, -10, -100},
         {{{0, -10, kDepth}, 0x647D64},
          {{-10, -10, kDepth + 14.8f}, 0x6D8C6D},
          {{12, -10, kDepth - 14.8f}, 0x6D8C6D},
          {{0, -26, kDepth}, 0}}},
        {"jittered arc tubes", 101, 25,
         [](CEffectPrim& p) {
             p.m_renderFlags = 5;
             // The tubes take random offsets when they are laid out; a constant source makes the
             // probed segment fall in the same place on each run.
             SetRandSource(ZeroRand);
             for (int k = 0; k < 4; ++k) {
                 PrimElement& e = p.m_elements[k];
                 e.state = 1;
                 e.limit = 1;
                 // Four tubes tilted 0, 45, 90 and 135 degrees. The probe sees two faces of one
                 // segment with alpha 100 added together, hence a blue of 200, or 0xC8.
                 e.angle2 = int16_t(45 * k);
                 e.pos = {0, 0, kDepth};
                 e.pos2 = {0.05f, 20, 0};
             }
         },
         // Laid out at step 1 from 180 down to 9 degrees; 25 steps on the unit is 10 and the
         // alpha 125; segment 5 at 16 to 15 along x with alpha 100, two of its faces seen.
         false, 15.2f, -2.32f, kDepth - 0.3f, 2, 2, false, {10, -2.6f, 0},
         {{{15.2f, -2.32f, kDepth - 0.3f}, 0x1818C8},
          {{15.2f, -5.5f, kDepth - 0.3f}, 0},
          {{21, -2.3f, kDepth - 0.3f}, 0}}},
        {"jittered wave tubes", 102, 10,
         [](CEffectPrim& p) {
             p.m_renderFlags = 5;
             SetRandSource(ZeroRand);
             for (int k = 0; k < 4; ++k) {
                 PrimElement& e = p.m_elements[k];
                 e.state = 1;
                 e.limit = 1;
                 // Neighbouring tubes wave half a turn apart. The lit probe searches 2 pixels
                 // around because the tube is thin and a small shift would miss it.
                 e.values[0] = k % 2 ? 180.0f : 0.0f;
                 e.pos = {0, 0, kDepth};
                 e.pos2 = {0.2f, 20, 0};
             }
         },
         // Segments 9 and 10 at full alpha 150, waving 3 about 8.5 above the primitive.
         false, 10.9f, -5.58f, kDepth - 0.5f, 2, 2, false, {6, -8, 0},
         {{{10.9f, -5.58f, kDepth - 0.5f}, 0x0000FF, 4, 2},
          {{10.9f, -14, kDepth - 0.5f}, 0},
          {{10.9f, -1, kDepth - 0.5f}, 0}}},
        {"bouncing tubes", 70, 12,
         [](CEffectPrim& p) {
             p.m_renderFlags = 5;
             for (int k = 0; k < 4; ++k) {
                 PrimElement& e = p.m_elements[k];
                 e.state = 1;
                 e.limit = 1;
                 e.alpha = 150;
                 // Gives 0, 180, 180 and 270 degrees, so two tubes share a direction and none
                 // starts at 90.
                 e.angle2 = int16_t(k == 1 ? 180 : 90 * k);
                 e.radius = 10;
                 // The 12 steps of the row carry the hop to 96 degrees, 8 a step, just past its
                 // highest point.
                 e.pos = {0, 0, kDepth};
             }
         },
         // The hop at 96 degrees: segment 1 near its top, 10 out and 15 up, alpha 145.
         false, 10.2f, -14.65f, kDepth, 2, 2, false, {8, -14, 50},
         {{{10.2f, -14.65f, kDepth}, 0xFFE313},
          {{10.2f, -17, kDepth}, 0},
          {{12, -15, kDepth}, 0}}},
        {"beam", 38, 20,
         [this](CEffectPrim& p) {
             // The beam finds its target by this number, which must equal values[0] below, among
             // the actors of the world. The falling light row uses a number that matches nobody on
             // purpose.
             m_target.m_gid = 7;
             m_target.m_pos = {10, 0, kDepth};
             m_world.World().m_actors.push_back(&m_target);
             PrimElement& e = Launched(p);
             // The front and back faces add up: yellow is 2 x 45 = 90, or 0x5A, and the blue,
             // twice as strong, is 180, or 0xB4. At 0.6 off the axis only the wider blue part is
             // left.
             e.alpha = 45;
             e.limit = 0.4f;
             e.values[0] = 7;
             e.pos2 = {0, 0, kDepth};
         },
         // From 8 above the primitive to 8 above the target: yellow and twice as strong blue,
         // front and back faces added.
         false, 5, -8, kDepth, 2, 2, false, {5, -8, 50},
         {{{5, -8, kDepth}, 0x5A5AB4},
          {{5, -8.6f, kDepth}, 0x0000B4},
          {{12, -8, kDepth}, 0},
          {{-2, -8, kDepth}, 0},
          {{5, -10, kDepth}, 0}}},
        {"target decal", 112, 1,
         [this](CEffectPrim& p) {
             // The decal is laid over ground cells, so the ground has to exist before the first
             // step; the white mark stands in the cache for the same lookup.
             LayGround();
             WhiteMark(true);
             // Moves the primitive from its owner's place to the origin. With cells 5 wide it
             // stands in the one from 0 to 5, and three more on each side reach from -15 to 20:
             // -12.5 and 17.5 are inside, -17.5 and 22.5 outside.
             p.m_pos = {};
             Launched(p);
         },
         // 7 x 7 altitude cells about the primitive's, the faint layer blended over the strong.
         false, 17.5f, 0, 17.5f, 2, 2, true, {0, -300, 0},
         {{{17.5f, 0, 17.5f}, 0x7777C6},
          {{-12.5f, 0, -12.5f}, 0x7777C6},
          {{-17.5f, 0, -17.5f}, 0},
          {{22.5f, 0, 22.5f}, 0}}},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEffectPrim* prim = Launch(c);
        // Makes one call of OnProcess count as one step, so that the step numbers in the table
        // hold.
        g_frameSteps = 1;
        // A primitive that ends too early stops the whole test here, not just its row; TearDown
        // then does the tidying.
        for (int i = 0; i < c.steps; ++i)
            ASSERT_TRUE(prim->OnProcess());
        // The lists and the frame must both be empty before Render, which queues the shape;
        // DrawScene then puts the queue on the frame. Anything left from the row before would
        // count as ink.
        g_renderer->ResetLists();
        g_renderer->ClearFrame(true);
        const Matrix view = RowView(c);
        prim->Render(view);
        ASSERT_TRUE(g_renderer->DrawScene());
        // Screen rows use these numbers as they are; for the others the projection overwrites
        // them.
        float x = c.inkX, y = c.inkY, rhw = 0;
        if (!c.screen)
            g_renderer->ProjectPoint(Vector3d{c.inkX, c.inkY, c.inkZ}, view, x, y, rhw);
        // Any colour other than black passes; the exact colour is left to the probes.
        EXPECT_NE(ReadTestPixel(int(x), int(y)) & 0xFFFFFF, 0u) << x << ", " << y;
        EXPECT_EQ(ReadTestPixel(c.emptyX, c.emptyY) & 0xFFFFFF, 0u);
        for (const Probe& p : c.probes)
            ExpectProbe(p, view);
        // Done after the pixels are read and before the next launch, so that a ground, target or
        // fixed random source cannot leak into the following row.
        Tidy();
    }
}

// The counterpart of the table: these kinds must leave the centre black although their elements
// are filled in.
TEST_F(PrimPixelsTest, InvisibleAndDrawlessKindsLeaveTheScreenEmpty) {
    for (int kind : {17, 18, 24, 120}) {
        // Launch reads just the kind and the setup from this row; the step count and the ink
        // position have no effect here.
        PixelCase c{"", kind, 1, [](CEffectPrim& p) { p.m_height = 10; }, false, 0, 0, kDepth};
        CEffectPrim* prim = Launch(c);
        // Visible rings at alpha 200, so an empty screen comes from the kind itself and not from
        // elements with nothing to show.
        RingElements(*prim, 4, 8, 10, 200);
        prim->OnProcess();
        g_renderer->ResetLists();
        g_renderer->ClearFrame(true);
        // Kind 24 does draw, as its row in the table shows. It is stepped but not rendered here,
        // which checks that OnProcess alone puts nothing on the screen.
        if (kind != 24)
            prim->Render(g_identityMatrix);
        ASSERT_TRUE(g_renderer->DrawScene());
        EXPECT_EQ(ReadTestPixel(32, 32) & 0xFFFFFF, 0u);
    }
}

} // namespace

namespace {

// Looks at the queued vertices instead of pixels, since an exchange of left and right would not
// show on a picture of one colour.
TEST_F(PrimPixelsTest, SpriteLayersMirrorAndKeepTheirOwnColour) {
    ActionFixture action;
    ActionFrameFixture motion;
    ActionLayerFixture layer;
    layer.width = layer.height = 32;
    layer.mirror = 1;
    // Four different numbers, so that channels in the wrong order would be noticed. As alpha, red,
    // green, blue they make 0xC80A141E: 200 is C8, 10 is 0A, 20 is 14 and 30 is 1E.
    layer.color = {10, 20, 30, 200};
    motion.layers.push_back(layer);
    action.actions.push_back({motion});
    const std::vector<uint8_t> a = WriteAction(action);
    CActRes& mirrored = m_mirrored;
    ASSERT_TRUE(mirrored.LoadFromBuffer("mirror.act", a.data(), a.size()));
    // The same mirrored layer is queued with and without the flag: with it the layer's own colour
    // must be used, without it the colour of the primitive's first copy.
    for (uint32_t flags : {0u, 0x200u}) {
        PixelCase c{"", 46, 0, SpriteAt, false, 0, 0, kDepth};
        CEffectPrim* prim = Launch(c);
        prim->SetActRes(&mirrored);
        prim->m_flags = flags;
        // Set by hand because the primitive is not stepped in this test.
        prim->m_pos = {0, 0, kDepth};
        // Launch already made the copies from the plain action and the earlier flags, so they have
        // to be made again after the changes.
        prim->InitSpriteCopies();
        g_renderer->ResetLists();
        prim->Render(g_identityMatrix);
        // One layer must queue exactly one polygon. The check stops the test before the next line
        // would index an empty list.
        ASSERT_EQ(g_renderer->m_alphaList.size(), 1u);
        const TLVertex* v = g_renderer->m_alphaList[0].poly->vertices;
        EXPECT_GT(v[0].x, v[1].x); // left and right exchanged
        EXPECT_EQ(v[0].diffuse, flags ? 0xC80A141Eu : prim->m_copies[0].argb);
        // The field is the reciprocal of the depth, so a larger value means nearer to the eye.
        // Vertices 0 and 1 are the top edge and vertex 2 lies on the bottom one.
        EXPECT_GT(v[0].rhw, v[2].rhw); // the top edge stands nearer than the bottom
    }
    g_renderer->ResetLists();
}

} // namespace
