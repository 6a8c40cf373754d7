#include "ui/windows/account/second_password_wnd.h"

#include <cstring>
#include <initializer_list>
#include <new>
#include <string.h>
#include <string>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "platform/secure_wipe.h"
#include "session/login_globals.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/second_pwd_random.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kChange = 246;
constexpr int kFirstDigit = 247;
constexpr int kResetKeys = 257;
constexpr int kOkToo = 258;
constexpr int kNotInUse = 372;

constexpr int kMsgQuit = 17;
constexpr int kMsgRow1 = 1012;
constexpr int kMsgRow2 = 1013;
constexpr int kMsgRow3 = 1014;
constexpr int kMsgDiffers = 1016;
constexpr int kMsgFourDigits = 1887;
constexpr int kMsgTitle = 1899;
constexpr int kMsgLine1 = 1905;
constexpr int kMsgLine2 = 1906;

constexpr int kEnterPacket = PACKET_CH_SECOND_PASSWORD_ENTER;
constexpr int kChangePacket = PACKET_CH_SECOND_PASSWORD_CHANGE;
constexpr int kEditEnterPacket = PACKET_CH_SECOND_PASSWORD_EDIT_ENTER;
constexpr int kEditMakePacket = PACKET_CH_SECOND_PASSWORD_MAKE;
constexpr int kNotInUsePacket = PACKET_CH_SECOND_PASSWORD_NOT_IN_USE;

constexpr int kCodeLength = 4;

struct BigButton {
    int id;
    const char* names[4];
    int x, y;
};
// In the order they are made.
constexpr BigButton kBigButtons[] = {
    {kOk, {"btn_big_ok", "btn_big_ok_a", "btn_big_ok_b", "btn_big_ok_b"}, 414, 192},
    {kChange,
     {"btn_big_change", "btn_big_change_a", "btn_big_change_b", "btn_big_change_c"},
     414,
     220},
    {kNotInUse,
     {"btn_big_unused", "btn_big_unused_a", "btn_big_unused_b", "btn_big_unused_c"},
     414,
     248},
    {kNext, {"btn_big_next", "btn_big_next_a", "btn_big_next_b", "btn_big_next_b"}, 414, 192},
    {kCancel,
     {"btn_big_cancel", "btn_big_cancel_a", "btn_big_cancel_b", "btn_big_cancel_b"},
     414,
     276},
};

struct KeypadPlace {
    int x, y;
};
constexpr KeypadPlace kKeypadPlaces[10] = {{219, 78},  {279, 78},  {339, 78},  {219, 138},
                                           {279, 138}, {339, 138}, {219, 198}, {279, 198},
                                           {339, 198}, {219, 258}};
constexpr KeypadPlace kResetPlace = {279, 258};

// pictures: normal, hover, pressed and disabled, as full paths in the archives' code page.
UIBitmapButton* AddPictureButton(UIWindow* parent, std::initializer_list<std::string> pictures,
                                 int id, int x, int y) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    int kind = 0;
    for (const std::string& picture : pictures)
        button->SetBitmapName(picture.c_str(), kind++);
    button->Create(button->m_widest, button->m_tallest);
    button->Move(x, y);
    button->m_id = id;
    parent->AddChild(button);
    return button;
}

UIBitmapButton* AddBigButton(UIWindow* parent, const BigButton& b) {
    const std::string folder = UIPathText("유저인터페이스\\");
    return AddPictureButton(parent,
                            {folder + b.names[0] + ".bmp", folder + b.names[1] + ".bmp",
                             folder + b.names[2] + ".bmp", folder + b.names[3] + ".bmp"},
                            b.id, b.x, b.y);
}

UIBitmapButton* AddKeypadButton(UIWindow* parent, const std::string& stem, int id, KeypadPlace at) {
    const std::string name = UIPathText("유저인터페이스\\basic_interface\\") + stem;
    return AddPictureButton(parent, {name + "-a.bmp", name + "-b.bmp", name + "-c.bmp"}, id, at.x,
                            at.y);
}

void SetActive(UIBitmapButton* button, bool active) {
    if (button)
        button->SetShowEnable(active ? 1 : 0);
}

void SetDisabled(UIBitmapButton* button, int disabled) {
    if (button)
        button->SetDisabled(disabled);
}

bool HasCode(const char* entry) {
    return strnlen(entry, 9) == size_t(kCodeLength);
}

} // namespace

// ---- the common part ----

UIStorePasswordInputWnd::UIStorePasswordInputWnd() {
    if (g_secondPwdCreating) {
        m_mode = 2;
        m_rowY = m_row2Y;
    }
}

UIStorePasswordInputWnd::~UIStorePasswordInputWnd() {
    ClearEntries();
}

void UIStorePasswordInputWnd::OnCreate(int, int) {}

char* UIStorePasswordInputWnd::ActiveEntry() {
    switch (m_mode) {
    case 2:
        return m_newEntry;
    case 3:
        return m_confirmEntry;
    default:
        return m_currentEntry;
    }
}

void UIStorePasswordInputWnd::ClearEntries() {
    platform::SecureWipe(m_currentEntry, sizeof m_currentEntry);
    ClearNewEntries();
}

void UIStorePasswordInputWnd::ClearNewEntries() {
    platform::SecureWipe(m_newEntry, sizeof m_newEntry);
    platform::SecureWipe(m_confirmEntry, sizeof m_confirmEntry);
}

void UIStorePasswordInputWnd::BackToMode(int mode) {
    m_mode = mode;
    m_rowY = mode == 2 ? m_row2Y : mode == 3 ? m_row3Y : m_row1Y;
    m_digitCount = 0;
    m_starX = 0;
}

// ---- the input window ----

UISecondPasswordInputWnd::UISecondPasswordInputWnd() = default;

UISecondPasswordInputWnd::~UISecondPasswordInputWnd() = default;

void UISecondPasswordInputWnd::OnCreate(int, int) {}

void UISecondPasswordInputWnd::BuildShuffledKeypad(uint32_t seed) {
    // The manager asks again on every request for the window: the first keypad stays.
    if (m_built)
        return;
    m_built = true;
    m_rowY = m_row1Y = 91;
    m_row2Y = 130;
    m_row3Y = 168;
    for (uint8_t d = 0; d < 10; ++d)
        m_keyDigits[d] = d;
    CSecondPwdRandom random(seed);
    ShuffleDigits(m_keyDigits, m_keyDigits + 10, random);

    UIBitmapButton** bigButtons[] = {&m_okButton, &m_changeButton, &m_notInUseButton, &m_nextButton,
                                     &m_cancelButton};
    for (size_t i = 0; i < std::size(kBigButtons); ++i)
        *bigButtons[i] = AddBigButton(this, kBigButtons[i]);
    for (int p = 0; p < 10; ++p) {
        const int d = m_keyDigits[p];
        m_digitButtons[p] =
            AddKeypadButton(this, std::to_string(d), kFirstDigit + d, kKeypadPlaces[p]);
    }
    m_resetButton = AddKeypadButton(this, "reset", kResetKeys, kResetPlace);

    SetActive(m_okButton, false);
    if (g_secondPwdState == 2) {
        SetActive(m_okButton, true);
        SetActive(m_nextButton, false);
    }
    if (g_secondPwdState == 4 || g_secondPwdState == 5) {
        SetDisabled(m_changeButton, 1);
        SetDisabled(m_notInUseButton, 1);
    }
    SetActive(m_notInUseButton, false);

    struct Line {
        int message, y, width;
    };
    for (const Line& line : {Line{kMsgLine1, 30, 300}, Line{kMsgLine2, 50, 320}}) {
        auto* text = new (std::nothrow) UIStaticText();
        if (!text)
            continue;
        text->Create(line.width, 15);
        text->Move(200, line.y);
        text->SetText(GetMsgStr(line.message), 0);
        AddChild(text);
    }
    Invalidate();
}

void UISecondPasswordInputWnd::ReshuffleKeypad() {
    uint8_t order[10];
    for (uint8_t i = 0; i < 10; ++i)
        order[i] = i;
    CSecondPwdRandom random(platform::timeGetTime());
    ShuffleDigits(order, order + 10, random);
    for (int i = 0; i < 10; ++i)
        if (m_digitButtons[i])
            m_digitButtons[i]->Move(kKeypadPlaces[order[i]].x, kKeypadPlaces[order[i]].y);
    Invalidate();
}

int UISecondPasswordInputWnd::FindDigitPosition(int digit) const {
    for (int p = 0; p < 10; ++p)
        if (m_keyDigits[p] == digit)
            return p;
    return -1;
}

void UISecondPasswordInputWnd::SetKeypadDisabled(int disabled) {
    for (UIBitmapButton* button : m_digitButtons)
        SetDisabled(button, disabled);
    for (UIBitmapButton* button : {m_resetButton, m_okButton, m_changeButton, m_notInUseButton,
                                   m_nextButton, m_cancelButton})
        SetDisabled(button, disabled);
}

void UISecondPasswordInputWnd::DisableKeypad() {
    SetKeypadDisabled(1);
}

void UISecondPasswordInputWnd::EnableKeypad() {
    SetKeypadDisabled(0);
    if (g_secondPwdState == 4 || g_secondPwdState == 5) {
        SetDisabled(m_changeButton, 1);
        SetDisabled(m_notInUseButton, 1);
    }
}

void UISecondPasswordInputWnd::ShowOkButton(bool ok) {
    SetActive(m_okButton, ok);
    SetActive(m_nextButton, !ok);
}

void UISecondPasswordInputWnd::Refuse(int message) {
    g_windowMgr.ErrorMsg(GetMsgStr(message), 0, 1, 0, 0, MessageTitle());
}

void UISecondPasswordInputWnd::SendCodes(int id, const char* first, const char* second) {
    uint8_t packet[14];
    const int length = CVelConnection::PacketLengthOf(id);
    if (length >= 10 && length <= int(sizeof packet)) {
        PacketOut out(packet, sizeof packet);
        out.U16(0, uint32_t(id));
        out.U32(2, g_secondPwdValue);
        out.Text(6, first, kCodeLength);
        if (second)
            out.Text(10, second, kCodeLength);
        if (CVelConnection* connection = ConnectionInstance())
            connection->PostPacket(length, packet);
        platform::SecureWipe(packet, sizeof packet);
    }
    ClearEntries();
    DisableKeypad();
}

void UISecondPasswordInputWnd::ClickDigit(int digit) {
    ++m_digitCount;
    if (m_digitCount > m_requiredDigits) {
        Refuse(kMsgFourDigits);
        return;
    }
    char* entry = ActiveEntry();
    const size_t used = strnlen(entry, 8);
    const int position = FindDigitPosition(digit);
    if (position >= 0 && used < 8) {
        entry[used] = char('0' + position);
        entry[used + 1] = 0;
    }
    m_starX += 5;
    ReshuffleKeypad();
}

void UISecondPasswordInputWnd::Confirm(bool editWindow) {
    switch (m_mode) {
    case 0:
        if (HasCode(m_currentEntry)) {
            SendCodes(editWindow ? kEditEnterPacket : kEnterPacket, m_currentEntry, nullptr);
        } else {
            Refuse(kMsgFourDigits);
            BackToMode(0);
            ClearEntries();
            ShowOkButton(false);
        }
        break;
    case 1:
        if (editWindow || HasCode(m_currentEntry)) {
            BackToMode(2);
            ClearNewEntries();
        } else {
            Refuse(kMsgFourDigits);
            BackToMode(1);
            ClearEntries();
        }
        break;
    case 2:
        if (HasCode(m_newEntry)) {
            BackToMode(3);
            platform::SecureWipe(m_confirmEntry, sizeof m_confirmEntry);
            ShowOkButton(true);
        } else {
            Refuse(kMsgFourDigits);
            BackToMode(2);
            ClearNewEntries();
        }
        break;
    case 3:
        if (!HasCode(m_confirmEntry)) {
            Refuse(kMsgFourDigits);
            BackToMode(3);
            platform::SecureWipe(m_confirmEntry, sizeof m_confirmEntry);
        } else if (std::memcmp(m_confirmEntry, m_newEntry, sizeof m_newEntry) != 0) {
            Refuse(kMsgDiffers);
            BackToMode(2);
            ClearNewEntries();
            ShowOkButton(false);
        } else if (editWindow) {
            SendCodes(kEditMakePacket, m_confirmEntry, nullptr);
        } else {
            SendCodes(kChangePacket, m_currentEntry, m_confirmEntry);
        }
        break;
    default:
        break;
    }
}

void UISecondPasswordInputWnd::Cancel() {
    if (g_windowMgr.ErrorMsg(GetMsgStr(kMsgQuit), 2, 1, 0, 0, MessageTitle()) != 141)
        return;
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(MM_QUIT, 0, 0, 0, 0);
    g_windowMgr.RemoveWindow(this);
}

void UISecondPasswordInputWnd::Change() {
    m_changeFlow = 1;
    BackToMode(1);
    ClearEntries();
    ShowOkButton(false);
    SetDisabled(m_changeButton, 1);
    SetDisabled(m_notInUseButton, 1);
}

void UISecondPasswordInputWnd::Reset() {
    ClearEntries();
    if (m_mode == 0) {
        BackToMode(0);
        ShowOkButton(true);
    } else if (g_secondPwdCreating) {
        BackToMode(2);
        ShowOkButton(true);
    } else {
        BackToMode(1);
        ShowOkButton(false);
    }
    ReshuffleKeypad();
}

void UISecondPasswordInputWnd::NotInUse() {
    if (HasCode(m_currentEntry)) {
        SendCodes(kNotInUsePacket, m_currentEntry, nullptr);
    } else {
        Refuse(kMsgFourDigits);
        BackToMode(0);
        ClearEntries();
    }
}

intptr_t UISecondPasswordInputWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                           intptr_t c, intptr_t d) {
    if (message == 6) {
        if (a >= kFirstDigit && a < kFirstDigit + 10)
            ClickDigit(int(a - kFirstDigit));
        else if (a == kOk || a == kNext || a == kOkToo)
            Confirm(false);
        else if (a == kCancel)
            Cancel();
        else if (a == kChange)
            Change();
        else if (a == kResetKeys)
            Reset();
        else if (a == kNotInUse)
            NotInUse();
        Invalidate();
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UISecondPasswordInputWnd::OnDraw() {
    const int titleHeight = DrawTitleBar(true, GetMsgStr(kMsgTitle), 0);
    DrawBitmap(0, titleHeight, LoadUIBitmap("유저인터페이스\\basic_interface\\2ndpassword_bg.bmp"),
               false);
    DrawButtonBar(2, 0, 1);

    constexpr uint32_t kActiveBox1 = 0xFAC8AA, kActiveBox = 0xFAE6C8, kInactive = 0xE6E6E6;
    constexpr uint32_t kInactiveLabel = 0xF0F0F0, kWhite = 0xFFFFFF, kBlack = 0;
    if (g_secondPwdCreating) {
        TextOutBold(414, 76, GetMsgStr(kMsgRow1), kInactiveLabel, kInactive, 0, 0, 12);
        DrawBox(414, 89, 100, 16, kInactive);
    } else {
        TextOutBold(414, 76, GetMsgStr(kMsgRow1), kInactive, kBlack, 0, 0, 12);
        DrawBox(414, 89, 100, 16, kActiveBox1);
    }
    DrawBox(415, 90, 98, 14, kWhite);

    const bool newRowsActive = g_secondPwdCreating || m_changeFlow;
    struct Row {
        int message, labelY, boxY;
    };
    for (const Row& row : {Row{kMsgRow2, 112, 127}, Row{kMsgRow3, 152, 166}}) {
        if (newRowsActive)
            TextOutBold(414, row.labelY, GetMsgStr(row.message), kInactive, kBlack, 0, 0, 12);
        else
            TextOutBold(414, row.labelY, GetMsgStr(row.message), kInactiveLabel, kInactive, 0, 0,
                        12);
        DrawBox(414, row.boxY, 100, 16, newRowsActive ? kActiveBox : kInactive);
    }
    if (g_secondPwdCreating || m_mode == 2 || m_mode == 3)
        DrawBox(415, 128, 98, 14, kWhite);
    if (m_mode == 3)
        DrawBox(415, 167, 98, 14, kWhite);

    // Only stars: the entries themselves are never drawn.
    struct Stars {
        const char* entry;
        int y;
    };
    for (const Stars& s : {Stars{m_currentEntry, m_row1Y}, Stars{m_newEntry, m_row2Y},
                           Stars{m_confirmEntry, m_row3Y}})
        for (size_t k = 0, n = strnlen(s.entry, 8); k < n; ++k)
            TextOutA(416 + 5 * int(k), s.y, "*", 1, 0, 12, kBlack);
}

// ---- the edit window ----

void UISecondPasswordEditWnd::OnCreate(int, int) {}

intptr_t UISecondPasswordEditWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                          intptr_t c, intptr_t d) {
    if (message == 6 && (a == kOk || a == kNext || a == kOkToo)) {
        Confirm(true);
        Invalidate();
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    return UISecondPasswordInputWnd::SendMsg(sender, message, a, b, c, d);
}
