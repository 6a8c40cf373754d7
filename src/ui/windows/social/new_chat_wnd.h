#pragma once
// The main chat window at the bottom of the game screen: tabs of chat history, each showing the
// line kinds its options allow, over the input line (whisper name, chat text and three buttons).
// Tabs mirror the session's tab list, floating sub chat windows its sub-window list.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/chat_input_line.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_window.h"

class UIBitmapButton;
class UIChatEditCtrl;
class UIChatHisBox;
class UIEditCtrl;
class UIResizer;
class UITabControl;
class UIWhisperEditCtrl;
struct ChatTabInfo;

// Whether a line of this kind and colour is shown where these options are set.
bool ChatLineShownFor(const ChatTabInfo& entry, int kind, uint32_t colour);

class UINewChatWnd : public UIFrameWnd, public UIChatInputLine {
public:
    UINewChatWnd();
    ~UINewChatWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void Resize(int w, int h) override;
    void Move(int x, int y) override;
    void SetShow(int flag) override;
    void StoreInfo() override;
    bool GetTransBoxInfo2(void* record) override;
    void DrawTransBox() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    void SetLineCount(int n);
    int GetLineCount() const { return m_state; }
    void ShowCurrentTab(int relayout);
    void SetStickOn(int on);
    void LayoutTitleButtons();
    UIChatEditCtrl* ChatEdit() const override { return m_chatEdit; }
    UIWhisperEditCtrl* WhisperEdit() const override { return m_whisperEdit; }
    void LayoutInputLine() override;
    void ToggleInputLine() override;
    // A text another window gives the player to send (an emotion's word): it waits in the open
    // input line, which has the focus.
    void PutInInputLine(const char* text);

    UIEditCtrl* m_focusEdit = nullptr;
    UIResizer* m_leftGrip = nullptr;
    UIChatEditCtrl* m_chatEdit = nullptr;
    UIWhisperEditCtrl* m_whisperEdit = nullptr;
    TransBoxInfo m_transBox;
    UIBitmapButton* m_inputButtons[3] = {};
    int m_listPurpose = 0;
    std::vector<UIChatHisBox*> m_tabBoxes;
    UIBitmapButton* m_newTabButton = nullptr;
    UIBitmapButton* m_closeTabButton = nullptr;
    int m_titleRight = 0;
    int m_chatModeIconX = 0;
    int m_maxWindows = 10;
    int m_curTab = 0;
    int m_savedLineCount = 0;
    int m_tabBarHeight = 16;
    int m_tabWidth = 71;
    int m_inputHeight = 24;
    UIBitmapButton* m_detachButton = nullptr;
    UIBitmapButton* m_optionButton = nullptr;
    UITabControl* m_tabControl = nullptr;
    UIResizer* m_topGrip = nullptr;

private:
    void AddChatLine(const char* text, uint32_t colour, int kind, const char* nameValue);
    // A line as it is split into the boxes' pieces: kept, so that a line coming in makes no
    // strings beyond those the boxes keep.
    std::string m_strippedLine;
    std::vector<std::string> m_linePieces;
    void SendTypedLine();
    void SizeStep(int a);
    void GripResize(int direction, int height);
    void Restore();
    void ShowWhisperNameList();
    void ShowChatModeList();
    void ChooseFromList(UIWindow* sender, int index);
    void ForgetWhisperName(const char* name);
    void NewTab();
    void CloseCurrentTab();
    void DetachTab(UIWindow* sender, int tab);
    void DockSubWnd(UIWindow* sender);
    void TabRenamed(UIWindow* sender, intptr_t a, intptr_t b, intptr_t c);
    UIChatHisBox* NewTabBox(int height);
    int TabBarWidth() const;
    void RecomputeTabWidth();
    void ClearTitleArea(int right);
    void PlaceBoxes();
    void TellOptionWnd(int index, int isTab, int reason);
    bool ChangeChatModeOn() const;
    bool InputShown() const;
};
