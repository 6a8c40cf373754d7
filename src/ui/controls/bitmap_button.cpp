#include "ui/controls/bitmap_button.h"

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "ui/framework/ui_path.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

CBitmapRes* LoadButtonBitmap(const std::string& path) {
    if (path.empty())
        return nullptr;
    return dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(ResolveUIPath(path.c_str())));
}

} // namespace

UIBitmapButton::UIBitmapButton() = default;
UIBitmapButton::~UIBitmapButton() = default;

void UIBitmapButton::SetBitmapName(const char* path, int state) {
    if (state < 0 || state > 2)
        return;
    m_bitmapNames[state] = path ? path : "";
    if (state == 0)
        if (CBitmapRes* bitmap = LoadButtonBitmap(m_bitmapNames[0])) {
            m_bitmapWidth = bitmap->m_width;
            m_bitmapHeight = bitmap->m_height;
        }
    Invalidate();
}

void UIBitmapButton::OnDraw() {
    const int state = m_state >= 0 && m_state <= 2 ? m_state : 0;
    CBitmapRes* bitmap = LoadButtonBitmap(m_bitmapNames[state]);
    if (!bitmap)
        bitmap = LoadButtonBitmap(m_bitmapNames[0]);
    ClearDC(0xFFFF00FFu);
    DrawBitmap(0, 0, bitmap, true);
}

void UIBitmapButton::OnLBtnDown(int, int) {
    g_windowMgr.SetCapture(this);
    m_state = 2;
    Invalidate();
}

void UIBitmapButton::OnLBtnUp(int x, int y) {
    if (g_windowMgr.GetCapture() == this)
        g_windowMgr.ReleaseCapture();
    const bool inside = x >= 0 && y >= 0 && x < m_w && y < m_h;
    m_state = inside ? 1 : 0;
    Invalidate();
    if (inside && m_parent)
        m_parent->SendMsg(this, 6, m_id, m_extra, 0, 0);
}

void UIBitmapButton::OnMouseMove(int x, int y) {
    const bool inside = x >= 0 && y >= 0 && x < m_w && y < m_h;
    const int state = g_windowMgr.GetCapture() == this ? (inside ? 2 : 0) : (inside ? 1 : 0);
    if (state != m_state) {
        m_state = state;
        Invalidate();
    }
}

void UIBitmapButton::OnSetCursor(int, int) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SetCursorAction(2);
}
