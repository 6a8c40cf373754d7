/*
 * Shows one quest: kWndMsgShowQuest loads its texts, hunts and times, and OnDraw and the child
 * controls display them. The texts and icon come from the quest's display info, the hunts and
 * times from the session's quest list, both looked up by quest id. The target button opens a combo
 * box with the hunt names, and the chosen row comes back as kWndMsgListSelected.
 * kWndMsgRefreshItems copies the counts and times again but keeps the names and the chosen hunt.
 * Names, ids and counts are matched by position, so entry i of each must belong to the same hunt.
 */
#include "ui/windows/items/quest_detail_wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/window_messages.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/item_tables.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/combo_box_wnd.h"
#include "ui/controls/control_support.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kTargets = 183;
constexpr int kViewerKind = 50;
// Has to equal the size of one name field in the quest record: HuntName takes a reference to an
// array of exactly this many bytes, so a different size does not compile.
constexpr size_t kHuntNameBytes = 51;
constexpr uint32_t kGrey = 0x969696;
// Positions in the quest's display info. An entry can be null, so it is tested before it is drawn
// or sent to a viewer.
constexpr size_t kTitle = 0, kIcon = 1, kDescription = 2, kSummary = 3;

// Gives the first record with this id, or null when the session has none. The pointer leads into
// the session's own list, so callers use it at once and search again next time instead of storing
// it.
const QuestRecord* FindQuest(int questId) {
    for (const QuestRecord& quest : g_session.m_questList)
        if (quest.questId == questId)
            return &quest;
    return nullptr;
}

// The name field of a hunt, which need not end within its bytes.
std::string HuntName(const uint8_t (&field)[kHuntNameBytes]) {
    const auto* text = reinterpret_cast<const char*>(field);
    // The search ends with the field. A zero at offset 6 gives a six-byte name; with no zero all
    // 51 bytes are taken, where a plain C-string read would run on past the field.
    const void* end = std::memchr(text, 0, kHuntNameBytes);
    return std::string(text, end ? static_cast<const char*>(end) - text : kHuntNameBytes);
}

UIBitmapButton* AddButton(UIWindow* parent, const char* normal, const char* hover,
                          const char* pressed, int x, int y, int id) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    const std::string folder = UIPathText("유저인터페이스\\basic_interface\\");
    button->SetBitmapName((folder + normal).c_str(), 0);
    button->SetBitmapName((folder + hover).c_str(), 1);
    button->SetBitmapName((folder + pressed).c_str(), 2);
    // The size is read from the button after its three bitmaps have been set, so this call has to
    // follow them.
    button->Create(button->m_widest, button->m_tallest);
    button->Move(x, y);
    button->m_id = id;
    parent->AddChild(button);
    return button;
}

void SetViewerText(UITextViewer* viewer, const char* text) {
    if (!viewer)
        return;
    // Cleared even when the new text is null, so that a quest without one does not keep the text
    // of the quest shown before.
    viewer->ClearItems();
    if (text)
        viewer->SendMsg(nullptr, kWndMsgSetText, reinterpret_cast<intptr_t>(text), kViewerKind, 0,
                        0);
}

void TwoTone(UIWindow& window, int x, int y, const char* text) {
    // The grey copy lies one pixel right and down and goes first; drawn second, it would cover the
    // black text.
    window.TextOutA(x + 1, y + 1, text, 0, 0, 12, kGrey);
    window.TextOutA(x, y, text, 0, 0, 12, 0x000000);
}

} // namespace

void UIQuestDetailWnd::OnCreate(int w, int) {
    m_description = MakeTextViewer(this, 21, 131, 307, 122);
    m_summary = MakeTextViewer(this, 21, 281, 307, 42);
    for (UITextViewer* viewer : {m_description, m_summary})
        if (viewer) {
            viewer->m_backRgbViewer[0] = viewer->m_backRgbViewer[1] = viewer->m_backRgbViewer[2] =
                250;
        }
    AddButton(this, "que_close_off.bmp", "que_close_on.bmp", "que_close_on.bmp", w - 16, 3, kClose);
    AddButton(this, "que_btn_a.bmp", "que_btn_b.bmp", "que_btn_c.bmp", 164, 340, kTargets);
    m_huntNameText = new (std::nothrow) UIStaticText();
    if (m_huntNameText) {
        m_huntNameText->Create(100, 14);
        m_huntNameText->Move(40, 343);
        m_huntNameText->SetTextColor(242, 242, 242);
        AddChild(m_huntNameText);
        // No quest has been loaded yet; index 0 finds the single entry m_huntNames starts with.
        ShowHuntName(0);
    }
}

void UIQuestDetailWnd::ShowHuntName(size_t index) {
    if (m_huntNameText)
        m_huntNameText->SetText(index < m_huntNames.size() ? m_huntNames[index].c_str() : "", 0);
}

// Puts year, month, day, hour and minute in slots 3 to 7, the two reserved values in 8 and 9, and
// the hunt counts in the slots from 0. m_huntCount must already be set and be at most 3, or a
// count would overwrite the year.
void UIQuestDetailWnd::TakeTimes(const QuestRecord& quest) {
    const int16_t times[7] = {quest.year,   quest.month,       quest.day,        quest.hour,
                              quest.minute, quest.reserved[0], quest.reserved[1]};
    std::copy(times, times + 7, m_questTime + 3);
    for (int i = 0; i < m_huntCount; ++i)
        m_questTime[i] = quest.entryCounts[i];
}

void UIQuestDetailWnd::ShowQuest(int questId) {
    m_questId = questId;
    const QuestDisplayInfo display = GetQuestDisplayInfo(questId);
    SetViewerText(m_description, display[kDescription]);
    SetViewerText(m_summary, display[kSummary]);
    // The names are made again from the hunts, so that name i stays the name of hunt i.
    m_huntNames.clear();
    m_huntCount = 0;
    // A choice left from the previous quest could lie beyond the hunts of this one.
    m_selectedHunt = 0;
    if (const QuestRecord* quest = FindQuest(questId)) {
        // The id array and the count slots have room for three hunts, so a record with 5 entries
        // gives 3. This comes before TakeTimes, which copies as many counts as m_huntCount says.
        m_huntCount = std::min<uint8_t>(quest->entryCount, 3);
        TakeTimes(*quest);
        for (int i = 0; i < m_huntCount; ++i) {
            m_huntIds[i] = quest->entryIds[i];
            m_huntNames.push_back(HuntName(quest->entryDetails[i]));
        }
    }
    ShowHuntName(0);
    Invalidate();
}

void UIQuestDetailWnd::OpenTargetList() {
    // An open combo box is deleted first, so the names go into a newly made list and not behind
    // rows that are already there.
    if (g_windowMgr.GetWindow(kComboBoxWnd))
        g_windowMgr.DeleteWindow(kComboBoxWnd);
    UIWindow* list = g_windowMgr.MakeWindow(kComboBoxWnd);
    if (!list)
        return;
    for (const std::string& name : m_huntNames)
        list->SendMsg(this, kWndMsgAddEntry, reinterpret_cast<intptr_t>(name.c_str()), 0, 0, 0);
    list->SendMsg(this, kWndMsgSelectRow, 0, 0, 0, 0);
    const int rows = 16 * int(m_huntNames.size());
    // At 16 pixels a row, one name makes the list 16 high, two make it 32 and three make it 48.
    list->Resize(140, rows > 32 ? 48 : rows);
    if (auto* combo = dynamic_cast<UIComboBoxWnd*>(list))
        combo->SetOwner(this);
    int x = 20 + 1, y = 340;
    // The place under the hunt name is relative to this window; the call turns x and y into the
    // global coordinates the list is moved to.
    GetGlobalCoor(x, y);
    list->Move(x, y);
}

void UIQuestDetailWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\basic_interface\\quest_window.bmp"), false);
    const QuestDisplayInfo display = GetQuestDisplayInfo(m_questId);
    if (display[kIcon]) {
        char path[128];
        std::snprintf(path, sizeof path, "%sitem\\%s.bmp", UIPathText("유저인터페이스\\").c_str(),
                      display[kIcon]);
        DrawBitmap(20, 20, GetBitmapAsNamed(path), false);
    }
    if (display[kTitle])
        TwoTone(*this, 120, 60, display[kTitle]);
    char text[64];
    if (m_huntCount > 0) {
        // Only slots 0 to 2 hold hunt counts; the limit of 2 keeps the index out of the time slots
        // behind them.
        std::snprintf(text, sizeof text, "%d", m_questTime[std::min<int>(m_selectedHunt, 2)]);
        TwoTone(*this, 230, 344, text);
    }
    // Slots 4 to 7 are month, day, hour and minute. Month 3, day 7, hour 18 and minute 30 give
    // "3/7 18:30"; when hour and minute are both zero nothing is drawn.
    if (m_questTime[6] > 0 || m_questTime[7] > 0) {
        std::snprintf(text, sizeof text, "%d/%d %2d:%2d", m_questTime[4], m_questTime[5],
                      m_questTime[6], m_questTime[7]);
        TwoTone(*this, 264, 344, text);
    }
}

intptr_t UIQuestDetailWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgShowQuest:
        ShowQuest(int(a));
        return 0;
    case kWndMsgRefreshItems:
        // m_huntCount stays as ShowQuest left it, so counts are refreshed for the hunts already
        // named. Without a record the last values stay.
        if (const QuestRecord* quest = FindQuest(m_questId))
            TakeTimes(*quest);
        Invalidate();
        return 0;
    case kWndMsgListSelected:
        // The row is checked against the names before it is narrowed to uint8_t; a negative or too
        // large row leaves the choice as it was.
        if (a >= 0 && size_t(a) < m_huntNames.size()) {
            m_selectedHunt = uint8_t(a);
            ShowHuntName(size_t(a));
        }
        return 0;
    case kWndMsgCommand:
        if (a == kClose)
            g_windowMgr.DeleteWindow(kQuestDetailWnd);
        else if (a == kTargets)
            OpenTargetList();
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
