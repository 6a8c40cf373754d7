/*
 * Shows the state of a memorial dungeon held in g_session, and lets the player cancel it or close
 * the window. The window keeps no copy of that state: kWndMsgRefreshState runs Layout, which
 * places the OK button and invalidates, and OnDraw then builds its text anew through BodyRows.
 * Button commands arrive in SendMsg, which deletes or hides the window or sends the cancel packet.
 */
#include "ui/windows/quest/map/memorial_dun_wnd.h"

#include <new>

#include "app/window_messages.h"
#include "common/date_time.h"
#include "common/format.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// The first three values are also offsets from kPhaseTexts, and SendCancel puts the value into its
// packet, so they cannot be renumbered freely.
constexpr int kWaiting = 0, kCanEnter = 1, kInProgress = 2, kVanished = 3;
constexpr int kTimePatternText = 1260, kTitleText = 1336, kPhaseTexts = 1337;
constexpr int kVanishedText = 1340, kApplyAgainText = 1341, kRankText = 1342;
constexpr int kDeadlineText = 1343, kMissionLimitText = 1344;
constexpr int kFontHeight = 12, kTitleBarH = 17;
constexpr int kHomeX = 0, kHomeY = 310;
constexpr uint32_t kFrameColour = 0x8E8E8E, kWhite = 0xFFFFFF;
constexpr size_t kCommandBytes = 6;

const char* K(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

// A message text with one value: used as the format only when it has exactly that conversion,
// else shown as it stands with the value after it.
std::string WithText(int textId, const std::string& value) {
    const char* format = GetMsgStr(textId);
    // The format comes from the message table, and a conversion that does not match the argument
    // would make the formatter misread it. A text without any conversion, such as "Until", becomes
    // "Until" followed by the value.
    if (FormatMatches(format, "s"))
        return FormatString(format, value.c_str());
    return FormatString("%s %s", format, value.c_str());
}

std::string WithNumber(int textId, int value) {
    const char* format = GetMsgStr(textId);
    if (FormatMatches(format, "d"))
        return FormatString(format, value);
    return FormatString("%s %d", format, value);
}

// Measures at the font height OnDraw uses, so that centred rows come out centred.
int TextWidth(const std::string& text) {
    return UIWindow::GetColorCodedTextWidth(text.c_str(), 0, 0, kFontHeight, false);
}

std::vector<std::string> Split(const std::string& text, int width) {
    std::vector<std::string> lines;
    UIWindow::SplitTextByWidth(text.c_str(), lines, width);
    return lines;
}

void AddLines(std::vector<MemorialRow>& rows, const std::vector<std::string>& lines, int x, int y,
              int step) {
    for (size_t i = 0; i < lines.size(); ++i)
        rows.push_back({lines[i], x, y + int(i) * step, false, 0});
}

} // namespace

std::string FormatMemorialTime(const char* pattern, uint32_t value) {
    return FormatLocalDateWith(pattern, int32_t(value), "mdHM");
}

void UIMemorialDunWnd::OnCreate(int w, int) {
    MakeBaseButton();
    MakeCloseButton("Alt+B", w);
    // If the allocation fails, the window goes on without an OK button, which is why Layout tests
    // the pointer. The bitmaps are set before Create because its size comes from the widest and
    // tallest of them.
    m_okButton = new (std::nothrow) UIBitmapButton();
    if (m_okButton) {
        m_okButton->SetBitmapName(K("유저인터페이스\\btn_ok.bmp"), 0);
        m_okButton->SetBitmapName(K("유저인터페이스\\btn_ok_a.bmp"), 1);
        m_okButton->SetBitmapName(K("유저인터페이스\\btn_ok_b.bmp"), 2);
        m_okButton->Create(m_okButton->m_widest, m_okButton->m_tallest);
        m_okButton->Move(-100, -100);
        m_okButton->m_id = kOk;
        AddChild(m_okButton);
    }
    Layout();
}

// The button is hidden by parking it outside the window, and it is brought back only for a
// vanished dungeon. The confirm code changes along with it, so kOk is not the confirm command
// while the button is away.
void UIMemorialDunWnd::Layout() {
    const bool vanished = g_session.m_memorialState == kVanished;
    if (m_okButton) {
        if (vanished)
            m_okButton->Move((m_w - m_okButton->m_w) / 2, m_h - 30);
        else
            m_okButton->Move(-100, -100);
    }
    m_confirmCode = vanished ? kOk : kUnnamedWindowId;
    Invalidate();
}

// A position past the right or bottom limit is not clamped but sent to the home value, for each
// axis on its own. On a screen 1024 wide, a window of 200 asked to go to x = 900 lands at 0 and
// keeps its y. The globals take the position after the base class has moved the window.
void UIMemorialDunWnd::Move(int x, int y) {
    if (x > g_windowMgr.m_width - m_w)
        x = kHomeX;
    if (y > g_windowMgr.m_height - m_h)
        y = kHomeY;
    UIFrameWnd::Move(x, y);
    g_memorialDunWndX = m_x;
    g_memorialDunWndY = m_y;
}

void UIMemorialDunWnd::StoreInfo() {
    // With the flag cleared, as closing a dungeon in progress does, the stored position stays as
    // it was.
    if (g_memorialDunPosSet) {
        g_memorialDunWndX = m_x;
        g_memorialDunWndY = m_y;
    }
}

std::vector<MemorialRow> UIMemorialDunWnd::BodyRows() const {
    std::vector<MemorialRow> rows;
    const int phase = g_session.m_memorialState;
    const int w = m_w, h = m_h;
    if (phase >= kWaiting && phase <= kInProgress) {
        // The name is wrapped in colour codes: 65, 105, 225 gives ^4169E1, and ^000000 goes back
        // to black after it.
        const std::string name = FormatString("^%02X%02X%02X[%s]^%02X%02X%02X", 65, 105, 225,
                                              g_session.m_memorialDunName.c_str(), 0, 0, 0);
        rows.push_back({WithText(kPhaseTexts + phase, name), 0, 30, true, 0});
    }
    const char* pattern = GetMsgStr(kTimePatternText);
    if (phase == kWaiting) {
        rows.push_back(
            {WithNumber(kRankText, g_session.m_memorialQueuePosition), 0, (h - 17) / 2, true, 0});
    } else if (phase == kCanEnter && g_session.m_memorialEnterTimeLimit != 0) {
        const std::string when = FormatMemorialTime(pattern, g_session.m_memorialEnterTimeLimit);
        const std::vector<std::string> lines = Split(WithText(kDeadlineText, when), w - 20);
        // A deadline that fits one line is centred at y 55. A longer one is left-aligned and its
        // block is placed by height: with h = 200 and two lines, (200 - 34 - 72) / 2 + 40 puts
        // them at 87 and 104.
        if (lines.size() == 1)
            rows.push_back({lines[0], 0, 55, true, 0});
        else
            AddLines(rows, lines, 10, ((h - int(lines.size()) * 17 - 72) >> 1) + 40, 17);
    } else if (phase == kInProgress && g_session.m_memorialDestroyTime != 0) {
        rows.push_back({GetMsgStr(kMissionLimitText), 10, 55, false, 0});
        const std::string when = FormatMemorialTime(pattern, g_session.m_memorialDestroyTime);
        rows.push_back({"^ff0000" + when + "^ffffff", 0, 75, true, 0});
    } else if (phase == kVanished) {
        AddLines(rows, Split(GetMsgStr(kVanishedText), w - 20), 5, 55, 15);
        AddLines(rows, Split(GetMsgStr(kApplyAgainText), w - 20), 10, 70, 15);
    }
    return rows;
}

void UIMemorialDunWnd::OnDraw() {
    DrawTitleBar(false, GetMsgStr(kTitleText), m_w);
    // Collapsed to its title bar.
    if (m_h == kTitleBarH)
        return;
    const int w = m_w, h = m_h;
    // The white body ends two rows above the bottom, and the last two rows are each shorter at
    // both ends, which leaves the lower corners rounded.
    DrawBox(0, 17, w, h - 19, kWhite);
    DrawBox(1, h - 2, w - 2, 1, kWhite);
    DrawBox(2, h - 1, w - 4, 1, kWhite);
    for (const MemorialRow& row : BodyRows()) {
        uint32_t colour = row.colour;
        const int x = row.centred ? (w - TextWidth(row.text)) / 2 : row.x;
        TextOutColorCoded(x, row.y, row.text.c_str(), 0, colour, 0, kFontHeight);
    }
    // Four sides and four single corner pixels, drawn last so that they lie over the title bar and
    // the body.
    const int frame[][4] = {{2, 0, w - 4, 1},     {1, 1, 1, 1},        {0, 2, 1, h - 4},
                            {1, h - 2, 1, 1},     {w - 2, 1, 1, 1},    {w - 1, 2, 1, h - 4},
                            {2, h - 1, w - 4, 1}, {w - 2, h - 2, 1, 1}};
    for (const auto& box : frame)
        DrawBox(box[0], box[1], box[2], box[3], kFrameColour);
}

void UIMemorialDunWnd::SendCancel() {
    // Only waiting and enterable dungeons can be cancelled; the request has no command for the
    // other phases.
    const int phase = g_session.m_memorialState;
    if (phase != kWaiting && phase != kCanEnter)
        return;
    // Nothing is sent without a connection, or when the registered packet length is not the size
    // of the buffer below, since PostPacket is given that length together with the buffer.
    CVelConnection* connection = ConnectionInstance();
    const int length = CVelConnection::PacketLengthOf(PACKET_CZ_MEMORIALDUNGEON_COMMAND);
    if (!connection || length != int(kCommandBytes))
        return;
    uint8_t packet[kCommandBytes] = {};
    // The packet id goes low byte first. The phase itself is the command, 0 for waiting and 1 for
    // enterable, and the bytes after it stay zero.
    packet[0] = uint8_t(PACKET_CZ_MEMORIALDUNGEON_COMMAND);
    packet[1] = uint8_t(PACKET_CZ_MEMORIALDUNGEON_COMMAND >> 8);
    packet[2] = uint8_t(phase);
    connection->PostPacket(length, packet);
}

intptr_t UIMemorialDunWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    if (message == kWndMsgRefreshState) {
        Layout();
        return 0;
    }
    if (message != kWndMsgCommand)
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    // An unlisted command ends here with 0 and is not passed on to the base class.
    switch (a) {
    case kOk:
        // The window asks for its own deletion, so no member is used between this call and the
        // return.
        g_windowMgr.DeleteWindow(kMemorialDunWnd);
        break;
    case kCancel:
        SendCancel();
        break;
    case kClose:
        // Hides the window but keeps the object, unlike kOk.
        SetShow(0);
        // A dungeon in progress stays away after the next map change; the others come back.
        if (g_session.m_memorialState == kInProgress)
            g_memorialDunPosSet = 0;
        break;
    default:
        break;
    }
    return 0;
}
