#pragma once
// The base of every window and control: a node of the window tree with its own drawing surface,
// the 41 virtual operations every window may change, and the drawing and text operations that
// windows use on their surfaces.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32_defs.h"
#include "ui/framework/control_ids.h"

class CBitmapRes;
class CDCBitmap;
class CSprRes;
struct ActLayer;
struct RenderQuad;
struct SprFrame;
struct SprPalette;

// What a window's translucent box record holds: x, y, width, height, a spare value, an ARGB
// colour and a second spare value.
struct TransBoxInfo {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int reserved = 0;
    uint32_t color = 0;
    int reserved2 = 0;
};

class UIWindow {
public:
    UIWindow();
    UIWindow(const UIWindow&) = delete;
    UIWindow& operator=(const UIWindow&) = delete;

    // ---- virtual operations, in slot order ----
    virtual ~UIWindow();
    virtual void Resize(int w, int h);
    virtual bool IsFrameWnd();
    virtual bool IsPlayerInfoWnd();
    virtual void Move(int x, int y);
    virtual bool CanGetFocus();
    virtual bool GetTransBoxInfo(TransBoxInfo* box);
    virtual bool IsMouseThrough();
    virtual bool CanHitTest();
    virtual intptr_t DragAndDrop(int x, int y, void* dragInfo);
    virtual void StoreInfo();
    virtual void SaveOrgPos();
    virtual void MoveDelta(int dx, int dy);
    virtual void SetShow(int flag);
    virtual void OnCreate(int w, int h);
    virtual void ReleaseHook();
    virtual void OnProcess();
    virtual void OnDraw();
    // An empty slot of the interface: no window overrides it and nothing calls it.
    virtual void SpareHook();
    virtual void OnSize(int w, int h);
    virtual void OnSetFocus();
    virtual void OnKillFocus();
    virtual void OnLBtnDown(int x, int y);
    virtual void OnLBtnDblClk(int x, int y);
    virtual void OnMouseMove(int x, int y);
    virtual void OnMouseHover(int x, int y);
    virtual void OnSetCursor(int x, int y);
    virtual void OnLBtnUp(int x, int y);
    virtual void OnRBtnDown(int x, int y);
    virtual void OnRBtnUp(int x, int y);
    virtual void OnRBtnDblClk(int x, int y);
    virtual void OnWheel(int delta);
    virtual void SnapToEdges();
    virtual intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d);
    virtual void Invalidate();
    virtual void OnInvalidateTree();
    virtual uint32_t GetTransparency();
    virtual bool GetTransBoxInfo2(void* record);
    virtual void DrawTransBox();
    virtual std::vector<uint8_t> GetStateData();
    virtual int GetWndType();

    // ---- the tree ----
    void Create(int w, int h);
    void AddChild(UIWindow* child);
    // Deletes the child; a window that is not a child is left alone.
    void RemoveChild(UIWindow* child);
    void DeleteChildren();
    UIWindow* GetRoot();
    bool IsDescendantOf(const UIWindow* window) const;
    // Adds the positions of this window and of its ancestors.
    void GetGlobalCoor(int& x, int& y) const;
    // (x, y) in the parent's coordinates; the deepest shown window that takes hits.
    UIWindow* HitTest(int x, int y);
    UIWindow* GetNextFocusChild(UIWindow* child);
    UIWindow* GetPrevFocusChild(UIWindow* child);
    void InvalidateTree();
    void DrawTree(bool parentRedrawn);
    void FlushSpriteQuads();
    void QueueSpriteQuad(int x, int y, const CSprRes* sprite, const SprFrame* image,
                         const ActLayer& layer, float scale, uint32_t colour,
                         const SprPalette* palette);
    // A sprite frame drawn into the surface from the renderer's sprite atlas (added when
    // missing). (x, y) is the point the layer's own offset counts from; scale applies to both
    // the offset and the size. False when nothing could be drawn.
    bool DrawSpriteLayer(int x, int y, const SprFrame* image, const ActLayer& layer,
                         const SprPalette* palette, float scale);
    // Releasing the surface and children of a live window, and the own-tree test: nothing of the
    // program asks for either; windows go with their deletion.
    void ReleaseSurface();
    bool IsInTree(const UIWindow* window) const;
    void ResetStateTree();
    // Alpha fading: the target and the moment it was set.
    void SetTargetAlpha(uint32_t alpha, uint32_t now);

    // ---- filling and frames (colours are COLORREF, fills with alpha in the top byte) ----
    void ClearDC(uint32_t colour);
    void ClearDCRect(const RECT& rect, uint32_t colour);
    void DrawBox(int x, int y, int w, int h, uint32_t colour);
    void DrawFrame(int x, int y, int w, int h, uint32_t colour);
    void DrawRoundFrame(int x, int y, int w, int h, uint32_t colour);
    void FillRoundBox(int x, int y, int w, int h, uint32_t colour);
    void DrawBitmap(int x, int y, CBitmapRes* bitmap, bool useKey);
    void DrawGrayBitmap(int kind, int x, int y, CBitmapRes* bitmap, bool useKey, bool rebuild);

    // ---- text output (len 0: the whole zero-terminated text) ----
    void TextOutA(int x, int y, const char* text, size_t len, int kind, int height,
                  uint32_t colour);
    void TextOutRight(int x, int y, const char* text, size_t len, int kind, int height,
                      uint32_t colour);
    void TextOutWithShadow(int x, int y, const char* text, size_t len, uint32_t colour,
                           uint32_t shadow, int kind, int height);
    void TextOutWithOutline(int x, int y, const char* text, size_t len, uint32_t colour,
                            uint32_t outline, int kind, int height, bool bold);
    void TextOutBold(int x, int y, const char* text, uint32_t colour, uint32_t second, size_t len,
                     int kind, int height);
    // A drawing no window uses, beside TextOutWithOutline.
    void TextOutOutlinedShifted(int x, int y, const char* text, size_t len, uint32_t colour,
                                uint32_t outline, int kind, int height, bool bold);
    void TextOutColorCoded(int x, int y, const char* text, size_t len, uint32_t& colour, int kind,
                           int height);
    // Colour-coded and outlined at once: no window uses it.
    void TextOutColorCodedOutlined(int x, int y, const char* text, size_t len, uint32_t& colour,
                                   uint32_t outline, int kind, int height, bool bold);
    // Colour-coded and laid out leftwards: no window uses it.
    void TextOutColorCodedRTL(int x, int y, const char* text, size_t len, uint32_t& colour,
                              int kind, int height);
    void TextOutVertical(int x, int y, const char* text, size_t len, int kind, int height,
                         uint32_t colour);
    // Text made of runs (their end offsets, in order); the run starting at highlightStart is in
    // highlight, the others in colour, all with a light shadow. Text wider than width wraps by
    // whole characters of the current code page over two lines starting half a line higher, the
    // second ending in "..." when the rest does not fit.
    void DrawTextRuns(int x, int y, int width, const std::vector<size_t>& runEnds,
                      const std::string& text, size_t highlightStart, uint32_t highlight,
                      uint32_t colour, int lineHeight);

    // ---- measuring ----
    static int GetTextWidth(const char* text, size_t len, int kind, int height, bool bold);
    static int GetTextHeight(const char* text, size_t len, int kind, int height, bool bold);
    // Both of the above from one measure.
    static SIZE GetTextSize(const char* text, size_t len, int kind, int height, bool bold);
    static int GetVerticalTextHeight(const char* text, size_t len, int kind, int height, bool bold);
    static int GetColorCodedTextWidth(const char* text, size_t len, int kind, int height,
                                      bool bold);

    // ---- colour codes, tags and lines ----
    static const char* ParseColorCode(const char* text, uint32_t& colour);
    static const char* FindColorCode(const char* begin, const char* end);
    static std::string StripColorCode(const char* text);
    // StripColorCode into `out`, whose storage is kept.
    static void StripColorCodeInto(const char* text, std::string& out);
    static std::string RemoveInfoTags(const char* text);
    static std::string StripUrlTags(const char* text);
    static std::string StripNaviTags(const char* text);
    static const char* EllipsizeText(const char* text, int maxWidth, int kind, int height,
                                     bool bold);
    static void SplitTextByWidth(const char* text, std::vector<std::string>& lines, int maxWidth);
    static void SplitTextByWidthEx(const char* text, std::vector<std::string>& lines,
                                   std::vector<bool>& hardBreaks, int maxWidth);

    // ---- fields, in the order every window has them ----
    UIWindow* m_parent = nullptr;
    int m_w = 0;
    int m_h = 0;
    int m_x = 0;
    int m_y = 0;
    std::unique_ptr<CDCBitmap> m_dc;
    int m_show = 1;
    int m_id = kUnnamedWindowId;
    int m_state = 0;
    int m_age = 0; // frames a balloon has existed
    uint32_t m_targetAlpha = 255;
    uint32_t m_fadeStart = 0;
    uint32_t m_alpha = 255;
    std::list<UIWindow*> m_children;
    int m_isDirty = 1;
    std::vector<RenderQuad*> m_spriteQuads;
};

// Coordinates laid out for 640 x 480 on the renderer's screen.
int ScaleScreenX(int v);
int ScaleScreenY(int v);
