#pragma once
// The scroll bar child: a position in a range, arrows, track and thumb. Clicks and thumb drags
// become scroll requests (messages 7 to 12) to the parent, which answers how far its content
// really moved. A bar whose maximum position is 0 is invisible and hands the mouse to its
// parent. The three skinned variants change only sizes and pictures.

#include "ui/framework/ui_window.h"

class UIScrollBar : public UIWindow {
public:
    UIScrollBar();
    ~UIScrollBar() override;

    void Resize(int w, int h) override;
    bool IsMouseThrough() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    virtual int GetThumbLength();

    void Setup(int x, int y, int orientation, int length);
    void SetRange(int maxPos, int visible, int total);
    void SetPos(int pos) { m_pos = pos; }
    int GetPos() const { return m_pos; }
    int GetThumbOffset();
    int GetFreeTrack();
    // -1 none, 0 first arrow, 1 track before the thumb, 2 thumb, 3 track after, 4 second arrow.
    int HitTest(int x, int y);

    int m_hoverPart = 0;
    int m_maxPos = 0;
    int m_pos = 0;
    int m_orientation = 1;
    int m_dragX = 0;
    int m_dragY = 0;
    int m_dragSteps = 0;
    int m_total = 0;
    int m_visible = 0;
    int m_arrowLength = 13;
    int m_thickness = 13;
    int m_minThumbRule = 1;

protected:
    int AxisLength() const { return m_orientation != 0 ? m_h : m_w; }
    int Track() const { return AxisLength() - 2 * m_arrowLength; }
};

class UIScrollBar2 : public UIScrollBar {
public:
    UIScrollBar2();
    void OnDraw() override;
};

class UIScrollBar3 : public UIScrollBar {
public:
    UIScrollBar3();
    void OnDraw() override;
};

class UIScrollBar4 : public UIScrollBar {
public:
    UIScrollBar4();
    void OnDraw() override;
    int GetThumbLength() override;

    int m_fixedThumb = 12;
};
