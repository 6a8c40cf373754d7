#pragma once
// The illustration window (id 78): an NPC picture or a card picture, bare or below a title bar
// with a close button.

#include <string>

#include "ui/framework/frame_wnd.h"

class CBitmapRes;

class UIIllustWnd : public UIFrameWnd {
public:
    ~UIIllustWnd() override;

    // 78: a = the picture name; 34: a = -1 bare, -2 title bar, else the close button.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void OnDraw() override;
    bool CanHitTest() override;
    void OnMouseMove(int x, int y) override;
    void ReleaseHook() override;

    // A name from an NPC message: one file name, nothing that climbs out of the folders.
    static bool IsSafePictureName(const char* name);

    int m_hasTitle = 0;
    int m_movable = 0;
    std::string m_path;

private:
    CBitmapRes* Picture() const;
    void ReleasePicture();
};
