#pragma once
// A read-only, scrollable block of text rows with colour codes. Web and navigation links in its
// text become text buttons laid over their words, placed again on every scroll.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/list_box.h"

class UITextButton;

class UITextViewer : public UIListBox {
public:
    UITextViewer();
    ~UITextViewer() override;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void ClearItems() override;

    // Adds the text as rows: b 138 outlined rows of 38 bytes; d set: rows by width; otherwise
    // rows of b bytes (35 for 0), breaking at CR when c is set.
    void SetText(const char* text, int b, int c, int d);
    static void SetLinkParams(UITextButton* button, const std::string& params);

    int m_backRgbViewer[3] = {0, 0, 0};
    std::vector<UITextButton*> m_links;

protected:
    // Clears to the colour key or the background.
    void ClearBack();

private:
    void MakeLinkButtons(const char* text, bool web);
    void PlaceLinks(int h0, int h1);
    void ClickLink(UIWindow* sender, int id);
};
