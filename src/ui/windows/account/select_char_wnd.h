#pragma once
// The character select window: the account's characters three slots a page, each drawn as its
// composed preview with its name and statistics; play, make, delete (with reservation), move,
// rename and the second-password buttons.

#include <cstdint>
#include <map>
#include <vector>

#include "ui/framework/frame_wnd.h"
#include "ui/windows/account/account_wnd_support.h"
#include "ui/windows/account/char_preview.h"

struct CHARACTER_INFO;
class UIBitmapButton;
class UISlotBitmap;
class UIStaticText;

class UISelectCharWnd : public UIFrameWnd {
public:
    static constexpr int kButtonRowY = 334;

    UISelectCharWnd();
    ~UISelectCharWnd() override;

    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void OnInvalidateTree() override;

    void ShowButton(int code);
    void HideButton(int code);
    void RefreshLabels();
    void UpdateReservationButtons();

    std::vector<CharPreview> m_previews;
    std::vector<uint8_t> m_slotEmpty;
    std::vector<uint16_t> m_slotAccessory;
    uint32_t m_enterTime = 0;
    uint8_t m_busy = 0;
    int m_page = 0;
    int m_row = 0;
    int m_pageCount = 0;
    UIBitmapButton* m_okButton = nullptr;
    UIBitmapButton* m_makeButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIBitmapButton* m_deleteButton = nullptr;
    UIBitmapButton* m_chargeButton2 = nullptr;
    UIBitmapButton* m_chargeButton = nullptr;
    UISlotBitmap* m_slotBoxes[3] = {};
    UIStaticText* m_labels[12] = {};
    int m_slotTotal = 0;
    int m_slotCount = 0;
    uint8_t m_overLimit = 0;
    UIBitmapButton* m_reserveDeleteButton = nullptr;
    UIBitmapButton* m_cancelReserveButton = nullptr;
    std::map<int, uint32_t> m_slotToCharId;
    UIBitmapButton* m_pwdMakeButton = nullptr;
    UIBitmapButton* m_pwdDeleteButton = nullptr;
    UIBitmapButton* m_pwdUseButton = nullptr;
    UIStaticText* m_pwdLabel = nullptr;
    int m_moveFromSlot = -1;

private:
    HeldUIBitmap m_background;
    HeldUIBitmap m_addOns;
    CHARACTER_INFO* CharOfSlot(int slot) const;
    UIBitmapButton* ButtonOf(int code) const;
    void SelectSlot(UIWindow* box, int rightClick);
    void Play();
    void Make();
    void Delete();
    void StepSlot(int delta);
    void ShowCharacterMenu();
    void SaveCurrentSlot() const;
    // True when the blocked list names the character; its box is shown.
    bool RefuseBlocked(const CHARACTER_INFO& c) const;
    void DrawSlot(int row);
    void DrawCounts();
};

// The login mode's character menu, which a right click on a character fills: each code is one of
// its lines, keep adds the line to the menu already open. The login mode is above the windows,
// so start-up installs it; null takes it away.
void SetCharacterMenu(bool (*show)(int code, bool keep));
