#pragma once
// The signs above players: a chat room's title with its member count and lock picture (a double
// click joins), and a vending shop's or buying store's title (a click opens it).

#include <cstdint>
#include <string>

#include "session/chat_room_info.h"
#include "ui/framework/ui_window.h"

class UIStaticText;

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
