#pragma once
// The small windows around a chat room: the set-up of a new room (title, seats, public or
// private, password), the change of the current room's settings, and the password prompt of a
// private room the player wants to join.

#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"
#include "ui/windows/items/item_drop_cnt_wnd.h"

class UIBitmapButton;
class UIEditCtrl;
class UIRadioBtn;
class UIStaticText;

class UIChatRoomMakeWnd : public UIFrameWnd {
public:
    UIChatRoomMakeWnd();
    ~UIChatRoomMakeWnd() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    std::string m_title;
    UIEditCtrl* m_titleEdit = nullptr;
    UIEditCtrl* m_passwordEdit = nullptr;
    UIRadioBtn* m_radios[2] = {};
    UIStaticText* m_limitText = nullptr;
    UIStaticText* m_typeText = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    int m_radioChoice = 0;
    int m_listPurpose = 0;
    int m_limit = 20;
    int m_typeValue = 0;
    std::vector<std::string> m_limitLabels;
    std::vector<std::string> m_typeLabels;
    std::vector<int> m_limitValues;
    std::vector<int> m_typeValues;

protected:
    // The checks of OK; true when the room request was sent with the given request.
    bool SendRoom(int request);
    void OpenList(int button);
    void ChooseRadio(UIWindow* sender);
};

class UIChatRoomChangeWnd : public UIChatRoomMakeWnd {
public:
    UIChatRoomChangeWnd();
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
};

class UIPasswordWnd : public UIItemDropCntWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void SetShow(int flag) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int m_roomId = 0;
};
