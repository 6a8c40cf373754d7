/*
 * Base behaviour of a top-level window: dragging, drawing the standard skin parts, and writing or
 * restoring replay records. A drag starts by capturing the mouse and saving the window's place,
 * then positions are computed from that saved place until the button is released. The drawing
 * helpers work on the window's own surface and treat a width of 0 as the window's width. Replay
 * bodies are built as little-endian bytes and go out through one writer that adds the header. Edit
 * texts are matched to controls purely by child order, so recording and restoring must walk the
 * same children.
 */
#include "ui/framework/frame_wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "app/replay_status.h"
#include "common/code_page.h"
#include "files/action.h"
#include "files/bitmap_res.h"
#include "files/file_reader.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "render/device/dc_bitmap.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/item_name_lines.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/snap_mgr.h"
#include "ui/framework/ui_path.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Upper bound for a whole edit-text record, its 10 header bytes included.
constexpr size_t kEditRecordBuffer = 4096;
// Longest single text, in bytes, that RestoreEditTexts accepts; a longer one makes it refuse the
// whole record.
constexpr size_t kEditTextMax = 259;

// Path literals here are UTF-8, while the resource names are looked up in code page 949, so they
// are converted before use.
const char* UIPath(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

// Low byte first, whatever the machine's own order: 2222 (0x08AE) is stored as AE 08.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// A fixed field of n bytes holding at most n bytes of the text, zero beyond.
void PutText(std::vector<uint8_t>& out, const std::string& text, size_t n) {
    // Longer text is cut at n bytes with no terminator added; shorter text is padded so the field
    // keeps its size.
    const size_t used = std::min(text.size(), n);
    out.insert(out.end(), text.begin(), text.begin() + long(used));
    out.insert(out.end(), n - used, 0);
}

// Number of tiles needed to cover the span, rounded up: span 100 with tile 30 gives 129 / 30 = 4.
// A zero or negative span or tile gives 0, which also avoids a division by zero.
int TileCount(int span, int tile) {
    return tile > 0 && span > 0 ? (span + tile - 1) / tile : 0;
}

// A money amount's colours, highest band first.
struct PriceBand {
    // Inclusive lower bound of the band.
    int from;
    bool bold;
    uint32_t colour;
    uint32_t second;
};
// The order matters, since DrawPriceText takes the first band whose bound is not above the amount.
// The INT32_MIN entry catches everything below 10, negative amounts included.
constexpr PriceBand kPriceBands[] = {
    {100000000, true, 0x64C8C8, 0x000000}, {10000000, false, 0x0000FF, 0},
    {1000000, true, 0x00FF00, 0x000000},   {100000, false, 0xFF0000, 0},
    {10000, false, 0xFF1EFF, 0},           {1000, true, 0x00FFFF, 0x0000FF},
    {100, true, 0xFFFF00, 0xFF0000},       {10, true, 0xC800C8, 0xFF0000},
    {INT32_MIN, true, 0xFFFF00, 0x000000},
};

} // namespace

CBitmapRes* LoadUIBitmap(const char* utf8PathInUIFolder) {
    // The cast yields null when the resource is of another type, so callers have to expect null
    // even for a file that exists.
    return dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(ResolveUIPath(UIPath(utf8PathInUIFolder))));
}

// Does nothing unless a recording is running, so callers may call it unconditionally; they test
// first only to save building a body.
void WriteUIRecord(int kind, int windowId, const uint8_t* body, size_t size, int timingMark) {
    CReplayStatus& replay = ReplayStatus();
    if (!replay.IsRecording())
        return;
    std::vector<uint8_t> record;
    record.reserve(10 + size);
    // The header is 2 + 2 + 2 + 4 = 10 bytes, and the size field counts it along with the body: a
    // 16-byte body is recorded as 26.
    Put16(record, 2222);
    Put16(record, uint32_t(kind));
    Put16(record, uint32_t(10 + size));
    Put32(record, uint32_t(windowId));
    record.insert(record.end(), body, body + size);
    replay.WriteRecord(record.size(), record.data(), timingMark, 0);
}

UIFrameWnd::UIFrameWnd() = default;
UIFrameWnd::~UIFrameWnd() = default;

bool UIFrameWnd::IsFrameWnd() {
    return true;
}

// Snapping comes first and the screen limit last, so a snap cannot leave a top-level window past
// an edge. Child windows are not held to the screen.
void UIFrameWnd::Move(int x, int y) {
    m_x = x;
    m_y = y;
    SnapToEdges();
    // A place that puts part of a window past an edge, whoever chose it (its default, its saved
    // place, its owner), is mended here; only the player's own drag may leave it there.
    if (!m_parent && g_windowMgr.GetCapture() != this)
        KeepOnScreen();
}

void UIFrameWnd::KeepOnScreen() {
    const int W = g_windowMgr.m_width, H = g_windowMgr.m_height;
    // Before the screen size is known there is nothing to clamp against, and clamping to 0 would
    // throw every window into the corner.
    if (W <= 0 || H <= 0)
        return;
    // With a screen 800 wide and a window 300 wide, x 600 becomes 500. The inner max keeps the
    // upper bound from dropping below 0, which std::clamp does not allow.
    const int x = std::clamp(m_x, 0, std::max(0, W - m_w));
    const int y = std::clamp(m_y, 0, std::max(0, H - m_h));
    if (x == m_x && y == m_y)
        return;
    // The members are set directly instead of through Move, which would snap again and call back
    // into this method. The snap rectangle therefore has to be refreshed here.
    m_x = x;
    m_y = y;
    g_windowMgr.UpdateSnapRect(this);
}

void UIFrameWnd::SaveOrgPos() {
    m_orgX = m_x;
    m_orgY = m_y;
}

// Counts from the saved place, not the current one, so repeated calls do not add up: from 100, a
// delta of 5 and then 8 ends at 108. SaveOrgPos or a mouse press must have set the origin first.
void UIFrameWnd::MoveDelta(int dx, int dy) {
    m_x = m_orgX + dx;
    m_y = m_orgY + dy;
}

void UIFrameWnd::OnLBtnDown(int x, int y) {
    // The window is pushed to the recent list only when it is not already the pressed frame;
    // OnLBtnUp resets the id to -1 so the next press counts again.
    if (m_id != g_windowMgr.m_pressedFrameId) {
        g_windowMgr.PushRecentWindow(m_id);
        g_windowMgr.m_pressedFrameId = m_id;
    }
    g_windowMgr.SetCapture(this);
    // The drag is measured in global coordinates because the window moves under the mouse, which
    // would shift window-relative ones.
    GetGlobalCoor(x, y);
    m_dragMouseX = x;
    m_dragMouseY = y;
    m_orgX = m_x;
    m_orgY = m_y;
    // Fades to about half opacity for the drag; OnLBtnUp brings it back to 255.
    SetTargetAlpha(128, platform::timeGetTime());
    // Linked windows need their starting places too, because the group is moved by a total delta
    // from the press.
    g_snapMgr.SaveGroupOrgPos(this);
}

void UIFrameWnd::OnMouseMove(int x, int y) {
    if (g_windowMgr.GetCapture() != this)
        return;
    GetGlobalCoor(x, y);
    const int dx = x - m_dragMouseX, dy = y - m_dragMouseY;
    // A window unknown to the snap manager takes the simple way: Move does its own snapping, and
    // skips the screen limit because this window holds the capture.
    if (!g_snapMgr.IsRegistered(this)) {
        Move(m_orgX + dx, m_orgY + dy);
        return;
    }
    // The window is first put at the unsnapped place, since the snap offset is asked for from its
    // current position.
    MoveDelta(dx, dy);
    int sx = 0, sy = 0;
    g_windowMgr.GetSnapOffset(this, sx, sy, 0);
    // These go into the group call holding the mouse delta and are used afterwards as the group's
    // offsets.
    int gx = dx, gy = dy;
    g_snapMgr.GetGroupSnapOffset(this, gx, gy);
    // On each axis the offset of larger size wins, and a tie goes to the group's. With dx 20, own
    // offset 6 and group offset 3, the window lands 26 from its start.
    const int ox = std::abs(gx) < std::abs(sx) ? sx : gx;
    const int oy = std::abs(gy) < std::abs(sy) ? sy : gy;
    MoveDelta(dx + ox, dy + oy);
    g_windowMgr.UpdateSnapRect(this);
    // The group gets the same final delta as this window, so the linked windows keep their
    // distances.
    g_snapMgr.MoveGroup(this, dx + ox, dy + oy);
}

void UIFrameWnd::OnMouseHover(int, int) {}

void UIFrameWnd::OnLBtnUp(int, int) {
    // A release that belongs to another window's capture must not end a drag or change the fade
    // here.
    if (g_windowMgr.GetCapture() != this)
        return;
    g_windowMgr.m_pressedFrameId = -1;
    SetTargetAlpha(255, platform::timeGetTime());
    g_windowMgr.ReleaseCapture();
    // Links are rebuilt once the drag has ended, from the places the windows finally have.
    g_snapMgr.RelinkAll(this);
}

void UIFrameWnd::SnapToEdges() {
    int dx = 0, dy = 0;
    g_windowMgr.GetSnapOffset(this, dx, dy, 0);
    m_x += dx;
    m_y += dy;
    g_windowMgr.UpdateSnapRect(this);
}

// Messages 0 and 1 are turned into command 6 with the confirm or cancel code and sent through the
// virtual SendMsg, so a derived window handles them like a button command. A code of 0 switches
// that key off. Message 6 itself falls through here and returns 0, which ends the recursion.
intptr_t UIFrameWnd::SendMsg(UIWindow*, int message, intptr_t, intptr_t, intptr_t, intptr_t) {
    if (message == 0 && m_confirmCode != 0)
        SendMsg(this, 6, m_confirmCode, 0, 0, 0);
    else if (message == 1 && m_cancelCode != 0)
        SendMsg(this, 6, m_cancelCode, 0, 0, 0);
    return 0;
}

std::vector<uint8_t> UIFrameWnd::GetStateData() {
    return {};
}

int UIFrameWnd::GetWndType() {
    return 1;
}

// ---- the standard window parts ----

int UIFrameWnd::DrawTitleBar(bool showBaseIcon, const char* title, int width) {
    if (width == 0)
        width = m_w;
    CBitmapRes* left = LoadUIBitmap("유저인터페이스\\basic_interface\\titlebar_left.bmp");
    CBitmapRes* right = LoadUIBitmap("유저인터페이스\\basic_interface\\titlebar_right.bmp");
    CBitmapRes* mid = LoadUIBitmap("유저인터페이스\\basic_interface\\titlebar_mid.bmp");
    // A piece that did not load counts as 0 wide, so the middle tiles spread over its place.
    const int lw = left ? left->m_width : 0, rw = right ? right->m_width : 0;
    // The last middle tile may reach under the right piece, which goes on top.
    DrawBitmap(0, 0, left, false);
    if (mid)
        for (int i = 0, n = TileCount(width - rw - lw, mid->m_width); i < n; ++i)
            DrawBitmap(lw + i * mid->m_width, 0, mid, false);
    DrawBitmap(width - rw, 0, right, false);
    const int h = mid ? mid->m_height : 0;
    if (title) {
        // The white copy one pixel right and down is drawn first, so the black text lies on top of
        // it as a highlight.
        TextOutA(19, h - 13, title, 0, 0, 12, 0xFFFFFF);
        TextOutA(18, h - 14, title, 0, 0, 12, 0x000000);
    }
    if (showBaseIcon)
        DrawBitmap(3, 3, LoadUIBitmap("유저인터페이스\\basic_interface\\sys_base_off.bmp"), true);
    // The height of the middle piece, which callers can use as the top of what they draw below; 0
    // when that bitmap is missing.
    return h;
}

void UIFrameWnd::DrawBody(int top, int width, const char* bitmapName) {
    // A named bitmap replaces the plain body entirely, and width is then ignored. The name is used
    // as given, without the UTF-8 conversion LoadUIBitmap does.
    if (bitmapName && *bitmapName) {
        auto* bitmap = dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(ResolveUIPath(bitmapName)));
        DrawBitmap(0, top, bitmap, false);
        return;
    }
    if (width == 0)
        width = m_w;
    const uint32_t c1 = ColorChipColorRef(14, 6), c2 = ColorChipColorRef(2, 2);
    DrawRoundFrame(0, top, width, m_h - top, c1);
    // This strip fills the top five rows to the full width, and the next box covers all but its
    // outermost columns. For width 200 only columns 0 and 199 keep c1, giving the body straight
    // upper sides under the title bar.
    DrawBox(0, top, width, 5, c1);
    DrawBox(1, top, width - 2, m_h - top - 2, c2);
    // The last inner row is drawn two pixels narrower at both ends, leaving room for the rounded
    // bottom corners.
    DrawBox(2, m_h - 2, width - 4, 1, c2);
}

// Variant 0 uses the unnumbered bitmaps; any other value is put into the file names.
int UIFrameWnd::DrawButtonBar(int variant, int width, int rows) {
    char names[3][96];
    if (variant == 0) {
        std::snprintf(names[0], sizeof names[0],
                      "유저인터페이스\\basic_interface\\btnbar_left.bmp");
        std::snprintf(names[1], sizeof names[1],
                      "유저인터페이스\\basic_interface\\btnbar_right.bmp");
        std::snprintf(names[2], sizeof names[2], "유저인터페이스\\basic_interface\\btnbar_mid.bmp");
    } else {
        std::snprintf(names[0], sizeof names[0],
                      "유저인터페이스\\basic_interface\\btnbar_left%d.bmp", variant);
        std::snprintf(names[1], sizeof names[1],
                      "유저인터페이스\\basic_interface\\btnbar_right%d.bmp", variant);
        std::snprintf(names[2], sizeof names[2],
                      "유저인터페이스\\basic_interface\\btnbar_mid%d.bmp", variant);
    }
    CBitmapRes* left = LoadUIBitmap(names[0]);
    CBitmapRes* right = LoadUIBitmap(names[1]);
    CBitmapRes* mid = LoadUIBitmap(names[2]);
    if (width == 0)
        width = m_w;
    const int lw = left ? left->m_width : 0, rw = right ? right->m_width : 0;
    const int lh = left ? left->m_height : 0;
    for (int r = 0; r < rows; ++r) {
        // Rows are stacked upward from the window's bottom by the left piece's height: with height
        // 20 in a window 200 high, rows start at 180, 160 and so on.
        const int y = m_h - (r + 1) * lh;
        DrawBitmap(0, y, left, false);
        if (mid)
            for (int i = 0, n = TileCount(width - rw - lw, mid->m_width); i < n; ++i)
                DrawBitmap(lw + i * mid->m_width, y, mid, false);
        DrawBitmap(width - rw, y, right, false);
    }
    // This is the height of one row, not of the whole stack.
    return mid ? mid->m_height : 0;
}

void UIFrameWnd::DrawSysBox(int x, int y, int w, int h) {
    if (w == 0)
        w = m_w;
    if (h == 0)
        h = m_h;
    CBitmapRes* lu = LoadUIBitmap("유저인터페이스\\sysbox_lu.bmp");
    CBitmapRes* ru = LoadUIBitmap("유저인터페이스\\sysbox_ru.bmp");
    CBitmapRes* ld = LoadUIBitmap("유저인터페이스\\sysbox_ld.bmp");
    CBitmapRes* rd = LoadUIBitmap("유저인터페이스\\sysbox_rd.bmp");
    CBitmapRes* mu = LoadUIBitmap("유저인터페이스\\sysbox_mu.bmp");
    CBitmapRes* md = LoadUIBitmap("유저인터페이스\\sysbox_md.bmp");
    CBitmapRes* lm = LoadUIBitmap("유저인터페이스\\sysbox_lm.bmp");
    CBitmapRes* rm = LoadUIBitmap("유저인터페이스\\sysbox_rm.bmp");
    auto width = [](CBitmapRes* b) { return b ? b->m_width : 0; };
    auto height = [](CBitmapRes* b) { return b ? b->m_height : 0; };
    DrawBitmap(x, y, lu, false);
    DrawBitmap(x + w - width(ru), y, ru, false);
    DrawBitmap(x, y + h - height(ld), ld, false);
    DrawBitmap(x + w - width(rd), y + h - height(rd), rd, false);
    // The layout takes 14 pixels off at either end for the corners and steps the edge pieces by
    // 14. A box 28 or less in a direction gets no edge tiles there.
    for (int i = 0, n = TileCount(w - 28, 14); i < n; ++i) {
        DrawBitmap(x + 14 + 14 * i, y, mu, false);
        DrawBitmap(x + 14 + 14 * i, y + h - height(md), md, false);
    }
    for (int i = 0, n = TileCount(h - 28, 14); i < n; ++i) {
        DrawBitmap(x, y + 14 + 14 * i, lm, false);
        DrawBitmap(x + w - width(rm), y + 14 + 14 * i, rm, false);
    }
    DrawBox(x + 14, y + 14, w - 28, h - 28, ColorChipColorRef(2, 2));
}

namespace {

// Shared maker of the title bar buttons; returns null when allocation fails, and otherwise the
// button is already a child of the frame.
UIBitmapButton* MakeTitleButton(UIFrameWnd* frame, const char* off, const char* on, int x, int id,
                                const char* toolTip) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    // Picture 0 is the off image, while 1 and 2 share the on image. All have to be set before
    // Create, which takes its size from the widest and tallest of them.
    button->SetBitmapName(UIPath(off), 0);
    button->SetBitmapName(UIPath(on), 1);
    button->SetBitmapName(UIPath(on), 2);
    button->Create(button->m_widest, button->m_tallest);
    button->Move(x, 3);
    // An id of 0 means the button keeps the id it was constructed with.
    if (id)
        button->m_id = id;
    if (toolTip)
        button->SetToolTip(toolTip);
    frame->AddChild(button);
    return button;
}

} // namespace

// Sits at x 3, y 3, the same spot where DrawTitleBar paints the fixed base icon.
UIBitmapButton* UIFrameWnd::MakeBaseButton() {
    return MakeTitleButton(this, "유저인터페이스\\basic_interface\\sys_base_off.bmp",
                           "유저인터페이스\\basic_interface\\sys_base_on.bmp", 3, 0, nullptr);
}

// The close button starts 14 pixels from the right edge and the mini button 28, so they stand side
// by side: at width 280, x is 266 and 252. The place is fixed when the button is made.
UIBitmapButton* UIFrameWnd::MakeCloseButton(const char* toolTip, int width) {
    return MakeTitleButton(this, "유저인터페이스\\basic_interface\\sys_close_off.bmp",
                           "유저인터페이스\\basic_interface\\sys_close_on.bmp",
                           (width ? width : m_w) - 14, 155, toolTip);
}

UIBitmapButton* UIFrameWnd::MakeMiniButton(const char* toolTip, int width) {
    return MakeTitleButton(this, "유저인터페이스\\basic_interface\\sys_mini_off.bmp",
                           "유저인터페이스\\basic_interface\\sys_mini_on.bmp",
                           (width ? width : m_w) - 28, 156, toolTip);
}

void UIFrameWnd::DrawItemBitmap(int x, int y, const char* itemIdText, bool identified) {
    // Zeroed so that a lookup which writes nothing leaves an empty path and nothing is drawn.
    char path[128] = {};
    g_session.GetItemBitmapPath(itemIdText, path, identified);
    if (!path[0])
        return;
    auto* bitmap = dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(ResolveUIPath(path)));
    DrawBitmap(x, y, bitmap, true);
}

void UIFrameWnd::DrawItemIconWithCount(int x, int y, const ItemInfo& item, bool forceIdentified,
                                       bool compact) {
    DrawItemBitmap(x, y, item.m_itemName.c_str(), item.m_identified != 0 || forceIdentified);
    if (item.m_count == 0)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", item.m_count);
    if (compact) {
        TextOutA(x + 16, y + 20, text, 0, 0, 11, 0x000000);
        return;
    }
    // Up to three digits start 14 pixels in; from 1000 on the text starts at the icon's left edge
    // to have room.
    const int cx = item.m_count < 1000 ? x + 14 : x;
    // The white copies lie one pixel left, right, below and above the black text at (cx, y + 15),
    // which must be drawn last.
    constexpr int kOutline[4][2] = {{1, 15}, {-1, 15}, {0, 16}, {0, 14}};
    for (const auto& offset : kOutline)
        TextOutA(cx + offset[0], y + offset[1], text, 0, 0, 11, 0xFFFFFF);
    TextOutA(cx, y + 15, text, 0, 0, 11, 0x000000);
}

void UIFrameWnd::DrawItemWinMid(int x, int y) {
    DrawBitmap(x, y, LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_mid.bmp"), false);
}

int UIFrameWnd::DrawItemName(int x, int y, const ItemInfo& item, uint32_t colour, int flag) {
    const std::vector<ItemNamePart> parts = MakeItemNameLines(this, item, flag);
    uint32_t nameColour = item.GetNameColor();
    // This one light green is swapped for a darker one before drawing.
    if (nameColour == 0xADFF2F)
        nameColour = 0x669900;
    // Red and blue trade places, as the text calls take a COLORREF with red in the low byte:
    // 0x669900 becomes 0x009966.
    const uint32_t nameRef =
        (nameColour >> 16 & 0xFF) | (nameColour & 0xFF00) | (nameColour & 0xFF) << 16;
    int drawn = 0;
    for (const ItemNamePart& part : parts) {
        // Special parts keep their own colour even on a damaged item; the caller's colour is used
        // only for the ordinary parts of a damaged one.
        if (part.special)
            TextOutWithShadow(x + drawn, y, part.text.c_str(), 0, part.colour, 0xE0E0E0, 0, 12);
        else if (!item.m_damaged)
            TextOutWithShadow(x + drawn, y, part.text.c_str(), 0, nameRef, 0xFFFFFF, 0, 12);
        else
            TextOutWithShadow(x + drawn, y, part.text.c_str(), 0, colour, 0x5050FA, 0, 12);
        // Measured with the same font size 12 as the drawing, so the parts join without gaps; the
        // sum is returned as the drawn width.
        drawn += GetTextWidth(part.text.c_str(), 0, 0, 12, false);
    }
    return drawn;
}

void UIFrameWnd::DrawCharSprite(int job, int character, int garment, int x, int y, bool asQuad,
                                int action, int frame) {
    if (garment < 1)
        return;
    std::string sprName, actName;
    g_session.GetRobeSprName(sprName, job, character, garment, 0);
    g_session.GetRobeActName(actName, job, character, garment, 0);
    if (sprName.empty() || actName.empty())
        return;
    auto* spr = dynamic_cast<CSprRes*>(GetResMgr().GetRes(sprName.c_str()));
    auto* act = dynamic_cast<CActRes*>(GetResMgr().GetRes(actName.c_str()));
    // The order of these tests matters: the action index is checked before GetMotionCount uses it,
    // and the frame before GetMotion does.
    if (!spr || !act || action < 0 || action >= int(act->m_actions.size()) || frame < 0 ||
        frame >= act->GetMotionCount(action))
        return;
    const ActMotion& motion = act->GetMotion(action, frame);
    if (motion.layers.empty() || motion.layers[0].spriteIndex < 0)
        return;
    // Only the first layer of the motion is drawn.
    const ActLayer& layer = motion.layers[0];
    const int type = layer.spriteType == 1 ? 1 : 0;
    const SprFrame* image = spr->GetFrame(type, layer.spriteIndex);
    if (!image)
        return;
    // The quad form is queued with the job's sprite scale and the window's transparency; the
    // direct form draws at scale 1.
    if (asQuad) {
        QueueSpriteQuad(x, y, spr, image, layer, g_session.GetJobSpriteScale(job),
                        GetTransparency(), &spr->m_palette);
        return;
    }
    DrawSpriteLayer(x, y, image, layer, &spr->m_palette, 1.0f);
}

void UIFrameWnd::DrawTriangle(int x0, int y0, int x1, int y1, int x2, int y2, uint32_t colour) {
    if (!m_dc)
        return;
    // Pixel centres inside the triangle, row by row; a triangle has no self-overlap, so the
    // winding rule fills exactly its interior.
    const int top = std::max(std::min({y0, y1, y2}), 0);
    const int bottom = std::min(std::max({y0, y1, y2}), m_h);
    const int xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
    for (int row = top; row < bottom; ++row) {
        const double cy = row + 0.5;
        double lo = 1e30, hi = -1e30;
        for (int e = 0; e < 3; ++e) {
            const int a = e, b = (e + 1) % 3;
            // An edge counts only when its ends lie on different sides of the row's centre line.
            // This skips horizontal edges, so the division below never meets a zero height.
            if ((ys[a] <= cy) == (ys[b] <= cy))
                continue;
            const double t = (cy - ys[a]) / double(ys[b] - ys[a]);
            const double cx = xs[a] + t * (xs[b] - xs[a]);
            lo = std::min(lo, cx);
            hi = std::max(hi, cx);
        }
        if (lo > hi)
            continue;
        // Rounds to the first pixel whose centre is not left of the crossing; the right bound is
        // exclusive. For (0,0), (4,0), (0,4), row 0 crosses at 0 and 3.5, which fills pixels 0 to
        // 2.
        const int left = std::max(int(std::ceil(lo - 0.5)), 0);
        const int right = std::min(int(std::ceil(hi - 0.5)), m_w);
        if (right > left) {
            RECT span{left, row, right, row + 1};
            m_dc->Fill(&span, colour);
        }
    }
}

void UIFrameWnd::DrawPriceText(int amount, const char* text, int x, int y) {
    for (const PriceBand& band : kPriceBands) {
        if (amount < band.from)
            continue;
        if (band.bold)
            TextOutBold(x, y, text, band.colour, band.second, 0, 0, 12);
        else
            TextOutA(x, y, text, 0, 0, 12, band.colour);
        return;
    }
}

bool UIFrameWnd::CheckTextWidth(const char* text, int limit) {
    // A null text counts as zero cells.
    if (!text)
        return 0 < limit;
    const std::string_view s(text);
    int cells = 0;
    for (size_t i = 0; i < s.size();) {
        // Steps by whole characters, so a trail byte in the ASCII range is not counted as a
        // letter. One double-byte character and one letter make 3 cells: below a limit of 4, but
        // not of 3. A lone high byte adds nothing.
        const size_t next = code_page::CharNext(949, s, i);
        if (next - i == 2)
            cells += 2;
        else if (static_cast<uint8_t>(s[i]) < 0x80)
            cells += 1;
        i = next;
    }
    return cells < limit;
}

// ---- replay records ----

void UIFrameWnd::RecordReplayMsg(intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (!ReplayStatus().IsRecording())
        return;
    std::vector<uint8_t> body;
    // Only the low 32 bits of each argument are kept, so a pointer passed here is not recoverable
    // from the record.
    for (intptr_t v : {a, b, c, d})
        Put32(body, uint32_t(v));
    WriteUIRecord(900, m_id, body.data(), body.size(), 42);
}

void UIFrameWnd::RecordEditTexts() {
    if (!ReplayStatus().IsRecording() || !g_windowMgr.GetWndOption(6, m_id))
        return;
    std::vector<uint8_t> body;
    // Holds the place of the count, which is known only after the loop and written over these four
    // bytes.
    Put32(body, 0);
    uint32_t count = 0;
    for (UIWindow* child : m_children) {
        if (child->GetWndType() != 2)
            continue;
        auto* edit = static_cast<UIEditCtrl*>(child);
        // A password never goes into a replay: it is recorded as an empty text.
        const std::string text = edit->IsPassword() ? std::string() : edit->GetText();
        // Stops at the first text that would not fit instead of skipping it: texts are matched by
        // position, so a gap would shift the later ones to the wrong controls.
        if (10 + body.size() + 4 + text.size() > kEditRecordBuffer)
            break;
        Put32(body, uint32_t(text.size()));
        body.insert(body.end(), text.begin(), text.end());
        ++count;
    }
    if (count == 0)
        return;
    for (int i = 0; i < 4; ++i)
        body[size_t(i)] = uint8_t(count >> (8 * i));
    WriteUIRecord(902, m_id, body.data(), body.size(), 41);
}

void UIFrameWnd::RecordReplayText2(int a, int b, const char* text) {
    if (!ReplayStatus().IsRecording())
        return;
    std::vector<uint8_t> body;
    Put32(body, uint32_t(a));
    Put32(body, uint32_t(b));
    // With two numbers and the fixed 100-byte field, the body is 108 bytes long whatever the
    // text's length.
    PutText(body, text ? text : "", 100);
    WriteUIRecord(908, m_id, body.data(), body.size(), 42);
}

bool UIFrameWnd::RestoreEditTexts(const uint8_t* body, size_t size) {
    if (!body || size < 4)
        return false;
    const uint32_t count = ReadU32LE(body);
    if (count == 0)
        return true;
    // The whole record is checked before any control changes.
    size_t at = 4;
    std::vector<std::pair<size_t, uint32_t>> texts;
    for (uint32_t i = 0; i < count; ++i) {
        // The offset never passes size, so this subtraction cannot wrap; both checks compare with
        // the bytes left instead of adding n to the offset.
        if (size - at < 4)
            return false;
        const uint32_t n = ReadU32LE(body + at);
        at += 4;
        if (n > kEditTextMax || size - at < n)
            return false;
        texts.emplace_back(at, n);
        at += n;
    }
    size_t next = 0;
    for (UIWindow* child : m_children) {
        if (child->GetWndType() != 2)
            continue;
        // Edit controls beyond the recorded texts keep what they hold.
        if (next >= texts.size())
            break;
        const auto [offset, n] = texts[next++];
        // An empty text uses up its position but leaves the control unchanged, so a password field
        // is not wiped on playback.
        if (n == 0)
            continue;
        // The bytes in the record have no terminator, so they are copied into a string before
        // SetText reads them.
        const std::string text(reinterpret_cast<const char*>(body + offset), n);
        static_cast<UIEditCtrl*>(child)->SetText(text.c_str());
        child->Invalidate();
    }
    return true;
}
