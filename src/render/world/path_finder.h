#pragma once
// A* over the altitude grid in eight directions with integer costs, limited to 149 search
// nodes; the result is the walked cells with their directions and arrival times.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class C3dAttr;

struct PathCell {
    int32_t x = 0;
    int32_t y = 0;
    int32_t direction = 0;
    uint32_t time = 0; // arrival, ms
};

class PathInfo {
public:
    PathInfo() = default;
    void ResetIndex() { m_index = 0; }
    // The segment index, 0 before the start, -1 once the walker has arrived.
    int GetPosition(uint32_t time, float& x, float& z, int32_t& direction);
    int GetNextCell(uint32_t time, uint32_t& arrival, int32_t& x, int32_t& y) const;
    uint32_t GetEndTime() const { return m_cells.empty() ? 0 : m_cells.back().time; }
    uint32_t GetDuration() const {
        return m_cells.empty() ? 0 : m_cells.back().time - m_cells.front().time;
    }

    std::vector<PathCell> m_cells;
    int m_index = 0;
    float m_startX = 0.0f; // cells
    float m_startZ = 0.0f;
};

struct PathRequest {
    uint32_t startTime = 0;
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t offsetX = 0; // sixteenths of a cell
    int32_t offsetY = 0;
    int32_t goalX = 0;
    int32_t goalY = 0;
    int32_t speed = 0; // ms per straight step
    PathInfo* path = nullptr;
};

struct PathNode {
    int32_t x = 0;
    int32_t y = 0;
    PathNode* parent = nullptr;
    int32_t g = 0;
    int32_t f = 0;
    int32_t state = 0; // 0 not reached, 1 open, 2 closed
    int32_t direction = 0;
};

class CPathFinder {
public:
    static constexpr int kMaxNodes = 149;

    CPathFinder();
    ~CPathFinder() = default;
    CPathFinder(const CPathFinder&) = delete;
    CPathFinder& operator=(const CPathFinder&) = delete;

    void SetAttr(C3dAttr* attr);
    C3dAttr* GetAttr() const { return m_attr; }
    void Reset();
    bool FindPath(const PathRequest& request);
    bool CanMove(int32_t ax, int32_t ay, int32_t bx, int32_t by) const;
    // Past the fixed pool, nodes come from storage that grows (paths across whole maps).
    void SetUnlimitedNodes(bool unlimited) { m_unlimited = unlimited; }

private:
    // Wide coordinates: the neighbours of a start at the edge of the int range.
    bool Walkable(int64_t x, int64_t y) const;
    PathNode* NodeOf(int32_t x, int32_t y);
    PathNode* NodeAt(int i) {
        return i < kMaxNodes ? &m_pool[size_t(i)] : &m_extra[size_t(i - kMaxNodes)];
    }
    bool Visit(PathNode* from, int32_t cost, int32_t x, int32_t y, int32_t direction);
    void BuildPath(const PathRequest& request, PathNode* goal);

    C3dAttr* m_attr = nullptr;
    int32_t m_goalX = 0;
    int32_t m_goalY = 0;
    int m_nodeCount = 0;
    std::array<PathNode, kMaxNodes> m_pool;
    // The node of each grid cell, sized once per grid; a search clears only what it used.
    std::vector<PathNode*> m_lookup;
    std::vector<int32_t> m_usedKeys;
    bool m_unlimited = false;
    std::deque<PathNode> m_extra; // stable addresses as it grows
    std::vector<PathNode*> m_open; // a heap on f, smallest on top
};

extern CPathFinder g_pathFinder;
