/*
 * Defines the mouse handling of the replay windows' own button and list, and the factory that
 * builds their picture buttons. Both controls report to their parent by message; the button falls
 * back to the current mode when it has no parent.
 */
#include "replay/windows/replay_controls.h"

#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "ui/controls/control_support.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kPressed = 2;
constexpr int kReleasedOver = 35;

} // namespace

void UIReplayButton::OnLBtnUp(int x, int y) {
    if (m_disabled || g_windowMgr.GetCapture() != this)
        return;
    if (x >= 0 && y >= 0 && x < m_w && y < m_h) {
        m_state = kPressed;
        if (m_parent) {
            m_parent->SendMsg(this, kWndMsgCommand, m_id, m_userValue, 0, 0);
            m_parent->SendMsg(this, kReleasedOver, 0, 0, 0, 0);
        } else if (CMode* mode = g_modeMgr.GetCurMode()) {
            mode->SendMsg(0, m_id, m_userValue, 0, 0);
        }
    } else {
        m_state = 0;
    }
    // The button is still used after the parent's handlers return, so they must not destroy it.
    Invalidate();
    g_windowMgr.ReleaseCapture();
}

void UIReplayListBox::OnLBtnDown(int x, int y) {
    // The base class handles the click first, so the parent is told afterwards.
    UIListBox::OnLBtnDown(x, y);
    if (m_parent)
        m_parent->SendMsg(this, kWndMsgSelectionChanged, 0, 0, 0, 0);
}

UIBitmapButton* MakeReplayButton(UIWindow* parent, const char* name, int code, bool replayButton) {
    UIBitmapButton* button =
        replayButton ? new (std::nothrow) UIReplayButton() : new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    const std::string stem = UIPathText("유저인터페이스\\replay_interface\\") + name;
    button->SetBitmapName((stem + "a.bmp").c_str(), 0);
    button->SetBitmapName((stem + "a.bmp").c_str(), 1);
    button->SetBitmapName((stem + "b.bmp").c_str(), 2);
    // The size comes from the pictures, so they have to be set first.
    button->Create(button->m_widest, button->m_tallest);
    button->Move(kReplayAwayX, kReplayAwayY);
    button->m_id = code;
    parent->AddChild(button);
    return button;
}
