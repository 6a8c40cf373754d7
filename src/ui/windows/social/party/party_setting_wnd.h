#pragma once
// The party settings window in its three layouts (the party's options, a new party, a new party
// with its name typed here), chosen by the height it is made with, and the invitation window that
// asks for a character name. Only the leader (or a player in no party) may change the options.

#include <cstdint>

#include "ui/framework/frame_wnd.h"

class UIEditCtrl;
class UIRadioBtn;
struct WndRectInfo;

class UIPartySettingWnd : public UIFrameWnd {
public:
    // The layout is also the top of the option groups.
    enum Layout { kNoLayout = 0, kNewParty = 5, kNewNamedParty = 50, kSettings = 70 };

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIRadioBtn* m_expRadio[2] = {};
    int m_expShare = 0;
    UIRadioBtn* m_pickupRadio[2] = {};
    int m_itemPickup = 0;
    UIRadioBtn* m_divideRadio[2] = {};
    int m_itemDivide = 0;
    WndRectInfo* m_savedRect = nullptr;
    UIEditCtrl* m_nameEdit = nullptr;
    int m_layout = kNoLayout;

private:
    void PressOk();
    void Choose(UIWindow* sender);
    void ReadOptions();
};

class UIPartyInvitationToWnd : public UIPartySettingWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIEditCtrl* m_inviteEdit = nullptr;
};
