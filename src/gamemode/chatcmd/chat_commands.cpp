// The chat's slash commands: the command id selects a toggle, an emotion or a forwarded mode
// message from the tables, or one of the commands below. The map music they restart lives here.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "actors/mercenary_ai.h"
#include "actors/player.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/clock.h"
#include "platform/sound/sound_system.h"
#include "platform/win32_defs.h"
#include "platform/window/window.h"
#include "render/world/light_fade.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/quest/browser/web_browser.h"
#include "world/world.h"

namespace {

// Ids above this are dropped without a message in RunChatCommandLine, so a new command with a
// higher id does nothing until this is raised.
constexpr int kHighestCommand = 210;
// The same value ChatCommandFlag::command starts with, so a lookup that finds no command and the
// notice for an unknown one agree on 3.
constexpr int kUnknownCommand = 3;
constexpr int kUnknownMsg = 95;
constexpr uint32_t kToggleColour = 0x64FFFF;
constexpr uint32_t kNoticeColour = 0xFFFF;
constexpr int kOptionWindow = 13;
constexpr int kOptionRefreshMsg = 60;
constexpr int kMaxVolume = 127;
constexpr uint32_t kDoridoriShortestMs = 1500;
constexpr uint32_t kDoridoriLongestMs = 3000;
constexpr int kDoridoriMotion = 6;
constexpr size_t kNameField = 24;
// The program's own build: its version and the moment it was compiled.
constexpr const char* kProgramVersion = "gameclient 0.1";
// Both macros expand when this source file is compiled, so the text changes only when this file is
// rebuilt.
constexpr const char* kProgramBuildId = __DATE__ " " __TIME__;

// The text travels as a bare pointer, and callers such as SetVolume pass a stack buffer, which is
// valid only until this call returns.
void Print(const char* text, uint32_t colour) {
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(text), colour, 0, 0);
}
void ShowChat() {
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
}
void RefreshOptions() {
    if (UIWindow* options = g_windowMgr.GetWindow(kOptionWindow))
        options->SendMsg(nullptr, kOptionRefreshMsg, 0, 0, 0, 0);
}
bool IsHeld(int key) {
    // The low bit of the Win32 key state can report an earlier press, so only a value with
    // something in the high byte counts as held.
    return uint16_t(platform::GetAsyncKeyState(key)) >= 256;
}
// A missing argument reads as an empty string, so callers need no count check of their own.
std::string Arg(const std::vector<std::string>& args, size_t i) {
    return i < args.size() ? args[i] : std::string();
}

void SendRecord(uint8_t* record, size_t size) {
    CGameMode::SendZonePacket(record, size);
}

// Normal, party or guild chat by the chat mode, the held keys and the line's marker.
int PlainChatMessage(int command) {
    // A leading '%' or '$' is cut from g_chatText itself, so the caller must read the text only
    // after this returns. A line holding the marker alone gives 0, and nothing is sent.
    bool party = false, guild = false;
    if (!g_chatText.empty() && (g_chatText[0] == '%' || g_chatText[0] == '$')) {
        if (g_chatText.size() < 2)
            return 0;
        (g_chatText[0] == '%' ? party : guild) = true;
        g_chatText.erase(0, 1);
    }
    // Tested after the marker is stripped, so command 50 always talks in normal chat but still
    // loses a leading '%' or '$'.
    if (command == 50)
        return MM_CHAT;
    if (g_chatCommandFlags.battleChat)
        return MM_BATTLE_CHAT;
    const bool p = party || IsHeld(VK_CONTROL);
    const bool g = guild || IsHeld(VK_MENU);
    const bool inParty = g_session.GetPartyMemberCount() != 0;
    const bool inGuild = g_guildInfo.m_guildId != 0;
    // In a guild or party chat mode the matching key or marker works in reverse and returns the
    // line to normal chat. Mode 2 without a guild falls through to the default rules below.
    if (g_session.m_chatMode == 2 && inGuild)
        return g ? MM_CHAT : MM_GUILD_CHAT;
    if (g_session.m_chatMode == 1)
        return p || !inParty ? MM_CHAT : MM_PARTY_CHAT;
    // Party is tested before guild, so with both keys held a party member talks to the party.
    if (p && inParty)
        return MM_PARTY_CHAT;
    return g ? MM_GUILD_CHAT : MM_CHAT;
}

void Toggle(const ChatToggleRow& row) {
    int& flag = *row.flag();
    // Any nonzero value counts as on: 0 becomes 1, while 1 or 5 becomes 0. Since flag is a
    // reference, the option is already changed when apply runs and the message is chosen.
    flag = 1 - (flag != 0);
    if (row.apply)
        row.apply(flag);
    if (row.showChat)
        ShowChat();
    Print(GetMsgStr(flag ? row.onMsg : row.offMsg), kToggleColour);
    if (row.refreshOptions)
        RefreshOptions();
}

void SetVolume(int command, const std::vector<std::string>& args) {
    const long asked = std::strtol(Arg(args, 0).c_str(), nullptr, 10);
    // Clamping happens while the number is still a long, so a huge input cannot wrap when
    // narrowed: 200 gives 127 and -5 gives 0. Missing or non-numeric text parses as 0, which
    // silences the sound.
    const int volume = int(std::clamp<long>(asked, 0, kMaxVolume));
    char line[256];
    if (command == 12) {
        SetSampleVolume(volume);
        Set3DSampleVolume(volume);
        std::snprintf(line, sizeof line, "%s %d", GetMsgStr(25), volume);
    } else {
        g_session.Bgm_Volume = volume;
        SetStreamVolume(volume);
        std::snprintf(line, sizeof line, "%s %d", GetMsgStr(26), volume);
    }
    Print(line, kToggleColour);
    RefreshOptions();
}

// The direction 0..7 of a facing angle in degrees.
int BodyDirection(float angle) {
    // The added 180 puts direction 0 at 180 degrees, and the remainder brings larger results back
    // into range. For example 0 gives 180 / 45 = 4, 90 gives 6, and 180 gives 8, which wraps to 0.
    return ((int(angle) + 180) / 45) % 8;
}

void SendIgnore(const std::string& name, int accept) {
    // Two bytes of id, 24 of name and one of accept make 27; the offsets below depend on
    // kNameField staying 24.
    uint8_t packet[27];
    PacketOut p(packet, sizeof packet);
    p.U16(0, PACKET_CZ_SET_WHISPER_IGNORE);
    p.Text(2, name.c_str(), kNameField);
    p.U8(26, uint32_t(accept));
    SendRecord(packet, sizeof packet);
}

void SendByte(uint16_t id, int value) {
    uint8_t packet[3];
    PacketOut p(packet, sizeof packet);
    p.U16(0, id);
    p.U8(2, uint32_t(value));
    SendRecord(packet, sizeof packet);
}

void PrintBuildInfo() {
    char line[1024];
    std::snprintf(line, sizeof line, "build : %s", kProgramBuildId);
    Print(line, kNoticeColour);
    std::snprintf(line, sizeof line, "ver : %s", kProgramVersion);
    Print(line, kNoticeColour);
}

} // namespace

void CGameMode::StartMapBgm() {
    if (g_session.isBgmOn && !m_bgmFileName.empty())
        PlayStream(m_bgmFileName.c_str(), 0);
}

// Wraps the whole text as one argument without splitting it at spaces. Null text gives an empty
// list, which Arg later reads as an empty string.
void CGameMode::ProcessChatCommand(int command, const char* text) {
    std::vector<std::string> args;
    if (text)
        args.emplace_back(text);
    RunChatCommandLine(command, args);
}

void CGameMode::RunChatCommandLine(int command, const std::vector<std::string>& args) {
    // On these two service types command 6 is treated as unknown, and it must be replaced before
    // the table lookups below can match it.
    if ((g_serviceType == 15 || g_serviceType == 4) && command == 6)
        command = kUnknownCommand;
    if (command < 0 || command > kHighestCommand)
        return;
    // The tables are asked first, so an id listed in one of them never reaches a case in the
    // switches further on.
    if (const ChatToggleRow* row = FindChatToggle(command))
        return Toggle(*row);
    const int emotion = ChatCommandEmotion(command);
    if (emotion >= 0) {
        SendMsg(MM_REQ_EMOTION, emotion, 0, 0, 0);
        return;
    }
    if (const ChatForwardRow* row = FindChatForward(command)) {
        // This copy has to outlive the SendMsg below, because a kText row passes a pointer into
        // it.
        const std::string text = Arg(args, 0);
        intptr_t a1 = row->value;
        if (row->arg == ChatArg::kText)
            a1 = reinterpret_cast<intptr_t>(text.c_str());
        SendMsg(row->message, a1, 0, 0, 0);
        return;
    }
    RunSpecialChatCommand(command, args);
}

void CGameMode::RunSpecialChatCommand(int command, const std::vector<std::string>& args) {
    switch (command) {
    case 0:
    case 50:
        if (const int message = PlainChatMessage(command))
            SendMsg(message, reinterpret_cast<intptr_t>(g_chatText.c_str()), 0, 0, 0);
        break;
    case kUnknownCommand:
        Print(GetMsgStr(kUnknownMsg), kNoticeColour);
        break;
    case 7: {
        const bool wasOn = g_session.isBgmOn != 0;
        // The switch is flipped first, and wasOn keeps the earlier state to choose between
        // stopping and starting the stream and between the two messages.
        g_session.isBgmOn = !wasOn;
        if (wasOn)
            StopStream();
        else
            PlayStream(m_bgmFileName.c_str(), 0);
        ShowChat();
        Print(GetMsgStr(wasOn ? 32 : 31), kToggleColour);
        RefreshOptions();
        break;
    }
    case 8: {
        const bool wasOn = g_session.isEffectOn != 0;
        g_session.isEffectOn = !wasOn;
        // The Christmas maps' snow goes and comes with the effects.
        if (std::strcmp(m_rswName, "xmas_fild01.rsw") == 0 ||
            std::strcmp(m_rswName, "xmas.rsw") == 0) {
            if (wasOn)
                g_lightFade.StopWeather();
            else
                g_lightFade.StartSnow();
        }
        ShowChat();
        Print(GetMsgStr(g_session.isEffectOn ? 23 : 24), kToggleColour);
        uint8_t packet[6];
        PacketOut p(packet, sizeof packet);
        p.U16(0, PACKET_CZ_SET_EFFECT_STATE);
        // The value is inverted on the wire: 0 while effects are on, 1 while they are off.
        p.U32(2, g_session.isEffectOn ? 0 : 1);
        SendRecord(packet, sizeof packet);
        break;
    }
    case 12:
    case 13:
        SetVolume(command, args);
        break;
    default:
        RunPlayerChatCommand(command, args);
        break;
    }
}

void CGameMode::RunPlayerChatCommand(int command, const std::vector<std::string>& args) {
    // Null when there is no world; the turning commands check it and then do nothing.
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    switch (command) {
    case 15: {
        uint8_t packet[2];
        PacketOut p(packet, sizeof packet);
        p.U16(0, PACKET_CZ_REQ_WHISPER_IGNORE_LIST);
        SendRecord(packet, sizeof packet);
        break;
    }
    case 16:
    case 17:
        SendByte(PACKET_CZ_SET_WHISPER_IGNORE_ALL, command == 17 ? 1 : 0);
        break;
    case 18:
    case 19:
        m_ignoreTargetName = Arg(args, 0);
        // A name of exactly 24 bytes still passes; a longer one is kept in the member but no
        // packet is sent.
        if (m_ignoreTargetName.size() <= kNameField)
            SendIgnore(m_ignoreTargetName, command == 19 ? 1 : 0);
        break;
    case 109:
        if (player)
            Doridori(*player);
        break;
    case 110:
    case 111:
        if (player) {
            // One correction each way is enough while the stored angle lies between 0 and 360: 350
            // + 45 = 395 becomes 35, and 10 - 45 = -35 becomes 325.
            float angle = player->m_roty + (command == 110 ? 45.0f : -45.0f);
            if (angle >= 360.0f)
                angle -= 360.0f;
            if (angle < 0.0f)
                angle += 360.0f;
            player->m_roty = angle;
            SendMsg(MM_REQ_CHANGE_DIR, BodyDirection(angle), 0, 0, 0);
        }
        break;
    case 114:
    case 137:
    case 165:
    case 121:
        RunChatCommandSet(command);
        break;
    case 161:
        ToggleTraceAI();
        break;
    case 163:
        ToggleCompanionUserAI(CMercenaryAI::kHomunculus);
        break;
    case 173:
        ToggleCompanionUserAI(CMercenaryAI::kMercenary);
        break;
    case 181:
    case 182:
        SendByte(PACKET_CZ_SET_PARTY_INVITE_STATE, command == 182 ? 1 : 0);
        break;
    case 206:
        PrintBuildInfo();
        break;
    case 207:
        OpenChatCommandWeb(Arg(args, 0));
        break;
    default:
        RunMoreChatCommand(command, args);
        break;
    }
}

void CGameMode::Doridori(CPlayer& player) {
    // The head swaps between 1 and 2, and any other value, such as 0, goes to 2 first. The body
    // direction is sent along unchanged.
    player.m_headDir = player.m_headDir == 2 ? 1 : 2;
    SendMsg(MM_REQ_CHANGE_DIR, BodyDirection(player.m_roty), player.m_headDir, 0, 0);
    if (player.m_state != kDoridoriMotion)
        return;
    // Shifts the six times left by one, so the oldest lands in the last slot and is overwritten.
    // Slot 0 then holds the time five calls back.
    std::rotate(m_doridoriTimes, m_doridoriTimes + 1, m_doridoriTimes + 6);
    const uint32_t now = platform::timeGetTime();
    m_doridoriTimes[5] = int(now);
    // Unsigned subtraction keeps the span right when the millisecond clock wraps past zero.
    const uint32_t span = now - uint32_t(m_doridoriTimes[0]);
    // Six calls span five gaps, and both limits are exclusive. A call every 400 ms gives 2000 and
    // sends the message; every 200 ms gives 1000 and does not.
    if (span > kDoridoriShortestMs && span < kDoridoriLongestMs) {
        SendMsg(MM_REQ_01E7, 0, 0, 0, 0);
        // Cleared slots count as time 0, which normally makes the span far too long until six new
        // calls have filled the array, so one run is not reported twice.
        std::fill(m_doridoriTimes, m_doridoriTimes + 6, 0);
    }
}

void CGameMode::RunChatCommandSet(int command) {
    static const std::vector<int> kSet1 = {112, 107, 108, 140};
    static const std::vector<int> kSet2 = {112, 107, 108, 119, 120, 140};
    static const std::vector<int> kSet3 = {112, 107, 108, 140, 164, 134, 166};
    static const std::vector<int> kQuick = {119, 120};
    // The last branch catches 121, the only other id the caller passes. Adding a set needs a
    // branch here as well as a case in RunPlayerChatCommand.
    const std::vector<int>& set = command == 114   ? kSet1
                                  : command == 137 ? kSet2
                                  : command == 165 ? kSet3
                                                   : kQuick;
    // Each id is sent as its own command message, in list order, so every switch in the set is
    // handled separately.
    for (int id : set)
        SendMsg(MM_CHAT_COMMAND, id, 0, 0, 0);
}

void CGameMode::OpenChatCommandWeb(const std::string& address) {
    // The player typed it, so it opens at once, but only a checked web address: the browser is
    // never asked for a script or a local file.
    if (!IsWebPageAddress(address.c_str()))
        return;
    int w = 0, h = 0;
    GetScreenSize(w, h);
    // The page is loaded only if a browser window was returned; otherwise the command ends
    // quietly.
    if (CWebBrowser* browser = g_windowMgr.OpenWebBrowser(w, h))
        browser->Navigate(address.c_str());
}
