// The slash commands that print, open windows or flip options with more to do than a toggle:
// the position, the help, the greetings, the navigation, the chat room, the log switch and the
// display options.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/client_info.h"
#include "app/lua_host.h"
#include "app/mode_messages.h"
#include "app/sound_play_wave.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "common/random.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "gamemode/game_mode.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "render/world/light_fade.h"
#include "session/game_session.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/msg_string.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/loading_wnd.h"
#include "ui/windows/quest/browser/web_browser.h"
#include "ui/windows/quest/map/stop_watch_wnd.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "world/world.h"

namespace {

constexpr uint32_t kToggleColour = 0x64FFFF;
constexpr uint32_t kNoticeColour = 0xFFFF;
constexpr uint32_t kHelpColour = 0xFFFF64;
constexpr uint32_t kGreetingColour = 0x1EFFFF;
constexpr uint32_t kNaviRefusedColour = 0x62B0FF;
constexpr uint32_t kLoadingColour = 0x6E96FF;
constexpr int kUnknownMsg = 95;
constexpr int kLogPermission = 7;
constexpr int kOptionRefreshMsg = 60;
// Help texts past this many are not asked for.
constexpr int kMostHelpLines = 1000;
// The largest number written with three digits of 0 or 1; NaviOptionBits turns it into 7.
constexpr int kMostNaviOptions = 111;
constexpr int kStandUpMsg = 30;
constexpr int kSitDownMsg = 31;
// The base mode's message the zoom commands send; nothing answers it.
constexpr int kZoomMessage = 155;

// The text travels as an address inside an integer argument and is owned by the caller's string,
// which lives no longer than the calling statement when it is a temporary.
void Print(const std::string& text, uint32_t colour) {
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(text.c_str()), colour, 0, 0);
}
void PrintMsg(int id, uint32_t colour) {
    Print(GetMsgStr(id), colour);
}
void ShowChat() {
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
}
void RefreshOptions() {
    if (UIWindow* options = g_windowMgr.GetWindow(kOptionWnd))
        options->SendMsg(nullptr, kOptionRefreshMsg, 0, 0, 0, 0);
}
// A missing argument reads as an empty string, which Number in turn reads as 0, so commands need
// no count check.
std::string Arg(const std::vector<std::string>& args, size_t i) {
    return i < args.size() ? args[i] : std::string();
}
// Text that does not start with a number gives 0, and values beyond the range are clamped. The
// lower limit is -2147483647, one above the smallest 32-bit value, so that the negation for
// command 94 cannot overflow.
int Number(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return int(value < -2147483647L ? -2147483647L : value > 2147483647L ? 2147483647L : value);
}
// Treats a nonzero value as on, so 5 becomes 0 and 0 becomes 1; afterwards the flag is exactly 0
// or 1.
void Flip(int& flag) {
    flag = 1 - (flag != 0);
}
// The literals are UTF-8 in the source; 949 is the Korean code page.
const char* Korean(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

void PrintTip() {
    if (Rand() % 10 < 4) {
        PrintMsg(921, kHelpColour);
        PrintMsg(922, kHelpColour);
    } else if (Rand() % 5 < 2) {
        PrintMsg(760, kHelpColour);
    } else if (Rand() % 3 < 2) {
        PrintMsg(789, kHelpColour);
    }
}

// Prints 33 lines: two leading ones, then 19 from 555 to 573 and 12 from 772 to 783.
void PrintEmotionWords() {
    std::vector<int> ids = {605, 548};
    for (int id = 555; id <= 573; ++id)
        ids.push_back(id);
    for (int id = 772; id <= 783; ++id)
        ids.push_back(id);
    for (int id : ids)
        PrintMsg(id, kHelpColour);
}

// The option bits of a three-digit 0/1 number (101 gives 5); -1 outside 0..111.
int NaviOptionBits(int number) {
    if (number < 0 || number > kMostNaviOptions)
        return -1;
    // Digits are peeled off from the left: 110 adds 4 and leaves 10, which adds 2 and leaves 0,
    // giving 6.
    int bits = 0;
    if (number > 99) {
        bits += 4;
        number -= 100;
    }
    if (number > 9) {
        bits += 2;
        number -= 10;
    }
    if (number > 0)
        bits += 1;
    return bits;
}

std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// The chat window's save and report messages, and the chat room's.
int ChatWindowMessage(int command) {
    switch (command) {
    case 51:
        return kWndMgrSaveChatLog;
    case 52:
        return kWndMgrSaveRoomLog;
    case 115:
        return kWndMgrChatReport;
    // Reached for command 116, the one remaining command that RunRequestChatCommand passes here.
    default:
        return kWndMgrRoomReport;
    }
}

void ToggleTip() {
    if (g_windowMgr.GetWindow(kTipOfTheDayWnd))
        g_windowMgr.DeleteWindow(kTipOfTheDayWnd);
    else
        g_windowMgr.MakeWindow(kTipOfTheDayWnd);
}

// Turning sound on also ends the button-sound-only mode; turning it off leaves that mode as it
// was. The options window is told last, when both flags are settled.
void ToggleSound() {
    Flip(g_isSoundOn);
    if (g_isSoundOn)
        g_buttonSoundOnly = 0;
    PrintMsg(g_isSoundOn ? 27 : 28, kToggleColour);
    RefreshOptions();
}

// The loading window's own switch; the line says what the next loading screens do.
void ToggleLoadingPicture() {
    g_randomLoadingScreen = g_randomLoadingScreen ? 0 : 1;
    Print(g_randomLoadingScreen ? "RANDOM LOADING SCREEN ON" : "RANDOM LOADING SCREEN OFF",
          kLoadingColour);
}

// The old state is noted before the flip because it picks the message: 1498 when the mode starts,
// 1499 when it ends.
void ToggleTingOnly() {
    const bool wasOn = g_buttonSoundOnly != 0;
    Flip(g_buttonSoundOnly);
    PrintMsg(wasOn ? 1499 : 1498, kToggleColour);
}

void ToggleStopWatch() {
    // The watch state is reset in both directions, so a reopened watch does not resume with the
    // old state.
    g_stopWatch.m_state = 0;
    // The result of DeleteWindow decides the direction: if a window was closed the session flag is
    // cleared, otherwise the flag is set before the window is made.
    if (g_windowMgr.DeleteWindow(kStopWatchWnd)) {
        g_session.m_isStopWatchOn = 0;
    } else {
        g_session.m_isStopWatchOn = 1;
        g_windowMgr.MakeWindow(kStopWatchWnd);
    }
}

void ToggleAddressBar() {
    if (CWebBrowser* browser = g_windowMgr.m_webBrowser)
        browser->ShowAddressBar(!browser->m_addressBar);
}

void ToggleLightmap() {
    Flip(g_worldRenderFlag);
    // The light fade keeps its own copy of the switch, so both must change together. Flip leaves 0
    // or 1, which fits the byte.
    g_lightFade.m_lightmap = uint8_t(g_worldRenderFlag);
}

void ToggleGuildEmblems() {
    Flip(g_session.m_isGuildEmblemOn);
    Print(g_session.m_isGuildEmblemOn ? "Guild Emblem On" : "Guild Emblem Off", kNoticeColour);
}

} // namespace

// First link of a chain: a command without a case here goes to RunDisplayChatCommand, then to
// RunRequestChatCommand, which drops unknown numbers silently. A number handled in an earlier link
// never reaches a later one.
void CGameMode::RunMoreChatCommand(int command, const std::vector<std::string>& args) {
    switch (command) {
    case 9:
        return PrintWhere();
    case 11:
        return ToggleSound();
    case 14:
        return PrintChatHelp();
    case 23:
        return OpenChatRoomOrShop();
    case 42:
        return ToggleTip();
    case 60:
        // The flag is flipped first because the fog, the printed line and the options window all
        // take the new value.
        Flip(g_session.FOG);
        ApplyFog(g_session.FOG);
        Print(g_session.FOG ? "Fog On" : "Fog Off", kToggleColour);
        return RefreshOptions();
    case 64:
        return ToggleGuildEmblems();
    case 86:
        return PrintEmotionWords();
    case 104:
        return ToggleChatAutoSave();
    case 118:
        return ToggleLightmap();
    case 141:
        if (m_world && m_world->m_isPvpMap) {
            // Ten bytes: the 2-byte packet id at 0, the account id at 2 and the character id at 6,
            // four bytes each. On other maps nothing is sent.
            uint8_t packet[10];
            PacketOut p(packet, sizeof packet);
            p.U16(0, PACKET_CZ_REQ_PVP_INFO);
            p.U32(2, g_session.m_accountId);
            p.U32(6, uint32_t(g_session.m_charId));
            SendZonePacket(packet, sizeof packet);
        }
        return;
    case 144:
        return ToggleLoadingPicture();
    case 148:
        for (int i = 0; i < 32; ++i)
            SendMsg(MM_REQ_ITEM_CREATE, reinterpret_cast<intptr_t>("LEVEL"), 0, 0, 0);
        return;
    case 149:
        // Ten messages in all, the two kinds alternating.
        for (int i = 0; i < 5; ++i) {
            SendMsg(MM_REQ_ITEM_CREATE, reinterpret_cast<intptr_t>("SPPOINT"), 0, 0, 0);
            SendMsg(MM_REQ_ITEM_CREATE, reinterpret_cast<intptr_t>("JOBLEVEL"), 0, 0, 0);
        }
        return;
    case 150:
        return GreetFriends(args);
    default:
        return RunDisplayChatCommand(command, args);
    }
}

void CGameMode::RunDisplayChatCommand(int command, const std::vector<std::string>& args) {
    switch (command) {
    case 180:
        if (IsAdminAccount(int(g_session.m_accountId))) {
            m_isCopyNameOn = m_isCopyNameOn ? 0 : 1;
            Print(m_isCopyNameOn ? "Copy_Name_On!!" : "Copy_Name_Off!!", kToggleColour);
        }
        return;
    case 184:
        // Sends the wanted new state without touching the flag here, so repeating the command
        // before the flag changes asks for the same state again.
        SendMsg(MM_REQ_EQUIP_OPEN_CONFIG, g_chatCommandFlags.equipOpen == 0 ? 1 : 0, 0, 0, 0);
        return;
    case 194:
        return ToggleTingOnly();
    case 200: {
        const bool wasOn = g_chatCommandFlags.stateInfo != 0;
        Flip(g_chatCommandFlags.stateInfo);
        // Switching off hides an existing balloon at once; switching on changes just the flag and
        // prints the message.
        if (wasOn && m_stateInfoBalloon)
            m_stateInfoBalloon->SetShow(false);
        return PrintMsg(wasOn ? 1703 : 1702, kToggleColour);
    }
    case 204:
        return ToggleAddressBar();
    case 205:
        return ToggleStopWatch();
    case 208:
    case 209:
        return StartChatNavigation(command, args);
    default:
        return RunRequestChatCommand(command, args);
    }
}

void CGameMode::RunRequestChatCommand(int command, const std::vector<std::string>& args) {
    // Null while there is no world or no player; commands 21 and 22 are the ones here that depend
    // on it.
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    const std::string text = Arg(args, 0);
    switch (command) {
    case 21:
    case 22:
        if (player)
            player->SendMsg(nullptr, command == 21 ? kStandUpMsg : kSitDownMsg, 0, 0, 0);
        return;
    case 25:
        // An id of 0 means no actor has that name, and then no request goes out.
        if (const int id = FindActorIdByName(text))
            SendMsg(MM_REQ_EXCHANGE, id, 0, 0, 0);
        return;
    case 44: {
        const std::string word = AsciiLower(text);
        // Case does not matter, but a word other than "on" or "off" is ignored.
        if (word == "on" || word == "off")
            SendMsg(MM_IGNORED_85, word == "on" ? 1 : 0, 0, 0, 0);
        return;
    }
    case 49:
        // The address points into the local copy in text, which stays alive through the call.
        SendMsg(MM_REQ_MOVETO_MAP, reinterpret_cast<intptr_t>(text.c_str()), Number(Arg(args, 1)),
                Number(Arg(args, 2)), 0);
        return;
    case 51:
    case 52:
    case 115:
    case 116:
        g_windowMgr.SendMsg(ChatWindowMessage(command), 0, 0, 0, 0);
        return;
    case 63:
        SendMsg(MM_REQ_CHANGE_MAPTYPE, Number(text), Number(Arg(args, 1)), Number(Arg(args, 2)), 0);
        return;
    case 89:
        // Steps through 0, 1, 2, 3 and back to 0, whereas command 92 switches between 0 and 1 and
        // turns any other position into 0.
        m_nameBalloonPos = m_nameBalloonPos >= 3 ? 0 : m_nameBalloonPos + 1;
        return;
    case 92:
        m_nameBalloonPos = m_nameBalloonPos == 0 ? 1 : 0;
        return;
    case 93:
    case 94:
        // Both commands share one message and differ in sign: an argument of 5 is sent as 5 for 93
        // and as -5 for 94.
        SendMsg(kZoomMessage, command == 93 ? Number(text) : -Number(text), 0, 0, 0);
        return;
    case 152:
        Flip(g_session.m_isAutoMsgOn);
        ShowChat();
        if (g_session.m_isAutoMsgOn)
            g_windowMgr.MakeWindow(kAutoMessageWnd);
        else
            PrintMsg(943, kToggleColour);
        return;
    default:
        return;
    }
}

// Walks the names until one matches exactly, including case. With equal names the first in the
// container's order wins; 0 stands for none.
int CGameMode::FindActorIdByName(const std::string& name) const {
    for (const auto& [id, actorName] : m_actorNames)
        if (actorName == name)
            return id;
    return 0;
}

void CGameMode::PrintWhere() {
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player)
        return;
    int32_t x = 0, y = 0;
    // The map plane is x and z in world space, so z supplies the second cell coordinate.
    WorldToCell(player->m_pos.x, player->m_pos.z, x, y);
    std::string name = m_rswName;
    // Cuts the four-character extension: "prontera.rsw" becomes "prontera". The display name is
    // looked up with the full file name, so m_rswName itself must stay uncut.
    if (name.size() > 4)
        name.resize(name.size() - 4);
    const std::string display = g_session.GetMapDisplayName(m_rswName);
    char line[256];
    std::snprintf(line, sizeof line, "%s(%s) : %d, %d", display.c_str(), name.c_str(), int(x),
                  int(y));
    ShowChat();
    Print(line, kToggleColour);
    if (g_serviceType != kServiceGermany)
        g_windowMgr.SendMsg(kWndMgrSecondChatLine, reinterpret_cast<intptr_t>(line), kToggleColour,
                            0, 0);
}

void CGameMode::PrintChatHelp() {
    ShowChat();
    CLuaHost* host = g_session.m_luaHost;
    int count = 0;
    if (host && LuaCall(host, DataScript::GetTableSizeForC, "s>d", "HelpMsgStr", &count)) {
        // The script's entries are numbered from 1. A failed call or an empty text skips that
        // entry and the loop goes on; without a host or a table size the tip is still printed.
        for (int i = 1; i <= count && i <= kMostHelpLines; ++i) {
            const char* text = nullptr;
            if (!LuaCall(host, DataScript::getHelpMsg, "d>s", i, &text) || !text || !*text)
                continue;
            Print(std::string(text), kHelpColour);
        }
    }
    PrintTip();
}

void CGameMode::GreetFriends(const std::vector<std::string>& args) {
    // The arguments decide just whether there is a text; the words come from g_chatText, copied
    // before the session call so that the echoed line cannot change with it.
    const std::string text = g_chatText;
    const bool withText = !Arg(args, 0).empty();
    g_session.GreetFriends(withText ? text.c_str() : nullptr);
    std::string line = "[ To Friends ] : (Hi) *^_^*";
    if (withText && g_serviceType == kServiceKorea) {
        line = "[ To Friends ] : (Hi) " + text;
    } else if (withText) {
        // Outside Korea the echoed text gets the language's charset prefix, or none if there is no
        // language or no prefix.
        CLanguage* language = LangCurrent();
        const char* prefix = language ? language->GetCharsetPrefix(false) : nullptr;
        line = "[ To Friends ] : (Hi) " + std::string(prefix ? prefix : "") + text;
    }
    Print(line, kGreetingColour);
}

void CGameMode::StartChatNavigation(int command, const std::vector<std::string>& args) {
    const std::string map = Arg(args, 0);
    // Command 208 takes no options and keeps 5, the value that 101 gives for command 209.
    int x = 0, y = 0, options = 5;
    bool placed = false;
    if (command == 208) {
        x = Number(Arg(args, 1));
        y = Number(Arg(args, 2));
        placed = x >= 1 && y >= 1;
    } else {
        // One number packs both coordinates: 150180 gives x 150 and y 180, so y cannot exceed 999.
        // Zero is accepted here, while command 208 wants at least 1 for both.
        const int position = Number(Arg(args, 1));
        x = position / 1000;
        y = position % 1000;
        placed = x >= 0 && y >= 0;
    }
    if (!placed) {
        Print(Korean("정확한 위치 값을 입력하여 주십시오."), kNaviRefusedColour);
        return;
    }
    // Checked after the position, so one bad command prints one refusal. A missing option argument
    // reads as 0, which is valid and sets no bits.
    if (command == 209) {
        options = NaviOptionBits(Number(Arg(args, 2)));
        if (options < 0) {
            Print(Korean("정확한 옵션값을 입력하여 주십시오."), kNaviRefusedColour);
            return;
        }
    }
    if (g_naviMgr)
        g_naviMgr->StartNavigation(map, 0, options, true, x, y, "");
}

void CGameMode::OpenChatRoomOrShop() {
    // An open shop of the player's own takes precedence and gives the error; next comes a shop
    // being set up, which is submitted. The chat room window opens when neither window exists.
    const bool setUp = g_windowMgr.GetWindow(kMerchantShopMakeWnd) != nullptr;
    const bool ownShop = g_windowMgr.GetWindow(kMerchantItemMyShopWnd) != nullptr;
    if (ownShop)
        g_windowMgr.ErrorMsg(GetMsgStr(587), 0, 1, 0, 0, Korean("메시지"));
    else if (setUp)
        SendMsg(MM_REQ_OPENSTORE, 0, 0, 0, 0);
    else
        g_windowMgr.MakeWindow(kChatRoomMakeWnd);
}

void CGameMode::ToggleChatAutoSave() {
    if (!g_session.IsPrivilegedAccount(kLogPermission)) {
        PrintMsg(kUnknownMsg, kNoticeColour);
        return;
    }
    if (g_session.m_isChatAutoSaveOn) {
        g_session.m_isChatAutoSaveOn = 0;
        StopChatLog();
        Print("Chatting Auto Save END", kNoticeColour);
    } else if (StartChatLog()) {
        g_session.m_isChatAutoSaveOn = 1;
        Print("Chatting Auto Save Start..", kNoticeColour);
    }
}
