#pragma once
// The set-up of the player's own street stall before it opens: a vending shop (goods taken from
// the cart, each with a price) or a buying store (wanted items with a price and a count, and a
// spending limit). The entries live in the session's shop-make list; the window keeps a copy to
// draw, checks every typed number on OK and asks the game mode to open the stall.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "session/item_info.h"
#include "ui/framework/frame_wnd.h"

class UIEditCtrl;
class UIEditCtrlWheel;
class UIScrollBar;
struct WndRectInfo;

class UIMerchantShopMakeWnd : public UIFrameWnd {
public:
    static constexpr int kMostShopRows = 13;
    static constexpr int kMostStoreRows = 5;

    explicit UIMerchantShopMakeWnd(int isBuyingStore);
    ~UIMerchantShopMakeWnd() override;

    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    std::vector<uint8_t> GetStateData() override;

    // The 907 record: a value and the first 100 bytes of a text.
    void RecordReplayText(int a, const char* text);
    // The buying store's list as it opens, printed to the chat.
    void PrintBuyList();

    int32_t m_isBuyingStore = 0;
    UIEditCtrl* m_shopTitleEdit = nullptr;
    UIEditCtrlWheel* m_priceEdits[kMostShopRows] = {};
    int32_t m_numItemCountEdit = 0;
    UIEditCtrlWheel* m_countEdits[kMostStoreRows] = {};
    UIEditCtrlWheel* m_limitEdit = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    int m_firstRow = 0;
    int m_columns = 1;
    int m_visibleRows = 4;
    int m_canScroll = 0;
    std::list<ItemInfo> m_items;
    WndRectInfo* m_savedRect = nullptr;
    std::string m_title;

private:
    void Refresh();
    void UpdateScrollBar();
    int ScrollBy(int rows);
    void PlaceEdits(int bar);
    void AddDragged();
    void PressOk();
    void PressCancel();
    // The shown (not skipped) entry at a visible slot, or null.
    const ItemInfo* ShownEntryAt(int slot) const;
    int WindowId() const;
    void TakeSavedRect(WndRectInfo* record);
};
