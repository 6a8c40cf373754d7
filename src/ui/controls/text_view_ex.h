#pragma once
// A text viewer for rich text: plain words and tagged runs, each its own element control with
// its colour, picture or link, laid out in rows of 21 pixels.

#include <string>
#include <vector>

#include "ui/controls/text_viewer.h"

class UIString;

class UITextViewEX : public UITextViewer {
public:
    ~UITextViewEX() override;

    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void CreateAt(int x, int y, int w, int h, int transparent) override;
    int UpdateScrollBar() override;

    void ParseRichText(const std::string& text);
    void LayoutRows();
    // Elements [first, last) of the element list as one row.
    void AddRow(size_t first, size_t last);

    std::vector<UIString*> m_elements;
    std::vector<std::vector<UIString*>> m_richRows;

private:
    void SetRichText(const char* text);
    void AddElement(const std::string& text, int glue);
    // The words of a plain stretch; the first element takes glue.
    void AddWords(const std::string& stretch, int glue);
};
