// A character walking across the ground leaves its prints behind it: drawn for real on the
// offscreen device and read back. The print's own routine belongs to another family; a
// stand-in that lays the same flat square takes its entry here.

#include "pixel_scene.h"

#include "actors/pc.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"

namespace {

// The print as the footprint routine lays it: a fading square flat on the ground, turned by
// the angle the launcher handed over.
bool StandInPrint(CVelEffect& effect, const effect_rows::CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p = effect_frame::LaunchPrim(effect, 67);
    if (!p)
        return true;
    p->m_lifetime = effect.m_lifetime;
    effect_frame::OneTexture(*p, args.texture);
    p->m_scale = 0.0f;
    PrimElement& s = p->m_elements[0];
    s.state = 1;
    s.frame = 0;
    s.radius = 5.0f;
    s.heading = int16_t(effect.m_targetPos.x);
    s.alpha = 150;
    s.values[0] = -0.2f;
    return true;
}

class FootprintPixelsTest : public PixelScene {
protected:
    void SetUp() override {
        PixelScene::SetUp();
        effect_rows::ResetRoutines();
        m_saved = effect_rows::ProcessFootprint.fn;
        effect_rows::ProcessFootprint.fn = &StandInPrint;
    }
    void TearDown() override {
        effect_rows::ProcessFootprint.fn = m_saved;
        PixelScene::TearDown();
    }
    effect_rows::RoutineFn m_saved = nullptr;
};

TEST_F(FootprintPixelsTest, PrintsLieBehindAWalkingCharacter) {
    // Looking down on the ground from above and before the walk.
    m_mode->m_view->m_viewMatrix.MakeLookAt({0.0f, -250.0f, -250.0f}, {0.0f, 0.0f, 0.0f},
                                            {0.0f, -1.0f, 0.0f});
    auto* pc = new CPc;
    pc->m_effectState |= 1u << 14;
    pc->m_pos = {-30.0f, 0.0f, 0.0f};
    m_mode->m_world->m_objects.push_back(pc);
    DrawWorld();
    EXPECT_EQ(ReadInk().lit, 0) << "nothing before the first steps";
    // Sixty drawings, one unit along +x each, with a world step between them.
    for (int i = 0; i < 60; ++i) {
        pc->m_pos.x += 1.0f;
        Step();
        pc->Render(m_mode->m_view->m_viewMatrix);
        g_renderer->ResetLists();
    }
    Step();
    DrawWorld();
    const Ink ink = ReadInk();
    EXPECT_GT(ink.lit, 50);
    float startX = 0, startY = 0;
    Project({-30.0f, 0.0f, 0.0f}, startX, startY);
    // Nothing before the walk began (the view mirrors x: the walk runs leftwards on screen).
    EXPECT_LT(float(ink.right), startX);
    EXPECT_NEAR(0.5f * float(ink.top + ink.bottom), startY, 10.0f);
    // A print where the character stood at its 13th, 25th, 37th and 49th drawing, and the
    // ground between two prints bare.
    for (float x : {-17.0f, -5.0f, 7.0f, 19.0f}) {
        float px = 0, py = 0;
        Project({x, 0.0f, 0.0f}, px, py);
        EXPECT_TRUE(Lit(ReadTestPixel(int(px), int(py)))) << x;
    }
    float gapX = 0, gapY = 0;
    Project({-11.0f, 0.0f, 0.0f}, gapX, gapY);
    EXPECT_FALSE(Lit(ReadTestPixel(int(gapX), int(gapY))));
}

} // namespace
