#pragma once
// The two settings windows. The option window sets the music and effect volumes, switches the
// music, the effect sounds and the party-booking presence; the detail-level window sets the
// sprite and texture levels and trilinear filtering (applied when it closes), the skin and five
// display options. Both write straight into the settings they show.

#include <cstdint>

#include "ui/framework/frame_wnd.h"

class UICheckBox;
class UINoneVisibleButton;
class UIScrollBar;
class UIStaticText;
struct WndRectInfo;

class UIOptionWnd : public UIFrameWnd {
public:
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int m_fullHeight = 0;
    WndRectInfo* m_savedInfo = nullptr;
    UIScrollBar* m_bgmScroll = nullptr;
    UIScrollBar* m_effectScroll = nullptr;
    int m_effectVolume = 0;
    int m_bgmVolume = 0;
    UICheckBox* m_effectCheck = nullptr;
    UICheckBox* m_bgmCheck = nullptr;
    UIStaticText* m_bookingLabel = nullptr;

private:
    // Moves a bar by a step or a delta within 0..127; the change really made.
    int Scroll(UIWindow* bar, int delta);
    void Reread();
};

class UIDetailLevelWnd : public UIFrameWnd {
public:
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    // Sets the device levels from the window's and closes it; textures load again only when
    // their scale or the filter changed.
    void ApplyLevels();

    int m_textureLevel = 0;
    int m_spriteLevel = 0;
    int m_trilinear = 0;
    UIScrollBar* m_spriteScroll = nullptr;
    UIScrollBar* m_textureScroll = nullptr;
    WndRectInfo* m_savedInfo = nullptr;
    UICheckBox* m_trilinearCheck = nullptr;
    UICheckBox* m_attackCheck = nullptr;
    UICheckBox* m_skillCheck = nullptr;
    UICheckBox* m_itemCheck = nullptr;
    UICheckBox* m_noCtrlCheck = nullptr;
    UICheckBox* m_battleFieldCheck = nullptr;
    UINoneVisibleButton* m_skinButton = nullptr;

    // What reloads every texture (tests count it).
    static void (*s_reloadTextures)();

private:
    int Scroll(UIWindow* bar, int delta);
    void Reread();
};

// The skin list of window 26 for its owner, placed at (x, y) of the screen.
void OpenSkinList(UIWindow* owner, int x, int y);
// The skin list's answer: index 0 the basic skin, i the skin i - 1. The skin in use changes
// nothing.
void ChooseSkin(int index);
