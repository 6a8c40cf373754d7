#pragma once
// The multi-line edit control: the text wrapped into lines with hard breaks kept, a vertical
// scroll bar, and caret keys that move by lines. It handles its keys itself and passes to the
// language buffer only those it wants.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/edit_ctrl.h"

class UIScrollBar3;

class UIEditCtrl3 : public UIEditCtrl2 {
public:
    UIEditCtrl3();
    ~UIEditCtrl3() override;

    void Resize(int w, int h) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void DrawText() override;
    void ApplyLimit() override;
    virtual void UpdateScrollBar();

    UIScrollBar3* m_scrollBar = nullptr;
    int m_barShown = 0;
    int m_lineHeight = 14;
    int m_lineCount = 0;
    int m_caretLineLength = 0;
    int m_caretColumn = 0;
    int m_restOfLine = 0;
    int m_caretX = 0;
    int m_verticalMove = 0;
    int m_caretAfterMove = 0;
    int m_firstLine = 0;
    uint8_t m_scrolledByBar = 0;
    uint8_t m_movedUp = 0;
    uint8_t m_movedDown = 0;
    std::optional<std::string> m_prevLine;
    std::optional<std::string> m_nextLine;
    std::vector<std::string> m_lines;
    std::vector<bool> m_hardBreaks;
    uint8_t m_stayAtLineEnd = 0;
    uint8_t m_submitOnEnter = 0;
    // The line the caret was last shown on.
    int m_caretLine = 0;

private:
    int Visible() const { return m_lineHeight > 0 ? m_h / m_lineHeight : 0; }
    void OnKeyDown(int key, intptr_t keyData);
    void MoveUp();
    void MoveDown();
    // Bytes of a line whose width comes nearest the caret's x.
    int BytesUnderCaretX(const std::string& line) const;
    bool LineEndsWithBreak(int line) const;
    // The caret stands just before its line's closing CR LF.
    bool CaretBeforeLineBreak() const;
    void DrawLineSelection(int x, int y, int w);
    void FollowCaret(int s);
};
