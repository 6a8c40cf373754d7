#pragma once
// The screen-space structure in which drawn actors, items and skill objects leave their
// clickable rectangles during a frame, so that the object under the cursor can be found.

#include <memory>
#include <vector>

// What a clicked entry is: the click rules switch on this, never on the job.
enum class PickType : int {
    kActor = 0,
    kGroundItem = 1,
    kSkillObject = 2,
    kOther = 3,     // a pet
    kCompanion = 4, // a homunculus or a mercenary
};

struct PickEntry {
    float left = 0.0f;
    float top = 0.0f;
    float priorityA = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float priorityB = 0.0f;
    int id = 0;
    int job = 0; // the sprite job of an actor or skill object; a fixed value for ground items
    PickType type = PickType::kActor;
    // The actor's server-given tag; not 0 marks an actor the party rule lets the player attack.
    int tag = 0;
    void* object = nullptr;
};

// The entry's rectangle from a drawn screen box whose x sides may come in either order: widened
// about its centre to at least minimum pixels each way, half the shortfall (by integer division)
// on either side. A box from anywhere, however far off the screen, widens without overflow.
void SetPickRect(PickEntry& entry, int x0, int top, int x1, int bottom, int minimum);

class CActorPickNode {
public:
    CActorPickNode() = default;
    virtual ~CActorPickNode();
    CActorPickNode(const CActorPickNode&) = delete;
    CActorPickNode& operator=(const CActorPickNode&) = delete;

    void Build(int depth, int left, int top, int right, int bottom);
    // Frees every entry and deletes the children.
    void Clear();
    // Takes the entry; it is filed by its top-left corner.
    void AddActor(PickEntry* entry);
    // A cleared entry for a caller to fill and file: a frame's records reuse the last frame's.
    static PickEntry* NewEntry();
    PickEntry* Pick(float x, float y) const;

    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
    std::unique_ptr<CActorPickNode> m_children[4];
    std::vector<PickEntry*> m_entries;

private:
    int ChildOf(int x, int y) const;
};

// Built over the screen when a map is entered; cleared at every drawn frame.
extern CActorPickNode g_actorPicker;
