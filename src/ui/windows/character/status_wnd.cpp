/*
 * Shows the player's stats, their raise costs and the combat values, read from g_session at each
 * draw, so the window keeps no copy of them. A press on a raise arrow goes through SendMsg to
 * Raise, which asks the mode for the change and then has PlaceButtons sort the arrows again by
 * CanRaise. Size and place live in a WndRectInfo handed over by the set-up message: Restore
 * applies it and StoreInfo writes it back.
 */
#include "ui/windows/character/status_wnd.h"

#include <cstdio>
#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/snap_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr int kFirstRaiseButton = 159;
constexpr int kFirstStatType = 13;
constexpr int kMinimisedHeight = 17;
constexpr int kArrowX = 79;
// 79 - 340 = -261, well to the left of the window's own area, where the arrow is out of reach.
constexpr int kHiddenArrowX = kArrowX - 340;
constexpr int kRows[UIStatusWnd::kStats] = {6, 22, 38, 54, 70, 86};
constexpr uint32_t kBlack = 0x000000;
constexpr int kFirstFont = 0, kSecondFont = 1;

// The combat values by their place in the session's list, in the order the status packet
// carries them.
enum DerivedValue : int {
    kAttPower,
    kRefiningPower,
    kMaxMatkPower,
    kMinMatkPower,
    kItemDefPower,
    kPlusDefPower,
    kMdefPower,
    kPlusMdefPower,
    kHitSuccessValue,
    kAvoidSuccessValue,
    kPlusAvoidSuccessValue,
    kSuccessValue,
    kAspd,
};

// The hover spots: a point of the label and the text it explains.
struct TooltipSpot {
    int x, y, msg;
};
constexpr TooltipSpot kTooltipSpots[] = {
    {25, 22, 248},  {25, 38, 249},  {25, 54, 250},  {25, 70, 251},  {25, 86, 252},  {25, 102, 253},
    {118, 22, 254}, {118, 38, 260}, {118, 54, 256}, {118, 70, 257}, {118, 86, 259}, {118, 102, 258},
    {199, 22, 255}, {199, 38, 261}, {199, 54, 262}, {199, 70, 263},
};

int Value(DerivedValue which) {
    return g_session.m_derivedValues[which];
}

std::string Number(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// The longest result is two 11-character numbers with three characters between them, 25 and the
// closing zero, which fits the 32 bytes.
std::string Pair(int first, int second) {
    char text[32];
    std::snprintf(text, sizeof text, "%d + %d", first, second);
    return text;
}

} // namespace

UIStatusWnd::UIStatusWnd() = default;

UIStatusWnd::~UIStatusWnd() = default;

bool UIStatusWnd::IsPlayerInfoWnd() {
    return true;
}

bool UIStatusWnd::CanRaise(int stat) {
    if (stat < 0 || stat >= kStats)
        return false;
    // A cost of 0 marks a stat that cannot be raised. With 5 points a cost of 5 passes and a cost
    // of 6 does not.
    const int need = g_session.m_statRaiseCosts[stat];
    return need != 0 && g_session.m_statusPoints >= need;
}

void UIStatusWnd::OnCreate(int, int h) {
    const std::string arrow = UIPathText("유저인터페이스\\basic_interface\\arw_right.bmp");
    for (int i = 0; i < kStats; ++i) {
        auto* button = new (std::nothrow) UIBitmapButton();
        // A button that could not be allocated is left out, which is why PlaceButtons tests each
        // entry.
        if (!button)
            continue;
        for (int state = 0; state < 3; ++state)
            button->SetBitmapName(arrow.c_str(), state);
        button->Create(button->m_widest, button->m_tallest);
        button->Move(kArrowX, kRows[i] + m_top);
        button->m_id = kFirstRaiseButton + i;
        AddChild(button);
        m_raiseButton[i] = button;
    }
    m_fullHeight = h;
}

// Arrows are moved aside rather than destroyed, so this must run again whenever the points, the
// costs or m_top change.
void UIStatusWnd::PlaceButtons() {
    for (int i = 0; i < kStats; ++i)
        if (m_raiseButton[i])
            m_raiseButton[i]->Move(CanRaise(i) ? kArrowX : kHiddenArrowX, kRows[i] + m_top);
    Invalidate();
}

void UIStatusWnd::ToggleMinimised() {
    const int old = m_h;
    if (m_h == kMinimisedHeight) {
        Resize(m_w, m_fullHeight);
    } else {
        // The full height has to be noted before the shrink, or there would be nothing to grow
        // back to.
        m_fullHeight = m_h;
        Resize(m_w, kMinimisedHeight);
    }
    g_windowMgr.UpdateSnapRect(this);
    g_windowMgr.BringToTop(this);
    // The height change is signed: shrinking from 120 to 17 passes -103.
    if (m_h != old)
        g_snapMgr.OnWindowResized(this, 0, m_h - old, 3);
}

void UIStatusWnd::Restore(WndRectInfo* info) {
    m_savedInfo = info;
    if (!info)
        return;
    ApplyWindowCheck("UIStatusWnd", *info, g_windowMgr.m_width, g_windowMgr.m_height);
    // extra[0] holds the full height, so a saved height that differs from it means the window was
    // stored minimised: 17 against 120 toggles, 120 against 120 does not. The toggle counts on the
    // window still having its full height here.
    if (info->height != info->extra[0])
        ToggleMinimised();
    PlaceButtons();
    Move(info->x, info->y);
}

void UIStatusWnd::StoreInfo() {
    // Without a record from Restore there is nowhere to write.
    if (!m_savedInfo)
        return;
    m_savedInfo->x = m_x;
    m_savedInfo->y = m_y;
    m_savedInfo->width = m_w;
    m_savedInfo->height = m_h;
    m_savedInfo->extra[0] = m_fullHeight;
}

void UIStatusWnd::Raise(int stat) {
    if (g_session.m_statusPoints < g_session.m_statRaiseCosts[stat])
        return;
    // The stat's index is turned into the type number the mode expects: index 2 goes out as 15,
    // with an amount of 1.
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(MM_REQ_STATUS_CHANGE, kFirstStatType + stat, 1, 0, 0);
    // No points are deducted in this method; the arrows are placed by whatever the session holds
    // at this moment.
    SendMsg(this, kWndMsgPlaceButtons, 0, 0, 0, 0);
}

intptr_t UIStatusWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                              intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kClose)
            g_windowMgr.DeleteWindow(kStatusWnd);
        else if (a == kMinimise)
            ToggleMinimised();
        else if (a >= kFirstRaiseButton && a < kFirstRaiseButton + kStats)
            Raise(int(a) - kFirstRaiseButton);
        return 0;
    case kWndMsgSetUp:
        Restore(reinterpret_cast<WndRectInfo*>(a));
        return 0;
    case kWndMsgPlaceButtons:
        PlaceButtons();
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// The window hangs under the equipment window, which moves it.
void UIStatusWnd::OnLBtnDown(int, int) {}

void UIStatusWnd::OnLBtnDblClk(int, int) {}

void UIStatusWnd::OnMouseHover(int x, int y) {
    for (const TooltipSpot& spot : kTooltipSpots) {
        // For the spot at 25, 22 the box covers x 9 to 36 and y 11 to 23. Boxes are 13 high and
        // rows 16 apart, so no two overlap.
        if (x >= spot.x - 16 && x < spot.x + 12 && y >= spot.y - 11 && y < spot.y + 2) {
            ShowTooltipAt(this, GetMsgStr(spot.msg), spot.x - 16, spot.y - 30);
            return;
        }
    }
}

void UIStatusWnd::OnDraw() {
    // The picture goes first, as the values are drawn on top of it.
    DrawBitmap(0, m_top, GetUIBitmap(UIPathText("유저인터페이스\\basic_interface\\statwin_bg.bmp")),
               false);
    DrawStats();
    DrawCombatValues();
}

void UIStatusWnd::DrawStats() {
    for (int i = 0; i < kStats; ++i) {
        const int y = m_top - 1 + kRows[i];
        const int stat = g_session.m_stats[i];
        const int bonus = g_session.m_statBonuses[i];
        TextOutA(38, y, Number(stat).c_str(), 0, kSecondFont, 14, kBlack);
        if (bonus != 0) {
            // Three-digit values leave room only for the smaller bonus.
            if (stat > 99) {
                TextOutA(56, m_top + kRows[i] + 1, "+", 0, kSecondFont, 10, kBlack);
                TextOutA(62, m_top + kRows[i] + 1, Number(bonus).c_str(), 0, kSecondFont, 12,
                         kBlack);
            } else {
                TextOutA(51, y, "+", 0, kSecondFont, 14, kBlack);
                TextOutA(58, y, Number(bonus).c_str(), 0, kSecondFont, 14, kBlack);
            }
        }
        TextOutRight(103, y, Number(g_session.m_statRaiseCosts[i]).c_str(), 0, kSecondFont, 14,
                     kBlack);
    }
}

void UIStatusWnd::DrawCombatValues() {
    auto right = [this](int x, int dy, const std::string& text) {
        TextOutRight(x, m_top + dy, text.c_str(), 0, kSecondFont, 14, kBlack);
    };
    right(192, 4, Pair(Value(kAttPower), Value(kRefiningPower)));
    // The minimum is shown first, though the session's list keeps the maximum before it.
    right(192, 20, Pair(Value(kMinMatkPower), Value(kMaxMatkPower)));
    right(192, 36, Number(Value(kHitSuccessValue)));
    right(192, 52, Number(Value(kSuccessValue)));
    right(273, 4, Pair(Value(kItemDefPower), Value(kPlusDefPower)));
    right(273, 20, Pair(Value(kMdefPower), Value(kPlusMdefPower)));
    right(273, 36, Pair(Value(kAvoidSuccessValue), Value(kPlusAvoidSuccessValue)));
    // A lower stored value shows as a higher number: 500 gives 150, and 505 gives 149, since the
    // division drops the rest.
    right(273, 52, Number((2000 - Value(kAspd)) / 10));
    right(273, 68, Number(g_session.m_statusPoints));
    // An empty guild name leaves the last line blank.
    if (!g_guildInfo.m_name.empty())
        TextOutRight(273, m_top + 84, g_guildInfo.m_name.c_str(), 0, kFirstFont, 12, kBlack);
}
