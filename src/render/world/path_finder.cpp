#include "render/world/path_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "files/altitude.h"

CPathFinder g_pathFinder;

namespace {

struct Step {
    int32_t dx, dy, direction, cost;
};
// In the order the search tries them.
constexpr Step kSteps[8] = {{1, -1, 5, 14}, {1, 0, 6, 10},  {1, 1, 7, 14},   {0, 1, 0, 10},
                            {-1, 1, 1, 14}, {-1, 0, 2, 10}, {-1, -1, 3, 14}, {0, -1, 4, 10}};

// A type of its own rather than a function pointer, so the heap operations inline it.
struct GreaterF {
    bool operator()(const PathNode* a, const PathNode* b) const { return a->f > b->f; }
};

// Ten times the Manhattan distance, in 64 bits: a start far off the grid lies up to 2^32 cells
// away. Clamped to what a node holds; such a start has no neighbour to search anyway.
int32_t Heuristic(int64_t x, int64_t y, int32_t goalX, int32_t goalY) {
    const int64_t h = 10 * (std::llabs(x - goalX) + std::llabs(y - goalY));
    return int32_t(std::min<int64_t>(h, INT32_MAX / 2));
}

float StartCoordinate(int32_t cell, int32_t offset) {
    return cell > 0 ? float(offset) * 0.0625f + float(cell) - 0.5f : float(offset) * 0.0625f;
}

} // namespace

CPathFinder::CPathFinder() {
    m_open.reserve(kMaxNodes);
    m_usedKeys.resize(kMaxNodes);
}

void CPathFinder::SetAttr(C3dAttr* attr) {
    Reset();
    m_attr = attr;
    m_lookup.assign(attr ? size_t(std::max(0, attr->m_width)) * size_t(std::max(0, attr->m_height))
                         : 0,
                    nullptr);
}

void CPathFinder::Reset() {
    for (int i = 0; i < m_nodeCount; ++i)
        if (m_usedKeys[size_t(i)] >= 0)
            m_lookup[size_t(m_usedKeys[size_t(i)])] = nullptr;
    m_nodeCount = 0;
    m_open.clear();
}

bool CPathFinder::Walkable(int64_t x, int64_t y) const {
    // The grid's own bounds test, read here directly: a search asks this up to 24 times a node.
    if (!m_attr || x < 0 || y < 0 || x >= m_attr->m_width || y >= m_attr->m_height)
        return false;
    const int32_t type = m_attr->m_cells[size_t(x) + size_t(y) * size_t(m_attr->m_width)].type;
    return type != 1 && type != 5;
}

bool CPathFinder::CanMove(int32_t ax, int32_t ay, int32_t bx, int32_t by) const {
    if (!Walkable(bx, by))
        return false;
    if (ax == bx || ay == by)
        return true;
    return Walkable(ax, by) && Walkable(bx, ay);
}

PathNode* CPathFinder::NodeOf(int32_t x, int32_t y) {
    // Only the start can lie outside the grid; it has no cell of the lookup.
    const bool inside = x >= 0 && y >= 0 && x < m_attr->m_width && y < m_attr->m_height;
    const int32_t key = inside ? x + y * m_attr->m_width : -1;
    if (inside) {
        if (PathNode* held = m_lookup[size_t(key)])
            return held;
    } else {
        for (int i = 0; i < m_nodeCount; ++i)
            if (NodeAt(i)->x == x && NodeAt(i)->y == y)
                return NodeAt(i);
    }
    if (m_nodeCount >= kMaxNodes) {
        if (!m_unlimited)
            return nullptr;
        if (size_t(m_nodeCount - kMaxNodes) >= m_extra.size())
            m_extra.emplace_back();
        if (size_t(m_nodeCount) >= m_usedKeys.size())
            m_usedKeys.resize(size_t(m_nodeCount) * 2);
    }
    PathNode* node = NodeAt(m_nodeCount);
    *node = PathNode{};
    node->x = x;
    node->y = y;
    if (inside)
        m_lookup[size_t(key)] = node;
    m_usedKeys[size_t(m_nodeCount)] = key;
    ++m_nodeCount;
    return node;
}

bool CPathFinder::Visit(PathNode* from, int32_t cost, int32_t x, int32_t y, int32_t direction) {
    PathNode* node = NodeOf(x, y);
    if (!node)
        return false;
    const int32_t g = from->g + cost;
    const int32_t h = Heuristic(x, y, m_goalX, m_goalY);
    if (node->state == 0) {
        node->parent = from;
        node->state = 1;
        node->g = g;
        node->f = g + h;
        node->direction = direction;
        m_open.push_back(node);
        std::push_heap(m_open.begin(), m_open.end(), GreaterF{});
        return true;
    }
    if (g < node->g) {
        node->parent = from;
        node->g = g;
        node->f = g + h;
        node->direction = direction;
        if (node->state == 1) {
            // A cell has one node, and an open node stands once in the heap.
            auto it = std::find(m_open.begin(), m_open.end(), node);
            if (it != m_open.end())
                std::push_heap(m_open.begin(), it + 1, GreaterF{});
        } else {
            // Reopened, but not put back on the heap.
            node->state = 1;
        }
    }
    return true;
}

bool CPathFinder::FindPath(const PathRequest& request) {
    m_goalX = request.goalX;
    m_goalY = request.goalY;
    if (request.goalX == request.startX && request.goalY == request.startY)
        return false;
    if (request.path)
        request.path->ResetIndex();
    Reset();
    if (!m_attr || !request.path || m_attr->m_width <= 0)
        return false;
    // A goal off the grid or blocked is never entered: no search could reach it.
    if (!Walkable(m_goalX, m_goalY))
        return false;
    // The grid was resized since it was set.
    if (m_lookup.size() != size_t(m_attr->m_width) * size_t(std::max(0, m_attr->m_height)))
        m_lookup.assign(size_t(m_attr->m_width) * size_t(std::max(0, m_attr->m_height)), nullptr);
    PathNode* start = NodeOf(request.startX, request.startY);
    start->state = 1;
    start->parent = nullptr;
    start->g = 0;
    start->f = Heuristic(request.startX, request.startY, m_goalX, m_goalY);
    m_open.push_back(start);
    while (!m_open.empty()) {
        std::pop_heap(m_open.begin(), m_open.end(), GreaterF{});
        PathNode* r = m_open.back();
        m_open.pop_back();
        if (r->x == m_goalX && r->y == m_goalY) {
            request.path->m_startX = StartCoordinate(request.startX, request.offsetX);
            request.path->m_startZ = StartCoordinate(request.startY, request.offsetY);
            BuildPath(request, r);
            return true;
        }
        // CanMove for the eight steps, from each neighbour's walkability taken once: a
        // diagonal step (even places of the table) also needs the two straight neighbours
        // beside it, which stand just before and after it in the table.
        bool walkable[8];
        for (int k = 0; k < 8; ++k)
            walkable[k] = Walkable(int64_t(r->x) + kSteps[k].dx, int64_t(r->y) + kSteps[k].dy);
        for (int k = 0; k < 8; ++k) {
            const Step& s = kSteps[k];
            const bool can =
                walkable[k] && (k % 2 == 1 || (walkable[(k + 7) % 8] && walkable[(k + 1) % 8]));
            if (can && !Visit(r, s.cost, r->x + s.dx, r->y + s.dy, s.direction))
                return false;
        }
        r->state = 2;
    }
    return false;
}

void CPathFinder::BuildPath(const PathRequest& request, PathNode* goal) {
    PathInfo& info = *request.path;
    size_t n = 0;
    for (const PathNode* p = goal; p; p = p->parent)
        ++n;
    info.m_cells.resize(n);
    size_t i = n;
    for (const PathNode* p = goal; p; p = p->parent) {
        --i;
        info.m_cells[i] = PathCell{p->x, p->y, p->direction, 0};
    }
    if (n >= 2)
        info.m_cells[0].direction = info.m_cells[1].direction;
    const float v = float(request.speed);
    info.m_cells[0].time = request.startTime;
    if (n >= 2) {
        const float dx = float(info.m_cells[1].x) - info.m_startX;
        const float dy = float(info.m_cells[1].y) - info.m_startZ;
        info.m_cells[1].time =
            request.startTime + uint32_t(int32_t(std::sqrt(dx * dx + dy * dy) * v));
    }
    for (size_t k = 2; k < n; ++k)
        info.m_cells[k].time =
            info.m_cells[k - 1].time +
            uint32_t(info.m_cells[k].direction % 2 == 0 ? request.speed : int32_t(v * 1.414f));
}

int PathInfo::GetPosition(uint32_t time, float& x, float& z, int32_t& direction) {
    const int n = int(m_cells.size());
    if (n < 2) {
        if (n == 1) {
            x = float(m_cells[0].x);
            z = float(m_cells[0].y);
            direction = m_cells[0].direction;
        }
        return -1;
    }
    if (time < m_cells[0].time) {
        x = float(m_cells[0].x);
        z = float(m_cells[0].y);
        direction = m_cells[1].direction;
        return 0;
    }
    // A time before the current segment (a walker asked again about an earlier moment) is
    // found from the start rather than taken for arrival.
    if (m_index < 0 || m_index >= n || time < m_cells[size_t(m_index)].time)
        m_index = 0;
    int i = m_index;
    for (;; ++i) {
        if (i >= n - 1) {
            x = float(m_cells[size_t(i)].x);
            z = float(m_cells[size_t(i)].y);
            direction = m_cells[size_t(i)].direction;
            return -1;
        }
        if (m_cells[size_t(i)].time <= time && time < m_cells[size_t(i) + 1].time)
            break;
    }
    const PathCell& a = m_cells[size_t(i)];
    const PathCell& b = m_cells[size_t(i) + 1];
    const float px = i == 0 ? m_startX : float(a.x);
    const float pz = i == 0 ? m_startZ : float(a.y);
    const float t = float(time - a.time) / float(b.time - a.time);
    x = px + (float(b.x) - px) * t;
    z = pz + (float(b.y) - pz) * t;
    direction = time < a.time + (b.time - a.time) / 2 ? a.direction : b.direction;
    m_index = i;
    return i;
}

int PathInfo::GetNextCell(uint32_t time, uint32_t& arrival, int32_t& x, int32_t& y) const {
    const size_t n = m_cells.size();
    if (n == 0 || m_cells[0].time == 0)
        return -1;
    auto take = [&](const PathCell& c) {
        arrival = c.time;
        x = c.x;
        y = c.y;
    };
    if (n >= 2 && time < m_cells[0].time) {
        take(m_cells[1]);
        return 0;
    }
    for (size_t i = 0; i + 1 < n; ++i)
        if (m_cells[i].time <= time && time < m_cells[i + 1].time) {
            take(m_cells[i + 1]);
            return int(i);
        }
    take(m_cells.back());
    return -1;
}
