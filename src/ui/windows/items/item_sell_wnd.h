#pragma once
// The sell cart beside the shop list in sell mode, and its exchange variant: the player's items
// dropped here are sold to (or exchanged with) the NPC by the first button.

#include <cstdint>
#include <string>

#include "ui/windows/items/item_base_wnd.h"

class UIStaticText;
struct WndRectInfo;

class UIItemSellWnd : public UIItemBaseWnd {
public:
    UIItemSellWnd();
    ~UIItemSellWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void StoreInfo() override;
    std::vector<uint8_t> GetStateData() override;
    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The sum of count x price over the sell list, in 64 bits.
    static int64_t SellTotal();
    static std::string TotalText();

    UIStaticText* m_totalText = nullptr;
    WndRectInfo* m_savedRect = nullptr;
    int m_selectedIndex = -1;

protected:
    // The exchange cart's differences.
    virtual bool IsExchange() const { return false; }
    int ShopListId() const;
    void Refresh();
    void ResizeTo(int w, int h);
    void AddDragged();
    virtual void RestoreState(const uint8_t* data, size_t size);
    void PressSell();
};

class UIItemSellWnd2 : public UIItemSellWnd {
public:
    std::vector<uint8_t> GetStateData() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int32_t m_exchangeKind = 0;

protected:
    bool IsExchange() const override { return true; }
    void RestoreState(const uint8_t* data, size_t size) override;
};
