// Particle effects drawn for real on the offscreen device and read back.

#include "effect_scene_fixture.h"

#include "effects/particles/classes/emitter_effect.h"
#include "effects/particles/classes/energy_orb_effect.h"
#include "effects/particles/effect_scene.h"
#include "effects/particles/ez2str_particle.h"
#include "effects/particles/sprite_particle.h"
#include "files/action.h"
#include "files/effect_anim.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "files/sprite_seams.h"
#include "platform/code_page_convert.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture.h"
#include "support/sprite_writers.h"
#include "support/temp_data_folder.h"
#include "support/test_device.h"

namespace {

// Opaque black, so that any colour left in a pixel after a frame must come from a drawn effect.
constexpr uint32_t kBackground = 0xFF000000u;

// Every texture is 8 x 8 opaque white.
CTexture* WhiteTexture(const char*, bool) {
    // 8 x 8 = 64 pixels. White leaves the particle's own colour unchanged when the two are
    // multiplied.
    std::vector<uint32_t> pixels(64, 0xFFFFFFFFu);
    return CTexMgr::CreateTextureFromPixels(8, 8, pixels.data(), 0, false);
}

// Runs the effects against the test device, with generated files in a temporary data folder. The
// loader, the name conversion and the sprite seams are process-wide, so SetUp installs them before
// a test creates any effect.
class EffectDrawTest : public EffectSceneTest {
protected:
    void SetUp() override {
        EffectSceneTest::SetUp();
        ASSERT_TRUE(StartTestDevice());
        // Emptied before the loader is set, so that a texture cached by an earlier test cannot be
        // returned in place of the white one.
        g_textureCache.Clear();
        g_textureCache.SetLoader(WhiteTexture);
        InstallSpriteResourceSeams();
        RegisterSpriteResources();
        RegisterActionResources();
        RegisterEffectAnimResources();
        // Resource names reach the file manager in code page 949, the Korean one, while the test
        // files are stored under UTF-8 names. Without the conversion a Korean sprite path would
        // not match its file.
        g_fileMgr.SetNameToUtf8([](std::string_view name, std::string* utf8) {
            return code_page_convert::ToUtf8(949, name, *utf8);
        });
        // The camera 100 units before the origin, looking along +z.
        m_view.m_viewMatrix.MakeTranslation(0.0f, 0.0f, 100.0f);
        g_renderer->ResetLists();
        g_renderer->SetFog(false);
        g_renderer->m_clearColor = kBackground;
    }
    void TearDown() override {
        // The order matters: effects go first because their particles point to sprites and
        // actions, then the lists are emptied, and the resources are unloaded while the seams they
        // were loaded with are still installed.
        CEffectMgr::DeleteInstance();
        g_renderer->ResetLists();
        GetResMgr().UnloadAll();
        g_fileMgr.SetNameToUtf8(nullptr);
        SetSpriteResourceSeams(SpriteResourceSeams{});
        EffectSceneTest::TearDown();
    }
    // Render only files quads in the renderer's lists; DrawScene puts them on the target, so
    // pixels may be read only after it. The function returns void because ASSERT_TRUE leaves it
    // with a plain return.
    void DrawFrame() {
        g_renderer->BeginFrame();
        g_effectMgr->Render();
        ASSERT_TRUE(g_renderer->DrawScene());
    }
    // The screen pixel of a world point.
    static void Screen(const Vector3d& p, int& x, int& y) {
        float sx = 0, sy = 0, rhw = 0;
        g_renderer->ProjectPoint(p, effect_scene::ViewMatrix(), sx, sy, rhw);
        // The conversion drops the fraction, so 32.7 gives pixel 32.
        x = int(sx);
        y = int(sy);
    }
    // Alpha is masked out, since the background has alpha 255 and would otherwise count as lit.
    static bool Lit(uint32_t rgb) { return (rgb & 0xFFFFFF) != 0; }
    // A sprite of one square frame in one colour and an action of `frames` motions of one
    // layer showing it, put under data/sprite/ as base + ".spr" and ".act".
    void PutSprite(const std::string& base, int size, uint32_t colour, int frames,
                   const ActionLayerFixture& layer) {
        SpriteFixture spr;
        SpriteFrameFixture frame;
        frame.width = frame.height = size;
        frame.pixels.assign(size_t(size * size), colour);
        spr.colourFrames = {frame};
        ActionFixture act;
        ActionFrameFixture motion;
        motion.layers = {layer};
        act.actions = {std::vector<ActionFrameFixture>(size_t(frames), motion)};
        const auto sprBytes = WriteSprite(spr);
        const auto actBytes = WriteAction(act);
        // The strings are built from iterator pairs, so zero bytes inside the binary data are kept
        // instead of ending the string.
        m_folder.Put("data/sprite/" + base + ".spr", std::string(sprBytes.begin(), sprBytes.end()));
        m_folder.Put("data/sprite/" + base + ".act", std::string(actBytes.begin(), actBytes.end()));
    }

    // As a member it is destroyed after TearDown, when the resources read from it have been
    // unloaded.
    TempDataFolder m_folder;
};

TEST_F(EffectDrawTest, AnEmitterDrawsItsSmokeWhereItsParticlesAre) {
    auto* e =
        dynamic_cast<CEmitterEffect*>(g_effectMgr->CreateEffect(0, 974, 0.0f, 10.0f, 0.0f, 0));
    const double zero[4] = {0, 0, 0, 0};
    // Each setting is passed as four doubles; the two left out here and in the next two arrays are
    // zero.
    const double size[4] = {3, 3};
    const double life[4] = {10, 10};
    const double rate[4] = {600, 600};
    const double red[4] = {255, 0, 0, 255};
    for (int key : {1, 2, 3, 5})
        e->ApplySetting(key, zero, nullptr);
    e->ApplySetting(8, size, nullptr);
    e->ApplySetting(9, life, nullptr);
    e->ApplySetting(7, rate, nullptr);
    e->ApplySetting(6, red, nullptr);
    for (int i = 0; i < 3; ++i)
        g_effectMgr->Process();
    // Checked before drawing, so that a dark pixel below means a drawing fault and not an emitter
    // that produced nothing.
    ASSERT_GT(e->CountParticlesInUse(), 0);
    DrawFrame();
    int x = 0, y = 0;
    Screen(Vector3d{0.0f, 0.0f, 0.0f}, x, y); // 10 below the emitter, which lifts them by 10
    const uint32_t centre = ReadTestPixel(x, y);
    // Pixels are read as 0xAARRGGBB, so red is the third byte from the bottom. A lower bound
    // leaves room for blending, while green and blue must be exactly zero.
    EXPECT_GT((centre >> 16) & 0xFF, 200u) << std::hex << centre;
    EXPECT_EQ(centre & 0xFFFF, 0u) << std::hex << centre;
    EXPECT_FALSE(Lit(ReadTestPixel(1, 1)));
    EXPECT_FALSE(Lit(ReadTestPixel(62, 62)));
}

TEST_F(EffectDrawTest, AnOrbRingLeavesItsCentreDark) {
    AddActor(5);
    auto* e = dynamic_cast<CEnergyOrbEffect*>(g_effectMgr->CreateEffect(5, 737, 0, 12, 0, 0));
    e->SetOrbCount(4);
    // The orbs need steps to spread out on their circle before the centre and their positions can
    // be sampled.
    for (int i = 0; i < 210; ++i)
        g_effectMgr->Process();
    DrawFrame();
    int cx = 0, cy = 0;
    Screen(Vector3d{0.0f, 0.0f, 0.0f}, cx, cy);
    EXPECT_FALSE(Lit(ReadTestPixel(cx, cy))) << "nothing at the ring's centre";
    int lit = 0;
    for (const ParticleSlot& s : e->Particles()) {
        const CParticle* p = s.particle;
        // The world position is the matrix's translation, held in its fourth row, plus m_pos.
        // Nothing steps the effect after the last frame, so these are the positions that were
        // drawn.
        Vector3d at{p->m_matrix.m[3][0] + p->m_pos.x, p->m_matrix.m[3][1] + p->m_pos.y,
                    p->m_matrix.m[3][2] + p->m_pos.z};
        int x = 0, y = 0;
        Screen(at, x, y);
        lit += Lit(ReadTestPixel(x, y));
    }
    EXPECT_EQ(lit, 8) << "every orb is drawn where it circles";
}

TEST_F(EffectDrawTest, TheSpriteEffectDrawsItsSpriteAtTheOwner) {
    ActionLayerFixture layer;
    layer.spriteType = 1;
    layer.x = -8;
    layer.y = -8;
    layer.color = {255, 255, 255, 255};
    // The files must exist before the effect loads them by this name. Pure green lets the pixel
    // check tell the sprite from the white texture.
    PutSprite("이팩트/m_ef03", 16, 0xFF00FF00u, 2, layer);
    AddActor(5);
    CEffect* e = g_effectMgr->CreateEffect(5, 990, 0, 0, 0, 0);
    g_effectMgr->Process();
    auto* p = static_cast<CSpriteParticle*>(e->Particles()[0].particle);
    // Without these checks a file that failed to load would only show up as a dark pixel.
    ASSERT_NE(p->m_sprite, nullptr);
    ASSERT_NE(p->m_act, nullptr);
    DrawFrame();
    int x = 0, y = 0;
    Screen(Vector3d{0.0f, 0.0f, 0.0f}, x, y);
    const uint32_t centre = ReadTestPixel(x, y);
    EXPECT_GT((centre >> 8) & 0xFF, 200u) << std::hex << centre;
    EXPECT_EQ(centre & 0xFF00FF, 0u) << std::hex << centre;
    EXPECT_FALSE(Lit(ReadTestPixel(1, 1)));
}

TEST_F(EffectDrawTest, SpriteFramesAdvanceOnMultiplesOfTheDelay) {
    ActionLayerFixture layer;
    layer.spriteType = 1;
    PutSprite("t", 2, 0xFFFFFFFFu, 8, layer);
    CSpriteParticle p(0, 0, 0, 1);
    p.SetSprite("t.spr");
    p.SetAct("t.act");
    CParticle::SetUnitCorners(p.m_corners);
    // Render advances the frame when the age is a multiple of 3, and 0 counts as one. Ages 0, 3
    // and 6 therefore move it to 1, 2 and 3, well short of the 8 motions where wrapping would
    // matter.
    p.m_frameDelay = 3.0f;
    std::vector<int> frames;
    for (int age = 0; age <= 7; ++age) {
        p.m_age = age;
        p.Render();
        frames.push_back(p.m_frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3}));
    // The lists hold pointers to quads and the particle is a local, so they are emptied before it
    // goes out of scope.
    g_renderer->ResetLists();
}

TEST_F(EffectDrawTest, QuadsWithAllCornersAtTheOriginAreNotFiled) {
    // A new particle has all four corners at the origin until SetUnitCorners spreads them, which
    // is the only change between the two Render calls.
    CParticle p(0, 0, 0, 5);
    p.Render(false, 0, 1, 0, 1);
    EXPECT_TRUE(g_renderer->m_customBlendList.empty());
    CParticle::SetUnitCorners(p.m_corners);
    p.Render(false, 0, 1, 0, 1);
    EXPECT_EQ(g_renderer->m_customBlendList.size(), 1u);
    g_renderer->ResetLists();
}

TEST_F(EffectDrawTest, TheRecordFormFilesTheSameQuad) {
    CParticle a(3, -2, 5, 5), b(3, -2, 5, 5);
    for (CParticle* p : {&a, &b}) {
        CParticle::SetUnitCorners(p->m_corners);
        p->m_matrix.MakeScale(2.0f, 2.0f, 1.0f);
    }
    // The four numbers are vTop, vBottom, uLeft and uRight. They all differ, so an exchanged pair
    // in either form would show in the comparison.
    a.Render(false, 0.25f, 0.75f, 0.1f, 0.9f);
    CParticle::RenderArgs args;
    args.vTop = 0.25f;
    args.vBottom = 0.75f;
    args.uLeft = 0.1f;
    args.uRight = 0.9f;
    b.Render(args);
    for (int i = 0; i < 4; ++i) {
        const TLVertex& va = a.m_quad.quad[i];
        const TLVertex& vb = b.m_quad.quad[i];
        EXPECT_FLOAT_EQ(va.x, vb.x);
        EXPECT_FLOAT_EQ(va.y, vb.y);
        EXPECT_FLOAT_EQ(va.u, vb.u);
        EXPECT_FLOAT_EQ(va.v, vb.v);
    }
    // Equal quads could still be equally wrong, so the bottom right corner is also checked against
    // the values passed in.
    EXPECT_FLOAT_EQ(b.m_quad.quad[3].u, 0.9f);
    EXPECT_FLOAT_EQ(b.m_quad.quad[3].v, 0.75f);
    EXPECT_EQ(g_renderer->m_customBlendList.size(), 2u);
    g_renderer->ResetLists();
}

TEST_F(EffectDrawTest, AnimationLayersTakeTheLowBytesOfTheirColourAndStandAboveTheOwner) {
    EffectAnimFixture f;
    EffectLayerFixture base, shown;
    base.keys = {EffectKeyFixture{}};
    EffectKeyFixture key;
    // Only the low byte of each component is kept: 300 - 256 = 44, while 10, 20 and 30 stay as
    // they are. The packed colour is alpha, red, green, blue from the top byte down.
    key.color = {10.0f, 20.0f, 30.0f, 300.0f};
    key.state = {320, 240, 0, 0, 1, 1, 0, 0, 0, 0, -5, 5, -5, 5, -5, -5, 5, 5};
    key.extra = {5, 2, 0};
    shown.textures = {"a.bmp"};
    shown.keys = {key, key};
    // The second key repeats the first at frame 5, so the expected colour does not depend on where
    // playback stands between them.
    shown.keys[1].frame = 5;
    f.layers = {base, shown};
    const auto bytes = WriteEffectAnim(f);
    m_folder.Put("data/texture/effect/lit.str", std::string(bytes.begin(), bytes.end()));
    CEZ2STRParticle p(0, 0, 0, 1);
    // SetStr takes the bare name; the file is found under data/texture/effect/, where it was put
    // above.
    p.SetStr("lit.str");
    ASSERT_TRUE(p.Update(0.0f, -80.0f, 0.0f));
    float sx = 0, sy = 0, rhw = 0;
    g_renderer->ProjectPoint(p.m_pos, effect_scene::ViewMatrix(), sx, sy, rhw);
    // The -80 is added to the projected point in pixels, so the height above the owner on the
    // screen does not depend on the camera distance.
    EXPECT_FLOAT_EQ(p.m_screenPos.y, sy - 80.0f);
    p.Render(effect_scene::ViewMatrix());
    ASSERT_EQ(g_renderer->m_customBlendList.size(), 1u) << "layer 0 is never drawn";
    const RenderPoly* quad = g_renderer->m_customBlendList[0];
    EXPECT_EQ(quad->vertices[0].diffuse, 44u << 24 | 10u << 16 | 20u << 8 | 30u);
    EXPECT_FLOAT_EQ(quad->vertices[0].z, 3.102122e-05f);
    EXPECT_EQ(quad->srcBlend, 5);
    g_renderer->ResetLists();
}

} // namespace
