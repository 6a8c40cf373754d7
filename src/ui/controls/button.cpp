/*
 * Turns mouse input into button states and clicks. A press takes the mouse capture, moves switch
 * between state 0 (outside), 1 (hover) and 2 (held inside), and a release counts as a click only
 * if the button still holds the capture and the pointer is inside. The click goes to the parent as
 * message 6, or to the current mode when there is no parent. Drawing depends on the state, so
 * changes to it are followed by Invalidate.
 */
#include "ui/controls/button.h"

#include "app/lua_host.h"
#include "platform/win32_defs.h"
#include "session/game_session.h"
#include "ui/controls/control_support.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kHoverNotifyId = 225;
constexpr int kBasicInfoWndId = 0;
constexpr int kButtonsOfBasicWndId = 182;

uint32_t ChipColour(const uint32_t (&rgb)[3]) {
    return RGB(rgb[0], rgb[1], rgb[2]);
}

void ReadChip(int col, int row, uint32_t (&out)[3]) {
    uint8_t r = 0, g = 0, b = 0;
    ColorChipRGB(col, row, r, g, b);
    out[0] = r;
    out[1] = g;
    out[2] = b;
}

} // namespace

UIButton::UIButton() = default;
UIButton::~UIButton() = default;

void UIButton::SetDisabled(int flag) {
    m_disabled = flag ? 1 : 0;
    Invalidate();
}

void UIButton::SetState(int state) {
    m_state = state;
    Invalidate();
}

void UIButton::SetShowEnable(int flag) {
    m_disabled = flag ? 0 : 1;
    Invalidate();
    m_show = flag;
}

void UIButton::OnDraw() {
    static const char* const kPictures[] = {"유저인터페이스\\sml_button_up.bmp",
                                            "유저인터페이스\\sml_button_act.bmp",
                                            "유저인터페이스\\sml_button_down.bmp"};
    if (m_state >= 0 && m_state <= 2)
        DrawBitmap(0, 0, GetUIBitmap(UIPathText(kPictures[m_state])), false);
    TextOutA(0, 0, m_text.c_str(), 0, 0, 12, 0);
}

void UIButton::OnLBtnDown(int, int) {
    if (m_disabled)
        return;
    g_windowMgr.SetCapture(this);
    m_state = 2;
    Invalidate();
}

void UIButton::OnLBtnDblClk(int x, int y) {
    // The second press of a double click counts as an ordinary press. The qualified name selects
    // this class's handler even where a derived class overrides OnLBtnDown.
    UIButton::OnLBtnDown(x, y);
}

void UIButton::TrackState(int x, int y) {
    if (m_disabled)
        return;
    int state = 0;
    // Dragging a held button out of its area gives 0, and coming back gives 2 again, since the
    // capture lasts until the release.
    if (x >= 0 && y >= 0 && x < m_w && y < m_h)
        state = g_windowMgr.GetCapture() == this ? 2 : 1;
    if (state != m_state) {
        m_state = state;
        Invalidate();
    }
    // Sent on every move, not just when the state changes. Testing m_parent first keeps a button
    // without a parent from matching a window that is not open.
    if (m_parent && (m_parent == g_windowMgr.GetWindow(kBasicInfoWndId) ||
                     m_parent == g_windowMgr.GetWindow(kButtonsOfBasicWndId)))
        m_parent->SendMsg(this, 6, kHoverNotifyId, m_state == 1 || m_state == 2 ? 1 : 0, 0, 0);
}

// Frees the capture wherever the pointer is, but returns true only for a release inside. Without
// the capture nothing changes, because the press did not begin here.
bool UIButton::ReleaseCapturedPress(int x, int y) {
    if (g_windowMgr.GetCapture() != this)
        return false;
    const bool inside = x >= 0 && y >= 0 && x < m_w && y < m_h;
    m_state = inside ? 1 : 0;
    Invalidate();
    g_windowMgr.ReleaseCapture();
    return inside;
}

void UIButton::OnMouseMove(int x, int y) {
    TrackState(x, y);
}

void UIButton::OnMouseHover(int x, int y) {
    if (m_parent && (m_id == kClose || m_id == kMinimise)) {
        // A minimise button has a tooltip only when its parent is the window with id 0.
        if (m_id == kMinimise && m_parent->m_id != 0) {
            m_toolTip.clear();
        } else {
            const char* text = nullptr;
            // If the script call fails or yields no text, the tooltip keeps its earlier value.
            if (LuaCall(g_session.m_luaHost, DataScript::GetBeHaviorOfWindow, "d>s", m_parent->m_id,
                        &text) &&
                text)
                m_toolTip = text;
        }
    }
    if (m_disabled)
        return;
    OnMouseMove(x, y);
    ShowTooltipAt(this, m_toolTip, 0, -20);
}

void UIButton::OnSetCursor(int x, int y) {
    if (m_disabled)
        UIWindow::OnSetCursor(x, y);
    else
        SetModeCursor(2);
}

void UIButton::OnLBtnUp(int x, int y) {
    if (m_disabled || g_windowMgr.GetCapture() != this)
        return;
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) {
        m_state = 0;
    } else {
        m_state = 1;
        if (!m_parent) {
            SendModeMsg(0, m_id, m_userValue);
        } else if (g_windowMgr.GetWndOption(3, m_parent->m_id)) {
            // The edit texts are recorded before the parent handles the click, so the handler runs
            // with them already stored.
            if ((m_id == 138 || m_id == 275) && m_parent->IsFrameWnd())
                static_cast<UIFrameWnd*>(m_parent)->RecordEditTexts();
            // The button is still used after this call, for the redraw and the release of the
            // capture, so the parent's handler must not delete it.
            m_parent->SendMsg(this, 6, m_id, m_userValue, 0, 0);
        }
    }
    Invalidate();
    g_windowMgr.ReleaseCapture();
}

void UINoneVisibleButton::OnDraw() {
    ClearDC(0xFFFF00FFu);
}

UIColorButton::UIColorButton() {
    // These two colours are read once, at construction; the frame colour is read again at each
    // drawing.
    ReadChip(6, 2, m_highlightRgb);
    ReadChip(18, 2, m_faceRgb);
}

void UIColorButton::OnDraw() {
    const int tw = GetTextWidth(m_text.c_str(), 0, 0, 12, false);
    const int cx = (m_w - tw) / 2, cy = (m_h - 12) / 2;
    ClearDC(ColorChipColorRef(22, 2));
    DrawBox(1, 1, m_w - 2, m_h - 2, ChipColour(m_state == 0 ? m_faceRgb : m_highlightRgb));
    const char* text = m_text.c_str();
    // White text one pixel down and right forms the shadow under the black text. In state 2 both
    // move by one more pixel, which makes the button look pushed in.
    if (m_state == 0 || m_state == 1) {
        TextOutA(cx + 1, cy + 1, text, 0, 0, 12, 0xFFFFFF);
        TextOutA(cx, cy, text, 0, 0, 12, 0);
    } else if (m_state == 2) {
        TextOutA(cx + 2, cy + 2, text, 0, 0, 12, 0xFFFFFF);
        TextOutA(cx + 1, cy + 1, text, 0, 0, 12, 0);
    }
}
