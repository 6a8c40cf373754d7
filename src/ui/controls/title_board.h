#pragma once
// The signs above players: a chat room's title with its member count and lock picture (a double
// click joins), and a vending shop's or buying store's title (a click opens it).

#include <cstdint>
#include <string>

#include "ui/framework/ui_window.h"

class UIStaticText;

struct ChatRoomInfo {
    std::string title;
    std::string password;
    int type = 0; // 0 private, 3 shown without counts, other values public
    int memberCount = 0;
    int memberLimit = 0;
    int roomId = 0;
};

class UIChatRoomTitle : public UIWindow {
public:
    ~UIChatRoomTitle() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDblClk(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIStaticText* m_titleText = nullptr;
    ChatRoomInfo m_room;
    int16_t m_fontFace = 0;
};

class UIMerchantShopTitle : public UIWindow {
public:
    // kind 0 a vending shop, 1 a buying store.
    explicit UIMerchantShopTitle(int kind);
    ~UIMerchantShopTitle() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIStaticText* m_titleText = nullptr;
    int m_ownerId = 0;
    int16_t m_fontFace = 0;
    int m_kind = 0;

private:
    void OpenShop();
};
