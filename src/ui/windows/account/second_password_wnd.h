#pragma once
// The second-password windows: a keypad whose digits stand in a seeded order, with three rows of
// stars for the current code, a new one and its repetition. The codes go to the character
// server as keypad positions, never as the digits, and are wiped once sent.

#include <cstdint>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;

class UIStorePasswordInputWnd : public UIFrameWnd {
public:
    UIStorePasswordInputWnd();
    ~UIStorePasswordInputWnd() override;

    void OnCreate(int w, int h) override;

    // The entry of the active mode: the current code in modes 0 and 1.
    char* ActiveEntry();
    void ClearEntries();
    void ClearNewEntries();
    // Makes m a mode on its own row with no digit typed yet.
    void BackToMode(int mode);

    // Up to 8 characters each and a terminator; cleared together.
    char m_currentEntry[9] = {};
    char m_newEntry[9] = {};
    char m_confirmEntry[9] = {};
    int m_digitCount = 0;
    int m_starX = 0;
    int m_mode = 0;
    int m_rowY = 40;
    int m_row1Y = 40;
    int m_row2Y = 80;
    int m_row3Y = 119;
    uint8_t m_changeFlow = 0;
};

class UISecondPasswordInputWnd : public UIStorePasswordInputWnd {
public:
    UISecondPasswordInputWnd();
    ~UISecondPasswordInputWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // Builds the buttons and texts once; a later call keeps the keypad it built.
    void BuildShuffledKeypad(uint32_t seed);
    // Moves the digit buttons to a clock-drawn order; the recorded positions stay.
    void ReshuffleKeypad();
    int FindDigitPosition(int digit) const;
    void DisableKeypad();
    // The keypad comes back only with a new window, so nothing calls this.
    void EnableKeypad();
    void SetEditMode(int mode) { m_editMode = mode; }

    int m_requiredDigits = 4;
    uint8_t m_keyDigits[10] = {};
    int m_editMode = 0;
    UIBitmapButton* m_digitButtons[10] = {};
    UIBitmapButton* m_resetButton = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    UIBitmapButton* m_changeButton = nullptr;
    UIBitmapButton* m_notInUseButton = nullptr;
    UIBitmapButton* m_nextButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;

protected:
    // OK and Next. The edit window sends other packets and skips mode 1's length test.
    void Confirm(bool editWindow);
    void ShowOkButton(bool ok);

private:
    void SetKeypadDisabled(int disabled);
    void ClickDigit(int digit);
    void Cancel();
    void Change();
    void Reset();
    void NotInUse();
    // A request of a 32-bit value and one or two codes, sent and then wiped with the entries.
    void SendCodes(int id, const char* first, const char* second);
    void Refuse(int message);
    bool m_built = false;
};

class UISecondPasswordEditWnd : public UISecondPasswordInputWnd {
public:
    void OnCreate(int w, int h) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
};
