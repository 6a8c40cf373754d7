/*
 * Shows a quest's details with up to two NPCs, and a page about new content with a moving shortcut
 * button. ShowQuest gathers the details, falls back to the display table, and hands names, sprites
 * and places to the NPC panes, which draw the figure and start navigation on a click. SetUp has to
 * run first in each window, since it creates the child controls; one that could not be allocated
 * is skipped. The shortcut does not change pages itself but asks the quest book to select its
 * episode tab.
 */
#include "ui/windows/quest/quest_info_wnd.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_view_ex.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/npc_figure.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "ui/windows/quest/quest_data.h"

namespace {

constexpr int kShortcut = kOk;
constexpr int kSelectTabMsg = 22;
// Must match the place of the episode caption in the tab names of quest_data.cpp, counted from 0.
constexpr int kEpisodeTab = 2;
constexpr int kNpcKind = 2;
constexpr int kNpcOptions = 5;
constexpr int kClickCursor = 2;
constexpr int kNpcBoxW = 75, kNpcBoxH = 125;
constexpr int kDescriptionWidth = 40, kStoryWidth = 50;

void SetViewerBack(UITextViewer* viewer, int r, int g, int b) {
    if (!viewer)
        return;
    viewer->m_backRgbViewer[0] = r;
    viewer->m_backRgbViewer[1] = g;
    viewer->m_backRgbViewer[2] = b;
}

// The viewer becomes a child of parent, which deletes it with its other children. The returned
// pointer is only for use, and is null when memory runs out.
UITextViewEX* MakeViewer(UIWindow* parent, int x, int y, int w, int h, int r, int g, int b) {
    auto* viewer = new (std::nothrow) UITextViewEX();
    if (!viewer)
        return nullptr;
    viewer->CreateAt(x, y, w, h, 0);
    SetViewerBack(viewer, r, g, b);
    parent->AddChild(viewer);
    return viewer;
}

// Size comes before position here, the other way round from MakeViewer.
UIStaticText* MakeText(UIWindow* parent, int w, int h, int x, int y) {
    auto* text = new (std::nothrow) UIStaticText();
    if (!text)
        return nullptr;
    text->Create(w, h);
    text->Move(x, y);
    text->SetFont(0, 12);
    parent->AddChild(text);
    return text;
}

// The viewer is handed a raw pointer to the characters, so text has to live through the call; a
// null viewer is passed over.
void AppendText(UITextViewer* viewer, const std::string& text, int width) {
    if (viewer)
        viewer->SendMsg(nullptr, kWndMsgSetText, reinterpret_cast<intptr_t>(text.c_str()), width, 1,
                        0);
}

// Eight lines of the new-content page.
const char kStory[] = "새로운 모험이 시작됩니다.\n"
                      "각 에피소드는 여러 장으로 이루어져 있고,\n"
                      "장마다 여러 퀘스트가 기다리고 있습니다.\n"
                      "퀘스트를 받으면 목록에 제목이 나타나고,\n"
                      "퀘스트를 누르면 내용과 보상을 볼 수 있습니다.\n"
                      "NPC 그림을 누르면 그 NPC까지 길을 안내합니다.\n"
                      "활성화한 퀘스트는 화면 오른쪽에 표시됩니다.\n"
                      "아래의 바로가기로 에피소드를 확인해 보세요.";

} // namespace

std::string QuestTimeLimitText(int t) {
    char text[48];
    // Minutes and seconds wrap at 60 but hours do not: 5025000 gives 01:23:45 and 360000000 gives
    // 100:00:00. Parts of a second are dropped, so 999 gives 00:00:00.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600000, t / 60000 % 60, t / 1000 % 60);
    return text;
}

// ---- the NPC pane

void UIQuestInfoNpcWnd::SetUp(int w, int h) {
    Create(w, h);
    m_nameText = new (std::nothrow) UIStaticText();
    if (m_nameText) {
        m_nameText->Create(90, 15);
        AddChild(m_nameText);
    }
}

// The name is always taken: a second NPC with the same sprite is not shown under the first's.
void UIQuestInfoNpcWnd::SetNpc(const std::string& name, const std::string& sprite) {
    if (m_nameText)
        m_nameText->SetText(name.c_str(), 0);
    // An unchanged sprite needs no redraw of the figure, but this return also skips SetShow, so a
    // pane hidden before stays hidden.
    if (sprite == m_sprite)
        return;
    m_sprite = sprite;
    SetShow(1);
    Invalidate();
}

// The place is only kept for a later click; with an empty map OnLBtnUp does nothing.
void UIQuestInfoNpcWnd::SetPlace(const std::string& map, int x, int y) {
    m_map = map;
    m_cellX = x;
    m_cellY = y;
}

void UIQuestInfoNpcWnd::OnDraw() {
    ClearDC(0xFFFFFF);
    DrawNpc();
    // The name goes below the figure: in a pane 145 high it sits at y 127, just under the 125
    // pixels of the NPC box.
    if (m_nameText)
        m_nameText->Move(0, m_h - 18);
}

void UIQuestInfoNpcWnd::DrawNpc() {
    // A sprite name that is not a plain file name draws no figure, leaving the white ground and
    // the name.
    if (IsPlainFileName(m_sprite))
        DrawCentredNpcFigure(*this, m_sprite, kNpcBoxW, kNpcBoxH, true);
}

void UIQuestInfoNpcWnd::OnLBtnUp(int, int) {
    if (m_map.empty())
        return;
    // A missing navigation manager is treated like a failed start: both end in the message.
    if (!g_naviMgr || !g_naviMgr->StartNavigation(m_map.c_str(), kNpcKind, kNpcOptions, false,
                                                  m_cellX, m_cellY, ""))
        g_windowMgr.ErrorMsg(CodePageLiteral("NPC가 찾을 수 없는 지역에 있습니다.", 949), 0, 1, 0,
                             0, MessageTitle());
}

void UIQuestInfoNpcWnd::OnSetCursor(int, int) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SetCursorAction(kClickCursor);
}

// ---- the information pane

void UIQuestInfoWnd::SetUp(int w, int h) {
    Create(w, h);
    m_description = MakeViewer(this, 87, 40, 270, 180, 220, 220, 230);
    m_requirements = MakeViewer(this, 15, 270, 270, 60, 230, 230, 240);
    m_titleText = MakeText(this, 320, 20, 90, 15);
    m_timeText = MakeText(this, 320, 20, 15, 350);
    // Title and time stay hidden until ShowQuest has something to put in them.
    for (UIStaticText* text : {m_titleText, m_timeText})
        if (text)
            text->SetShow(0);
    // The first pane has a fixed place at the upper left; the second is measured from the right
    // and bottom edges, so a window of 400 by 400 puts it at 310, 255, ending at the bottom edge.
    const int places[2][2] = {{2, 70}, {w - 90, h - 145}};
    for (int i = 0; i < 2; ++i) {
        auto* pane = new (std::nothrow) UIQuestInfoNpcWnd();
        if (!pane)
            continue;
        AddChild(pane);
        pane->SetUp(75, 145);
        pane->Move(places[i][0], places[i][1]);
        pane->SetShow(0);
        m_npcPanes[i] = pane;
    }
}

void UIQuestInfoWnd::OnDraw() {
    const char* picture = m_questShown ? "유저인터페이스\\basic_interface\\questInfoBackGround.bmp"
                                       : "유저인터페이스\\questitem\\questInfoBackGround_NO.bmp";
    DrawBitmap(0, 0, GetUIBitmap(UIPathText(picture)), false);
}

void UIQuestInfoWnd::ShowQuest(int questId) {
    // Choosing the quest already shown changes nothing, which spares refilling the viewers.
    if (questId == m_shownQuestId)
        return;
    for (UITextViewEX* viewer : {m_description, m_requirements})
        if (viewer)
            viewer->ClearItems();
    // Both panes are hidden first, since a quest may name one NPC or none and the loop further
    // down shows only those with a name.
    for (UIQuestInfoNpcWnd* pane : m_npcPanes)
        if (pane)
            pane->SetShow(0);
    m_shownQuestId = questId;
    QuestDetails d = QuestDetailOf(questId);
    // Without script details the display table supplies title and description only. The other
    // fields keep their empty defaults, so the NPC panes and the time stay hidden and the
    // requirements stay blank.
    if (!d.valid) {
        const char* title = QuestDisplayValue(questId, 0);
        const char* description = QuestDisplayValue(questId, 3);
        d.title = title ? title : "";
        d.description = description ? description : "";
    }
    if (m_titleText) {
        m_titleText->SetText(("QUEST : " + d.title).c_str(), 1);
        m_titleText->SetShow(1);
    }
    // The reward heading is added only when there are rewards, so that it does not stand over
    // nothing.
    m_shownText =
        d.rewardItems.empty()
            ? d.description
            : d.description + CodePageLiteral("\n\n\n\n[보상아이템]\n\n", 949) + d.rewardItems;
    AppendText(m_description, m_shownText, kDescriptionWidth);
    if (!d.requiredItems.empty())
        AppendText(m_requirements, CodePageLiteral("[필요아이템]\n\n", 949) + d.requiredItems,
                   kDescriptionWidth);
    // The references lead into d, so an Npc must not be kept beyond this method.
    struct Npc {
        const std::string &name, &sprite, &map;
        int x, y;
    } npcs[2] = {{d.npc1Name, d.npc1Sprite, d.npc1Map, d.npc1X, d.npc1Y},
                 {d.npc2Name, d.npc2Sprite, d.npc2Map, d.npc2X, d.npc2Y}};
    for (int i = 0; i < 2; ++i) {
        UIQuestInfoNpcWnd* pane = m_npcPanes[i];
        if (!pane || npcs[i].name.empty())
            continue;
        pane->SetNpc(npcs[i].name, npcs[i].sprite);
        pane->SetPlace(npcs[i].map, npcs[i].x, npcs[i].y);
        // Needed even after SetNpc, which returns early when the pane already has this sprite.
        pane->SetShow(1);
    }
    if (m_timeText) {
        if (d.timeLimit >= 1) {
            m_timeText->SetText(QuestTimeLimitText(d.timeLimit).c_str(), 0);
            m_timeText->SetTextColor(255, 0, 0);
            m_timeText->SetShow(1);
        } else {
            // Hides the red time left over from a previous quest that had a limit.
            m_timeText->SetShow(0);
        }
    }
    m_questShown = 1;
    Invalidate();
}

// ---- the new-content page

void UIQuestFildMain::SetUp(int w, int h) {
    Create(w, h);
    m_background = UIPathText("유저인터페이스\\questitem\\main_sample_title.bmp");
    m_storyText = CodePageLiteral(kStory, 949);
    m_shortcut = new (std::nothrow) UIBitmapButton();
    if (m_shortcut) {
        const std::string picture = UIPathText("유저인터페이스\\questitem\\shortcut_1.bmp");
        // One picture serves all three states, so the button does not change its look.
        for (int state = 0; state < 3; ++state)
            m_shortcut->SetBitmapName(picture.c_str(), state);
        // The size is at least 1 by 1, even when the picture yields none.
        m_shortcut->Create(std::max(m_shortcut->m_widest, 1), std::max(m_shortcut->m_tallest, 1));
        m_shortcut->Move(500, 300);
        m_shortcut->m_id = kShortcut;
        AddChild(m_shortcut);
    }
    m_shortcutLabel = MakeText(this, 120, 15, 450, 340);
    if (m_shortcutLabel)
        m_shortcutLabel->SetText(CodePageLiteral("바로가기", 949), 1);
    auto* viewer = new (std::nothrow) UITextViewer();
    if (viewer) {
        viewer->CreateAt(47, 190, 295, 150, 0);
        SetViewerBack(viewer, 220, 220, 230);
        AddChild(viewer);
        AppendText(viewer, m_storyText, kStoryWidth);
    }
    // The offsets run from 0 to 10 and back from 9 to 0, 21 in all, for one rise and fall of the
    // button. Clearing first keeps a second SetUp from doubling them.
    m_offsets.clear();
    for (int i = 0; i <= 10; ++i)
        m_offsets.push_back(i);
    for (int i = 9; i >= 0; --i)
        m_offsets.push_back(i);
}

void UIQuestFildMain::OnDraw() {
    DrawBitmap(0, 0, GetUIBitmap(m_background), false);
}

void UIQuestFildMain::OnProcess() {
    const uint32_t now = platform::timeGetTime();
    m_elapsed = now - m_lastTick;
    // The button moves one step once more than m_step has passed.
    if (m_elapsed <= m_step || m_offsets.empty())
        return;
    m_total += m_step;
    // Taking now, rather than adding m_step, makes a long pause cost a single step instead of a
    // burst of them.
    m_lastTick = now;
    // Subtracting lifts the button: index 10 puts it at y 290, indexes 0 and 20 at 300. As the
    // list starts and ends with 0, it rests there for two steps.
    if (m_shortcut)
        m_shortcut->Move(500, 300 - m_offsets[size_t(m_offsetIndex)]);
    // The modulus leads from index 20 back to 0, and the empty list was turned away above, so it
    // does not divide by zero.
    m_offsetIndex = (m_offsetIndex + 1) % int(m_offsets.size());
    Invalidate();
}

intptr_t UIQuestFildMain::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    if (message == kWndMsgCommand && a == kShortcut) {
        // Without an open book the click has no effect, but it still counts as handled and does
        // not reach the base class.
        if (UIWindow* book = g_windowMgr.GetWindow(kNewQuestWnd))
            book->SendMsg(this, kSelectTabMsg, kEpisodeTab, 0, 0, 0);
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}
