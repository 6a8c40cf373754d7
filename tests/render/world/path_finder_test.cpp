// Path searches over small altitude grids, the times written along the path and the walker's
// position queries.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "files/altitude.h"
#include "render/world/path_finder.h"

namespace {

class PathFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_attr.SetSize(200, 12);
        m_finder.SetAttr(&m_attr);
    }
    void Block(int x, int y, int type = 1) { m_attr.GetCell(x, y)->type = type; }
    bool Find(int sx, int sy, int ox, int oy, int gx, int gy) {
        PathRequest r;
        r.startTime = 1000;
        r.startX = sx;
        r.startY = sy;
        r.offsetX = ox;
        r.offsetY = oy;
        r.goalX = gx;
        r.goalY = gy;
        r.speed = 100;
        r.path = &m_path;
        return m_finder.FindPath(r);
    }
    C3dAttr m_attr;
    CPathFinder m_finder;
    PathInfo m_path;
};

TEST_F(PathFinderTest, OneStraightStepTimesFromTheExactStart) {
    struct Case {
        int startX, offsetX;
        float startPos;
        uint32_t arrival;
    };
    const Case cases[] = {
        {5, 8, 5.0f, 1100}, // 8/16 into cell 5 less half a cell: 5.0, one cell to go
        {5, 0, 4.5f, 1150}, // one and a half cells
        {0, 8, 0.5f, 1050}, // cell 0 takes the offset alone
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Find(c.startX, 5, c.offsetX, 8, c.startX + 1, 5));
        ASSERT_EQ(m_path.m_cells.size(), 2u);
        EXPECT_FLOAT_EQ(m_path.m_startX, c.startPos);
        EXPECT_EQ(m_path.m_cells[0].time, 1000u);
        EXPECT_EQ(m_path.m_cells[1].time, c.arrival) << c.startX << " " << c.offsetX;
        EXPECT_EQ(m_path.m_cells[1].direction, 6);
        EXPECT_EQ(m_path.m_cells[0].direction, 6);
    }
}

TEST_F(PathFinderTest, DiagonalLineTimes) {
    ASSERT_TRUE(Find(2, 2, 8, 8, 6, 6));
    ASSERT_EQ(m_path.m_cells.size(), 5u);
    const uint32_t first = 1000 + uint32_t(int32_t(std::sqrt(2.0f) * 100.0f));
    EXPECT_EQ(m_path.m_cells[1].time, first);
    for (size_t k = 2; k < 5; ++k) {
        EXPECT_EQ(m_path.m_cells[k].direction, 7);
        EXPECT_EQ(m_path.m_cells[k].time, first + uint32_t(k - 1) * 141u) << k;
    }
    EXPECT_EQ(m_path.GetEndTime(), first + 3 * 141u);
    EXPECT_EQ(m_path.GetDuration(), first + 3 * 141u - 1000u);
}

TEST_F(PathFinderTest, DiagonalsNeedBothSideCells) {
    struct Case {
        int blockA, blockB; // 0 none, else the type put on (6, 5) and (5, 6)
        bool moves;
    };
    const Case cases[] = {{0, 0, true}, {1, 0, false}, {0, 5, false}, {1, 5, false}, {2, 3, true}};
    for (const Case& c : cases) {
        m_attr.GetCell(6, 5)->type = c.blockA;
        m_attr.GetCell(5, 6)->type = c.blockB;
        EXPECT_EQ(m_finder.CanMove(5, 5, 6, 6), c.moves) << c.blockA << " " << c.blockB;
    }
    EXPECT_FALSE(m_finder.CanMove(5, 5, 5, -1));
    Block(5, 4, 5);
    EXPECT_FALSE(m_finder.CanMove(5, 5, 5, 4));
}

// The search itself never cuts a corner: with one side cell of a diagonal step blocked, the way
// goes round through the other, in every diagonal direction.
TEST_F(PathFinderTest, SearchesGoRoundABlockedCorner) {
    struct Case {
        int dx, dy;
        bool blockX; // block the cell beside the step along x, else the one along y
    };
    const Case cases[] = {{1, -1, true}, {1, -1, false}, {1, 1, true},   {1, 1, false},
                          {-1, 1, true}, {-1, 1, false}, {-1, -1, true}, {-1, -1, false}};
    for (const Case& c : cases) {
        m_attr.SetSize(200, 12);
        m_finder.SetAttr(&m_attr);
        const int bx = c.blockX ? 5 + c.dx : 5, by = c.blockX ? 5 : 5 + c.dy;
        Block(bx, by);
        ASSERT_TRUE(Find(5, 5, 8, 8, 5 + c.dx, 5 + c.dy)) << c.dx << " " << c.dy;
        ASSERT_EQ(m_path.m_cells.size(), 3u) << c.dx << " " << c.dy << " " << c.blockX;
        // The middle cell is the side cell left open.
        EXPECT_EQ(m_path.m_cells[1].x, c.blockX ? 5 : 5 + c.dx);
        EXPECT_EQ(m_path.m_cells[1].y, c.blockX ? 5 + c.dy : 5);
    }
}

TEST_F(PathFinderTest, Refusals) {
    m_path.m_cells.resize(3);
    m_path.m_index = 2;
    EXPECT_FALSE(Find(4, 4, 0, 0, 4, 4)); // goal is the start: the path is left as it was
    EXPECT_EQ(m_path.m_cells.size(), 3u);
    EXPECT_EQ(m_path.m_index, 2);
    EXPECT_FALSE(Find(0, 5, 0, 0, 150, 5)); // too far for 149 nodes
    EXPECT_EQ(m_path.m_index, 0);
    EXPECT_EQ(m_path.m_cells.size(), 3u);
    Block(20, 5);
    EXPECT_FALSE(Find(18, 5, 0, 0, 20, 5)); // a blocked goal is never entered
    // The finder is ready for the next search after a failed one.
    EXPECT_TRUE(Find(18, 5, 0, 0, 19, 5));
}

// Ends at the limits of the int range or just off the 200 x 12 grid: a goal there is never
// reached; a start just off the grid still walks in.
TEST_F(PathFinderTest, EndsOffTheGrid) {
    struct Case {
        int sx, sy, gx, gy;
        bool found;
    };
    const Case cases[] = {
        {INT_MAX, 5, 5, 5, false},
        {INT_MIN, 5, 5, 5, false},
        {5, INT_MAX, 5, 5, false},
        {INT_MIN, INT_MIN, 5, 5, false},
        {INT_MAX, INT_MAX, 5, 5, false},
        {5, 5, INT_MAX, 5, false},
        {5, 5, INT_MIN, 5, false},
        {5, 5, 5, INT_MAX, false},
        {5, 5, INT_MIN, INT_MAX, false},
        {INT_MAX, 5, INT_MIN, 5, false},
        {5, 5, 200, 5, false},
        {5, 5, -1, 5, false},
        {5, 5, 5, 12, false},
        {5, 5, 5, -1, false},
        {-1, 5, 2, 5, true},
        {200, 5, 198, 5, true},
    };
    for (const Case& c : cases) {
        m_path.m_cells.assign(3, PathCell{});
        EXPECT_EQ(Find(c.sx, c.sy, 0, 0, c.gx, c.gy), c.found)
            << c.sx << "," << c.sy << " to " << c.gx << "," << c.gy;
        if (c.found) {
            ASSERT_GE(m_path.m_cells.size(), 2u);
            EXPECT_EQ(m_path.m_cells.front().x, c.sx);
            EXPECT_EQ(m_path.m_cells.back().x, c.gx);
        } else {
            EXPECT_EQ(m_path.m_cells.size(), 3u);
        }
    }
    EXPECT_TRUE(Find(5, 5, 0, 0, 8, 5));
}

TEST_F(PathFinderTest, PositionAlongThePath) {
    ASSERT_TRUE(Find(5, 5, 8, 8, 7, 5)); // cells 5, 6, 7 at 1000, 1100, 1200
    float x = 0, z = 0;
    int32_t dir = -1;
    EXPECT_EQ(m_path.GetPosition(900, x, z, dir), 0);
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(m_path.GetPosition(1050, x, z, dir), 0);
    EXPECT_FLOAT_EQ(x, 5.5f);
    EXPECT_EQ(dir, 6); // exactly the midpoint takes the next cell's direction
    EXPECT_EQ(m_path.GetPosition(1150, x, z, dir), 1);
    EXPECT_FLOAT_EQ(x, 6.5f);
    // Asked about an earlier moment, the walker is found from the start, not taken as arrived.
    EXPECT_EQ(m_path.GetPosition(1020, x, z, dir), 0);
    EXPECT_FLOAT_EQ(x, 5.2f);
    EXPECT_EQ(m_path.GetPosition(1200, x, z, dir), -1);
    EXPECT_EQ(x, 7.0f);

    uint32_t arrival = 0;
    int32_t cx = 0, cy = 0;
    EXPECT_EQ(m_path.GetNextCell(900, arrival, cx, cy), 0);
    EXPECT_EQ(cx, 6);
    EXPECT_EQ(m_path.GetNextCell(1150, arrival, cx, cy), 1);
    EXPECT_EQ(arrival, 1200u);
    EXPECT_EQ(m_path.GetNextCell(5000, arrival, cx, cy), -1);
    EXPECT_EQ(cx, 7);
}

} // namespace
