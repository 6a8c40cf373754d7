#pragma once
// The account storage: the main list with its category strip, search box and sort, one small
// window per item category, and the search results. Items come in from the inventory and the
// cart by drag and drop.

#include <cstdint>
#include <string>

#include "app/window_messages.h"
#include "ui/framework/control_ids.h"
#include "ui/windows/items/item_base_wnd.h"

class UICheckBox;
class UIEditCtrl;
class UIStaticText;
class UITab;
struct WndRectInfo;

inline constexpr int kStoreCategoryCount = 7;
inline constexpr int kStoreSortCode = 318;
inline constexpr int kStoreFindCode = kFind;
inline constexpr int kStoreBackCode = 200;

// Whether an item type belongs to a category's sub window (-1: every type).
bool IsStoreCategoryType(int category, int type);

class UIItemStoreWnd : public UIItemBaseWnd {
public:
    UIItemStoreWnd();
    ~UIItemStoreWnd() override;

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

    // Whether the main list shows a type, by the selected category and its filter.
    bool PassesTypeFilter(int type) const;

    UIEditCtrl* m_searchEdit = nullptr;
    UICheckBox* m_categoryChecks[kStoreCategoryCount] = {};
    UIWindow* m_subWnds[kStoreCategoryCount] = {};
    UIWindow* m_findWnd = nullptr;
    std::string m_countText;
    UIStaticText* m_titleText = nullptr;
    WndRectInfo* m_storeInfo = nullptr;
    UITab* m_tabStrip = nullptr;
    int m_typeFilter[5] = {};
    int m_category = 0;
    uint8_t m_isSorted = 0;

private:
    void Refill(intptr_t a);
    void ResizeMain(int w, int h);
    void CategoryChanged(int category);
    void PressClose();
    void PressBack();
    void PressSort();
    void PressFind();
    void SetSavedMaskBit(int category, bool on);
    void PlaceSortOrBack();
    void TellSubWindows(int message, bool findToo, intptr_t a = 0);
};

// A category's own list; the search window is one without a category that lists everything.
class UIItemStoreSubWnd : public UIItemBaseWnd {
public:
    UIItemStoreSubWnd();
    ~UIItemStoreSubWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void StoreInfo() override;
    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // Takes the text to search for.
    void SetSearchText(const std::string& text) { m_searchText = text; }

    UIStaticText* m_titleText = nullptr;
    std::string m_countText;
    std::string m_searchText;
    WndRectInfo* m_storeInfo = nullptr;
    int m_category = 0;
    uint8_t m_isSorted = 0;

protected:
    virtual bool IsFindWnd() const { return false; }
    void Refill();
    void ResizeSub(int w, int h);
};

class UIItemStoreFindWnd : public UIItemStoreSubWnd {
public:
    void OnCreate(int w, int h) override;
    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIWindow* m_closeButton = nullptr;

protected:
    bool IsFindWnd() const override { return true; }
};
