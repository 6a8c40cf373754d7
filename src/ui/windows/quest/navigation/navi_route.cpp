// The cheapest chain of links from the player's map to the goal, found level by level.

#include "files/altitude.h"
#include "files/res_mgr.h"
#include "platform/code_page_convert.h"
#include "render/world/ground.h"
#include "session/game_session.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

// Callers use the result as a distance: the number of cells in path becomes the cost of an edge.
// The finder is reset after each search so that the next one can run on the same object and grid.
bool FindCells(CPathFinder& finder, int32_t sx, int32_t sy, int32_t gx, int32_t gy,
               PathInfo& path) {
    PathRequest request;
    request.startTime = 1;
    request.startX = sx;
    request.startY = sy;
    request.offsetX = 8;
    request.offsetY = 8;
    request.goalX = gx;
    request.goalY = gy;
    request.speed = 10;
    request.path = &path;
    const bool found = finder.FindPath(request);
    finder.Reset();
    return found;
}

// The grid of a map by its name, from the altitude folder; a name that is no single file name
// is refused.
bool LoadGoalGrid(C3dAttr& attr, const std::string& mapName) {
    // The name becomes part of a file path, so separators, a drive colon and ".." are refused
    // before the folder is put in front.
    if (mapName.empty() || mapName.find_first_of("/\\:") != std::string::npos ||
        mapName.find("..") != std::string::npos)
        return false;
    CResMgr& res = GetResMgr();
    const int type = res.GetTypeIndex("gat");
    const std::string folder = type >= 0 ? res.GetFolder(type) : std::string("data\\");
    return attr.Load((folder + mapName + ".gat").c_str());
}

} // namespace

NaviMapInfo* CNaviMgr::CurrentMap() const {
    // Null when the session's map is not in the graph; callers turn that into a failure.
    return FindMap(g_session.m_curMap);
}

bool CNaviMgr::AttachWorldGrid() {
    CGameServices* mode = GameServices();
    if (!mode || !mode->World() || !mode->World()->m_attr)
        return false;
    // Grid and ground are borrowed from the world, and ForgetWorld must drop them when it goes. On
    // the false return above, the finder keeps whatever grid it had.
    m_pathFinder.SetAttr(mode->World()->m_attr);
    m_ground = mode->World()->m_ground;
    return true;
}

void CNaviMgr::ForgetWorld() {
    m_ground = nullptr;
    // A finder set to m_goalAttr keeps its grid, because this manager owns that one and it
    // outlives the world.
    if (m_pathFinder.GetAttr() != m_goalAttr.get())
        m_pathFinder.SetAttr(nullptr);
}

bool CNaviMgr::SetStartEdges() {
    NaviMapInfo* map = CurrentMap();
    if (!map) {
        g_windowMgr.ErrorMsg(CodePageLiteral("네비게이션이 지원 되지 않는 지역 입니다.", 949), 0, 1,
                             0, 0, CodePageLiteral("메시지", 949));
        return false;
    }
    if (map->links.empty())
        return false;
    int32_t px = 0, py = 0;
    GetPlayerCell(px, py);
    // SetGoalEdges may have left the finder on the goal map's grid, and the walks measured here
    // are on the player's map.
    AttachWorldGrid();
    m_startEdges.clear();
    PathInfo path;
    // A link the player can't walk to gets no edge, so a route never begins with it. A map with
    // links but none in reach fails.
    for (const auto& link : map->links)
        if (FindCells(m_pathFinder, px, py, link->m_x, link->m_y, path))
            m_startEdges.push_back(NaviEdge{link.get(), int32_t(path.m_cells.size())});
    return !m_startEdges.empty();
}

bool CNaviMgr::SetGoalCell(NaviMapInfo* map, int32_t x, int32_t y) {
    if (!map)
        return false;
    m_goalMap = map;
    m_goalX = x;
    m_goalY = y;
    return true;
}

bool CNaviMgr::SetGoalEdges(int32_t x, int32_t y) {
    m_goalEdges.clear();
    std::vector<CNavi_Link*> into;
    switch (m_goal.kind) {
    // An NPC brings its own edges and cell from the tables, so x and y are ignored.
    case 2: {
        CNavi_Object* npc = m_goal.Object();
        if (!npc || npc->m_edges.empty())
            return false;
        m_goalEdges = npc->m_edges;
        return SetGoalCell(npc->GetMap(), npc->m_x, npc->m_y);
    }
    case 1:
    case 3: {
        NaviMapInfo* map = m_goal.kind == 1
                               ? m_goal.Map()
                               : (m_goal.Object() ? m_goal.Object()->GetMap() : nullptr);
        if (!map)
            return false;
        // Any way into the map will do for a map or a monster, hence cost 0 for each link and the
        // cell (-1, -1).
        CollectLinksInto(map, into);
        for (CNavi_Link* link : into)
            m_goalEdges.push_back(NaviEdge{link, 0});
        if (m_goalEdges.empty())
            return false;
        return SetGoalCell(map, -1, -1);
    }
    case 0: {
        NaviMapInfo* map = m_goal.Map();
        if (!map)
            return false;
        auto attr = std::make_unique<C3dAttr>();
        if (!LoadGoalGrid(*attr, map->name) || !attr->IsWalkable(x, y))
            return false;
        // The assignment frees the previous goal grid, which the finder may still point to, so the
        // finder must be moved to the new one straight away.
        m_goalAttr = std::move(attr);
        m_pathFinder.SetAttr(m_goalAttr.get());
        CollectLinksInto(map, into);
        PathInfo path;
        // The walk is measured from where the link puts the player down to the goal cell. A link
        // that comes out in a part cut off from the cell is left out.
        for (CNavi_Link* link : into)
            if (FindCells(m_pathFinder, link->m_destX, link->m_destY, x, y, path))
                m_goalEdges.push_back(NaviEdge{link, int32_t(path.m_cells.size())});
        if (m_goalEdges.empty())
            return false;
        return SetGoalCell(map, x, y);
    }
    default:
        return false;
    }
}

bool CNaviMgr::RouteLinkAllowed(const CNavi_Link* link, bool allow204, bool allow205) const {
    // Types 202 and 203 are never used for a route; 204 and 205 depend on the player's options.
    // Scrolls are added by FindRoute without this test.
    const int32_t type = link->GetType();
    return !(type == 202 || type == 203 || (type == 204 && !allow204) ||
             (type == 205 && !allow205));
}

bool CNaviMgr::ReachesGoal(const NaviSearchNode& node, bool wholeMapGoal, int32_t& goalCost) const {
    if (node.link->GetDestMap() != m_goalMap)
        return false;
    if (wholeMapGoal) {
        goalCost = node.cost;
        return true;
    }
    // A link can lead to the goal map and still not reach the goal cell; it is then no end, and
    // the search goes on through its exits. With 40 spent so far and a final walk of 12, goalCost
    // is 52.
    for (const NaviEdge& edge : m_goalEdges)
        if (edge.object == node.link) {
            goalCost = edge.cost + node.cost;
            return true;
        }
    return false;
}

void CNaviMgr::ResetVisitLevels() {
    for (const auto& map : m_maps)
        for (const auto& link : map->links)
            link->SetVisitLevel(0);
    for (const auto& link : m_scrollLinks)
        link->SetVisitLevel(0);
}

int CNaviMgr::FindRoute(std::vector<CNavi_Link*>& route, bool wholeMapGoal, bool allow204,
                        bool useScrolls, bool allow205) {
    m_nodes.clear();
    // Scrolls need no walk, so they start at cost 1 wherever the player stands. Parent -1 marks
    // the first link of a chain.
    if (useScrolls)
        for (const auto& scroll : m_scrollLinks) {
            scroll->SetVisitLevel(1);
            m_nodes.push_back(NaviSearchNode{-1, scroll.get(), 1});
        }
    for (const NaviEdge& edge : m_startEdges) {
        CNavi_Link* link = edge.object ? edge.object->AsLink() : nullptr;
        if (!link || !RouteLinkAllowed(link, allow204, allow205))
            continue;
        link->SetVisitLevel(1);
        m_nodes.push_back(NaviSearchNode{-1, link, edge.cost});
    }
    int best = -1;
    // m_nodes only grows, and each level is one slice of it: with 3 starting nodes, level 1 is 0
    // to 2, and what they append from 3 on is level 2. Parents are indexes, which stay right when
    // the array moves.
    size_t frontierBegin = 0, frontierEnd = m_nodes.size();
    for (int32_t level = 1; frontierBegin < frontierEnd;) {
        bool found = false;
        for (size_t i = frontierBegin; i < frontierEnd; ++i) {
            // Copied: appending below may move the array.
            const NaviSearchNode node = m_nodes[i];
            int32_t goalCost = 0;
            // The search ends with the first level that reaches the goal, so fewer links win over
            // a lower cost: a two-link route of 300 beats a three-link one of 100. Cost decides
            // only within that level, whose remaining nodes are still compared but no longer
            // expanded.
            if (ReachesGoal(node, wholeMapGoal, goalCost)) {
                found = true;
                if (goalCost < m_bestCost) {
                    m_bestCost = goalCost;
                    best = int(i);
                }
                continue;
            }
            if (found)
                continue;
            for (const NaviEdge& exit : node.link->m_exits) {
                CNavi_Link* next = exit.object ? exit.object->AsLink() : nullptr;
                if (!next || !RouteLinkAllowed(next, allow204, allow205))
                    continue;
                // Links met at this level or earlier are skipped, which stops loops. One already
                // queued for the next level may be queued again from another parent, so a cheaper
                // way to it is not lost: reached at 30 and then at 20, it gets two nodes.
                if (next->GetVisitLevel() != 0 && next->GetVisitLevel() <= level)
                    continue;
                next->SetVisitLevel(level + 1);
                m_nodes.push_back(NaviSearchNode{int32_t(i), next, exit.cost + node.cost});
            }
        }
        if (found || m_nodes.size() == frontierEnd)
            break;
        // Bounds the search to chains of at most 99 links.
        if (++level >= 100)
            break;
        frontierBegin = frontierEnd;
        frontierEnd = m_nodes.size();
    }
    int result = 0;
    // best stays -1 when nothing was reached, or only at a cost of kIdleBestCost or more. The
    // result is then 0, which ComputeRoute reads as failure, and route is left untouched.
    if (best >= 0) {
        route.clear();
        // Parents lead from the goal back to the start, so each link goes in at the front to give
        // the order of travel.
        for (int i = best; i >= 0; i = m_nodes[size_t(i)].parent)
            route.insert(route.begin(), m_nodes[size_t(i)].link);
        result = m_bestCost;
    }
    m_bestCost = kIdleBestCost;
    m_nodes.clear();
    // Levels are stored on the links themselves, and a leftover value would make the next search
    // skip them.
    ResetVisitLevels();
    return result;
}
