#pragma once
// The main chat window's input line (the whisper name and the chat text) as the window manager
// works with it: focus, Escape, clearing, the whisper names and the line's layout. The chat
// window, a class of the social windows, implements it; the window of id 1 is the chat window
// when it does.

class UIChatEditCtrl;
class UIWhisperEditCtrl;

class UIChatInputLine {
public:
    virtual UIChatEditCtrl* ChatEdit() const = 0;
    virtual UIWhisperEditCtrl* WhisperEdit() const = 0;
    virtual void LayoutInputLine() = 0;
    virtual void ToggleInputLine() = 0;

protected:
    ~UIChatInputLine() = default;
};
