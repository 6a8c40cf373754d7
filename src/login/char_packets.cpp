// The character server's leg: character lists, make, delete, rename, second password.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "app/mode_mgr.h"
#include "app/schedule.h"
#include "app/time_scheduler.h"
#include "common/client_locale.h"
#include "login/login_globals.h"
#include "login/login_mode.h"
#include "login/msg_format.h"
#include "login/packet_fields.h"
#include "net/vel_connection.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/framework/window_messages.h"

namespace {

constexpr size_t kRecord = CHARACTER_INFO::kSize;

struct CodeMsg {
    int code;
    int msg;
};

constexpr CodeMsg kMakeRefusals[] = {{0, 10},   {1, 298},   {2, 1272},
                                     {3, 1355}, {11, 1363}, {12, 2018}};
constexpr CodeMsg kDeleteRefusals[] = {{1, 1356}, {2, 1928}};
constexpr CodeMsg kReserveResults[] = {{3, 1817}, {4, 1818}, {5, 1819}};
constexpr CodeMsg kDeleteResults[] = {{2, 1820}, {3, 1817}, {4, 1821}, {5, 1822}};
constexpr CodeMsg kCancelResults[] = {{2, 1817}};
constexpr CodeMsg kCharServerCodes[] = {{0, 1350}, {1, 1351}, {2, 1352},
                                        {3, 1353}, {4, 1354}, {5, 1364}};

// The billing block's three numbers come big-endian; the block keeps them in host order.
void BillingToHostOrder(uint8_t (&billing)[20]) {
    for (size_t at : {size_t(1), size_t(5), size_t(9)})
        std::reverse(billing + at, billing + at + 4);
}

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
    bool onlyOnOk;
};
constexpr RenameResult kRenameResults[] = {
    {0, 1214, 306, false}, {1, 1218, 139, true}, {2, 1219, 139, true},
    {10, 2024, 139, true}, {3, 1215, 305, true}, {4, 1220, 305, true},
};
constexpr RenameResult kRenameResultsOld[] = {{5, 2022, 139, true}, {6, 2023, 139, true}};
constexpr RenameResult kRenameResultsNew[] = {{5, 2022, 305, true},
                                              {6, 2023, 305, true},
                                              {7, 2027, 305, true},
                                              {8, 2028, 305, true},
                                              {9, 2029, 305, true}};

void PressSelectButton(int button) {
    if (UIWindow* select = g_windowMgr.GetWindow(kSelectCharWnd))
        select->SendMsg(nullptr, kWndMsgCommand, button, 0, 0, 0);
}

// Second-password answers: by result, the window deleted, the message, the next mode (-1
// none) and whether the character select is entered again.
struct SecondPwdAnswer {
    int id;
    int result;
    int window;
    int msg;
    bool toSelect;
};
constexpr SecondPwdAnswer kSecondPwdAnswers[] = {
    {0x08BB, 0, kSecondPasswordEditWnd, 1889, false},
    {0x08BB, 1, kSecondPasswordEditWnd, 1898, true},
    {0x08BB, 2, kSecondPasswordEditWnd, 1896, true},
    {0x08BB, 3, kSecondPasswordEditWnd, 1897, true},
    {0x08BB, 4, kSecondPasswordEditWnd, 1893, true},
    {0x08BD, 0, kSecondPasswordEditWnd, 1890, false},
    {0x08BD, 1, kSecondPasswordEditWnd, 1894, true},
    {0x08BF, 0, kSecondPasswordInputWnd, 1891, false},
    {0x08BF, 1, kSecondPasswordInputWnd, 1895, true},
    {0x08BF, 2, kSecondPasswordInputWnd, 1896, true},
    {0x08BF, 3, kSecondPasswordInputWnd, 1897, true},
    {0x08C4, 0, kSecondPasswordInputWnd, 1901, false},
    {0x08C4, 1, kSecondPasswordInputWnd, 1902, true},
    {0x08C6, 0, kSecondPasswordInputWnd, 1903, false},
    {0x08C6, 1, kSecondPasswordInputWnd, 1904, true},
};

} // namespace

bool CLoginMode::HandleCharPacket(int id, const uint8_t* bytes, int length) {
    const PacketIn in(bytes, size_t(length));
    const size_t n = size_t(length);
    switch (id) {
    case 0x006B: {
        g_session.m_charSlotCount = in.U8(4);
        g_session.m_premiumSlotFirst = in.U8(5);
        g_session.m_lastUsableSlot = in.U8(6);
        std::memcpy(m_billing, bytes + 7, std::min<size_t>(20, n > 7 ? n - 7 : 0));
        BillingToHostOrder(m_billing);
        const size_t body = n >= 27 ? n - 27 : 0;
        const int count = int(body / kRecord);
        m_charCount = 0;
        for (int i = 0; i < count; ++i)
            AddChar(ReadCharacterInfo(bytes + 27 + size_t(i) * kRecord));
        g_charCount = m_charCount;
        if (body % kRecord)
            LoginBox(FormatChecked("CHARACTER_INFO size error!! character num : %d  "
                                   "CHARACTER_INFO size : %d",
                                   {count, int(kRecord)})
                         .c_str(),
                     0);
        return true;
    }
    case 0x028B: {
        std::memcpy(m_billing, bytes + 4, std::min<size_t>(20, n > 4 ? n - 4 : 0));
        BillingToHostOrder(m_billing);
        const size_t body = n >= 24 ? n - 24 : 0;
        const int count = int(body / kRecord);
        const size_t first = 24 + body % kRecord;
        m_charCount = 0;
        for (int i = 0; i < count; ++i)
            AddChar(ReadCharacterInfo(bytes + first + size_t(i) * kRecord));
        g_unitedCharCount = m_charCount;
        RequestState(19);
        return true;
    }
    case 0x0448: {
        const int count = n >= 4 ? int((n - 4) / kRecord) : 0;
        m_charCount = 0;
        for (int i = 0; i < count; ++i)
            AddChar(ReadCharacterInfo(bytes + 4 + size_t(i) * kRecord));
        g_charCount = m_charCount;
        RequestState(7);
        return true;
    }
    case 0x006C: {
        const int code = in.U8(2);
        ConnectionInstance()->CloseConnection();
        if (code == 1)
            g_windowMgr.ErrorMsg(GetMsgStr(208), 0, 1, 1, 0, CodePageLiteral("메시지", 949));
        else
            LoginMsgBox(code == 111 ? 1865 : 9, 0);
        g_waitRawAccountId = 0;
        RequestState(3);
        return true;
    }
    case 0x006D: {
        g_makeCharRecord = ReadCharacterInfo(bytes + 2);
        if (AddChar(g_makeCharRecord))
            g_charCount = m_charCount;
        else
            LoginMsgBox(11, 0); // the list is full: the new character cannot be shown
        RequestState(7);
        return true;
    }
    case 0x006E:
        LoginMsgBox(MsgOf(kMakeRefusals, in.U8(2), 11), 0);
        RequestState(7);
        return true;
    case 0x006F:
        RemoveCharOfSlot(g_selectedCharSlot);
        RequestState(7);
        return true;
    case 0x0070: {
        const int code = in.U8(2);
        const int msg = code == 0 ? (g_serviceType == kServiceKorea ? 303 : 301)
                                  : MsgOf(kDeleteRefusals, code, 12);
        LoginMsgBox(msg, 0);
        RequestState(7);
        return true;
    }
    case 0x020D: {
        const int count = n >= 4 ? int((n - 4) / 24) : 0;
        g_blockedCharList.assign(size_t(count), BlockedChar{});
        for (int i = 0; i < count; ++i) {
            const size_t at = 4 + size_t(i) * 24;
            g_blockedCharList[size_t(i)].charId = in.U32(at);
            const std::string text = in.Text(at + 4, 20);
            std::memcpy(g_blockedCharList[size_t(i)].text, text.data(), text.size());
        }
        g_blockedCharCount = count;
        return true;
    }
    case 0x0828: {
        const uint32_t charId = in.U32(2);
        const int result = int(in.U32(6));
        if (result == 1) {
            if (CHARACTER_INFO* c = FindCharById(charId))
                c->SetDeleteTime(in.U32(10));
            RequestState(7);
        } else if (result != 2) {
            LoginMsgBox(MsgOf(kReserveResults, result, 1816), 0);
        }
        return true;
    }
    case 0x082A: {
        const int result = int(in.U32(6));
        if (result == 1)
            RemoveCharOfSlot(g_selectedCharSlot);
        else
            LoginMsgBox(MsgOf(kDeleteResults, result, 1816), 0);
        RequestState(7);
        return true;
    }
    case 0x082C: {
        const uint32_t charId = in.U32(2);
        const int result = int(in.U32(6));
        if (result == 1) {
            if (CHARACTER_INFO* c = FindCharById(charId))
                c->SetDeleteTime(0);
            RequestState(7);
        } else {
            LoginMsgBox(MsgOf(kCancelResults, result, 1816), 0);
        }
        return true;
    }
    case 0x028E:
        if (in.U16(2) != 0) {
            const std::string text = FormatMsg(1213, {g_renameNewName});
            if (LoginBox(text.c_str(), 2) == 141) {
                uint8_t packet[6];
                PacketOut p(packet, sizeof packet);
                p.U16(0, 0x028F);
                p.U32(2, g_renameCharId);
                ConnectionInstance()->PostPacket(int(sizeof packet), packet);
            } else {
                PressSelectButton(305);
            }
        } else if (LoginMsgBox(10, 0) == 138) {
            PressSelectButton(305);
        }
        return true;
    case 0x0290:
    case 0x08FD: {
        const int code = in.U16(2);
        const RenameResult* found = nullptr;
        for (const RenameResult& r : kRenameResults)
            if (r.code == code)
                found = &r;
        if (id == 0x0290) {
            for (const RenameResult& r : kRenameResultsOld)
                if (r.code == code)
                    found = &r;
        } else {
            for (const RenameResult& r : kRenameResultsNew)
                if (r.code == code)
                    found = &r;
        }
        if (!found)
            return true;
        const RenameResult result = *found;
        const int answer = LoginMsgBox(result.msg, 0);
        if (!result.onlyOnOk || answer == 138)
            PressSelectButton(result.button);
        return true;
    }
    case 0x08E3: {
        const CHARACTER_INFO info = ReadCharacterInfo(bytes + 2);
        CHARACTER_INFO* c = FindCharOfSlot(info.Slot());
        if (c && c->CharId() == g_renameCharId) {
            *c = info;
            c->MapToRsw();
            RequestState(7);
        }
        return true;
    }
    case 0x02CA: {
        const int code = in.U8(2);
        const int msg = MsgOf(kCharServerCodes, code, 0);
        if (msg)
            LoginMsgBox(msg, 0);
        RequestState(ConnectionInstance()->IsConnected() ? 7 : 3);
        return true;
    }
    case 0x08D5: {
        const int result = in.U16(4);
        if (result == 0) {
            // Never more records than the packet carries.
            const int count = std::min(m_charCount, n >= 8 ? int((n - 8) / kRecord) : 0);
            for (int i = 0; i < count; ++i) {
                m_chars[i] = ReadCharacterInfo(bytes + 8 + size_t(i) * kRecord);
                m_chars[i].MapToRsw();
            }
            RequestState(7);
        } else if (result == 1) {
            LoginMsgBox(2017, 0);
        }
        return true;
    }
    case 0x08B9: {
        g_secondPwdSeed = in.U32(2);
        const uint32_t value = in.U32(6);
        const int state = in.U16(10);
        if (state > 8)
            return true;
        RequestState(7);
        switch (state) {
        case 0:
            g_windowMgr.DeleteWindow(kSecondPasswordInputWnd);
            g_secondPwdState = 0;
            break;
        case 1:
            g_secondPwdValue = value;
            g_secondPwdState = 2;
            m_secondPasswordFailures = 0;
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
            g_windowMgr.DeleteWindow(kSecondPasswordInputWnd);
            ++m_secondPasswordFailures;
            if (m_secondPasswordFailures < 3) {
                LoginBox(FormatMsg(1892, {3 - m_secondPasswordFailures}).c_str(), 0);
            } else {
                LoginMsgBox(1907, 0);
                CMode::SendMsg(2, 0, 0, 0, 0);
            }
            break;
        default:
            break;
        }
        return true;
    }
    case 0x08BB:
    case 0x08BD:
    case 0x08BF:
    case 0x08C4:
    case 0x08C6: {
        if (id != 0x08C6)
            g_secondPwdSeed = in.U32(4);
        const int result = in.U16(2);
        for (const SecondPwdAnswer& a : kSecondPwdAnswers) {
            if (a.id != id || a.result != result)
                continue;
            g_windowMgr.DeleteWindow(a.window);
            LoginMsgBox(a.msg, 0);
            if (id == 0x08C4 && result == 0)
                g_secondPwdState = 1;
            if (a.toSelect)
                RequestState(7);
        }
        return true;
    }
    case 0x08E4:
        if (g_timeScheduler) {
            auto task = std::make_unique<CShutDownSchedule>(0, 0, 1);
            task->SetShutdownTime(int64_t(in.U32(2)));
            g_timeScheduler->AddSchedule(std::move(task));
        }
        return true;
    default:
        return false;
    }
}
