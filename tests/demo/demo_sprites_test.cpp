// The demo's sprites as the client loads them: the slime, the beetle and the guide are drawn
// figures of shapes of their own, with an outline, light and shade, that turn with the
// direction; the damage digits are the frames of the digit sprite's first action.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "demo_data_fixture.h"
#include "files/action.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "platform/code_page_convert.h"

namespace {

// A palette frame's indexes, 0 where it is transparent.
struct Mask {
    int w = 0, h = 0;
    std::vector<uint8_t> indexes;
    uint8_t At(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : indexes[size_t(y) * size_t(w) + size_t(x)];
    }
    int Filled() const {
        return int(std::count_if(indexes.begin(), indexes.end(), [](uint8_t i) { return i; }));
    }
};

Mask FrameOf(const char* utf8Name, int frame) {
    auto* sprite = dynamic_cast<CSprRes*>(GetResMgr().GetRes(CodePageLiteral(utf8Name, 949)));
    Mask mask;
    if (!sprite)
        return mask;
    const SprFrame* f = sprite->GetFrame(0, frame);
    if (!f)
        return mask;
    mask.w = f->width;
    mask.h = f->height;
    if (!DecodeSprRuns(f->pixels.data(), f->pixels.size(), f->width, f->height, mask.indexes))
        mask.indexes.clear();
    return mask;
}

// How much of two shapes overlaps when both stand on the same spot (bottom centres together):
// 1 for the same shape.
double Overlap(const Mask& a, const Mask& b) {
    const int w = std::max(a.w, b.w), h = std::max(a.h, b.h);
    int both = 0, either = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inA = a.At(x - (w - a.w) / 2, y - (h - a.h)) != 0;
            const bool inB = b.At(x - (w - b.w) / 2, y - (h - b.h)) != 0;
            both += inA && inB;
            either += inA || inB;
        }
    return either ? double(both) / either : 1.0;
}

constexpr uint8_t kOutline = 1;

class DemoSprites : public DemoDataTest {
protected:
    void SetUp() override {
        DemoDataTest::SetUp();
        if (!StartDevice(64, 64))
            GTEST_SKIP() << "no OpenGL context";
    }
};

const char* const kSlime = "몬스터\\demo_slime.spr";
const char* const kBeetle = "몬스터\\demo_beetle.spr";
const char* const kGuide = "npc\\demo_guide.spr";

TEST_F(DemoSprites, TheSlimeTheBeetleAndTheGuideAreShapesOfTheirOwn) {
    const Mask slime = FrameOf(kSlime, 0), beetle = FrameOf(kBeetle, 0), guide = FrameOf(kGuide, 0);
    for (const Mask* m : {&slime, &beetle, &guide})
        ASSERT_GT(m->Filled(), 100);
    EXPECT_LT(Overlap(slime, beetle), 0.7);
    EXPECT_LT(Overlap(slime, guide), 0.5);
    EXPECT_LT(Overlap(beetle, guide), 0.5);
    // A person stands taller than it is wide; the two animals are wider than tall.
    EXPECT_GT(guide.h, guide.w * 3 / 2);
    EXPECT_GT(slime.w, slime.h);
    EXPECT_GT(beetle.w, beetle.h);
}

TEST_F(DemoSprites, EveryFigureIsDrawnWithAnOutlineLightAndShade) {
    for (const char* name : {kSlime, kBeetle, kGuide, "npc\\demo_portal.spr",
                             "인간족\\몸통\\남\\초보자_남.spr", "인간족\\머리통\\남\\2_남.spr"}) {
        const Mask m = FrameOf(name, 0);
        ASSERT_GT(m.Filled(), 20) << name;
        // Not a filled block: the corners are see-through.
        EXPECT_EQ(m.At(0, 0), 0) << name;
        EXPECT_EQ(m.At(m.w - 1, 0), 0) << name;
        std::set<uint8_t> shades(m.indexes.begin(), m.indexes.end());
        shades.erase(0);
        EXPECT_TRUE(shades.count(kOutline)) << name;
        EXPECT_GE(shades.size(), 4u) << name; // the outline and at least three shades
        // Every pixel at the shape's edge is the outline.
        int edge = 0, outlined = 0;
        for (int y = 0; y < m.h; ++y)
            for (int x = 0; x < m.w; ++x)
                if (m.At(x, y) &&
                    (!m.At(x - 1, y) || !m.At(x + 1, y) || !m.At(x, y - 1) || !m.At(x, y + 1))) {
                    ++edge;
                    outlined += m.At(x, y) == kOutline;
                }
        EXPECT_GT(outlined, edge * 9 / 10) << name;
    }
}

TEST_F(DemoSprites, TheFiguresTurnWithTheDirection) {
    for (const char* name : {kSlime, kBeetle, kGuide, "인간족\\몸통\\여\\초보자_여.spr",
                             "인간족\\머리통\\여\\5_여.spr"}) {
        const Mask south = FrameOf(name, 0), west = FrameOf(name, 2), north = FrameOf(name, 4),
                   east = FrameOf(name, 6);
        ASSERT_GT(south.Filled(), 0) << name;
        EXPECT_NE(south.indexes, north.indexes) << name << ": front and back alike";
        EXPECT_NE(west.indexes, east.indexes) << name << ": left and right alike";
        EXPECT_NE(south.indexes, east.indexes) << name << ": front and side alike";
    }
}

// "/sit" and the sit key seat the player: the sitting actions show a figure of its own, lower,
// with the head brought down with it.
TEST_F(DemoSprites, ThePlayerSitsDown) {
    constexpr int kSitActions = 16;
    for (const char* stem : {"인간족\\몸통\\남\\초보자_남", "인간족\\몸통\\여\\초보자_여"}) {
        const std::string base = stem;
        auto* act = dynamic_cast<CActRes*>(
            GetResMgr().GetRes(CodePageLiteral((base + ".act").c_str(), 949)));
        ASSERT_NE(act, nullptr) << stem;
        for (int d = 0; d < 8; ++d) {
            const ActMotion& standing = act->GetMotion(d, 0);
            const ActMotion& seated = act->GetMotion(kSitActions + d, 0);
            ASSERT_FALSE(standing.layers.empty() || seated.layers.empty()) << stem << d;
            ASSERT_FALSE(standing.attachPoints.empty() || seated.attachPoints.empty());
            const Mask up = FrameOf((base + ".spr").c_str(), standing.layers[0].spriteIndex);
            const Mask down = FrameOf((base + ".spr").c_str(), seated.layers[0].spriteIndex);
            ASSERT_GT(down.Filled(), 20) << stem << d;
            EXPECT_NE(up.indexes, down.indexes) << stem << d << ": seated looks like standing";
            EXPECT_GE(seated.attachPoints[0].Y() - standing.attachPoints[0].Y(), 4)
                << stem << d << ": the head stays up";
            EXPECT_EQ(seated.layers[0].y - standing.layers[0].y,
                      seated.attachPoints[0].Y() - standing.attachPoints[0].Y())
                << stem << d << ": the head and the body part";
        }
    }
}

TEST_F(DemoSprites, TheDamageDigitsAreTheFramesOfTheFirstAction) {
    auto* act =
        dynamic_cast<CActRes*>(GetResMgr().GetRes(CodePageLiteral("이팩트\\숫자.act", 949)));
    ASSERT_NE(act, nullptr);
    ASSERT_EQ(act->GetMotionCount(0), 10);
    std::vector<std::vector<uint8_t>> digits;
    for (int d = 0; d < 10; ++d) {
        const ActMotion& motion = act->GetMotion(0, d);
        ASSERT_FALSE(motion.layers.empty()) << d;
        const Mask m = FrameOf("이팩트\\숫자.spr", motion.layers[0].spriteIndex);
        EXPECT_GT(m.Filled(), 10) << d;
        digits.push_back(m.indexes);
    }
    // Ten different pictures.
    EXPECT_EQ(std::set<std::vector<uint8_t>>(digits.begin(), digits.end()).size(), 10u);
}

} // namespace
