#pragma once
// Least body of the navigation manager until the navigation subsystem lands: it keeps the last
// target asked for, but never finds a route, so there are no marks to draw.

#include <string>

struct Matrix;

// A guidance target: a map, the kind of target (2: the object at x, y), option bits, the mode
// flag and a second name.
struct NaviTarget {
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
    static CNaviMgr& GetInstance();
    void RenderPath(const Matrix& view) { (void)view; }
    // False: no route.
    bool StartNavigation(const char* map, int kind, int options, int flag, int x, int y,
                         const char* secondName);
    // The own character reached a cell; guidance ends within 7 cells of its goal.
    void OnPlayerMove(int cellX, int cellY);
    // Forgets the route and the guidance; the player's cell stays known.
    void Clear() {
        m_isGuiding = false;
        m_target = NaviTarget{};
    }

    bool m_isGuiding = false;
    int m_playerCellX = 0;
    int m_playerCellY = 0;

    NaviTarget m_target;
};
