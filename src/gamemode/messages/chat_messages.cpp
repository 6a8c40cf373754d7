// Chat messages: public, party, guild and battle chat, broadcasts, whispers, the random shout
// and the empty chat line. Every line comes from g_chatText, which is emptied once it is sent or
// refused. Public chat runs the flood guard (chat_flood_guard.cpp).

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/mode_messages.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "common/random.h"
#include "files/file_mgr.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "session/status_timers.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/msg_string.h"
#include "text/word_filter.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kBadWordMsg = 50;
constexpr uint32_t kRefusalColour = 0x0000FF;
constexpr size_t kPublicLineLimit = 246;
constexpr size_t kGuildLineLimit = 1020;
constexpr size_t kWhisperInputLimit = 222;
constexpr size_t kWhisperPrefixedInputLimit = 219;
constexpr size_t kWhisperTextLimit = 221;
constexpr size_t kNameField = 24;
// Room for the longest text a chat record carries: a kept input line and its header.
constexpr size_t kChatRecordLimit = 1024 + 32;

// The chat records carry their own length: they go out whole, not at the table's fixed part.
void SendSizedPacket(std::vector<uint8_t>& packet) {
    ConnectionInstance()->PostPacket(int(packet.size()), packet.data());
}

// Status 107 forbids chat.
bool IsChatForbidden() {
    return g_session.HasStatus107();
}

std::string CharsetPrefix() {
    CLanguage* language = LangCurrent();
    const char* prefix = language ? language->GetCharsetPrefix(false) : nullptr;
    return prefix ? prefix : "";
}

// Id, the 16-bit total length, then the text with its NUL.
void SendTextPacket(uint16_t id, const std::string& text) {
    std::vector<uint8_t> packet(std::min(text.size(), kChatRecordLimit) + 5);
    PacketOut p(packet.data(), packet.size());
    p.U16(0, id);
    p.U16(2, uint32_t(packet.size()));
    p.Text(4, text.c_str(), packet.size() - 5);
    SendSizedPacket(packet);
}

// The forbidden-word refusal; true when the line was dropped.
bool RefuseBadWord(const std::string& line) {
    if (!g_wordFilter.HasBadWord(line.c_str()))
        return false;
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(kBadWordMsg)),
                        kRefusalColour, 0, 0);
    g_chatText.clear();
    return true;
}

std::string OwnLine(const std::string& text) {
    return std::string(g_session.GetCharName()) + " : " + text;
}

uint16_t ChatPacketOf(int message) {
    switch (message) {
    case MM_PARTY_CHAT:
        return PACKET_CZ_PARTY_CHAT;
    case MM_GUILD_CHAT:
        return PACKET_CZ_GUILD_CHAT;
    case MM_BATTLE_CHAT:
        return PACKET_CZ_BATTLEGROUND_CHAT;
    default:
        return PACKET_CZ_CHAT;
    }
}

// The shout files' line counts; a shorter file gives an empty line.
constexpr int kScreamLines = 114, kFrostJokeLines = 117;

// A line drawn from the file: the bytes after the n-th carriage return up to the next one, tabs
// and line feeds dropped. False when the file cannot be opened.
bool DrawShoutLine(const char* name, int lineCount, std::string& line) {
    uint32_t size = 0;
    FileBlock data = g_fileMgr.GetData(name, &size, false);
    if (!data)
        return false;
    const int n = Rand() % lineCount + 1;
    int returns = 0;
    for (uint32_t i = 0; i < size && returns <= n; ++i) {
        const char c = char(data[i]);
        if (c == '\r')
            ++returns;
        else if (returns == n && c != '\t' && c != '\n')
            line += c;
    }
    return true;
}

} // namespace

bool CGameMode::IsChatRepeatRefused(int count) {
    if (g_serverType == 3 || g_serviceType == 10 || count < 2)
        return false;
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(kChatRepeatMsg)),
                        kRefusalColour, 0, 0);
    g_chatText.clear();
    return true;
}

void CGameMode::SendChatFloodPenalty() {
    // The local staff list grants nothing here: the server judges its own operators.
    SendMuteRequest(g_session.m_accountId, kFloodMuteKind, kFloodMuteMinutes);
}

intptr_t SendChatLine(CGameMode& mode, const ModeMsgArgs& msg) {
    if (g_chatText.empty() || IsChatForbidden())
        return 0;
    if (msg.message == MM_GUILD_CHAT && g_guildInfo.m_guildId == 0)
        return 0;
    const std::string copy = g_chatText;
    if (RefuseBadWord(copy))
        return 0;
    mode.m_chatRepeatCount = copy == mode.m_lastChatText ? mode.m_chatRepeatCount + 1 : 0;
    if (mode.IsChatRepeatRefused(mode.m_chatRepeatCount))
        return 0;
    mode.m_lastChatText = copy;
    if (msg.message == MM_CHAT)
        mode.GuardChatFlood(copy);
    std::string line = OwnLine(CharsetPrefix() + copy);
    if (msg.message == MM_CHAT && line.size() > kPublicLineLimit)
        line.resize(kPublicLineLimit);
    g_chatText.clear();
    if (msg.message == MM_GUILD_CHAT && line.size() >= kGuildLineLimit)
        return 0;
    SendTextPacket(ChatPacketOf(msg.message), line);
    return 0;
}

intptr_t SendBroadcast(CGameMode&, const ModeMsgArgs& msg) {
    const std::string input = g_chatText;
    std::string text;
    if (msg.a1 == 0 || msg.a1 == 1)
        text = std::string(g_session.GetCharName()) + ": " + input;
    else if (msg.a1 == 4 || msg.a1 == 5)
        text = "blue" + input;
    else
        text = input;
    // The odd kinds reach only the current map.
    if (!input.empty())
        SendTextPacket(msg.a1 % 2 == 1 ? PACKET_CZ_MAP_BROADCAST : PACKET_CZ_BROADCAST, text);
    g_chatText.clear();
    return 0;
}

intptr_t SendWhisper(CGameMode& mode, const ModeMsgArgs& msg) {
    const char* receiver = reinterpret_cast<const char*>(msg.a1);
    if (g_chatText.empty() || IsChatForbidden())
        return 0;
    const std::string copy = g_chatText.substr(0, kWhisperInputLimit);
    if (RefuseBadWord(copy))
        return 0;
    if (g_chatSeqChar == 0) {
        mode.m_chatRepeatCount = copy == mode.m_lastChatText ? mode.m_chatRepeatCount + 1 : 0;
        if (mode.IsChatRepeatRefused(mode.m_chatRepeatCount))
            return 0;
    }
    mode.m_lastChatText = copy;
    mode.m_lastWhisperName = std::string(receiver ? receiver : "").substr(0, kNameField);
    if (mode.m_lastWhisperName == g_session.GetCharName()) {
        g_chatText.clear();
        return 0;
    }
    const std::string prefix = CharsetPrefix();
    const std::string text =
        prefix +
        g_chatText.substr(0, prefix.empty() ? kWhisperInputLimit : kWhisperPrefixedInputLimit);
    mode.m_lastWhisperText = text;
    g_chatText.clear();
    if (text.empty() || text.size() > kWhisperTextLimit)
        return 0;
    std::vector<uint8_t> packet(28 + text.size() + 1);
    PacketOut p(packet.data(), packet.size());
    p.U16(0, PACKET_CZ_WHISPER);
    p.U16(2, uint32_t(packet.size()));
    p.Text(4, mode.m_lastWhisperName.c_str(), kNameField);
    p.Text(28, text.c_str(), text.size());
    SendSizedPacket(packet);
    mode.RecordWhisper(mode.m_lastWhisperName.c_str(), text.c_str());
    return 0;
}

intptr_t ShoutRandomLine(CGameMode&, const ModeMsgArgs& msg) {
    const bool english = g_serviceType == 10;
    const char* name = msg.a1 == 1 ? (english ? "english\\BA_frostjoke.txt" : "BA_frostjoke.txt")
                                   : (english ? "english\\DC_scream.txt" : "DC_scream.txt");
    std::string chosen;
    if (!DrawShoutLine(name, msg.a1 == 1 ? kFrostJokeLines : kScreamLines, chosen))
        return 0;
    MirrorLetters(chosen.data());
    std::string line = OwnLine(chosen.c_str());
    if (line.size() > kPublicLineLimit)
        line.resize(kPublicLineLimit);
    SendTextPacket(PACKET_CZ_CHAT, line);
    g_chatText.clear();
    return 0;
}

intptr_t SendEmptyChat(CGameMode&, const ModeMsgArgs&) {
    uint8_t packet[4];
    PacketOut p(packet, sizeof packet);
    p.U16(0, PACKET_CZ_CHAT);
    p.U16(2, 2);
    CGameMode::SendZonePacket(packet, sizeof packet);
    return 0;
}
