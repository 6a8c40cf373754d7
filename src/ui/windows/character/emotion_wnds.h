#pragma once
// The emotion list (a paged grid of every emotion the scripts know) and the editor of the ten
// Alt+number emotion shortcuts, which are kept in the settings under "\ShortCutList".

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"

class UISpriteButton;
class UITextButton;
class UIStaticText;
class UIEditCtrl2;
struct WndRectInfo;

class UIEmotionListWnd : public UIFrameWnd {
public:
    static constexpr int kPerPage = 30;
    static constexpr int kCell = 47;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnProcess() override;
    void StoreInfo() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int PageCount() const { return (m_count + kPerPage - 1) / kPerPage; }
    // The page's cell under a window point: the laid-out button that holds it, or -1.
    int CellAt(int x, int y) const;
    void LayOutPage();

    int m_count = 0;
    int m_page = 1;
    int m_hover = -1;
    std::vector<UISpriteButton*> m_buttons;
    UITextButton* m_prev = nullptr;
    UITextButton* m_next = nullptr;
    WndRectInfo* m_savedRect = nullptr;
};

class UIEmotionWnd : public UIFrameWnd {
public:
    static constexpr int kRows = 10;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // Puts a text into a row's field; row -1 is the field with the keyboard focus, if any.
    void SetShortcutText(const char* text, int row);
    // Writes the ten fields to the settings; a non-empty field also becomes the session's text.
    // False when the settings could not be written (a red chat line says so).
    bool SaveShortcuts();

    UIStaticText* m_labels[kRows] = {};
    UIEditCtrl2* m_fields[kRows] = {};
    WndRectInfo* m_savedRect = nullptr;
};

// The settings key the ten shortcut texts are kept under.
std::string EmotionShortcutSettingsKey();
