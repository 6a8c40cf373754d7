#pragma once
// Another player's street stall as the player browses it: the stall's list (goods offered by a
// vending shop, or items wanted by a buying store) and the player's own list beside it (what to
// buy, or what to sell to the store).

#include <cstdint>
#include <string>

#include "app/window_messages.h"
#include "ui/windows/items/item_base_wnd.h"

class UIStaticText;
struct WndRectInfo;

class UIMerchantItemShopWnd : public UIItemBaseWnd {
public:
    explicit UIMerchantItemShopWnd(int isBuyingStore);
    ~UIMerchantItemShopWnd() override;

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

    // "%s - %s" with the owner's name once it is known, the bare text before.
    std::string TitleText() const;
    // The price column's text of an entry.
    static std::string PriceText(const ItemInfo& item);

    WndRectInfo* m_savedRect = nullptr;
    int32_t m_selectedIndex = -1;
    int32_t m_ownerId = 0;
    UIStaticText* m_limitText = nullptr;
    int32_t m_priceLimit = 0;
    int32_t m_isBuyingStore = 0;

private:
    void Refresh();
    void ResizeTo(int w, int h);
    void ShowLimit();
};

class UIMerchantItemPurchaseWnd : public UIItemBaseWnd {
public:
    explicit UIMerchantItemPurchaseWnd(int isBuyingStore);
    ~UIMerchantItemPurchaseWnd() override;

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

    UIStaticText* m_totalText = nullptr;
    int32_t m_ownerId = 0;
    WndRectInfo* m_savedRect = nullptr;
    int32_t m_selectedIndex = -1;
    int32_t m_storeId = 0;
    int32_t m_isBuyingStore = 0;

private:
    void Refresh();
    void ResizeTo(int w, int h);
    void AddDragged();
    void PressDeal();
    void CloseWindows();
};
