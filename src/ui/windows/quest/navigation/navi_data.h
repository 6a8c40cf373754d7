#pragma once
// The navigation graph: maps, the NPCs and monsters living on them, and the links (warps, NPC
// move services, the airship, teleport scrolls) that lead from one map to another.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CNavi_Object;
class CNavi_Link;
struct NaviMapInfo;

// How every part of navigation names a target; kinds: 0 a cell of a map, 1 a map, 2 an NPC,
// 3 a monster, 6 a route step.
struct NaviTarget {
    int32_t kind = 0;
    void* object = nullptr;
    NaviMapInfo* Map() const { return static_cast<NaviMapInfo*>(object); }
    CNavi_Object* Object() const { return static_cast<CNavi_Object*>(object); }
    CNavi_Link* Link() const;
};

struct NaviEdge {
    CNavi_Object* object = nullptr;
    int32_t cost = 0;
};

class CNavi_Object {
public:
    CNavi_Object() = default;
    explicit CNavi_Object(const CNavi_Link& link);
    virtual ~CNavi_Object() = default;

    virtual int32_t GetId() const { return m_id; }
    virtual int32_t GetType() const { return m_type; }
    virtual int32_t GetValue() const { return m_value; }
    virtual const std::string& GetName() const { return m_name; }
    virtual const std::string& GetSubName() const { return m_subName; }
    virtual std::pair<int32_t, int32_t> GetPos() const { return {m_x, m_y}; }
    virtual NaviMapInfo* GetMap() const { return m_map; }
    virtual bool SetId(int32_t id);
    // The type reset, edge walks, lookups and emptying complete the object; no caller names them,
    // the route search reads m_edges itself.
    virtual void ResetType(int32_t type);
    virtual const NaviEdge* GetEdgeBegin() const { return m_edges.data(); }
    virtual const NaviEdge* GetEdgeEnd() const { return m_edges.data() + m_edges.size(); }
    virtual int GetEdgeCount() const { return int(m_edges.size()); }
    virtual void AddEdge(const NaviEdge& edge) { m_edges.push_back(edge); }
    virtual void EraseEdge(size_t position);
    // Clearing the tables deletes the objects, so nothing empties an object's edges.
    virtual void ClearEdges() { m_edges.clear(); }
    // The route search finds its edges itself, so nothing looks one up by place.
    virtual const NaviEdge* FindEdgeAt(int32_t x, int32_t y) const;
    virtual const NaviEdge* FindEdgeTo(int32_t x, int32_t y) const;
    virtual CNavi_Link* AsLink() { return nullptr; }
    virtual const CNavi_Link* AsLink() const { return nullptr; }

    int32_t m_id = -1;
    int32_t m_type = 101;
    int32_t m_value = 0;
    std::string m_name;
    std::string m_subName;
    NaviMapInfo* m_map = nullptr;
    int32_t m_x = 0;
    int32_t m_y = 0;
    std::vector<NaviEdge> m_edges;
};

class CNavi_Link : public CNavi_Object {
public:
    CNavi_Link() { m_type = 200; }
    CNavi_Link(const CNavi_Link&) = default;
    void ResetType(int32_t type) override { m_type = type >= 200 && type <= 206 ? type : 200; }
    CNavi_Link* AsLink() override { return this; }
    const CNavi_Link* AsLink() const override { return this; }

    void AddExit(const NaviEdge& edge) { m_exits.push_back(edge); }
    void ClearExits() { m_exits.clear(); }
    NaviMapInfo* GetDestMap() const { return m_destMap; }
    std::pair<int32_t, int32_t> GetDestPos() const { return {m_destX, m_destY}; }
    int32_t GetVisitLevel() const { return m_visitLevel; }
    void SetVisitLevel(int32_t level) { m_visitLevel = level; }

    NaviMapInfo* m_destMap = nullptr;
    int32_t m_destX = 0;
    int32_t m_destY = 0;
    int32_t m_visitLevel = 0;
    std::vector<NaviEdge> m_exits;
};

inline CNavi_Link* NaviTarget::Link() const {
    return object ? static_cast<CNavi_Object*>(object)->AsLink() : nullptr;
}

struct NaviMapInfo {
    int32_t index = 0;
    int32_t mapType = 0;
    std::string name;
    std::string displayName;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<std::unique_ptr<CNavi_Object>> npcs;
    std::vector<std::unique_ptr<CNavi_Object>> monsters;
    std::vector<std::unique_ptr<CNavi_Link>> links;

    CNavi_Object* FindNpcById(int32_t id) const;
    CNavi_Link* FindLinkById(int32_t id) const;
    CNavi_Object* FindNpcAt(int32_t x, int32_t y) const;
    CNavi_Object* FindMonsterByName(const std::string& name) const;
    void AddNpc(std::unique_ptr<CNavi_Object> npc);
    void AddMonster(std::unique_ptr<CNavi_Object> monster);
    void AddLink(std::unique_ptr<CNavi_Link> link);
};

// Loops that read a script table stop here even when the script never ends its table.
constexpr int kNaviMaxTableRows = 100000;
