/*
 * Draws the active quests as rows of fixed height and leads a right click back to a quest.
 * OnRBtnUp divides the click's y by the row height, stores a position in the whole quest list in
 * m_hoveredQuest and opens the menu through SendMsg. The menu's answer is an index, which
 * RunMenuItem combines with m_menuItems and m_hoveredQuest, so both must stay as they are while
 * the menu is open. The quests themselves stay in the session and are read anew at each draw.
 */
#include "ui/windows/quest/quest_display.h"

#include <algorithm>

#include "app/mouse_device.h"
#include "app/window_messages.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/new_quest_wnd.h"
#include "ui/windows/quest/quest_data.h"

namespace {

// Drawing, the row limit and the click position all use this height, so they change together.
constexpr int kRowHeight = 40;
constexpr int kShowInBook = 49, kToggle = 48;
constexpr int kShowInBookText = 1622, kToggleText = 351;
// Red is in the low byte: 0x00D6E1 is red 225, green 214 and blue 0.
constexpr uint32_t kGold = 0x00D6E1;
constexpr uint32_t kShadow = 0x000000;
constexpr uint32_t kColourKey = 0xFF00FF;
constexpr int kSummaryWidth = 200;

} // namespace

bool UIQuestDisplay::IsMouseThrough() {
    return true;
}

void UIQuestDisplay::StoreInfo() {
    if (m_savedFlag)
        *m_savedFlag = g_session.m_questDisplay;
}

std::vector<int> UIQuestDisplay::ShownQuests(int height) {
    std::vector<int> shown;
    // One row's height stays unused: a height of 200 gives 4 rows and 79 gives none. The clamp
    // comes before the cast, as a negative count would become a huge size_t.
    const size_t most = size_t(std::max((height - 40) / kRowHeight, 0));
    for (const QuestRecord& quest : g_session.m_questList) {
        if (shown.size() >= most)
            break;
        if (quest.active == 1)
            shown.push_back(quest.questId);
    }
    return shown;
}

void UIQuestDisplay::OnDraw() {
    ClearDC(kColourKey);
    int y = 1;
    for (const int questId : ShownQuests(m_h)) {
        const bool known = HasQuestDisplayEntry(questId);
        const char* title = known ? QuestDisplayValue(questId, 0) : nullptr;
        // A quest without a display entry is named by its id; the state can be written as 1
        // because ShownQuests picks only quests with that flag.
        const std::string first = known ? std::string(title ? title : "") : QuestIdLine(questId, 1);
        // The shadow has to be drawn first, one pixel right and down, so that the gold text lies
        // over it. Rows start at y 1, 41, 81, which leaves the first gold line at y 0.
        TextOutA(1, y, first.c_str(), 0, 0, 12, kShadow);
        TextOutA(0, y - 1, first.c_str(), 0, 0, 12, kGold);
        const char* summary = known ? QuestDisplayValue(questId, 4) : nullptr;
        // A missing summary leaves the second line empty, and the row keeps its height.
        const std::string second =
            summary ? std::string(EllipsizeText(summary, kSummaryWidth, 0, 12, false)) : "";
        TextOutA(11, y + 15, second.c_str(), 0, 0, 12, kShadow);
        TextOutA(10, y + 14, second.c_str(), 0, 0, 12, kGold);
        y += kRowHeight;
    }
}

int UIQuestDisplay::PositionOfActiveRow(int row) {
    if (row < 0)
        return -1;
    int position = 0;
    for (const QuestRecord& quest : g_session.m_questList) {
        // The row counts down only on quests whose flag is set, as && skips the decrement for the
        // others. With flags 1, 0, 1, row 1 gives position 2.
        if (quest.active != 0 && row-- == 0)
            return position;
        ++position;
    }
    return -1;
}

void UIQuestDisplay::OnRBtnUp(int, int y) {
    const int old = m_hoveredQuest;
    m_hoveredQuest = PositionOfActiveRow(y / kRowHeight);
    if (m_hoveredQuest != old)
        Invalidate();
    if (m_hoveredQuest != -1)
        SendMsg(this, kWndMsgOpenMenu, 0, 0, 0, 0);
}

// A menu already open is closed for this one; the overlay itself stays visible.
void UIQuestDisplay::OpenMenu() {
    m_menuItems.clear();
    if (g_windowMgr.GetWindow(kMenuWnd))
        g_windowMgr.DeleteWindow(kMenuWnd);
    if (m_hoveredQuest != -1) {
        m_menuItems.push_back({GetMsgStr(kShowInBookText), kShowInBook});
        m_menuItems.push_back({GetMsgStr(kToggleText), kToggle});
    }
    if (m_menuItems.empty())
        return;
    UIWindow* menu = g_windowMgr.MakeWindow(kMenuWnd);
    if (!menu)
        return;
    // Entries go in the order of m_menuItems, because RunMenuItem takes the menu's answer as an
    // index into that list.
    for (const MenuItem& item : m_menuItems)
        menu->SendMsg(this, kWndMsgAddEntry, reinterpret_cast<intptr_t>(item.text.c_str()), 0, 0,
                      0);
    menu->SendMsg(this, kWndMsgSetMenuOwner, kQuestDisplay, 0, 0, 0);
    // Fitting comes after the last entry and before the position, which is worked out from the
    // menu's size.
    menu->SendMsg(this, kWndMsgFitEntries, 0, 0, 0, 0);
    // The menu opens a pixel right of and below the pointer but is held on the screen: with a
    // screen 800 wide and a menu 100 wide, a pointer at 750 gives x 700.
    const int x = std::min(std::max(g_mouse.m_x + 1, 1), g_windowMgr.m_width - menu->m_w);
    const int y = std::min(std::max(g_mouse.m_y + 1, 1), g_windowMgr.m_height - menu->m_h);
    menu->Move(x, y);
}

void UIQuestDisplay::RunMenuItem(int item) {
    const QuestRecord* quest = QuestRecordAt(m_hoveredQuest);
    if (!quest || item < 0 || size_t(item) >= m_menuItems.size())
        return;
    const int questId = quest->questId;
    switch (m_menuItems[size_t(item)].command) {
    case kToggle:
        // This only posts a request; the row changes once the session's list does.
        ToggleQuestActive(questId);
        Invalidate();
        break;
    case kShowInBook:
        g_windowMgr.MakeWindow(kNewQuestWnd);
        // The book is looked up and cast because ShowQuest belongs to its own type, not to
        // UIWindow.
        if (auto* book = dynamic_cast<UINewQuestWnd*>(g_windowMgr.GetWindow(kNewQuestWnd)))
            book->ShowQuest(questId);
        break;
    default:
        break;
    }
}

intptr_t UIQuestDisplay::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    switch (message) {
    case kWndMsgSetUp:
        // The overlay is made only while the flag is on: the record takes the flag, so that a
        // record still saying off cannot switch off the overlay that was just asked for.
        m_savedFlag = reinterpret_cast<int*>(a);
        if (m_savedFlag)
            *m_savedFlag = g_session.m_questDisplay;
        return 0;
    case kWndMsgMenuChosen:
        RunMenuItem(int(a));
        return 0;
    case kWndMsgOpenMenu:
        OpenMenu();
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}
