/*
 * Runs the status panels of two companions, the homunculus and the mercenary, reading what they
 * show from g_session. The two share the saved rectangle, the HP and SP bars and the column of
 * eight status values. Commands arrive in SendMsg, which records them for replays and then acts,
 * while requests that go beyond the window are passed to the current mode through ModeMsg. Giving
 * up a companion follows a fixed order: ask, send the request, close the skill list, clear the
 * session's data and delete the panel itself last.
 */
#include "ui/windows/character/companion_info_wnds.h"

#include <cstring>
#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

// The rename button shares its code with the ordinary OK command, so an OK sent to the homunculus
// panel starts a rename.
constexpr int kRename = kOk;
constexpr int kHomunSkills = 243, kHomunFeed = 244, kHomunDelete = 245;
constexpr int kMerSkills = 303, kMerDismiss = 304;
constexpr int kYesNoBox = 2;
// Enter on these questions answers No: a name is changed once, a companion deleted for good.
constexpr int kDefaultNo = 0;
// Counted in bytes, as std::string::size gives it, so a character of two bytes uses up two.
constexpr size_t kMaxHomunName = 23;

constexpr int kNameLabel = 407, kLevelLabel = 408, kExpLabel = 1019, kAccessoryLabel = 597,
              kFullnessLabel = 585, kIntimacyLabel = 586, kAccessoryOff = 600, kFeedAsk = 601,
              kHomunTitle = 936, kNameTooLong = 938, kRenameAsk = 939, kDeleteAsk = 955,
              kUnknown = 676;
constexpr int kDeleteTimeLabel = 1184, kLoyaltyLabel = 1185, kSummonLabel = 1186, kKillLabel = 1187,
              kContractEnd = 1260, kDismissAsk = 1370;

// Without a current mode the message is dropped and the caller is not told.
void ModeMsg(int message, intptr_t a) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, a, 0, 0, 0);
}

const char* Title() {
    return CodePageLiteral("메시지", 949);
}

// Only an explicit Yes counts; any other result of the box is taken as a refusal.
bool Asked(const char* text) {
    return g_windowMgr.ErrorMsg(text, kYesNoBox, kDefaultNo, 0, 0, Title()) == kYes;
}

void ToggleWindow(int id) {
    if (!g_windowMgr.DeleteWindow(id))
        g_windowMgr.MakeWindow(id);
}

std::string Pair(int a, int b) {
    return std::to_string(a) + " / " + std::to_string(b);
}

void DrawBackground(UIWindow& window) {
    // Both panels use this picture. If it cannot be loaded, the texts are still drawn, without a
    // background.
    if (CBitmapRes* back = LoadUIBitmap("유저인터페이스\\basic_interface\\homuninfo_bg.bmp"))
        window.DrawBitmap(0, 0, back, false);
}

// The length is bounded by the array, so a name that fills it without a terminating zero is still
// read correctly.
std::string HomunName() {
    return std::string(g_session.m_homunName,
                       strnlen(g_session.m_homunName, sizeof g_session.m_homunName));
}

} // namespace

// ---- shared ----

void UICompanionInfoWnd::StoreInfo() {
    // The pointer is set by BindRect; until then there is no record to write to.
    if (m_savedRect) {
        m_savedRect->x = m_x;
        m_savedRect->y = m_y;
        m_savedRect->width = m_w;
        m_savedRect->height = m_h;
    }
}

// Keeps the pointer itself, because StoreInfo later writes the window's place into the same
// record. The record must therefore outlive the window's use of it.
void UICompanionInfoWnd::BindRect(intptr_t record) {
    m_savedRect = reinterpret_cast<WndRectInfo*>(record);
    if (!m_savedRect)
        return;
    WndRectInfo& r = *m_savedRect;
    // The saved rectangle must have a positive size and lie wholly inside the screen. With a
    // screen 1024 wide, x 900 and width 280 end at 1180, so the default is used. Since r is a
    // reference, the default also replaces the stored values.
    if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 ||
        r.x + r.width > g_windowMgr.m_width || r.y + r.height > g_windowMgr.m_height)
        r = WndRectInfo{150, 100, 280, 180, {}};
    // Only the position is applied here; width and height serve the check above.
    Move(r.x, r.y);
}

// The bars get addresses, so the numbers must live outside this window; both callers pass fields
// of g_session. A bar that cannot be allocated is left null and not added.
void UICompanionInfoWnd::MakeBars(int* hp, int* maxHp, int* sp, int* maxSp) {
    m_hpBar = new (std::nothrow) UIBarGraphPlayerHp();
    if (m_hpBar) {
        m_hpBar->Create(85, 9);
        m_hpBar->Move(117, 73);
        m_hpBar->SetValuePointers(hp, maxHp);
        AddChild(m_hpBar);
    }
    m_spBar = new (std::nothrow) UIBarGraphPlayerSp();
    if (m_spBar) {
        m_spBar->Create(85, 9);
        m_spBar->Move(117, 88);
        m_spBar->SetValuePointers(sp, maxSp);
        AddChild(m_spBar);
    }
}

// The array reference makes the compiler insist on exactly eight values. The first seven stand 18
// pixels apart, from y 24 to 132.
void UICompanionInfoWnd::DrawStatusValues(const int (&stats)[8]) {
    for (int i = 0; i < 7; ++i)
        TextOutRight(79, 24 + 18 * i, std::to_string(stats[i]).c_str(), 0, 1, 14, 0);
    // Continues the spacing, as 24 + 18 * 7 is 150, but stands apart from the loop because this
    // value goes through ShownStatus8 first.
    TextOutRight(79, 150, std::to_string(ShownStatus8(stats[7])).c_str(), 0, 1, 14, 0);
}

// ---- the homunculus ----

int UIHomunInfoWnd::IntimacyTextId(int intimacy) {
    // Values outside 0 to 1000 get the text for an unknown state.
    if (intimacy < 0 || intimacy > 1000)
        return kUnknown;
    // The limits rise and the first one that holds decides, so their order matters. A value of 250
    // gives 673, 251 gives 669 and 911 gives 675.
    return intimacy <= 3     ? 1022
           : intimacy <= 10  ? 1021
           : intimacy <= 100 ? 672
           : intimacy <= 250 ? 673
           : intimacy <= 750 ? 669
           : intimacy <= 910 ? 674
                             : 675;
}

void UIHomunInfoWnd::OnCreate(int w, int) {
    MakeCloseButton("", w);
    // An id of -1 stands for having no homunculus; Delete sets it and OnDraw tests it too.
    const bool present = g_session.m_homunId != -1;
    // The lowest flag bit says that the one name change has been used, which takes away both the
    // edit field and the rename button.
    const bool changed = (g_session.m_homunStatus.flags & 1) != 0;
    m_nameEdit = new (std::nothrow) UIEditCtrl2();
    if (m_nameEdit) {
        m_nameEdit->Create(80, 16);
        m_nameEdit->SetLimit(50);
        m_nameEdit->SetBackColor(232, 232, 232);
        // An unnamed homunculus takes its job's name. This is written into the session, not just
        // into the edit field, so later readers of the name see it as well.
        if (present && g_session.m_homunName[0] == '\0') {
            const std::string job = g_session.GetJobName(g_session.m_homunType);
            std::strncpy(g_session.m_homunName, job.c_str(), sizeof g_session.m_homunName - 1);
        }
        m_nameEdit->SetText(HomunName().c_str());
        // The field is created in either case and only its place differs. When it is parked
        // outside the panel because the name is final, OnDraw writes the name as text at about the
        // same spot.
        if (present && !changed)
            m_nameEdit->Move(135, 22);
        else
            m_nameEdit->Move(-100, -100);
        AddChild(m_nameEdit);
    }
    MakeStateButton(this, "유저인터페이스\\btn_del", 187, 44, kHomunDelete);
    MakeStateButton(this, "유저인터페이스\\btn_skill", 232, 44, kHomunSkills);
    MakeStateButton(this, "유저인터페이스\\btn_feed", 210, 155, kHomunFeed);
    m_renameButton = MakeStateButton(this, "유저인터페이스\\btn_rewrite", 232, 21, kRename);
    if (m_renameButton && changed)
        m_renameButton->Move(-100, -100);
    // The first four entries are HP, maximum HP, SP and maximum SP; entries 4 and 5 feed the
    // fullness bar further down.
    MakeBars(&g_session.m_homunInfo[0], &g_session.m_homunInfo[1], &g_session.m_homunInfo[2],
             &g_session.m_homunInfo[3]);
    m_expBar = new (std::nothrow) UIBarGraph4();
    if (m_expBar) {
        m_expBar->Create(102, 6);
        m_expBar->Move(101, 119);
        m_expBar->SetValuePointers(&g_session.m_homunStatus.exp, &g_session.m_homunStatus.maxExp);
        m_expBar->m_noWarning = 1;
        AddChild(m_expBar);
    }
    m_fullnessBar = new (std::nothrow) UIBarGraph4();
    if (m_fullnessBar) {
        m_fullnessBar->Create(102, 6);
        m_fullnessBar->Move(101, 145);
        m_fullnessBar->SetValuePointers(&g_session.m_homunInfo[4], &g_session.m_homunInfo[5]);
        m_fullnessBar->m_noWarning = 0;
        AddChild(m_fullnessBar);
    }
    m_confirmCode = kClose;
}

void UIHomunInfoWnd::OnDraw() {
    const AccountState::HomunStatus& homun = g_session.m_homunStatus;
    DrawBackground(*this);
    TextOutA(5, 2, GetMsgStr(kHomunTitle), 0, 0, 12, 0);
    TextOutA(100, 24, GetMsgStr(kNameLabel), 0, 0, 12, 0);
    TextOutA(100, 47, GetMsgStr(kLevelLabel), 0, 0, 12, 0);
    TextOutA(100, 105, GetMsgStr(kExpLabel), 0, 0, 12, 0);
    TextOutA(216, 105, GetMsgStr(kAccessoryLabel), 0, 0, 12, 0);
    TextOutA(100, 131, GetMsgStr(kFullnessLabel), 0, 0, 12, 0);
    TextOutA(100, 159, GetMsgStr(kIntimacyLabel), 0, 0, 12, 0);
    TextOutA(140, 159, ":", 0, 0, 12, 0);
    // The labels, the status values and the level are drawn even when there is no homunculus; the
    // check of the id comes after them.
    DrawStatusValues(homun.stats);
    if (homun.flags & 1) {
        const std::string name = HomunName();
        // Two copies one pixel apart give the final name a green edge, so the dark copy has to be
        // drawn second.
        TextOutA(135, 24, name.c_str(), 0, 0, 12, 0x00FF00);
        TextOutA(136, 24, name.c_str(), 0, 0, 12, 0x1E1E1E);
    }
    TextOutA(135, 47, std::to_string(homun.level).c_str(), 0, 0, 12, 0);
    if (g_session.m_homunId == -1)
        return;
    TextOutA(218, 70, Pair(g_session.m_homunInfo[0], g_session.m_homunInfo[1]).c_str(), 0, 1, 14,
             0);
    TextOutA(218, 85, Pair(g_session.m_homunInfo[2], g_session.m_homunInfo[3]).c_str(), 0, 1, 14,
             0);
    TextOutRight(200, 104, std::to_string(homun.maxExp).c_str(), 0, 0, 12, 0);
    TextOutRight(200, 130, Pair(g_session.m_homunInfo[4], 100).c_str(), 0, 0, 12, 0);
    // An accessory of 0 means that none is worn. Otherwise its number, written as text, is the
    // name under which the item's picture is looked up.
    if (homun.accessory)
        DrawItemBitmap(235, 122, std::to_string(homun.accessory).c_str(), true);
    else
        TextOutA(220, 130, GetMsgStr(kAccessoryOff), 0, 0, 12, 0);
    TextOutA(150, 159, GetMsgStr(IntimacyTextId(homun.intimacy)), 0, 0, 12, 0);
}

void UIHomunInfoWnd::Rename() {
    if (!m_nameEdit)
        return;
    // Works on a copy, so the name that is checked, shown in the question, sent and stored is the
    // same one.
    const std::string name = m_nameEdit->GetText();
    // This limit also bounds the copy into the session further down, so it must not be raised
    // without regard to the size of m_homunName.
    if (name.size() > kMaxHomunName) {
        g_windowMgr.ErrorMsg(GetMsgStr(kNameTooLong), 0, 1, 0, 0, Title());
        return;
    }
    const std::string ask = FormatMsg(kRenameAsk, {name});
    if (g_windowMgr.ErrorMsg(ask.c_str(), kYesNoBox, kDefaultNo, 0, 0, Title()) == kNo) {
        // Puts the session's name back, so the refused text does not stay in the field.
        m_nameEdit->SetText(HomunName().c_str());
        return;
    }
    // The message carries a pointer into a local string, which is valid only until this method
    // returns.
    ModeMsg(MM_REQ_RENAME_HOMUN, reinterpret_cast<intptr_t>(name.c_str()));
    // Takes effect at once, without waiting for an answer: from here on OnDraw writes the name as
    // text, and a panel opened later offers no rename.
    g_session.m_homunStatus.flags = 1;
    // Clearing the whole array first keeps the end of a longer old name from showing behind a
    // shorter new one.
    std::memset(g_session.m_homunName, 0, sizeof g_session.m_homunName);
    std::memcpy(g_session.m_homunName, name.data(), name.size());
    if (m_renameButton)
        m_renameButton->Move(-100, -100);
    m_nameEdit->Move(-100, -100);
    Invalidate();
}

void UIHomunInfoWnd::Feed() {
    // The menu request carries 1 for feeding, while Delete sends 2 with the same message.
    if (Asked(GetMsgStr(kFeedAsk)))
        ModeMsg(MM_REQ_HOMUN_MENU, 1);
}

void UIHomunInfoWnd::Delete() {
    // Nothing is sent or cleared before this question is answered with Yes.
    if (!Asked(GetMsgStr(kDeleteAsk)))
        return;
    ModeMsg(MM_REQ_HOMUN_MENU, 2);
    g_windowMgr.DeleteWindow(kHomunSkillListWnd);
    g_session.ClearHomunculusInfo();
    // A fresh status also drops the old flags, so the mark of a used name change does not pass to
    // the next homunculus.
    g_session.m_homunStatus = AccountState::HomunStatus{};
    g_session.m_isHomunculusOnMap = 0;
    g_session.m_homunId = -1;
    // Must stay the last statement, as no member may be touched after it.
    g_windowMgr.DeleteWindow(kHomunInfoWnd); // deletes this window
}

intptr_t UIHomunInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    switch (message) {
    case kWndMsgConfirm:
        return 0; // Enter does nothing here
    case kWndMsgCommand:
        // Comes before the dispatch because Close and Delete destroy this window. Codes that match
        // no branch below are recorded too.
        RecordReplayMsg(a, b, c, d);
        if (a == kRename)
            Rename();
        else if (a == kClose)
            g_windowMgr.DeleteWindow(kHomunInfoWnd);
        else if (a == kHomunSkills)
            ToggleWindow(kHomunSkillListWnd);
        else if (a == kHomunFeed)
            Feed();
        else if (a == kHomunDelete)
            Delete();
        // Commands end here whether or not a branch matched; they do not reach the base class.
        return 0;
    case kWndMsgSetUp:
        BindRect(a);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- the mercenary ----

int UIMerInfoWnd::TitleTextId(int job) {
    // The three groups are ten ids each, side by side without overlap, so the order of the tests
    // does not matter. Job 6030 gives 1183, and an id outside 6017 to 6046 gives 1367.
    if (job >= 6017 && job <= 6026)
        return 1181;
    if (job >= 6037 && job <= 6046)
        return 1182;
    if (job >= 6027 && job <= 6036)
        return 1183;
    return 1367;
}

// Fills in month, day, hour and minute in local time, padded to two digits. For 5 March, 9:07, the
// pattern "%m/%d %H:%M" gives "03/05 09:07". A null pattern or a time that cannot be converted
// gives an empty text.
std::string UIMerInfoWnd::ContractEndText(const char* pattern, time_t end) {
    std::tm local{};
    if (!pattern || !localtime_r(&end, &local))
        return {};
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        // The test of p[1] lets a percent sign at the very end pass as plain text instead of
        // reading beyond the pattern.
        if (*p != '%' || !p[1]) {
            out += *p;
            continue;
        }
        const char kind = p[1];
        // The -1 marks a letter that is not handled. A real value can be 0, as the hour is at
        // midnight, so 0 could not serve as the mark.
        int value = -1;
        if (kind == 'm')
            value = local.tm_mon + 1;
        else if (kind == 'd')
            value = local.tm_mday;
        else if (kind == 'H')
            value = local.tm_hour;
        else if (kind == 'M')
            value = local.tm_min;
        // Only the percent sign is written here and the next pass writes the letter, so "%Y" comes
        // out unchanged.
        if (value < 0) {
            out += *p;
            continue;
        }
        if (value < 10)
            out += '0';
        out += std::to_string(value);
        // Steps onto the letter; the loop's own step then moves past it.
        ++p;
    }
    return out;
}

void UIMerInfoWnd::OnCreate(int w, int) {
    MakeCloseButton("", w);
    MakeStateButton(this, "유저인터페이스\\btn_fired", 187, 44, kMerDismiss);
    MakeStateButton(this, "유저인터페이스\\btn_skill", 232, 44, kMerSkills);
    // Same order of entries as for the homunculus: HP, maximum HP, SP, maximum SP.
    MakeBars(&g_session.m_merInfo[0], &g_session.m_merInfo[1], &g_session.m_merInfo[2],
             &g_session.m_merInfo[3]);
    m_confirmCode = kClose;
}

void UIMerInfoWnd::OnDraw() {
    const AccountState::MerceStatus& merce = g_session.m_merceStatus;
    DrawBackground(*this);
    TextOutA(5, 2, GetMsgStr(TitleTextId(merce.spriteJob)), 0, 0, 12, 0);
    TextOutA(100, 24, GetMsgStr(kNameLabel), 0, 0, 12, 0);
    TextOutA(100, 47, GetMsgStr(kLevelLabel), 0, 0, 12, 0);
    TextOutA(100, 111, GetMsgStr(kDeleteTimeLabel), 0, 0, 12, 0);
    TextOutA(100, 135, GetMsgStr(kLoyaltyLabel), 0, 0, 12, 0);
    TextOutA(100, 159, GetMsgStr(kSummonLabel), 0, 0, 12, 0);
    TextOutA(230, 133, GetMsgStr(kKillLabel), 0, 0, 12, 0);
    DrawStatusValues(merce.stats);
    const std::string name(g_session.m_merceName,
                           strnlen(g_session.m_merceName, sizeof g_session.m_merceName));
    // The grey copy one pixel to the right is the shadow and must be drawn before the black name.
    TextOutA(136, 24, name.c_str(), 0, 0, 12, 0x646464);
    TextOutA(135, 24, name.c_str(), 0, 0, 12, 0);
    TextOutA(135, 47, std::to_string(merce.level).c_str(), 0, 0, 12, 0);
    // Without a mercenary the panel stops after its labels, status values, name and level; the bar
    // numbers and contract details need one.
    if (g_session.m_merId == -1)
        return;
    TextOutA(218, 70, Pair(g_session.m_merInfo[0], g_session.m_merInfo[1]).c_str(), 0, 1, 14, 0);
    TextOutA(218, 85, Pair(g_session.m_merInfo[2], g_session.m_merInfo[3]).c_str(), 0, 1, 14, 0);
    const std::string end = ContractEndText(GetMsgStr(kContractEnd), time_t(merce.expireTime));
    // Drawn in red, as the lowest byte of a colour holds its red part.
    TextOutA(155, 111, end.c_str(), 0, 0, 12, 0x0000FF);
    TextOutA(170, 133, std::to_string(merce.faith).c_str(), 0, 1, 14, 0);
    TextOutA(170, 157, std::to_string(merce.summonCount).c_str(), 0, 1, 14, 0);
    TextOutA(245, 157, std::to_string(merce.killCount).c_str(), 0, 1, 14, 0);
}

// Follows the order of the homunculus's Delete: the request goes out before the local data is
// cleared, and the window is deleted last because it destroys this object.
void UIMerInfoWnd::Dismiss() {
    if (!Asked(GetMsgStr(kDismissAsk)))
        return;
    ModeMsg(MM_REQ_MERC_COMMAND, 2);
    g_windowMgr.DeleteWindow(kMerSkillListWnd);
    g_session.ClearMercenaryInfo();
    g_session.m_merceStatus = AccountState::MerceStatus{};
    g_session.m_isMercenaryOnMap = 0;
    // OnDraw reads -1 as having no mercenary.
    g_session.m_merId = -1;
    g_windowMgr.DeleteWindow(kMerInfoWnd); // deletes this window
}

intptr_t UIMerInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    switch (message) {
    case kWndMsgConfirm:
        // Enter is swallowed here, so it neither closes the panel nor reaches the base class.
        return 0;
    case kWndMsgCommand:
        // Recorded before acting, since Close and Dismiss destroy this window.
        RecordReplayMsg(a, b, c, d);
        if (a == kRename)
            Invalidate(); // the mercenary has no rename: only a redraw
        else if (a == kClose)
            g_windowMgr.DeleteWindow(kMerInfoWnd);
        else if (a == kMerSkills)
            ToggleWindow(kMerSkillListWnd);
        else if (a == kMerDismiss)
            Dismiss();
        return 0;
    case kWndMsgSetUp:
        BindRect(a);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
