/*
 * Draws a named picture as m_state tells and, as a slot, reports clicks to the parent by messages
 * 13 and 6. The parent can answer with message 13, which sets the state.
 */
#include "ui/controls/static_bitmap.h"

#include "files/bitmap_res.h"
#include "ui/controls/control_support.h"
#include "ui/framework/control_ids.h"

namespace {

constexpr int kRightClickValue = 180;

} // namespace

UIStaticBitmap::UIStaticBitmap() = default;
UIStaticBitmap::~UIStaticBitmap() = default;

void UIStaticBitmap::SetBitmapName(const char* name) {
    m_bitmapName = name ? name : "";
    if (CBitmapRes* picture = GetSizingBitmap(m_bitmapName)) {
        m_w = picture->m_width;
        m_h = picture->m_height;
    }
}

void UIStaticBitmap::OnDraw() {
    if (m_bitmapName.empty())
        return;
    // States other than 0 and 1 leave the surface untouched.
    if (m_state == 0)
        DrawBitmap(0, 0, GetUIBitmap(m_bitmapName), false);
    else if (m_state == 1)
        ClearDC(0xFFFF00FFu);
}

void UIStaticBitmap::OnLBtnDown(int, int) {}
void UIStaticBitmap::OnMouseMove(int, int) {}
void UIStaticBitmap::OnLBtnUp(int, int) {}

UISlotBitmap::UISlotBitmap(int slot) : m_slot(slot) {}

void UISlotBitmap::OnLBtnDown(int, int) {
    if (!m_parent)
        return;
    // Message 13 goes first, so the parent knows the slot when the click itself arrives as message
    // 6.
    m_parent->SendMsg(this, 13, m_slot, 0, 0, 0);
    m_parent->SendMsg(this, 6, m_id, 0, 0, 0);
}

void UISlotBitmap::OnLBtnDblClk(int, int) {
    // No slot number goes along, so the parent must have it from an earlier press.
    if (m_parent)
        m_parent->SendMsg(this, 6, kOk, 0, 0, 0);
}

void UISlotBitmap::OnRBtnDown(int, int) {
    if (!m_parent)
        return;
    m_parent->SendMsg(this, 13, m_slot, 0, 0, 0);
    m_parent->SendMsg(this, 6, m_id, kRightClickValue, 0, 0);
}

intptr_t UISlotBitmap::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    // Incoming, 13 carries a state, not a slot number. Apart from 0 and 1, other messages end
    // here.
    if (message == 13) {
        m_state = int(a);
        return 0;
    }
    if (message == 0 || message == 1)
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    return 0;
}
