/*
 * Lets the player choose a battleground and apply for it, shows the place in the queue, asks
 * within a time limit whether to enter, and offers a help text. The windows keep little state of
 * their own: choosing a list row makes the entry current in the queue manager, and the picture,
 * the checks and the application read it back from there. Button clicks arrive in SendMsg as
 * kWndMsgCommand with the button's number in a. Requests go out through the manager, whose answer
 * handlers open, fill or close the stand-by and request windows. A handler that deletes its own
 * window must touch no member afterwards.
 */
#include "ui/windows/social/entryqueue/entry_queue_wnds.h"

#include <cstdio>
#include <new>
#include <string_view>

#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "platform/win32_defs.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "tables/entry_queue_info.h"
#include "tables/table_text.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_path.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/social/entry_queue_mgr.h"
#include "world/game_services.h"

namespace {

constexpr int kKorean = 949;
constexpr int kMsgListChosen = 135;
constexpr int kViewerAppend = 29;
constexpr int kViewerWrap = 38;
constexpr int kBoxOk = 0, kBoxYesNo = 2;
// The entry window's buttons; the three apply buttons are numbered from 0 in that order.
constexpr int kApplyIndividualButton = 0, kApplyPartyButton = 1, kApplyGuildButton = 2,
              kHelpButton = 3, kCloseButton = 4;
constexpr int kBlockedByStatus = 668;
constexpr int kTextBytes = EntryQueueInfo::kTextSize - 1;

const char* K(const char* utf8) {
    return CodePageLiteral(utf8, kKorean);
}

int Box(const char* text, int kind) {
    return g_windowMgr.ErrorMsg(text, kind, 1, 0, 0, K("메시지"));
}

// Formatted into the record's text size, cut at a character boundary.
template <typename... Args> std::string Bounded(const char* format, Args... args) {
    // snprintf cuts at 1023 bytes and FitBytes then at kTextBytes, so the result also fits a
    // record's text field. Script texts go in through "%s", since a percent sign in them would
    // otherwise be taken as a format.
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return std::string(table_text::FitBytes(buffer, kTextBytes));
}

void AppendLine(UITextViewer* viewer, const char* text) {
    if (viewer)
        viewer->SendMsg(nullptr, kViewerAppend, reinterpret_cast<intptr_t>(text), kViewerWrap, 0,
                        0);
}

// The stand-by and request windows sit a little right of and below the middle of the screen.
void MoveToQueuePlace(UIWindow* window) {
    window->Move(CentreScreenX(185), CentreScreenY(180));
}

// The index is the row number RowValue switches on, so both have to change together.
const char* const kLabels[UIEntryQueueWnd::kRows] = {
    "명칭 :",     "목표 :",     "전장의 인원 구성 :", "참여조건 :",
    "보상(승) :", "보상(무) :", "보상(패) :",
};

CEntryQueueMgr* Queue() {
    return CEntryQueueMgr::GetInstance();
}

// Null covers two cases, no manager and no entry chosen, so a non-null result also proves that
// Queue() is there.
const EntryQueueInfo* Current() {
    return Queue() ? Queue()->CurrentEntry() : nullptr;
}

} // namespace

// ---- the list box ----

void UIEntryQueueListBox::AddItemWithValue(const char* text, int value) {
    // Rows are told apart by their text alone. A text already listed gets no second row and keeps
    // its first value: two battlegrounds displayed alike with ids 3 and 7 show as one row standing
    // for 3.
    const std::string key = text ? text : "";
    if (m_values.emplace(key, value).second)
        AddItem(key.c_str());
}

int UIEntryQueueListBox::GetItemValue(int row) const {
    if (row < 0 || size_t(row) >= m_rows.size())
        return -1;
    const auto it = m_values.find(m_rows[size_t(row)]);
    return it == m_values.end() ? -1 : it->second;
}

void UIEntryQueueListBox::OnLBtnUp(int, int) {
    // The parent gets the row number, not the value, and turns it into an id with GetItemValue.
    if (m_selected != -1 && m_parent)
        m_parent->SendMsg(this, kMsgListChosen, m_id, m_selected, 0, 0);
}

// ---- the battleground list ----

void UIEntryQueueWnd::StoreInfo() {
    if (!m_savedRect)
        return;
    m_savedRect->x = m_x;
    m_savedRect->y = m_y;
    m_savedRect->width = m_w;
    m_savedRect->height = m_h;
}

void UIEntryQueueWnd::OnCreate(int w, int h) {
    Resize(350, 350);
    MakeBaseButton();
    MakeCloseButton(nullptr, 0);
    m_list = new (std::nothrow) UIEntryQueueListBox();
    if (m_list) {
        m_list->Create(130, 270);
        m_list->Move(10, 40);
        m_list->m_backRgb[0] = m_list->m_backRgb[1] = m_list->m_backRgb[2] = 240;
        AddChild(m_list);
        for (const auto& [id, entry] : g_entryQueueTable)
            m_list->AddItemWithValue(entry->m_displayName, id);
    }
    const EntryQueueInfo* first =
        g_entryQueueTable.empty() ? nullptr : g_entryQueueTable.begin()->second.get();
    // Opening the window replaces whatever entry was current with the one of the lowest id, or
    // with none when the table is empty.
    if (Queue())
        Queue()->SetCurrentEntry(first);
    for (int i = 0; i < kRows; ++i) {
        const char* label = K(kLabels[i]);
        if (auto* text = new (std::nothrow) UIStaticText()) {
            text->Create(GetTextWidth(label, 0, 0, 12, false), 25);
            text->Move(157, 165 + 20 * i);
            text->SetText(label, 0);
            AddChild(text);
            m_labels[i] = text;
        }
        // A value is made only beside an existing label, because SelectEntry places it from the
        // label's right edge.
        if (m_labels[i])
            if (auto* value = new (std::nothrow) UIStaticText()) {
                value->Create(157, 25);
                AddChild(value);
                m_values[i] = value;
            }
    }
    SelectEntry(first);
    const char* const stems[3] = {"유저인터페이스\\battle_field\\apply_individual",
                                  "유저인터페이스\\battle_field\\apply_party",
                                  "유저인터페이스\\battle_field\\apply_guild"};
    for (int i = 0; i < 3; ++i) {
        m_applyButtons[i] =
            MakeStateButton(this, stems[i], 8 + 93 * i, h - 24, kApplyIndividualButton + i);
        // Nothing can be applied for from an empty table.
        if (m_applyButtons[i] && !first)
            m_applyButtons[i]->SetDisabled(1);
    }
    MakeStateButton(this, "유저인터페이스\\battle_field\\btn_help", w - 62, h - 24, kHelpButton);
}

std::string UIEntryQueueWnd::RowValue(const EntryQueueInfo& e, int row) {
    switch (row) {
    case 0:
        return Bounded("%s", e.m_displayName);
    case 1:
        return Bounded("%s", e.m_goal);
    case 2:
        return Bounded("%d VS %d", int(e.m_ownSideSize), int(e.m_otherSideSize));
    case 3:
        // Rule 1 makes m_level1 the highest level allowed, rule 2 the lowest, and rule 3 the start
        // of a range up to m_level2, so 80 and 99 show as "Base LV 80 ~ 99". Any other rule reads
        // as no limit.
        switch (e.m_levelRule) {
        case 1:
            return Bounded(K("Base LV %d 이하"), int(e.m_level1));
        case 2:
            return Bounded(K("Base LV %d 이상"), int(e.m_level1));
        case 3:
            return Bounded("Base LV %d ~ %d", int(e.m_level1), int(e.m_level2));
        default:
            return K("제한 없음");
        }
    case 4:
        return Bounded("%s", e.m_rewardWin);
    case 5:
        return Bounded("%s", e.m_rewardDraw);
    case 6:
        return Bounded("%s", e.m_rewardLoss);
    default:
        return {};
    }
}

// Makes the entry current in the manager as well as visible here, which is what ties the apply
// buttons and the picture to the chosen row. Null empties the values.
void UIEntryQueueWnd::SelectEntry(const EntryQueueInfo* entry) {
    if (Queue())
        Queue()->SetCurrentEntry(entry);
    for (int i = 0; i < kRows; ++i) {
        UIStaticText* value = m_values[i];
        if (!value || !m_labels[i])
            continue;
        const std::string text = entry ? RowValue(*entry, i) : std::string();
        value->Resize(GetTextWidth(text.c_str(), 0, 0, 12, false), 25);
        value->SetText(text.c_str(), 0);
        // Label coordinates include the window's own position, while Move takes an offset inside
        // it, hence the subtraction. With the window at 200 and a label at 357 that is 40 wide,
        // the value goes to 357 - 200 + 40 + 5 = 202.
        value->Move(m_labels[i]->m_x - m_x + m_labels[i]->m_w + 5, m_labels[i]->m_y - m_y);
        value->Invalidate();
    }
    Invalidate();
}

void UIEntryQueueWnd::OnDraw() {
    const int top = DrawTitleBar(true, GetMsgStr(1539), 0);
    (void)top;
    DrawBody(17, 0, nullptr);
    DrawButtonBar(2, 0, 1);
    // Read from the manager at each draw, so the Invalidate in SelectEntry is enough to change the
    // picture; an entry with an empty m_picture gets none.
    if (const EntryQueueInfo* entry = Current(); entry && entry->m_picture[0]) {
        const std::string path =
            std::string(K("유저인터페이스\\battle_field\\")) + entry->m_picture;
        auto* picture = dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(ResolveUIPath(path.c_str())));
        DrawBitmap(157, 25, picture, false);
    }
    const char* heading = K("전장 목록");
    // The black copy goes first, one pixel right and down, so the grey one covers it and leaves a
    // shadow.
    TextOutA(11, 24, heading, 0, 0, 12, RGB(0, 0, 0));
    TextOutA(10, 23, heading, 0, 0, 12, RGB(192, 192, 192));
}

// Tests run from general to specific and stop at the first refusal, so the player sees one box at
// most. Individual applications face just the map and status tests. The server still decides: what
// passes here can come back refused through OnApplyResult.
bool UIEntryQueueWnd::CanApply(int type) {
    auto refuse = [](const char* utf8) {
        Box(K(utf8), kBoxOk);
        return false;
    };
    if (g_session.IsEntryQueueBlockedMap() == 1)
        return refuse("[해당 맵에서는 신청하실 수 없습니다.]");
    if (CGameServices* mode = GameServices(); mode && mode->IsStatusActive(kBlockedByStatus))
        return refuse("[전장 재신청까지 약 1분의 대기시간을 필요로 합니다.]");
    const EntryQueueInfo* entry = Current();
    if (type == CEntryQueueMgr::kApplyParty) {
        if (g_session.GetPartyMemberCount() == 0)
            return refuse("[파티에 먼저 가입하셔야 합니다.]");
        if (!g_session.m_isPartyLeader)
            return refuse("[파티장만 신청 가능합니다.]");
        // Only members online count, and a party exactly as large as the side passes: with a side
        // of 5, 5 are let through and 6 refused. Without an entry the test is skipped, and
        // ConfirmApply stops the application.
        if (entry && entry->m_ownSideSize < g_session.GetOnlinePartyMemberCount())
            return refuse("[접속되어있는 파티인원수가 많습니다.]");
    } else if (type == CEntryQueueMgr::kApplyGuild) {
        if (g_guildInfo.m_guildId < 1)
            return refuse("[길드에 먼저 가입하셔야 합니다.]");
        if (!g_guildInfo.m_isMaster)
            return refuse("[길드장만 신청 가능합니다.]");
        if (entry && entry->m_ownSideSize < g_guildInfo.m_onlineCount)
            return refuse("[접속되어있는 길드인원수가 많습니다.]");
    }
    return true;
}

bool UIEntryQueueWnd::ConfirmApply(const char* utf8Question) {
    const EntryQueueInfo* entry = Current();
    if (!entry)
        return false;
    const std::string text = Bounded("%s %s", entry->m_displayName, K(utf8Question));
    return Box(text.c_str(), kBoxYesNo) == kYes;
}

void UIEntryQueueWnd::Apply(int type, const char* utf8Question) {
    // CanApply comes first so the player isn't asked to confirm something that would then be
    // refused.
    if (!CanApply(type) || !ConfirmApply(utf8Question))
        return;
    // The current entry is read once the box has been answered.
    if (const EntryQueueInfo* entry = Current())
        Queue()->ReqApply(type, entry->m_name);
}

intptr_t UIEntryQueueWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t,
                                  intptr_t) {
    if (message == kWndMsgCommand) {
        switch (a) {
        case kApplyIndividualButton:
            Apply(CEntryQueueMgr::kApplyIndividual, "전장을 개인으로 신청 하셨습니다. 맞습니까?");
            break;
        case kApplyPartyButton:
            Apply(CEntryQueueMgr::kApplyParty, "전장을 파티로 신청 하셨습니다. 맞습니까?");
            break;
        case kApplyGuildButton:
            Apply(CEntryQueueMgr::kApplyGuild, "전장을 길드로 신청 하셨습니다. 맞습니까?");
            break;
        case kHelpButton:
            if (!g_windowMgr.DeleteWindow(kEntryQueueHelpWnd))
                g_windowMgr.MakeWindow(kEntryQueueHelpWnd);
            break;
        case kCloseButton:
        case kClose:
            // This deletes the window whose method is running, so nothing after it may touch a
            // member.
            g_windowMgr.DeleteWindow(kEntryQueueWnd);
            break;
        default:
            break;
        }
    } else if (message == kWndMsgSetUp && a) {
        // The pointer is kept, not a copy: StoreInfo writes the place and size back into the same
        // record, which has to outlive this window.
        m_savedRect = reinterpret_cast<WndRectInfo*>(a);
        ApplyWindowCheck("UIEntryQueueWnd", *m_savedRect, g_windowMgr.m_width,
                         g_windowMgr.m_height);
        Move(m_savedRect->x, m_savedRect->y);
        // The record's place is checked for a window of the record's size (280 x 360 at first),
        // smaller than this one: on a small screen this one would reach past the edge.
        KeepOnScreen();
    } else if (message == kMsgListChosen && sender == m_list && m_list) {
        // b is the row, which GetItemValue turns into the battleground's id. An id the table
        // doesn't hold leaves the current entry as it is.
        const auto it = g_entryQueueTable.find(m_list->GetItemValue(int(b)));
        if (it != g_entryQueueTable.end())
            SelectEntry(it->second.get());
    }
    return 0;
}

// ---- the stand-by window ----

void UIEntryQueueStandByWnd::OnCreate(int, int) {
    Setup();
}

void UIEntryQueueStandByWnd::Setup() {
    Resize(280, 120);
    MakeBaseButton();
    MoveToQueuePlace(this);
    m_viewer = MakeTextViewer(this, 10, 22, 260, 65);
    MakeStateButton(this, "유저인터페이스\\battle_field\\cancel_waiting", 159, 96, 0);
    MakeStateButton(this, "유저인터페이스\\btn_close", 234, 96, 1);
}

void UIEntryQueueStandByWnd::SetQueueInfo(const char* name, int required, int position) {
    m_lines[0] = Bounded(K("전장 명칭: %s"), name ? name : "");
    m_lines[1] = Bounded(K("전장 필요 인원: %d"), required);
    m_lines[2] = Bounded(K("내 대기순번: %d"), position);
    if (!m_viewer)
        return;
    // Cleared first, since OnQueueStatus calls this for each status it can show and the new lines
    // replace the old.
    m_viewer->ClearItems();
    for (const std::string& line : m_lines)
        AppendLine(m_viewer, line.c_str());
}

void UIEntryQueueStandByWnd::OnDraw() {
    DrawTitleBar(true, K("입장 대기 상태"), 0);
    DrawBody(17, 0, nullptr);
}

intptr_t UIEntryQueueStandByWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t,
                                         intptr_t) {
    if (message != kWndMsgCommand)
        return 0;
    // Cancelling only asks the server. The window and the waiting state stay until OnCancelResult
    // receives result 1 or 14.
    if (a == 0 && Queue())
        Queue()->ReqCancel();
    else if (a == 1)
        g_windowMgr.DeleteWindow(kEntryQueueStandByWnd); // the player stays in the queue
    return 0;
}

// ---- the entry request ----

void UIEntryQueueRequestWnd::OnCreate(int, int) {
    Setup();
}

void UIEntryQueueRequestWnd::Setup() {
    Resize(300, 250);
    MakeBaseButton();
    MakeCloseButton(nullptr, 0);
    MoveToQueuePlace(this);
    m_viewer = MakeTextViewer(this, 10, 22, 280, 305);
    if (m_viewer) {
        m_viewer->ClearItems();
        const EntryQueueInfo* entry = Current();
        const std::string first =
            entry ? Bounded(K("%s 전장이 시작됩니다."), entry->m_displayName) : std::string();
        AppendLine(m_viewer, first.c_str());
        for (const char* line :
             {"전장으로 이동하시겠습니까?", "", "[주의]", "현재 위치가 마을, 필드 혹은 일반던전이",
              "아닐 경우 전장 종료 후 저장된 위치로", "되돌아가게 됩니다."})
            AppendLine(m_viewer, K(line));
    }
    MakeStateButton(this, "유저인터페이스\\btn_ok", 209, 226, 0);
    MakeStateButton(this, "유저인터페이스\\btn_cancel", 254, 226, 1);
    m_countText = new (std::nothrow) UIStaticText();
    if (m_countText) {
        m_countText->Create(150, 20);
        m_countText->Move(10, m_h - 20);
        AddChild(m_countText);
    }
}

int UIEntryQueueRequestWnd::SecondsLeft() const {
    // m_elapsed is in milliseconds and the division drops the rest, so after 3500 three seconds
    // are gone.
    return kAnswerSeconds - int((m_elapsed / 1000) % 60);
}

// Time moves by one m_tickLength per tick, not by the time measured, so a long stall counts as a
// single tick. The countdown ends by sending the window the command of its Cancel button; that
// deletes the window, which is why nothing follows it.
void UIEntryQueueRequestWnd::OnProcess() {
    const uint32_t now = platform::timeGetTime();
    m_sinceTick = now - m_lastTick;
    if (m_sinceTick > m_tickLength) {
        m_elapsed += m_tickLength;
        m_lastTick = now;
        Invalidate();
    }
    // Declined here rather than while drawing: the window goes in the frame's step, where the
    // manager walks a copy of its windows.
    if (SecondsLeft() <= 0)
        SendMsg(this, kWndMsgCommand, 1, 0, 0, 0);
}

void UIEntryQueueRequestWnd::OnDraw() {
    DrawTitleBar(true, K("전장 입장 요청"), 0);
    DrawBody(17, 0, nullptr);
    // The count is refreshed while drawing; the Invalidate in OnProcess asks for that at each
    // tick.
    if (m_countText) {
        const std::string text = Bounded(K("수락대기시간:%d초"), SecondsLeft());
        m_countText->SetText(text.c_str(), 0);
    }
}

void UIEntryQueueRequestWnd::Answer(int answer) {
    // The answer goes out first, then both queue windows close. The caller has no window left
    // afterwards and may use only globals and its own locals.
    if (Queue())
        Queue()->ReqAnswer(answer);
    g_windowMgr.DeleteWindow(kEntryQueueStandByWnd);
    g_windowMgr.DeleteWindow(kEntryQueueRequestWnd); // deletes this window
}

intptr_t UIEntryQueueRequestWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t,
                                         intptr_t) {
    if (message != kWndMsgCommand)
        return 0;
    if (a == 0) {
        Answer(CEntryQueueMgr::kAccept);
        // This window is gone by now, so the line goes straight to the window manager and uses no
        // member.
        g_windowMgr.SendMsg(
            kWndMgrChatLine,
            reinterpret_cast<intptr_t>(K("다른 이의 요청 결과를 기다리고 있습니다.")), 0x64FFFF, 0,
            0);
    } else if (a == 1 || a == 155) {
        // The close button declines as Cancel does.
        Answer(CEntryQueueMgr::kDecline);
    }
    return 0;
}

// ---- the help ----

void UIEntryQueueHelpWnd::OnCreate(int, int) {
    Resize(280, 280);
    m_viewer = MakeTextViewer(this, 10, 22, 270, 225);
    // Points 3, 4 and 5 are each written as two adjacent strings that the language joins; a comma
    // between the halves would split one point into two lines.
    for (const char* line :
         {"전장 입장 신청 시스템", "입장 신청 및 전장으로의 공간이동 불가 상황",
          "1. 여러 종류의 전장을 동시에 신청할 수 없습니다.",
          "2. 개인 / 파티 / 길드 전장을 동시에 신청할 수 없습니다.",
          "3. 파티 전장 신청은 파티장만 신청할 수 있으며, 오프라인중이거나 오프라인 된 파티원은 "
          "대기열에서 누락됩니다.",
          "4. 전장 신청은 전장 맵을 제외한 모든 곳에서 신청 가능하나, 입장한 위치가 마을, 필드, "
          "일반 던전이 아닐 경우 복귀 시 캐릭터 저장 좌표로 이동 됩니다.",
          "5. 전장의 보상 및 기타 서비스는 각 마을에 위치한 전장 모병관을 통해 전장 대기실에서 "
          "이용해 주십시오."})
        AppendLine(m_viewer, K(line));
    MakeStateButton(this, "유저인터페이스\\btn_close", 234, 256, 0);
}

void UIEntryQueueHelpWnd::OnDraw() {
    DrawTitleBar(true, K("전장 입장 신청 도움말"), 0);
    DrawBody(17, 0, nullptr);
}

intptr_t UIEntryQueueHelpWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t,
                                      intptr_t) {
    if (message == kWndMsgCommand && a == 0)
        g_windowMgr.DeleteWindow(kEntryQueueHelpWnd);
    return 0;
}
