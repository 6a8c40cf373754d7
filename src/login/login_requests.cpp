// The login mode's requests of accounts, servers and characters, and the character lookups
// they use.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/client_info.h"
#include "app/login_requests.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "login/login_mode.h"
#include "login/login_request_handlers.h"
#include "net/vel_connection.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// Copies a caller's text into a fixed field, cut and terminated.
template <size_t N> void CopyText(char (&dst)[N], intptr_t src) {
    // The field is zeroed before the copy, so nothing of a longer earlier text remains and a null
    // source leaves it empty. For the same reason the source must not be the field itself.
    const char* text = reinterpret_cast<const char*>(src);
    std::memset(dst, 0, N);
    if (text)
        std::memcpy(dst, text, strnlen(text, N - 1));
}

// The character menu's lines: the code the select window offers and its text.
struct MenuLine {
    // Also the value kept in m_menuCodes, one for each row shown.
    int code;
    const char* utf8;
    int button; // the select window's button it presses
};
constexpr MenuLine kMenuLines[] = {
    {'-', "이동예약", 385},
    {'.', "이동", 386},
    {'/', "이름변경", 305},
};

// Null for a code without a line; the callers then add no row or press no button.
const MenuLine* FindMenuLine(int code) {
    for (const MenuLine& line : kMenuLines)
        if (line.code == code)
            return &line;
    return nullptr;
}

// The steps that change the state, and where they lead.
struct Step {
    int step;
    int nextState;
};
// Steps arrive as the first value of kLoginReqStep, not as requests of their own.
constexpr Step kSteps[] = {{kLoginReqMakeChar, kLoginCharMake},
                           {kLoginReqEnterChar, kLoginCharEnter},
                           {kLoginReqCharSelect, kLoginCharSelect},
                           {kLoginReqDeleteChar, kLoginCharDeleteRequest}};

// The agreement's button that declines it.
constexpr intptr_t kDisagreeButton = kClose;

// The two language folders of the Arabic service: connection 1 is the Arabic one, read right to
// left; the texts and tables are read again from the folder chosen.
void SwitchUaeLanguage(bool arabic) {
    g_windowMgr.m_isRightToLeft = arabic ? 1 : 0;
    // Without a current language only the reading direction changes before the tables are
    // reloaded.
    if (CLanguage* language = LangCurrent()) {
        language->SetUserLangId(arabic ? 1 : 9);
        language->SetLanguageFolder(arabic ? "uae\\" : "english\\");
    }
    // Comes last, since the reload has to find the new folder already set.
    g_session.ReloadLanguageTables();
}

} // namespace

intptr_t login::TakeStep(CLoginMode& mode, const LoginRequestArgs& r) {
    for (const Step& step : kSteps)
        if (r.a == step.step)
            mode.RequestState(step.nextState);
    // Back as a step acts only in character selection, where it drops the connection and returns
    // to the server list. Back as a request of its own goes to GoBack, which serves other states.
    if (r.a == kLoginReqBack && mode.m_state == kLoginCharSelect) {
        g_windowMgr.RemoveAllWindows();
        ConnectionInstance()->CloseConnection();
        mode.RequestState(kLoginServerSelect);
    }
    return 0;
}

// The packet pump sends this when the connection fails while it is reading. WaitFailed takes the
// same road with another text and box kind.
intptr_t login::ConnectionLost(CLoginMode& mode, const LoginRequestArgs&) {
    mode.ConnectionFailure(2, 0);
    return 0;
}

// The pointer leads into m_chars. RemoveCharOfSlot shifts that array, so a pointer kept across a
// removal may show another character.
intptr_t login::CharOfSlot(CLoginMode& mode, const LoginRequestArgs& r) {
    return reinterpret_cast<intptr_t>(mode.FindCharOfSlot(int(r.a)));
}

// The first value is a row number of the menu, and m_menuCodes holds the codes in row order. With
// the codes '-' and '/' in the menu, row 1 gives '/', which presses button 305.
intptr_t login::ChooseCharMenuRow(CLoginMode& mode, const LoginRequestArgs& r) {
    if (r.a < 0 || size_t(r.a) >= mode.m_menuCodes.size())
        return 0;
    const MenuLine* line = FindMenuLine(mode.m_menuCodes[size_t(r.a)]);
    if (line)
        if (UIWindow* select = g_windowMgr.GetWindow(kSelectCharWnd))
            select->SendMsg(nullptr, kWndMsgCommand, line->button, 0, 0, 0);
    return 0;
}

intptr_t login::ReturnToLoginWindow(CLoginMode& mode, const LoginRequestArgs&) {
    // While this flag is 1 the pump reads four raw bytes instead of packets, so leaving the login
    // road has to clear it.
    g_waitRawAccountId = 0;
    mode.RequestState(kLoginWindow);
    return 0;
}

intptr_t login::LastChar(CLoginMode& mode, const LoginRequestArgs&) {
    // Last in array order, which is the order of AddChar, not the highest slot.
    return mode.m_charCount > 0 ? reinterpret_cast<intptr_t>(&mode.m_chars[mode.m_charCount - 1])
                                : 0;
}

intptr_t login::StartAccountLogin(CLoginMode& mode, const LoginRequestArgs&) {
    mode.RequestState(kLoginAccountServer);
    return 0;
}

intptr_t login::ChooseServer(CLoginMode& mode, const LoginRequestArgs& r) {
    // Only the first m_serverCount entries of the fixed array are filled; a row outside them
    // changes nothing.
    if (r.a < 0 || r.a >= mode.m_serverCount)
        return 0;
    const ServerEntry& server = mode.m_servers[r.a];
    // A server of kind 3 is not entered: the player gets a message and the server list again, and
    // the stored server name and address stay as they were.
    if (server.kind == 3) {
        LoginMsgBox(764, 0);
        mode.RequestState(kLoginServerSelect);
        return 0;
    }
    g_session.m_serverName = server.name;
    std::snprintf(g_charServerAddr.ip, sizeof g_charServerAddr.ip, "%d.%d.%d.%d", server.ip[0],
                  server.ip[1], server.ip[2], server.ip[3]);
    g_charServerAddr.port = server.port;
    mode.RequestState(kLoginCharServer);
    return 0;
}

intptr_t login::SendMakeChar(CLoginMode& mode, const LoginRequestArgs&) {
    mode.RequestState(kLoginCharMakeRequest);
    return 0;
}

intptr_t login::GoBack(CLoginMode& mode, const LoginRequestArgs&) {
    // Leaving the server or replay list ends the connection, while leaving the zone list keeps it,
    // because character selection still works on it. In other states the request does nothing.
    if (mode.m_state == kLoginServerSelect || mode.m_state == kLoginReplaySelect) {
        ConnectionInstance()->CloseConnection();
        g_waitRawAccountId = 0;
        mode.RequestState(kLoginWindow);
    } else if (mode.m_state == kLoginZoneSelect) {
        mode.RequestState(kLoginCharSelect);
    }
    return 0;
}

intptr_t login::SetPassword(CLoginMode& mode, const LoginRequestArgs& r) {
    CopyText(mode.m_password, r.a);
    return 0;
}

intptr_t login::SetAccountName(CLoginMode& mode, const LoginRequestArgs& r) {
    CopyText(mode.m_accountName, r.a);
    // Each copy is cut to the size of its own destination, as CopyText takes the length from the
    // array type.
    CopyText(g_session.m_accountName, r.a);
    return 0;
}

intptr_t login::TakeSelectedChar(CLoginMode& mode, const LoginRequestArgs&) {
    mode.TakeSelectedCharacter();
    return 0;
}

intptr_t login::Logout(CLoginMode& mode, const LoginRequestArgs&) {
    ConnectionInstance()->CloseConnection();
    g_waitRawAccountId = 0;
    mode.RequestState(kLoginWindow);
    return 0;
}

intptr_t login::SetDeleteKey(CLoginMode& mode, const LoginRequestArgs& r) {
    g_windowMgr.InvalidateAll();
    CopyText(mode.m_deleteKey, r.a);
    return 0;
}

// Hands out the mode's own buffer, so a later SetDeleteKey changes the text under a pointer the
// caller kept.
intptr_t login::DeleteKey(CLoginMode& mode, const LoginRequestArgs&) {
    return reinterpret_cast<intptr_t>(mode.m_deleteKey);
}

intptr_t login::NewCharName(CLoginMode& mode, const LoginRequestArgs&) {
    return reinterpret_cast<intptr_t>(mode.m_text64);
}

intptr_t login::SetNewCharName(CLoginMode& mode, const LoginRequestArgs& r) {
    CopyText(mode.m_text64, r.a);
    return 0;
}

intptr_t login::MakeCharValues(CLoginMode& mode, const LoginRequestArgs&) {
    return reinterpret_cast<intptr_t>(mode.m_makeCharValues);
}

intptr_t login::SetMakeCharValues(CLoginMode& mode, const LoginRequestArgs& r) {
    // The caller must supply as many ints as m_makeCharValues holds, eight; null leaves the old
    // values.
    if (r.a)
        std::memcpy(mode.m_makeCharValues, reinterpret_cast<const int*>(r.a),
                    sizeof mode.m_makeCharValues);
    return 0;
}

intptr_t login::AnswerNotice(CLoginMode& mode, const LoginRequestArgs& r) {
    // The second value carries the button pressed. Declining quits through the base mode directly,
    // without passing the request table; any other button goes on to the account choice.
    if (r.b == kDisagreeButton)
        mode.CMode::SendMsg(MM_QUIT, 0, 0, 0, 0);
    else
        mode.RequestState(kLoginAccountChoice);
    return 0;
}

intptr_t login::ChooseConnection(CLoginMode& mode, const LoginRequestArgs& r) {
    // Kept in the mode because ChooseSubConnection needs the main choice again to select the pair.
    mode.m_accountChoice = int(r.a);
    g_session.m_accountChoice = int(r.a);
    ApplyConnection(int(r.a));
    if (g_serviceType == kServiceUae)
        SwitchUaeLanguage(r.a == 1);
    // The Thai service has a second list to choose from before the login window; the others go
    // straight there.
    mode.RequestState(g_serviceType == kServiceThai ? kLoginSubAccountChoice : kLoginWindow);
    return 0;
}

intptr_t login::BillingText(CLoginMode& mode, const LoginRequestArgs& r) {
    // The caller's buffer must hold at least 256 bytes; its size is not passed along.
    if (r.a)
        mode.WriteBillingText(reinterpret_cast<char*>(r.a), 256);
    return 0;
}

intptr_t login::WaitFailed(CLoginMode& mode, const LoginRequestArgs&) {
    mode.ConnectionFailure(1, 1);
    return 0;
}

intptr_t login::ChooseSubConnection(CLoginMode& mode, const LoginRequestArgs& r) {
    mode.m_subConnections.clear();
    SelectConnection(mode.m_accountChoice, int(r.a));
    mode.RequestState(kLoginWindow);
    return 0;
}

intptr_t login::ChooseZone(CLoginMode& mode, const LoginRequestArgs& r) {
    // No row was chosen, so the list and the state stay as they are.
    if (r.a == -1)
        return 0;
    ZoneEntry chosen;
    // The packet's index is taken, not the row number, as the two can differ. A row outside the
    // list leaves the index at 0.
    if (r.a >= 0 && size_t(r.a) < mode.m_zones.size())
        chosen.index = mode.m_zones[size_t(r.a)].index;
    // From here m_zones holds just the chosen entry, which carries the choice into the next state.
    // The index had to be copied out before the clear.
    mode.m_zones.clear();
    mode.m_zones.push_back(chosen);
    mode.RequestState(kLoginZoneChoice);
    return 0;
}

// Builds the menu one line per call: keep false starts a new menu, keep true adds to the open one
// and fails if there is none. Calling with '-' and false, then '/' and true, gives two rows. The
// result tells whether a menu with at least one row is showing.
bool CLoginMode::ShowCharacterMenu(int code, bool keep) {
    UIWindow* menu = g_windowMgr.GetWindow(kMenuWnd);
    if (!keep) {
        m_menuCodes.clear();
        if (menu)
            g_windowMgr.DeleteWindow(kMenuWnd);
        menu = g_windowMgr.MakeWindow(kMenuWnd);
    } else if (!menu) {
        return false;
    }
    // An unknown code adds neither a row nor a code, which keeps m_menuCodes in step with the rows
    // that ChooseCharMenuRow indexes.
    if (const MenuLine* line = FindMenuLine(code)) {
        if (menu) {
            menu->SendMsg(nullptr, kWndMsgAddEntry,
                          reinterpret_cast<intptr_t>(CodePageLiteral(line->utf8, 949)), 0, 0, 0);
            menu->SendMsg(nullptr, kWndMsgFitEntries, 0, 0, 0, 0);
        }
        m_menuCodes.push_back(code);
    }
    if (m_menuCodes.empty() || !menu)
        return false;
    // Puts the menu one pixel past the mouse but keeps it on the screen. With the mouse at 750, a
    // width of 800 and a menu 100 wide, 751 is pulled back to 700. A menu larger than the screen
    // starts at 0.
    auto place = [](int64_t mouse, int screen, int size) {
        int64_t at = mouse >= INT32_MAX ? 1 : mouse + 1;
        return int(std::max<int64_t>(0, std::min<int64_t>(at, screen - size)));
    };
    // Done after the entries are added and fitted, because the placing depends on the menu's size.
    menu->Move(place(int64_t(g_mouse.m_x), g_windowMgr.m_width, menu->m_w),
               place(int64_t(g_mouse.m_y), g_windowMgr.m_height, menu->m_h));
    return true;
}

// Slots need not match array positions, so the filled part is searched; null means the slot is
// empty.
CHARACTER_INFO* CLoginMode::FindCharOfSlot(int slot) {
    for (int i = 0; i < m_charCount; ++i)
        if (m_chars[i].Slot() == slot)
            return &m_chars[i];
    return nullptr;
}

CHARACTER_INFO* CLoginMode::FindCharById(uint32_t id) {
    for (int i = 0; i < m_charCount; ++i)
        if (m_chars[i].CharId() == id)
            return &m_chars[i];
    return nullptr;
}

bool CLoginMode::AddChar(const CHARACTER_INFO& info) {
    if (m_charCount >= kMaxChars)
        return false;
    m_chars[m_charCount] = info;
    // Applied to the stored copy; the caller's record is left unchanged.
    m_chars[m_charCount].MapToRsw();
    ++m_charCount;
    return true;
}

void CLoginMode::RemoveCharOfSlot(int slot) {
    for (int i = 0; i < m_charCount; ++i) {
        if (m_chars[i].Slot() != slot)
            continue;
        // Closes the gap and keeps the order. Removing index 1 of four moves 2 and 3 down to 1 and
        // 2, the count becomes 3, and the stale record at index 3 is then blanked.
        std::move(m_chars + i + 1, m_chars + m_charCount, m_chars + i);
        --m_charCount;
        m_chars[m_charCount] = CHARACTER_INFO{};
        // The global count is lowered along with the mode's own, but never below zero.
        if (g_charCount > 0)
            --g_charCount;
        return;
    }
}

void CLoginMode::TakeSelectedCharacter() {
    g_session.m_selectedCharSlot = g_selectedCharSlot;
    // The bars and levels are saved per character slot, so they load once the slot is known.
    LoadShortcutItems();
    LoadSkillUseLevels();
    // If the slot has no character, the slot number and the bars have already been taken over, but
    // the rest of the session keeps its old values.
    const CHARACTER_INFO* c = FindCharOfSlot(g_selectedCharSlot);
    if (!c)
        return;
    // The chosen character opens none of the windows the last one left open; the record holds
    // no shown state of its own for the chat and shortcut windows, so theirs stays.
    const WndRectInfo* shortcut = GetUIRectInfo("SHORTCUTWNDINFO");
    // Negative when the record has no such value; the shortcut window's state is then passed as 0.
    const int show = UIRectExtraIndex("SHORTCUTWNDINFO", ".SHOW");
    g_windowMgr.ResetOpenFlags(g_windowMgr.m_chatWndShow,
                               shortcut && show >= 0 ? shortcut->extra[show] : 0);
    g_session.SetPlayerJob(c->Job());
    g_session.m_charId = int(c->CharId());
    // U16 and U32 take byte offsets into the character record, so these numbers must follow the
    // packet's layout. Fields need not be aligned: the four-byte values at 42 and 46 are followed
    // by a two-byte one at 50.
    g_session.m_baseLevel = c->U16(62);
    g_session.m_statusPoints = c->U16(40);
    g_session.m_skillPoints = c->U16(64);
    // Six stats of one byte each, at offsets 102 to 107.
    for (int i = 0; i < 6; ++i)
        g_session.m_stats[i] = c->bytes[102 + i];
    g_session.m_baseExp = int(c->U32(4));
    g_session.m_money = int(c->U32(8));
    g_session.m_jobExp = int(c->U32(12));
    g_session.m_param3 = int(c->U32(32));
    g_session.m_manner = int(c->U32(36));
    g_session.m_jobLevel = int(c->U32(16));
    g_session.m_hp = int(c->U32(42));
    g_session.m_maxHp = int(c->U32(46));
    g_session.m_sp = c->U16(50);
    g_session.m_maxSp = c->U16(52);
    g_session.m_ownBodyState = int(c->U32(20));
    g_session.m_ownHealthState = int(c->U32(24));
    g_session.m_ownStateFlags = c->U32(28);
    g_session.m_ownMoveSpeed = c->U16(54);
    g_session.m_ownHead = c->U16(58);
    g_session.m_ownWeapon = c->U16(60);
    g_session.m_ownAccessory = c->U16(66);
    g_session.m_ownShield = c->U16(68);
    g_session.m_ownAccessory2 = c->U16(70);
    g_session.m_ownAccessory3 = c->U16(72);
    g_session.m_ownHeadPalette = c->U16(74);
    // The cast keeps the sign: 0xFFFF becomes -1 and is caught by the test below.
    g_session.m_ownBodyPalette = int16_t(c->U16(76));
    // Jobs 4001 to 4007 need a body palette of at least 1. Job 4003 with palette 0 gets 1, while
    // job 4008 would keep 0.
    if (g_session.m_job >= 4001 && g_session.m_job <= 4007 && g_session.m_ownBodyPalette <= 0)
        g_session.m_ownBodyPalette = 1;
    g_session.m_ownRobe = int(c->U32(132));
    // The refreshes come last so that the windows redraw from the complete set of values.
    g_session.RefreshHpSp();
    g_session.InvalidateStatusWindows();
    g_windowMgr.InvalidatePlayerInfoWnds();
}

void CLoginMode::WriteBillingText(char* out, size_t size) const {
    // Bytes 1 to 4, lowest first, give the kind; v1 follows at 5 and v2 at 9. The bytes 2C 01 00
    // 00 make 300, which selects text 535.
    const uint32_t kind = uint32_t(m_billing[1]) | uint32_t(m_billing[2]) << 8 |
                          uint32_t(m_billing[3]) << 16 | uint32_t(m_billing[4]) << 24;
    auto value = [&](size_t at) {
        return uint32_t(m_billing[at]) | uint32_t(m_billing[at + 1]) << 8 |
               uint32_t(m_billing[at + 2]) << 16 | uint32_t(m_billing[at + 3]) << 24;
    };
    const uint32_t v1 = value(5), v2 = value(9);
    std::string text;
    // Splits seconds into hours, minutes and seconds: 3725 becomes 1, 2 and 5.
    auto hms = [](int msg, uint32_t s) {
        return FormatMsg(msg, {int(s / 3600), int(s / 60 % 60), int(s % 60)});
    };
    switch (kind) {
    case 100:
        // Whole minutes only; 125 seconds give 2.
        text = FormatMsg(533, {int(v1 / 60)});
        break;
    case 200:
        text = hms(534, v1);
        break;
    case 300:
        text = GetMsgStr(535);
        break;
    case 400:
        // Shows the span from v1 to v2: 600 and 4200 leave 3600, one hour.
        text = hms(536, v2 - v1);
        break;
    case 500:
        // A remaining time in v1 has precedence; only when it is 0 is v2 shown, as a plain number.
        text = v1 == 0 ? FormatMsg(538, {int(v2)}) : hms(537, v1);
        break;
    case 600:
        text = GetMsgStr(539);
        break;
    case 700:
        text = GetMsgStr(540);
        break;
    case 800:
        text = GetMsgStr(541);
        break;
    default:
        text = GetMsgStr(100);
        break;
    }
    // Cuts the text to the buffer and terminates it. Going through "%s" keeps a percent sign in
    // the message from being read as a format.
    std::snprintf(out, size, "%s", text.c_str());
}
