/*
 * Files screen rectangles in a tree of four-way splits and finds the one under a point. A caller
 * takes an entry from NewEntry, fills it and hands it to AddActor, which walks down to a leaf;
 * Pick later searches the leaves. A node owns the entries filed in it. Clear moves its node's own
 * entries to a shared free list that NewEntry draws from, so a pointer to a filed entry must not
 * be used after Clear.
 */
#include "render/world/actor_pick_node.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Entries of cleared frames, kept for the next frame's records.
struct FreeEntries {
    ~FreeEntries() {
        for (PickEntry* e : entries)
            delete e;
    }
    std::vector<PickEntry*> entries;
};

FreeEntries& Free() {
    static FreeEntries free;
    return free;
}

// A corner far off the screen files like one at the nearest int, instead of becoming an int it
// is not.
int CornerInt(float v) {
    // The lowest int, -2147483648, is exact as a float but the highest is not, so the upper test
    // compares with 2147483648. The negated lower test also sends a value that is not a number to
    // the lowest int.
    constexpr float kLowest = float(std::numeric_limits<int>::min());
    constexpr float kPastHighest = -kLowest;
    if (!(v >= kLowest))
        return std::numeric_limits<int>::min();
    if (v >= kPastHighest)
        return std::numeric_limits<int>::max();
    return int(v);
}

} // namespace

CActorPickNode g_actorPicker;

void SetPickRect(PickEntry& entry, int x0, int top, int x1, int bottom, int minimum) {
    // Held in 64 bits because the difference of two ints can lie beyond int.
    const int64_t left = std::min(x0, x1), right = std::max(x0, x1);
    entry.left = float(left);
    entry.right = float(right);
    entry.top = float(top);
    entry.bottom = float(bottom);
    const int64_t width = right - left;
    if (width < minimum) {
        const int64_t half = (minimum - width) / 2;
        entry.left -= float(half);
        entry.right += float(half);
    }
    const int64_t height = int64_t(bottom) - top;
    if (height < minimum) {
        const int64_t half = (minimum - height) / 2;
        entry.top -= float(half);
        entry.bottom += float(half);
    }
}

PickEntry* CActorPickNode::NewEntry() {
    std::vector<PickEntry*>& free = Free().entries;
    if (free.empty())
        return new PickEntry;
    PickEntry* e = free.back();
    free.pop_back();
    *e = PickEntry{};
    return e;
}

// Deletes rather than keeps: the global picker outlives the kept entries at exit.
CActorPickNode::~CActorPickNode() {
    for (PickEntry* e : m_entries)
        delete e;
}

void CActorPickNode::Clear() {
    std::vector<PickEntry*>& free = Free().entries;
    free.insert(free.end(), m_entries.begin(), m_entries.end());
    m_entries.clear();
    // A child's destructor deletes the entries it holds, so only this node's own are reused.
    // Without children this node is a leaf, and AddActor files everything here until the next
    // Build.
    for (auto& c : m_children)
        c.reset();
}

void CActorPickNode::Build(int depth, int left, int top, int right, int bottom) {
    Clear();
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    if (depth <= 0)
        return;
    const int h = right / 2, v = bottom / 2;
    const int rects[4][4] = {{left, top, h, v},
                             {h + 1, top, right, v},
                             {h + 1, v + 1, right, bottom},
                             {left, v + 1, h, bottom}};
    for (int i = 0; i < 4; ++i) {
        m_children[i] = std::make_unique<CActorPickNode>();
        m_children[i]->Build(depth - 1, rects[i][0], rects[i][1], rects[i][2], rects[i][3]);
    }
}

int CActorPickNode::ChildOf(int x, int y) const {
    const bool lower = m_bottom / 2 < y;
    // The numbers follow the order of the rectangles in Build, split at the same halves.
    if (m_right / 2 < x)
        return lower ? 2 : 1;
    return lower ? 3 : 0;
}

void CActorPickNode::AddActor(PickEntry* entry) {
    CActorPickNode* node = this;
    while (node->m_children[0])
        node =
            node->m_children[size_t(node->ChildOf(CornerInt(entry->left), CornerInt(entry->top)))]
                .get();
    node->m_entries.push_back(entry);
}

PickEntry* CActorPickNode::Pick(float x, float y) const {
    if (m_children[0]) {
        const int first = ChildOf(int(x), int(y));
        if (PickEntry* hit = m_children[size_t(first)]->Pick(x, y))
            return hit;
        // An entry is filed by one corner, so a rectangle under the cursor may sit in another
        // child. The first hit ends the search: priorities are compared within one leaf only.
        for (int i = 0; i < 4; ++i)
            if (i != first)
                if (PickEntry* hit = m_children[size_t(i)]->Pick(x, y))
                    return hit;
        return nullptr;
    }
    PickEntry* best = nullptr;
    float bestSum = 0.0f;
    for (PickEntry* e : m_entries) {
        if (!(e->left < x && x < e->right && e->top < y && y < e->bottom))
            continue;
        const float sum = e->priorityA + e->priorityB;
        // Ties keep the entry filed first: sums of 3, 5 and 5 pick the second. A sum of 0 or less
        // is never picked.
        if (sum > 0.0f && (!best || sum > bestSum)) {
            best = e;
            bestSum = sum;
        }
    }
    return best;
}
