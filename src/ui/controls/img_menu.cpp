/*
 * Shows a menu as one picture and finds the item under the mouse by dividing the window evenly.
 * SetItems, reached through Setup or a message, stores the count and picture names. Mouse moves
 * run ItemAt, which also works out the item size that OnDraw needs to place the highlight.
 * Releasing the left button on an enabled item informs the target window and deletes the menu.
 */
#include "ui/controls/img_menu.h"

#include <cstdio>

#include "app/window_messages.h"
#include "ui/controls/control_support.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kImgMenuWndId = 122;

} // namespace

void UIImgMenu::Move(int x, int y) {
    UIWindow::Move(x, y);
}

void UIImgMenu::SetItems(int horizontal, int count, const char* baseName) {
    m_horizontal = horizontal;
    m_count = count > 0 ? count : 0;
    m_marked.assign(size_t(m_count), 0);
    m_disabled.assign(size_t(m_count), 0);
    m_baseName = baseName ? baseName : "";
    m_backName = m_baseName + ".bmp";
}

void UIImgMenu::Setup(int w, int h, int horizontal, int count, const char* baseName) {
    SetItems(horizontal, count, baseName);
    UIWindow::Resize(w + 3, h + 3);
    OnCreate(w + 3, h + 3);
    OnSize(w + 3, h + 3);
}

int UIImgMenu::ItemAt(int x, int y) {
    if (!(x > 0 && x < m_w - 3 && y > 0 && y < m_h - 3) || m_count == 0)
        return -1;
    int index = 0;
    if (m_horizontal) {
        m_itemW = (m_w - 3) / m_count;
        index = m_itemW > 0 ? x / m_itemW : 0;
    } else {
        m_itemH = (m_h - 3) / m_count;
        index = m_itemH > 0 ? y / m_itemH : 0;
    }
    // The division can leave spare pixels at the end: with 3 items in 100 pixels each is 33 wide,
    // and x 99 gives 3, which becomes 2.
    return index < m_count ? index : m_count - 1;
}

bool UIImgMenu::IsEnabledItem(int index) const {
    return index >= 0 && index < m_count && !m_disabled[size_t(index)];
}

void UIImgMenu::OnDraw() {
    DrawBox(0, 0, m_w, m_h, RGB(172, 168, 153));
    DrawBitmap(1, 1, GetUIBitmap(m_backName), false);
    // Guards the index into m_marked too: m_hovered may be -1, or too large after SetItems lowers
    // the count.
    if (!IsEnabledItem(m_hovered))
        return;
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "_%d.bmp", m_hovered);
    // The picture of a marked item is shifted 3 pixels along the menu's direction.
    const int s = m_marked[size_t(m_hovered)] ? 3 : 0;
    CBitmapRes* picture = GetUIBitmap(m_baseName + suffix);
    if (m_horizontal)
        DrawBitmap(m_hovered * m_itemW + 1 + s, 1, picture, false);
    else
        DrawBitmap(1, m_hovered * m_itemH + 1 + s, picture, false);
}

void UIImgMenu::Hover(int x, int y) {
    const int item = ItemAt(x, y);
    if (item != m_hovered) {
        m_hovered = item;
        Invalidate();
    }
}

void UIImgMenu::OnMouseMove(int x, int y) {
    Hover(x, y);
}

void UIImgMenu::OnMouseHover(int x, int y) {
    Hover(x, y);
}

void UIImgMenu::OnSetCursor(int, int) {
    SetModeCursor(2);
}

void UIImgMenu::OnLBtnUp(int x, int y) {
    m_hovered = ItemAt(x, y);
    if (!IsEnabledItem(m_hovered))
        return;
    // The target is told first, while this menu still exists; the delete comes last because no
    // member may be used once the window is gone.
    if (UIWindow* target = g_windowMgr.GetWindow(m_targetWndId))
        target->SendMsg(nullptr, kWndMsgMenuChosen, m_hovered, m_id, 0, 0);
    g_windowMgr.DeleteWindow(kImgMenuWndId);
}

intptr_t UIImgMenu::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                            intptr_t d) {
    switch (message) {
    case kWndMsgSetUp:
        SetItems(int(a), int(b), reinterpret_cast<const char*>(c));
        Invalidate();
        return 0;
    case kWndMsgSetChoiceTarget:
        m_targetWndId = int(a);
        return 0;
    case kWndMsgSetCommandId:
        m_id = int(a);
        return 0;
    case kWndMsgMarkEntry:
    case kWndMsgDisableEntry:
        // Entries count from 1 here, so an a of 1 means slot 0. Message 105 writes the marks, the
        // other one the disabled flags.
        if (a >= 1 && a <= m_count)
            (message == 105 ? m_marked : m_disabled)[size_t(a - 1)] = b != 0 ? 1 : 0;
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}
