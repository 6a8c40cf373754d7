#pragma once
// The main chat window as far as the window manager uses it: the input line, the whisper-name
// box with its history, the history area, and the lines printed into it.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"

class UIChatEditCtrl;
class UIWhisperEditCtrl;

struct ChatLine {
    std::string text;
    uint32_t colour = 0;
    int kind = 37; // the message that printed it: 37 or 115
};

class UINewChatWnd : public UIFrameWnd {
public:
    UINewChatWnd();
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // Places the input line, or moves it off screen while the manager's input line is closed.
    void LayoutInputLine();
    void ToggleInputLine();

    UIChatEditCtrl* m_inputEdit = nullptr;
    UIWhisperEditCtrl* m_whisperNameEdit = nullptr;
    UIWindow* m_historyArea = nullptr;
    std::vector<std::string> m_whisperNames;
    int m_whisperNameIndex = 0;
    std::vector<ChatLine> m_lines;
};

// Saves the chat text under the "Chat" folder; false when nothing was written.
bool SaveChatLog();
