/*
 * Shows the player's session values in a panel of two possible heights and carries a separate
 * button window along under its lower edge. OnCreate builds the name text and four bars, gives the
 * bars the addresses of fields in g_session, and ends in ApplyLayout, which sets the height and
 * places the children or parks them outside the panel. OnDraw then picks the drawing by height and
 * reads the session afresh. SendMsg takes control clicks through kControls, the saved rectangle
 * and refreshes. The button window is found by its id, so code that moves or resizes the panel has
 * to move that window as well.
 */
#include "ui/windows/character/basic_info_wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "common/number_text.h"
#include "platform/code_page_convert.h"
#include "render/device/dc_bitmap.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/snap_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr int kTitleHeight = 17;
constexpr int kMsgTitle = 238;
constexpr int kMsgShopOpen = 587;
// Colours keep red in the lowest byte, the order that the RGB macro in Chip also produces.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlack = 0x000000;

// ---- the caps of the levels, as data: the first group a job is in gives its cap

bool IsTranscendentJob(int job) {
    // Ids 24 and 25 lie far from the range but share its job level cap of 70.
    return (job >= 4008 && job <= 4022) || job == 24 || job == 25;
}
bool IsNoviceJob(int job) {
    return job == 0 || job == 4001 || job == 4023;
}

// One group of jobs and its cap. The predicate is a plain function pointer, so the tables below
// can be constexpr.
struct LevelCapRow {
    bool (*inGroup)(int job);
    int cap;
};
// A job that none of these predicates accepts gets kBaseLevelCap, 99.
constexpr LevelCapRow kBaseLevelCaps[] = {
    {IsThirdJob, 150},
    {IsExpandedSuperNoviceJob, 150},
    {IsKagerouOboroJob, 150},
};
constexpr int kBaseLevelCap = 99;
// Row order matters, because CapOf stops at the first match. Job 4010 gets 70 and job 4001 gets
// 10, provided that IsSuperNoviceJob, which is asked first, does not claim them.
constexpr LevelCapRow kJobLevelCaps[] = {
    {IsSuperNoviceJob, 99},
    {IsTranscendentJob, 70},
    {IsNoviceJob, 10},
};
constexpr int kJobLevelCap = 50;

// The array length is deduced from the argument, so a row can be added without changing a count.
template <size_t N> int CapOf(const LevelCapRow (&rows)[N], int job, int otherwise) {
    for (const LevelCapRow& row : rows)
        if (row.inGroup(job))
            return row.cap;
    return otherwise;
}

// Turns a colour of the skin's chip table into the packed value that the drawing calls take.
uint32_t Chip(int col, int row) {
    uint8_t r = 0, g = 0, b = 0;
    ColorChipRGB(col, row, r, g, b);
    return RGB(r, g, b);
}

// Text beyond 159 characters is cut off, since snprintf keeps the last byte for the terminator.
// The values go through a C variable argument list, so strings must be passed as c_str() and the
// types must match the format.
std::string Format(const char* format, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// DeleteWindow reports whether it had a window to close. Only when it had none is a new one made,
// so one call serves both directions.
void Toggle(int id) {
    if (!g_windowMgr.DeleteWindow(id))
        g_windowMgr.MakeWindow(id);
}

// ---- the control table

struct ControlRow {
    // If act is set it wins and toggled is not read; the rows with a step therefore carry -1
    // there.
    int control;
    int toggled;                   // the window a click toggles, or -1
    void (UIBasicInfoWnd::*act)(); // else this step
};
// SendMsg takes the first row whose control matches, so an id should appear once. Two ids, 146 and
// 149, lead to the same window. An id that is not listed goes on to the base class.
constexpr ControlRow kControls[] = {
    {146, kEquipWnd, nullptr},
    {149, kEquipWnd, nullptr},
    {147, kEscOptionWnd, nullptr},
    {148, kItemWnd, nullptr},
    {150, kNewSkillListWnd, nullptr},
    {153, kMessengerTabWnd, nullptr},
    {156, -1, &UIBasicInfoWnd::SwitchLayout},
    {168, -1, &UIBasicInfoWnd::OpenChatRoomMaking},
    {173, kVoMapWnd, nullptr},
    {176, -1, &UIBasicInfoWnd::CloseAll},
    {201, -1, &UIBasicInfoWnd::ToggleCart},
    {224, kDetailLevelWnd, nullptr},
    {315, kNewQuestWnd, nullptr},
    {327, kGuildWnd, nullptr},
};

// The shortcut window is not in this list because CloseAll hides it instead of deleting it.
constexpr int kClosedByAll[] = {
    kStatusWnd,       kOptionWnd,       kItemWnd,           kQuestWnd,        kEquipWnd,
    kMessengerTabWnd, kChatRoomMakeWnd, kChatRoomChangeWnd, kNewSkillListWnd, kTipOfTheDayWnd,
    kPetInfoWnd,      kEmotionWnd,      kEmotionListWnd,    kMerchantItemWnd, kGuildWnd};

} // namespace

UIBasicInfoWnd::UIBasicInfoWnd() = default;

UIBasicInfoWnd::~UIBasicInfoWnd() = default;

bool UIBasicInfoWnd::IsPlayerInfoWnd() {
    return true;
}

// For a job in no row of the table, level 99 is the cap. For one that IsThirdJob accepts, 99 is
// still below it and 150 is the cap.
bool UIBasicInfoWnd::IsBaseLevelMax(int job, int baseLevel) {
    return baseLevel == CapOf(kBaseLevelCaps, job, kBaseLevelCap);
}

// A job in no row of the table reaches its cap at 50.
bool UIBasicInfoWnd::IsJobLevelMax(int job, int jobLevel) {
    return jobLevel >= CapOf(kJobLevelCaps, job, kJobLevelCap);
}

double UIBasicInfoWnd::ExpRatio() {
    if (IsBaseLevelMax(g_session.GetPlayerJob(), g_session.m_baseLevel))
        return 1.0;
    // A negative experience value counts as 0, which keeps the ratio from going below 0.
    const double current = std::max(g_session.m_baseExp, 0);
    // Without a positive limit the divisor becomes one more than the current value: 50 points give
    // 50/51, which stays below 1, and 0 points give 0/1.
    const double next = g_session.m_baseExpLimit > 0 ? g_session.m_baseExpLimit : current + 1;
    return current / next;
}

// Allocation does not throw, so a child can stay null, and later code has to check before using
// one. The height must be one of the two layout heights, or the final ApplyLayout leaves the
// children where they were created.
void UIBasicInfoWnd::OnCreate(int w, int h) {
    MakeBaseButton();
    if (UIBitmapButton* mini = MakeMiniButton("Alt+V, Ctrl+V", w))
        mini->Move(w - 14, 3);
    m_nameText = new (std::nothrow) UIStaticText();
    if (m_nameText) {
        m_nameText->Create(w - 20, 15);
        m_nameText->Move(9, 23);
        m_nameText->SetFont(0, 12);
        m_nameText->SetText(g_session.GetCharName(), 0);
        AddChild(m_nameText);
    }
    m_hpBar = new (std::nothrow) UIBarGraphPlayerHp();
    if (m_hpBar) {
        m_hpBar->Create(135, 9);
        // Starts outside the panel; the full layout brings it in.
        m_hpBar->Move(-100, -100);
        // The bar gets the addresses of the session's fields rather than numbers, so the fields
        // must outlive the bar.
        m_hpBar->SetValuePointers(&g_session.m_hp, &g_session.m_maxHp);
        AddChild(m_hpBar);
    }
    m_spBar = new (std::nothrow) UIBarGraphPlayerSp();
    if (m_spBar) {
        m_spBar->Create(135, 9);
        m_spBar->Move(-100, -100);
        m_spBar->SetValuePointers(&g_session.m_sp, &g_session.m_maxSp);
        AddChild(m_spBar);
    }
    m_expBar = new (std::nothrow) UIBarGraph4();
    if (m_expBar) {
        m_expBar->Create(112, 6);
        m_expBar->Move(84, m_lineOffset + 76);
        m_expBar->m_noWarning = 1;
        m_expBar->SetValuePointers(&g_session.m_baseExp, &g_session.m_baseExpLimit);
        AddChild(m_expBar);
    }
    m_jobExpBar = new (std::nothrow) UIBarGraph4();
    if (m_jobExpBar) {
        m_jobExpBar->Create(112, 6);
        m_jobExpBar->Move(84, m_lineOffset + 86);
        m_jobExpBar->m_noWarning = 1;
        m_jobExpBar->SetValuePointers(&g_session.m_jobExp, &g_session.m_jobExpLimit);
        AddChild(m_jobExpBar);
    }
    // Must come before ApplyLayout, which looks this window up by id to place it and to show or
    // hide it.
    g_windowMgr.MakeWindow(kButtonsOfBasicWnd);
    ApplyLayout(h);
}

// Callers rely on this to set the height, the children and the button window together. The buttons
// are placed from the current m_x and m_y, so a later move of the panel needs MoveButtonsUnder.
// Missing children and a missing button window are tolerated.
void UIBasicInfoWnd::ApplyLayout(int height) {
    UIWindow* buttons = g_windowMgr.GetWindow(kButtonsOfBasicWnd);
    auto place = [](UIWindow* child, int x, int y) {
        if (child)
            child->Move(x, y);
    };
    // In the compact layout the name moves up into the title row and the bars leave the panel, as
    // DrawCompact writes HP, SP and experience as text.
    if (height == m_miniHeight) {
        Resize(m_w, m_miniHeight);
        if (buttons) {
            buttons->SetShow(0);
            buttons->Move(m_x, m_y + m_miniHeight);
        }
        if (m_nameText) {
            m_nameText->Resize(m_w - 30, 15);
            m_nameText->SetText(g_session.GetCharName(), 0);
        }
        place(m_nameText, 17, 3);
        // The casts give the differently typed bar pointers one common type, which the braced list
        // needs.
        for (UIWindow* bar :
             {static_cast<UIWindow*>(m_hpBar), static_cast<UIWindow*>(m_spBar),
              static_cast<UIWindow*>(m_expBar), static_cast<UIWindow*>(m_jobExpBar)})
            place(bar, -100, -100);
    } else if (height == m_fullHeight) {
        Resize(m_w, m_fullHeight);
        if (buttons) {
            buttons->SetShow(1);
            buttons->Move(m_x, m_y + m_fullHeight);
        }
        place(m_hpBar, 35, 53);
        place(m_spBar, 35, 68);
        if (m_nameText)
            m_nameText->Resize(m_w - 20, 15);
        place(m_nameText, 9, 22);
        const int job = g_session.GetPlayerJob();
        // At the cap the bar is parked left of the panel. Otherwise it sits at y 89, from the
        // default line offset of 13 plus 76. The job bar below follows the same rule with its own
        // cap and lands at y 101.
        if (IsBaseLevelMax(job, g_session.m_baseLevel))
            place(m_expBar, -200, 78);
        else
            place(m_expBar, 85, m_lineOffset + 76);
        if (IsJobLevelMax(job, g_session.m_jobLevel))
            place(m_jobExpBar, -200, 88);
        else
            place(m_jobExpBar, 85, m_lineOffset + 88);
    } else {
        // An unknown height leaves size, children and picture as they were. SwitchLayout compares
        // heights afterwards to notice this.
        return;
    }
    Invalidate();
}

void UIBasicInfoWnd::OnDraw() {
    if (m_h == m_fullHeight)
        DrawFull();
    else
        DrawCompact();
}

// Tries the long wording first and falls back to a shorter one when it does not fit. Font kind and
// height travel with the text, so that DrawCompact draws with the same settings that were measured
// here.
UIBasicInfoWnd::LevelLine UIBasicInfoWnd::MakeLevelLine() const {
    LevelLine line;
    const int job = g_session.GetPlayerJob();
    const double r = ExpRatio();
    const std::string jobName = g_session.GetJobName(job);
    if (g_serviceType == kServiceKorea && job >= 4046 && job <= 4049) {
        line.kind = 0;
        line.height = 11;
    }
    // This wording shows whole percents, so a ratio of 0.4567 gives 45, and it is returned without
    // a width check.
    if (g_serviceType == kServiceBrazil) {
        line.text = Format("Nv. %2d / %s / Nv. %2d / Exp. %d %%", g_session.m_baseLevel,
                           jobName.c_str(), g_session.m_jobLevel, int(std::floor(r * 100.0)));
        return line;
    }
    // Cuts to one decimal instead of rounding: 0.4567 becomes 45.6, and 0.9999 becomes 99.9 where
    // plain %.1f would print 100.0 before the level is reached.
    const double percent = std::floor(r * 1000.0) / 10.0;
    line.text = Format("Lv.%2d / %s / Lv.%2d / Exp. %.1f %%", g_session.m_baseLevel,
                       jobName.c_str(), g_session.m_jobLevel, percent);
    // The 9 is the line's default left edge, so the text has to fit in what remains to the right
    // of it.
    if (GetTextWidth(line.text.c_str(), line.text.size(), line.kind, line.height, false) <= m_w - 9)
        return line;
    line.shortForm = true;
    line.text = Format("Lv%2d / %s / Lv%2d / Exp%.1f%%", g_session.m_baseLevel, jobName.c_str(),
                       g_session.m_jobLevel, percent);
    const int width =
        GetTextWidth(line.text.c_str(), line.text.size(), line.kind, line.height, false);
    // Centres the short form. A text 200 wide in a panel 220 wide starts at 10; one wider than the
    // panel starts at 3 and runs over the right edge.
    line.x = width <= m_w ? (m_w - width) / 2 : 3;
    return line;
}

void UIBasicInfoWnd::DrawCompact() {
    const int w = m_w, h = m_h;
    // The later boxes lie over this frame and leave its colour as a one pixel border. At height 55
    // the body fills rows 17 to 52, row 53 is filled one pixel narrower on both sides, and row 54
    // stays border.
    DrawRoundFrame(0, kTitleHeight, w, h - kTitleHeight, Chip(14, 6));
    DrawBox(0, kTitleHeight, w, 5, Chip(14, 6));
    DrawBox(1, kTitleHeight, w - 2, h - 19, Chip(2, 2));
    DrawBox(2, h - 2, w - 4, 1, Chip(2, 2));
    // The arrow's corner is the one OnLBtnDown tests, so the two must move together.
    DrawBitmap(w - 12, h - 17,
               LoadUIBitmap(m_showButtons ? "유저인터페이스\\basic_interface\\viewoff.bmp"
                                          : "유저인터페이스\\basic_interface\\viewon.bmp"),
               true);
    DrawTitleBar(false, nullptr, w);

    const LevelLine level = MakeLevelLine();
    const int x = level.x, kind = level.kind;
    const bool shortForm = level.shortForm;
    TextOutA(x, 20, level.text.c_str(), 0, kind, level.height, kBlack);

    // HP and SP, each in red below a quarter of its maximum.
    int at = x;
    // Each piece is drawn where the last one ended, so HP and SP can have their own colours on one
    // line.
    auto part = [&](const std::string& text, uint32_t colour) {
        TextOutA(at, 36, text.c_str(), 0, kind, 14, colour);
        at += GetTextWidth(text.c_str(), text.size(), kind, 14, false);
    };
    auto lowColour = [](int value, int maximum) {
        // The 64-bit product keeps large values from overflowing when multiplied by 100. The
        // percent is cut to a whole number: 249 of 1000 gives 24 and is red, 250 gives 25 and is
        // black. The maximum must not be 0, which the callers check.
        return int64_t(value) * 100 / maximum < 25 ? kRed : kBlack;
    };
    if (g_session.m_maxHp != 0)
        part(Format(shortForm ? "HP %d / %d" : "HP. %d / %d", g_session.m_hp, g_session.m_maxHp),
             lowColour(g_session.m_hp, g_session.m_maxHp));
    part(" | ", kBlack);
    if (g_session.m_maxSp != 0)
        part(Format(shortForm ? "SP %d / %d" : "SP. %d / %d", g_session.m_sp, g_session.m_maxSp),
             lowColour(g_session.m_sp, g_session.m_maxSp));
}

void UIBasicInfoWnd::DrawFull() {
    const int w = m_w, lo = m_lineOffset;
    // Where the background picture does not reach, the texts of the last drawing would stay.
    ClearDC(kDCTransparent);
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\basic_interface\\basewin_bg2.bmp"), false);
    DrawTitleBar(false, nullptr, w);
    const bool plainJobFont = g_serviceType == kServiceKorea || g_serviceType == kServiceRussia;
    const std::string jobName = g_session.GetJobName(g_session.GetPlayerJob());
    TextOutA(9, 36, jobName.c_str(), 0, plainJobFont ? 0 : 1, plainJobFont ? 12 : 14, kBlack);
    const char* title = g_serviceType == kServiceAmerica ? "Basic Info" : GetMsgStr(kMsgTitle);
    // The white copy, one pixel right and down, must be drawn first so that the black title lies
    // on top of it.
    TextOutA(18, 3, title, 0, 0, 12, 0xFFFFFF);
    TextOutA(17, 2, title, 0, 0, 12, kBlack);
    TextOutA(17, 51, "HP", 0, 0, 14, kBlack);
    TextOutA(17, 65, "SP", 0, 0, 14, kBlack);
    // A maximum of 0 leaves the percentage out, which also avoids the division.
    if (g_session.m_maxHp != 0)
        TextOutA(173, 51,
                 Format("%d%%", int(int64_t(g_session.m_hp) * 100 / g_session.m_maxHp)).c_str(), 0,
                 0, 14, kBlack);
    if (g_session.m_maxSp != 0)
        TextOutA(173, 65,
                 Format("%d%%", int(int64_t(g_session.m_sp) * 100 / g_session.m_maxSp)).c_str(), 0,
                 0, 14, kBlack);
    const bool brazil = g_serviceType == kServiceBrazil;
    TextOutA(17, lo + 71,
             Format(brazil ? "Base. %d" : "Base Lv. %d", g_session.m_baseLevel).c_str(), 0, 0, 12,
             kBlack);
    TextOutA(17, lo + 83,
             Format(brazil ? "Classe. %d" : "Job Lv. %d", g_session.m_jobLevel).c_str(), 0, 0, 12,
             kBlack);
    const std::string zeny = Format("Zeny : %s", FormatThousands(g_session.m_money).c_str());
    TextOutRight(w - 5, lo + 103, zeny.c_str(), 0, 0, 12, kBlack);
    // The money is aligned to the right edge and varies in length, so its measured width decides
    // where the weight text ends, 5 pixels to its left.
    const int zenyWidth = GetTextWidth(zeny.c_str(), zeny.size(), 0, 12, false);
    const std::string weight = Format(brazil ? "Peso : %3d / %3d" : "Weight : %3d / %3d",
                                      g_session.m_weight, g_session.m_maxWeight);
    // Turns red from half the maximum: 1000 of 2000 gives 50. A maximum below 1 is taken as 1 to
    // avoid dividing by 0.
    const bool heavy = int64_t(g_session.m_weight) * 100 / std::max(g_session.m_maxWeight, 1) >= 50;
    TextOutRight(w - zenyWidth - 10, lo + 103, weight.c_str(), 0, 0, 12, heavy ? kRed : kBlack);
}

void UIBasicInfoWnd::OnMouseHover(int x, int y) {
    CMode* mode = g_modeMgr.GetCurMode();
    // Only the lower left corner of the full layout reacts, 100 wide and 20 high; at height 134
    // that is rows 114 to 133.
    if (m_h != m_fullHeight || !mode || x < 0 || x >= 100 || y < m_h - 20 || y >= m_h)
        return;
    const int percent = g_session.m_maxWeight == 0
                            ? 0
                            : int(int64_t(g_session.m_weight) * 100 / g_session.m_maxWeight);
    // The tooltip's place is worked out inside the panel and then converted, because it is not
    // drawn by this window.
    int sx = 0, sy = m_h - 39;
    GetGlobalCoor(sx, sy);
    mode->ShowTooltip(Format("Weight %d%%", percent).c_str(), sx, sy, 0xFFFFFF);
}

void UIBasicInfoWnd::OnLBtnDown(int x, int y) {
    // Rows 0 to 16 are the title bar, whose clicks belong to the base class.
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // Only the compact layout has the arrow. At height 55 it answers in rows 38 to 49 of the last
    // 12 columns.
    if (m_h == m_miniHeight && x >= m_w - 12 && y >= m_h - 17 && y <= m_h - 6) {
        m_showButtons = m_showButtons ? 0 : 1;
        // The flag alone changes nothing on screen; this message makes SendMsg show or hide the
        // buttons and redraw.
        SendMsg(this, kWndMsgRefreshState, 0, 0, 0, 0);
    }
}

void UIBasicInfoWnd::OnLBtnDblClk(int, int y) {
    if (y <= 16)
        SendMsg(this, kWndMsgCommand, kMinimise, 0, 0, 0);
}

void UIBasicInfoWnd::MoveButtonsUnder() {
    if (UIWindow* buttons = g_windowMgr.GetWindow(kButtonsOfBasicWnd))
        buttons->Move(m_x, m_y + m_h);
}

void UIBasicInfoWnd::OnMouseMove(int x, int y) {
    // The base class goes first because it may move the panel, and the buttons then follow the new
    // position.
    UIFrameWnd::OnMouseMove(x, y);
    MoveButtonsUnder();
}

// Writes into the record received with kWndMsgSetUp. Before that message there is nowhere to store
// anything.
void UIBasicInfoWnd::StoreInfo() {
    if (!m_savedInfo)
        return;
    m_savedInfo->x = m_x;
    m_savedInfo->y = m_y;
    m_savedInfo->width = m_w;
    m_savedInfo->height = m_h;
}

void UIBasicInfoWnd::SwitchLayout() {
    const int old = m_h;
    ApplyLayout(m_h == m_miniHeight ? m_fullHeight : m_miniHeight);
    g_windowMgr.UpdateSnapRect(this);
    g_windowMgr.BringToTop(this);
    // The snap manager hears only of a real change, given as a difference: 79 when growing from 55
    // to 134, -79 when shrinking.
    if (m_h != old)
        g_snapMgr.OnWindowResized(this, 0, m_h - old, 3);
}

void UIBasicInfoWnd::CloseAll() {
    for (int id : kClosedByAll)
        g_windowMgr.DeleteWindow(id);
    if (UIWindow* shortcuts = g_windowMgr.GetWindow(kShortCutWnd))
        shortcuts->SetShow(0);
    ApplyLayout(m_miniHeight);
    g_windowMgr.UpdateSnapRect(this);
}

void UIBasicInfoWnd::OpenChatRoomMaking() {
    // A click with the making window open closes it and stops there. With a chat room already
    // open, nothing happens.
    if (g_windowMgr.DeleteWindow(kChatRoomMakeWnd) || g_windowMgr.GetWindow(kChatRoomWnd))
        return;
    if (g_windowMgr.GetWindow(kMerchantShopMakeWnd) ||
        g_windowMgr.GetWindow(kMerchantItemMyShopWnd))
        g_windowMgr.ErrorMsg(GetMsgStr(kMsgShopOpen), 0, 1, 0, 0, CodePageLiteral("메시지", 949));
    else
        g_windowMgr.MakeWindow(kChatRoomMakeWnd);
}

void UIBasicInfoWnd::ToggleCart() {
    // Closing is possible at any time, while opening needs a cart value above 0.
    if (!g_windowMgr.DeleteWindow(kMerchantItemWnd) && g_session.m_cartValue > 0)
        g_windowMgr.MakeWindow(kMerchantItemWnd);
}

intptr_t UIBasicInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        for (const ControlRow& row : kControls) {
            if (row.control != a)
                continue;
            if (row.act)
                (this->*row.act)();
            else
                Toggle(row.toggled);
            return 0;
        }
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    case kWndMsgSetUp:
        // The record is kept by pointer, not copied, since StoreInfo writes back to it. It must
        // stay valid as long as the panel may store.
        m_savedInfo = reinterpret_cast<WndRectInfo*>(a);
        if (m_savedInfo) {
            ApplyWindowCheck("UIBasicInfoWnd", *m_savedInfo, g_windowMgr.m_width,
                             g_windowMgr.m_height);
            // The layout comes before the move and so places the buttons by the old position;
            // MoveButtonsUnder corrects that after the move.
            ApplyLayout(m_savedInfo->height);
            Move(m_savedInfo->x, m_savedInfo->y);
            MoveButtonsUnder();
        }
        return 0;
    case kWndMsgRefreshState:
        // Only the compact layout asks m_showButtons; in the full one ApplyLayout has already
        // shown the buttons.
        if (m_h == m_miniHeight)
            if (UIWindow* buttons = g_windowMgr.GetWindow(kButtonsOfBasicWnd))
                buttons->SetShow(m_showButtons);
        Invalidate();
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
