#pragma once
// Balloons over a translucent box that the window manager draws behind them: lines in their own
// colours with a shadow and a rounded frame, a colour-coded one-line form, and label and value
// pairs in two columns.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/balloon_text.h"

class UITransBalloonText : public UIBalloonText {
public:
    UITransBalloonText();
    ~UITransBalloonText() override;

    void Resize(int w, int h) override;
    void Move(int x, int y) override;
    bool GetTransBoxInfo(TransBoxInfo* box) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;

    // Word-wraps the text into lines of at most bytesPerLine bytes; 0 for an empty text.
    int SetText(const char* text, int bytesPerLine);
    void AddLine(const char* text);
    void SetColoredText(const char* text, uint32_t colour);
    void AddColoredText(const char* text, uint32_t colour);
    // index -1: the last line. An empty line stays empty.
    void SetLineText(const char* text, int index);
    void SetFontHeight(int h);
    void SetBackColor(uint32_t argb) { m_box.color = argb; }
    void Relayout();
    // The font kind of the face: 0, or one of the nine special faces.
    int FontKind() const;

    int16_t m_fontFace = 0;
    TransBoxInfo m_box;
    std::vector<uint32_t> m_lineColors;
    uint32_t m_frameColor = 0x5C5C5C;
};

class UIColorTransBalloonText : public UITransBalloonText {
public:
    void OnDraw() override;
};

class UICharInfoBalloonText : public UITransBalloonText {
public:
    void OnDraw() override;
};

// Font kind of a sign's or balloon's font face: 1-9 are the nine special faces, others 0.
int FontKindOfFace(int face);
