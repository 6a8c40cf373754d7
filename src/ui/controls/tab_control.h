/*
 * Holds the state of the tab strip: its look, its selection, a drag point and three vectors with
 * one entry per tab. Whatever adds or removes a tab must change all three vectors together and
 * then call FitSize, directly or through UpdateTabLengths, since offsets and window size come from
 * the stored lengths.
 */
#pragma once
// A strip of text tabs drawn with thin frames: along the top or bottom, or stacked at the left
// or right. Tabs overlap by one pixel; a double click may edit the selected caption in place.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/ui_window.h"

class UIEditCtrl2;

class UITabControl : public UIWindow {
public:
    ~UITabControl() override;
    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // A colour of 0 keeps its default.
    void Init(int style, int thickness, int margin, int equalLengths, int noFill, int editable,
              uint32_t selectedFill, uint32_t otherFill, uint32_t selectedFrame,
              uint32_t otherFrame, uint32_t selectedText, uint32_t otherText);
    void AddTab(const char* caption);
    void RemoveTab(int index);
    void ClearTabs();
    void SelectTab(int index);
    int GetTabCount() const { return int(m_captions.size()); }
    int TabOffset(int n) const;
    int TabAt(int x, int y) const;
    void UpdateTabLengths();
    void FitSize();
    void HideCaptionEdit();

    int m_selected = -1;
    // Where the strip sits beside its page: 0 left, 1 top, 2 right, any other value bottom.
    int m_style = 1;
    // Size across the strip; the window is one pixel more, so 17 gives 18.
    int m_thickness = 17;
    int m_margin = 0;
    uint8_t m_equalLengths = 0;
    uint32_t m_selectedFill = 0xFFFFFF;
    uint32_t m_otherFill = 0xFFFFFF;
    uint32_t m_selectedFrame = RGB(195, 195, 195);
    uint32_t m_otherFrame = RGB(195, 195, 195);
    uint32_t m_selectedText = 0;
    uint32_t m_otherText = 0;
    uint8_t m_editable = 0;
    uint8_t m_noFill = 0;
    int m_dragX = 0;
    int m_dragY = 0;
    std::vector<std::string> m_captions;
    std::vector<uint32_t> m_tabFills;
    // Length along the strip with the margin included, before the one-pixel overlap is taken off.
    std::vector<int> m_tabLengths;
    // Created once by Init and added as a child; stays null if the allocation fails, so its users
    // check it.
    UIEditCtrl2* m_captionEdit = nullptr;

private:
    bool Vertical() const { return m_style == 0 || m_style == 2; }
    int MeasuredLength(const std::string& caption) const;
    void FillTab(int index, int x, int y, int w, int h, uint32_t stateColour);
    void FrameTab(int x, int y, int w, int h, uint32_t colour);
    void DrawTab(int index);
    void CommitCaption(UIWindow* sender, intptr_t a);
};
