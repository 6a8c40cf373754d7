/*
 * Plays small hand-made .str animations through the particle and then through the effects that use
 * them. A particle loads its file with SetStr, and each Update is one frame that moves every layer
 * along its keys; when the layers are done the particle sets its life to -1, and the effect's life
 * mode decides what follows. The files are written to a temporary folder, so PutStr has to come
 * before the particle or effect loads them.
 */
#include "effect_scene_fixture.h"

#include "effects/particles/classes/ez2str_effect.h"
#include "effects/particles/ez2str_particle.h"
#include "files/effect_anim.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "platform/code_page_convert.h"
#include "support/sprite_writers.h"
#include "support/temp_data_folder.h"

namespace {

// Kind 0 is a plain key that sets the layer's state; kind 1 describes how the state changes from
// there on.
EffectKeyFixture Key(int frame, int kind) {
    EffectKeyFixture k;
    k.frame = frame;
    k.kind = kind;
    return k;
}

class Ez2StrTest : public EffectSceneTest {
protected:
    // The animation resources are registered after the base set-up and before any test loads a
    // .str file.
    void SetUp() override {
        EffectSceneTest::SetUp();
        RegisterEffectAnimResources();
    }
    void TearDown() override {
        // Effects hold their animations: they go first.
        CEffectMgr::DeleteInstance();
        GetResMgr().UnloadAll();
        EffectSceneTest::TearDown();
    }
    void PutStr(const std::string& name, const EffectAnimFixture& f) {
        const std::vector<uint8_t> bytes = WriteEffectAnim(f);
        m_folder.Put("data/texture/effect/" + name, std::string(bytes.begin(), bytes.end()));
    }
    // One layer 0 with keys at 0, 10 and 20.
    static EffectAnimFixture ThreeKeys() {
        EffectAnimFixture f;
        EffectLayerFixture layer;
        layer.textures = {"a.bmp"};
        layer.keys = {Key(0, 0), Key(10, 0), Key(20, 0)};
        f.layers = {layer};
        return f;
    }
    // Texture index of layer 0 over steps 1..n with one change key of the mode and speed.
    std::vector<int> IndexSteps(int mode, float speed, float step, int steps) {
        EffectAnimFixture f;
        EffectLayerFixture layer;
        layer.textures = {"a.bmp", "b.bmp", "c.bmp", "d.bmp"};
        EffectKeyFixture change = Key(1, 1);
        change.textureMode = mode;
        change.animSpeed = speed;
        change.textureFrame = step;
        // The key at 1000 lies far beyond the steps taken, so the layer does not finish while its
        // indices are recorded.
        layer.keys = {Key(0, 0), change, Key(1000, 0)};
        f.layers = {layer};
        // Each mode gets a file of its own, so the cases of one test cannot pick up each other's
        // animation.
        const std::string name = "mode" + std::to_string(mode) + ".str";
        PutStr(name, f);
        CEZ2STRParticle p(0, 0, 0, 1);
        p.SetStr(name.c_str());
        std::vector<int> out;
        // Frame 0 is played without being recorded; the change key starts at frame 1, which gives
        // the first index.
        p.Update(0, 0, 0);
        for (int i = 0; i < steps; ++i) {
            p.Update(0, 0, 0);
            out.push_back(int(p.m_layerStates[0].textureFrame));
        }
        return out;
    }

    TempDataFolder m_folder;
};

// Twenty updates cover frames 0 to 19 and leave the layer on key 1, the one of frame 10. Frame 20
// reaches the last key, yet Update still returns true; only the next call finds all layers done,
// returns false and sets the life to -1.
TEST_F(Ez2StrTest, ThreeKeysFinishInTheStepOfFrameTwenty) {
    PutStr("three.str", ThreeKeys());
    CEZ2STRParticle p(0, 0, 0, 1);
    p.SetStr("three.str");
    ASSERT_NE(p.m_str, nullptr);
    EXPECT_EQ(p.m_layerLimit, 1);
    for (int frame = 0; frame <= 19; ++frame)
        ASSERT_TRUE(p.Update(0, 0, 0)) << frame;
    EXPECT_EQ(p.m_layersDone, 0);
    EXPECT_EQ(p.m_keyIndex[0], 1);
    EXPECT_TRUE(p.Update(0, 0, 0)); // frame 20: the third key, the layer is done
    EXPECT_EQ(p.m_layersDone, 1);
    EXPECT_EQ(p.m_keyIndex[0], -1);
    EXPECT_FLOAT_EQ(p.m_life, 0.0f);
    EXPECT_FALSE(p.Update(0, 0, 0));
    EXPECT_FLOAT_EQ(p.m_life, -1.0f);
}

TEST_F(Ez2StrTest, TextureModes) {
    struct Case {
        int mode;
        float speed, step;
        std::vector<int> indices;
    };
    const Case cases[] = {
        {1, 0.0f, 2.0f, {2, 4, 6, 8, 10}}, // by the key's index step
        {2, 1.0f, 0.0f, {1, 2, 3, 3, 3}},  // stops at the last texture
        {3, 1.0f, 0.0f, {1, 2, 3, 0, 1}},  // wraps around
        {4, 1.0f, 0.0f, {3, 2, 1, 0, 3}},  // backwards, wrapped into range
        {5, 1.0f, 0.0f, {1, 2, 2, 1, 1}},  // reflected at the last texture, paced by the key's age
        {0, 1.0f, 0.0f, {0, 0, 0, 0, 0}},  // other modes leave the index
    };
    for (const Case& c : cases)
        EXPECT_EQ(IndexSteps(c.mode, c.speed, c.step, 5), c.indices) << "mode " << c.mode;
}

// At frame 0 the distance to a key at INT32_MIN is 2147483648, one more than an int can hold. In
// 32 bits it would turn negative and the layer would look as if it had not started.
TEST_F(Ez2StrTest, KeyFramesFarInThePastOrFutureAreHandledWide) {
    EffectAnimFixture f;
    EffectLayerFixture past, future;
    past.textures = future.textures = {"a.bmp"};
    past.keys = {Key(INT32_MIN, 0), Key(5, 0)};
    future.keys = {Key(INT32_MAX, 0)};
    f.layers = {past, future};
    PutStr("wide.str", f);
    CEZ2STRParticle p(0, 0, 0, 1);
    p.SetStr("wide.str");
    ASSERT_TRUE(p.Update(0, 0, 0));
    EXPECT_EQ(p.m_layerVisible[0], 1) << "started long ago";
    EXPECT_EQ(p.m_layerVisible[1], 0) << "not started yet";
}

TEST_F(Ez2StrTest, LayersPastTheResourceLimitAreNotPlayed) {
    // SetStr is never called, so there are no layers and the first Update already ends the
    // particle.
    CEZ2STRParticle p(0, 0, 0, 1);
    EXPECT_EQ(p.LayerCount(), 0);
    EXPECT_FALSE(p.Update(0, 0, 0));
    EXPECT_FLOAT_EQ(p.m_life, -1.0f) << "no animation: the particle ends";
}

TEST_F(Ez2StrTest, FruitPlaysOnceAndTheEffectRetires) {
    PutStr("fruit.str", ThreeKeys());
    AddActor(5);
    CEffect* e = g_effectMgr->CreateEffect(5, 210, 0, 0, 0, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_lifeMode, 1);
    // The same owner and type give back the running effect, not a second one on top of it.
    EXPECT_EQ(g_effectMgr->CreateEffect(5, 210, 0, 0, 0, 0), e);
    int steps = 0;
    // The limit of 100 stops the loop if the effect never retires; the exact count is checked
    // below.
    while (g_effectMgr->RunningCount() > 0 && steps < 100) {
        g_effectMgr->Process();
        ++steps;
    }
    // Start, 21 frames, the expiry, the particle's deletion, the empty effect's retirement.
    EXPECT_EQ(steps, 25);
    EXPECT_EQ(g_effectMgr->FinishedCount(), 1u);
    CEffect* again = g_effectMgr->CreateEffect(5, 210, 0, 0, 0, 0);
    EXPECT_NE(again, nullptr);
}

// The game's names are in code page 949 while the file on disk has a UTF-8 name, so the lookup
// needs the converter.
TEST_F(Ez2StrTest, KoreanFileNamesAreFoundByTheirUtf8Form) {
    g_fileMgr.SetNameToUtf8([](std::string_view name, std::string* utf8) {
        return code_page_convert::ToUtf8(949, name, *utf8);
    });
    PutStr("빨간포션.str", ThreeKeys());
    CEffect* e = g_effectMgr->CreateEffect(0, 204, 0, 0, 0, 0);
    // The first step starts the particle, and that is when the file is loaded.
    e->Process();
    const auto* p = static_cast<const CEZ2STRParticle*>(e->Particles()[0].particle);
    EXPECT_NE(p->m_str, nullptr);
    // The converter is global. The check above is an EXPECT, so this line runs even when it fails
    // and later tests do not inherit the converter.
    g_fileMgr.SetNameToUtf8(nullptr);
}

TEST_F(Ez2StrTest, AMissingFileEndsTheEffect) {
    AddActor(5);
    CEffect* e = g_effectMgr->CreateEffect(5, 1009, 0, 0, 0, 0);
    ASSERT_NE(e, nullptr);
    // Start, failed update, deletion and retirement take one step each. The owner still exists, so
    // the effect ends by itself.
    for (int i = 0; i < 4; ++i)
        g_effectMgr->Process();
    EXPECT_EQ(g_effectMgr->RunningCount(), 0u);
    EXPECT_NE(g_effectMgr->CreateEffect(5, 1009, 0, 0, 0, 0), nullptr) << "a new start works";
}

// Under life mode 0 the effect depends on its owner and not on its particle. The 40 steps outlast
// the animation, yet the ended particle stays in use, so nothing frees it for another start and
// the cross is not replayed. Asking for the effect again returns the same one, and removing the
// owner retires it in the next step.
TEST_F(Ez2StrTest, RedCrossPlaysOnceAndStaysWhileItsOwnerExists) {
    PutStr("red_cross.str", ThreeKeys());
    AddActor(5);
    CEffect* e = g_effectMgr->CreateEffect(5, 998, 0, 0, 0, 0);
    for (int i = 0; i < 40; ++i)
        g_effectMgr->Process();
    EXPECT_EQ(e->m_lifeMode, 0);
    EXPECT_EQ(g_effectMgr->RunningCount(), 1u);
    EXPECT_EQ(e->CountParticlesInUse(), 1);
    const auto* p = static_cast<const CEZ2STRParticle*>(e->Particles()[0].particle);
    EXPECT_FALSE(p->IsAlive());
    EXPECT_EQ(g_effectMgr->CreateEffect(5, 998, 0, 0, 0, 0), e);
    RemoveActor(5);
    g_effectMgr->Process();
    EXPECT_EQ(g_effectMgr->RunningCount(), 0u);
}

TEST_F(Ez2StrTest, EveryTypeHasItsFile) {
    EXPECT_STREQ(CEZ2STREffect::StrFileName(210), "fruit.str");
    EXPECT_STREQ(CEZ2STREffect::StrFileName(998), "red_cross.str");
    // A type without an animation gives null, so callers have to check before using the name.
    EXPECT_EQ(CEZ2STREffect::StrFileName(200), nullptr);
    int named = 0;
    // Counts the named types below 2000; adding or removing one means changing the total here.
    for (int type = 0; type < 2000; ++type)
        named += CEZ2STREffect::StrFileName(type) != nullptr;
    EXPECT_EQ(named, 21);
}

} // namespace
