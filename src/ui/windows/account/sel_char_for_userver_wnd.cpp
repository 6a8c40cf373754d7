/*
 * Lets the user tick the characters to keep and posts their ids in one packet. OnCreate makes the
 * tick boxes and fills a preview for each character whose slot number fits, and OnDraw paints the
 * filled ones. Tick boxes report through SendMsg to Tick, which watches the count against
 * kMaxKept, while the confirm button leads to Confirm, which turns ticked positions into character
 * ids. Mouse movement goes to ShowCharInfo, which uses HitTest to fill or remove the balloon.
 */
#include "ui/windows/account/sel_char_for_userver_wnd.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "render/device/renderer.h"
#include "session/character_info.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/account_wnd_support.h"

namespace {

constexpr int kTickBox = kCheckBox;
constexpr int kWideList = 13;

} // namespace

UISelCharForUServerWnd::UISelCharForUServerWnd() {
    // The grid has two rows: six columns hold 12 characters, and nine hold 18, which equals
    // kSlots.
    m_columns = Count() > 12 ? 9 : 6;
    // The header zeroes this array, and zero means occupied, so every slot must be marked empty
    // before OnCreate clears the ones it fills.
    for (int& empty : m_slotEmpty)
        empty = 1;
    m_enterTime = platform::timeGetTime();
}

// The balloon is registered with the window manager rather than added as a child, so it has to be
// taken down separately. HasWindow is asked first in case the manager no longer holds it.
UISelCharForUServerWnd::~UISelCharForUServerWnd() {
    if (m_balloon && g_windowMgr.HasWindow(m_balloon))
        g_windowMgr.RemoveWindow(m_balloon);
}

int UISelCharForUServerWnd::Count() const {
    return std::clamp(g_unitedCharCount, 0, kMaxCharacters);
}

void UISelCharForUServerWnd::OnCreate(int w, int h) {
    m_okButton = MakeAccountButton(this, "btn_ok", w - 46, h - 24, 138, true);
    m_confirmCode = 138;
    const std::string ticked = UIPathText("유저인터페이스\\checkbox_1.bmp");
    const std::string clear = UIPathText("유저인터페이스\\checkbox_0.bmp");
    const int sex = g_session.GetSex();
    for (int i = 0; i < Count(); ++i) {
        auto* box = new (std::nothrow) UICheckBox();
        if (!box)
            continue;
        box->Create(10, 10);
        box->SetBitmapsAndLabel(ticked.c_str(), clear.c_str(), "");
        // The box starts outside the window and is stored even when its index has no character,
        // because Confirm reads the position in m_checkBoxes as the slot number.
        box->Move(-100, -100);
        box->m_id = kTickBox;
        AddChild(box);
        m_checkBoxes.push_back(box);
        CHARACTER_INFO* c = CharacterOfSlot(i);
        if (!c)
            continue;
        // With six columns, index 7 is column 1 of row 1, which gives x = 63 + 81 = 144 and y = 77
        // + 149 = 226.
        box->Move(63 + 81 * (i % m_columns), 77 + 149 * (i / m_columns));
        const int s = c->Slot();
        if (s >= kSlots)
            continue; // beyond the previews: listed, never drawn
        CharPreview& p = m_previews[s];
        BuildCharPreview(p, *c, sex);
        p.x = 68 + 81 * (s % m_columns);
        p.y = 191 + 149 * (s / m_columns);
        p.baseAction = p.action = p.frame = 0;
        m_slotEmpty[s] = 0;
        m_slotAccessory[s] = c->U16(70);
    }
}

void UISelCharForUServerWnd::OnDraw() {
    ClearDC(kTransparentKey);
    DrawBitmap(
        0, 0,
        m_background.Get(Count() >= kWideList
                             ? "유저인터페이스\\login_interface\\selCharForIntergration2.bmp"
                             : "유저인터페이스\\login_interface\\selCharForIntergration.bmp"),
        false);
    CharPreviewDraw how;
    how.sex = g_session.GetSex();
    how.extraLayers = false;
    how.jobScale = false;
    how.startTime = m_enterTime;
    for (int s = 0; s < kSlots; ++s) {
        if (m_slotEmpty[s])
            continue;
        how.accessory70 = m_slotAccessory[s];
        DrawCharPreview(*this, m_previews[s], how);
    }
}

CHARACTER_INFO* UISelCharForUServerWnd::HitTest(int x, int y) const {
    if (x <= 26 || x >= m_w - 26)
        return nullptr;
    if (!((y >= 95 && y <= 210) || (y >= 250 && y <= 364)))
        return nullptr;
    // The two accepted bands give y - 95 a range of 0 to 115 or 155 to 269, so dividing by 135
    // yields row 0 or 1. With six columns, the point (190, 250) is row 1, column 2, hence slot 8.
    return CharacterOfSlot((y - 95) / 135 * m_columns + (x - 27) / 81);
}

void UISelCharForUServerWnd::OnMouseMove(int x, int y) {
    ShowCharInfo(x, y, 0xFFFFFFFFu);
    UIFrameWnd::OnMouseMove(x, y);
}

void UISelCharForUServerWnd::ShowCharInfo(int x, int y, uint32_t colour) {
    if (!m_balloon) {
        m_balloon = new (std::nothrow) UICharInfoBalloonText();
        if (!m_balloon)
            return;
        m_balloon->Create(140, 200);
        g_windowMgr.AddWindow(m_balloon);
    }
    m_balloon->Move(-400, -400);
    m_balloonLines.clear();
    const CHARACTER_INFO* c = HitTest(x, y);
    // Off any character the balloon is removed and the pointer cleared, so the next hit creates a
    // new one instead of using the removed window.
    if (!c) {
        g_windowMgr.RemoveWindow(m_balloon);
        m_balloon = nullptr;
        return;
    }
    char name[25];
    c->Name(name);
    auto number = [](long long v) {
        char text[24];
        std::snprintf(text, sizeof text, "%lld", v);
        return std::string(text);
    };
    // Entries alternate between caption and value. The signed casts make a raw 16-bit 0xFFFF show
    // as -1, not 65535.
    m_balloonLines = {"Name", name,
                      "Job",  g_session.GetJobName(c->Job()),
                      "Lv. ", number(int16_t(c->U16(62))),
                      "EXP",  number(int32_t(c->U32(4))),
                      "HP",   number(int32_t(c->U32(42))),
                      "SP",   number(int16_t(c->U16(50)))};
    const char* stats[6] = {"STR", "AGI", "VIT", "INT", "DEX", "LUK"};
    for (int i = 0; i < 6; ++i) {
        m_balloonLines.push_back(stats[i]);
        m_balloonLines.push_back(number(c->bytes[102 + i]));
    }
    const int width = std::max(140, GetTextWidth(name, 0, 0, 12, false) + 60);
    m_balloon->Resize(width, 200);
    m_balloon->m_lines = m_balloonLines;
    // Swaps the lowest and third bytes and keeps the other two: 0xFF112233 becomes 0xFF332211.
    m_balloon->m_textColor = (colour & 0xFF00FF00u) | (colour & 0xFF) << 16 | (colour >> 16 & 0xFF);
    m_balloon->m_secondColor = 0;
    m_balloon->SetBackColor(0x88000000u);
    int sx = x + 20, sy = y;
    GetGlobalCoor(sx, sy);
    const int screenW = g_renderer ? g_renderer->m_width : g_windowMgr.m_width;
    const int screenH = g_renderer ? g_renderer->m_height : g_windowMgr.m_height;
    // Keeps the balloon on screen with up to 3 pixels of overhang. On a 1024-pixel screen a
    // 140-pixel balloon stops at x = 887.
    sx = std::max(-3, std::min(sx, screenW - width + 3));
    sy = std::max(-3, std::min(sy, screenH - 200 + 3));
    m_balloon->Move(sx, sy);
    m_balloon->Invalidate();
}

void UISelCharForUServerWnd::Confirm() {
    if (AccountBox(GetMsgStr(1211), 2, 0) != 141)
        return;
    // Zero-filled because all nine ids are sent whatever the number chosen; unused places go out
    // as 0.
    uint32_t ids[kMaxKept] = {};
    int chosen = 0;
    for (size_t i = 0; i < m_checkBoxes.size() && chosen < kMaxKept; ++i) {
        if (m_checkBoxes[i]->m_state == 0)
            continue;
        if (const CHARACTER_INFO* c = CharacterOfSlot(int(i)))
            ids[chosen++] = c->CharId();
    }
    if (chosen == 0) {
        AccountBox(GetMsgStr(1217), 0);
        return;
    }
    // 2 bytes of packet id, 4 of account id, 4 of count and nine 4-byte ids make 46, so a change
    // to kMaxKept must also change this size.
    uint8_t packet[46];
    PacketOut p(packet, sizeof packet);
    p.U16(0, PACKET_CH_KEEP_UNITED_CHARS);
    p.U32(2, g_session.m_accountId);
    p.U32(6, uint32_t(chosen));
    for (int i = 0; i < kMaxKept; ++i)
        p.U32(10 + 4 * size_t(i), ids[i]);
    ConnectionInstance()->PostPacket(CVelConnection::PacketLengthOf(PACKET_CH_KEEP_UNITED_CHARS),
                                     packet);
    g_windowMgr.RemoveWindow(this);
}

void UISelCharForUServerWnd::Tick(UIWindow* sender) {
    auto* box = dynamic_cast<UICheckBox*>(sender);
    if (!box)
        return;
    // Relies on one report per state change. A tenth tick raises the count to 10, and unticking
    // that box brings it back to 9.
    m_tickCount += box->m_state == 0 ? -1 : 1;
    if (m_tickCount > kMaxKept) {
        AccountBox(GetMsgStr(1212), 0);
        box->SetCheck(0); // reports the tick box once more, which takes the count back
    }
}

intptr_t UISelCharForUServerWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                         intptr_t c, intptr_t d) {
    if (message == 6 && a == 138) {
        Confirm();
        return 0;
    }
    if (message == 6 && a == kTickBox) {
        Tick(sender);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
