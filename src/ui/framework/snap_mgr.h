#pragma once
// Window snapping: the 10-pixel rule between a moving rectangle and a fixed one, and the group of
// windows linked around an anchor that move and unfold together.

#include <vector>

class UIFrameWnd;

// The four edges of a rectangle: position, range start, range end each.
struct SnapRect {
    int leftPos = 0, leftFrom = 0, leftTo = 0;
    int rightPos = 0, rightFrom = 0, rightTo = 0;
    int topPos = 0, topFrom = 0, topTo = 0;
    int bottomPos = 0, bottomFrom = 0, bottomTo = 0;

    void Set(int x, int y, int w, int h);
    void SwapSides();
    // The offsets that put the moving rectangle onto this one; 0 where nothing snaps.
    void GetSnapOffset(const SnapRect& moving, int& ox, int& oy) const;
};

bool RangesOverlap(int a1, int a2, int b1, int b2);

// Sides: 0 left, 1 top, 2 right, 3 bottom.
extern const int g_snapSideOpposite[4];

class SnapObject {
public:
    explicit SnapObject(UIFrameWnd* window) : m_window(window) {}
    virtual ~SnapObject() = default;

    int GetSide(const SnapObject* other) const;
    void Link(SnapObject* other, int side);
    void Unlink(SnapObject* other);
    bool Reaches(const SnapObject* target);
    bool ReachesOther(const SnapObject* target);
    int ChainHeight(int side) const;
    bool IsInTopChain(const SnapObject* target) const;
    bool IsAboveOf(const SnapObject* target) const;
    void MoveChain(int dx, int dy, int side);
    void MoveAttached(int dx, int dy, int side);

    UIFrameWnd* m_window = nullptr;
    std::vector<SnapObject*> m_sides[4];
    bool m_visited = false;

private:
    // Marks this object visited and asks every neighbour.
    bool NeighboursReach(const SnapObject* target);
};

class CSnapMgr {
public:
    CSnapMgr() = default;
    virtual ~CSnapMgr();
    CSnapMgr(const CSnapMgr&) = delete;
    CSnapMgr& operator=(const CSnapMgr&) = delete;

    void RegisterAnchor(UIFrameWnd* window);
    void AddWindow(UIFrameWnd* window);
    void RemoveWindow(UIFrameWnd* window);
    void Clear();
    bool IsRegistered(const UIFrameWnd* window) const;
    bool IsAnchorWindow(const UIFrameWnd* window) const;
    bool IsLinkedToAnchor(const UIFrameWnd* window);
    bool AreLinked(const UIFrameWnd* a, const UIFrameWnd* b);
    void SaveGroupOrgPos(const UIFrameWnd* window);
    void GetGroupSnapOffset(const UIFrameWnd* window, int& dx, int& dy);
    void MoveGroup(const UIFrameWnd* window, int dx, int dy);
    void RelinkAll(const UIFrameWnd* window);
    void OnWindowResized(const UIFrameWnd* window, int dx, int dy, int side);
    // The group move with snapping; the windows move their groups with MoveGroup.
    void MoveGroupSnapped(const UIFrameWnd* window, int dx, int dy);

    SnapObject* m_anchor = nullptr;
    std::vector<SnapObject*> m_objects;

private:
    SnapObject* Find(const UIFrameWnd* window) const;
    void ClearVisited();
    // The windows linked to the anchor, the anchor's own excluded.
    std::vector<UIFrameWnd*> LinkedToAnchor();
};

// Group snapping is on for the whole run.
extern unsigned char g_snapEnabled;
