/*
 * Builds and lays out the quest book's list, either as flat quest buttons or as a tree of
 * episodes, chapters and quests. Chapters and quest buttons are children of the list window, not
 * of the node they belong to; the tree only points at them. Expanding or collapsing a node sets
 * its flag, RebuildRows flattens the open nodes into m_rows, and the next OnDraw places those rows
 * from m_topRow down. OnDraw does not touch a window that has no row, so collapsing code has to
 * hide its windows itself.
 */
#include "ui/windows/quest/quest_list_wnd.h"

#include <algorithm>
#include <new>

#include "app/window_messages.h"
#include "session/game_session.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_button.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/new_quest_wnd.h"
#include "ui/windows/quest/quest_data.h"

namespace {

constexpr int kHeader = kOk;
constexpr int kArrow = kCheckBox;
constexpr int kTitleWidth = 150;
constexpr int kFontHeight = 12;

// The quest id doubles as the control id. The 1 by 1 size lasts only until SetQuestButtonTitle
// fits the button to its text. Returns null when allocation fails, and callers then stop adding
// buttons.
UITextButton* MakeQuestButton(UIWindow* parent, const std::string& title, int id) {
    auto* button = new (std::nothrow) UITextButton();
    if (!button)
        return nullptr;
    button->Create(1, 1);
    SetQuestButtonTitle(button, title, 0);
    button->m_id = id;
    parent->AddChild(button);
    return button;
}

} // namespace

// Also retitles existing buttons, so the old tooltip is cleared first: a short title that follows
// a long one must not keep it. A title 150 pixels wide stays whole, while one of 151 is fitted to
// 150 by 14.
void SetQuestButtonTitle(UITextButton* button, const std::string& title, int highlighted) {
    button->SetText(title.c_str(), 0, 0, kFontHeight, highlighted, 0);
    button->m_toolTip.clear();
    button->FitToText();
    if (UIWindow::GetTextWidth(title.c_str(), title.size(), 0, kFontHeight, false) > kTitleWidth) {
        button->FitToWidth(kTitleWidth, kFontHeight + 2);
        button->SetToolTip(title.c_str());
    }
}

// ---- the list

void UIQuestListWnd::SetUp(int w, int h) {
    Create(w, h);
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        m_scrollBar->Setup(w - 12, 0, 1, h);
        m_scrollBar->SetPos(0);
        AddChild(m_scrollBar);
    }
    SyncScrollRange();
}

// Only list 0 with at least one quest becomes flat buttons. Any other list, and list 0 while the
// player has no quests, takes the tree path.
void UIQuestListWnd::Fill(int list) {
    if (list != 0 || g_session.m_questList.empty()) {
        for (UIQuestFild* episode : m_episodes)
            RemoveChild(episode);
        m_episodes.clear();
        // List 0's buttons are rows of their own.
        if (list == 0)
            for (auto& row : m_rows)
                RemoveChild(row.first);
        m_rows.clear();
        for (int e = 0, n = QuestEpisodeCount(list); e < n; ++e) {
            auto* episode = new (std::nothrow) UIQuestFild();
            if (!episode)
                break;
            AddChild(episode);
            episode->SetUp(this, 180, 20, list, e);
            // Only a starting position; OnDraw moves each row it shows.
            episode->Move(0, 53 * e);
            m_episodes.push_back(episode);
        }
        // New episodes start collapsed, so this first pass gives one row per episode.
        RebuildRows();
        return;
    }
    for (auto& row : m_rows)
        RemoveChild(row.first);
    m_rows.clear();
    for (const QuestRecord& quest : g_session.m_questList) {
        std::string title = QuestTitleOf(quest.questId);
        // The title "Error" counts as no title: the display table is tried next, and a quest
        // without an entry there gets no button. An entry whose title is null still gets one, with
        // empty text.
        if (title == "Error") {
            if (!HasQuestDisplayEntry(quest.questId))
                continue;
            const char* shown = QuestDisplayValue(quest.questId, 0);
            title = shown ? shown : "";
        }
        UITextButton* button = MakeQuestButton(this, title, quest.questId);
        if (!button)
            break;
        button->SetDisabled(0);
        button->SetShow(1);
        button->m_value = 1;
        m_rows.emplace_back(button, 3);
    }
    Invalidate();
}

// Flattens the tree in display order: an episode, its chapters by ascending number if it is open,
// and a chapter's quests if that is open too. One open episode with two chapters, the first open
// with three quests, gives 1 + 2 + 3 = 6 rows.
void UIQuestListWnd::RebuildRows() {
    // List 0 keeps its quest buttons as its rows.
    if (m_episodes.empty() && !m_rows.empty())
        return;
    m_rows.clear();
    for (UIQuestFild* episode : m_episodes) {
        m_rows.emplace_back(episode, 0);
        if (!episode->m_expanded)
            continue;
        for (auto& [index, chapter] : episode->m_chapters) {
            m_rows.emplace_back(chapter, 1);
            if (!chapter->m_expanded)
                continue;
            for (UITextButton* button : chapter->m_questButtons)
                m_rows.emplace_back(button, 3);
        }
    }
    Invalidate();
}

// Scrolling counts rows, not pixels. A height of 200 at 20 per row fits 10 rows, so 25 rows give a
// range of 15; 10 or fewer give 0 and turn wheel and key scrolling off.
void UIQuestListWnd::SyncScrollRange() {
    const int visible = m_h / m_rowHeight;
    const int total = int(m_rows.size());
    m_canScroll = total > visible ? 1 : 0;
    if (m_scrollBar) {
        m_scrollBar->SetRange(m_canScroll ? total - visible : 0, visible, total);
        m_scrollBar->Invalidate();
    }
}

void UIQuestListWnd::OnDraw() {
    ClearDC(0xEEEEEE);
    // The list may have shrunk since the last scroll, for example after a collapse, so the index
    // is brought back into bounds before use.
    m_topRow = std::clamp(m_topRow, 0, int(m_rows.size()));
    if (m_topRow < int(m_rows.size())) {
        // Hiding all rows first keeps those above m_topRow out of sight. With m_topRow 2, the row
        // at index 5 lands at y 60, and a quest's indent of 3 gives x 30.
        for (auto& row : m_rows)
            row.first->SetShow(0);
        for (size_t i = size_t(m_topRow), k = 0; i < m_rows.size(); ++i, ++k) {
            m_rows[i].first->Move(m_rows[i].second * 10, m_rowHeight * int(k));
            m_rows[i].first->SetShow(1);
        }
    }
    // RebuildRows only invalidates, so this is where the scroll bar learns of a new row count.
    SyncScrollRange();
}

void UIQuestListWnd::OnWheel(int delta) {
    if (m_canScroll)
        SendMsg(this, kWndMsgScrollRows, delta < 0 ? 3 : -3, 0, 0, 0);
}

int UIQuestListWnd::ScrollRows(int rows) {
    const int visible = m_h / m_rowHeight;
    const int old = m_topRow;
    // When the rows fit the window the inner min can go negative, and the outer max makes it 0.
    // With 25 rows, 10 visible and the top at 13, a step of 3 stops at 15 and the method returns
    // 2, the distance really moved.
    m_topRow = std::max(0, std::min(m_topRow + rows, int(m_rows.size()) - visible));
    if (m_scrollBar) {
        m_scrollBar->SetPos(m_topRow);
        m_scrollBar->Invalidate();
    }
    Invalidate();
    return m_topRow - old;
}

intptr_t UIQuestListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    const int visible = m_h / m_rowHeight;
    switch (message) {
    case kWndMsgScrollRows:
        return ScrollRows(int(a));
    case kWndMsgPageUp:
        // Paging moves one row less than a full window, so one row of the previous page stays in
        // view.
        return ScrollRows(-visible + 1);
    case kWndMsgPageDown:
        return ScrollRows(visible - 1);
    case kWndMsgKeyUp:
    case kWndMsgKeyDown:
        return m_canScroll
                   ? SendMsg(this, kWndMsgScrollRows, message == kWndMsgKeyUp ? -1 : 1, 0, 0, 0)
                   : 0;
    case kWndMsgNodeClick:
        // The quest opens only when b is 1 and the quest book window exists; the cast gives null
        // for a missing window.
        if (b == 1)
            if (auto* book = dynamic_cast<UINewQuestWnd*>(g_windowMgr.GetWindow(kNewQuestWnd)))
                book->ShowQuest(int(a));
        Invalidate();
        return 0;
    case kWndMsgNodeRightClick:
        if (IsQuestInList(int(a)))
            ToggleQuestActive(int(a));
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- episodes

void UIQuestFild::SetUp(UIQuestListWnd* list, int w, int h, int listNumber, int episode) {
    m_list = list;
    m_listNumber = listNumber;
    m_episode = episode;
    Create(w, h);
    const QuestQueryResult entry = QuestEpisode(listNumber, episode);
    m_header = new (std::nothrow) UIBitmapButton();
    if (m_header) {
        // A banner name that is not one plain file name draws nothing.
        const std::string banner =
            IsPlainFileName(EntryText(entry))
                ? UIPathText("유저인터페이스\\questitem\\") + EntryText(entry)
                : std::string();
        for (int state = 0; state < 3; ++state)
            m_header->SetBitmapName(banner.c_str(), state);
        // Without a banner the button still gets a size of at least 1 by 1, while m_headerHeight
        // takes the bitmap's own height.
        m_header->Create(std::max(m_header->m_widest, 1), std::max(m_header->m_tallest, 1));
        m_header->Move(0, 0);
        m_header->m_id = kHeader;
        AddChild(m_header);
        m_headerHeight = m_header->m_tallest;
        m_titleText = new (std::nothrow) UIStaticText();
        if (m_titleText) {
            m_titleText->Create(320, 20);
            m_header->AddChild(m_titleText);
        }
    }
    int total = 0;
    for (int c = 0, n = QuestChapterCount(listNumber, episode); c < n; ++c) {
        auto* chapter = new (std::nothrow) UIQuestItem();
        if (!chapter)
            break;
        // Chapters become siblings of this episode inside the list, so OnDraw can place them in
        // the list's coordinates.
        list->AddChild(chapter);
        chapter->SetUp(list, 178, 15, listNumber, episode, c);
        chapter->Move(0, 15 * c + m_headerHeight);
        chapter->SetShow(0);
        m_chapters[c] = chapter;
        // The chapter's SetUp has just counted its owned quests, so it must run before this sum,
        // which ends the banner title as, for example, "(3)".
        total += chapter->m_ownedCount;
    }
    std::string title = EntryTitle(entry);
    if (total > 0)
        title += "(" + std::to_string(total) + ")";
    if (m_titleText) {
        // A title that fits is centred: 100 pixels in an episode 180 wide starts at x 40. A wider
        // one is shortened, starts at 0 and is given whole in the banner's tooltip.
        const int width = GetTextWidth(title.c_str(), title.size(), 0, 12, false);
        if (width > w) {
            m_titleText->SetText(EllipsizeText(title.c_str(), w, 0, 12, false), 0);
            if (m_header)
                m_header->SetToolTip(title.c_str());
            m_titleText->Move(0, 5);
        } else {
            m_titleText->SetText(title.c_str(), 0);
            m_titleText->Move((w - width) / 2, 5);
        }
    }
}

UIQuestItem* UIQuestFild::GetChapter(int i) const {
    const auto found = m_chapters.find(i);
    return found == m_chapters.end() ? nullptr : found->second;
}

// The flag is set first because RebuildRows reads it, and collapsing chapters call that too.
// Collapsing goes down the tree so that each chapter hides its quest buttons before they lose
// their rows.
void UIQuestFild::SetExpanded(int expanded) {
    m_expanded = expanded ? 1 : 0;
    for (auto& [index, chapter] : m_chapters) {
        chapter->SetShow(m_expanded);
        if (m_expanded) {
            if (chapter->m_titleButton)
                chapter->m_titleButton->SetState(0);
            chapter->Invalidate();
        } else {
            chapter->SetExpanded(0);
        }
    }
    if (m_list)
        m_list->RebuildRows();
}

intptr_t UIQuestFild::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                              intptr_t d) {
    if (message == kWndMsgCommand && a == kHeader) {
        SetExpanded(m_expanded ? 0 : 1);
        if (m_list)
            m_list->Invalidate();
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}

// ---- chapters

void UIQuestItem::SetUp(UIQuestListWnd* list, int w, int h, int listNumber, int episode,
                        int chapter) {
    m_list = list;
    m_listNumber = listNumber;
    m_episode = episode;
    m_chapter = chapter;
    Create(w, h);
    const QuestQueryResult entry = QuestChapter(listNumber, episode, chapter);
    m_arrow = new (std::nothrow) UICheckBox();
    if (m_arrow) {
        m_arrow->Create(15, 15);
        m_arrow->Move(0, 0);
        m_arrow->SetBitmaps(UIPathText("유저인터페이스\\basic_interface\\arw_down.bmp").c_str(),
                            UIPathText("유저인터페이스\\basic_interface\\arw_up.bmp").c_str());
        m_arrow->m_state = 0;
        m_arrow->m_id = kArrow;
        AddChild(m_arrow);
    }
    m_title = EntryTitle(entry);
    m_titleButton = new (std::nothrow) UITextButton();
    if (m_titleButton) {
        m_titleButton->Create(1, 1);
        m_titleButton->SetText(m_title.c_str(), 0, 0, 12, 0, 0);
        m_titleButton->Move(15, 0);
        m_titleButton->m_id = kHeader;
        m_titleButton->SetState(0);
        AddChild(m_titleButton);
    }
    for (int i = 0, k = QuestCountOf(listNumber, episode, chapter); i < k; ++i) {
        const QuestQueryResult quest = QuestEntry(listNumber, episode, chapter, i);
        // Skipped before either vector grows. Buttons and entries are added in pairs, so index i
        // means the same quest in both, which SetExpanded relies on.
        if (EntryTitle(quest) == "Error")
            continue;
        UITextButton* button = MakeQuestButton(list, EntryTitle(quest), quest.questId);
        if (!button)
            break;
        button->Move(20, 16 + 16 * i);
        button->SetDisabled(1);
        button->SetShow(0);
        m_questButtons.push_back(button);
        m_entries.push_back(quest);
        if (IsQuestInList(quest.questId))
            ++m_ownedCount;
    }
    ShowCaption();
}

// Builds on the bare m_title, so repeated calls do not stack counts: "A" with two owned quests
// reads "A(2)", and with none it reads "A" again.
void UIQuestItem::ShowCaption() {
    if (!m_titleButton)
        return;
    if (m_ownedCount >= 1) {
        const std::string caption = m_title + "(" + std::to_string(m_ownedCount) + ")";
        m_titleButton->SetText(caption.c_str(), 0, 0, 12, 1, 0);
        m_titleButton->FitToText();
    } else {
        m_titleButton->SetText(m_title.c_str(), 0, 0, 12, 0, 0);
    }
}

// Recounts owned quests on each call, so quests gained or lost since the last one change the
// caption and highlights. ShowCaption has to wait until the loop has finished counting.
void UIQuestItem::SetExpanded(int expanded) {
    m_ownedCount = 0;
    m_expanded = expanded ? 1 : 0;
    for (size_t i = 0; i < m_questButtons.size(); ++i) {
        UITextButton* button = m_questButtons[i];
        const int questId = i < m_entries.size() ? m_entries[i].questId : 0;
        button->SetDisabled(m_expanded ? 0 : 1);
        button->SetShow(m_expanded);
        button->SetState(0);
        button->Invalidate();
        button->m_value = 1;
        const bool owned = IsQuestInList(questId);
        // The first quest of a chapter keeps its title even when not owned. With three quests and
        // only the last owned, the first shows plain, the second is masked with m_value 0, and the
        // third is highlighted.
        if (!owned && i > 0) {
            button->SetText(kMaskedQuestTitle, 0, 0, 12, 0, 0);
            button->m_toolTip.clear();
            button->FitToText();
            button->m_value = 0;
        } else {
            SetQuestButtonTitle(button, EntryTitle(m_entries[i]), owned ? 1 : 0);
        }
        if (owned)
            ++m_ownedCount;
    }
    ShowCaption();
    if (m_list)
        m_list->RebuildRows();
    Invalidate();
}

intptr_t UIQuestItem::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                              intptr_t d) {
    if ((message == kWndMsgNodeClick && (a == kHeader || b == kHeader)) ||
        (message == kWndMsgCommand && a == kArrow)) {
        // Either the title or the arrow can toggle the chapter, so the arrow's state is set from
        // the old flag, read before SetExpanded flips it.
        const int old = m_expanded;
        SetExpanded(old ? 0 : 1);
        if (m_arrow)
            m_arrow->m_state = old ? 0 : 1;
        Invalidate();
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}
