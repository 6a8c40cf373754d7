// The status icon column: one icon per status that has an icon name, placed by the first group
// that names one, 42 shown as 12, the layout down the right edge and into new columns to the
// left, the places kept for the hover, the rebuild on a new level, and at most 99 icons however
// many statuses the server sends. Drawn offscreen, the column reads back at the right edge.

#include <lua.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "app/lua_host.h"
#include "effects/byid/bursts_tints_and_icons.h"
#include "launch_scene.h"
#include "pixel_scene.h"
#include "session/status_icon_places.h"
#include "session/status_timers.h"

namespace {

// Running statuses are put into g_statusTimers and a Lua script supplies their icon names; the
// column effect reads both on its first frame and launches one primitive per icon. The tests then
// compare the primitives' places and textures, and the ids left in g_session.m_statusIconIds.
// StatusList holds this shared state: it has to be opened before the effect starts and closed
// afterwards, because the session, the timers and the places are globals that outlive a test. Most
// tests use a screen size of 800 by 600 without drawing, while the last draws the column and reads
// the pixels back.
constexpr int kColumn = 164;

// Icon names by status and group: those from 3000 in group 2 only, those from 1000 to 1999 in
// none, the others in group 0.
constexpr const char* kIconScript = R"(
function GetEFSTImgFileName(id, group)
  if id >= 3000 then
    if group == 2 then return 'effect\\late' .. id .. '.tga' end
    return ''
  end
  if id >= 1000 and id < 2000 then return '' end
  if group == 0 then return 'effect\\icon' .. id .. '.tga' end
  return ''
end
)";

// Running statuses with an icon script, put back afterwards.
class StatusList {
public:
    // The old host is saved first and the new one handed to the session last. A failing ASSERT_EQ
    // returns from the method, so the session never gets a host whose script did not run.
    void Open() {
        m_saved = g_session.m_luaHost;
        m_host.Open();
        ASSERT_EQ(luaL_dostring(m_host.GetState(), kIconScript), 0);
        g_session.m_luaHost = &m_host;
    }
    // The session points into this object while the list is open, so the saved host has to be put
    // back before the object goes. Timers and places are emptied as well, so that the next test
    // starts without icons.
    void Close() {
        g_session.m_luaHost = m_saved;
        g_statusTimers.clear();
        g_session.m_statusIconIds = FreeStatusIconPlaces();
    }
    // Replaces the whole list. The order of the ids is kept, and within one icon group it decides
    // the order of the icons.
    static void Running(const std::vector<int>& ids) {
        g_statusTimers.clear();
        for (int id : ids)
            g_statusTimers.push_back({id, kStatusWithoutEnd, 0, 0});
    }
    static void RunningFrom(int first, int count) {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(first + i);
        Running(ids);
    }

private:
    // Lent to the session by address between Open and Close.
    CLuaHost m_host;
    CLuaHost* m_saved = nullptr;
};

class StatusIconColumnTest : public LaunchScene {
protected:
    void SetUp() override {
        LaunchScene::SetUp();
        m_list.Open();
        // The layout is worked out from this size: 800 puts the first column at x 768, and 600
        // gives it room for twelve rows.
        m_renderer->m_width = 800;
        m_renderer->m_height = 600;
    }
    void TearDown() override {
        m_list.Close();
        LaunchScene::TearDown();
    }
    // The column built at frame 0 of a fresh effect: its icons in order.
    std::vector<CEffectPrim*> Build() {
        CVelEffect* e = Start(kColumn);
        // EXPECT and an early return are used because ASSERT_NE cannot stand in a method that
        // returns a value. A caller that gets the empty list fails at its own size check.
        EXPECT_NE(e, nullptr);
        if (!e)
            return {};
        std::vector<CEffectPrim*> icons;
        for (const LaunchRecord& r : RunOwn(kColumn, *e, 0, 0))
            icons.push_back(r.prim);
        return icons;
    }
    // Copies the first n places, so n must not exceed the size of the session's array.
    static std::vector<int> Places(int n) {
        return {g_session.m_statusIconIds.begin(), g_session.m_statusIconIds.begin() + n};
    }
    StatusList m_list;
};

TEST_F(StatusIconColumnTest, IconsCarryTheirStatusTexturesAndWipeState) {
    StatusList::Running({7});
    const std::vector<CEffectPrim*> icons = Build();
    ASSERT_EQ(icons.size(), 1u);
    const CEffectPrim& p = *icons[0];
    EXPECT_EQ(p.m_kind, 0);
    EXPECT_EQ(p.m_flags, 4u);
    EXPECT_EQ(p.m_curMotion, 0);
    EXPECT_EQ(p.m_lifetime, 99999999);
    EXPECT_FLOAT_EQ(p.m_width, 16.0f);
    EXPECT_FLOAT_EQ(p.m_height, 16.0f);
    EXPECT_EQ(p.m_elements[0].state, 98);
    // The heading field carries the status id, which is how the tests below tell the icons apart.
    EXPECT_EQ(p.m_elements[0].heading, 7);
    ASSERT_EQ(p.m_frameCount, 2);
    EXPECT_EQ(Tex(p, 0), "effect\\icon7.tga");
    EXPECT_EQ(Tex(p, 1), "effect\\white02.bmp");
    EXPECT_FLOAT_EQ(p.m_ownerOffset.x, 800.0f - 32.0f);
    EXPECT_FLOAT_EQ(p.m_ownerOffset.y, 185.0f);
}

TEST_F(StatusIconColumnTest, FortyTwoSharesThePlaceOfTwelve) {
    StatusList::Running({5, 42, 12});
    const std::vector<CEffectPrim*> icons = Build();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->m_elements[0].heading, 5);
    EXPECT_EQ(icons[1]->m_elements[0].heading, 12);
    EXPECT_EQ(Tex(icons[1]), "effect\\icon42.tga") << "the first status of the place names it";
    // 42 comes first and takes the place under the id 12, so the real 12 after it counts as a
    // repeat. -1 marks the first place not in use.
    EXPECT_EQ(Places(3), (std::vector<int>{5, 12, -1}));
}

TEST_F(StatusIconColumnTest, AStatusNamedOnlyInALaterGroupComesAfterTheEarlierGroups) {
    // 3000 runs first but has no name in group 0, so 5 and 6 are placed before it when that group
    // is gone through; it follows in group 2 and lands in the third row, at 185 + 70 = 255.
    StatusList::Running({3000, 5, 6});
    const std::vector<CEffectPrim*> icons = Build();
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(Places(3), (std::vector<int>{5, 6, 3000}));
    EXPECT_EQ(Tex(icons[2]), "effect\\late3000.tga");
    EXPECT_FLOAT_EQ(icons[2]->m_ownerOffset.y, 185.0f + 2 * 35.0f);
}

TEST_F(StatusIconColumnTest, TwelveFitOnASixHundredPixelScreenThenANewColumnStarts) {
    // The script names ids from 2000 to 2999 in group 0, so the icons come in the order of their
    // ids.
    StatusList::RunningFrom(2000, 14);
    const std::vector<CEffectPrim*> icons = Build();
    ASSERT_EQ(icons.size(), 14u);
    // The twelfth icon stands at 185 + 11 * 35 = 570; a thirteenth would stand at 605, below the
    // 600 pixels. The next column is 45 pixels to the left, at 768 - 45 = 723, and starts again at
    // the top.
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(icons[size_t(i)]->m_ownerOffset.x, 768.0f) << i;
        EXPECT_FLOAT_EQ(icons[size_t(i)]->m_ownerOffset.y, 185.0f + 35.0f * float(i)) << i;
    }
    EXPECT_FLOAT_EQ(icons[12]->m_ownerOffset.x, 800.0f - 77.0f);
    EXPECT_FLOAT_EQ(icons[12]->m_ownerOffset.y, 185.0f);
    EXPECT_FLOAT_EQ(icons[13]->m_ownerOffset.x, 723.0f);
    EXPECT_FLOAT_EQ(icons[13]->m_ownerOffset.y, 220.0f);
}

TEST_F(StatusIconColumnTest, StatusesWithoutAnIconTakeNoPlace) {
    StatusList::Running({1500, 5});
    // 1500 has no name in the script; the built-in table knows none either.
    const std::vector<CEffectPrim*> icons = Build();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(Places(2), (std::vector<int>{5, -1}));
}

TEST_F(StatusIconColumnTest, ANewLevelTearsTheColumnDownAndBuildsItAgain) {
    StatusList::Running({5, 6});
    CVelEffect* e = Start(kColumn);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(StepLaunches(*e).size(), 2u);
    // A copy of the pointers, because the rebuild changes the effect's own list.
    const std::vector<CEffectPrim*> first(e->m_primList.begin(), e->m_primList.end());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(StepLaunches(*e).empty());

    StatusList::Running({8, 5, 6});
    // Asks for the rebuild. The next step carries it out and leaves the level at 0, so one message
    // gives one rebuild.
    e->SendMsg(nullptr, kEffectMsgCount, 1, 0, 0);
    StepLaunches(*e);
    EXPECT_EQ(e->m_level, 0);
    ASSERT_EQ(e->m_primList.size(), 3u) << "the old icons left the list";
    const std::vector<CEffectPrim*> rebuilt(e->m_primList.begin(), e->m_primList.end());
    // The old icons still exist at this point and are gone only after the Step below, so an equal
    // pointer would mean a reused icon and not reused memory.
    for (const CEffectPrim* icon : rebuilt)
        EXPECT_EQ(std::count(first.begin(), first.end(), icon), 0);
    for (const CEffectPrim* old : first)
        EXPECT_EQ(old->m_owner, nullptr) << "the old icons were told their owner has gone";
    EXPECT_EQ(Places(3), (std::vector<int>{8, 5, 6}));
    Step();
    for (const CEffectPrim* old : first)
        EXPECT_FALSE(Alive(old));
    for (const CEffectPrim* icon : rebuilt)
        EXPECT_TRUE(Alive(icon));
}

TEST_F(StatusIconColumnTest, TheCounterStartsOverBeforeTheLifetimeEnds) {
    StatusList::Running({5});
    CVelEffect* e = Start(kColumn);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_lifetime, 999999999);
    // Set close to the wrap instead of counting up to it. The next step goes back to frame 0,
    // builds the column and counts on to 1, far below the lifetime of 999999999.
    e->m_frame = 99999998;
    EXPECT_EQ(StepLaunches(*e).size(), 1u) << "the wrap is frame 0 again: the column is rebuilt";
    EXPECT_EQ(e->m_frame, 1);
}

TEST_F(StatusIconColumnTest, AFloodOfStatusesGivesAtMostNinetyNineIconsEachOnce) {
    std::vector<int> ids;
    for (int i = 0; i < 150; ++i)
        ids.push_back(2000 + i);
    ids.push_back(2000); // a repeat past the most
    StatusList::Running(ids);
    const std::vector<CEffectPrim*> icons = Build();
    ASSERT_EQ(icons.size(), size_t(status_icon_column::kMostIcons));
    // The first 99 ids, 2000 to 2098, keep their order; those from 2099 on are dropped. The entry
    // after them still holds -1, so a reader that stops at -1 finds the end of a full column too.
    for (int i = 0; i < 99; ++i)
        EXPECT_EQ(g_session.m_statusIconIds[size_t(i)], 2000 + i);
    EXPECT_EQ(g_session.m_statusIconIds[99], -1);
}

class StatusIconColumnPixels : public PixelScene {
protected:
    // Set in the constructor, so that it already holds when the scene's SetUp runs.
    StatusIconColumnPixels() { m_spriteSeams = false; }
    void TearDown() override {
        m_list.Close();
        PixelScene::TearDown();
    }
    StatusList m_list;
};

TEST_F(StatusIconColumnPixels, TheColumnInksTheRightEdge) {
    m_list.Open();
    // 240 pixels high: two icons down the first column, the third at the top of the next.
    StatusList::Running({5, 6, 7});
    CVelEffect* e = Start(kColumn);
    ASSERT_NE(e, nullptr);
    Step();
    Step();
    ASSERT_EQ(e->m_primList.size(), 3u);
    DrawWorld();
    const std::vector<uint32_t> picture = ReadTestPicture();
    // The picture is stored row by row, so a pixel lies at y * kWidth + x.
    const auto at = [&](int x, int y) { return picture[size_t(y * kWidth + x)]; };
    const int right = kWidth - 32;
    EXPECT_TRUE(Lit(at(right, 185)));
    EXPECT_TRUE(Lit(at(right, 220)));
    EXPECT_TRUE(Lit(at(right - 45, 185)));
    // A second icon here would be centred at 220 and reach from about 204 to 236, so 225 would be
    // lit; the icon at 185 ends near 201.
    EXPECT_FALSE(Lit(at(right - 45, 225))) << "the second column holds one icon";
    EXPECT_FALSE(Lit(at(right - 90, 185)));
    const Ink ink = ReadInk();
    // An icon reaches 16 pixels to each side of its centre; the 17 leaves one pixel for rounding
    // at the edge.
    EXPECT_GE(ink.left, right - 45 - 17);
    EXPECT_LE(ink.right, right + 17);
    EXPECT_GE(ink.top, 185 - 17);
}

} // namespace
