/*
 * Runs two settings windows, one for sound and one for graphics detail, which share helpers for
 * their bars, check boxes and the skin list. In the sound window a scroll or a click takes effect
 * at once. The detail window holds its sprite, texture and filter choices in members until
 * ApplyLevels writes them to the globals on closing, while its other check boxes write to the
 * session directly. Both tell their controls apart by comparing the sender with stored pointers,
 * and both answer a scroll message with the distance really moved.
 */
#include "ui/windows/character/option_wnd.h"

#include <algorithm>
#include <new>

#include "app/device_settings.h"
#include "app/display_options.h"
#include "app/mode_messages.h"
#include "app/sound_play_wave.h"
#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "files/sprite.h"
#include "platform/code_page_convert.h"
#include "platform/sound/sound_system.h"
#include "render/device/device.h"
#include "render/device/texture_manager.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box_wnd.h"
#include "ui/controls/control_support.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr int kSkinList = 222;
constexpr int kBookingToggle = 396;
// Upper end of both volume bars; values read from the session or the sound system are clamped to 0
// to 127 before they reach a bar.
constexpr int kMaxVolume = 127;
// Distance of a page click on a volume bar. The detail bars have three positions and use a step of
// 1 instead.
constexpr int kVolumeStep = 10;
constexpr int kMsgTitle = 1485;
constexpr int kMsgBgmLabel = 1495;
constexpr int kMsgEffectLabel = 1496;
constexpr int kMsgBookingLabel = 2053;

// Returns null when the allocation fails. Positions run from 0 to maxPos, so the total passed is
// one higher: a maxPos of 2 gives three positions. The range is set before the position that has
// to lie in it.
UIScrollBar* MakeBar(UIWindow* parent, int x, int y, int length, int maxPos, int pos) {
    auto* bar = new (std::nothrow) UIScrollBar();
    if (!bar)
        return nullptr;
    bar->Setup(x, y, 0, length);
    bar->SetRange(maxPos, 1, maxPos + 1);
    bar->SetPos(pos);
    parent->AddChild(bar);
    return bar;
}

// Returns null when the allocation fails. Several boxes may share one id, in which case the caller
// has to keep the pointer to recognise the sender.
UICheckBox* MakeCheck(UIWindow* parent, int w, int h, const char* checked, const char* unchecked,
                      const char* label, int x, int y, int state, int id) {
    auto* check = new (std::nothrow) UICheckBox();
    if (!check)
        return nullptr;
    check->Create(w, h);
    check->SetBitmapsAndLabel(UIPathText(checked).c_str(), UIPathText(unchecked).c_str(), label);
    check->m_id = id;
    parent->AddChild(check);
    check->Move(x, y);
    // Uses the setter without notification, so that filling in the stored state is not handled as
    // a click by the player.
    check->SetCheckNoNotify(state);
    return check;
}

// The position change of a scroll request, before clamping.
int ScrollDelta(int message, intptr_t a, int step) {
    // A page message carries only its direction, so the step comes from the caller; for other
    // messages the argument already is the distance. The sum with the old position may leave the
    // range, which both Scroll methods correct.
    switch (message) {
    case kWndMsgPageLeft:
        return -step;
    case kWndMsgPageRight:
        return step;
    default:
        return int(a);
    }
}

// The command list is repainted after a check box changes, provided it is open.
void InvalidateCommandList() {
    if (UIWindow* commands = g_windowMgr.GetWindow(kCommandListWnd))
        commands->Invalidate();
}

// Stores the record's pointer in the caller's member, even when it is null, so that StoreInfo can
// later write through it. Only the position is restored; the window keeps the size it was created
// with. The check comes before the move so that the corrected position is used.
void PlaceSetUp(UIFrameWnd& window, WndRectInfo*& saved, intptr_t a, const char* className) {
    saved = reinterpret_cast<WndRectInfo*>(a);
    if (!saved)
        return;
    ApplyWindowCheck(className, *saved, g_windowMgr.m_width, g_windowMgr.m_height);
    window.Move(saved->x, saved->y);
}

} // namespace

// ---- the skin list both windows open

void OpenSkinList(UIWindow* owner, int x, int y) {
    // An open combo box is removed first, so the list starts empty and belongs to the window that
    // asked for it.
    g_windowMgr.DeleteWindow(kComboBoxWnd);
    auto* list = dynamic_cast<UIComboBoxWnd*>(g_windowMgr.MakeWindow(kComboBoxWnd));
    if (!list)
        return;
    const int count = g_skinMgr.GetSkinCount();
    // The basic skin takes row 0 and is not part of the skin manager's count, so skin i stands in
    // row i + 1. The selected row below and ChooseSkin both depend on this shift.
    list->SendMsg(nullptr, kWndMsgAddEntry, reinterpret_cast<intptr_t>("<Basic Skin>"), 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        const std::string name = g_skinMgr.GetSkinName(i);
        // The text belongs to a local string, so the pointer is valid only for the duration of
        // this call.
        list->SendMsg(nullptr, kWndMsgAddEntry, reinterpret_cast<intptr_t>(name.c_str()), 0, 0, 0);
    }
    list->SendMsg(nullptr, kWndMsgSelectRow, g_skinMgr.GetCurrentSkin() + 1, 0, 0, 0);
    // Rows are 16 pixels high: 2 skins plus the basic one need 48. From 4 skins on the height
    // stays at 80, which is five rows.
    list->Resize(181, count < 4 ? 16 * (count + 1) : 80);
    list->SetOwner(owner);
    list->Move(x, y);
}

// Takes a row of the list, not a skin number. The row may equal the skin count because of the
// extra first row: with 3 skins, rows 0 to 3 are valid and row 2 selects skin 1. The row already
// in use is ignored, which avoids a needless reload.
void ChooseSkin(int index) {
    if (index < 0 || index > g_skinMgr.GetSkinCount() || index == g_skinMgr.GetCurrentSkin() + 1)
        return;
    g_windowMgr.InvalidateAll();
    g_skinMgr.SelectSkin(index - 1);
}

// ---- the option window

void UIOptionWnd::OnCreate(int w, int h) {
    MakeBaseButton();
    MakeCloseButton("Alt+O", w);
    // Remembered so that StoreInfo can save the created height next to the current one.
    m_fullHeight = h;
    m_bgmVolume = std::clamp(g_session.Bgm_Volume, 0, kMaxVolume);
    m_effectVolume = std::clamp(GetSampleVolume(), 0, kMaxVolume);
    // The bar starts at 58 and is w - 101 long, so it ends at w - 43, exactly where its check box
    // begins.
    m_bgmScroll = MakeBar(this, 58, 21, w - 101, kMaxVolume, m_bgmVolume);
    m_effectScroll = MakeBar(this, 58, 40, w - 101, kMaxVolume, m_effectVolume);
    // The music and effect boxes carry the same id, so their pointers are kept for the comparison
    // in SendMsg. The booking box further down has an id of its own and needs no pointer.
    m_bgmCheck =
        MakeCheck(this, 26, 12, "유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp",
                  "on", w - 43, 22, g_session.isBgmOn ? 1 : 0, kCheckBox);
    m_effectCheck =
        MakeCheck(this, 26, 12, "유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp",
                  "on", w - 43, 41, g_isSoundOn ? 1 : 0, kCheckBox);
    MakeCheck(this, 100, 20, "유저인터페이스\\basic_interface\\grp_online.bmp",
              "유저인터페이스\\basic_interface\\grp_offline.bmp", "", 40, h - 32,
              g_session.m_partyListMgr.m_newAdAlarm ? 1 : 0, kBookingToggle);
    m_bookingLabel = new (std::nothrow) UIStaticText();
    if (m_bookingLabel) {
        m_bookingLabel->Create(100, 20);
        m_bookingLabel->Move(60, h - 28);
        m_bookingLabel->SetText(GetMsgStr(kMsgBookingLabel), 0);
        AddChild(m_bookingLabel);
    }
}

void UIOptionWnd::OnDraw() {
    DrawTitleBar(true, nullptr, m_w);
    DrawBody(17, m_w, nullptr);
    const char* title = GetMsgStr(kMsgTitle);
    // The title is drawn twice, white first and then black one pixel up and to the left, which
    // leaves the white as a highlight edge.
    TextOutA(17, 4, title, 0, 0, 12, 0xFFFFFF);
    TextOutA(16, 3, title, 0, 0, 12, 0x000000);
    TextOutA(18, 20, GetMsgStr(kMsgBgmLabel), 0, 0, 12, 0x000000);
    TextOutA(18, 40, GetMsgStr(kMsgEffectLabel), 0, 0, 12, 0x000000);
}

// Only the title strip passes the press on to the frame's own handling; the body starts at y 17
// and ignores it.
void UIOptionWnd::OnLBtnDown(int x, int y) {
    if (y <= 16)
        UIFrameWnd::OnLBtnDown(x, y);
}

void UIOptionWnd::OnLBtnDblClk(int, int y) {
    if (y <= 16)
        SendMsg(this, kWndMsgCommand, 156, 0, 0, 0);
}

// Writes nothing until a set-up message has supplied the record.
void UIOptionWnd::StoreInfo() {
    if (!m_savedInfo)
        return;
    m_savedInfo->x = m_x;
    m_savedInfo->y = m_y;
    m_savedInfo->width = m_w;
    m_savedInfo->height = m_h;
    // The created height goes into a numbered extra slot that is looked up by name; a negative
    // index means that there is no such slot, and the height is then not saved.
    const int original = UIRectExtraIndex("OPTIONWNDINFO", ".ORGHEIGHT");
    if (original >= 0)
        m_savedInfo->extra[original] = m_fullHeight;
}

// Serves both volume bars. The caller must pass one of the two, since the cast is unchecked and a
// bar other than the music bar is taken for the effect bar.
int UIOptionWnd::Scroll(UIWindow* bar, int delta) {
    auto* scroll = static_cast<UIScrollBar*>(bar);
    // A reference, so the clamped result lands in the member of the bar that was moved.
    int& shown = bar == m_bgmScroll ? m_bgmVolume : m_effectVolume;
    const int before = shown;
    shown = std::clamp(before + delta, 0, kMaxVolume);
    scroll->SetPos(shown);
    scroll->Invalidate();
    Invalidate();
    // The sound system is called only on a real change, so pushing a bar against its end costs
    // nothing there. Music volume is also kept in the session; effect volume goes to plain and 3D
    // samples alike, so the two stay equal.
    if (shown != before) {
        if (bar == m_bgmScroll) {
            SetStreamVolume(shown);
            g_session.Bgm_Volume = shown;
        } else {
            SetSampleVolume(shown);
            Set3DSampleVolume(shown);
        }
    }
    // The distance after clamping: a page step from 120 stops at 127 and returns 7.
    return shown - before;
}

// Brings the controls in line with values changed elsewhere. It reads from the same places as
// OnCreate and sets the boxes without notification, so no command comes back. Each control is
// tested because its allocation may have failed.
void UIOptionWnd::Reread() {
    m_bgmVolume = std::clamp(g_session.Bgm_Volume, 0, kMaxVolume);
    m_effectVolume = std::clamp(GetSampleVolume(), 0, kMaxVolume);
    if (m_bgmScroll)
        m_bgmScroll->SetPos(m_bgmVolume);
    if (m_effectScroll)
        m_effectScroll->SetPos(m_effectVolume);
    if (m_bgmCheck)
        m_bgmCheck->SetCheckNoNotify(g_session.isBgmOn ? 1 : 0);
    if (m_effectCheck)
        m_effectCheck->SetCheckNoNotify(g_isSoundOn ? 1 : 0);
    Invalidate();
}

intptr_t UIOptionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                              intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == 155) {
            // The volumes and switches have already taken effect, so closing has nothing left to
            // apply.
            g_windowMgr.DeleteWindow(kOptionWnd);
        } else if (a == kCheckBox && sender) {
            // The outer test for a null sender matters here: a box that could not be created is a
            // null pointer and would otherwise match.
            if (sender == m_effectCheck) {
                g_isSoundOn = b ? 1 : 0;
            } else if (sender == m_bgmCheck) {
                g_session.isBgmOn = b ? 1 : 0;
                // Sent after the flag is stored, so the mode can find the new setting in the
                // session. The effect switch needs no message, only its global.
                SendModeMsg(MM_APPLY_BGM_OPTION, 0, 0);
            }
            InvalidateCommandList();
        } else if (a == kSkinList) {
            int x = 0, y = 0;
            GetGlobalCoor(x, y);
            // The list's position is measured from the window's corner on screen, since the list
            // is a window of its own and not a child of this one.
            OpenSkinList(this, x + 74 + 1, y + 81 + 1);
        } else if (a == kBookingToggle) {
            int& shown = g_session.m_partyListMgr.m_newAdAlarm;
            // Flips the stored value and does not look at the state sent along in b.
            shown = shown ? 0 : 1;
        }
        return 0;
    case kWndMsgScrollPixels:
    case kWndMsgPageLeft:
    case kWndMsgPageRight:
        // Scroll casts the sender without checking, so other senders are turned away here.
        if (!sender || (sender != m_bgmScroll && sender != m_effectScroll))
            return 0;
        return Scroll(sender, ScrollDelta(message, a, kVolumeStep));
    case kWndMsgSetUp:
        PlaceSetUp(*this, m_savedInfo, a, "UIOptionWnd");
        return 0;
    case kWndMsgListSelected:
        // The combo box reports the chosen row, which ChooseSkin converts into a skin number.
        ChooseSkin(int(a));
        return 0;
    case kWndMsgRefreshState:
        Reread();
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- the detail-level window

void (*UIDetailLevelWnd::s_reloadTextures)() = nullptr;

void UIDetailLevelWnd::OnCreate(int w, int h) {
    MakeBaseButton();
    MakeCloseButton("Alt+D", w);
    // The filter and the two levels are working copies that take effect only in ApplyLevels.
    // Clamping to 0 to 2 fits the three positions of the bars and the three rows of the level
    // table.
    m_trilinear = g_trilinearFilter ? 1 : 0;
    m_spriteLevel = std::clamp(g_spriteMode, 0, 2);
    m_textureLevel = std::clamp(g_textureMode, 0, 2);
    m_spriteScroll = MakeBar(this, 58, 38, 181, 2, m_spriteLevel);
    m_textureScroll = MakeBar(this, 58, 70, 181, 2, m_textureLevel);
    const char* on = "유저인터페이스\\checkbox_1.bmp";
    const char* off = "유저인터페이스\\checkbox_0.bmp";
    m_trilinearCheck =
        MakeCheck(this, w / 2, 12, on, off, "Trilinear", 6, h - 20, m_trilinear, kCheckBox);
    // The button draws nothing itself; OnDraw paints a frame and an arrow at its place, so moving
    // the button also requires a look at the fixed coordinates there.
    m_skinButton = new (std::nothrow) UINoneVisibleButton();
    if (m_skinButton) {
        m_skinButton->Create(181, 16);
        m_skinButton->Move(58, 97);
        m_skinButton->m_id = kSkinList;
        m_skinButton->SetToolTip("Select Skin");
        AddChild(m_skinButton);
    }
    // The remaining boxes show session options and share the id kCheckBox, so SendMsg has to
    // compare their pointers.
    m_attackCheck =
        MakeCheck(this, 48, 12, on, off, "attack", 60, 125, g_session.m_attackOption, kCheckBox);
    m_skillCheck =
        MakeCheck(this, 48, 12, on, off, "skill", 110, 125, g_session.m_skillOption, kCheckBox);
    m_itemCheck =
        MakeCheck(this, 48, 12, on, off, "item", 152, 125, g_session.m_itemOption, kCheckBox);
    m_noCtrlCheck = MakeCheck(this, 52, 12, on, off, "NoCtrl", w - 55, h - 20,
                              g_session.m_noCtrlOption, kCheckBox);
    m_battleFieldCheck = MakeCheck(this, 52, 12, on, off, CodePageLiteral("전장", 949), 90, 150,
                                   g_session.m_bShowBattleFieldIcon ? 1 : 0, kCheckBox);
}

void UIDetailLevelWnd::OnDraw() {
    DrawTitleBar(true, nullptr, m_w);
    DrawBody(17, m_w, nullptr);
    DrawButtonBar(0, m_w, 2);
    const char* title = GetMsgStr(1484);
    TextOutA(17, 4, title, 0, 0, 12, 0xFFFFFF);
    TextOutA(16, 3, title, 0, 0, 12, 0x000000);
    // Pairs of message number and y position, drawn one below another at x 18.
    constexpr struct {
        int msg, y;
    } kLabels[] = {{324, 22}, {325, 54}, {1497, 100}, {278, 125}, {1591, 150}};
    for (const auto& label : kLabels)
        TextOutA(18, label.y, GetMsgStr(label.msg), 0, 0, 12, 0x000000);
    if (m_skinButton) {
        // Paints the box for the invisible skin button. The box spans x 58 to 239, and the arrow
        // at 221 fills its last 18 pixels.
        DrawFrame(m_skinButton->m_x, m_skinButton->m_y, 181, 18, 0xC0C0C0);
        DrawBitmap(221, m_skinButton->m_y,
                   LoadUIBitmap("유저인터페이스\\basic_interface\\txtbox_btn_a.bmp"), false);
    }
    const std::string skin = g_skinMgr.GetCurrentSkinName();
    TextOutA(61, 101, skin.c_str(), 0, 0, 12, 0x000000);
}

void UIDetailLevelWnd::StoreInfo() {
    if (!m_savedInfo)
        return;
    m_savedInfo->x = m_x;
    m_savedInfo->y = m_y;
    m_savedInfo->width = m_w;
    m_savedInfo->height = m_h;
}

// Puts the chosen levels into the globals that rendering uses, and reloads the textures only when
// a change calls for it. A change of the sprite level alone sets its flags without a reload.
void UIDetailLevelWnd::ApplyLevels() {
    g_windowMgr.DeleteWindow(kDetailLevelWnd);
    // One row per level, from lowest to highest. The sprite level picks the two reduce flags and
    // the texture level picks the scale, each from its own row: sprite level 2 with texture level
    // 0 gives 0, 0 and a scale of 4.
    constexpr struct {
        int reduce1, reduce2, textureScale;
    } kLevels[] = {{1, 1, 4}, {0, 1, 2}, {0, 0, 1}};
    const auto& sprite = kLevels[std::clamp(m_spriteLevel, 0, 2)];
    g_spriteMode = m_spriteLevel;
    g_spriteReduce1 = sprite.reduce1;
    g_spriteReduce2 = sprite.reduce2;
    g_textureMode = m_textureLevel;
    const int scale = kLevels[std::clamp(m_textureLevel, 0, 2)].textureScale;
    // Compared before the assignment below overwrites the old scale.
    const bool scaleChanged = scale != g_textureScale;
    g_textureScale = scale;
    // Both sides are reduced to 0 or 1 first, so two different non-zero values do not count as a
    // change.
    const bool filterChanged = (m_trilinear ? 1 : 0) != (g_trilinearFilter ? 1 : 0);
    if (filterChanged) {
        g_trilinearFilter = m_trilinear ? 1 : 0;
        g_device.SetTrilinearFilter(g_trilinearFilter != 0);
        g_device.UpdateMipmapFlags();
    }
    if (filterChanged || scaleChanged) {
        // An installed hook replaces the plain reload of the texture cache. At this point the new
        // scale and filter are already in place.
        if (s_reloadTextures)
            s_reloadTextures();
        else
            g_textureCache.ReloadAll();
    }
}

// Works like the volume scroll but changes only the member, so the display keeps its old detail
// while the window is open. At level 2 a further step up returns 0.
int UIDetailLevelWnd::Scroll(UIWindow* bar, int delta) {
    auto* scroll = static_cast<UIScrollBar*>(bar);
    int& level = bar == m_spriteScroll ? m_spriteLevel : m_textureLevel;
    const int before = level;
    level = std::clamp(before + delta, 0, 2);
    scroll->SetPos(level);
    scroll->Invalidate();
    Invalidate();
    return level - before;
}

// Refreshes only the boxes that mirror the session. The filter box and both bars are left alone
// because they may hold choices that have not been applied.
void UIDetailLevelWnd::Reread() {
    if (m_attackCheck)
        m_attackCheck->SetCheckNoNotify(g_session.m_attackOption);
    if (m_skillCheck)
        m_skillCheck->SetCheckNoNotify(g_session.m_skillOption);
    if (m_itemCheck)
        m_itemCheck->SetCheckNoNotify(g_session.m_itemOption);
    if (m_noCtrlCheck)
        m_noCtrlCheck->SetCheckNoNotify(g_session.m_noCtrlOption);
    if (m_battleFieldCheck)
        m_battleFieldCheck->SetCheckNoNotify(g_session.m_bShowBattleFieldIcon ? 1 : 0);
    Invalidate();
}

intptr_t UIDetailLevelWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        // Both commands apply the levels; there is no way to leave by them that drops the choices.
        if (a == 139 || a == 155) {
            ApplyLevels();
        } else if (a == kCheckBox && sender) {
            const int v = b ? 1 : 0;
            if (sender == m_trilinearCheck) {
                // Kept in the member only, unlike the session options in the branches below.
                m_trilinear = v;
            } else if (sender == m_attackCheck) {
                g_session.m_attackOption = v;
            } else if (sender == m_skillCheck) {
                g_session.m_skillOption = v;
            } else if (sender == m_itemCheck) {
                g_session.m_itemOption = v;
            } else if (sender == m_noCtrlCheck) {
                g_session.m_noCtrlOption = v;
            } else if (sender == m_battleFieldCheck) {
                g_session.m_bShowBattleFieldIcon = v;
                // The basic window's buttons depend on this option, so they are told to read it
                // again if that window exists.
                if (UIWindow* buttons = g_windowMgr.GetWindow(kButtonsOfBasicWnd))
                    buttons->SendMsg(this, kWndMsgRefreshState, 0, 0, 0, 0);
            }
            InvalidateCommandList();
        } else if (a == kSkinList && m_skinButton) {
            // Asks the button for its own screen position, so the list opens just below it;
            // without the button there is no place to open the list, hence the test above.
            int x = 0, y = 0;
            m_skinButton->GetGlobalCoor(x, y);
            OpenSkinList(this, x + 1, y + 17 + 1);
        }
        return 0;
    case kWndMsgScrollPixels:
    case kWndMsgPageLeft:
    case kWndMsgPageRight:
        if (!sender || (sender != m_spriteScroll && sender != m_textureScroll))
            return 0;
        // A page click moves by one level, as larger steps would skip the middle one.
        return Scroll(sender, ScrollDelta(message, a, 1));
    case kWndMsgSetUp:
        PlaceSetUp(*this, m_savedInfo, a, "UIDetailLevelWnd");
        return 0;
    case kWndMsgListSelected:
        ChooseSkin(int(a));
        return 0;
    case kWndMsgRefreshState:
        Reread();
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
