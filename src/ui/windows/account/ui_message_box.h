#pragma once
// The modal message boxes: UIMessageBox (a text, a title and the buttons of its kind) and
// UIMessageBoxAutoreturn (a countdown bar and Cancel). Both answer by writing the window
// manager's modal result; the manager builds, runs and deletes them.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/control_ids.h"
#include "ui/framework/frame_wnd.h"

class UIBarGraph2;
class UITextViewer;

// Result codes a modal box gives its caller.
inline constexpr int kBoxDefault = kUnnamedWindowId;
inline constexpr int kBoxOk = kOk;
inline constexpr int kBoxCancel = kCancel;
inline constexpr int kBoxYes = kYes;
inline constexpr int kBoxNo = kNo;

// A countdown text: the one "%d" of a format replaced by the seconds and "%%" by "%", by hand,
// so that no caller's or server's text ever reaches printf. Cut below 512 bytes.
std::string FormatCountdown(const std::string& format, int seconds);

class UIMessageBox : public UIFrameWnd {
public:
    UIMessageBox();
    ~UIMessageBox() override;
    void Init(const char* text, int kind, int defaultYes, int timeoutMs, const char* title);
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UITextViewer* m_viewer = nullptr;
    int m_countdownOn = 0;
    uint32_t m_startTime = 0;
    uint32_t m_deadline = 0;
    int m_shownSeconds = 0;
    std::string m_format;
    std::string m_shownText;
    std::string m_title;
};

class UIMessageBoxAutoreturn : public UIFrameWnd {
public:
    UIMessageBoxAutoreturn();
    ~UIMessageBoxAutoreturn() override;
    void Init(const char* text, int timeoutMs);
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UITextViewer* m_viewer = nullptr;
    UIBarGraph2* m_bar = nullptr;
    int m_countdownOn = 0;
    uint32_t m_startTime = 0;
    uint32_t m_deadline = 0;
    int m_totalSeconds = 0;
    int m_shownSeconds = 0;
    std::string m_format;
    std::string m_shownText;
};
