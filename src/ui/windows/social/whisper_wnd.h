#pragma once
// A one-to-one conversation with one other player: the conversation, an input line whose lines
// are whispered to the partner (or run as commands), a close button and a resize grip.

#include <string>
#include <utility>
#include <vector>

#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_window.h"

class UIBitmapButton;
class UIChatEditCtrl;
class UIChatHisBox2;
class UIResizer;
struct SavedWndInfo;

class UIWhisperWnd : public UIFrameWnd {
public:
    UIWhisperWnd();
    ~UIWhisperWnd() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    bool GetTransBoxInfo2(void* record) override;
    void DrawTransBox() override;
    void OnRBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    void SetPartnerName(const std::string& name) { m_partner = name; }
    void SetTitle(const std::string& title) { m_title = title; }
    // The steps of 32 from 280 x 120 that a grip drag to (w, h) gives.
    static void GripSize(int& w, int& h);

    std::string m_partner;
    std::string m_title;
    UIResizer* m_grip = nullptr;
    UIChatEditCtrl* m_chatEdit = nullptr;
    UIChatHisBox2* m_box = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    std::vector<std::pair<std::string, int>> m_menu;
    SavedWndInfo* m_savedRect = nullptr;

private:
    void SendTypedLine();
    void GripResize(int w, int h);
    void OpenMenu();
    void Close();
};
