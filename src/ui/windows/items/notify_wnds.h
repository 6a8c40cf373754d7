#pragma once
// The notice icons of the lower right corner: a base or job level up, a quest notice and a quest
// call. Each is one button; pressing it opens the window the notice leads to.

#include <cstdint>

#include "ui/framework/frame_wnd.h"

class UINotifyIconWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

protected:
    // The picture stem under the UI folder and whether one picture serves every state.
    virtual const char* PictureStem() const = 0;
    virtual bool OnePicture() const { return false; }
    // What the press opens.
    virtual void Open() = 0;
};

class UINotifyLevelUpWnd : public UINotifyIconWnd {
protected:
    const char* PictureStem() const override;
    void Open() override;
};

class UINotifyJobLevelUpWnd : public UINotifyIconWnd {
protected:
    const char* PictureStem() const override;
    void Open() override;
};

class UINotifyQuestWnd : public UINotifyIconWnd {
protected:
    const char* PictureStem() const override;
    void Open() override;
};

class UInQuest_CallWnd : public UINotifyIconWnd {
protected:
    const char* PictureStem() const override;
    bool OnePicture() const override { return true; }
    void Open() override;
};
