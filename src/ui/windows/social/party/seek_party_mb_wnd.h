#pragma once
// The party advertisement's registration window (168): a level and a short memo, checked before
// the ad is registered; the fee question comes first when registering costs money. The memo
// editor of the running registration (210) is the same window with the level shown, not edited.

#include <cstdint>
#include <string>

#include "ui/framework/frame_wnd.h"

class UIEditCtrl;
class UIBitmapButton;
class UIStaticText;
struct WndRectInfo;

class UISeekPartyMBWnd : public UIFrameWnd {
public:
    static constexpr int kMemoCells = 36;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void StoreInfo() override;

    // OK: the checks in order, then the fee question or the request.
    void Register();

    UIStaticText* m_titleText = nullptr;
    UIEditCtrl* m_levelEdit = nullptr;
    UIEditCtrl* m_memoEdit = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    int m_savedHeight = 0;
    uint8_t m_isMinimised = 0;
    int16_t m_level = 0;
    WndRectInfo* m_savedRect = nullptr;

protected:
    // What both windows have: title, frame buttons, labels, OK and Cancel, Enter as OK.
    void MakeFrameParts(int w, int h);
    // The edits of both registration windows: background and frame as the board's level box.
    UIEditCtrl* MakeEdit(int x, int y, int w, int limit, const char* text);
    void ToggleMinimised();
    virtual int OwnId() const;
};

class UISeekPartyMBReMakeWnd : public UISeekPartyMBWnd {
public:
    void OnCreate(int w, int h) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIStaticText* m_levelText = nullptr;

protected:
    int OwnId() const override;

private:
    void ChangeMemo();
};

// The rectangle the registration windows keep while the program runs (never saved).
WndRectInfo& SeekPartyMBWndInfo();

// The level fields of the advertisement windows: every character a digit, else box 1770 and
// false. The value is the decimal number (0 for an empty text).
bool ReadPartyLevel(const std::string& text, int& value);
