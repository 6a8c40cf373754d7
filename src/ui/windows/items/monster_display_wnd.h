#pragma once
// The standing sprite of an NPC or monster that a link in a text names.

#include <cstdint>
#include <string>

#include "ui/framework/frame_wnd.h"

class UIMonsterDisplayWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // A link's name becomes a file name: only [A-Za-z0-9_] names are taken.
    static bool IsSpriteName(const std::string& name);

    std::string m_spriteName;

private:
    void DrawSprite();
};
