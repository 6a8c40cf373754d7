#pragma once
// The NPC's goods (buy mode), or the player's items with the NPC's prices (sell mode); the same
// list serves the cash shop. Goods are dragged from here into the purchase or sell cart.

#include <string>

#include "ui/windows/items/item_base_wnd.h"

class UICheckBox;
class UIStaticText;
struct WndRectInfo;

// The currency word and the one-letter price mark of the shop windows.
std::string ShopCurrencyWord(bool cashShop);
std::string ShopPriceMark(bool cashShop);
// A row's price: " 1,000 Z" when both prices are equal, " 1000 -> 900 Z" when they differ.
std::string ShopRowPriceText(const ItemInfo& item, const std::string& currency);
// The size a resize grip's request becomes in the shop and purchase windows.
void ShopSizeStep(int& w, int& h);

class UIItemShopWnd : public UIItemBaseWnd {
public:
    UIItemShopWnd();
    ~UIItemShopWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void StoreInfo() override;
    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The tooltip's text of an entry.
    std::string TooltipText(const ItemInfo& item) const;

    UIStaticText* m_titleText = nullptr;
    UICheckBox* m_quickMoveCheck = nullptr;
    int m_isSellMode = 0;
    WndRectInfo* m_savedRect = nullptr;
    int m_selectedIndex = -1;
    int m_bottomHeight = 29;
    int m_balanceHeight = 0;
    int m_isCashShop = 0;

protected:
    // The cart its sold items come back from.
    virtual int SellCartId() const;
    void Refresh();
    void SetMode(int sell, int cash);
    void ResizeTo(int w, int h);
    void TakeBack(int from);
    // Picks up the entry under the point (or the highlighted one); false when there is none.
    bool PickUp(int x, int y);
    void DrawBalances();
};

// The list of the player's exchangeable items beside the exchange cart: always in sell mode
// once told, never a cash shop.
class UIItemShopWnd2 : public UIItemShopWnd {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

protected:
    int SellCartId() const override;
};
