#pragma once
// The player's own trading windows: the cart, the own open stall (vending shop or buying store)
// and the merchant mirrors, the source lists the set-up and sell windows take items from.

#include <cstdint>
#include <string>

#include "app/window_messages.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/windows/items/item_base_wnd.h"

class UIBitmapButton;
class UIStaticText;

// What the three share: the grid with a corner grip, its size steps and the saved place.
class UIMerchantGridWnd : public UIItemBaseWnd {
public:
    UIMerchantGridWnd();
    void StoreInfo() override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    WndRectInfo* m_savedRect = nullptr;

protected:
    void MakeGrid(int w, int h);
    virtual void Refresh() = 0;
    // After a size change (moved is true) or in every case (false).
    virtual void PlaceParts(bool) {}
    void ResizeGrid(int w, int h);
    void ShowCellTooltip(int x, int y, const std::string& text, const ItemInfo& item);
    WndRectInfo m_default{};
};

class UIMerchantItemWnd : public UIMerchantGridWnd {
public:
    UIMerchantItemWnd();
    void OnCreate(int w, int h) override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    std::string StatusText() const;

    UIBitmapButton* m_closeButton = nullptr;
    UIStaticText* m_statusText = nullptr;

protected:
    void Refresh() override;
    void PlaceParts(bool moved) override;
};

class UIMerchantItemMyShopWnd : public UIMerchantGridWnd {
public:
    explicit UIMerchantItemMyShopWnd(int isBuyingStore);
    void OnCreate(int w, int h) override;
    void OnMouseHover(int x, int y) override;
    std::vector<uint8_t> GetStateData() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int32_t m_priceLimit = 0;
    UIStaticText* m_titleText = nullptr;
    UIStaticText* m_limitText = nullptr;
    int32_t m_isBuyingStore = 0;

protected:
    void Refresh() override;
    void PlaceParts(bool moved) override;
    void ShowLimit();
};

class UIMerchantMirrorItemWnd : public UIMerchantGridWnd {
public:
    explicit UIMerchantMirrorItemWnd(int mirrorMode);
    void OnCreate(int w, int h) override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    std::vector<uint8_t> GetStateData() override;
    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int32_t m_mirrorMode = 0;

protected:
    void Refresh() override;
    void TakeBack();
};
