#pragma once
// Drop targets for one inventory item (36 x 32, picture and count) or one skill (24 x 24, icon
// and level). A slot keeps a copy of what was dropped; it never changes the inventory or the
// skill list.

#include <cstdint>
#include <string>

#include "session/item_info.h"
#include "ui/framework/ui_window.h"

class UIBasicItemCtrl : public UIWindow {
public:
    ~UIBasicItemCtrl() override;
    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    void OnDraw() override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;

    void Setup(int identified);
    // The fillers besides a drop; no window of the program offers this slot.
    void SetItemById(int itemId, int identified);
    void SetItemByIndex(int index, int identified);
    bool PassesFilters() const;

    // -1 any kind; 20, 21, 22 a kind group; else exactly that kind.
    int m_kindFilter = -1;
    // -1 any; else a bit shared with the item's equip mask.
    int m_equipFilter = -1;
    uint8_t m_identified = 0;
    std::string m_emptyText;
    ItemInfo m_item;
};

class UIBasicSkillCtrl : public UIWindow {
public:
    ~UIBasicSkillCtrl() override;
    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    void OnDraw() override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;

    void Setup();

    int m_skillId = -1;
    int m_useLevel = 0; // 0: the skill's current level
};
