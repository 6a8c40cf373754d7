#pragma once
// List boxes: rows of one-line text with colour codes, chosen with the mouse or the arrow keys,
// scrolled with a vertical bar and the wheel. The navigation list flags rows and reports single
// clicks; the server list shows a tip balloon per row; the colour list gives every row its own
// colour.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/framework/ui_window.h"

class UIScrollBar;
class UIColorTransBalloonText;

class UIListBox : public UIWindow {
public:
    UIListBox();
    ~UIListBox() override;

    void Resize(int w, int h) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    virtual void CreateAt(int x, int y, int w, int h, int transparent);
    virtual int AddItem(const char* text);
    virtual void ClearItems();
    virtual int UpdateScrollBar();

    // -1 outside the rows.
    int GetRowAt(int x, int y) const;
    int GetTotalTextLength() const;
    // Every row joined without separators.
    std::string GetAllText() const;
    void SetScrollBarPos(int position);
    int Visible() const;

    int m_backRgb[3] = {255, 255, 255};
    std::vector<std::string> m_rows;
    int m_selected = 0;
    int m_firstRow = 0;
    int m_hOffset = 0;
    int m_widest = 0;
    int m_scrolling = 0;
    UIScrollBar* m_vBar = nullptr;
    UIScrollBar* m_hBar = nullptr;
    int m_transparent = 0;
    int m_rowHeight = 16;
    uint8_t m_outlined = 0;
    uint32_t m_selectionColor = 0xFBDFCA;

protected:
    // The colour a row's text starts in; carried is the colour left by the row above.
    virtual uint32_t RowStartColour(int row, uint32_t carried) const;
};

class UIListBoxNavi : public UIListBox {
public:
    void OnLBtnDown(int x, int y) override;
    void OnDraw() override;
    int AddItem(const char* text) override;
    void ClearItems() override;

    void SetBaseIndex(int i) { m_baseIndex = i; }
    int GetBaseIndex() const { return m_baseIndex; }
    void SetItemFlag(int index, int value);
    void ClearItemFlags();
    void SetMarkColor(uint32_t colour);

    uint32_t m_markColor = 0xD2D2D2;
    std::vector<int> m_flags;
    int m_baseIndex = -1;

protected:
    uint32_t RowStartColour(int row, uint32_t carried) const override;
};

class UIServerListBox : public UIListBox {
public:
    ~UIServerListBox() override;
    void OnMouseHover(int x, int y) override;

    // The owner appends one tip right after each row; empty: no tip.
    std::vector<std::string> m_tipTexts;
    UIColorTransBalloonText* m_tipBalloon = nullptr;

private:
    void RemoveTip();
};

struct ListRowEx {
    std::string text;
    uint32_t colour = 0;
};

class UIListBoxEx : public UIWindow {
public:
    UIListBoxEx();
    ~UIListBoxEx() override;

    void Resize(int w, int h) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    virtual void CreateAt(int x, int y, int w, int h, int transparent);
    virtual int AddItem(const char* text, uint32_t colour);
    virtual void ClearItems();
    virtual int UpdateScrollBar();

    // Null for an index that is not a row.
    const ListRowEx* GetItem(int index) const;
    int GetRowAt(int x, int y) const;
    int Visible() const;

    int m_backRgb[3] = {255, 255, 255};
    std::map<int, ListRowEx> m_rows;
    int m_selected = 0;
    int m_firstRow = 0;
    int m_hOffset = 0;
    int m_widest = 0;
    int m_scrolling = 0;
    UIScrollBar* m_vBar = nullptr;
    UIScrollBar* m_hBar = nullptr;
    int m_transparent = 0;
    int m_rowHeight = 16;
    uint32_t m_selectionColor = 0xFBDFCA;
};
