/*
 * Fills slots from drag records, then draws them, shows tooltips and opens describe windows. A
 * drop enters through DragAndDrop, which checks the record, looks the item or skill up in
 * g_session and ends the mode's drag whether or not it took anything. An item slot holds a copied
 * ItemInfo, so its picture, count and tooltip show the item as it was when the slot was filled. A
 * skill slot holds only an id and a level and looks the skill up again at each draw and hover.
 * Setup gives either kind its fixed size.
 */
#include "ui/controls/slot_ctrl.h"

#include <string>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "common/format.h"
#include "files/bitmap_res.h"
#include "session/drag_info.h"
#include "session/game_session.h"
#include "session/item_tables.h"
#include "session/skill_info.h"
#include "text/msg_string.h"
#include "ui/controls/control_support.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr uint32_t kColourKey = 0xFFFF00FFu;
constexpr int kItemDescribeWndId = 12;
constexpr int kSkillDescribeWndId = 46;
constexpr int kItemCountMsg = 183;

// The drag record: isSkill 1 for a skill, itemIndex the item index or skill id, identified the
// identified byte, skillLevel the skill level.
bool IsSkillDrag(const GameDragInfo& drag) {
    return drag.isSkill != 0;
}

void Redraw(UIWindow& slot) {
    if (UIWindow* root = slot.GetRoot()) {
        root->Invalidate();
        root->InvalidateTree();
    } else {
        slot.Invalidate();
    }
}

// Both DragAndDrop methods end here, also for a null or refused record, so that the mode does not
// go on dragging after the drop.
void EndDrop() {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(MM_CANCEL_DRAG, 0, 0, 0, 0);
}

// The tip is placed by the slot's global position, not the mouse. Empty text shows nothing, so an
// empty item slot without m_emptyText stays silent.
void ShowTip(UIWindow& slot, const std::string& text) {
    CMode* mode = g_modeMgr.GetCurMode();
    if (!mode || text.empty())
        return;
    int x = 0, y = 0;
    slot.GetGlobalCoor(x, y);
    mode->ShowTooltip(text.c_str(), x, y, 0xFFFFFFFFu);
}

// Decimal text with a white outline: four white copies around (x, y), then black at dx.
void OutlinedNumber(UIWindow& slot, int x, int y, const std::string& text,
                    const int (&offsets)[4][2], int dx) {
    // The white copies must come first, or they would cover the black digits.
    for (const auto& o : offsets)
        slot.TextOutA(x + o[0], y + o[1], text.c_str(), text.size(), 0, 11, RGB(255, 255, 255));
    slot.TextOutA(x + dx, y, text.c_str(), text.size(), 0, 11, 0);
}

} // namespace

// ---- item slots ----

UIBasicItemCtrl::~UIBasicItemCtrl() = default;

// The identified byte also selects which drags are taken: DragAndDrop accepts an item record only
// when its byte equals this one.
void UIBasicItemCtrl::Setup(int identified) {
    m_identified = uint8_t(identified);
    UIWindow::Resize(36, 32);
    OnCreate(36, 32);
    OnSize(36, 32);
}

void UIBasicItemCtrl::SetItemById(int itemId, int identified) {
    m_item = g_session.FindInventoryItemById(itemId);
    m_item.m_identified = uint8_t(identified);
    // Index 0 means the item is not carried. Only its id is then filled in, which is enough for
    // OnDraw to show it on the no_item background.
    if (m_item.m_itemIndex == 0)
        m_item.SetItemId(itemId);
    Invalidate();
}

void UIBasicItemCtrl::SetItemByIndex(int index, int identified) {
    m_item = g_session.GetInventoryItem(index);
    m_item.m_identified = uint8_t(identified);
    Invalidate();
}

bool UIBasicItemCtrl::PassesFilters() const {
    const int kind = m_item.m_kind;
    bool kindOk = true;
    switch (m_kindFilter) {
    case -1:
        break;
    case 20:
        kindOk = IsItemKindGroup1(kind);
        break;
    case 21:
        kindOk = IsItemKindGroup2(kind);
        break;
    case 22:
        kindOk = IsItemKindGroup3(kind);
        break;
    default:
        kindOk = kind == m_kindFilter;
        break;
    }
    // One shared bit is enough: filter 2 passes mask 34 (32 + 2) and refuses mask 32. The -1 needs
    // its own test, because a plain AND with -1 would still refuse an item whose mask is 0.
    const bool equipOk = m_equipFilter == -1 || (m_item.m_equipMask & m_equipFilter) != 0;
    return kindOk && equipOk && m_item.m_itemIndex != 0;
}

intptr_t UIBasicItemCtrl::DragAndDrop(int, int, void* dragInfo) {
    const auto* drag = static_cast<const GameDragInfo*>(dragInfo);
    // For a skill, itemIndex holds a skill id, so skill records must be ruled out before the
    // inventory lookup.
    if (drag && !IsSkillDrag(*drag) && drag->identified == m_identified) {
        // The item is kept even when it fails the filters; it shows at the next redraw.
        m_item = g_session.GetInventoryItem(drag->itemIndex);
        if (PassesFilters())
            Redraw(*this);
    }
    EndDrop();
    return 0;
}

void UIBasicItemCtrl::OnDraw() {
    ClearDC(kColourKey);
    const int id = m_item.GetItemId();
    const bool carried = m_item.m_itemIndex != 0;
    const char* back = id > 0 && !carried ? "유저인터페이스\\ExMacro\\no_item.bmp"
                                          : "유저인터페이스\\basic_interface\\itemwin_mid.bmp";
    DrawBitmap(0, 0, GetUIBitmap(UIPathText(back)), false);
    // An empty slot stops after its background; that is the ordinary one, since no_item needs an
    // id above 0.
    if (id < 1)
        return;
    const int x = 4, y = 0;
    char path[128];
    g_session.GetItemBitmapPath(m_item.m_itemName.c_str(), path, m_item.m_identified != 0);
    DrawBitmap(x, y, GetBitmapAsNamed(path), true);
    if (!carried || m_item.m_count == 0)
        return;
    // Counts up to 999 start at x 18; from 1000 on they start at x 4, which leaves the longer
    // number 14 more pixels.
    const int cx = m_item.m_count < 1000 ? x + 14 : x;
    OutlinedNumber(*this, cx, y + 15, std::to_string(m_item.m_count),
                   {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}, 0);
}

void UIBasicItemCtrl::OnMouseHover(int, int) {
    std::string text = m_emptyText;
    if (m_item.GetItemId() > 0) {
        const std::string name = m_item.MakeFullName();
        text = m_item.m_itemIndex != 0
                   ? FormatString(GetMsgStr(kItemCountMsg), name.c_str(), m_item.m_count)
                   : FormatString("%s", name.c_str());
    }
    ShowTip(*this, text);
}

void UIBasicItemCtrl::OnLBtnDblClk(int, int) {
    m_item = ItemInfo();
    Redraw(*this);
}

void UIBasicItemCtrl::OnRBtnDown(int, int) {
    if (m_item.GetItemId() <= 0)
        return;
    // The message carries the address of the slot's own copy. It is valid only while the slot
    // lives, and what it points to changes with the next drop or double click.
    if (UIWindow* wnd = g_windowMgr.MakeWindow(kItemDescribeWndId))
        wnd->SendMsg(nullptr, kWndMsgShowItem, reinterpret_cast<intptr_t>(&m_item), 0, 0, 0);
}

// ---- skill slots ----

UIBasicSkillCtrl::~UIBasicSkillCtrl() = default;

void UIBasicSkillCtrl::Setup() {
    UIWindow::Resize(24, 24);
    OnCreate(24, 24);
    OnSize(24, 24);
}

intptr_t UIBasicSkillCtrl::DragAndDrop(int, int, void* dragInfo) {
    const auto* drag = static_cast<const GameDragInfo*>(dragInfo);
    if (drag && IsSkillDrag(*drag)) {
        const SkillInfo skill = g_session.GetSkillInfo(drag->itemIndex);
        // A skill at level 0, an invalid one or one without an SP cost is refused, and the slot
        // keeps what it had.
        if (skill.m_level != 0 && skill.m_valid && skill.m_spCost != 0) {
            m_skillId = drag->itemIndex;
            m_useLevel = drag->skillLevel;
            Redraw(*this);
        }
    }
    EndDrop();
    return 0;
}

void UIBasicSkillCtrl::OnDraw() {
    ClearDC(kColourKey);
    const SkillInfo skill = m_skillId >= 0 ? g_session.GetSkillInfo(m_skillId) : SkillInfo();
    if (m_skillId < 0 || !skill.m_valid) {
        DrawBitmap(0, 0, GetUIBitmap(UIPathText("유저인터페이스\\basic_interface\\no_skill.bmp")),
                   false);
        return;
    }
    // A positive dropped level wins over the skill's own: with m_useLevel 3 and m_level 10 the
    // slot shows 3. With 0 the number follows the current level.
    const int level = m_useLevel > 0 ? m_useLevel : skill.m_level;
    char path[128];
    g_session.FormatItemBitmapPath(skill.m_name.c_str(), path);
    DrawBitmap(0, 0, GetBitmapAsNamed(path), true);
    if (level == 0)
        return;
    const std::string text = std::to_string(level);
    // Aligns the number to the right edge. In a 24 wide slot a text 12 wide gives x 12; the black
    // copy lands at 11 and the white ones at 12, 10 and, one pixel up and down, 11.
    const int x = m_w - GetTextWidth(text.c_str(), text.size(), 0, 11, false);
    OutlinedNumber(*this, x, 15, text, {{0, 0}, {-2, 0}, {-1, 1}, {-1, -1}}, -1);
}

void UIBasicSkillCtrl::OnMouseHover(int, int) {
    if (m_skillId < 0)
        return;
    const SkillInfo skill = g_session.GetSkillInfo(m_skillId);
    const int sp = skill.GetLevelUseSpAmount(skill.m_level);
    const std::string name = skill.GetName();
    ShowTip(*this, IsSkill2039Or2464(m_skillId)
                       ? FormatString("%s Use Lv %d (Sp : %d%%)", name.c_str(), skill.m_level, sp)
                       : FormatString("%s Use Lv %d (Sp : %d)", name.c_str(), skill.m_level, sp));
}

void UIBasicSkillCtrl::OnLBtnDblClk(int, int) {
    // m_useLevel may stay as it is: OnDraw returns before reading it while the id is -1, and the
    // next accepted drop sets both.
    m_skillId = -1;
    Redraw(*this);
}

void UIBasicSkillCtrl::OnRBtnDown(int x, int y) {
    if (m_skillId < 0)
        return;
    UIWindow* wnd = g_windowMgr.MakeWindow(kSkillDescribeWndId);
    if (!wnd)
        return;
    wnd->SendMsg(nullptr, kWndMsgShowSkill, m_skillId, 0, 0, 0);
    int sx = 0, sy = 0;
    GetGlobalCoor(sx, sy);
    // Puts the window 24 pixels right of the click: a slot at (100, 200) clicked at (5, 6) gives
    // (129, 206).
    wnd->Move(sx + x + 24, sy + y);
}
