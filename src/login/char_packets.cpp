// The character server's leg: character lists, make, delete, rename, second password.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/schedule.h"
#include "app/time_scheduler.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "login/login_mode.h"
#include "login/login_packets.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/select_char_wnd.h"

namespace {

// Record counts and offsets below are worked out from this size, so it has to match what
// ReadCharacterInfo reads.
constexpr size_t kRecord = CHARACTER_INFO::kSize;
constexpr int kSecondPwdUseButton = 371;

// One server code and the message number shown for it; MsgOf does the lookup.
struct CodeMsg {
    int code;
    int msg;
};

// Codes 4 to 10 have no row, so OnRefuseMakeChar shows its fallback, message 11, for them.
constexpr CodeMsg kMakeRefusals[] = {{0, 10},   {1, 298},   {2, 1272},
                                     {3, 1355}, {11, 1363}, {12, 2018}};
// Code 0 is missing because its message depends on the service type; OnRefuseDeleteChar settles it
// before the lookup.
constexpr CodeMsg kDeleteRefusals[] = {{1, 1356}, {2, 1928}};
// Results 1 and 2 never reach this table: OnDeleteReserved handles them first.
constexpr CodeMsg kReserveResults[] = {{3, 1817}, {4, 1818}, {5, 1819}};
// The same number means different things per answer: 3 gives 1817 here and 1818 for a reservation,
// so the tables can't be merged.
constexpr CodeMsg kDeleteResults[] = {{2, 1820}, {3, 1817}, {4, 1821}, {5, 1822}};
constexpr CodeMsg kCancelResults[] = {{2, 1817}};
constexpr CodeMsg kCharServerCodes[] = {{0, 1350}, {1, 1351}, {2, 1352},
                                        {3, 1353}, {4, 1354}, {5, 1364}};

// The billing block's three numbers come big-endian; the block keeps them in host order.
void BillingToHostOrder(uint8_t (&billing)[20]) {
    // The numbers sit unaligned at bytes 1-4, 5-8 and 9-12; byte 0 and bytes 13-19 stay as sent.
    // Bytes 00 00 00 1E at offset 1 become 1E 00 00 00, which a little-endian host reads as 30.
    for (size_t at : {size_t(1), size_t(5), size_t(9)})
        std::reverse(billing + at, billing + at + 4);
}

// The array size is deduced, so a table can grow without touching its callers. With
// kDeleteRefusals and a fallback of 12, code 2 gives 1928 and code 9 gives 12.
template <size_t N> int MsgOf(const CodeMsg (&table)[N], int code, int other) {
    for (const CodeMsg& row : table)
        if (row.code == code)
            return row.msg;
    return other;
}

// A rename result: its message and the select window's button pressed after the box.
struct RenameResult {
    int code;
    int msg;
    int button;
    // False presses the button whatever the box answered; true needs the answer 138. Only result 0
    // uses false.
    bool onlyOnOk;
};
// Rows shared by both rename packets. OnRenameResult searches these first and then the packet's
// own table, where a match replaces the one found here.
constexpr RenameResult kRenameResults[] = {
    {0, 1214, 306, false}, {1, 1218, 139, true}, {2, 1219, 139, true},
    {10, 2024, 139, true}, {3, 1215, 305, true}, {4, 1220, 305, true},
};
// For PACKET_HC_RENAME_RESULT: codes 5 and 6 press button 139, while the other packet presses 305
// for the same messages.
constexpr RenameResult kRenameResultsOld[] = {{5, 2022, 139, true}, {6, 2023, 139, true}};
// Codes 7, 8 and 9 exist only here, so the other rename packet carrying one of them has no effect.
constexpr RenameResult kRenameResultsNew[] = {{5, 2022, 305, true},
                                              {6, 2023, 305, true},
                                              {7, 2027, 305, true},
                                              {8, 2028, 305, true},
                                              {9, 2029, 305, true}};

// The select window is looked up at each press, so nothing happens when it is not open.
void PressSelectButton(int button) {
    if (UIWindow* select = g_windowMgr.GetWindow(kSelectCharWnd))
        select->SendMsg(nullptr, kWndMsgCommand, button, 0, 0, 0);
}

// What an answer does to the select window's "use the second password" button.
enum class UseButton { Keep, Show, Hide };

// Second-password answers: by result, the window deleted, the message, whether the character
// select is entered again and the use button of the select window that stays.
struct SecondPwdAnswer {
    int id;
    int result;
    int window;
    int msg;
    bool toSelect;
    // Rows that leave this out don't touch the button; only the two rows that turn the password
    // off or on with result 0 set it.
    UseButton useButton = UseButton::Keep;
};
constexpr int kMake = PACKET_HC_SECOND_PASSWORD_MAKE_ACK;
constexpr int kEditEnter = PACKET_HC_SECOND_PASSWORD_EDIT_ENTER_ACK;
constexpr int kChange = PACKET_HC_SECOND_PASSWORD_CHANGE_ACK;
constexpr int kNotInUse = PACKET_HC_SECOND_PASSWORD_NOT_IN_USE_ACK;
constexpr int kSwitch = PACKET_HC_SECOND_PASSWORD_SWITCH_ACK;
// Each pair of packet id and result appears once, so the search in OnSecondPasswordAnswer acts on
// one row at most. Result 0 stays where it is; every other result returns to the character select.
constexpr SecondPwdAnswer kSecondPwdAnswers[] = {
    {kMake, 0, kSecondPasswordEditWnd, 1889, false},
    {kMake, 1, kSecondPasswordEditWnd, 1898, true},
    {kMake, 2, kSecondPasswordEditWnd, 1896, true},
    {kMake, 3, kSecondPasswordEditWnd, 1897, true},
    {kMake, 4, kSecondPasswordEditWnd, 1893, true},
    {kEditEnter, 0, kSecondPasswordEditWnd, 1890, false},
    {kEditEnter, 1, kSecondPasswordEditWnd, 1894, true},
    {kChange, 0, kSecondPasswordInputWnd, 1891, false},
    {kChange, 1, kSecondPasswordInputWnd, 1895, true},
    {kChange, 2, kSecondPasswordInputWnd, 1896, true},
    {kChange, 3, kSecondPasswordInputWnd, 1897, true},
    {kNotInUse, 0, kSecondPasswordInputWnd, 1901, false, UseButton::Show},
    {kNotInUse, 1, kSecondPasswordInputWnd, 1902, true},
    {kSwitch, 0, kSecondPasswordInputWnd, 1903, false, UseButton::Hide},
    {kSwitch, 1, kSecondPasswordInputWnd, 1904, true},
};

// The eighth second-password state: a wrong code; the third in a row ends the program.
void CountSecondPasswordFailure(CLoginMode& mode) {
    // The first wrong code raises the count to 1 and message 1892 gets 3 - 1 = 2; the second gets
    // 1; the third shows 1907 and quits. State 1 in OnSecondPasswordState sets the count back to
    // 0.
    g_windowMgr.DeleteWindow(kSecondPasswordInputWnd);
    ++mode.m_secondPasswordFailures;
    if (mode.m_secondPasswordFailures < 3) {
        LoginBox(FormatMsg(1892, {3 - mode.m_secondPasswordFailures}).c_str(), 0);
    } else {
        LoginMsgBox(1907, 0);
        // The qualified call goes straight to the base class and skips virtual dispatch to
        // CLoginMode.
        mode.CMode::SendMsg(MM_QUIT, 0, 0, 0, 0);
    }
}

} // namespace

// Three slot bytes at 4 to 6, the 20-byte billing block at 7, then whole records from 27. The list
// is replaced, but no state is requested here.
void login::OnCharList(LoginPacketContext& c) {
    const size_t n = size_t(c.length);
    CLoginMode& mode = c.mode;
    c.session.m_charSlotCount = c.in.U8(4);
    c.session.m_premiumSlotFirst = c.in.U8(5);
    c.session.m_lastUsableSlot = c.in.U8(6);
    // The copy is limited to what arrived: a 17-byte packet gives 10 bytes, one of 7 or fewer
    // gives none.
    std::memcpy(mode.m_billing, c.bytes + 7, std::min<size_t>(20, n > 7 ? n - 7 : 0));
    BillingToHostOrder(mode.m_billing);
    // A packet shorter than the header counts as having no body; the plain unsigned subtraction
    // would wrap to a huge size.
    const size_t body = n >= 27 ? n - 27 : 0;
    const int count = int(body / kRecord);
    // Zeroed first so that AddChar rebuilds the list instead of extending the old one. The global
    // count then takes what AddChar accepted, which can be less than count when the list is full.
    mode.m_charCount = 0;
    for (int i = 0; i < count; ++i)
        mode.AddChar(ReadCharacterInfo(c.bytes + 27 + size_t(i) * kRecord));
    g_charCount = mode.m_charCount;
    // Leftover bytes mean the record size differs from the server's; the whole records have
    // already been added by then.
    if (body % kRecord)
        LoginBox(FormatChecked("CHARACTER_INFO size error!! character num : %d  "
                               "CHARACTER_INFO size : %d",
                               {count, int(kRecord)})
                     .c_str(),
                 0);
}

// Like OnCharList but without the slot bytes, so the billing block starts at 4 and the records at
// 24 or later. The count goes to its own global and the united select screen follows.
void login::OnUnitedCharList(LoginPacketContext& c) {
    const size_t n = size_t(c.length);
    CLoginMode& mode = c.mode;
    std::memcpy(mode.m_billing, c.bytes + 4, std::min<size_t>(20, n > 4 ? n - 4 : 0));
    BillingToHostOrder(mode.m_billing);
    const size_t body = n >= 24 ? n - 24 : 0;
    const int count = int(body / kRecord);
    // Surplus bytes are taken to lie before the records, so the records end with the packet. With
    // 7 bytes left over, the first record is read at 31.
    const size_t first = 24 + body % kRecord;
    mode.m_charCount = 0;
    for (int i = 0; i < count; ++i)
        mode.AddChar(ReadCharacterInfo(c.bytes + first + size_t(i) * kRecord));
    g_unitedCharCount = mode.m_charCount;
    mode.RequestState(kLoginUnitedCharSelect);
}

// Records follow the 4-byte header directly; slot counts and the billing block keep their values
// from the earlier list.
void login::OnCharListRefresh(LoginPacketContext& c) {
    const size_t n = size_t(c.length);
    const int count = n >= 4 ? int((n - 4) / kRecord) : 0;
    c.mode.m_charCount = 0;
    for (int i = 0; i < count; ++i)
        c.mode.AddChar(ReadCharacterInfo(c.bytes + 4 + size_t(i) * kRecord));
    g_charCount = c.mode.m_charCount;
    c.mode.RequestState(kLoginCharSelect);
}

void login::OnRefuseEnter(LoginPacketContext& c) {
    const int code = c.in.U8(2);
    // Closed before the box goes up, because the box keeps running the mode's frames, which
    // process packets.
    c.connection.CloseConnection();
    if (code == 1)
        g_windowMgr.ErrorMsg(GetMsgStr(208), 0, 1, 1, 0, CodePageLiteral("메시지", 949));
    else
        LoginMsgBox(code == 111 ? 1865 : 9, 0);
    // Cleared on the way back to the login window, as CLoginMode::ConnectionFailure does too.
    g_waitRawAccountId = 0;
    c.mode.RequestState(kLoginWindow);
}

// The new record is kept in g_makeCharRecord even when the list has no room for it; g_charCount
// changes only when it was added.
void login::OnCharMade(LoginPacketContext& c) {
    g_makeCharRecord = ReadCharacterInfo(c.bytes + 2);
    if (c.mode.AddChar(g_makeCharRecord))
        g_charCount = c.mode.m_charCount;
    else
        LoginMsgBox(11, 0); // the list is full: the new character cannot be shown
    c.mode.RequestState(kLoginCharSelect);
}

void login::OnRefuseMakeChar(LoginPacketContext& c) {
    LoginMsgBox(MsgOf(kMakeRefusals, c.in.U8(2), 11), 0);
    c.mode.RequestState(kLoginCharSelect);
}

void login::OnCharDeleted(LoginPacketContext& c) {
    // The answer's bytes are not consulted: the slot chosen when the request was made decides what
    // goes, so g_selectedCharSlot must not change in between.
    c.mode.RemoveCharOfSlot(g_selectedCharSlot);
    c.mode.RequestState(kLoginCharSelect);
}

void login::OnRefuseDeleteChar(LoginPacketContext& c) {
    const int code = c.in.U8(2);
    // Code 0 shows 303 in the Korean service and 301 elsewhere; codes 1 and 2 come from the table
    // and the rest show 12.
    const int msg =
        code == 0 ? (g_serviceType == kServiceKorea ? 303 : 301) : MsgOf(kDeleteRefusals, code, 12);
    LoginMsgBox(msg, 0);
    c.mode.RequestState(kLoginCharSelect);
}

void login::OnBlockedCharList(LoginPacketContext& c) {
    // Each entry takes 24 bytes, a 4-byte id and 20 bytes of text. A 52-byte packet holds two, at
    // 4 and 28; an incomplete entry at the end is dropped.
    const int count = c.length >= 4 ? (c.length - 4) / 24 : 0;
    // Every entry is made afresh, so no text of a previous list remains behind a shorter one.
    g_blockedCharList.assign(size_t(count), BlockedChar{});
    for (int i = 0; i < count; ++i) {
        const size_t at = 4 + size_t(i) * 24;
        g_blockedCharList[size_t(i)].charId = c.in.U32(at);
        const std::string text = c.in.Text(at + 4, 20);
        std::memcpy(g_blockedCharList[size_t(i)].text, text.data(), text.size());
    }
    g_blockedCharCount = count;
}

void login::OnDeleteReserved(LoginPacketContext& c) {
    const uint32_t charId = c.in.U32(2);
    const int result = int(c.in.U32(6));
    // Result 1 stores the delete time from byte 10 and redraws through a state change. Result 2 is
    // passed over in silence, and the others show a box and leave the player in the current state.
    if (result == 1) {
        if (CHARACTER_INFO* info = c.mode.FindCharById(charId))
            info->SetDeleteTime(c.in.U32(10));
        c.mode.RequestState(kLoginCharSelect);
    } else if (result != 2) {
        LoginMsgBox(MsgOf(kReserveResults, result, 1816), 0);
    }
}

// Unlike the reservation and the cancellation, every result returns to the character select; on
// success the character is found by the selected slot, not by an id from the packet.
void login::OnDeleteDone(LoginPacketContext& c) {
    const int result = int(c.in.U32(6));
    if (result == 1)
        c.mode.RemoveCharOfSlot(g_selectedCharSlot);
    else
        LoginMsgBox(MsgOf(kDeleteResults, result, 1816), 0);
    c.mode.RequestState(kLoginCharSelect);
}

void login::OnDeleteCancelled(LoginPacketContext& c) {
    const uint32_t charId = c.in.U32(2);
    const int result = int(c.in.U32(6));
    if (result == 1) {
        // A delete time of 0 stands for no reservation. An id not in the list is skipped, and the
        // select screen is still entered again.
        if (CHARACTER_INFO* info = c.mode.FindCharById(charId))
            info->SetDeleteTime(0);
        c.mode.RequestState(kLoginCharSelect);
    } else {
        LoginMsgBox(MsgOf(kCancelResults, result, 1816), 0);
    }
}

void login::OnRenameCheck(LoginPacketContext& c) {
    // A value other than 0 asks the player to confirm the name, and only the answer 141 sends the
    // request; any other answer presses 305. A value of 0 shows message 10 and presses 305 only on
    // the answer 138.
    if (c.in.U16(2) != 0) {
        const std::string text = FormatMsg(1213, {g_renameNewName});
        if (LoginBox(text.c_str(), 2) == 141) {
            uint8_t packet[6];
            PacketOut p(packet, sizeof packet);
            p.U16(0, PACKET_CH_RENAME_CONFIRM);
            p.U32(2, g_renameCharId);
            c.connection.PostPacket(int(sizeof packet), packet);
        } else {
            PressSelectButton(305);
        }
    } else if (LoginMsgBox(10, 0) == 138) {
        PressSelectButton(305);
    }
}

void login::OnRenameResult(LoginPacketContext& c) {
    const int code = c.in.U16(2);
    const RenameResult* found = nullptr;
    for (const RenameResult& r : kRenameResults)
        if (r.code == code)
            found = &r;
    // The packet id picks the second table. Code 5 shows 2022 either way, but then presses 139 for
    // PACKET_HC_RENAME_RESULT and 305 for the other packet.
    if (c.id == PACKET_HC_RENAME_RESULT) {
        for (const RenameResult& r : kRenameResultsOld)
            if (r.code == code)
                found = &r;
    } else {
        for (const RenameResult& r : kRenameResultsNew)
            if (r.code == code)
                found = &r;
    }
    // A code in neither table shows no box and presses nothing.
    if (!found)
        return;
    const RenameResult result = *found;
    const int answer = LoginMsgBox(result.msg, 0);
    if (!result.onlyOnOk || answer == 138)
        PressSelectButton(result.button);
}

void login::OnCharUpdated(LoginPacketContext& c) {
    const CHARACTER_INFO info = ReadCharacterInfo(c.bytes + 2);
    CHARACTER_INFO* kept = c.mode.FindCharOfSlot(info.Slot());
    // The record must match both the slot and the character being renamed; otherwise the packet is
    // dropped and the list stays as it is.
    if (kept && kept->CharId() == g_renameCharId) {
        *kept = info;
        // The new record comes straight from the packet, so this has to run on it again.
        kept->MapToRsw();
        c.mode.RequestState(kLoginCharSelect);
    }
}

void login::OnNotifyCode(LoginPacketContext& c) {
    // The fallback 0 means that an unlisted code shows no box but still changes the state.
    const int msg = MsgOf(kCharServerCodes, c.in.U8(2), 0);
    if (msg)
        LoginMsgBox(msg, 0);
    // Tested after the box, so a connection lost while it was up leads to the login window.
    c.mode.RequestState(c.connection.IsConnected() ? kLoginCharSelect : kLoginWindow);
}

void login::OnMoveCharSlotAck(LoginPacketContext& c) {
    const int result = c.in.U16(4);
    if (result == 0) {
        CLoginMode& mode = c.mode;
        // Never more records than the packet carries.
        const size_t n = size_t(c.length);
        const int count = std::min(mode.m_charCount, n >= 8 ? int((n - 8) / kRecord) : 0);
        for (int i = 0; i < count; ++i) {
            // Written in place from byte 8, in packet order and without AddChar; the count does
            // not change, and kept records beyond the packet's stay as they were.
            mode.m_chars[i] = ReadCharacterInfo(c.bytes + 8 + size_t(i) * kRecord);
            mode.m_chars[i].MapToRsw();
        }
        mode.RequestState(kLoginCharSelect);
    } else if (result == 1) {
        LoginMsgBox(2017, 0);
    }
}

void login::OnSecondPasswordState(LoginPacketContext& c) {
    g_secondPwdSeed = c.in.U32(2);
    const uint32_t value = c.in.U32(6);
    const int state = c.in.U16(10);
    // A state above 8 is ignored, though the new seed has already been stored.
    if (state > 8)
        return;
    c.mode.RequestState(kLoginCharSelect);
    // The server's state numbers are not the client's: 0, 1, 2, 3, 4 and 7 become 0, 2, 4, 3, 5
    // and 1. States 5, 6 and 8 leave g_secondPwdState alone, so the step before them still holds.
    switch (state) {
    case 0:
        g_windowMgr.DeleteWindow(kSecondPasswordInputWnd);
        g_secondPwdState = 0;
        break;
    case 1:
        g_secondPwdValue = value;
        g_secondPwdState = 2;
        // A fresh request for the password starts the count of wrong codes again.
        c.mode.m_secondPasswordFailures = 0;
        break;
    case 2:
        g_secondPwdValue = value;
        g_secondPwdState = 4;
        break;
    case 3:
        g_secondPwdValue = value;
        g_secondPwdState = 3;
        break;
    case 4:
        g_secondPwdValue = value;
        g_secondPwdState = 5;
        break;
    case 5:
    case 6:
        g_windowMgr.DeleteWindow(kSecondPasswordInputWnd);
        LoginMsgBox(state == 5 ? 1896 : 1897, 0);
        break;
    case 7:
        g_secondPwdState = 1;
        break;
    case 8:
        CountSecondPasswordFailure(c.mode);
        break;
    default:
        break;
    }
}

void login::OnSecondPasswordAnswer(LoginPacketContext& c) {
    // The switch answer is the one packet here from which no new seed is taken, so the old seed
    // stays.
    if (c.id != PACKET_HC_SECOND_PASSWORD_SWITCH_ACK)
        g_secondPwdSeed = c.in.U32(4);
    const int result = c.in.U16(2);
    for (const SecondPwdAnswer& a : kSecondPwdAnswers) {
        if (a.id != c.id || a.result != result)
            continue;
        g_windowMgr.DeleteWindow(a.window);
        LoginMsgBox(a.msg, 0);
        // Looked up after the box, since the frames run meanwhile can close or replace the window.
        // A missing window gives null and the button step is skipped.
        auto* select = dynamic_cast<UISelectCharWnd*>(g_windowMgr.GetWindow(kSelectCharWnd));
        if (select && a.useButton == UseButton::Show)
            select->ShowButton(kSecondPwdUseButton);
        else if (select && a.useButton == UseButton::Hide)
            select->HideButton(kSecondPwdUseButton);
        // The same client state that server state 7 sets in OnSecondPasswordState.
        if (c.id == PACKET_HC_SECOND_PASSWORD_NOT_IN_USE_ACK && result == 0)
            g_secondPwdState = 1;
        if (a.toSelect)
            c.mode.RequestState(kLoginCharSelect);
    }
}

void login::OnShutdownNotice(LoginPacketContext& c) {
    if (g_timeScheduler) {
        auto task = std::make_unique<CShutDownSchedule>(0, 0, 1);
        // The value is read unsigned and then widened, so times from 2^31 up stay positive.
        task->SetShutdownTime(int64_t(c.in.U32(2)));
        g_timeScheduler->AddSchedule(std::move(task));
    }
}
