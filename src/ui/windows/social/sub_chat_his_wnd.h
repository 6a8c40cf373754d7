#pragma once
// A chat tab floating outside the main chat window: a tab-shaped title with its name, a chat
// history box, dock, options and close buttons and a resize grip. Window i shows entry i of the
// session's sub chat window list.

#include <cstdint>
#include <string>

#include "session/chat_tab_info.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_window.h"

class UIBitmapButton;
class UIChatHisBox;
class UIEditCtrl2;
class UIResizer;
struct WndRectInfo;

class UISubChatHisWnd : public UIFrameWnd {
public:
    explicit UISubChatHisWnd(int index);
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void Resize(int w, int h) override;
    void Move(int x, int y) override;
    void StoreInfo() override;
    bool GetTransBoxInfo2(void* record) override;
    void DrawTransBox() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    void LayoutButtons();
    // The steps of 32 from 280 x 74 that a grip drag to (w, h) gives.
    static void GripSize(int& w, int& h);

    UIChatHisBox* m_box = nullptr;
    WndRectInfo* m_savedRect = nullptr;
    UIResizer* m_grip = nullptr;
    TransBoxInfo m_transBox;
    UIBitmapButton* m_dockButton = nullptr;
    UIBitmapButton* m_optionButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    int m_tabBarHeight = 16;
    int m_tabWidth = 71;
    int m_boxMargin = 15;
    int m_index = 0;
    uint8_t m_options[ChatTabInfo::kOptionCount] = {};
    std::string m_name;
    UIEditCtrl2* m_renameEdit = nullptr;

private:
    void FinishRename();
    void Close();
    void SetName(const std::string& name);
};
