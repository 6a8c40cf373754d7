// The owner tints: the effect's colour (or the assigned colour mixed in), the flicker of the
// marks, the after-images of a player owner by their class and period, the blur trail's
// motion-state gate, the single hallucination and its repeat after the wrap, and no copies of an
// owner that is no player. Drawn offscreen, an after-image reads back in its colour.

#include <vector>

#include "actors/pc.h"
#include "actors/player_copies.h"
#include "files/action.h"
#include "files/sprite.h"
#include "launch_scene.h"
#include "pixel_scene.h"
#include "support/sprite_writers.h"

namespace {

// Runs four owner tint routines on a player and on a plain actor, then checks the colour left on
// the owner and the after-images added to the world's object list. The effect's position carries
// the colour, with x, y and z as red, green and blue, so it must be set before the routine runs.
// Many cases call the routine directly with a frame set by hand, which tests a period without
// stepping the scene, while others go through an ordinary step. The last fixture draws an
// after-image offscreen and reads its pixels.
constexpr int kBlurTrail = 166;
constexpr int kHalluTrail = 792;
constexpr int kHallu2Trail = 925;
constexpr int kHalluOnce = 824;

// A player character that stays on the map.
class StayingPc : public CPc {
public:
    bool OnProcess() override { return true; }
};

// The routine of each member, reached the way the dispatch reaches it.
effect_rows::RoutineEntry& RoutineOf(int id) {
    // The three hallucination members have entries of their own, while the blur trail's is looked
    // up by its id. Any other id passed in also gets the blur trail.
    switch (id) {
    case kHalluTrail:
        return effect_rows::ProcTintHalluTrail;
    case kHallu2Trail:
        return effect_rows::ProcTintHallu2Trail;
    case kHalluOnce:
        return effect_rows::ProcTintHalluOnce;
    default:
        return *effect_rows::OwnRoutine(kBlurTrail);
    }
}

class OwnerTintsTest : public LaunchScene {
protected:
    void SetUp() override {
        LaunchScene::SetUp();
        m_pc = new StayingPc;
        // State 1 lets the blur trail make copies; states such as 0 or 6 hold it back.
        m_pc->m_state = 1;
        m_mode->m_world->m_objects.push_back(m_pc);
    }
    // Starts the effect on the player at the origin, then overwrites its position with the colour.
    // The default life keeps clear of 30, which makes the blur trail copy on each frame and ignore
    // the player's state. A failed start is reported and returns null.
    CVelEffect* OnPc(int id, float r, float g, float b, int lifetime = 9999) {
        CVelEffect* e = m_pc->StartEffectById(id, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_NE(e, nullptr) << id;
        if (e) {
            e->m_pos = {r, g, b};
            e->m_lifetime = lifetime;
        }
        return e;
    }
    // Gives the player a tint that differs from its saved white. The colours are filled alpha
    // first, so the leading 255 is not red: Assign(100, 0, 0) means a red of 100.
    void Assign(uint8_t r, uint8_t g, uint8_t b) {
        m_pc->m_savedColor = {255, 255, 255, 255};
        m_pc->m_tintColor = {255, r, g, b};
    }
    // The routine run on the frames first to last.
    static void Run(int id, CVelEffect& e, int first, int last) {
        // Both ends are included, so 0 to 40 makes 41 calls. The frame is written before each call
        // because the routine goes by it, and whatever the routine leaves there is overwritten on
        // the next pass.
        for (int f = first; f <= last; ++f) {
            e.m_frame = f;
            RoutineOf(id).fn(e, {});
        }
    }
    // The cast also matches derived classes, so asking for CPlayerCopy gathers after-images of
    // each kind, while asking for one kind leaves the others out.
    template <class T> std::vector<T*> Copies() const {
        std::vector<T*> out;
        for (CGameObject* o : m_mode->m_world->m_objects)
            if (auto* c = dynamic_cast<T*>(o))
                out.push_back(c);
        return out;
    }
    size_t AllCopies() const { return Copies<CPlayerCopy>().size(); }
    static void ExpectColour(const CRenderObject& o, int r, int g, int b) {
        EXPECT_EQ(o.m_color.r, r);
        EXPECT_EQ(o.m_color.g, g);
        EXPECT_EQ(o.m_color.b, b);
    }

    StayingPc* m_pc = nullptr;
};

TEST_F(OwnerTintsTest, EachMemberCopiesItsClassAtItsPeriod) {
    // Nine copies fit a period of 5, on frames 0, 5 and so on to 40; three fit frames 0, 20 and
    // 40. Frame 40 has to be in the range, or the last copy of each would be lost.
    const struct {
        int id;
        size_t copies; // over frames 0 to 40
        bool blur, hallu, hallu2;
    } cases[] = {
        {kBlurTrail, 9, true, false, false},
        {kHalluTrail, 3, false, true, false},
        {kHallu2Trail, 9, false, false, true},
        {kHalluOnce, 1, false, true, false},
    };
    for (const auto& c : cases) {
        // The last member's copies are deleted inside the predicate, and returning true drops
        // their entries, so the list keeps no pointer to a freed object. The player is no
        // CPlayerCopy and stays.
        m_mode->m_world->m_objects.remove_if([](CGameObject* o) {
            if (!dynamic_cast<CPlayerCopy*>(o))
                return false;
            delete o;
            return true;
        });
        CVelEffect* e = OnPc(c.id, 40.0f, 80.0f, 120.0f);
        ASSERT_NE(e, nullptr);
        Run(c.id, *e, 0, 40);
        EXPECT_EQ(AllCopies(), c.copies) << c.id;
        EXPECT_EQ(!Copies<CBlurPC>().empty(), c.blur) << c.id;
        EXPECT_EQ(!Copies<CHalluPC>().empty(), c.hallu) << c.id;
        EXPECT_EQ(!Copies<CHalluPC2>().empty(), c.hallu2) << c.id;
        ExpectColour(*m_pc, 40, 80, 120);
    }
}

TEST_F(OwnerTintsTest, CopiesAreToldTheColourAndTheSecondImageKeepsItsRed) {
    CVelEffect* blur = OnPc(kBlurTrail, 40.0f, 80.0f, 120.0f);
    Run(kBlurTrail, *blur, 0, 0);
    CVelEffect* hallu2 = OnPc(kHallu2Trail, 40.0f, 80.0f, 120.0f);
    Run(kHallu2Trail, *hallu2, 0, 0);
    const std::vector<CBlurPC*> blurs = Copies<CBlurPC>();
    ASSERT_EQ(blurs.size(), 1u);
    ExpectColour(*blurs[0], 40, 80, 120);
    EXPECT_EQ(blurs[0]->m_color.a, 180);
    // This fade step belongs to a copy that was told the effect's colour. Under an assigned colour
    // the copy has kStartFade instead.
    EXPECT_EQ(blurs[0]->m_fadeStep, CPlayerCopy::kTintFade);
    const std::vector<CHalluPC2*> images = Copies<CHalluPC2>();
    ASSERT_EQ(images.size(), 1u);
    // The image has this red although its effect carries 40, 80, 120.
    ExpectColour(*images[0], 255, 55, 55);
}

TEST_F(OwnerTintsTest, AnAssignedColourIsMixedHalfAndHalf) {
    Assign(100, 0, 0);
    CVelEffect* e = OnPc(kBlurTrail, 250.0f, 250.0f, 250.0f);
    Run(kBlurTrail, *e, 0, 5);
    // Each channel is the mean of the effect's and the assigned one: (250 + 100) / 2 = 175 for
    // red, and (250 + 0) / 2 = 125 for green and blue.
    ExpectColour(*m_pc, 175, 125, 125);
    const std::vector<CBlurPC*> copies = Copies<CBlurPC>();
    ASSERT_EQ(copies.size(), 2u) << "frames 0 and 5";
    for (const CBlurPC* c : copies) {
        ExpectColour(*c, 175, 125, 125);
        EXPECT_EQ(c->m_fadeStep, CPlayerCopy::kStartFade) << "coloured, not told";
    }
}

TEST_F(OwnerTintsTest, TheMarksFlickerTheBlurOwnerAndMakeNoCopies) {
    CVelEffect* e = OnPc(kBlurTrail, -1.0f, -1.0f, -1.0f, 30);
    // A position of -1 throughout is a mark and not a colour. Red stays at 250, and one draw a
    // frame sets green and blue together: 0 gives 250, while 3 and 13 both give 200.
    Script({3, 0, 13});
    const int expected[3][3] = {{250, 200, 200}, {250, 250, 250}, {250, 200, 200}};
    for (int f = 0; f < 3; ++f) {
        Run(kBlurTrail, *e, f, f);
        ExpectColour(*m_pc, expected[f][0], expected[f][1], expected[f][2]);
    }
    EXPECT_EQ(Drawn(), 3u);
    // The second mark holds a steady 250, 250, 200. Both marks run with a life of 30, at which a
    // plain colour copies on each frame, so the count of zero is due to the marks.
    CVelEffect* pale = OnPc(kBlurTrail, -2.0f, -2.0f, -2.0f, 30);
    Run(kBlurTrail, *pale, 0, 10);
    ExpectColour(*m_pc, 250, 250, 200);
    EXPECT_EQ(AllCopies(), 0u);
}

TEST_F(OwnerTintsTest, TheBlurTrailWaitsWhileTheOwnerStandsUnlessItsLifetimeIsThirty) {
    for (int still : {0, 6, 10, 11, 13}) {
        m_pc->m_state = still;
        CVelEffect* e = OnPc(kBlurTrail, 10.0f, 10.0f, 10.0f);
        // Frames 0 to 10 take in the copy frames 0, 5 and 10, so a count of zero shows that the
        // state, not the period, holds the copies back.
        Run(kBlurTrail, *e, 0, 10);
        EXPECT_EQ(AllCopies(), 0u) << still;
    }
    // The player is still in state 13 from the loop, yet each of the four frames makes a copy.
    CVelEffect* everyStep = OnPc(kBlurTrail, 10.0f, 10.0f, 10.0f, 30);
    Run(kBlurTrail, *everyStep, 0, 3);
    EXPECT_EQ(AllCopies(), 4u);
    // The four copies are still in the list, so the one from the hallucination trail brings the
    // count to five.
    m_pc->m_state = 0;
    CVelEffect* hallu = OnPc(kHalluTrail, 10.0f, 10.0f, 10.0f);
    Run(kHalluTrail, *hallu, 0, 0);
    EXPECT_EQ(AllCopies(), 5u) << "the other members do not ask";
}

TEST_F(OwnerTintsTest, TheSingleImageComesAgainAfterTheWrap) {
    CVelEffect* e = OnPc(kHalluOnce, 10.0f, 10.0f, 10.0f);
    Run(kHalluOnce, *e, 0, 60);
    EXPECT_EQ(AllCopies(), 1u);
    // The frame is set close to the wrap by hand. The next call both returns it to 0 and makes the
    // second image.
    e->m_frame = 9998;
    RoutineOf(kHalluOnce).fn(*e, {});
    EXPECT_EQ(e->m_frame, 0);
    EXPECT_EQ(AllCopies(), 2u);
}

TEST_F(OwnerTintsTest, AnOwnerThatIsNoPlayerIsTintedButNotCopied) {
    // In this state a player would be copied by the blur trail, so the missing copies come from
    // the owner's type.
    m_owner->m_state = 1;
    // The blur trail starts only on a player; the others start on any actor.
    EXPECT_EQ(m_owner->StartEffectById(kBlurTrail, 0.0f, 0.0f, 0.0f, 0.0f), nullptr);
    CVelEffect* e = m_owner->StartEffectById(kHalluTrail, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(e, nullptr);
    e->m_pos = {30.0f, 60.0f, 90.0f};
    // The one hallucination effect is handed to all four routines, which lets the blur routine run
    // on an owner its own id does not start on.
    for (int id : {kBlurTrail, kHalluTrail, kHallu2Trail, kHalluOnce}) {
        Run(id, *e, 0, 10);
        ExpectColour(*m_owner, 30, 60, 90);
    }
    EXPECT_EQ(AllCopies(), 0u);
}

TEST_F(OwnerTintsTest, TheRowsRunTheMembersAndThePresetsColourThem) {
    for (int id : {kBlurTrail, kHalluTrail, kHallu2Trail, kHalluOnce}) {
        m_mode->m_world->m_objects.remove_if([](CGameObject* o) {
            if (!dynamic_cast<CPlayerCopy*>(o))
                return false;
            delete o;
            return true;
        });
        CVelEffect* e = m_pc->StartEffectById(id, 0.0f, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(e, nullptr) << id;
        e->m_pos = {20.0f, 30.0f, 40.0f};
        // Here the row picks the routine, not RoutineOf. Each member copies on its first frame, so
        // one step gives one copy.
        StepLaunches(*e);
        ExpectColour(*m_pc, 20, 30, 40);
        EXPECT_EQ(AllCopies(), 1u) << id;
    }
}

class OwnerTintPixels : public PixelScene {
protected:
    void SetUp() override {
        PixelScene::SetUp();
        // A skip in the base class returns only from its own SetUp, so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        SpriteFixture sprite;
        SpriteFrameFixture frame;
        frame.width = frame.height = 32;
        frame.indexes.assign(32 * 32, 1);
        sprite.paletteFrames.push_back(frame);
        // A palette entry takes four bytes, so bytes 4 to 6 are the colour of index 1, which fills
        // the whole frame. White lets the tint show unchanged.
        sprite.palette[4] = sprite.palette[5] = sprite.palette[6] = 255;
        ActionFixture action;
        ActionFrameFixture motion;
        ActionLayerFixture layer;
        layer.x = layer.y = -16;
        layer.width = layer.height = 32;
        motion.layers.push_back(layer);
        action.actions.push_back({motion});
        const std::vector<uint8_t> s = WriteSprite(sprite), a = WriteAction(action);
        ASSERT_TRUE(m_spr.LoadFromBuffer("body.spr", s.data(), s.size()));
        ASSERT_TRUE(m_act.LoadFromBuffer("body.act", a.data(), a.size()));
    }
    void TearDown() override {
        // The cache is emptied while the sprite still exists and before the base class takes the
        // scene down. The check covers a test that has no renderer.
        if (g_renderer)
            g_renderer->ClearSpriteCache();
        PixelScene::TearDown();
    }
    // Held before the world, so they outlive the copies that draw them.
    CSprRes m_spr;
    CActRes m_act;
};

TEST_F(OwnerTintPixels, ThePlayersAfterImageReadsBackInItsColour) {
    auto* pc = new StayingPc;
    pc->m_state = 1;
    pc->m_plainSprite = 1;
    pc->SetSpriteRes(&m_spr);
    pc->SetActRes(&m_act);
    // Hidden itself, so that only the after-image inks the frame.
    pc->m_isVisible = 0;
    m_mode->m_world->m_objects.push_back(pc);
    CVelEffect* e = pc->StartEffectById(kBlurTrail, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(e, nullptr);
    e->m_pos = {250.0f, 0.0f, 0.0f};
    Step();
    size_t copies = 0;
    for (CGameObject* o : m_mode->m_world->m_objects)
        copies += dynamic_cast<CBlurPC*>(o) != nullptr;
    ASSERT_EQ(copies, 1u);
    DrawWorld();
    float x = 0, y = 0;
    Project(pc->m_pos, x, y);
    const Ink ink = ReadInk();
    // The edges mean something only if at least one pixel was inked.
    ASSERT_GT(ink.lit, 0);
    EXPECT_LE(ink.left, int(x));
    EXPECT_GE(ink.right, int(x));
    // Reads the pixel eight rows above the player's projected point, inside the square. Red is in
    // bits 16 to 23, green in 8 to 15 and blue in the lowest eight.
    const uint32_t centre = ReadTestPicture()[size_t(int(y) - 8) * kWidth + size_t(x)];
    // A blur copy does not start opaque, so red is not expected to reach the full 250; the bounds
    // only separate it clearly from the other two channels.
    EXPECT_GT((centre >> 16) & 0xFF, 60u) << "red";
    EXPECT_LT((centre >> 8) & 0xFF, 20u) << "no green";
    EXPECT_LT(centre & 0xFF, 20u) << "no blue";
}

} // namespace
