#pragma once
// The window of the chat room the player is in: its settings in the title, the room's chat on
// the left, the members on the right, an input line whose lines are said in the room (or
// whispered to the selected member), a resize grip and a close button that asks to leave.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/controls/title_board.h"
#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UIChatEditCtrl;
class UIChatHisBox2;
class UIMemberListBox;
class UIResizer;
class UIStaticText;
struct WndRectInfo;

// One entry of a popup menu: its text and the command it stands for.
struct MenuItem {
    MenuItem(std::string t, int c) : text(std::move(t)), command(c) {}
    std::string text;
    int command = 0;
};

// The speaker of a room line: the name of a join or leave notice or before " :", cut to the
// 24 bytes of a name; empty when there is none or it is the player's own.
std::string ChatRoomSpeaker(const std::string& text);

class UIChatRoomWnd : public UIFrameWnd {
public:
    UIChatRoomWnd();
    ~UIChatRoomWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    std::vector<uint8_t> GetStateData() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The steps of 32 from 280 x 120, at most 504 x 376, that a grip drag to (w, h) gives.
    static void GripSize(int& w, int& h);
    bool SaveChatLog();
    bool SaveReport();

    ChatRoomInfo m_info;
    UIResizer* m_grip = nullptr;
    UIChatEditCtrl* m_chatEdit = nullptr;
    UIChatHisBox2* m_box = nullptr;
    UIMemberListBox* m_memberList = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UIStaticText* m_titleText = nullptr;
    std::map<std::string, int> m_members;
    std::vector<MenuItem> m_menu;
    WndRectInfo* m_savedRect = nullptr;

private:
    void SendTypedLine();
    void AddLine(const char* text, uint32_t colour);
    void SetInfo(const ChatRoomInfo& info);
    void ShowTitle();
    void GripResize(int w, int h);
    void Layout();
    void BindRect(WndRectInfo* rect);
    void AddMember(const std::string& name, int role);
    void RefillMembers();
    std::string SelectedMember() const;
    void OpenMenu();
    void ChooseMenu(int index);
    void RestoreState(const uint8_t* data, size_t size);
};
