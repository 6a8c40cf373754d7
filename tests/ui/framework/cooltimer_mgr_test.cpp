// The clock wipes of slots and status icons: the numbers of an update and the cover they build,
// checked against a reference that walks each border edge by the tangent of the local angle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/device/renderer.h"
#include "replay/replay_mgr.h"
#include "support/fake_clock.h"
#include "support/test_device.h"
#include "ui/framework/cooltimer_mgr.h"

namespace {

struct Point {
    double x, y;
};

// The reference: the eight border edges clockwise from 12 o'clock around (0, 0) with half
// sizes h, and the cut on edge k a fraction tan(a - 45 k) along it.
struct Reference {
    int octant = 0;
    int vertices = 0;
    Point cut{};
    Point edges[8][2]{};
};

Reference Expect(double duration, double elapsed, int fillMode, double h) {
    Reference r;
    const Point corner[8] = {{0, -h}, {h, -h}, {h, 0}, {h, h}, {0, h}, {-h, h}, {-h, 0}, {-h, -h}};
    for (int k = 0; k < 8; ++k) {
        r.edges[k][0] = corner[k];
        r.edges[k][1] = corner[(k + 1) % 8];
    }
    const double shown = std::clamp(elapsed, 0.0, duration);
    const double a = 360.0 * shown / duration;
    r.octant = std::min(7, int(std::floor(a / 45.0)));
    r.vertices = fillMode == 1 ? 3 * r.octant + 3 : 24 - 3 * r.octant;
    const double f = std::tan((a - 45.0 * r.octant) * M_PI / 180.0);
    const Point from = r.edges[r.octant][0], to = r.edges[r.octant][1];
    r.cut = {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
    return r;
}

bool Near(const TLVertex& v, Point p) {
    return std::abs(v.x - p.x) < 1e-3 && std::abs(v.y - p.y) < 1e-3;
}

// The triangles the overlay draws, each as (centre, one end, other end) around the origin.
void ExpectCover(const CSlotCooldownSet& o, const Reference& r) {
    ASSERT_EQ(o.m_octant, r.octant);
    ASSERT_EQ(o.m_vertexCount, r.vertices);
    const bool icon = o.m_fillMode == 1;
    for (int t = 0; t < r.vertices / 3; ++t) {
        const int sector = icon ? t : 7 - t;
        Point from = r.edges[sector][0], to = r.edges[sector][1];
        if (sector == r.octant)
            (icon ? to : from) = r.cut;
        const TLVertex* v = &o.m_vertices[size_t(3 * t)];
        EXPECT_TRUE(Near(v[0], {0, 0})) << "triangle " << t;
        EXPECT_TRUE(Near(v[1], icon ? from : to) && Near(v[2], icon ? to : from))
            << "triangle " << t << ": " << v[1].x << "," << v[1].y << " " << v[2].x << ","
            << v[2].y;
        EXPECT_EQ(v[0].diffuse, 0xAA000000u);
        EXPECT_FLOAT_EQ(v[1].z, 0.000001f);
        EXPECT_FLOAT_EQ(v[2].rhw, 0.999999f);
    }
}

TEST(CooldownWipe, TheCoverFollowsTheElapsedPartInBothFillModes) {
    struct Case {
        uint32_t duration, elapsed;
        int fillMode;
        int octant, vertices;
    } cases[] = {
        {3000, 1500, 0, 4, 12}, // the left half of a slot still covered
        {3600, 1000, 1, 2, 9},  // a status icon at 100 degrees
        {3000, 0, 0, 0, 24},    // a fresh slot is whole
        {3000, 0, 1, 0, 3},     // a fresh icon starts at 12 o'clock
        {8000, 1000, 0, 1, 21}, // 45 degrees begins the second sector
        {8000, 7999, 1, 7, 24}, // just before the end
        {8000, 3000, 1, 3, 12}, // 135 degrees
        {8000, 5500, 0, 5, 9},  // 247.5 degrees
        {3000, 3000, 0, 7, 3},  // the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.duration << " ms at " << c.elapsed << ", mode " << c.fillMode);
        CSlotCooldownSet o;
        o.Init(1, 10, 10, c.duration, 50000, c.fillMode);
        const bool running = UpdateCooldown(o, 50000 + c.elapsed);
        EXPECT_EQ(running, c.elapsed < c.duration);
        BuildCooldownCover(o, running, 0, 0, 12, 12, 0xAA000000);
        EXPECT_EQ(o.m_octant, c.octant);
        EXPECT_EQ(o.m_vertexCount, c.vertices);
        if (running)
            ExpectCover(o, Expect(c.duration, c.elapsed, c.fillMode, 12));
    }
}

TEST(CooldownWipe, ALongDelayStaysWholeUntilItsLastFiveMinutesThenTurnsOnce) {
    CSlotCooldownSet o;
    o.Init(1, 10, 10, 600000, 0, 0);
    UpdateCooldown(o, 100000);
    EXPECT_EQ(o.m_vertexCount, 24);
    EXPECT_EQ(o.m_lastFiveMinutes, 0);
    UpdateCooldown(o, 299999);
    EXPECT_EQ(o.m_vertexCount, 24);
    EXPECT_EQ(o.m_lastFiveMinutes, 0);
    // From here the last five minutes make one full turn.
    UpdateCooldown(o, 300000);
    EXPECT_EQ(o.m_lastFiveMinutes, 1);
    EXPECT_EQ(o.m_startTime, 300000u);
    EXPECT_EQ(o.m_duration, 300000u);
    EXPECT_EQ(o.m_vertexCount, 24);
    const bool running = UpdateCooldown(o, 450000);
    BuildCooldownCover(o, running, 0, 0, 12, 12, 0xAA000000);
    ExpectCover(o, Expect(300000, 150000, 0, 12));
    EXPECT_EQ(o.m_octant, 4);
}

TEST(CooldownWipe, AClockBehindTheStartShowsTheWholeCover) {
    // Such as a replay clock set back before the cool-down began.
    for (uint32_t behind : {1u, 1500u, 0x7FFFFFFFu}) {
        CSlotCooldownSet o;
        o.Init(1, 10, 10, 3000, 0x80000000u, 0);
        UpdateCooldown(o, 0x80000000u - behind);
        EXPECT_EQ(o.m_octant, 0) << behind;
        EXPECT_EQ(o.m_vertexCount, 24) << behind;
    }
}

class CooltimerMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!StartTestDevice())
            GTEST_SKIP() << "no OpenGL context";
        m_made = CCooltimerMgr::CreateInstance();
        m_mgr = CCooltimerMgr::GetInstance();
        g_renderer->ResetLists();
    }
    void TearDown() override {
        if (m_mgr) {
            m_mgr->m_slotQueue.clear();
            m_mgr->m_iconQueue.clear();
            m_mgr->m_statusTimers.clear();
        }
        if (m_made)
            CCooltimerMgr::DestroyInstance();
        if (g_renderer)
            g_renderer->ResetLists();
    }
    FakeClock m_clock{10000};
    bool m_made = false;
    CCooltimerMgr* m_mgr = nullptr;
};

TEST_F(CooltimerMgrTest, ASlotWipeIsQueuedAtTheSlotCentreInItsWindow) {
    CSlotCooldownSet o;
    o.Init(3, 40, 5, 3000, 10000 - 1500, 0);
    m_mgr->DrawWipe(0, 0, 12, 12, 0xAA000000, o, 34, 200, 300);
    ASSERT_EQ(m_mgr->m_slotQueue.size(), 1u);
    const RenderPoly* poly = m_mgr->m_slotQueue[0];
    EXPECT_EQ(poly->vertexCount, 12);
    EXPECT_EQ(poly->vertices, o.m_vertices.data());
    // The first triangle is the one left of 12 o'clock, centred on the slot icon.
    EXPECT_FLOAT_EQ(poly->vertices[0].x, 200 + 40 + 12);
    EXPECT_FLOAT_EQ(poly->vertices[0].y, 300 + 5 + 12);
    EXPECT_FLOAT_EQ(poly->vertices[1].x, 252);
    EXPECT_FLOAT_EQ(poly->vertices[1].y, 317 - 12);
    EXPECT_FLOAT_EQ(poly->vertices[2].x, 252 - 12);
    EXPECT_TRUE(m_mgr->m_iconQueue.empty());
    m_mgr->FlushSlotWipes();
    EXPECT_TRUE(m_mgr->m_slotQueue.empty());
}

TEST_F(CooltimerMgrTest, NothingIsQueuedOffTheBarOrWithoutAPlaceOrAlpha) {
    struct Case {
        int x, y, clip;
        uint32_t colour;
        bool queued;
    } cases[] = {
        {40, 5, 34, 0xAA000000, true},   {0, 5, 34, 0xAA000000, false},
        {40, 0, 34, 0xAA000000, false},  {40, 5, 34, 0x00FFFFFF, false},
        {40, 34, 34, 0xAA000000, false}, {40, 33, 34, 0xAA000000, true},
        {40, 5, 0, 0xAA000000, true},    {40, 6, 0, 0xAA000000, false}, // no clip: 6
    };
    for (const Case& c : cases) {
        CSlotCooldownSet o;
        o.Init(1, c.x, c.y, 3000, 9000, 0);
        m_mgr->DrawWipe(0, 0, 12, 12, c.colour, o, c.clip, 0, 0);
        EXPECT_EQ(m_mgr->m_slotQueue.size(), c.queued ? 1u : 0u) << c.x << "," << c.y;
        m_mgr->m_slotQueue.clear();
    }
}

TEST_F(CooltimerMgrTest, AStatusTimerReplacesItsOldOneAndDrawsAtTheIconPlace) {
    m_mgr->Start(7, 60000, 1);
    m_mgr->Start(7, 3600, 10000 - 1000);
    ASSERT_EQ(m_mgr->m_statusTimers.size(), 1u);
    CSlotCooldownSet* timer = m_mgr->FindStatusTimer(7);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->m_fillMode, 1);
    EXPECT_EQ(timer->m_duration, 3600u);
    EXPECT_EQ(m_mgr->FindStatusTimer(8), nullptr);
    timer->m_x = 100;
    timer->m_y = 60;
    m_mgr->DrawWipe(0, 0, 16, 16, 0xAAFFFFFF, *timer, 0, 0, 0);
    ASSERT_EQ(m_mgr->m_iconQueue.size(), 1u);
    EXPECT_EQ(m_mgr->m_iconQueue[0]->vertexCount, 9);
    EXPECT_FLOAT_EQ(m_mgr->m_iconQueue[0]->vertices[0].x, 100);
    EXPECT_FLOAT_EQ(m_mgr->m_iconQueue[0]->vertices[1].y, 60 - 16);
    m_mgr->DiscardIconWipes();
    EXPECT_TRUE(m_mgr->m_iconQueue.empty());
}

TEST_F(CooltimerMgrTest, APlaybackRunsTheWipeOnTheReplayClock) {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    ASSERT_NE(replay, nullptr);
    replay->m_playPosition = 4000;
    g_isReplayPlayback = 1;
    CSlotCooldownSet o;
    o.Init(1, 40, 5, 3000, 2500, 0);
    m_mgr->DrawWipe(0, 0, 12, 12, 0xAA000000, o, 34, 0, 0);
    EXPECT_EQ(o.m_octant, 4);
    // Set back before the start: whole again, never past the end.
    replay->m_playPosition = 1000;
    m_mgr->DrawWipe(0, 0, 12, 12, 0xAA000000, o, 34, 0, 0);
    EXPECT_EQ(o.m_octant, 0);
    EXPECT_EQ(o.m_vertexCount, 24);
    g_isReplayPlayback = 0;
    replay->m_playPosition = 0;
}

} // namespace
