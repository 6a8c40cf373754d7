#pragma once
// The shared drop-down window (window id 26): one drop-down list that passes the choice to the
// window that opened it.

#include "ui/framework/frame_wnd.h"

class UIComboBox;

class UIComboBoxWnd : public UIFrameWnd {
public:
    ~UIComboBoxWnd() override;
    void Resize(int w, int h) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // A null control leaves the owner as it is; ClearOwner forgets a control that goes away.
    void SetOwner(UIWindow* owner) {
        if (owner)
            m_owner = owner;
    }
    void ClearOwner() { m_owner = nullptr; }
    UIWindow* GetOwner() const { return m_owner; }

    UIComboBox* m_list = nullptr;
    UIWindow* m_owner = nullptr;
};

inline constexpr int kComboBoxWndId = 26;
