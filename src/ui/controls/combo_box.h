#pragma once
// Combo boxes. The drop-down list of the shared window 26 highlights the row under the mouse and
// reports the row released on; the self-contained field grows downwards by its own list when
// opened; the window-26 field opens the shared list and takes the choice back as its owner.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/list_box.h"

class UIBitmapButton;
class UIStaticText;

class UIComboBox : public UIListBox {
public:
    ~UIComboBox() override;
    void Resize(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    int UpdateScrollBar() override;

    int m_targetWndId = 233;
};

class UIComboBoxEx : public UIListBoxEx {
public:
    ~UIComboBoxEx() override;
    void Resize(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    int UpdateScrollBar() override;

    int m_targetWndId = 233;
};

class UIComboBoxDefWnd : public UIWindow {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    void SetCurSel(int i);
    std::string GetText() const;
    void AddItem(const char* text, uint32_t colour);
    void ClearItems();

    UIBitmapButton* m_button = nullptr;
    UIComboBoxEx* m_list = nullptr;
    UIStaticText* m_text = nullptr;
    uint8_t m_borderless = 0;
    uint8_t m_open = 0;
    int m_fillRgb[3] = {255, 255, 255};
    int m_frameRgb[3] = {0, 0, 0};
    int m_listHeight = 40;

private:
    void ShowRow(int row);
    void Toggle();
};

class UINewComboBoxCtrl : public UIWindow {
public:
    ~UINewComboBoxCtrl() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDblClk(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    void AddItem(const char* text) { m_entries.emplace_back(text ? text : ""); }
    void ClearItems();
    void SetCurSel(int i);
    // Renaming an entry completes the control; no window of the program renames one.
    void SetItemText(int i, const char* text);

    UIBitmapButton* m_button = nullptr;
    UIStaticText* m_text = nullptr;
    uint8_t m_borderless = 0;
    uint8_t m_open = 0;
    int m_fillRgb[3] = {255, 255, 255};
    int m_borderRgb[3] = {0, 0, 0};
    int m_selected = 0;
    std::vector<std::string> m_entries;

private:
    void Toggle();
    void InvalidateAround();
};
