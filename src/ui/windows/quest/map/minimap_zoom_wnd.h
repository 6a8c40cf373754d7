#pragma once
// The button strip beside the minimap: zoom in and out, the town-information icons on and off,
// the world map open or closed, and one icon per town-information entry of the current map,
// which the game mode's minimap places and a click on which starts guidance to that spot.

#include <cstdint>
#include <map>

#include "ui/framework/ui_window.h"

class UIBitmapButton;

class UIMinimapZoomWnd : public UIWindow {
public:
    UIMinimapZoomWnd();
    ~UIMinimapZoomWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    // A click on the strip itself neither drags it nor takes the focus.
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // Town-information entry index -> its icon (a child of this window).
    std::map<int, UIBitmapButton*> m_icons;

private:
    void ZoomIn(intptr_t, intptr_t, intptr_t);
    void ZoomOut(intptr_t, intptr_t, intptr_t);
    void ToggleIcons(intptr_t, intptr_t, intptr_t);
    void PlaceIcon(intptr_t index, intptr_t x, intptr_t y);
    void ToggleWorldMap(intptr_t, intptr_t, intptr_t);
    void HideIcon(intptr_t index, intptr_t, intptr_t);
    void GuideToEntry(int index);

    struct CommandRow {
        int code;
        void (UIMinimapZoomWnd::*run)(intptr_t b, intptr_t c, intptr_t d);
    };
    static const CommandRow kCommands[];
};
