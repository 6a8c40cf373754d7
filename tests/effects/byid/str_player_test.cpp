// The effect animation player: key stepping, texture modes, the anchor offset flag, how a layer
// is drawn, which layers are drawn, and files it cannot use.

#include "byid_scene.h"

#include <cmath>

namespace {

// Animation files are built from fixtures, put into the test folder and loaded into an effect,
// which is then stepped frame by frame. The step works from the effect's frame counter but does
// not advance it, so Frame does both in the order the player expects. What a step did is read from
// the per-layer state of the effect, and what it draws from the lists of the renderer, which are
// emptied around each drawing. Some tests start the effect by its id instead, to see how it lives
// in the scene when its file cannot be used.
class StrPlayerTest : public ByIdScene {
protected:
    // Loads the fixture under a name into a fresh effect standing at the origin.
    std::unique_ptr<CVelEffect> Play(const std::string& name, const EffectAnimFixture& f) {
        // The file has to be in place before LoadStrEffect looks for it by name.
        PutStr(name, f);
        auto e = std::make_unique<CVelEffect>();
        e->m_lifetime = 1000;
        e->LoadStrEffect(name.c_str());
        return e;
    }
    // One effect frame: the step, then the frame advance the per-frame step makes.
    static bool Frame(CVelEffect& e) {
        const bool running = e.UpdateStrAnimation(0.0f, -80.0f, 0.0f);
        // Advanced whatever the step returned, and only after it, so the step sees the frame
        // before the increase.
        ++e.m_frame;
        return running;
    }
    // Texture indexes of layer 0 on the frames after the delta key took over.
    std::vector<float> ModeSteps(int mode, float speed, int frames) {
        EffectAnimFixture f;
        EffectLayerFixture layer;
        layer.textures = {"a.bmp", "b.bmp", "c.bmp", "d.bmp"};
        EffectKeyFixture change = Key(1, 1);
        change.textureMode = mode;
        change.animSpeed = speed;
        // The delta key takes over at frame 1, and the closing key at 1000 is far enough away that
        // it stays in force for all the steps taken here.
        layer.keys = {Key(0, 0), change, Key(1000, 0)};
        f.layers = {layer};
        auto e = Play("mode" + std::to_string(mode) + ".str", f);
        Frame(*e); // frame 0: the absolute key, index 0
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            Frame(*e);
            out.push_back(e->m_strLayerState[0].textureFrame);
        }
        return out;
    }
    // The vertices of layer 1 drawn after one step.
    std::vector<TLVertex> DrawnLayer(const std::string& name, const EffectKeyFixture& key) {
        // The key goes into layer 1 because layer 0 is never drawn.
        EffectAnimFixture f = Layers(2, 10);
        f.layers[1].keys = {key, Key(10, 0)};
        auto e = Play(name, f);
        EXPECT_TRUE(Frame(*e));
        m_renderer->ResetLists();
        e->Render(m_mode->m_view->m_viewMatrix);
        std::vector<TLVertex> out;
        // Anything other than exactly one filed quad gives an empty result, which the callers'
        // checks for four vertices catch. The vertices are copied out before the lists are
        // emptied.
        if (m_renderer->m_customBlendList.size() == 1)
            out.assign(m_renderer->m_customBlendList[0]->vertices,
                       m_renderer->m_customBlendList[0]->vertices + 4);
        m_renderer->ResetLists();
        return out;
    }
    static EffectKeyFixture Square(float angle) {
        EffectKeyFixture k = Key(0, 0);
        // Entries 0 and 1 are the position, 2 to 5 the left, top, width and height in the texture,
        // 10 to 13 the x and 14 to 17 the y of the corners. The quad is 8 wide and 4 high, so that
        // a quarter turn can be told from no turn.
        k.state = {320, 240, 0, 0, 1, 1, 0, 0, 0, 0, -4, 4, 4, -4, -2, -2, 2, 2};
        k.angle = angle;
        k.color = {255, 255, 255, 255};
        k.extra = {5, 2, 0};
        return k;
    }
};

TEST_F(StrPlayerTest, TheUsualAnchorOffsetIsNotCustom) {
    auto e = Play("anchor.str", Layers(2, 50));
    ASSERT_TRUE(e->UpdateStrAnimation(0.0f, -80.0f, 0.0f));
    EXPECT_EQ(e->m_strCustomOffset, 0);
    const float usualY = e->m_strScreenPos.y;
    // The frame is not advanced between the two calls, so the one unit in the offset is all that
    // can move the anchor.
    ASSERT_TRUE(e->UpdateStrAnimation(0.0f, -81.0f, 0.0f));
    EXPECT_EQ(e->m_strCustomOffset, 1);
    EXPECT_FLOAT_EQ(e->m_strScreenPos.y, usualY - 1.0f);
}

TEST_F(StrPlayerTest, TextureModesStepTheIndex) {
    struct Row {
        int mode;
        float speed;
        std::vector<float> indexes;
    };
    // With four textures the last index is 3. Mode 2 adds and stays at 3; mode 3 adds and wraps at
    // 4, so 3 + 1.5 gives 0.5; mode 4 counts down and goes from 0 to 3; mode 9 leaves the index
    // alone.
    const Row rows[] = {
        {2, 1.0f, {1, 2, 3, 3, 3}},
        {3, 1.5f, {1.5f, 3, 0.5f, 2, 3.5f, 1}},
        {4, 1.0f, {3, 2, 1, 0, 3}},
        {9, 1.0f, {0, 0, 0}},
    };
    for (const Row& r : rows) {
        const std::vector<float> got = ModeSteps(r.mode, r.speed, int(r.indexes.size()));
        ASSERT_EQ(got.size(), r.indexes.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_FLOAT_EQ(got[i], r.indexes[i]) << "mode " << r.mode << " step " << i;
    }
}

TEST_F(StrPlayerTest, PingPongAtNoElapsedTimeKeepsAWholeIndexAndStoresItsResult) {
    EffectAnimFixture f;
    EffectLayerFixture layer;
    layer.textures = {"a.bmp", "b.bmp", "c.bmp", "d.bmp"};
    // A delta key at frame 0, so that the first step happens with no time passed since the key.
    EffectKeyFixture bounce = Key(0, 1);
    bounce.textureMode = 5;
    bounce.animSpeed = 1.5f;
    layer.keys = {bounce, Key(1000, 0)};
    f.layers = {layer};
    auto e = Play("pingpong.str", f);
    // Starting at 2 and not at 0 shows that the first step keeps the index and does not reset it.
    e->m_strLayerState[0].textureFrame = 2.0f;
    Frame(*e);
    EXPECT_FLOAT_EQ(e->m_strLayerState[0].textureFrame, 2.0f);
    Frame(*e); // trunc(2 + 1.5) = 3 lies on the way back: 3 x 2 - 3
    EXPECT_FLOAT_EQ(e->m_strLayerState[0].textureFrame, 3.0f);
}

TEST_F(StrPlayerTest, AnAngleOf256TurnsTheQuadAQuarter) {
    const std::vector<TLVertex> flat = DrawnLayer("flat.str", Square(0.0f));
    const std::vector<TLVertex> turned = DrawnLayer("turned.str", Square(256.0f));
    ASSERT_EQ(flat.size(), 4u);
    ASSERT_EQ(turned.size(), 4u);
    // About the anchor (x, y) goes to (-y, x).
    const float ax = (flat[0].x + flat[3].x) / 2, ay = (flat[0].y + flat[3].y) / 2;
    // The first and last vertices of the strip are opposite corners, so their midpoint is the
    // anchor. At scale 1 the corner (-4, -2) goes to (2, -4), which makes 1024 a full turn.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(turned[i].x - ax, -(flat[i].y - ay), 1e-2f) << i;
        EXPECT_NEAR(turned[i].y - ay, flat[i].x - ax, 1e-2f) << i;
    }
}

TEST_F(StrPlayerTest, StripOrderAndMirroring) {
    EffectKeyFixture k = Square(0.0f);
    // The part of the texture used runs from 0.25 to 0.75 across and from 0.5 to 0.75 down, so
    // each edge has its own value and a swapped pair shows.
    k.state[2] = 0.25f, k.state[3] = 0.5f, k.state[4] = 0.5f, k.state[5] = 0.25f;
    const std::vector<TLVertex> normal = DrawnLayer("normal.str", k);
    ASSERT_EQ(normal.size(), 4u);
    // Corner 3, 0, 2, 1: left-bottom, left-top, right-bottom, right-top.
    EXPECT_LT(normal[0].x, normal[2].x);
    EXPECT_GT(normal[0].y, normal[1].y);
    EXPECT_FLOAT_EQ(normal[0].u, 0.25f);
    EXPECT_FLOAT_EQ(normal[0].v, 0.75f);
    EXPECT_FLOAT_EQ(normal[3].u, 0.75f);
    EXPECT_FLOAT_EQ(normal[3].v, 0.5f);
    EffectKeyFixture m = k;
    // The x values become 4, -4, -4, 4, which puts corner 0 on the right.
    std::swap(m.state[10], m.state[11]); // cx[1] <= cx[0]
    std::swap(m.state[12], m.state[13]);
    const std::vector<TLVertex> mirrored = DrawnLayer("mirrored.str", m);
    ASSERT_EQ(mirrored.size(), 4u);
    // The strip still starts at the left of the screen, but now shows the right edge of the
    // texture there: the picture is flipped while the quad stays in place.
    EXPECT_FLOAT_EQ(mirrored[0].u, 0.75f);
    EXPECT_FLOAT_EQ(mirrored[3].u, 0.25f);
    EXPECT_FLOAT_EQ(mirrored[0].x, normal[0].x) << "the x of corner 2 stands where corner 3 was";
}

TEST_F(StrPlayerTest, LayerZeroIsSteppedButNeverDrawn) {
    for (int layers : {1, 2, 3}) {
        auto e = Play("layers" + std::to_string(layers) + ".str", Layers(layers, 10));
        ASSERT_TRUE(Frame(*e));
        EXPECT_EQ(e->m_strLayerShown[0], 1);
        m_renderer->ResetLists();
        e->Render(m_mode->m_view->m_viewMatrix);
        // One layer files nothing and three file two, though layer 0 is marked as shown.
        EXPECT_EQ(Filed(), size_t(layers - 1)) << layers;
        m_renderer->ResetLists();
    }
}

TEST_F(StrPlayerTest, AnimationEndsOnTheFrameItsLastKeyIsReachedAndRestarts) {
    auto e = Play("ends.str", Layers(3, 10));
    EXPECT_EQ(e->m_strLayerCount, 3);
    for (int frame = 0; frame <= 10; ++frame)
        ASSERT_TRUE(Frame(*e)) << frame;
    // All three layers finish during the step of frame 10, which still returns true; the end is
    // reported one step later.
    EXPECT_EQ(e->m_strLayersDone, 3);
    EXPECT_FALSE(Frame(*e));
    e->ResetStrAnimation();
    EXPECT_EQ(e->m_frame, 0);
    EXPECT_TRUE(Frame(*e));
}

TEST_F(StrPlayerTest, ALayerOfOneKeyNeverFinishes) {
    EffectAnimFixture f = Layers(2, 5);
    // With just one key there is no later key to reach, so this layer is never counted as done and
    // the total stays at 1 of 2. 300 frames go far past the other layer's end at 5.
    f.layers[1].keys.resize(1);
    auto e = Play("single.str", f);
    for (int frame = 0; frame < 300; ++frame)
        ASSERT_TRUE(Frame(*e)) << frame;
    EXPECT_EQ(e->m_strLayersDone, 1);
}

TEST_F(StrPlayerTest, AnEmptyLayerZeroDoesNotCount) {
    EffectAnimFixture f = Layers(2, 5);
    f.layers[0].keys.clear();
    auto e = Play("emptybase.str", f);
    // Two layers are in the file, but the one without keys is left out of the number that must
    // finish.
    EXPECT_EQ(e->m_strLayerCount, 1);
}

TEST_F(StrPlayerTest, AMalformedFileLoadsNothingAndItsEffectEndsAtItsFirstStep) {
    EffectAnimFixture f = Layers(2, 50);
    std::vector<uint8_t> bytes = WriteEffectAnim(f);
    // The bytes are cut after writing, so the file is sound up to its last key and ends in the
    // middle of it.
    bytes.resize(bytes.size() - 40); // a key cut short
    m_folder.Put("data/texture/effect/Cure.str", std::string(bytes.begin(), bytes.end()));
    CVelEffect* e = Start(66);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_strRes, nullptr);
    Step();
    EXPECT_FALSE(Alive(e));
    ASSERT_EQ(Heard().size(), 1u) << "its frame-0 sound still plays";
}

TEST_F(StrPlayerTest, SixtyOneLayersAreRefused) {
    auto e = Play("many.str", Layers(61, 5));
    EXPECT_EQ(e->m_strRes, nullptr);
    // With nothing loaded the very first step returns false.
    EXPECT_FALSE(Frame(*e));
}

} // namespace
