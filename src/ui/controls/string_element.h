#pragma once
// One element of a rich text: a run of text in its own colour, optionally after an item picture,
// optionally a link to the monster display window or, through its picture, the item description.

#include <cstdint>
#include <string>

#include "ui/framework/ui_window.h"

class UIString : public UIWindow {
public:
    ~UIString() override;

    void OnDraw() override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    // "\n" alone makes a 5 x 5 line break; anything else is a tagged run or plain text.
    virtual void SetContent(int w, int h, const char* text);

    // Reads "<name=value ...>text": the text, colour, picture, link, font and size.
    void ParseTag(const std::string& s);
    std::string GetText() const { return m_text; }
    std::string GetPicture() const { return m_picture; }
    bool IsLineBreak() const { return m_text == "\n"; }

    int m_reserved = 0;
    int m_glue = 1;
    std::string m_link;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    int m_size = 0;
    std::string m_picture;
    std::string m_font;
    std::string m_text;
};
