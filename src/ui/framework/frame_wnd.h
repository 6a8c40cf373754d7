#pragma once
// The top-level game window: dragging with fade and snap, Enter and Escape as commands, the
// standard window parts from the skin's bitmaps, and the replay records of its events.

#include <cstdint>
#include <string>

#include "ui/framework/ui_window.h"

class ItemInfo;
class UIBitmapButton;

class UIFrameWnd : public UIWindow {
public:
    UIFrameWnd();
    ~UIFrameWnd() override;

    bool IsFrameWnd() override;
    void Move(int x, int y) override;
    void SaveOrgPos() override;
    void MoveDelta(int dx, int dy) override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void SnapToEdges() override;
    // Moves the whole window just inside the screen when its place puts part of it past an
    // edge; a window larger than the screen keeps its top left corner on it.
    void KeepOnScreen();
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    std::vector<uint8_t> GetStateData() override;
    int GetWndType() override;

    // ---- the standard window parts ----
    int DrawTitleBar(bool showBaseIcon, const char* title, int width);
    void DrawBody(int top, int width, const char* bitmapName);
    int DrawButtonBar(int variant, int width, int rows);
    void DrawSysBox(int x, int y, int w, int h);
    UIBitmapButton* MakeBaseButton();
    UIBitmapButton* MakeCloseButton(const char* toolTip, int width);
    UIBitmapButton* MakeMiniButton(const char* toolTip, int width);
    void DrawItemBitmap(int x, int y, const char* itemIdText, bool identified);
    // The icon and, unless it is 0, the amount beside it: one black text in the compact form,
    // else black digits outlined in white.
    void DrawItemIconWithCount(int x, int y, const ItemInfo& item, bool forceIdentified,
                               bool compact);
    void DrawItemWinMid(int x, int y);
    int DrawItemName(int x, int y, const ItemInfo& item, uint32_t colour, int flag);
    void DrawCharSprite(int job, int character, int garment, int x, int y, bool asQuad, int action,
                        int frame);
    void DrawTriangle(int x0, int y0, int x1, int y1, int x2, int y2, uint32_t colour);
    void DrawPriceText(int amount, const char* text, int x, int y);
    // Cells of code page 949: single-byte 1, double-byte 2; true when below the limit.
    static bool CheckTextWidth(const char* text, int limit);

    // ---- replay records ----
    void RecordReplayMsg(intptr_t a, intptr_t b, intptr_t c, intptr_t d);
    void RecordEditTexts();
    // The second text record of the replay's table; nothing of the program writes one.
    void RecordReplayText2(int a, int b, const char* text);
    // The body of a 902 record after its window id; false when it is refused.
    bool RestoreEditTexts(const uint8_t* body, size_t size);

    int m_dragMouseX = 0;
    int m_dragMouseY = 0;
    int m_orgX = 0;
    int m_orgY = 0;
    int m_confirmCode = 137;
    int m_cancelCode = 137;
};

// A UI bitmap by its path under the UI folder (the skin's copy first); null when it does not
// load. The folder prefix is given in UTF-8.
class CBitmapRes;
CBitmapRes* LoadUIBitmap(const char* utf8PathInUIFolder);

// Writes a replay user-interface record: 2222, kind, total size, window id, then the body.
void WriteUIRecord(int kind, int windowId, const uint8_t* body, size_t size, int timingMark);
