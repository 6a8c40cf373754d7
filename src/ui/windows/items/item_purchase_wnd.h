#pragma once
// The purchase cart of an NPC shop (zeny) or of the cash shop (cash and free points): goods are
// dropped here from the shop list, and the buy button asks the game to buy them.

#include <cstdint>
#include <string>

#include "ui/windows/items/item_base_wnd.h"

class UIEditCtrl;
class UIStaticText;
struct WndRectInfo;

class UIItemPurchaseWnd : public UIItemBaseWnd {
public:
    UIItemPurchaseWnd();
    ~UIItemPurchaseWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void StoreInfo() override;
    std::vector<uint8_t> GetStateData() override;
    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The sum of count x price over the purchase list, in 64 bits.
    static int64_t PurchaseTotal();
    std::string TotalText() const;

    UIStaticText* m_totalText = nullptr;
    WndRectInfo* m_savedRect = nullptr;
    int m_selectedIndex = -1;
    int m_isCashShop = 0;
    UIEditCtrl* m_pointsEdit = nullptr;

private:
    void Refresh();
    void SetCashMode(int cash);
    void ResizeTo(int w, int h);
    void PlaceBottomRow();
    void AddDragged();
    void Buy();
    void BuyWithCash();
    // The typed free points, at least 0 and at most the cap; the edit shows them.
    int64_t TakePoints(int64_t cap);
    void RestoreState(const uint8_t* data, size_t size);
};
