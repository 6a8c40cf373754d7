/*
 * Computes snap offsets between rectangles and keeps a graph of the windows that touch. CSnapMgr
 * owns one SnapObject per registered window; exact edge contact, found by GetSide, becomes a link
 * stored on both objects. A resize moves the neighbours along the existing links and then rebuilds
 * them, while a drag of the anchor window carries along everything linked to it. Searches and
 * chain moves share the m_visited marks, so the manager clears them before starting one.
 */
#include "ui/framework/snap_mgr.h"

#include <algorithm>
#include <cstdlib>

#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

// Indexed by side: left 0 pairs with right 2, top 1 with bottom 3.
const int g_snapSideOpposite[4] = {2, 3, 0, 1};
unsigned char g_snapEnabled = 1;

namespace {

constexpr int kSnapDistance = 10;

// Both ends count: for b = 100, the values 90 to 110 are near.
bool Near(int a, int b) {
    return b - kSnapDistance <= a && a <= b + kSnapDistance;
}

} // namespace

// ---- SnapRect ----

void SnapRect::Set(int x, int y, int w, int h) {
    // A vertical edge has an x position and a range in y, a horizontal edge the reverse.
    const int r = x + w, b = y + h;
    leftPos = x, leftFrom = y, leftTo = b;
    rightPos = r, rightFrom = y, rightTo = b;
    topPos = y, topFrom = x, topTo = r;
    bottomPos = b, bottomFrom = x, bottomTo = r;
}

// When one of two compared rectangles is swapped, GetSnapOffset's contact tests pair like edges,
// left with left, instead of opposite ones.
void SnapRect::SwapSides() {
    std::swap(leftPos, rightPos);
    std::swap(leftFrom, rightFrom);
    std::swap(leftTo, rightTo);
    std::swap(topPos, bottomPos);
    std::swap(topFrom, bottomFrom);
    std::swap(topTo, bottomTo);
}

bool RangesOverlap(int a1, int a2, int b1, int b2) {
    // Ranges that share just an end point overlap, so windows meeting at a corner count as
    // touching.
    return a1 <= b2 && b1 <= a2;
}

void SnapRect::GetSnapOffset(const SnapRect& m, int& ox, int& oy) const {
    ox = oy = 0;
    // Side contact: opposite vertical edges are joined first, and only then are tops or bottoms
    // aligned. A fixed rectangle at (100, 50) sized 100 x 80 and a moving one at (14, 53) sized 80
    // x 40 have edges 100 and 94, giving ox = 6, and tops 50 and 53, giving oy = -3.
    if (RangesOverlap(leftFrom, leftTo, m.rightFrom, m.rightTo)) {
        bool held = true;
        if (Near(m.rightPos, leftPos))
            ox = leftPos - m.rightPos;
        else if (Near(m.leftPos, rightPos))
            ox = rightPos - m.leftPos;
        else
            held = false;
        if (held) {
            if (Near(m.topPos, topPos))
                oy = topPos - m.topPos;
            else if (Near(m.bottomPos, bottomPos))
                oy = bottomPos - m.bottomPos;
        }
    }
    // Contact above or below is tested second and overwrites what the side contact set; without
    // such contact the earlier offsets stand.
    if (RangesOverlap(topFrom, topTo, m.bottomFrom, m.bottomTo)) {
        if (Near(m.bottomPos, topPos))
            oy = topPos - m.bottomPos;
        else if (Near(m.topPos, bottomPos))
            oy = bottomPos - m.topPos;
        else
            return;
        if (Near(m.leftPos, leftPos))
            ox = leftPos - m.leftPos;
        else if (Near(m.rightPos, rightPos))
            ox = rightPos - m.rightPos;
    }
}

// ---- SnapObject ----

int SnapObject::GetSide(const SnapObject* other) const {
    // Uses the windows' current positions and demands exact equality, so a window that is merely
    // near gets -1. Left and right are tested before top and bottom, which decides corner
    // contacts.
    const UIFrameWnd* a = m_window;
    const UIFrameWnd* b = other->m_window;
    const bool vertical = RangesOverlap(a->m_y, a->m_y + a->m_h, b->m_y, b->m_y + b->m_h);
    const bool horizontal = RangesOverlap(a->m_x, a->m_x + a->m_w, b->m_x, b->m_x + b->m_w);
    if (a->m_x == b->m_x + b->m_w && vertical)
        return 0;
    if (a->m_x + a->m_w == b->m_x && vertical)
        return 2;
    if (a->m_y == b->m_y + b->m_h && horizontal)
        return 1;
    if (a->m_y + a->m_h == b->m_y && horizontal)
        return 3;
    return -1;
}

void SnapObject::Link(SnapObject* other, int side) {
    // Dropping the old link in both directions first keeps a pair from being listed twice, and
    // makes side -1 a plain unlink.
    Unlink(other);
    other->Unlink(this);
    if (side < 0 || side > 3)
        return;
    m_sides[side].push_back(other);
    other->m_sides[g_snapSideOpposite[side]].push_back(this);
}

void SnapObject::Unlink(SnapObject* other) {
    // Removes one direction only; the other object's lists keep their entry.
    for (auto& list : m_sides) {
        auto it = std::find(list.begin(), list.end(), other);
        if (it != list.end())
            list.erase(it);
    }
}

// Depth-first search over the links. A visited object answers false even when it is the target, so
// marks left from an earlier search would give wrong results.
bool SnapObject::Reaches(const SnapObject* target) {
    if (m_visited)
        return false;
    if (this == target)
        return true;
    return NeighboursReach(target);
}

bool SnapObject::ReachesOther(const SnapObject* target) {
    if (m_visited || this == target)
        return false;
    return NeighboursReach(target);
}

bool SnapObject::NeighboursReach(const SnapObject* target) {
    // Marked before descending: links run both ways, so without it two neighbours would call each
    // other endlessly.
    m_visited = true;
    for (auto& list : m_sides)
        for (SnapObject* o : list)
            if (o->Reaches(target))
                return true;
    return false;
}

// Adds up heights along one side, starting with its own: a window 120 high below one 80 high gives
// 200 for side 1. Each step takes the neighbour linked last that has a height, passing over those
// of zero height.
int SnapObject::ChainHeight(int side) const {
    int sum = m_window->m_h;
    const SnapObject* o = this;
    // A bounded walk: a chain never holds more objects than there are.
    for (int guard = 0; guard < 1024; ++guard) {
        const SnapObject* next = nullptr;
        for (auto it = o->m_sides[side].rbegin(); it != o->m_sides[side].rend(); ++it)
            if ((*it)->m_window->m_h > 0) {
                next = *it;
                break;
            }
        if (!next)
            break;
        sum += next->m_window->m_h;
        o = next;
    }
    return sum;
}

bool SnapObject::IsInTopChain(const SnapObject* target) const {
    if (this == target)
        return true;
    // RelinkAll also pairs an object with itself, and a window of zero height touches its own
    // edge; the self test stops that link from recursing.
    for (const SnapObject* o : m_sides[1])
        if (o != this && o->IsInTopChain(target))
            return true;
    return false;
}

// True when target is reached by going up from this object, so it is the target that lies above.
// The object itself does not count as a start.
bool SnapObject::IsAboveOf(const SnapObject* target) const {
    for (const SnapObject* o : m_sides[1])
        if (o != this && o->IsInTopChain(target))
            return true;
    return false;
}

void SnapObject::MoveChain(int dx, int dy, int side) {
    if (side == -1 || m_visited)
        return;
    // The mark keeps a window reached by two paths from being shifted twice.
    m_visited = true;
    m_window->m_x += dx;
    m_window->m_y += dy;
    g_windowMgr.UpdateSnapRect(m_window);
    for (SnapObject* o : m_sides[side])
        o->MoveChain(dx, dy, side);
}

void SnapObject::MoveAttached(int dx, int dy, int side) {
    if (side == -1 || m_visited)
        return;
    // Also keeps the MoveChain calls below from moving this window again.
    m_visited = true;
    const int top = ChainHeight(1);
    const int bottom = ChainHeight(3);
    // True when the chain below ends at the manager's height once dy is taken off: y 450, chain
    // 200 and dy 50 give 600.
    const bool flush = bottom + m_window->m_y - dy == g_windowMgr.m_height;
    // Holds when the heights above add up to this window's y, that is, when the chain starts at y
    // 0.
    const bool reachesTop = m_window->m_y + m_window->m_h == top;
    const bool isAnchor = g_snapMgr.m_anchor == this;
    if (!reachesTop && !(isAnchor && !flush)) {
        if (side == 3) {
            // When this window lies above the anchor, or the chain is flush with the bottom, a
            // downward push is turned round: dy 50 moves this window and those above it up by 50.
            const bool above = g_snapMgr.m_anchor && g_snapMgr.m_anchor->IsAboveOf(this);
            if (above || flush) {
                side = 1;
                dy = -dy;
            }
        }
        if (side == 1) {
            m_window->m_x += dx;
            m_window->m_y += dy;
            g_windowMgr.UpdateSnapRect(m_window);
        }
    }
    if (side < 0 || side > 3)
        return;
    const std::vector<SnapObject*> list = m_sides[side];
    for (SnapObject* o : list)
        o->MoveChain(dx, dy, side);
}

// ---- CSnapMgr ----

CSnapMgr::~CSnapMgr() {
    Clear();
}

SnapObject* CSnapMgr::Find(const UIFrameWnd* window) const {
    for (SnapObject* o : m_objects)
        if (o->m_window == window)
            return o;
    return nullptr;
}

void CSnapMgr::ClearVisited() {
    for (SnapObject* o : m_objects)
        o->m_visited = false;
}

void CSnapMgr::RegisterAnchor(UIFrameWnd* window) {
    // Only the first anchor is taken, and a window already registered cannot become one. No links
    // are made here; they come from later AddWindow or RelinkAll calls.
    if (!g_snapEnabled || !window || Find(window) || m_anchor)
        return;
    auto* object = new SnapObject(window);
    m_anchor = object;
    m_objects.push_back(object);
}

void CSnapMgr::AddWindow(UIFrameWnd* window) {
    if (!g_snapEnabled || !window || Find(window))
        return;
    auto* object = new SnapObject(window);
    // Linked before it joins the list, so it is not compared with itself.
    for (SnapObject* o : m_objects)
        object->Link(o, object->GetSide(o));
    m_objects.push_back(object);
}

void CSnapMgr::RemoveWindow(UIFrameWnd* window) {
    SnapObject* object = Find(window);
    if (!object)
        return;
    if (m_anchor == object)
        m_anchor = nullptr;
    m_objects.erase(std::find(m_objects.begin(), m_objects.end(), object));
    // Neighbours hold raw pointers to the object, so they must let go before it is deleted.
    for (SnapObject* o : m_objects)
        o->Unlink(object);
    delete object;
}

void CSnapMgr::Clear() {
    for (SnapObject* o : m_objects)
        delete o;
    m_objects.clear();
    m_anchor = nullptr;
}

bool CSnapMgr::IsRegistered(const UIFrameWnd* window) const {
    return Find(window) != nullptr;
}

bool CSnapMgr::IsAnchorWindow(const UIFrameWnd* window) const {
    return m_anchor && window && m_anchor->m_window == window;
}

bool CSnapMgr::IsLinkedToAnchor(const UIFrameWnd* window) {
    if (!m_anchor || IsAnchorWindow(window))
        return false;
    // Each query clears the shared marks, so it must not run in the middle of a chain move.
    ClearVisited();
    SnapObject* object = Find(window);
    return object && object->ReachesOther(m_anchor);
}

bool CSnapMgr::AreLinked(const UIFrameWnd* a, const UIFrameWnd* b) {
    ClearVisited();
    SnapObject* oa = Find(a);
    SnapObject* ob = Find(b);
    return oa && ob && oa->ReachesOther(ob);
}

std::vector<UIFrameWnd*> CSnapMgr::LinkedToAnchor() {
    std::vector<UIFrameWnd*> linked;
    for (SnapObject* o : std::vector<SnapObject*>(m_objects))
        if (IsLinkedToAnchor(o->m_window))
            linked.push_back(o->m_window);
    return linked;
}

void CSnapMgr::SaveGroupOrgPos(const UIFrameWnd* window) {
    if (!IsAnchorWindow(window))
        return;
    for (UIFrameWnd* w : LinkedToAnchor())
        w->SaveOrgPos();
}

void CSnapMgr::GetGroupSnapOffset(const UIFrameWnd* window, int& dx, int& dy) {
    if (!IsAnchorWindow(window)) {
        dx = dy = 0;
        return;
    }
    // On entry dx and dy are the intended move; on return they are the extra correction. The
    // largest offset wins per axis, so 3 and -7 keep -7, and x and y may come from different
    // windows.
    int keptX = 0, keptY = 0;
    for (UIFrameWnd* w : LinkedToAnchor()) {
        w->MoveDelta(dx, dy);
        int ox = 0, oy = 0;
        g_windowMgr.GetSnapOffset(w, ox, oy, 1);
        if (std::abs(ox) > std::abs(keptX))
            keptX = ox;
        if (std::abs(oy) > std::abs(keptY))
            keptY = oy;
    }
    dx = keptX;
    dy = keptY;
}

void CSnapMgr::MoveGroup(const UIFrameWnd* window, int dx, int dy) {
    if (!IsAnchorWindow(window))
        return;
    // The anchor's own window is not in this list and is not moved here.
    for (UIFrameWnd* w : LinkedToAnchor()) {
        w->MoveDelta(dx, dy);
        g_windowMgr.UpdateSnapRect(w);
    }
}

void CSnapMgr::RelinkAll(const UIFrameWnd* window) {
    // The window only decides whether to run; the links of all registered objects are then rebuilt
    // from current positions.
    if (!IsRegistered(window))
        return;
    for (SnapObject* p : m_objects)
        for (SnapObject* q : m_objects)
            p->Link(q, p->GetSide(q));
}

void CSnapMgr::OnWindowResized(const UIFrameWnd* window, int dx, int dy, int side) {
    ClearVisited();
    SnapObject* object = Find(window);
    if (!object)
        return;
    // The move follows the links from before the resize, so relinking has to come after it.
    object->MoveAttached(dx, dy, side);
    RelinkAll(window);
}

void CSnapMgr::MoveGroupSnapped(const UIFrameWnd* window, int dx, int dy) {
    int gx = dx, gy = dy;
    GetGroupSnapOffset(window, gx, gy);
    // The correction adds to the request: dx 20 with a correction of -4 moves the group 16.
    MoveGroup(window, dx + gx, dy + gy);
}
