#pragma once
// The inventory: the items the character carries in a resizable grid split by four tabs, from
// which they are used, worn and dragged out, and onto which items come back from the equipment,
// storage, cart, mail and crafting windows.

#include "ui/windows/items/item_base_wnd.h"

struct WndRectInfo;
class UICheckBox;
class UITabControl;

class UIItemWnd : public UIItemBaseWnd {
public:
    UIItemWnd();
    ~UIItemWnd() override;

    bool IsPlayerInfoWnd() override;
    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // True when the tab's filters list an item.
    bool PassesTabFilter(const ItemInfo& item) const;

    WndRectInfo* m_info = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    UIBitmapButton* m_miniButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    int m_subTab[3] = {};
    int m_tab = 0;
    int m_normalHeight = 0;
    UITabControl* m_tabControl = nullptr;
    UICheckBox* m_noDropCheck = nullptr;

private:
    void Refill();
    void Restore(WndRectInfo* info);
    void ToggleMinimised();
    void ResizeTo(int w, int h);
    void FinishDrop();
    void UseByType(const ItemInfo& item);
};
