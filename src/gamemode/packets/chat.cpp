// The zone server's chat lines: what actors, the party, the guild and the battleground say, the
// server's own texts, and the whispers with their automatic reply.

#include <algorithm>
#include <string>

#include "actors/player.h"
#include "app/client_info.h"
#include "common/client_locale.h"
#include "common/code_page.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

// A chat packet whose text part is longer than this is dropped whole.
constexpr size_t kMaxChatText = 256;
// The sender field of a whisper packet: the name starts at byte 4 and ends at 28, where OnWhisper
// reads the admin flag.
constexpr size_t kNameBytes = 24;
constexpr size_t kNpcChatBytes = 255;
constexpr size_t kFormattedBytes = 259;
constexpr size_t kFormatArgBytes = 255;
constexpr int kMaxFormatArgs = 3;
constexpr int kAutoReplyMsg = 941;

constexpr uint32_t kWhite = 0xFFFFFF;
// Colours keep red in the lowest byte, so 0x00FFFF is red plus green, which is yellow.
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kRoomColour = 0x222222;

// The text after a header of `header` bytes, or false when it is too long to take.
bool ChatText(const PacketIn& packet, size_t header, std::string& text) {
    // The length is tested against the header first because the subtraction is unsigned and would
    // wrap for a shorter packet. With a header of 8, a length of 264 leaves 256 bytes and passes,
    // while 265 is refused. A packet that ends right after its header counts as an empty text, not
    // as a failure.
    if (packet.Length() < header || packet.Length() - header > kMaxChatText)
        return false;
    // Into the text's own room: a handler that keeps its text between packets allocates none.
    text.assign(packet.TextView(header, std::min(kMaxChatText, packet.Length() - header)));
    return true;
}

// Either option hides ordinary talk. OnNotifyChat and OnBattlefieldChat skip just the chat window
// line for it; the balloon and the log entry still follow.
bool TalkLinesHidden() {
    return g_session.m_isNoTalkMsgOn == 1 || g_session.m_isNoTalkMsg2On == 1;
}

// The colour for senders that IsAdminAccount knows. Senders with a colour of their own from
// GetAdminColor do not come through here.
uint32_t AdminListColour() {
    switch (g_serviceType) {
    case kServiceThai:
        return 0xFFFF00;
    case kServiceGermany:
        return 0x1D8DFF;
    default:
        return kYellow;
    }
}

} // namespace

// A filtered sender leaves no trace: no line, no balloon, no log entry. While the chat room window
// is open, the text goes there alone and no balloon appears, but the line is logged either way.
void OnNotifyChat(CGameMode& mode, const PacketIn& packet) {
    static std::string text; // room kept from line to line
    if (!ChatText(packet, 8, text))
        return;
    const uint32_t srcId = packet.U32(4);
    if (g_session.IsIdFiltered(int(srcId)))
        return;
    if (g_windowMgr.GetWindow(kChatRoomWnd)) {
        PrintChatRoomLine(text, kRoomColour);
    } else {
        // The order decides the look: listed admins first, then a non-zero colour from
        // GetAdminColor, then everybody else. Only the last case asks TalkLinesHidden, so staff
        // lines show even when talk is hidden.
        if (IsAdminAccount(int(srcId)))
            PrintChatLine(text, AdminListColour(), 1);
        else if (const int colour = GetAdminColor(int(srcId)))
            PrintChatLine(text, uint32_t(colour), 0);
        else if (!TalkLinesHidden())
            PrintChatLine(text, kWhite, 1);
        SayOverActor(ChatActorOf(mode, srcId), text);
    }
    LogChatLine(mode, text);
}

// This packet carries no speaker id: the text starts at byte 4 and the balloon goes over the local
// player. Neither the id filter nor the hiding options apply.
void OnNotifyPlayerChat(CGameMode& mode, const PacketIn& packet) {
    static std::string text; // room kept from line to line
    if (!ChatText(packet, 4, text))
        return;
    if (g_windowMgr.GetWindow(kChatRoomWnd)) {
        PrintChatRoomLine(text, 0x7800);
    } else {
        PrintChatLine(text, 0xFF00, 1);
        SayOverActor(mode.m_world ? mode.m_world->m_player : nullptr, text);
    }
    LogChatLine(mode, text);
}

void OnPartyChat(CGameMode& mode, const PacketIn& packet) {
    static std::string text; // room kept from line to line
    if (!ChatText(packet, 8, text))
        return;
    const uint32_t srcId = packet.U32(4);
    // The own line is told by the account id and gets its own colour. A line from another member
    // also asks for the chat window to be shown.
    if (srcId == g_session.m_accountId) {
        PrintChatLine(text, 0xC8FF, 3);
    } else {
        ShowChatWindow();
        PrintChatLine(text, 0xC8C8FF, 3);
    }
    SayOverActor(ChatActorOf(mode, srcId), text);
    LogChatLine(mode, text);
}

void OnGuildChat(CGameMode& mode, const PacketIn& packet) {
    std::string text;
    // Unlike the hiding in OnNotifyChat, this option drops the guild line entirely, log included,
    // and m_isNoTalkMsgOn has no say. No speaker id is read, so there is no balloon.
    if (!ChatText(packet, 4, text) || g_session.m_isNoTalkMsg2On == 1)
        return;
    PrintChatLine(text, 0xB4FFB4, 4);
    LogChatLine(mode, text);
}

void OnBattlefieldChat(CGameMode& mode, const PacketIn& packet) {
    std::string text;
    // The text starts at byte 32; of the header, only the speaker id at 4 is used here.
    if (!ChatText(packet, 32, text))
        return;
    const uint32_t srcId = packet.U32(4);
    if (g_session.IsIdFiltered(int(srcId)))
        return;
    if (const int colour = GetAdminColor(int(srcId)))
        PrintChatLine(text, uint32_t(colour), 0);
    else if (!TalkLinesHidden())
        PrintChatLine(text, 0x9B00FF, 1);
    SayOverActor(ChatActorOf(mode, srcId), text);
    LogChatLine(mode, text);
}

void OnNpcChat(CGameMode& mode, const PacketIn& packet) {
    const uint32_t srcId = packet.U32(4);
    if (g_session.IsIdFiltered(int(srcId)))
        return;
    const uint32_t colour = packet.U32(8);
    // A long text is cut to 255 bytes here, whereas ChatText would refuse the packet. The colour
    // from the packet serves both the line and the balloon.
    const std::string text = PacketTextFrom(packet, 12, kNpcChatBytes);
    PrintChatLine(text, colour);
    SayOverActor(ChatActorOf(mode, srcId), text, colour);
    LogChatLine(mode, text);
}

void OnBroadcastColorMsg(CGameMode&, const PacketIn& packet) {
    // The channel is one byte at 4, so the colour lies unaligned at 5 to 8 and the text starts at
    // 9. Passing the packet length as the limit means only the packet's end or a zero byte stops
    // the text.
    const std::string text = PacketTextFrom(packet, 9, packet.Length());
    if (!text.empty())
        PrintChatLine(text, packet.U32(5), packet.U8(4));
}

namespace {

// The "%s" directives of a message text; a double-byte character is stepped over whole.
int CountStringDirectives(const std::string& text) {
    // Only a '%' directly followed by 's' counts: "%s sent %d to %s" gives 2. The bound on i + 1
    // keeps a '%' at the very end from being read past.
    int n = 0;
    for (size_t i = 0; i < text.size(); i = code_page::CharNext(g_codePage, text, i))
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's')
            ++n;
    return n;
}

} // namespace

void OnFormatStringMsg(CGameMode&, const PacketIn& packet) {
    const std::string format = GetMsgStr(packet.U16(4));
    const int directives = CountStringDirectives(format);
    // The argument array has three places, so a message asking for more is dropped without a line.
    if (directives > kMaxFormatArgs)
        return;
    // Up to three zero-ended texts one after the other, each bounded.
    std::string args[kMaxFormatArgs];
    size_t at = 6;
    for (int i = 0; i < directives && at < packet.Length(); ++i) {
        const std::string whole = PacketTextFrom(packet, at, packet.Length());
        // The step uses the uncut length plus the closing zero, so a text longer than 255 bytes
        // cannot leave its rest to be taken as the next argument. With "ab" at 6, the next text
        // starts at 9. If the packet ends early, the remaining arguments stay empty.
        at += whole.size() + 1;
        args[i] = whole.substr(0, code_page::FitPrefix(g_codePage, whole, kFormatArgBytes));
    }
    std::string text;
    // Each branch passes exactly as many arguments as the format has "%s" directives. The default
    // means three, since larger counts have already returned.
    switch (directives) {
    case 0:
        text = FormatChecked(format.c_str(), {});
        break;
    case 1:
        text = FormatChecked(format.c_str(), {args[0]});
        break;
    case 2:
        text = FormatChecked(format.c_str(), {args[0], args[1]});
        break;
    default:
        text = FormatChecked(format.c_str(), {args[0], args[1], args[2]});
        break;
    }
    text.resize(code_page::FitPrefix(g_codePage, text, kFormattedBytes));
    PrintChatLine(text, kWhite);
}

void OnMsg(CGameMode&, const PacketIn& packet) {
    const int id = packet.U16(2);
    // These four message ids are printed in red, the others in white.
    const bool refusal = id == 1221 || id == 1222 || id == 1879 || id == 1880;
    ShowChatWindow();
    PrintChatLineTwice(GetMsgStr(id), refusal ? 0x0000FF : kWhite, 0, 0);
}

void OnMsgValue(CGameMode&, const PacketIn& packet) {
    // The value is read as signed, so 0xFFFFFFFF is formatted as -1.
    const std::string text = FormatMsg(packet.U16(2), {int(int32_t(packet.U32(4)))});
    if (!text.empty())
        PrintChatLine(text, kYellow);
}

// ---- whispers

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The text without the "|xx" charset mark that a sender's client may put before it.
std::string WithoutCharsetPrefix(const std::string& text) {
    // "|00Hello" becomes "Hello", while "|zzHello" stays whole because z is no hex digit. Without
    // this step, a prefixed automatic reply would not be recognised by its mark.
    if (text.size() >= 3 && text[0] == '|' && IsHexDigit(text[1]) && IsHexDigit(text[2]))
        return text.substr(3);
    return text;
}

// An automatic reply is never answered, so that two absent players do not whisper forever.
void AutoReply(CGameMode& mode, const std::string& sender, const std::string& text) {
    if (!g_session.m_isAutoMsgOn)
        return;
    // The mark opens each reply built below, which is how the other side's reply is recognised. If
    // the message text were empty, the comparison would match any whisper and no reply would go
    // out.
    const std::string mark = GetMsgStrRaw(kAutoReplyMsg);
    if (WithoutCharsetPrefix(text).compare(0, mark.size(), mark) == 0)
        return;
    // The message carries only the receiver's name; the text is passed through g_chatText, so it
    // must be set before the send.
    g_chatText = mark + g_session.m_autoMsgText;
    mode.SendMsg(MM_WHISPER, reinterpret_cast<intptr_t>(sender.c_str()), 0, 0, 0);
}

void ShowStaffWhisper(CGameMode& mode, const std::string& sender, const std::string& text) {
    mode.ShowTextAnnouncement("[ " + sender + " ] : " + text, kYellow);
}

// The first match wins: an admin who is also a friend gets the "Friend" form. For a sender who is
// none of these, a name match prints a notice straight away, so the notice stands above the
// whisper line that the caller prints afterwards.
std::string WhisperChatLine(const std::string& name, const std::string& text, bool isAdmin) {
    if (g_windowMgr.IsFriendName(name))
        return "[ Friend " + name + " ] : " + text;
    if (isAdmin)
        return "[ " + name + " ] : " + text;
    if (g_session.IsGuildMemberName(name))
        return "[ Member " + name + " ] : " + text;
    if (g_session.IsFriendNameMatch(name))
        PrintChatLine(GetMsgStr(917), kYellow);
    else if (g_session.IsGuildMemberNameMatch(name))
        PrintChatLine(GetMsgStr(919), kYellow);
    return "( From " + name + " ) : " + text;
}

} // namespace

void OnWhisper(CGameMode& mode, const PacketIn& packet) {
    // Whisper after whisper writes over the same texts' room.
    static std::string text, sender, windowLine;
    if (!ChatText(packet, 32, text))
        return;
    sender.assign(packet.TextView(4, kNameBytes));
    const bool isAdmin = packet.U32(28) != 0;
    // The block list does not hold back admins.
    if (!isAdmin && g_session.IsWhisperBlockedName(sender))
        return;
    windowLine.assign(sender).append(" : ").append(text);
    // When this returns true the whisper is done with here: no chat line, no entry in the whisper
    // names and no log, but the automatic reply and the staff announcement still happen.
    if (g_windowMgr.ReceiveWhisper(sender.c_str(), windowLine.c_str(), kRoomColour)) {
        AutoReply(mode, sender, text);
        if (isAdmin)
            ShowStaffWhisper(mode, sender, text);
        return;
    }
    const std::string line = WhisperChatLine(sender, text, isAdmin);
    // A whisper under the own character's name adds no line, whisper name or log entry.
    if (sender != g_session.GetCharName()) {
        ShowChatWindow();
        // The last argument hands over the sender's name along with the line; admin whispers go to
        // channel 20 and others to 2.
        PrintChatLine(line, kYellow, isAdmin ? 20 : 2, reinterpret_cast<intptr_t>(sender.c_str()));
        g_windowMgr.AddWhisperName(sender);
        if (isAdmin)
            ShowStaffWhisper(mode, sender, text);
        LogChatLine(mode, line);
    }
    AutoReply(mode, sender, text);
}
