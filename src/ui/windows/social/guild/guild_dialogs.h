#pragma once
// The small boxes around the guild window: the helper shown to a player without a guild, the
// guild tips, the name box that creates a guild or confirms its disbanding, and the reason
// boxes of leaving and of expelling a member.

#include <cstdint>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UIEditCtrl;
class UIStaticText;
class UITextViewer;
struct WndRectInfo;

class UIGuildHelperWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The creation box beside the helper.
    void PlaceCreationBox(UIWindow* box);

    UIBitmapButton* m_button = nullptr;
    WndRectInfo* m_info = nullptr;

private:
    bool m_dragging = false;
};

// Kind 0 creates a guild (window 218), kind 1 confirms disbanding by its name (window 220).
class UICreateGuildWnd : public UIGuildHelperWnd {
public:
    explicit UICreateGuildWnd(int kind) : m_kind(kind) {}
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override {}
    void OnLBtnDown(int, int) override {}
    void OnMouseMove(int, int) override {}
    void OnLBtnUp(int, int) override {}
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int m_kind = 0;
    UIEditCtrl* m_name = nullptr;

private:
    void Confirm();
};

class UIGuildTipWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UITextViewer* m_viewer = nullptr;
};

class UIGuildLeaveReasonDescWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIEditCtrl* m_reason = nullptr;
    UIStaticText* m_prompt = nullptr;

protected:
    virtual int PromptMsg() const { return 523; }
};

class UIGuildBanReasonDescWnd : public UIGuildLeaveReasonDescWnd {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int32_t m_member[3] = {}; // guild id, account id, character id

protected:
    int PromptMsg() const override { return 524; }
};
