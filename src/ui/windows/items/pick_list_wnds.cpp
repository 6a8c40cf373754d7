/*
 * Drives a family of pick lists that differ in what they list and which request answers the
 * choice. UIItemIdentifyWnd holds the shared drawing, hit test, scrolling and message handling;
 * the others override its virtual steps or pass their messages to HandleListMsg. Entries arrive
 * one by one through kWndMsgAddEntry, and OK or Cancel looks up the window's row in kPickAnswers,
 * sends the request to the mode and closes the window. For replays the lists are written as tagged
 * blocks and rebuilt from them, and in playback the selection can come from the recorded command.
 * The cart choice stands apart, with a row of sprite buttons instead of a list.
 */
#include "ui/windows/items/pick_list_wnds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "session/skill_info.h"
#include "text/msg_string.h"
#include "ui/controls/control_support.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/sprite_button.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_path.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/work_window_parts.h"
#include "world/game_services.h"

namespace {

constexpr int kIdentifyTitle = 521, kCompositionTitle = 522, kEggTitle = 599;
constexpr int kSpellTitle = 697, kCartTitle = 659;
// The first entry starts at y 34 and each takes 32 pixels; drawing and the hit test must use the
// same two numbers.
constexpr int kTop = 34, kRowHeight = 32;
constexpr int kListSize = 200;
constexpr int kArrowKind = 2;
// Cart button ids count up from here, so id minus this value is the cart's index.
constexpr int kFirstCartButton = 9000;
constexpr uint16_t kIdentifyPacket = 0x177, kCompositionPacket = 0x17b;
// The First and Last tags bracket a window's saved state and the others mark the data between
// them. The same tags are used for writing and reading.
constexpr uint16_t kIdentifyFirst = 22300, kIdentifyLast = 22301, kIdentifyData = 22303;
constexpr uint16_t kCompositionFirst = 22350, kCompositionLast = 22351, kCompositionData = 22353;
constexpr uint16_t kArrowFirst = 22100, kArrowLast = 22101, kArrowKindTag = 22102;
constexpr uint16_t kArrowEntry = 22103;

// One row for each window and variant: the request, what goes with it as second value, the value
// that stands for nothing chosen, and whether Cancel sends that value. The egg and cart rows have
// false there, so closing those windows sends no request.
constexpr PickAnswerRow kPickAnswers[] = {
    {kItemIdentifyWnd, 0, MM_REQ_IDENTIFY_ITEM, PickSecond::kNone, -1, true},
    {kItemCompositionWnd, 0, MM_REQ_INSERT_CARD, PickSecond::kCard, -1, true},
    {kPetEggListWnd, 0, MM_REQ_SELECT_PET_EGG, PickSecond::kNone, 0, false},
    {kMakingArrowListWnd, 0, MM_REQ_MAKE_ARROW, PickSecond::kNone, -1, true},
    {kMakingArrowListWnd, 1, MM_REQ_MAKE_ITEM2, PickSecond::kKind, -1, true},
    {kSpellListWnd, 0, MM_REQ_SELECT_AUTOSPELL, PickSecond::kNone, 0, true},
    {kSpellListWnd, 1, MM_REQ_0443, PickSecond::kPurpose, 0, true},
    {kSelectCartWnd, 0, MM_REQ_CHANGE_CART, PickSecond::kNone, 0, false},
};

// The carts in order, each from the base level above which it is offered.
struct CartRow {
    const char* name;
    int above;
};
// The comparison is strict: base level 65 is offered the first two carts and level 66 the first
// three. The -1 of the first row lets every level from 0 up have it. The rows must stay in rising
// order, as the answer counts a cart by its place.
const CartRow kCarts[] = {
    {"손수레", -1},   {"손수레1", 40},  {"손수레2", 65},  {"손수레3", 80},  {"손수레4", 90},
    {"손수레5", 100}, {"손수레6", 110}, {"손수레7", 120}, {"손수레8", 130},
};

int ScreenW() {
    return g_windowMgr.m_width;
}
int ScreenH() {
    return g_windowMgr.m_height;
}

// Gives null when there is no current mode or when it does not offer the game services, so callers
// have to test it.
CGameServices* CurrentGameMode() {
    return dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
}

} // namespace

// The result points into a static table and stays valid; null means that no row matches.
const PickAnswerRow* FindPickAnswer(int window, int variant) {
    for (const PickAnswerRow& row : kPickAnswers)
        if (row.window == window && row.variant == variant)
            return &row;
    return nullptr;
}

// ---- the identify list, the base of the family ----

UIItemIdentifyWnd::UIItemIdentifyWnd() = default;
UIItemIdentifyWnd::~UIItemIdentifyWnd() = default;

// Writes the window's place into the record taken at set-up. Without a record there is nothing to
// save to.
void UIItemIdentifyWnd::StoreInfo() {
    if (!m_info)
        return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->width = m_w;
    m_info->height = m_h;
}

void UIItemIdentifyWnd::OnCreate(int w, int h) {
    m_startRow = 0;
    m_selected = -1;
    m_columns = 1;
    m_rows = 4;
    m_hasScroll = 0;
    m_itemList.clear();
    m_title = GetMsgStr(kIdentifyTitle);
    if ((m_scrollBar = new (std::nothrow) UIScrollBar())) {
        m_scrollBar->Setup(w - 15, kTop, 1, h - 55);
        AddChild(m_scrollBar);
    }
    MakeOkCancelButtons(this, w - 92, w - 46, h - 24);
    m_confirmCode = kOk;
}

// Draws only the rows in view. With m_startRow 3 and one column, entry 5 is the third drawn, so k
// is 2 and y is 34 + 64 = 98.
void UIItemIdentifyWnd::DrawEntries() {
    const int first = m_startRow * m_columns;
    const int last = std::min(int(m_itemList.size()), first + m_rows * m_columns);
    for (int pos = std::max(first, 0), k = 0; pos < last; ++pos, ++k) {
        const int y = kTop + kRowHeight * (k / m_columns);
        const ItemInfo& item = m_itemList[size_t(pos)];
        if (pos == m_selected)
            DrawBox(5, y - 3, m_w - 24, 30, ColorChipColorRef(6, 2));
        DrawItemBitmap(8, y, item.m_itemName.c_str(), item.m_identified != 0);
        DrawItemName(40, y, item, 0, 0);
    }
}

void UIItemIdentifyWnd::OnDraw() {
    const int top = DrawTitleBar(false, m_title.c_str(), 0);
    DrawBody(top, 0, nullptr);
    DrawButtonBar(2, 0, 1);
    DrawEntries();
}

// Returns the list position under a point, or -1 outside the rows and on an empty row. With
// m_startRow 3, y 100 gives row (100 - 34) / 32 = 2 and so position 5. The right limit keeps the
// scroll bar's strip out.
int UIItemIdentifyWnd::HitEntry(int x, int y) const {
    if (x < 4 || x > m_w - 14 || y < kTop || y >= kTop + kRowHeight * m_rows)
        return -1;
    const int pos = m_startRow * m_columns + (y - kTop) / kRowHeight * m_columns;
    return pos < int(m_itemList.size()) ? pos : -1;
}

// A press beside the entries clears the selection, since HitEntry then gives -1. In replay
// playback presses are ignored, so that they cannot disturb the recorded selection.
void UIItemIdentifyWnd::OnLBtnDown(int x, int y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (g_isReplayPlayback)
        return;
    const int hit = HitEntry(x, y);
    if (hit != m_selected) {
        m_selected = hit;
        Invalidate();
    }
}

// Selects first, then sends OK as a message so that it is recorded like a press of the button. On
// an empty row nothing is selected and Choose does nothing.
void UIItemIdentifyWnd::OnLBtnDblClk(int x, int y) {
    OnLBtnDown(x, y);
    SendMsg(this, kWndMsgCommand, kOk, 0, 0, 0);
}

void UIItemIdentifyWnd::OnRBtnUp(int, int) {}

void UIItemIdentifyWnd::OnWheel(int delta) {
    if (!m_hasScroll)
        return;
    // With four visible rows a notch moves three, which keeps one row in view for orientation.
    const int step = std::min(m_rows - 1, 3);
    SendMsg(m_scrollBar, kWndMsgScrollRows, delta < 0 ? step : -step, 0, 0, 0);
}

// Rounds the row count up and fits m_startRow to it. Six entries in one column and four rows leave
// 2 hidden, so m_startRow may run from 0 to 2. Anything that changes the list or m_startRow has to
// come through here before drawing.
void UIItemIdentifyWnd::UpdateScrollBar() {
    const int total = (int(m_itemList.size()) + m_columns - 1) / m_columns;
    const int hidden = total - m_rows;
    if (hidden <= 0) {
        m_hasScroll = 0;
        m_startRow = 0;
        if (m_scrollBar)
            m_scrollBar->SetRange(0, m_rows, total);
    } else {
        m_hasScroll = 1;
        m_startRow = std::clamp(m_startRow, 0, total - m_rows);
        if (m_scrollBar) {
            m_scrollBar->SetRange(hidden, m_rows, total);
            m_scrollBar->SetPos(m_startRow);
        }
    }
    if (m_scrollBar)
        m_scrollBar->Invalidate();
}

// The value sent for an entry is its inventory index; other lists override this to send an item or
// skill id. The caller must have checked pos against the list.
intptr_t UIItemIdentifyWnd::EntryValue(int pos) const {
    return m_itemList[size_t(pos)].m_itemIndex;
}

// The second value is replaced by 0 when the table row has no use for one.
void UIItemIdentifyWnd::Answer(intptr_t a, intptr_t b) {
    const PickAnswerRow* row = FindPickAnswer(m_id, AnswerVariant());
    if (row)
        WorkModeMsg(row->request, a, row->second == PickSecond::kNone ? 0 : b);
}

// With nothing selected OK does nothing and the window stays open.
void UIItemIdentifyWnd::Choose() {
    if (m_selected < 0)
        return;
    const PickAnswerRow* row = FindPickAnswer(m_id, AnswerVariant());
    if (!row)
        return;
    // An entry gone since it was chosen: the identify list only closes, the others answer as
    // nothing chosen.
    if (m_selected >= int(m_itemList.size())) {
        if (m_id == kItemIdentifyWnd)
            g_windowMgr.DeleteWindow(m_id);
        else
            Cancel();
        return;
    }
    // The answer is sent before the window is deleted because it is made from this window's
    // members.
    Answer(EntryValue(m_selected), SecondValue());
    g_windowMgr.DeleteWindow(m_id);
}

// The card list sends -1 for both values. The other lists that answer on Cancel send their nothing
// value, along with their usual second value if the row uses one.
void UIItemIdentifyWnd::Cancel() {
    if (const PickAnswerRow* row = FindPickAnswer(m_id, AnswerVariant()); row && row->cancelAnswers)
        Answer(row->nothing, row->second == PickSecond::kCard ? row->nothing : SecondValue());
    g_windowMgr.DeleteWindow(m_id);
}

// Handles the messages the whole family shares. It returns false for one it does not know, so that
// the caller can try its own cases; the reply goes into result.
bool UIItemIdentifyWnd::HandleListMsg(int message, intptr_t a, intptr_t b, intptr_t, intptr_t,
                                      intptr_t& result) {
    result = 0;
    switch (message) {
    case kWndMsgCommand:
        if (a == kOk)
            Choose();
        else if (a == kCancel)
            Cancel();
        return true;
    case kWndMsgScrollRows:
    case kWndMsgPageUp:
    case kWndMsgPageDown: {
        const int old = m_startRow;
        if (message == kWndMsgScrollRows)
            m_startRow += int(a);
        else if (message == kWndMsgPageUp)
            m_startRow -= m_rows - 1;
        else
            m_startRow += m_rows - 1;
        if (m_startRow != old) {
            // UpdateScrollBar may pull the new row back into range, and result then tells the rows
            // really moved. Six entries at row 1 scrolled by 3 reach 4, are clamped to 2 and
            // report 1.
            UpdateScrollBar();
            Invalidate();
        }
        result = m_startRow - old;
        return true;
    }
    case kWndMsgAddEntry:
        // Here b is an inventory index; one that is no longer held adds nothing.
        if (g_session.HasInventoryItem(int(b)))
            m_itemList.push_back(g_session.GetInventoryItem(int(b)));
        SendMsg(this, kWndMsgPickLayout, 0, 0, 0, 0);
        return true;
    case kWndMsgPickLayout:
        UpdateScrollBar();
        Invalidate();
        return true;
    case kWndMsgPickEmpty:
        // The selection is not reset here. Choose compares it with the list's size before using
        // it.
        m_itemList.clear();
        return true;
    default:
        return false;
    }
}

// Keeps the pointer, not a copy, so the record must outlive the window. A record with another size
// or a place off the screen is overwritten with a default place: on 1024 x 768 that is x 192 + 200
// = 392 and y 200 * 768 / 480 = 320.
void UIItemIdentifyWnd::TakeRecord(WndRectInfo* record) {
    m_info = record;
    if (!m_info)
        return;
    const int W = ScreenW(), H = ScreenH();
    if (m_info->width != kListSize || m_info->height != kListSize || m_info->x < 0 ||
        m_info->x > W - kListSize || m_info->y < 0 || m_info->y > H - kListSize) {
        m_info->x = (W - 640) / 2 + 200;
        m_info->y = 200 * H / 480;
        m_info->width = kListSize;
        m_info->height = kListSize;
    }
    Move(m_info->x, m_info->y);
}

intptr_t UIItemIdentifyWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    // The selection is recorded as the third value of the command and taken back from there in
    // playback. This has to come before HandleListMsg, where Choose reads m_selected.
    if (message == kWndMsgCommand) {
        RecordReplayMsg(a, b, m_selected, d);
        if (g_isReplayPlayback)
            m_selected = int(c);
    }
    intptr_t result = 0;
    if (HandleListMsg(message, a, b, c, d, result))
        return result;
    switch (message) {
    case kWndMsgSetUp:
        TakeRecord(reinterpret_cast<WndRectInfo*>(a));
        return 0;
    case kWndMsgReplayState:
        RestoreListPacket(reinterpret_cast<const uint8_t*>(a), size_t(b), kIdentifyFirst,
                          kIdentifyData, kIdentifyLast, false);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// Rebuilds the list as the packet that would bring it: id, total length and 16-bit inventory
// indices, low byte first. Three entries make a length of 4 + 2 * 3 = 10. The packet goes between
// two empty blocks that mark the beginning and end.
std::vector<uint8_t> UIItemIdentifyWnd::ListPacketState(uint16_t first, uint16_t data,
                                                        uint16_t last, uint16_t packetId) const {
    std::vector<uint8_t> packet;
    const size_t length = 4 + 2 * m_itemList.size();
    for (uint32_t v : {uint32_t(packetId), uint32_t(length)}) {
        packet.push_back(uint8_t(v));
        packet.push_back(uint8_t(v >> 8));
    }
    for (const ItemInfo& item : m_itemList) {
        packet.push_back(uint8_t(item.m_itemIndex));
        packet.push_back(uint8_t(item.m_itemIndex >> 8));
    }
    std::vector<uint8_t> out;
    AppendEmptyBlock(out, first);
    AppendTaggedBlock(out, data, packet.data(), uint32_t(packet.size()));
    AppendEmptyBlock(out, last);
    return out;
}

// Finds the saved packet between its markers and hands it to the game mode, which is told by
// composition which of the two lists it is. Outside the game mode nothing is restored.
void UIItemIdentifyWnd::RestoreListPacket(const uint8_t* bytes, size_t size, uint16_t first,
                                          uint16_t data, uint16_t last, bool composition) {
    CGameServices* game = CurrentGameMode();
    if (!game)
        return;
    WalkWorkState(bytes, size, first, last, [&](uint16_t tag, const uint8_t* body, size_t n) {
        // The copy says its own length; one that differs from the block's is refused.
        if (tag != data || n < 4 || ReadU16(body + 2) != n)
            return;
        const PacketIn packet(body, n);
        game->RestoreItemListPacket(composition, packet);
    });
}

std::vector<uint8_t> UIItemIdentifyWnd::GetStateData() {
    return ListPacketState(kIdentifyFirst, kIdentifyData, kIdentifyLast, kIdentifyPacket);
}

// ---- the card's equipment list ----

void UIItemCompositionWnd::StoreInfo() {
    UIItemIdentifyWnd::StoreInfo();
}

// The base call sets the identify title, so this window's title must be set after it.
void UIItemCompositionWnd::OnCreate(int w, int h) {
    UIItemIdentifyWnd::OnCreate(w, h);
    m_title = GetMsgStr(kCompositionTitle);
    m_cardIndex = 0;
}

void UIItemCompositionWnd::OnDraw() {
    UIItemIdentifyWnd::OnDraw();
}

intptr_t UIItemCompositionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                       intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgPickCard:
        m_cardIndex = int(a);
        // The title gets the card's name only when the card is held; otherwise the old title
        // stays, though the index is stored either way. snprintf cuts a long name to fit the
        // buffer.
        if (m_cardIndex != 0 && g_session.HasInventoryItem(m_cardIndex)) {
            const std::string card = g_session.GetInventoryItem(m_cardIndex).MakeFullName();
            char title[256];
            std::snprintf(title, sizeof title, "%s (%s)", GetMsgStr(kCompositionTitle),
                          card.c_str());
            m_title = title;
            Invalidate();
        }
        return 0;
    case kWndMsgReplayState:
        RestoreListPacket(reinterpret_cast<const uint8_t*>(a), size_t(b), kCompositionFirst,
                          kCompositionData, kCompositionLast, true);
        return 0;
    default:
        return UIItemIdentifyWnd::SendMsg(sender, message, a, b, c, d);
    }
}

std::vector<uint8_t> UIItemCompositionWnd::GetStateData() {
    return ListPacketState(kCompositionFirst, kCompositionData, kCompositionLast,
                           kCompositionPacket);
}

// ---- the egg list ----

void UIPetEggListWnd::OnDraw() {
    // Set at each draw, over the title the shared OnCreate gives.
    m_title = GetMsgStr(kEggTitle);
    UIItemIdentifyWnd::OnDraw();
}

// Marks the egg in the session before asking to hatch it, so the inventory can show it as taken at
// once. The egg is a copy, which is why it is written back with UpdateInventoryItem.
void UIPetEggListWnd::Choose() {
    if (m_selected < 0)
        return;
    if (m_selected >= int(m_itemList.size())) {
        // Nothing to hatch any more; the egg list has no answer for nothing chosen.
        g_windowMgr.DeleteWindow(kPetEggListWnd);
        return;
    }
    ItemInfo egg = m_itemList[size_t(m_selected)];
    egg.m_damaged = 1; // the egg whose pet is out
    g_session.UpdateInventoryItem(egg);
    g_session.m_outPetEggIndex = egg.m_itemIndex;
    // GetWindow is used so that a closed inventory is not opened just to be redrawn.
    if (UIWindow* inventory = g_windowMgr.GetWindow(kItemWnd))
        inventory->Invalidate();
    WorkModeMsg(MM_REQ_SELECT_PET_EGG, egg.m_itemIndex);
    g_windowMgr.DeleteWindow(kPetEggListWnd);
}

// Passes what it does not handle to HandleListMsg only. The identify list's own set-up and replay
// cases are therefore not reached and return 0.
intptr_t UIPetEggListWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    if (message == kWndMsgPickEmpty)
        return 0; // a second list adds to the eggs already shown
    if (message == kWndMsgCommand) {
        RecordReplayMsg(a, b, m_selected, d);
        if (g_isReplayPlayback)
            m_selected = int(c);
    }
    intptr_t result = 0;
    HandleListMsg(message, a, b, c, d, result);
    return result;
}

// ---- the arrow and making list ----

void UIMakingArrowListWnd::OnDraw() {
    m_title = "LIST";
    UIItemIdentifyWnd::OnDraw();
}

// Kind 2 selects the arrow request, which takes no second value; any other kind selects the making
// request, which does.
int UIMakingArrowListWnd::AnswerVariant() const {
    return m_makeKind == kArrowKind ? 0 : 1;
}

// These entries are made from bare item ids and have no place in the inventory, so the id is the
// answer.
intptr_t UIMakingArrowListWnd::EntryValue(int pos) const {
    return m_itemList[size_t(pos)].GetItemId();
}

intptr_t UIMakingArrowListWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c,
                                       intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        // This list keeps the selection in the fourth value, not in the third as the identify list
        // does; recording and playback must agree on that.
        RecordReplayMsg(a, b, c, m_selected);
        if (g_isReplayPlayback) {
            m_selected = int(d);
            Invalidate();
        }
        break;
    case kWndMsgAddEntry: {
        if (!a)
            return 0;
        ItemInfo item;
        // The sender passes a pointer to a 16-bit item id. It is read within the call, so it may
        // point to a local variable.
        item.SetItemId(ReadU16(reinterpret_cast<const uint8_t*>(a)));
        item.m_identified = 1;
        m_itemList.push_back(item);
        SendMsg(this, kWndMsgPickLayout, 0, 0, 0, 0);
        return 0;
    }
    case kWndMsgSetUp:
        // For this window the set-up message carries the kind, not a pointer to a saved place.
        m_makeKind = int16_t(a);
        return 0;
    case kWndMsgReplayState:
        // Saved blocks are replayed as the same messages that first filled the window. A block of
        // unexpected size is skipped.
        WalkWorkState(reinterpret_cast<const uint8_t*>(a), size_t(b), kArrowFirst, kArrowLast,
                      [this](uint16_t tag, const uint8_t* body, size_t n) {
                          if (tag == kArrowEntry && n == 4) {
                              const uint16_t id = uint16_t(ReadU32(body));
                              SendMsg(this, kWndMsgAddEntry, reinterpret_cast<intptr_t>(&id), 0, 0,
                                      0);
                          } else if (tag == kArrowKindTag && n == 2) {
                              SendMsg(this, kWndMsgSetUp, int16_t(ReadU16(body)), 0, 0, 0);
                          }
                      });
        return 0;
    default:
        break;
    }
    intptr_t result = 0;
    HandleListMsg(message, a, b, c, d, result);
    return result;
}

std::vector<uint8_t> UIMakingArrowListWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendEmptyBlock(out, kArrowFirst);
    // Each entry is its own 4-byte block, and the kind follows as 2 bytes, low byte first; the
    // reader checks for exactly these sizes.
    for (const ItemInfo& item : m_itemList)
        AppendU32Block(out, kArrowEntry, uint32_t(item.GetItemId()));
    const uint8_t kind[2] = {uint8_t(m_makeKind), uint8_t(uint16_t(m_makeKind) >> 8)};
    AppendTaggedBlock(out, kArrowKindTag, kind, sizeof kind);
    AppendEmptyBlock(out, kArrowLast);
    return out;
}

// ---- the spell list ----

intptr_t UISpellListWnd::EntryValue(int pos) const {
    // Skill ids have their own list, which runs in step with m_itemList.
    return m_skillIds[size_t(pos)];
}

// Draws from m_skillIds with the same row arithmetic as DrawEntries, so that the shared hit test
// finds the right row.
void UISpellListWnd::OnDraw() {
    const int top = DrawTitleBar(true, GetMsgStr(kSpellTitle), 0);
    DrawBody(top, 0, nullptr);
    DrawButtonBar(2, 0, 1);
    const int first = m_startRow * m_columns;
    const int last = std::min(int(m_skillIds.size()), first + m_rows * m_columns);
    for (int pos = std::max(first, 0), k = 0; pos < last; ++pos, ++k) {
        const int y = kTop + kRowHeight * (k / m_columns);
        if (pos == m_selected)
            DrawBox(5, y - 3, m_w - 24, 30, ColorChipColorRef(6, 2));
        const int skill = m_skillIds[size_t(pos)];
        // The path starts out empty, and one that is still empty afterwards means there is no
        // icon; the name is drawn all the same.
        char path[128] = {};
        g_session.FormatItemBitmapPath(GetSkillIdName(skill).c_str(), path);
        if (path[0])
            DrawBitmap(8, y, dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(ResolveUIPath(path))),
                       true);
        TextOutA(40, y + 4, GetSkillName(skill).c_str(), 0, 0, 12, 0);
    }
}

intptr_t UISpellListWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        RecordReplayMsg(a, b, c, d);
        break;
    case kWndMsgPickPurpose:
        m_purpose = int16_t(a);
        return 0;
    case kWndMsgAddEntry:
        m_skillIds.push_back(int(a));
        // An empty item is added for each skill because the shared scrolling, hit test and Choose
        // count the entries of m_itemList. The two lists must keep the same length.
        m_itemList.emplace_back();
        SendMsg(this, kWndMsgPickLayout, 0, 0, 0, 0);
        return 0;
    case kWndMsgPickEmpty:
        // Not passed on, as the shared handler would empty m_itemList alone and leave the skill
        // ids without their counterparts.
        return 0;
    default:
        break;
    }
    intptr_t result = 0;
    HandleListMsg(message, a, b, c, d, result);
    return result;
}

// ---- the cart choice ----

UISelectCartWnd::UISelectCartWnd() = default;
UISelectCartWnd::~UISelectCartWnd() = default;

// The limits in kCarts rise, so the result is always the beginning of that table. A button's index
// thus means the same cart at every level.
std::vector<const char*> UISelectCartWnd::CartNames(int baseLevel) {
    std::vector<const char*> names;
    for (const CartRow& row : kCarts)
        if (baseLevel > row.above)
            names.push_back(row.name);
    return names;
}

// Lays the carts out five to a row, with small shifts for single places. Index 3 goes to x 210 +
// 18 = 228, y 28 - 10 = 18; index 6 goes to x 70 + 13 = 83, y 82 + 28 = 110.
void UISelectCartWnd::CartPlace(int i, int& x, int& y) {
    x = 70 * (i % 5);
    y = 82 * (i / 5) + 28;
    if (i == 0 || i == 1)
        y = 15;
    if (i == 3) {
        x += 18;
        y -= 10;
    } else if (i == 4) {
        x += 15;
        y -= 5;
    } else if (i >= 5) {
        x += 13;
    }
}

void UISelectCartWnd::OnCreate(int, int) {
    MakeCloseButton("", 0);
    m_cartCount = 0;
    // The count rises only after a button has been added, so it also gives the next button's index
    // and place. A failed allocation ends the row early with the count still right.
    for (const char* name : CartNames(g_session.m_baseLevel)) {
        auto* cart = new (std::nothrow) UISpriteButton();
        if (!cart)
            break;
        const std::string stem = UIPathText("이팩트\\") + UIPathText(name);
        cart->SetSprName((stem + ".spr").c_str());
        cart->SetActName((stem + ".act").c_str());
        cart->m_action = 0;
        cart->m_frame = 0;
        cart->Create(100, 100);
        int x = 0, y = 0;
        CartPlace(m_cartCount, x, y);
        cart->Move(x, y);
        cart->m_id = kFirstCartButton + m_cartCount;
        AddChild(cart);
        ++m_cartCount;
    }
}

void UISelectCartWnd::OnProcess() {}

void UISelectCartWnd::OnDraw() {
    const int top = DrawTitleBar(true, GetMsgStr(kCartTitle), 0);
    DrawBody(top, 0, nullptr);
    CBitmapRes* left = LoadUIBitmap("유저인터페이스\\sysboxs_ld.bmp");
    CBitmapRes* right = LoadUIBitmap("유저인터페이스\\sysboxs_rd.bmp");
    // The corner pictures are placed by their own size against the bottom edge, and one that did
    // not load is left out.
    if (left)
        DrawBitmap(0, m_h - left->m_height, left, false);
    if (right)
        DrawBitmap(m_w - right->m_width, m_h - right->m_height, right, false);
}

void UISelectCartWnd::OnLBtnDown(int x, int y) {
    if (y <= 16)
        UIFrameWnd::OnLBtnDown(x, y);
}

intptr_t UISelectCartWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t,
                                  intptr_t) {
    if (message != kWndMsgCommand)
        return 0;
    // Only ids of buttons that were really made are accepted. The request counts carts from 1, so
    // button 9002 asks for cart 3.
    if (a >= kFirstCartButton && a < kFirstCartButton + m_cartCount) {
        // The lookup is used without a test because kPickAnswers holds a row for this window and
        // variant 0; removing that row would make this a null dereference.
        WorkModeMsg(FindPickAnswer(kSelectCartWnd, 0)->request, a - kFirstCartButton + 1);
        g_windowMgr.DeleteWindow(kSelectCartWnd);
    } else if (a == kClose) {
        g_windowMgr.DeleteWindow(kSelectCartWnd);
    }
    return 0;
}
