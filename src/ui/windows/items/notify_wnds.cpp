/*
 * Gives the notice icons one shared button window. The base class builds the button from the
 * picture stem its subclass names and turns a press into a call of that subclass's Open. A new
 * icon therefore only needs to supply those two methods, and OnePicture if it has a single bitmap.
 */
#include "ui/windows/items/notify_wnds.h"

#include <new>
#include <string>

#include "app/window_messages.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr int kIconButton = 146;
constexpr int kTitleHeight = 17;

void OpenOnTop(int id) {
    if (UIWindow* window = g_windowMgr.MakeWindow(id))
        g_windowMgr.BringToTop(window);
}

} // namespace

void UINotifyIconWnd::OnCreate(int, int) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return;
    const std::string stem = UIPathText("유저인터페이스\\basic_interface\\") + PictureStem();
    // The stem lv_up gives lv_up_off.bmp for states 0 and 1 and lv_up_on.bmp for state 2; with
    // OnePicture all three states use the plain stem.
    const std::string normal = stem + (OnePicture() ? ".bmp" : "_off.bmp");
    const std::string pressed = stem + (OnePicture() ? ".bmp" : "_on.bmp");
    button->SetBitmapName(normal.c_str(), 0);
    button->SetBitmapName(normal.c_str(), 1);
    button->SetBitmapName(pressed.c_str(), 2);
    // The bitmaps are set before this because the button takes its size from the widest and
    // tallest of them.
    button->Create(button->m_widest, button->m_tallest);
    button->Move(0, 0);
    button->m_id = kIconButton;
    AddChild(button);
    SetShow(1);
}

void UINotifyIconWnd::OnDraw() {}

intptr_t UINotifyIconWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    // Confirm and cancel are meant for the parent; they end here even when there is none.
    if (message == kWndMsgConfirm || message == kWndMsgCancel) {
        if (m_parent)
            m_parent->SendMsg(this, message, a, b, c, d);
        return 0;
    }
    if (message == kWndMsgCommand) {
        if (a == kIconButton)
            Open();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

const char* UINotifyLevelUpWnd::PictureStem() const {
    return "lv_up";
}

void UINotifyLevelUpWnd::Open() {
    UIWindow* equipment = g_windowMgr.MakeWindow(kEquipWnd);
    if (!equipment)
        return;
    // A height equal to the title bar means the window is folded, so the minimise command is sent
    // to unfold it before it is raised.
    if (equipment->m_h == kTitleHeight)
        equipment->SendMsg(this, kWndMsgCommand, kMinimise, 0, 0, 0);
    g_windowMgr.BringToTop(equipment);
}

const char* UINotifyJobLevelUpWnd::PictureStem() const {
    return "lv_up";
}

void UINotifyJobLevelUpWnd::Open() {
    OpenOnTop(kNewSkillListWnd);
}

const char* UINotifyQuestWnd::PictureStem() const {
    return "quest";
}

void UINotifyQuestWnd::Open() {
    OpenOnTop(kNewQuestWnd);
}

const char* UInQuest_CallWnd::PictureStem() const {
    return "nc_quest_On";
}

void UInQuest_CallWnd::Open() {
    // A quest window that is already open is left as it is and is not raised.
    if (!g_windowMgr.GetWindow(kNewQuestWnd))
        g_windowMgr.MakeWindow(kNewQuestWnd);
}
