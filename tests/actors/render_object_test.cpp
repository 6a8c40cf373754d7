// Render objects: directions, actions and scripted motions, play-once ends and frame sounds.

#include "actor_scene.h"

#include "render/math/float_math.h"

namespace {

// The state of a render object is stepped here without drawing, and its fields are compared with
// values worked out by hand. The scene supplies the clock, the view and the player, and tests move
// these to steer direction, motion timing and sound position. Most motion tests load an action
// file, set a motion or fill the script fields, then call ProcessMotion repeatedly and read
// m_curMotion. Script end times are absolute clock values, and the scene's clock starts at 100000.
class RenderObjectTest : public ActorSceneTest {};

TEST_F(RenderObjectTest, DirectionsAreBroughtIntoTheCircleAndFlooredOrRounded) {
    struct Row {
        float longitude, angle;
        int floored, rounded;
    };
    // The direction is the negated sum of longitude and angle, brought into 0 to 360 and divided
    // by 45. For -100 that is 100 / 45 = 2.2, so 2. Rounding adds half a step first, so -22.5
    // gives 45 / 45 = 1. An angle of 0.0001 becomes just under 360: floored it is 7, rounded it
    // wraps to 0.
    const Row rows[] = {
        {0.0f, 360.0f, 0, 0},  {0.0f, 0.0001f, 7, 0}, {0.0f, -0.0001f, 0, 0},
        {0.0f, -337.5f, 7, 0}, {0.0f, -22.4f, 0, 0},  {0.0f, -22.5f, 0, 1},
        {0.0f, -100.0f, 2, 2}, {90.0f, 0.0f, 6, 6},   {-90.0f, -45.0f, 3, 3},
        {0.0f, -359.9f, 7, 0},
    };
    for (const Row& r : rows) {
        m_view.m_longitude = r.longitude;
        EXPECT_EQ(GetDirection8(r.angle, false), r.floored) << r.longitude << " " << r.angle;
        EXPECT_EQ(GetDirection8(r.angle, true), r.rounded) << r.longitude << " " << r.angle;
    }
    CRenderObject o;
    m_view.m_longitude = 0.0f;
    // The method floors: rounding would have given 0 for this angle.
    EXPECT_EQ(o.GetDirection(-337.5f), 7);
    // With mode type 0 both direction and screen angle are 0, whatever the angle passed in.
    g_modeMgr.m_curModeType = 0;
    EXPECT_EQ(o.GetDirection(-100.0f), 0);
    EXPECT_EQ(GetScreenAngle(-100.0f), 0);
}

TEST_F(RenderObjectTest, ScreenAngleAndFacingAngles) {
    m_view.m_longitude = 10.0f;
    // The sum 30.5 is negated and brought into the circle as 329.5; the whole number expected is
    // 330.
    EXPECT_EQ(GetScreenAngle(20.5f), 330);
    // Angles start at -z and grow toward +x, so +z is 180, which is what FacePoint must give for a
    // point straight along +z.
    EXPECT_NEAR(GetDirectionAngle(0, 0, 0, -1), 0.0f, 1e-3);
    EXPECT_NEAR(GetDirectionAngle(0, 0, 1, 0), 90.0f, 1e-3);
    EXPECT_NEAR(GetDirectionAngle(0, 0, -1, 0), 270.0f, 1e-3);
    CRenderObject o;
    o.m_pos.Set(5, 0, 5);
    o.FacePoint(5, 10);
    EXPECT_NEAR(o.m_roty, 180.0f, 1e-3);
}

TEST_F(RenderObjectTest, ConstructionDefaults) {
    CRenderObject o;
    EXPECT_EQ(o.m_zoom, 1.0f);
    EXPECT_EQ(o.m_shadowZoom, 1.0f);
    EXPECT_EQ(o.m_loopCount, 1.0f);
    EXPECT_EQ(o.m_overrideColor, 0xFFFF0000u);
    EXPECT_EQ(o.m_isVisible, 1);
    EXPECT_EQ(o.m_scriptStepDivisor, 10);
    EXPECT_EQ(o.m_isDrawn, 1);
    // The creation time is taken from the scene's clock.
    EXPECT_EQ(o.m_createTime, 100000u);
    EXPECT_EQ(o.m_color.a, 255);
    EXPECT_FALSE(o.OnProcess());
}

// Steps the motion n times and returns the frames shown.
std::vector<int> Frames(CRenderObject& o, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        o.ProcessMotion();
        out.push_back(o.m_curMotion);
    }
    return out;
}

// Fills the script fields directly. With step and divisor both 1, each ProcessMotion call moves on
// one frame. The sequence flag is cleared because the two kinds of script are played one at a
// time.
void StartSingle(CRenderObject& o, int group, int start, int end, int group2, int frame2,
                 bool timed, bool loop, uint32_t endTime) {
    o.m_scriptAction = uint8_t(group);
    o.m_scriptFrame = uint8_t(start);
    o.m_scriptStartFrame = uint8_t(start);
    o.m_scriptEndFrame = uint8_t(end);
    o.m_scriptAction2 = uint8_t(group2);
    o.m_scriptFrame2 = uint8_t(frame2);
    o.m_scriptTimed = timed;
    o.m_scriptLoop = loop;
    o.m_scriptEndTime = endTime;
    o.m_scriptPhase2 = 0;
    o.m_scriptStep = 1;
    o.m_scriptStepDivisor = 1;
    o.m_scriptSingleActive = 1;
    o.m_scriptSeqActive = 0;
}

TEST_F(RenderObjectTest, ScriptedMotionsPlayTheirRanges) {
    CRenderObject o;
    // Group 96 covers actions 96 to 103, one for each direction, hence 104 actions.
    o.SetActRes(PutAction("m", Actions(104, 6)));
    struct Row {
        int group2;
        bool timed, loop;
        std::vector<int> frames;
    };
    // With second group 0 a looping range runs back and forth; with a real second group it starts
    // again from its first frame. Untimed, it stays on the start frame. Without the loop it plays
    // once and then holds frame 2 of the second group.
    const Row rows[] = {
        {0, true, true, {1, 2, 3, 2, 1, 2, 3, 2, 1}},
        {96, true, true, {1, 2, 3, 1, 2, 3, 1, 2, 3}},
        {0, false, true, {1, 1, 1, 1}},
        {96, true, false, {1, 2, 3, 2, 2, 2}}, // then the held frame of phase two
    };
    for (const Row& r : rows) {
        // The clock stands still in this test, so the end time 5000 ms ahead is not reached and
        // only the stepping is seen.
        StartSingle(o, 96, 1, 3, r.group2, 2, r.timed, r.loop, 100000 + 5000);
        if (r.group2 == 0)
            o.m_scriptFrame2 = 0;
        EXPECT_EQ(Frames(o, int(r.frames.size())), r.frames) << r.group2 << r.timed << r.loop;
        EXPECT_EQ(o.m_baseAction, 96);
    }
}

TEST_F(RenderObjectTest, AScriptedMotionEndsAtItsTimeAndKeepsItsGroup) {
    CRenderObject o;
    o.SetActRes(PutAction("m", Actions(104, 6)));
    StartSingle(o, 40, 0, 3, 40, 3, true, false, 100000 + 100);
    o.ProcessMotion();
    EXPECT_EQ(o.m_scriptSingleActive, 1);
    // Brings the clock exactly to the end time; reaching it is enough, it need not be passed.
    m_clock.Advance(100);
    o.ProcessMotion();
    EXPECT_EQ(o.m_scriptSingleActive, 0);
    EXPECT_EQ(o.m_isMotionFinished, 1);
    EXPECT_EQ(o.m_motionType, 1);
    // The object stays in the script's group as an ordinary motion of type 1, and the cleared end
    // time leaves nothing to expire again.
    EXPECT_EQ(o.m_baseAction, 40);
    EXPECT_EQ(o.m_scriptEndTime, 0u);
}

TEST_F(RenderObjectTest, TheClockWrapNeitherEndsNorKeepsAMotionForEver) {
    m_clock.Set(0xFFFFFF00u);
    CRenderObject o;
    o.SetActRes(PutAction("m", Actions(104, 6)));
    // The unsigned sum wraps to 0x100. A plain comparison would find the clock at 0xFFFFFF00
    // already past it and end the motion at once.
    StartSingle(o, 40, 0, 3, 40, 3, true, true, 0xFFFFFF00u + 0x200); // past the wrap
    o.ProcessMotion();
    EXPECT_EQ(o.m_scriptSingleActive, 1);
    // The clock has wrapped too and is still 0x80 ms short of the end.
    m_clock.Set(0x80);
    o.ProcessMotion();
    EXPECT_EQ(o.m_scriptSingleActive, 1);
    m_clock.Set(0x100);
    o.ProcessMotion();
    EXPECT_EQ(o.m_scriptSingleActive, 0);
}

TEST_F(RenderObjectTest, SequencesStepTheirSegmentsAndHoldTheLast) {
    CRenderObject o;
    o.SetActRes(PutAction("m", Actions(104, 8)));
    auto start = [&](bool timed, bool loop) {
        // Each segment pairs a group with a frame. The last one changes the group to 8, which
        // shows in m_baseAction once it is held.
        const uint8_t groups[5] = {80, 80, 80, 80, 8};
        const uint8_t frames[5] = {3, 5, 7, 1, 2};
        std::copy(groups, groups + 5, o.m_seqActions);
        std::copy(frames, frames + 5, o.m_seqFrames);
        o.m_scriptStartFrame = 0;
        o.m_scriptEndFrame = 4;
        o.m_scriptTimed = timed;
        o.m_scriptLoop = loop;
        o.m_scriptEndTime = 100000 + 5000;
        o.m_scriptPhase2 = 0;
        o.m_scriptStep = 1;
        // A divisor of 2 shows each segment for two calls, so the five segments fill ten. Calls 11
        // and 12 then either hold frame 2 or, when looping, return to frame 3.
        o.m_scriptStepDivisor = 2;
        o.m_scriptSeqActive = 1;
        o.m_scriptSingleActive = 0;
    };
    start(true, false);
    EXPECT_EQ(Frames(o, 12), (std::vector<int>{3, 3, 5, 5, 7, 7, 1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(o.m_baseAction, 8);
    start(false, false);
    EXPECT_EQ(Frames(o, 4), (std::vector<int>{3, 3, 3, 3}));
    start(true, true);
    EXPECT_EQ(Frames(o, 12), (std::vector<int>{3, 3, 5, 5, 7, 7, 1, 1, 2, 2, 3, 3}));
}

TEST_F(RenderObjectTest, APlayOnceActionHoldsItsLastFrameAndFinishesAfterOnePlay) {
    CRenderObject o;
    o.SetActRes(PutAction("m", Actions(8, 4)));
    o.SetMotion(0, 0, 1);
    o.m_motionSpeed = 2.0f; // 48 ms a frame
    o.m_motionStartTime = 100000;
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        o.ProcessMotion();
        frames.push_back(o.m_curMotion);
        // Four frames of 48 ms take 192 ms, which is the clock at i = 4. Frame 3 is already shown
        // at i = 3, but its own time must run out before the motion counts as finished.
        EXPECT_EQ(o.m_isMotionFinished, i >= 4 ? 1 : 0) << i;
        m_clock.Advance(48);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 3, 3}));
}

TEST_F(RenderObjectTest, SetMotionTakesTheFileDelayAndResetsTheFactors) {
    CRenderObject o;
    ActionFixture act = Actions(16, 4);
    act.delays.assign(16, 6.0f);
    act.delays[8] = 0.5f;
    o.SetActRes(PutAction("m", act));
    o.m_modifyFactor = 2.0f;
    o.SetMotion(0, 0, 0);
    // The file's delay 6 is multiplied by the factor 2. The factor is used up by this call and
    // goes back to 1, so the next motion starts unscaled.
    EXPECT_FLOAT_EQ(o.m_motionSpeed, 12.0f);
    EXPECT_EQ(o.m_modifyFactor, 1.0f);
    o.SetMotion(8, 0, 1);
    EXPECT_FLOAT_EQ(o.m_motionSpeed, 1.0f); // below 1 becomes 1
    EXPECT_EQ(o.m_baseAction, 8);
    EXPECT_EQ(o.m_motionType, 1);
}

TEST_F(RenderObjectTest, AWildMotionSpeedNeverOverflowsTheFrame) {
    CRenderObject o;
    o.SetActRes(PutAction("m", Actions(8, 5)));
    o.SetMotion(0, 0, 0);
    o.m_motionStartTime = 0;
    // Almost the whole 32-bit range has elapsed since start time 0. Divided by the tiny speeds,
    // the frame number far exceeds an int, and converting such a float directly is undefined, so
    // it must be brought into range first.
    m_clock.Set(0xFFFFFFF0u);
    for (float speed : {1e-30f, 1e-6f, 0.001f, 3.0f}) {
        o.m_motionSpeed = speed;
        o.ProcessMotion();
        EXPECT_GE(o.m_curMotion, 0);
        EXPECT_LT(o.m_curMotion, 5);
    }
}

TEST_F(RenderObjectTest, FrameSoundsPlayThePassedFramesOnceAndRestartOnAGroupChange) {
    ActionFixture act = Actions(16, 4);
    // The second event is not a sound file, and frame 1 stays silent in all the lists expected
    // below.
    act.events = {"a.wav", "atk", "b.wav", "c.wav"};
    for (auto& action : act.actions)
        for (size_t f = 0; f < action.size(); ++f)
            action[f].eventIndex = int32_t(f);
    CRenderObject o;
    o.SetActRes(PutAction("m", act));
    o.m_pos.Set(10, 0, 20);
    m_player.m_pos.Set(4, 0, 5);
    auto names = [] {
        std::vector<std::string> out;
        for (const HeardSound& h : Heard())
            out.push_back(h.name);
        Heard().clear();
        return out;
    };
    o.m_curMotion = 3;
    o.PlayFrameSounds();
    // On a fresh object the frames after 0 are caught up in one call: 1 is silent, 2 and 3 are
    // heard.
    EXPECT_EQ(names(), (std::vector<std::string>{"b.wav", "c.wav"}));
    o.m_curMotion = 0; // wrapped
    o.PlayFrameSounds();
    EXPECT_EQ(names(), (std::vector<std::string>{"a.wav"}));
    o.m_curMotion = 2;
    o.PlayFrameSounds();
    ASSERT_EQ(Heard().size(), 1u);
    // Sounds are placed relative to the player: 10 - 4 = 6 and 20 - 5 = 15.
    EXPECT_EQ(Heard()[0].x, 6.0f);
    EXPECT_EQ(Heard()[0].z, 15.0f);
    // Empties the list, so that the next check sees only its own sounds.
    names();
    o.m_curMotion = 1; // wrap past the end: 3, then 0 and 1
    o.PlayFrameSounds();
    EXPECT_EQ(names(), (std::vector<std::string>{"c.wav", "a.wav"}));
    o.m_baseAction = 8;
    o.m_curAction = 8;
    o.m_curMotion = 0;
    o.PlayFrameSounds(); // a new group starts at frame 1: frame 0 is not played
    EXPECT_TRUE(names().empty());
    o.m_curMotion = 2;
    o.PlayFrameSounds();
    EXPECT_EQ(names(), (std::vector<std::string>{"b.wav"}));
}

TEST_F(RenderObjectTest, ActorPositionOrTheMirrorThroughTheObject) {
    CRenderObject o;
    o.m_pos.Set(10, 0, 10);
    m_player.m_pos.Set(4, 2, 6);
    Vector3d p;
    EXPECT_TRUE(o.GetActorPosOrMirror(kPlayerId, p));
    EXPECT_EQ(p.x, 4.0f);
    // No actor has id 77, so the result is false and the point is (4, 2, 6) mirrored through the
    // object: 2 x 10 - 4 = 16, 0 - 2 = -2 and 2 x 10 - 6 = 14.
    EXPECT_FALSE(o.GetActorPosOrMirror(77, p));
    EXPECT_EQ(p.x, 16.0f);
    EXPECT_EQ(p.y, -2.0f);
    EXPECT_EQ(p.z, 14.0f);
}

TEST_F(RenderObjectTest, SetColorKeepsTheChannelsGivenAsMinusOne) {
    CRenderObject o;
    o.SetColor(-1, 10, -1, 30);
    EXPECT_EQ(o.m_color.a, 255);
    EXPECT_EQ(o.m_color.r, 10);
    EXPECT_EQ(o.m_color.g, 255);
    EXPECT_EQ(o.m_color.b, 30);
}

TEST_F(RenderObjectTest, HoverOffsetRisesTowardItsTargetAndFallsInOtherStates) {
    CRenderObject o;
    o.m_state = 0;
    // Far more calls than the climb needs, which shows that the height stops at 20.
    for (int i = 0; i < 15 * 30; ++i)
        o.GetHoverOffset();
    EXPECT_EQ(o.m_hoverHeight, 20);
    o.m_state = 2;
    o.GetHoverOffset();
    EXPECT_EQ(o.m_hoverHeight, 19);
    // Angle and height are zeroed so that the offset in state 3 starts from a known point.
    o.m_hoverAngle = 0;
    o.m_hoverHeight = 0;
    o.m_state = 3;
    EXPECT_EQ(o.GetHoverOffset(), 0); // sin(2) x 4 truncates to 0
}

} // namespace
