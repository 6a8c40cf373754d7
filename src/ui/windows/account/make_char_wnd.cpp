/*
 * Builds a new character record from a name and two scroll bars while showing it as a preview. The
 * record is raw bytes at fixed offsets, among them hair style at 58, hair colour at 74, name at
 * 78, six stats from 102 and the slot at 108. The constructor fills it before OnCreate derives the
 * bar positions from it; a bar move then changes the record and the preview's names together. OK
 * checks the name, copies the record to g_makeCharRecord and asks the login mode to send it.
 */
#include "ui/windows/account/make_char_wnd.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <tuple>

#include "app/client_info.h"
#include "app/login_requests.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "common/text_case.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "session/text_checks.h"
#include "text/msg_string.h"
#include "text/word_filter.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/account_wnd_support.h"
#include "ui/windows/account/char_name_check.h"

namespace {

constexpr size_t kNameField = 24;
// The buttons that turn the preview.
constexpr int kTurnLeft = 180, kTurnRight = 181;

// Low byte first: 300 is stored as 44, 1. The offset must leave room for the second byte.
void Put16(CHARACTER_INFO& c, size_t at, int v) {
    c.bytes[at] = uint8_t(v);
    c.bytes[at + 1] = uint8_t(v >> 8);
}

intptr_t Request(int request, intptr_t value = 0) {
    CMode* mode = g_modeMgr.GetCurMode();
    return mode ? mode->SendMsg(request, value, 0, 0, 0) : 0;
}

} // namespace

UIMakeCharWnd::UIMakeCharWnd() {
    // The answer is a pointer to ints, 0 to 5 the stats and 7 the hair style; without a mode it is
    // null and all of them start at 0.
    const auto* values = reinterpret_cast<const int*>(Request(kLoginReqMakeCharValues));
    int stats[6] = {}, head = 0;
    if (values) {
        for (int i = 0; i < 6; ++i)
            stats[i] = values[i];
        head = values[7];
    }
    m_newChar.SetU32(42, 100);
    m_newChar.SetU32(46, 100);
    Put16(m_newChar, 50, 100);
    Put16(m_newChar, 52, 100);
    Put16(m_newChar, 58, head);
    Put16(m_newChar, 62, 1);
    Put16(m_newChar, 64, 1);
    for (int i = 0; i < 6; ++i)
        m_newChar.bytes[102 + i] = uint8_t(stats[i]);
    m_newChar.bytes[108] = uint8_t(g_selectedCharSlot);

    const int sex = g_session.GetSex();
    m_preview.x = 70;
    m_preview.y = 123;
    // Must come before RebuildHead, which reads the style back from the record.
    if (sex == 1 && head == 13)
        Put16(m_newChar, 58, 14);
    g_session.GetBodySprName(m_preview.sprName[0], 0, sex);
    g_session.GetBodyActName(m_preview.actName[0], 0, sex);
    RebuildHead();
    SetTargetAlpha(255, platform::timeGetTime());
    m_alpha = 128;
}

UIMakeCharWnd::~UIMakeCharWnd() = default;

// The head name calls may change the style through the pointer, so the record, the imf name and
// the palette name take it only after them. Palette 0 means that no colour was chosen yet, and no
// palette name is built.
void UIMakeCharWnd::RebuildHead() {
    m_preview.ForgetResources();
    const int sex = g_session.GetSex();
    int head = m_newChar.U16(58);
    g_session.GetHeadSprName(m_preview.sprName[1], 0, sex, &head);
    g_session.GetHeadActName(m_preview.actName[1], 0, sex, &head);
    Put16(m_newChar, 58, head);
    g_session.GetImfName(m_preview.imfName, 0, sex, head);
    if (m_preview.headPalette != 0)
        g_session.GetHeadPalName(m_preview.headPalName, head, 0, sex, m_preview.headPalette);
}

void UIMakeCharWnd::OnCreate(int, int h) {
    // The name typed last, so that a refused make does not lose it.
    const char* last = reinterpret_cast<const char*>(Request(kLoginReqNewCharName));
    m_nameEdit = new (std::nothrow) UIBitmapEditCtrl();
    if (m_nameEdit) {
        m_nameEdit->SetBitmapName(
            UIPathText("유저인터페이스\\login_interface\\name-edit.bmp").c_str());
        m_nameEdit->Create(m_nameEdit->m_w, m_nameEdit->m_h);
        m_nameEdit->Move(40, 142);
        // A full 24 can be typed, but CheckNameAndMake takes at most 23 bytes, so that the record
        // keeps an ending zero.
        m_nameEdit->SetLimit(int(kNameField));
        m_nameEdit->m_id = 138;
        AddChild(m_nameEdit);
    }
    // Made at 0, 0 and moved afterwards, since a button's own height is needed to stand it 5
    // pixels above the bottom.
    for (auto [base, x, code] : {std::tuple{"btn_ok", 57, 138}, std::tuple{"btn_cancel", 104, 139}})
        if (UIBitmapButton* button = MakeAccountButton(this, base, 0, 0, code, true))
            button->Move(x, h - button->m_h - 5);
    m_rotateLeftButton = MakeAccountButton(this, "scroll1left", 20, 80, kTurnRight, false);
    m_rotateRightButton = MakeAccountButton(this, "scroll1right", 110, 80, kTurnLeft, false);
    if (m_rotateLeftButton) {
        m_rotateLeftButton->SetToolTip(CodePageLiteral("왼쪽으로 회전", 949));
        if (m_rotateRightButton)
            m_rotateRightButton->Resize(m_rotateLeftButton->m_w, m_rotateLeftButton->m_h);
    }
    if (m_rotateRightButton)
        m_rotateRightButton->SetToolTip(CodePageLiteral("오른쪽으로 회전", 949));

    // The record counts styles and colours from 1, the bars from 0: style 5 is position 4. A
    // stored 0 also becomes position 0.
    m_hairStyleIndex = std::max(0, int(m_newChar.U16(58)) - 1);
    m_hairColorIndex = std::max(0, int(int16_t(m_newChar.U16(74))) - 1);
    auto makeBar = [this](int y, int maxPos, int pos) {
        auto* bar = new (std::nothrow) UIScrollBar();
        if (!bar)
            return bar;
        bar->Setup(10, y, 0, 130);
        bar->SetRange(maxPos, 1, maxPos + 1);
        bar->SetPos(pos);
        AddChild(bar);
        return bar;
    };
    m_hairStyleBar = makeBar(190, kHairStyles - 1, m_hairStyleIndex);
    m_hairColorBar = makeBar(230, kHairColors - 1, m_hairColorIndex);
    if (m_nameEdit) {
        if (last)
            m_nameEdit->SetText(last);
        g_windowMgr.SetFocusEdit(m_nameEdit);
    }
    m_confirmCode = 138;
}

// Returns the distance really moved, which SendMsg passes back to the bar. At position 22 a step
// of 1 is clamped and returns 0.
int UIMakeCharWnd::MoveHairStyle(int to) {
    const int old = m_hairStyleIndex;
    m_hairStyleIndex = std::clamp(to, 0, kHairStyles - 1);
    if (m_hairStyleBar) {
        m_hairStyleBar->SetPos(m_hairStyleIndex);
        m_hairStyleBar->Invalidate();
    }
    Put16(m_newChar, 58, m_hairStyleIndex + 1);
    RebuildHead();
    Invalidate();
    return m_hairStyleIndex - old;
}

int UIMakeCharWnd::MoveHairColor(int to) {
    const int old = m_hairColorIndex;
    m_hairColorIndex = std::clamp(to, 0, kHairColors - 1);
    if (m_hairColorBar) {
        m_hairColorBar->SetPos(m_hairColorIndex);
        m_hairColorBar->Invalidate();
    }
    // Only the palette name changes, but the resources are held as one set, so all are let go.
    // From here on headPalette is 1 to 8, and RebuildHead carries the colour over to later styles.
    m_preview.ForgetResources();
    m_preview.headPalette = m_hairColorIndex + 1;
    g_session.GetHeadPalName(m_preview.headPalName, m_newChar.U16(58), 0, g_session.GetSex(),
                             m_preview.headPalette);
    Put16(m_newChar, 74, m_preview.headPalette);
    Invalidate();
    return m_hairColorIndex - old;
}

void UIMakeCharWnd::CheckNameAndMake() {
    // A copy, so that text stays valid after the field is emptied or the window removed.
    const std::string name = m_nameEdit ? m_nameEdit->GetText() : "";
    const char* text = name.c_str();
    bool refused = true;
    if (name.size() < 4) {
        AccountBox(GetMsgStr(21), 0);
    } else {
        // All three checks run before the verdict, so one name can bring up several boxes. Only
        // kServiceAmerica asks for plain ASCII.
        const bool clean = g_wordFilter.IsClean(text) && !HasControlChar(text);
        const bool ascii = g_serviceType != kServiceAmerica || IsAsciiText(text);
        const bool blank = HasEdgeBlank(text);
        if (!clean)
            AccountBox(GetMsgStr(20), 0);
        if (!ascii)
            AccountBox(GetMsgStr(190), 0);
        if (blank)
            AccountBox(GetMsgStr(199), 0);
        refused = !clean || !ascii || blank;
    }
    if (!refused) {
        if (name.size() >= kNameField) {
            AccountBox(GetMsgStr(531), 0);
            if (m_nameEdit)
                m_nameEdit->SetText("");
            return;
        }
        // Cleared first, so that no tail of a longer earlier name stays behind the new one.
        std::memset(m_newChar.bytes + 78, 0, kNameField);
        std::memcpy(m_newChar.bytes + 78, text, name.size());
        g_makeCharRecord = m_newChar;
        // Such a name gets no message: the window stays open and nothing is sent.
        if (IsSilentlyRefusedCharName(text))
            return;
        Request(kLoginReqSendMakeChar);
        g_windowMgr.RemoveWindow(this);
    }
    Request(kLoginReqSetNewCharName, reinterpret_cast<intptr_t>(text));
    // Entries 0 to 5 are the stats, 6 the hair colour, 7 the hair style. The array is local, so
    // the pointer is good only during the request.
    int values[8];
    for (int i = 0; i < 6; ++i)
        values[i] = m_newChar.bytes[102 + i];
    values[6] = int16_t(m_newChar.U16(74));
    values[7] = int16_t(m_newChar.U16(58));
    Request(kLoginReqSetMakeCharValues, reinterpret_cast<intptr_t>(values));
}

intptr_t UIMakeCharWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                intptr_t d) {
    switch (message) {
    case kWndMsgConfirm:
        if (m_nameEdit) {
            std::memset(m_newChar.bytes + 78, 0, kNameField);
            const char* text = m_nameEdit->GetText();
            std::memcpy(m_newChar.bytes + 78, text, strnlen(text, kNameField));
        }
        return SendMsg(this, 6, m_confirmCode, 0, 0, 0);
    case kWndMsgCommand:
        switch (a) {
        case kOk:
            CheckNameAndMake();
            return 0;
        case kCancel:
            g_windowMgr.RemoveWindow(this);
            Request(kLoginReqStep, kLoginReqCharSelect);
            return 0;
        case kTurnLeft:
            // The preview turns through eight actions from baseAction: with base 0, a step down
            // from 0 gives 7 and a step up from 7 gives 0.
            if (--m_preview.action < m_preview.baseAction)
                m_preview.action = m_preview.baseAction + 7;
            Invalidate();
            return 0;
        case kTurnRight:
            if (++m_preview.action >= m_preview.baseAction + 8)
                m_preview.action = m_preview.baseAction;
            Invalidate();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
    case kWndMsgScrollPixels:
    case kWndMsgPageLeft:
    case kWndMsgPageRight: {
        // Message 8 brings its own distance in a, 11 goes one back, and the remaining one goes one
        // forward.
        const int step = message == 8 ? int(a) : message == 11 ? -1 : 1;
        // The null test matters: a bar that could not be allocated is null too and would match a
        // null sender.
        if (sender && sender == m_hairStyleBar)
            return MoveHairStyle(m_hairStyleIndex + step);
        if (sender && sender == m_hairColorBar)
            return MoveHairColor(m_hairColorIndex + step);
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIMakeCharWnd::OnDraw() {
    ClearDC(kTransparentKey);
    DrawBitmap(0, 17, m_background.Get("유저인터페이스\\login_interface\\win_make2.bmp"), false);
    DrawTitleBar(true, CodePageLiteral("케릭터 만들기", 949), 0);
    DrawButtonBar(2, 0, 1);
    CharPreviewDraw how;
    how.sex = g_session.GetSex();
    // This window fills in only the body and head names, so just those two layers are drawn.
    how.layers = 2;
    how.garment = false;
    how.extraLayers = false;
    how.jobScale = false;
    how.layerOrderOffset = true;
    DrawCharPreview(*this, m_preview, how);
}
