#pragma once
// The deal window: both players' offers of items and money side by side, the money box, and the
// OK, trade and cancel buttons, each of which asks the server once.

#include <cstdint>
#include <string>
#include <vector>

#include "session/item_info.h"
#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;

// The letter code of a partner's character id: one letter per decimal digit, leading zeros
// skipped; every digit of the id is spelled.
std::string ExchangeIdCode(int32_t id);

class UIExchangeWnd : public UIFrameWnd {
public:
    UIExchangeWnd();
    ~UIExchangeWnd() override;

    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    std::vector<uint8_t> GetStateData() override;

    // The title's partner line.
    std::string PartnerLine() const;

    std::vector<ItemInfo> m_myItems;
    std::vector<ItemInfo> m_partnerItems;
    std::string m_partnerName;
    int32_t m_partnerId = 0;
    int16_t m_partnerLevel = 0;
    int m_myLocked = 0;
    int m_partnerLocked = 0;
    int m_okPressed = 0;
    int m_tradePressed = 0;
    int m_cancelPressed = 0;
    UIEditCtrl* m_moneyEdit = nullptr;
    UICheckBox* m_screenshotCheck = nullptr;
    uint8_t m_saveScreenshot = 0;
    int16_t m_rowHeight = 30;
    int16_t m_hoverX = 0;
    UIBitmapButton* m_okButton = nullptr;
    UIBitmapButton* m_tradeButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;

private:
    void Refresh();
    void SendMoney();
    void RemoveMoneyBox();
    void LayOutButtons();
    void AddDragged();
    // The entry under a window point, or null.
    const ItemInfo* EntryAt(int x, int y, int* row, bool* partner) const;
    void RestoreState(const uint8_t* data, size_t size);
};
