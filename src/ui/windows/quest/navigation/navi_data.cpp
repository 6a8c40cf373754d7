/*
 * Builds the navigation graph from Lua query functions and answers lookups on it. LoadTables reads
 * maps first, then the NPCs, monsters and links placed on them, then walking costs, and teleport
 * scrolls last, because each stage resolves names or ids that an earlier one stored. Maps own
 * their objects through unique_ptr and the manager owns maps and scrolls, while edges hold bare
 * pointers into that storage. The graph must therefore be dropped as a whole, which is why a load
 * starts with Clear. LoadNavigation is the guarded way in and judges success by whether any map
 * was read.
 */
#include "ui/windows/quest/navigation/navi_data.h"

#include <lua.hpp>

#include <cstdio>

#include "app/lua_host.h"
#include "ui/windows/quest/navigation/navi_mgr.h"

// Copies a link into a plain object: edges come along as shared pointers, but destination and
// exits are dropped, and AsLink on the copy returns null even though the type number is still the
// link's.
CNavi_Object::CNavi_Object(const CNavi_Link& link)
    : m_id(link.m_id), m_type(link.m_type), m_value(link.m_value), m_name(link.m_name),
      m_subName(link.m_subName), m_map(link.m_map), m_x(link.m_x), m_y(link.m_y),
      m_edges(link.m_edges) {}

// An id can be given once: -1 means unset, so a second call returns false and keeps the first id.
bool CNavi_Object::SetId(int32_t id) {
    if (m_id != -1)
        return false;
    m_id = id;
    return true;
}

// The argument is ignored because a plain object has one type, 101; CNavi_Link overrides this and
// accepts 200 to 206.
void CNavi_Object::ResetType(int32_t) {
    m_type = 101;
}

// A position past the end is ignored. Later edges move down by one, so positions stored for them
// become stale.
void CNavi_Object::EraseEdge(size_t position) {
    if (position < m_edges.size())
        m_edges.erase(m_edges.begin() + std::ptrdiff_t(position));
}

// Returns the first edge whose target stands on the cell, skipping edges with no object. The
// pointer goes into m_edges and is invalid once an edge is added or erased.
const NaviEdge* CNavi_Object::FindEdgeAt(int32_t x, int32_t y) const {
    for (const NaviEdge& e : m_edges)
        if (e.object && e.object->GetPos() == std::make_pair(x, y))
            return &e;
    return nullptr;
}

// Matches where a link leads, not where it stands, and ignores targets that are not links. The
// destination map is not compared, so equal coordinates on two maps give whichever edge comes
// first.
const NaviEdge* CNavi_Object::FindEdgeTo(int32_t x, int32_t y) const {
    for (const NaviEdge& e : m_edges)
        if (const CNavi_Link* link = e.object ? e.object->AsLink() : nullptr)
            if (link->GetDestPos() == std::make_pair(x, y))
                return &e;
    return nullptr;
}

// Searches this map's NPCs only, in load order; with a duplicate id the first row read wins.
CNavi_Object* NaviMapInfo::FindNpcById(int32_t id) const {
    for (const auto& npc : npcs)
        if (npc->GetId() == id)
            return npc.get();
    return nullptr;
}

CNavi_Link* NaviMapInfo::FindLinkById(int32_t id) const {
    for (const auto& link : links)
        if (link->GetId() == id)
            return link.get();
    return nullptr;
}

CNavi_Object* NaviMapInfo::FindNpcAt(int32_t x, int32_t y) const {
    for (const auto& npc : npcs)
        if (npc->m_x == x && npc->m_y == y)
            return npc.get();
    return nullptr;
}

CNavi_Object* NaviMapInfo::FindMonsterByName(const std::string& name) const {
    for (const auto& monster : monsters)
        if (monster->GetName() == name)
            return monster.get();
    return nullptr;
}

// Takes ownership; a null pointer is dropped, so the finders can dereference every entry
// unchecked.
void NaviMapInfo::AddNpc(std::unique_ptr<CNavi_Object> npc) {
    if (npc)
        npcs.push_back(std::move(npc));
}

void NaviMapInfo::AddMonster(std::unique_ptr<CNavi_Object> monster) {
    if (monster)
        monsters.push_back(std::move(monster));
}

void NaviMapInfo::AddLink(std::unique_ptr<CNavi_Link> link) {
    if (link)
        links.push_back(std::move(link));
}

namespace {

// Turns a null string from a script into an empty one, since building std::string from null is
// undefined.
std::string Text(const char* s) {
    return s ? s : "";
}

// A loop over a script table that never ends is cut here and logged.
bool RowLimitReached(int row, const char* table) {
    // Rows count from 1, so row 100000 is still read and row 100001 stops the loop.
    if (row <= kNaviMaxTableRows)
        return false;
    std::fprintf(stderr, "navigation: %s has more than %d rows; the rest is not read\n", table,
                 kNaviMaxTableRows);
    return true;
}

std::unique_ptr<CNavi_Object> MakeObject(int id, int type, int value, const char* name,
                                         const char* subName, int x, int y, NaviMapInfo* map) {
    auto object = std::make_unique<CNavi_Object>();
    object->m_type = type;
    object->m_value = value;
    object->m_name = Text(name);
    object->m_subName = Text(subName);
    object->m_x = x;
    object->m_y = y;
    object->m_map = map;
    object->SetId(id);
    return object;
}

// An NPC edge waiting for its scroll: position is the index in npc->m_edges, and id is looked up
// once the scrolls are loaded.
struct PendingScrollEdge {
    CNavi_Object* npc;
    size_t position;
    int32_t id;
};

} // namespace

// Returns true only if the scroll table was closed by its NULL row; a false result can still leave
// a usable graph behind.
bool CNaviMgr::LoadTables(CLuaHost* host) {
    Clear();
    for (int i = 1; !RowLimitReached(i, DataScriptName(DataScript::queryNavi_MapInfo)); ++i) {
        const char *name = nullptr, *display = nullptr;
        int type = 0, w = 0, h = 0;
        // In the format, arguments stand before '>' and results after it. A failed call or a null
        // name ends the table.
        if (!LuaCall(host, DataScript::queryNavi_MapInfo, "d>ssddd", i, &name, &display, &type, &w,
                     &h) ||
            !name)
            break;
        auto map = std::make_unique<NaviMapInfo>();
        // Taken before the push, so index equals the map's position in m_maps.
        map->index = int32_t(m_maps.size());
        map->name = name;
        map->displayName = Text(display);
        map->mapType = type;
        map->width = w;
        map->height = h;
        m_maps.push_back(std::move(map));
    }
    // NPC and monster rows have the same shape, so one loop body reads both: first pass NPCs,
    // second pass monsters.
    for (int monsters = 0; monsters < 2; ++monsters) {
        const DataScript function =
            monsters ? DataScript::queryNavi_MobInfo : DataScript::queryNavi_NpcInfo;
        for (int i = 1; !RowLimitReached(i, DataScriptName(function)); ++i) {
            const char *mapName = nullptr, *name = nullptr, *sub = nullptr;
            int id = 0, type = 0, value = 0, x = 0, y = 0;
            if (!LuaCall(host, function, "d>sdddssdd", i, &mapName, &id, &type, &value, &name, &sub,
                         &x, &y) ||
                !mapName)
                break;
            NaviMapInfo* map = FindMap(mapName);
            // A row for an unknown map is skipped, not taken as the end, so later rows are still
            // read.
            if (!map)
                continue;
            auto object = MakeObject(id, type, value, name, sub, x, y, map);
            if (monsters)
                map->AddMonster(std::move(object));
            else
                map->AddNpc(std::move(object));
        }
    }
    for (int i = 1; !RowLimitReached(i, DataScriptName(DataScript::queryNavi_LinkInfo)); ++i) {
        const char *src = nullptr, *name = nullptr, *sub = nullptr, *dst = nullptr;
        int id = 0, type = 0, value = 0, x = 0, y = 0, dx = 0, dy = 0;
        if (!LuaCall(host, DataScript::queryNavi_LinkInfo, "d>sdddssddsdd", i, &src, &id, &type,
                     &value, &name, &sub, &x, &y, &dst, &dx, &dy) ||
            !src)
            break;
        NaviMapInfo* from = FindMap(src);
        NaviMapInfo* to = FindMap(Text(dst));
        // Both ends must be loaded maps, so each link stored here has a non-null map and
        // destination.
        if (!from || !to)
            continue;
        auto link = std::make_unique<CNavi_Link>();
        link->m_type = type;
        link->m_value = value;
        link->m_name = Text(name);
        link->m_subName = Text(sub);
        link->m_x = x;
        link->m_y = y;
        link->m_map = from;
        link->m_destMap = to;
        link->m_destX = dx;
        link->m_destY = dy;
        link->SetId(id);
        from->AddLink(std::move(link));
    }
    // Walking costs between the links of a map and into the next map.
    for (int l = 1; !RowLimitReached(l, DataScriptName(DataScript::queryNavi_Distance_Map));
         l += 3) {
        // The outer index moves by 3, so map headers are asked for at 1, 4, 7 and so on; the same
        // l is passed to the inner queries to name the block.
        const char* mapName = nullptr;
        int count = 0;
        if (!LuaCall(host, DataScript::queryNavi_Distance_Map, "d>sd", l, &mapName, &count) ||
            !mapName)
            break;
        NaviMapInfo* map = FindMap(mapName);
        if (!map)
            continue;
        // The script's count is capped too, so a huge value cannot keep the loop running.
        for (int j = 1; j <= count && j <= kNaviMaxTableRows; ++j) {
            int linkId = 0;
            if (!LuaCall(host, DataScript::queryNavi_Distance_Link, "dd>d", l, j, &linkId))
                break;
            CNavi_Link* link = map->FindLinkById(linkId);
            if (!link)
                continue;
            for (int k = 1;
                 !RowLimitReached(k, DataScriptName(DataScript::queryNavi_Distance_Pass)); ++k) {
                const char* kind = nullptr;
                int id = 0, cost = 0;
                if (!LuaCall(host, DataScript::queryNavi_Distance_Pass, "ddd>sdd", l, j, k, &kind,
                             &id, &cost) ||
                    !kind || std::string(kind) == "NULL")
                    break;
                const std::string k2 = kind;
                if (k2 == "P") {
                    // "P" rows cost the walk to another link on the same map and become edges. "E"
                    // rows cost the walk from the arrival point to a link on the destination map
                    // and become exits, so that id is searched there.
                    if (CNavi_Link* other = map->FindLinkById(id))
                        link->AddEdge(NaviEdge{other, cost});
                } else if (k2 == "E" && link->GetDestMap()) {
                    if (CNavi_Link* exit = link->GetDestMap()->FindLinkById(id))
                        link->AddExit(NaviEdge{exit, cost});
                }
            }
        }
    }
    // The last leg from the links into an NPC's map to the NPC.
    std::vector<PendingScrollEdge> pending;
    for (int h = 1; !RowLimitReached(h, DataScriptName(DataScript::queryNavi_NpcDistance_Map));
         h += 3) {
        const char* mapName = nullptr;
        int count = 0;
        if (!LuaCall(host, DataScript::queryNavi_NpcDistance_Map, "d>sd", h, &mapName, &count) ||
            !mapName)
            break;
        NaviMapInfo* map = FindMap(mapName);
        if (!map)
            continue;
        for (int j = 1; j <= count && j <= kNaviMaxTableRows; ++j) {
            int npcId = 0;
            if (!LuaCall(host, DataScript::queryNavi_NpcDistance_Link, "dd>d", h, j, &npcId))
                break;
            CNavi_Object* npc = map->FindNpcById(npcId);
            if (!npc)
                continue;
            for (int k = 1;
                 !RowLimitReached(k, DataScriptName(DataScript::queryNavi_NpcDistance_Pass)); ++k) {
                const char* rowMap = nullptr;
                int id = 0, cost = 0;
                // Only a row with both id and cost zero ends the list; a zero cost with a real id
                // is kept.
                if (!LuaCall(host, DataScript::queryNavi_NpcDistance_Pass, "ddd>sdd", h, j, k,
                             &rowMap, &id, &cost) ||
                    (id == 0 && cost == 0))
                    break;
                // A name that is no loaded map marks a scroll row. If the map is known but the
                // link id is not, the row is dropped.
                NaviMapInfo* linkMap = FindMap(Text(rowMap));
                if (!linkMap) {
                    // The scroll table comes later: the row keeps its place until it is read.
                    pending.push_back(PendingScrollEdge{npc, npc->m_edges.size(), id});
                    // The position was recorded before this push, so it is the index of this
                    // placeholder: with two edges present, position 2 is stored and the new edge
                    // lands there.
                    npc->AddEdge(NaviEdge{nullptr, cost});
                } else if (CNavi_Link* link = linkMap->FindLinkById(id)) {
                    npc->AddEdge(NaviEdge{link, cost});
                }
            }
        }
    }
    bool ended = false;
    for (int i = 1; !RowLimitReached(i, DataScriptName(DataScript::queryNavi_Scroll)); ++i) {
        const char *name = nullptr, *dst = nullptr;
        int id = 0, value = 0, dx = 0, dy = 0;
        if (!LuaCall(host, DataScript::queryNavi_Scroll, "d>sddsdd", i, &name, &id, &value, &dst,
                     &dx, &dy))
            break;
        const std::string nameText = name ? name : "NULL", dstText = dst ? dst : "NULL";
        // Both names must be NULL to end the table; a row with only an unknown destination is
        // skipped below.
        if (nameText == "NULL" && dstText == "NULL") {
            ended = true;
            break;
        }
        NaviMapInfo* to = FindMap(dstText);
        if (!to)
            continue;
        auto scroll = std::make_unique<CNavi_Link>();
        scroll->m_type = 400;
        scroll->m_value = value;
        scroll->m_name = nameText;
        scroll->m_destMap = to;
        scroll->m_destX = dx;
        scroll->m_destY = dy;
        scroll->SetId(id);
        scroll->ClearExits();
        for (int k = 1; !RowLimitReached(k, "queryNavi_Scroll_Pass"); ++k) {
            int linkId = 0, cost = 0;
            // Exits are asked for by the scroll's row number i, not by its id, and must be links
            // of the map the scroll leads to.
            if (!LuaCall(host, DataScript::queryNavi_Scroll_Pass, "dd>dd", i, k, &linkId, &cost) ||
                (linkId == 0 && cost == 0))
                break;
            if (CNavi_Link* exit = to->FindLinkById(linkId))
                scroll->AddExit(NaviEdge{exit, cost});
        }
        // Scrolls belong to the manager and to no map, so FindLinkById never finds them;
        // FindScrollLinkById does.
        m_scrollLinks.push_back(std::move(scroll));
    }
    // Backwards, so that erasing a row not found keeps the places of the earlier ones.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        // If positions 1 and 3 of one NPC both fail, 3 is erased first and 1 still fits; the other
        // way round, 3 would have moved to 2. Afterwards no placeholder with a null object
        // remains.
        if (CNavi_Link* scroll = FindScrollLinkById(it->id))
            it->npc->m_edges[it->position].object = scroll;
        else
            it->npc->EraseEdge(it->position);
    }
    return ended;
}

NaviMapInfo* CNaviMgr::FindMap(const std::string& name) const {
    for (const auto& map : m_maps)
        if (map->name == name)
            return map.get();
    return nullptr;
}

CNavi_Link* CNaviMgr::FindScrollLinkById(int32_t id) const {
    for (const auto& link : m_scrollLinks)
        if (link->GetId() == id)
            return link.get();
    return nullptr;
}

// Gathers every way into a map, links first and then scrolls, replacing what out held. The
// pointers are borrowed and last only until the tables are cleared.
bool CNaviMgr::CollectLinksInto(const NaviMapInfo* map, std::vector<CNavi_Link*>& out) const {
    out.clear();
    for (const auto& m : m_maps)
        for (const auto& link : m->links)
            if (link->GetDestMap() == map)
                out.push_back(link.get());
    for (const auto& link : m_scrollLinks)
        if (link->GetDestMap() == map)
            out.push_back(link.get());
    return !out.empty();
}

// Each early return comes before LoadTables, so tables loaded earlier stay untouched.
bool LoadNavigation(CLuaHost* host) {
    if (!g_naviMgr || !host || !host->GetState())
        return false;
    // Without the first file there are no query functions, and nothing to read or report.
    if (!DefinesDataScript(host, DataScript::queryNavi_MapInfo))
        return false;
    // The result is ignored on purpose of the test below: a scroll table without its closing row
    // does not fail the load.
    g_naviMgr->LoadTables(host);
    return !g_naviMgr->m_maps.empty();
}
