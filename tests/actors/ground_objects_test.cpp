// Ground items, hit flashes, corpses, digits and map sound sources, stepped on a held clock.

#include "actor_scene.h"

#include <cmath>
#include <cstring>

#include "actors/item.h"
#include "actors/small_objects.h"
#include "actors/sound_maker.h"
#include "files/altitude.h"
#include "files/world.h"
#include "login/msg_table_fixture.h"
#include "render/device/renderer.h"
#include "render/world/actor_pick_node.h"
#include "session/item_info.h"

namespace {

// Steps short-lived and standing world objects on a clock that the tests move by hand. Messages
// set the objects up, OnProcess moves them on, and the tests read back position, colour, frame and
// whether the object wants to stay. Sounds are caught by a replaced global player that appends to
// a shared list. That player, the picker and the world's height map are global or shared, so
// TearDown restores or clears them. Times count from 100000, where the clock stands at the start,
// and one tick is 24 ms.
class GroundObjectsTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        // A flat 20 x 20 grid of 5-unit cells at height 0.
        m_attr.SetSize(20, 20);
        m_world.m_attr = &m_attr;
        m_savedWaves = g_actorWavePlayer;
        // The list is static and outlives a test, so sounds of the previous one must go.
        Waves().clear();
        // The lambda captures nothing; it reaches the list through the static Waves().
        g_actorWavePlayer = [](const char* name, float x, float y, float z, int far, int near,
                               float scale) {
            Waves().push_back({name, x, y, z, far, near, scale});
        };
    }
    void TearDown() override {
        g_actorWavePlayer = m_savedWaves;
        g_actorPicker.Clear();
        // The height map is a member of this fixture, so the world must let go of it before it is
        // destroyed.
        m_world.m_attr = nullptr;
        ActorSceneTest::TearDown();
    }
    struct Wave {
        std::string name;
        float x, y, z;
        int far, near;
        float scale;
    };
    static std::vector<Wave>& Waves() {
        static std::vector<Wave> waves;
        return waves;
    }
    // An item entered at the clock's now.
    static ItemEntryInfo Entry(const char* id, int falling, int amount = 1) {
        ItemEntryInfo e;
        std::strncpy(e.itemIdText, id, sizeof e.itemIdText - 1);
        // The tests look items up in the world and in the pick list by this id.
        e.objectId = 4242;
        e.cellX = 12;
        e.cellY = 7;
        e.subX = 8;
        e.subY = 4;
        e.falling = falling;
        e.amount = amount;
        e.identified = 1;
        e.itemType = 3;
        return e;
    }
    static void Enter(CItem& item, const ItemEntryInfo& e) {
        item.SendMsg(nullptr, AM_ENTER_NEW, reinterpret_cast<intptr_t>(&e), 0, 0);
    }

    C3dAttr m_attr;
    decltype(g_actorWavePlayer) m_savedWaves = nullptr;
};

TEST_F(GroundObjectsTest, AnItemEntersAtItsSubCellWithItsIdsAndLabel) {
    MsgTableFixture texts;
    // Message 183 is the label's format, taking the name first and the amount second.
    texts.Set(183, "%s: %d ea.");
    CItem item;
    EXPECT_EQ(item.m_overrideColor, 0xFFFFFF00u);
    EXPECT_TRUE(item.m_hasShadow && item.m_isPickable);
    Enter(item, Entry("70001", 0, 12));
    EXPECT_EQ(item.m_objectId, 4242u);
    EXPECT_EQ(item.m_itemId, 70001);
    // The short id keeps the low 16 bits: 70001 - 65536 = 4465.
    EXPECT_EQ(item.m_itemIdShort, uint16_t(70001 & 0xFFFF));
    EXPECT_EQ(item.m_identified, 1);
    EXPECT_EQ(item.m_itemType, 3);
    // (12 - 10) x 5 + 5 x 8 / 16 and (7 - 10) x 5 + 5 x 4 / 16.
    EXPECT_FLOAT_EQ(item.m_pos.x, 12.5f);
    EXPECT_FLOAT_EQ(item.m_pos.z, -13.75f);
    EXPECT_FLOAT_EQ(item.m_pos.y, 0.0f);
    // The expected name is built by the same ItemInfo code, so the test does not depend on what
    // the item tables hold for this id.
    ItemInfo shown;
    shown.m_itemName = "70001";
    shown.m_identified = 1;
    EXPECT_EQ(item.m_label, shown.MakeFullName() + ": 12 ea.");

    // A text whose conversions do not fit a name and an amount is shown as it stands.
    for (const char* text : {"%d %s", "%s %s %n", "%s"}) {
        texts.Set(183, text);
        CItem other;
        Enter(other, Entry("501", 0));
        EXPECT_EQ(other.m_label, text);
    }
    // An id text without digits is id 0; one filling its whole field is read no further.
    ItemEntryInfo full = Entry("", 0);
    // Leaves no terminator in the field, so the parser has to stop at the field's size.
    std::memset(full.itemIdText, '7', sizeof full.itemIdText);
    CItem odd, blank;
    Enter(odd, full);
    // The number is too large for an int and is held at the highest value instead of overflowing.
    EXPECT_EQ(odd.m_itemId, 0x7FFFFFFF);
    Enter(blank, Entry("abc", 0));
    EXPECT_EQ(blank.m_itemId, 0);
}

TEST_F(GroundObjectsTest, ADroppedItemRisesThenLandsAndStays) {
    CItem dropped, placed;
    Enter(dropped, Entry("501", 1));
    Enter(placed, Entry("501", 0));
    // Negative y is up, so the drop starts 15 above the ground.
    EXPECT_FLOAT_EQ(dropped.m_pos.y, -15.0f);
    float highest = 0.0f;
    uint32_t landed = 0;
    for (uint32_t ms = 0; ms <= 1000; ms += 4) {
        m_clock.Set(100000 + ms);
        EXPECT_TRUE(dropped.OnProcess());
        placed.OnProcess();
        EXPECT_FLOAT_EQ(placed.m_pos.y, 0.0f);
        // The smallest y is the highest point.
        highest = std::min(highest, dropped.m_pos.y);
        if (!landed && !dropped.m_falling)
            landed = ms;
    }
    // The top of the arc about 1.1 above the start, 3.6 ticks in; landing 17.5 ticks in.
    EXPECT_NEAR(highest, -15.0f - 1.084f, 0.01f);
    // 17.5 ticks of 24 ms are 420 ms; the upper limit allows for one 4 ms step of the loop.
    EXPECT_GE(landed, 420u);
    EXPECT_LE(landed, 424u);
    // The fall is stopped at the ground height, not wherever the last step would have carried it.
    EXPECT_FLOAT_EQ(dropped.m_pos.y, 0.0f);
}

// The cycle is 92 * 24 = 2208 ms long and the flash fills its last two ticks, from 90 * 24 = 2160
// to 2207. The next one starts at 2208 + 2160 = 4368.
TEST_F(GroundObjectsTest, TheFlashIsOnForTwoTicksOfEveryNinetyTwo) {
    CItem item;
    Enter(item, Entry("501", 0));
    const std::pair<uint32_t, bool> rows[] = {{0, false},   {2159, false}, {2160, true},
                                              {2207, true}, {2208, false}, {4367, false},
                                              {4368, true}, {4415, true},  {4416, false}};
    for (auto [ms, on] : rows) {
        m_clock.Set(100000 + ms);
        item.OnProcess();
        EXPECT_EQ(item.m_useOverrideColor, on ? 1 : 0) << ms;
    }
}

TEST_F(GroundObjectsTest, ASmallPickBoxIsWidenedToThirtyFourPixels) {
    // The width follows the renderer's screen ratio; without a renderer it is the 640 one.
    CRenderer* const savedRenderer = g_renderer;
    // Set to null for this test and put back at its end, since other tests share the renderer.
    g_renderer = nullptr;
    g_actorPicker.Build(0, 0, 0, 640, 480);
    CItem item;
    Enter(item, Entry("501", 0));
    // The horizontal edges 110 and 100 come in reversed order. Their middle is 105, and 17 to
    // either side gives 88 and 122.
    item.AddPickRect(SpriteBox{110, 100, 100, 150, 0.25f}, 120.0f, 160.0f);
    ASSERT_EQ(g_actorPicker.m_entries.size(), 1u);
    const PickEntry& e = *g_actorPicker.m_entries.front();
    EXPECT_FLOAT_EQ(e.left, 88.0f);
    EXPECT_FLOAT_EQ(e.right, 122.0f);
    // 50 high is kept.
    EXPECT_FLOAT_EQ(e.top, 100.0f);
    EXPECT_FLOAT_EQ(e.bottom, 150.0f);
    // The box's 0.25 comes back as 300.25 in both priorities.
    EXPECT_FLOAT_EQ(e.priorityA, 300.25f);
    EXPECT_FLOAT_EQ(e.priorityB, 300.25f);
    EXPECT_EQ(e.id, 4242);
    EXPECT_EQ(e.job, CItem::kPickJob);
    EXPECT_EQ(e.type, PickType::kGroundItem);
    EXPECT_EQ(item.m_screenX, 120);
    // An item that cannot be picked files nothing and still takes its screen place.
    item.m_isPickable = 0;
    item.AddPickRect(SpriteBox{0, 0, 1, 1, 0.0f}, 7.0f, 9.0f);
    EXPECT_EQ(g_actorPicker.m_entries.size(), 1u);
    EXPECT_EQ(item.m_screenX, 7);
    g_renderer = savedRenderer;
}

TEST_F(GroundObjectsTest, AnItemIgnoresEveryOtherMessageAndStaysUntilRemoved) {
    CItem item;
    // The payload pointer is null, so a message wrongly taken for an entry would fail at once.
    for (int message : {0, 1, 3, 5, 14, 22, 183})
        item.SendMsg(nullptr, message, 0, 0, 0);
    EXPECT_EQ(item.m_objectId, 0u);
    EXPECT_TRUE(item.m_label.empty());
    // Entering again enters anew.
    Enter(item, Entry("501", 1));
    // Long enough for the fall of about 420 ms to be over.
    m_clock.Advance(2000);
    item.OnProcess();
    EXPECT_FALSE(item.m_falling);
    Enter(item, Entry("502", 1));
    // Entering again restarts the fall, even though the item had landed.
    EXPECT_TRUE(item.m_falling);
    EXPECT_EQ(item.m_itemId, 502);

    auto* onGround = new CItem;
    Enter(*onGround, Entry("501", 0));
    // The item goes into two lists: one is stepped with the other objects, the other serves the
    // lookup by id.
    m_world.m_objects.push_back(onGround);
    m_world.m_items.push_back(onGround);
    // An item has no lifetime of its own, so 100 seconds later it is still found.
    m_clock.Advance(100000);
    m_world.OnProcess();
    EXPECT_EQ(m_world.GetItem(4242), onGround);
    EXPECT_TRUE(m_world.RemoveItem(4242));
    EXPECT_EQ(m_world.GetItem(4242), nullptr);
}

TEST_F(GroundObjectsTest, ADigitRisesShrinksFadesAndGoesAfter2880Ms) {
    const float point[3] = {0.0f, 0.0f, 0.0f};
    // A value outside 0 to 9 is shown as 0, so it cannot select a frame that is no digit.
    for (auto [given, shown] : {std::pair{10, 0}, {-1, 0}, {9, 9}, {3, 3}}) {
        CNumEffect d;
        d.SendMsg(nullptr, AM_SMALL_OBJECT_START, reinterpret_cast<intptr_t>(point), given, 0);
        EXPECT_EQ(d.m_curMotion, shown) << given;
    }
    CNumEffect d;
    d.SendMsg(nullptr, AM_SMALL_OBJECT_START, reinterpret_cast<intptr_t>(point), 4, 8);
    EXPECT_FLOAT_EQ(d.m_zoom, 5.0f);
    EXPECT_EQ(d.m_isScreenDepth, 1);
    m_clock.Advance(240); // 10 ticks
    EXPECT_TRUE(d.OnProcess());
    // The zoom falls by 0.24 a tick from 5, so 10 ticks take off 2.4. After 400 ms, 16.67 ticks,
    // it has lost 4 and stays at 1.
    EXPECT_FLOAT_EQ(d.m_zoom, 5.0f - 2.4f);
    // The digit starts 12 above its point and rises 0.18 a tick.
    EXPECT_FLOAT_EQ(d.m_pos.y, -12.0f - 1.8f);
    // Alpha loses 2 a tick: 255 - 20 = 235 here, and 255 - 240 = 15 after 120 ticks.
    EXPECT_EQ(d.m_color.a, 235);
    m_clock.Advance(160); // 16.7 ticks: natural size
    EXPECT_TRUE(d.OnProcess());
    EXPECT_FLOAT_EQ(d.m_zoom, 1.0f);
    m_clock.Set(100000 + 2880);
    EXPECT_TRUE(d.OnProcess());
    EXPECT_EQ(d.m_color.a, 15);
    EXPECT_FLOAT_EQ(d.m_zoom, 1.0f);
    // The 2880th millisecond still counts as alive; the digit goes with the next one.
    m_clock.Advance(1);
    EXPECT_FALSE(d.OnProcess());
}

TEST_F(GroundObjectsTest, ACorpseLiesOnItsLastFrameAndFadesFor6120Ms) {
    PutColourSprite("corpse", 4, {0xFFFF0000u});
    // Sixteen actions leave room for base action 8 plus the eight directions, and three frames
    // make frame 2 the last.
    PutAction("corpse", Actions(16, 3));
    m_mode->MakeCorpse(Vector3d{3.0f, 0.0f, 4.0f}, "corpse.act", "corpse.spr", 8, 1, 90.0f);
    ASSERT_EQ(m_world.m_objects.size(), 2u);
    auto* corpse = dynamic_cast<CCorpse*>(m_world.m_objects.back());
    ASSERT_NE(corpse, nullptr);
    EXPECT_FLOAT_EQ(corpse->m_roty, 90.0f);
    EXPECT_EQ(corpse->m_baseAction, 8);
    EXPECT_EQ(corpse->m_curMotion, 1);
    EXPECT_TRUE(corpse->m_isLieOnGround);
    for (uint32_t ms : {0u, 24u, 3000u, 6119u}) {
        m_clock.Set(100000 + ms);
        m_world.OnProcess();
        ASSERT_EQ(m_world.m_objects.back(), corpse) << ms;
        // The corpse was made on frame 1 and moves to the last frame at its first step.
        EXPECT_EQ(corpse->m_curMotion, 2);
        EXPECT_EQ(corpse->m_curAction, corpse->GetDirection(90.0f) + 8);
        // One unit of alpha goes per tick: 3000 ms are 125 ticks and leave 130. At 6119 ms the
        // value is about 0.04 and is cut to 0, yet the corpse is still there.
        EXPECT_EQ(corpse->m_color.a, int(255.0f - float(ms) / 24.0f)) << ms;
    }
    // Messages change nothing.
    corpse->SendMsg(nullptr, AM_SMALL_OBJECT_START, 0, 0, 0);
    // 255 ticks of 24 ms are 6120 ms. The world drops the corpse in this step, so the pointer is
    // not used afterwards.
    m_clock.Set(100000 + 6120);
    m_world.OnProcess();
    EXPECT_EQ(m_world.m_objects.size(), 1u);
}

TEST_F(GroundObjectsTest, AHitFlashPlaysItsActionOnceInRedOrWhite) {
    CBlowEffect blow;
    CActRes* act = PutAction("blow", Actions(1, 4));
    blow.SetActRes(act);
    const float point[3] = {5.0f, -3.0f, 2.0f};
    // The first argument picks the colour: 1 is red and 0 is white.
    blow.SendMsg(nullptr, AM_SMALL_OBJECT_START, reinterpret_cast<intptr_t>(point), 1, 0);
    EXPECT_EQ(blow.m_color.r, 255);
    EXPECT_EQ(blow.m_color.g, 0);
    EXPECT_FLOAT_EQ(blow.m_pos.x, 5.0f);
    for (int tick = 0; tick < 4; ++tick) {
        m_clock.Set(100000 + uint32_t(tick) * 24);
        EXPECT_TRUE(blow.OnProcess());
        EXPECT_EQ(blow.m_curMotion, tick);
    }
    // Four frames at one a tick end at 96 ms, and the flash asks to be removed instead of starting
    // over.
    m_clock.Set(100000 + 96);
    EXPECT_FALSE(blow.OnProcess());
    CBlowEffect white;
    const float other[3] = {1.0f, 2.0f, 3.0f};
    white.SendMsg(nullptr, AM_SMALL_OBJECT_START, reinterpret_cast<intptr_t>(other), 0, 0);
    EXPECT_EQ(white.m_color.g, 255);
    EXPECT_FLOAT_EQ(white.m_pos.z, 3.0f);
}

// ---- sound sources

WorldSoundRecord Source(float x, float z, int width, int height, float range, float cycle) {
    WorldSoundRecord r;
    r.waveName = "water.wav";
    r.position = {x, 0.0f, z};
    r.volume = 0.8f;
    // The first two values are the width and height of the box around the position, which is its
    // centre.
    r.values[0] = width;
    r.values[1] = height;
    r.range = range;
    // Given in seconds; the source keeps it in milliseconds, so 2 becomes 2000.
    r.cycle = cycle;
    return r;
}

TEST_F(GroundObjectsTest, ASoundSourcePlaysEachCycleAtItsNearestBorderPoint) {
    const WorldSoundRecord r = Source(100.0f, 0.0f, 20, 10, 30.0f, 2.0f);
    CSoundMaker s;
    s.SendMsg(nullptr, CSoundMaker::kMsgSetSource, reinterpret_cast<intptr_t>(&r), 0, 0);
    // The extent is the box's diagonal: 20 * 20 + 10 * 10 = 500.
    EXPECT_FLOAT_EQ(s.m_extent, std::sqrt(500.0f));
    EXPECT_EQ(s.m_cycle, 2000u);
    // The player 50 to the west on the same line: the west border 10 from the centre.
    m_player.m_pos = {50.0f, 0.0f, 0.0f};
    EXPECT_TRUE(s.OnProcess());
    ASSERT_EQ(Waves().size(), 1u);
    EXPECT_EQ(Waves()[0].name, "water.wav");
    // Sounds are placed relative to the player: the border at 100 - 10 = 90 less the player's 50
    // is 40.
    EXPECT_FLOAT_EQ(Waves()[0].x, 40.0f);
    EXPECT_FLOAT_EQ(Waves()[0].z, 0.0f);
    EXPECT_EQ(Waves()[0].far, 30);
    EXPECT_EQ(Waves()[0].near, 5);
    EXPECT_FLOAT_EQ(Waves()[0].scale, 0.8f);
    // One millisecond short of the cycle stays silent, and the full 2000 plays.
    m_clock.Advance(1999);
    s.OnProcess();
    EXPECT_EQ(Waves().size(), 1u);
    m_clock.Advance(1);
    s.OnProcess();
    EXPECT_EQ(Waves().size(), 2u);
    // Beyond reach of the border nothing plays; nor without a wave.
    m_clock.Advance(5000);
    m_player.m_pos = {100.0f, 0.0f, 200.0f};
    s.OnProcess();
    m_player.m_pos = {100.0f, 0.0f, 111.0f}; // 106 from the south border, 76 past the range
    s.OnProcess();
    EXPECT_EQ(Waves().size(), 2u);
    // The border is now 104 away, within reach. It sounds without the clock moving on, so the
    // silent steps before did not use up the cycle.
    m_player.m_pos = {100.0f, 0.0f, 109.0f};
    s.OnProcess();
    ASSERT_EQ(Waves().size(), 3u);
    EXPECT_FLOAT_EQ(Waves()[2].z, -104.0f);
    s.m_waveName.clear();
    m_clock.Advance(5000);
    s.OnProcess();
    EXPECT_EQ(Waves().size(), 3u);
}

TEST_F(GroundObjectsTest, ASoundSourceWithCycleZeroPlaysEveryFrame) {
    const WorldSoundRecord r = Source(0.0f, 0.0f, 4, 4, 10.0f, 0.0f);
    CSoundMaker s;
    s.SendMsg(nullptr, CSoundMaker::kMsgSetSource, reinterpret_cast<intptr_t>(&r), 0, 0);
    m_player.m_pos = {20.0f, 0.0f, 5.0f};
    // The clock stands still, so a source that waited for time to pass would sound only once.
    for (int frame = 0; frame < 5; ++frame)
        s.OnProcess();
    EXPECT_EQ(Waves().size(), 5u);
}

TEST_F(GroundObjectsTest, FlatBoxesAndAPlayerInLineWithTheCentreGiveFiniteBorderPoints) {
    struct Row {
        int width, height;
        float px, pz;
        float bx, bz;
    };
    const Row rows[] = {
        {0, 10, 20.0f, 0.0f, 0.0f, 0.0f},  // no width: the centre line
        {10, 0, 20.0f, 0.0f, 5.0f, 0.0f},  // no height
        {0, 0, 20.0f, 30.0f, 0.0f, 0.0f},  // a point
        {10, 10, 0.0f, 30.0f, 0.0f, 5.0f}, // straight north: dx 0
        {10, 10, 0.0f, -30.0f, 0.0f, -5.0f}, {10, 10, 0.0f, 0.0f, 0.0f, 0.0f}, // on the centre
        {10, 10, 30.0f, 30.0f, 5.0f, 5.0f},  {10, 4, 30.0f, 30.0f, 2.0f, 2.0f},
    };
    for (const Row& r : rows) {
        const WorldSoundRecord rec = Source(0.0f, 0.0f, r.width, r.height, 10.0f, 1.0f);
        // A new source has not sounded yet, so its first step plays at once without the clock
        // moving.
        CSoundMaker s;
        s.SendMsg(nullptr, CSoundMaker::kMsgSetSource, reinterpret_cast<intptr_t>(&rec), 0, 0);
        float bx = 0, bz = 0;
        // The slope to the player would be a division by zero where dx is 0, and a box side may be
        // 0 as well. The last row, 10 wide and 4 high seen along the diagonal, meets the
        // horizontal side at 2 and so gives (2, 2).
        s.BorderPoint(r.px, r.pz, bx, bz);
        EXPECT_FLOAT_EQ(bx, r.bx) << r.width << "x" << r.height << " " << r.px << "," << r.pz;
        EXPECT_FLOAT_EQ(bz, r.bz) << r.width << "x" << r.height << " " << r.px << "," << r.pz;
        m_player.m_pos = {r.px, 0.0f, r.pz};
        s.OnProcess();
        ASSERT_FALSE(Waves().empty());
        EXPECT_TRUE(std::isfinite(Waves().back().x) && std::isfinite(Waves().back().z));
    }
    // A cycle that is not a number plays as cycle 0.
    WorldSoundRecord broken = Source(0.0f, 0.0f, 4, 4, 10.0f, NAN);
    CSoundMaker s;
    s.SendMsg(nullptr, CSoundMaker::kMsgSetSource, reinterpret_cast<intptr_t>(&broken), 0, 0);
    // Converting NaN to an integer is undefined in C++, so it has to be caught before the
    // conversion.
    EXPECT_EQ(s.m_cycle, 0u);
}

// The slope must exceed the whole-number ratio to meet the horizontal side. With 10 x 15 and slope
// 36 / 30 = 1.2 the point is z = 7.5 and x = 7.5 / 1.2 = 6.25, beyond the half width of 5. An
// exact ratio of 1.5 would choose the upright side and give (5, 6). A slope equal to the ratio, as
// in the second and fourth rows, keeps the upright side.
TEST_F(GroundObjectsTest, TheSideOfTheBorderIsChosenByTheBoxsWholeRatio) {
    struct Row {
        int width, height;
        float px, pz;
        float bx, bz;
    };
    // Height 15 over width 10 is 1 in whole numbers: a slope of 1.2 meets the north side.
    const Row rows[] = {
        {10, 15, 30.0f, 36.0f, 6.25f, 7.5f},
        {10, 15, 30.0f, 30.0f, 5.0f, 5.0f},
        {10, 25, -16.0f, 36.0f, -12.5f / 2.25f, 12.5f},
        {10, 25, -30.0f, 60.0f, -5.0f, 10.0f},
    };
    for (const Row& r : rows) {
        const WorldSoundRecord rec = Source(0.0f, 0.0f, r.width, r.height, 10.0f, 1.0f);
        CSoundMaker s;
        s.SendMsg(nullptr, CSoundMaker::kMsgSetSource, reinterpret_cast<intptr_t>(&rec), 0, 0);
        m_player.m_pos = {r.px, 0.0f, r.pz};
        const size_t before = Waves().size();
        s.OnProcess();
        ASSERT_EQ(Waves().size(), before + 1) << r.width << "x" << r.height;
        // The player's position is taken off because the wave player receives offsets from the
        // player.
        EXPECT_NEAR(Waves().back().x, r.bx - r.px, 1e-4)
            << r.width << "x" << r.height << " " << r.pz;
        EXPECT_NEAR(Waves().back().z, r.bz - r.pz, 1e-4)
            << r.width << "x" << r.height << " " << r.pz;
    }
}

} // namespace
