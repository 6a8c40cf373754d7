#pragma once
// The store search window: searches the map's vending shops and buying stores for an item by
// name, optionally by a card in it, within a price range; shows the server's results ten to a
// page, fetches further pages, and asks the server to point out a chosen shop.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UIRadioBtn;
class UITextButton;
struct StoreSearchResult;

class UISerachStoreInfoWnd : public UIFrameWnd {
public:
    static constexpr int kRowsPerPage = 10, kRowHeight = 25, kTableTop = 100;
    static constexpr int kMaxIds = 20;
    static constexpr size_t kMaxRequest = 2048;

    UISerachStoreInfoWnd();
    ~UISerachStoreInfoWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The search request of the window's fields, or empty with the status set when a field
    // refuses it (also when it would pass the request's limit).
    std::vector<uint8_t> BuildSearchRequest();
    // The result under a point of the table, marking its row; null for none.
    const StoreSearchResult* PickRow(int x, int y);

    int m_searchType = 0;
    int m_page = 1;
    int m_selectedRow = -1;
    int m_rowHeight = kRowHeight;
    uint8_t m_searching = 0;
    uint8_t m_partialMatch = 0;
    std::string m_status;
    UIEditCtrl* m_itemNameEdit = nullptr;
    UIEditCtrl* m_cardNameEdit = nullptr;
    UIEditCtrl* m_minPriceEdit = nullptr;
    UIEditCtrl* m_maxPriceEdit = nullptr;
    UIBitmapButton* m_findButton = nullptr;
    UITextButton* m_prevButton = nullptr;
    UITextButton* m_nextButton = nullptr;
    UIRadioBtn* m_radios[2] = {};
    UICheckBox* m_partialCheck = nullptr;

private:
    void Search();
    void UpdateStatus(bool done, int code);
    void NextPage();
    void SetStatus(int msg);
    void EnableFind(bool on);
};

// Price texts the search takes: empty (0) or digits that print back the same with "%d". False
// for a sign, a blank, a comma, a leading zero or a number past the 32-bit range.
bool ReadSearchPrice(const char* text, int& value);
