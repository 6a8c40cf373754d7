/*
 * Shows a list of choices sent row by row as messages and reports the player's pick to the current
 * game mode. Beside the list box each window keeps a vector with one entry per row, holding what
 * that row answers, so a row and its entry must be added together. The owner or skill number
 * arrives in its own message and goes out with the answer. For replays the rows are written as
 * tagged blocks, and reading them back runs through the same add methods that live messages use.
 */
#include "ui/windows/quest/npc/choose_wnd.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "session/map_tables.h"
#include "session/tagged_block.h"
#include "text/msg_string.h"
#include "ui/controls/list_box.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/quest/npc/say_dialog_wnd.h"

namespace {

constexpr int kTextUnequipped = 666;
constexpr int kTextRandom = 212;
constexpr int kTextPickWarp = 213;
constexpr int kTextCancel = 218;

// Start and end enclose the saved rows. GetStateData and Restore must agree on these numbers, or
// saved states can no longer be read.
constexpr uint16_t kMenuStart = 21900, kMenuEnd = 21901, kMenuRow = 21903;
constexpr uint16_t kWarpStart = 21950, kWarpEnd = 21951, kWarpRow = 21953;

// Without a current mode the message is dropped, yet the OK branches still close their window.
void ToMode(int message, intptr_t a, intptr_t b) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, a, b, 0, 0);
}

// What a menu row shows: the name of an item written as "^nItemID^" and its number, else the
// text itself.
std::string MenuRowText(const char* text) {
    // "^nItemID^501" gives the name of item 501. The tag without a digit after it is shown as
    // plain text, and number 0 gives an empty row. Since atoi stops at the first non-digit, text
    // behind the number is not shown.
    static constexpr char kTag[] = "^nItemID^";
    constexpr size_t kTagSize = sizeof kTag - 1;
    if (std::strncmp(text, kTag, kTagSize) != 0 ||
        !std::isdigit(static_cast<unsigned char>(text[kTagSize])))
        return text;
    const int id = std::atoi(text + kTagSize);
    if (id == 0)
        return std::string();
    ItemInfo item;
    item.SetItemId(id);
    std::string name;
    item.GetIdentifiedName(name);
    return name;
}

} // namespace

// ---- the shared list ----

void UIChooseBaseWnd::OnCreate(int w, int h) {
    m_list = new (std::nothrow) UIListBox();
    if (m_list) {
        // The fallbacks meet the formulas at their limits: w = 44 gives 20 and h = 85 gives 30, so
        // a smaller window never yields a narrower or negative list. A 280 by 120 window gets a
        // list of 256 by 65.
        m_list->CreateAt(12, 26, w >= 44 ? w - 24 : 20, h >= 85 ? h - 55 : 30, 0);
        m_list->m_backRgb[0] = m_list->m_backRgb[1] = m_list->m_backRgb[2] = 240;
        // The list shares the OK button's id, so a command sent under that id is handled as OK.
        m_list->m_id = kOk;
        AddChild(m_list);
    }
    MakeStateButton(this, "유저인터페이스\\btn_ok", w - 92, h - 24, kOk);
    MakeStateButton(this, "유저인터페이스\\btn_cancel", w - 46, h - 24, kCancel);
    m_confirmCode = kOk;
}

void UIChooseBaseWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
}

int UIChooseBaseWnd::SelectedRow() const {
    // The negative test must come first, because the cast would turn -1 into a huge index. A
    // selection beyond the last row also counts as none.
    if (!m_list || m_list->m_selected < 0 || size_t(m_list->m_selected) >= m_list->m_rows.size())
        return -1;
    return m_list->m_selected;
}

// ---- the NPC's menu ----

void UIChooseWnd::StoreInfo() {
    // Writes the window's place back into the record received with kWndMsgSetUp. Before that
    // message there is nowhere to store it.
    if (!m_info)
        return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->width = m_w;
    m_info->height = m_h;
}

void UIChooseWnd::AddItem(const char* text) {
    // Counts hidden items too, so each number stays the item's position in the NPC's own list.
    // With A, B, C and B hidden, m_rowItems becomes {0, 2}.
    ++m_itemCounter;
    // An empty marker text marks nothing: every item would be hidden and OK would cancel.
    const char* hidden = GetMsgStr(kTextUnequipped);
    // The counter starts at -1, so kept items are numbered 0 to 253 and answered as 1 to 254,
    // which leaves 255 free for Cancel.
    if (m_itemCounter >= kMaxItems || (*hidden && std::strstr(text, hidden)))
        return;
    if (m_list)
        m_list->AddItem(MenuRowText(text).c_str());
    m_rowItems.push_back(m_itemCounter);
}

void UIChooseWnd::Pressed(intptr_t a) {
    if (a == kOk) {
        // Only OK has to pass this check; Cancel is answered at once.
        if (!TakeNpcAnswerTime())
            return;
        if (m_rowItems.empty()) {
            // Going through SendMsg rather than calling Pressed also hands the cancel to
            // RecordReplayMsg, as a pressed Cancel button would.
            SendMsg(this, kWndMsgCommand, kCancel, 0, 0, 0);
            return;
        }
        const int row = SelectedRow();
        if (row < 0 || size_t(row) >= m_rowItems.size())
            return;
        // Answers count from 1. In a menu whose m_rowItems is {0, 2}, the second row sends 2 + 1 =
        // 3.
        ToMode(MM_REQ_CHOOSE_MENU, m_rowItems[size_t(row)] + 1, m_npcId);
        g_windowMgr.DeleteWindow(kChooseWnd); // deletes this window
    } else if (a == kCancel) {
        // As a single byte -1 is 255, the Cancel answer. Unlike OK, this branch does not delete
        // the window itself but sends the mode a second message to close.
        ToMode(MM_REQ_CHOOSE_MENU, -1, m_npcId);
        ToMode(MM_CLOSE_DEAL_WINDOWS, 0, 0);
    }
}

intptr_t UIChooseWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                              intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        RecordReplayMsg(a, b, c, d);
        Pressed(a);
        return 0;
    case kWndMsgKeyUp:
    case kWndMsgKeyDown:
        // Keys reach the list as a bare message number; their arguments are not passed on.
        if (m_list)
            m_list->SendMsg(this, message, 0, 0, 0, 0);
        return 0;
    case kWndMsgAddRow:
        if (a)
            AddItem(reinterpret_cast<const char*>(a));
        return 0;
    case kWndMsgSetOwner:
        m_npcId = int(a);
        return 0;
    case kWndMsgSetUp:
        // The pointer is kept, not a copy, and StoreInfo writes through it later, so the record
        // has to outlive the window.
        m_info = reinterpret_cast<WndRectInfo*>(a);
        if (m_info) {
            // Comes before Move, so that the position used is the one left in the record after the
            // check.
            ApplyWindowCheck("UIChooseWnd", *m_info, g_windowMgr.m_width, g_windowMgr.m_height);
            Move(m_info->x, m_info->y);
        }
        return 0;
    case kWndMsgReplayState:
        Restore(reinterpret_cast<const uint8_t*>(a), b > 0 ? size_t(b) : 0);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

std::vector<uint8_t> UIChooseWnd::GetStateData() {
    std::vector<uint8_t> out;
    // Rows are saved as the list displays them: item tags are already replaced by names and hidden
    // items are absent.
    AppendTaggedBlock(out, kMenuStart, nullptr, 0);
    if (m_list)
        for (const std::string& row : m_list->m_rows)
            AppendTaggedBlock(out, kMenuRow, row.data(), uint32_t(row.size()));
    AppendTaggedBlock(out, kMenuEnd, nullptr, 0);
    return out;
}

void UIChooseWnd::Restore(const uint8_t* bytes, size_t size) {
    // Blocks with other tags are skipped. Rows are added to those already present, since nothing
    // is cleared first.
    const bool read = ReadStateBlocks(bytes, size, kMenuStart, kMenuEnd,
                                      [this](uint16_t tag, const uint8_t* data, uint32_t length) {
                                          if (tag != kMenuRow)
                                              return;
                                          const std::string text = StateBlockText(data, length);
                                          AddItem(text.c_str());
                                      });
    if (read)
        if (UIWindow* say = g_windowMgr.GetWindow(kSayDialogWnd))
            say->SendMsg(this, kWndMsgRemoveNext, 0, 0, 0, 0);
}

// ---- the warp destinations ----

UIChooseWarpWnd::UIChooseWarpWnd() {
    // Only saves reallocations; the list can grow past three.
    m_destinations.reserve(3);
}

void UIChooseWarpWnd::OnCreate(int w, int h) {
    UIChooseBaseWnd::OnCreate(w, h);
    // The title covers y 9 to 24 and so fits above the list, which starts at 26. If it can't be
    // allocated, the window works without it.
    if (auto* title = new (std::nothrow) UIStaticText()) {
        title->Create(w - 30, 15);
        title->Move(12, 9);
        title->m_fontHeight = 12;
        title->SetText(GetMsgStr(kTextPickWarp), 0);
        AddChild(title);
    }
}

void UIChooseWarpWnd::AddDestination(const char* name) {
    std::string shown;
    // "Random" and "cancel" are fixed words compared with exact case. Every other name is taken as
    // a map and looked up by its ToRswName form.
    if (std::strcmp(name, "Random") == 0)
        shown = GetMsgStr(kTextRandom);
    else if (std::strcmp(name, "cancel") == 0)
        shown = GetMsgStr(kTextCancel);
    else
        shown = g_session.GetMapDisplayName(ToRswName(name));
    if (m_list)
        m_list->AddItem(shown.c_str());
    // The name is kept as received, because the answer must carry it and not the translated text
    // in the list.
    m_destinations.emplace_back(name);
}

void UIChooseWarpWnd::Pressed(intptr_t a) {
    if (a == kOk) {
        const int row = SelectedRow();
        if (row < 0 || size_t(row) >= m_destinations.size())
            return;
        // The message carries a bare pointer, so the local copy keeps the text valid even if
        // handling it destroys this window.
        const std::string chosen = m_destinations[size_t(row)];
        ToMode(MM_REQ_SELECT_WARP, reinterpret_cast<intptr_t>(chosen.c_str()), m_skillId);
        g_windowMgr.DeleteWindow(kChooseWarpWnd); // deletes this window
    } else if (a == kCancel) {
        // The same word a "cancel" row sends when picked with OK, so both ways of cancelling give
        // the mode one answer.
        ToMode(MM_REQ_SELECT_WARP, reinterpret_cast<intptr_t>("cancel"), m_skillId);
        g_windowMgr.DeleteWindow(kChooseWarpWnd);
    }
}

intptr_t UIChooseWarpWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        RecordReplayMsg(a, b, c, d);
        Pressed(a);
        return 0;
    case kWndMsgKeyUp:
    case kWndMsgKeyDown:
        if (m_list)
            m_list->SendMsg(this, message, 0, 0, 0, 0);
        return 0;
    case kWndMsgAddRow:
        if (a)
            AddDestination(reinterpret_cast<const char*>(a));
        return 0;
    case kWndMsgSetSkill:
        m_skillId = int(a);
        return 0;
    case kWndMsgReplayState:
        Restore(reinterpret_cast<const uint8_t*>(a), b > 0 ? size_t(b) : 0);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

std::vector<uint8_t> UIChooseWarpWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kWarpStart, nullptr, 0);
    // Saves the names as received, not the displayed ones, so that AddDestination can translate
    // them again on restore.
    for (const std::string& name : m_destinations)
        AppendTaggedBlock(out, kWarpRow, name.data(), uint32_t(name.size()));
    AppendTaggedBlock(out, kWarpEnd, nullptr, 0);
    return out;
}

void UIChooseWarpWnd::Restore(const uint8_t* bytes, size_t size) {
    ReadStateBlocks(bytes, size, kWarpStart, kWarpEnd,
                    [this](uint16_t tag, const uint8_t* data, uint32_t length) {
                        // The temporary string lives until the call returns, and AddDestination
                        // stores its own copy.
                        if (tag == kWarpRow)
                            AddDestination(StateBlockText(data, length).c_str());
                    });
}
