#pragma once
// The auction house: the window with its four tabs (searching the auctions, putting an item up,
// the player's own auctions and bids), the small dialog that confirms a bid, a buy-now or an
// end, and the two-entry picture menu beside a search result.

#include <cstddef>
#include <cstdint>
#include <string>

#include "session/item_info.h"
#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UIBitmapButton2;
class UIEditCtrl;
class UIImgMenu;
class UIRadioBtn;
class UITextButton;
struct AuctionRecord;

// An auction of the page in the fields its record carries.
struct AuctionEntry {
    uint32_t id = 0;
    std::string seller, bidder;
    ItemInfo item;
    int price = 0, buyNow = 0;
    int32_t endTime = 0;
};
AuctionEntry ReadAuctionEntry(const AuctionRecord& record);

class UIAuctionWnd : public UIFrameWnd {
public:
    static constexpr int kRows = 5;
    enum Tab { kSearchTab = 0, kAddTab = 1, kMyAuctionsTab = 2, kMyBidsTab = 3 };

    UIAuctionWnd();
    ~UIAuctionWnd() override;

    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The text itself when it has at most maxBytes bytes, else its longest prefix of whole
    // characters within them (held until the next call).
    static const char* CutTextToBytes(const char* text, size_t maxBytes);

    // The add tab's fields put back in form: prices grouped, the buy-now price above the price
    // and within 999,999,999, hours within 0..48; what is drawn each time.
    void KeepAddFieldsInForm();
    // The fee of the hours typed, hours x 12,000.
    int Fee() const;

    int m_tab = kSearchTab;
    int m_page = 1;
    int m_pageCount = 0;
    int m_searching = 0;
    int m_searchCategory = 0;
    int m_searchByNumber = 0;
    int m_selected = -1; // the position on the page
    int m_selectedRow = -1;
    int m_searchNumber = 0;
    ItemInfo m_registerItem;
    UIEditCtrl* m_searchEdit = nullptr;
    UIEditCtrl* m_priceEdit = nullptr;
    UIEditCtrl* m_buyNowEdit = nullptr;
    UIEditCtrl* m_hoursEdit = nullptr;
    UIBitmapButton* m_searchButton = nullptr;
    UIBitmapButton* m_addButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIBitmapButton* m_finishButton = nullptr;
    UIBitmapButton* m_buyButton = nullptr;
    UITextButton* m_prevButton = nullptr;
    UITextButton* m_nextButton = nullptr;
    UIRadioBtn* m_categoryRadios[4] = {};
    UIRadioBtn* m_searchByRadios[2] = {};
    UIBitmapButton2* m_rowIcons[kRows] = {};
    UITextButton* m_rowNames[kRows] = {};
    UITextButton* m_rowSellers[kRows] = {};
    UITextButton* m_rowBidders[kRows] = {};
    UIBitmapButton2* m_registerIcon = nullptr;
    UITextButton* m_registerName = nullptr;
    UITextButton* m_ownName = nullptr;

private:
    void Layout();
    void Search(int type, intptr_t value);
    void SearchButton();
    void Register();
    void TakeDragged();
    void Select(uint32_t auctionId);
    void OpenDialog(int mode, bool buyNow);
    void ClearPage();
    intptr_t SearchValue() const;
};

class UIAuctionMsgWnd : public UIFrameWnd {
public:
    enum Mode { kBid = 0, kBuyNow = 1, kEnd = 2, kBidAgain = 3 };

    UIAuctionMsgWnd();
    ~UIAuctionMsgWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int m_mode = kBid;
    uint32_t m_auctionId = 0;
    std::string m_itemName;
    int m_price = 0;
    UIEditCtrl* m_moneyEdit = nullptr;
};

class UIImgMenuWnd : public UIFrameWnd {
public:
    UIImgMenuWnd();
    ~UIImgMenuWnd() override;

    void Resize(int w, int h) override;
    void Move(int x, int y) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIImgMenu* m_menu = nullptr;
};
