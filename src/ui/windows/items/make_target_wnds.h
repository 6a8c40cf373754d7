#pragma once
// Forging: the list of items the character can make, the window where extra materials are
// dropped before the making is asked for, and the outcome window.

#include <cstdint>
#include <vector>

#include "session/item_info.h"
#include "ui/windows/items/repair_refine_wnds.h"

class UIMakeTargetListWnd : public UIListBoxWorkWnd {
public:
    UIMakeTargetListWnd();
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    std::vector<uint8_t> GetStateData() override;

private:
    void Choose();
};

class UIMakeTargetProcessWnd : public UIFrameWnd {
public:
    static constexpr int kSlots = 3;

    UIMakeTargetProcessWnd();
    ~UIMakeTargetProcessWnd() override;

    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    std::vector<uint8_t> GetStateData() override;

    // The slot under (x, y); -1 for none.
    int SlotAt(int x, int y) const;
    // How many slots hold a unit of the inventory entry.
    int Reserved(int index) const;
    // Empties the first filled slot, from the last, that holds the id text.
    void TakeBack(const char* idText);

    int m_targetId = 0;
    ItemInfo m_materials[kSlots];

private:
    // A material stays in the inventory while it lies in a slot; the entry is locked once every
    // unit of it is in the slots.
    void ReleaseSlot(int slot);
    void Drop(int index);
};

class UIMakeTargetResultWnd : public UIFrameWnd {
public:
    UIMakeTargetResultWnd();
    ~UIMakeTargetResultWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int m_targetId = 0;
    uint8_t m_isSuccess = 0;
};

// The answer of a making frees the materials it held.
void ReleaseHeldMaterials();
