/*
 * Draws buttons from named pictures and, in the second class, passes clicks and drops on to the
 * parent window. SetBitmapName fills one name per state, and OnDraw picks among them by the state
 * that the base button keeps while the mouse moves and presses.
 */
#include "ui/controls/bitmap_button.h"

#include <algorithm>

#include "files/bitmap_res.h"
#include "ui/controls/control_support.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

UIBitmapButton::UIBitmapButton() = default;
UIBitmapButton::~UIBitmapButton() = default;

void UIBitmapButton::SetBitmapName(const char* name, int kind) {
    if (!name)
        return;
    CBitmapRes* picture = GetSizingBitmap(name);
    if (!picture)
        return;
    m_widest = std::max(m_widest, int(picture->m_width));
    m_tallest = std::max(m_tallest, int(picture->m_height));
    // The order matches kind. A kind outside 0 to 3 stores no name, though the picture has already
    // counted towards the largest size.
    std::string* slots[] = {&m_normalName, &m_hoverName, &m_pressedName, &m_disabledName};
    if (kind >= 0 && kind <= 3)
        *slots[kind] = name;
}

void UIBitmapButton::OnDraw() {
    const std::string* name = nullptr;
    // A disabled button without a picture of its own falls through to the picture of its state.
    if (m_disabled && !m_disabledName.empty())
        name = &m_disabledName;
    else if (m_state == 0)
        name = &m_normalName;
    else if (m_state == 1)
        name = &m_hoverName;
    else if (m_state == 2)
        name = &m_pressedName;
    if (name)
        DrawBitmap(0, 0, GetUIBitmap(*name), false);
}

namespace {

constexpr int kExchangeWndId = 31;

} // namespace

intptr_t UIBitmapButton2::DragAndDrop(int x, int y, void* dragInfo) {
    if (g_windowMgr.GetWindow(kExchangeWndId) || !m_parent)
        return UIWindow::DragAndDrop(x, y, dragInfo);
    return m_parent->DragAndDrop(x, y, dragInfo);
}

void UIBitmapButton2::Release(int x, int y, int message) {
    // The release comes first in the test because it must free the capture even when there is no
    // parent to tell.
    if (ReleaseCapturedPress(x, y) && m_parent)
        m_parent->SendMsg(this, message, m_id, 0, 0, 0);
}

void UIBitmapButton2::OnLBtnUp(int x, int y) {
    Release(x, y, 100);
}

void UIBitmapButton2::OnRBtnDown(int, int) {
    if (m_parent)
        m_parent->SendMsg(this, 101, m_id, 0, 0, 0);
}

void UIBitmapButton2::OnRBtnUp(int x, int y) {
    Release(x, y, 101);
}
