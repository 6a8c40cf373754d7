#pragma once
// The navigation manager: the graph of maps and links, the route search between maps, the
// guidance that follows the player across them with chat lines and a trail on the ground, the
// target search the navigation window shows, and the guidance state kept with a replay.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "render/world/path_finder.h"
#include "ui/windows/quest/navigation/navi_data.h"

class CLuaHost;
class C3dAttr;
class C3dGround;
class CTexture;
class CSprRes;
class CActRes;
struct Matrix;

struct NaviSearchNode {
    int32_t parent = -1;
    CNavi_Link* link = nullptr;
    int32_t cost = 0;
};

// The arguments of the last guidance start, kept as they were asked for.
struct NaviRequest {
    std::string map;
    int kind = 0;
    int options = 0;
    int flag = 0;
    int x = 0;
    int y = 0;
    std::string secondName;
};

class CNaviMgr {
public:
    static constexpr int kIdleBestCost = 50000;
    static constexpr int kMinimapSize = 126;

    CNaviMgr();
    ~CNaviMgr();
    CNaviMgr(const CNaviMgr&) = delete;
    CNaviMgr& operator=(const CNaviMgr&) = delete;

    // ---- the graph ----
    bool LoadTables(CLuaHost* host);
    NaviMapInfo* FindMap(const std::string& name) const;
    CNavi_Link* FindScrollLinkById(int32_t id) const;
    bool CollectLinksInto(const NaviMapInfo* map, std::vector<CNavi_Link*>& out) const;

    // ---- the route search ----
    bool SetStartEdges();
    bool SetGoalEdges(int32_t x, int32_t y);
    bool SetGoalCell(NaviMapInfo* map, int32_t x, int32_t y);
    int FindRoute(std::vector<CNavi_Link*>& route, bool wholeMapGoal, bool allow204,
                  bool useScrolls, bool allow205);
    bool AttachWorldGrid();
    // The world's grid and ground go with the world.
    void ForgetWorld();

    // ---- the guidance ----
    bool StartNavigation(const std::string& name, int kind, int options, bool quiet, int x, int y,
                         const std::string& secondName);
    int ComputeRoute(int32_t x, int32_t y);
    int TryInMap(int32_t x, int32_t y);
    int UpdateGuide();
    bool FollowRoute(NaviMapInfo* map, int32_t px, int32_t py);
    void UpdateOnMapEnter();
    void CheckArrival(int32_t x, int32_t y);
    void Reset();
    void Stop();
    void Clear();
    bool SetGuideMode(int mode);
    void ShowNaviMessage(int code, int where);
    NaviTarget GetShownTarget() const { return m_shownTarget; }
    NaviTarget GetGoal() const { return m_goal; }
    std::pair<int32_t, int32_t> GetGoalCell() const { return {m_goalX, m_goalY}; }
    NaviMapInfo* GetGoalMap() const { return m_goalMap; }
    int AdoptShownTarget();
    CNavi_Link* GetRouteStep(int index) const;
    int GetRouteStepCount() const { return int(m_route.size()); }
    NaviTarget GetRouteStepTarget(int index);
    bool SelectRouteStep(int index);
    int GetRouteCost() const { return m_routeCost; }
    int GetCurrentStep() const { return m_currentStep; }
    bool IsGuidingInMap() const { return m_inMapGuiding; }
    void RunSearch();
    bool GetPlayerCell(int32_t& x, int32_t& y) const;

    // ---- the guide path ----
    bool BuildCellPath(int32_t sx, int32_t sy, int32_t gx, int32_t gy, bool withDots);
    void DrawGuide(const Matrix& view);
    void LoadGridTextures();
    static float GetMinimapScale(int32_t width, int32_t height, int32_t size, int32_t& offsetX,
                                 int32_t& offsetY);
    std::pair<int32_t, int32_t> MapCellToMinimap(const std::string& mapName, int32_t x, int32_t y,
                                                 int32_t size) const;

    // ---- the target search and display ----
    bool Search(const std::string& text, int kind, std::vector<NaviTarget>& results);
    NaviTarget GetSearchResult(int index) const;
    int GetSearchResultCount() const { return int(m_searchResults.size()); }
    bool SelectSearchResult(int index);
    bool RefreshTargetDisplay();
    bool BuildInfoLines(int kind, void* object);
    bool FormatGoal(char* buffer, size_t size) const;
    bool IsShownTargetOnMap(const std::string& mapName) const;

    // ---- the state block ----
    void SaveState(std::vector<uint8_t>& out) const;
    int RestoreState(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> EncodeTarget(const NaviTarget& target) const;
    NaviTarget DecodeTarget(const uint8_t* bytes, size_t length) const;
    std::vector<uint8_t> EncodeObject(const CNavi_Object* object) const;
    CNavi_Object* DecodeObject(const uint8_t* bytes, size_t length) const;
    std::vector<uint8_t> EncodeLink(const CNavi_Link* link) const;
    CNavi_Link* DecodeLink(const uint8_t* bytes, size_t length) const;

    // Graph.
    std::vector<std::unique_ptr<NaviMapInfo>> m_maps;
    std::vector<std::unique_ptr<CNavi_Link>> m_scrollLinks;

    // Search state.
    NaviMapInfo* m_goalMap = nullptr;
    int32_t m_goalX = -1;
    int32_t m_goalY = -1;
    int32_t m_bestCost = kIdleBestCost;
    std::vector<NaviSearchNode> m_nodes;
    std::vector<NaviEdge> m_startEdges;
    std::vector<NaviEdge> m_goalEdges;
    CPathFinder m_pathFinder;
    // The grid loaded for a cell goal on another map; the path finder reads it until replaced.
    std::unique_ptr<C3dAttr> m_goalAttr;

    // Guidance.
    NaviTarget m_goal;
    NaviTarget m_shownTarget;
    std::vector<CNavi_Link*> m_route;
    int32_t m_routeCost = 0;
    int32_t m_currentStep = -1;
    bool m_inMapGuiding = false;
    bool m_drawFlag = false;
    PathInfo m_cellPath;
    std::vector<std::pair<int32_t, int32_t>> m_minimapDots;
    CTexture* m_gridTextures[8] = {};
    C3dGround* m_ground = nullptr;
    bool m_quiet = false;
    // The window's place is the window manager's g_navigationWndX and g_navigationWndY.
    bool m_windowStyle = false;
    int32_t m_guideMode = 0;
    int32_t m_started = 0;
    int32_t m_searchKind = 0;
    std::string m_searchText;
    bool m_optionBits[3] = {};
    int32_t m_reserved = 0;

    // Target display.
    std::vector<NaviTarget> m_searchResults;
    std::vector<std::string> m_infoLines;
    int32_t m_displayMode = 0;
    CSprRes* m_sprite = nullptr;
    CActRes* m_action = nullptr;
    CTexture* m_picture = nullptr;
    int32_t m_markerX = -1;
    int32_t m_markerY = -1;

    NaviRequest m_lastRequest;

private:
    void ResetVisitLevels();
    bool RouteLinkAllowed(const CNavi_Link* link, bool allow204, bool allow205) const;
    bool ReachesGoal(const NaviSearchNode& node, bool wholeMapGoal, int32_t& goalCost) const;
    NaviMapInfo* CurrentMap() const;
    void RemakeWindow();
    void TellWindowMode(int mode);
    void ChooseSprite(const CNavi_Object& object, bool npc);
    void ChoosePicture(const NaviMapInfo* map, const std::string& mapName, int32_t mapType);
};

// Made and deleted by the program's start-up; null before and after.
extern CNaviMgr* g_naviMgr;
void CreateNaviMgr();
void DeleteNaviMgr();
// The tables read from the navigation scripts the session ran at start-up (a second run would
// only repeat them); false when they gave no map, as when their first file is missing.
bool LoadNavigation(CLuaHost* host);
