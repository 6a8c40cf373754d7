// Announcements to everyone: chat lines whose colour and channel a four-letter prefix may choose,
// and the announcement balloon at the top centre of the screen.

#include <algorithm>
#include <cctype>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/display_options.h"
#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_text.h"

namespace {

// An announcement goes to two places, the chat window and a balloon that the mode keeps and
// reuses. For the plain broadcast, the packet is first parsed into a Broadcast record holding
// text, colour, channel and style, and the handler then prints from that record. The coloured
// broadcast takes its colour and font height from packet fields instead of a prefix. In both, the
// balloon's text is set before it is placed, because its position is worked out from its width.
constexpr size_t kBroadcastBytes = 1023;
constexpr size_t kColoredBroadcastBytes = 255;
constexpr size_t kPrefixBytes = 4;
constexpr size_t kColourDigits = 6;
constexpr size_t kStyleBytes = 24;
// Where the shown text starts behind the "tool" and "micc" prefixes.
constexpr size_t kToolTextAt = kPrefixBytes + kColourDigits;
// 4 + 24 + 6 puts the words at byte 34 of the text.
constexpr size_t kMiccTextAt = kPrefixBytes + kStyleBytes + kColourDigits;
constexpr int kBalloonBytesPerLine = 72;
constexpr int kBalloonSize = 8;
constexpr int kBalloonY = 51;

constexpr uint32_t kBroadcastColour = 0x00FFFF;
constexpr int kBroadcastChannel = 20;
constexpr int kSpeakerChannel = 13;

// The fifth value of a line without a style: an empty name.
const char kNoStyle[kStyleBytes] = {};

int ScreenWidth() {
    return g_renderer ? g_renderer->m_screenWidth : g_screenWidth;
}

// Returns -1 for a character that is not a hex digit. The cast to uint8_t is needed because
// tolower is undefined for negative values, which a plain char above 127 can be.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(uint8_t(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Six characters RRGGBB read as a number up to the first one that is not a digit, turned into
// the 0x00BBGGRR form of the chat.
uint32_t ColourOfDigits(std::string_view text, size_t at) {
    uint32_t rgb = 0;
    for (size_t i = at; i < at + kColourDigits && i < text.size(); ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0)
            break;
        rgb = rgb << 4 | uint32_t(digit);
    }
    // Swaps the outer bytes and keeps green in place: "FF8000" is read as 0xFF8000 and returned as
    // 0x0080FF. Digits are not padded when the run is short, so "12" alone is read as 0x000012 and
    // returned as 0x120000.
    return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

// A speaker's name followed by '#' and a number keeps only the name before the words.
std::string ApplyHashRule(std::string_view text) {
    // "Name#12: hi" becomes "Name: hi": the part before '#' is joined to the part from the first
    // colon on. Without a colon, the text from '#' on is dropped. A text that starts with '#' or
    // has none is returned unchanged.
    const size_t hash = text.find('#');
    if (hash == std::string_view::npos || hash == 0)
        return std::string(text);
    const size_t colon = text.find(':');
    const bool words = colon != std::string_view::npos && colon > 0;
    std::string shown;
    shown.reserve(hash + (words ? text.size() - colon : 0));
    shown.assign(text.substr(0, hash));
    if (words)
        shown += text.substr(colon);
    return shown;
}

std::string Lowered(std::string text) {
    for (char& c : text)
        c = char(std::tolower(uint8_t(c)));
    return text;
}

// The defaults describe a line without a prefix, so each branch of ReadBroadcast sets just what
// differs. The once flag selects one chat print instead of the doubled one.
struct Broadcast {
    std::string shown;
    uint32_t colour = kBroadcastColour;
    int channel = kBroadcastChannel;
    std::string style;
    bool once = false;
};

Broadcast ReadBroadcast(const PacketIn& packet) {
    // Read where it lies, zero bytes and all: the style name behind "micc" is zero-padded.
    const size_t length = packet.Length();
    // The text starts behind four header bytes. Testing the length first keeps the unsigned
    // subtraction from wrapping on a short packet.
    const size_t copied = length > 4 ? std::min(length - 4, kBroadcastBytes) : 0;
    const std::string_view raw(reinterpret_cast<const char*>(packet.At(4)), copied);
    const std::string_view text = raw.substr(0, raw.find('\0'));
    // substr accepts a text shorter than four bytes, and such a text then matches no prefix.
    // Lowering a copy makes the match ignore case while the shown text keeps its own.
    const std::string prefix = Lowered(std::string(text.substr(0, kPrefixBytes)));
    Broadcast b;
    if (prefix == "tool") {
        // The six digit places are skipped even when they hold no valid digits. "toolFF0000Hi"
        // gives colour 0x0000FF and shows "Hi".
        b.colour = ColourOfDigits(text, kPrefixBytes);
        b.shown = text.size() > kToolTextAt ? text.substr(kToolTextAt) : "";
    } else if (prefix == "blue" || prefix == CodePageLiteral("블루", 949)) {
        b.shown = text.substr(std::min(text.size(), kPrefixBytes));
        // In the chat's byte order this is full blue and full green, so the line appears cyan.
        b.colour = 0xFFFF00;
    } else if (prefix == "micc") {
        // This branch reads from raw because text already ended at the first zero, which may be
        // the padding of the style name. The matched prefix guarantees the four bytes that substr
        // needs to start at.
        const std::string_view style = raw.substr(kPrefixBytes, kStyleBytes);
        b.style = style.substr(0, style.find('\0'));
        b.colour = ColourOfDigits(raw, kPrefixBytes + kStyleBytes);
        // A 50-byte packet leaves 50 - 4 - 34 = 12 bytes of words. The size test on raw is needed
        // as well, since substr throws when its start lies past the end.
        const size_t wanted = length > 4 + kMiccTextAt ? length - 4 - kMiccTextAt : 0;
        const std::string_view words =
            raw.size() > kMiccTextAt ? raw.substr(kMiccTextAt, wanted) : std::string_view();
        b.shown = words.substr(0, words.find('\0'));
        b.channel = 0;
    } else if (prefix == "ssss") {
        b.shown = text.substr(std::min(text.size(), kPrefixBytes));
        b.channel = kSpeakerChannel;
        b.once = true;
    } else {
        b.shown = ApplyHashRule(text);
    }
    return b;
}

} // namespace

// The time is stamped on each call, before the balloon is looked for, so a repeated announcement
// renews it on the existing balloon. Callers must check for null, which is returned when the
// allocation fails.
UITransBalloonText* CGameMode::TouchAnnounceBalloon() {
    m_announceTime = platform::timeGetTime();
    if (!m_announceBalloon) {
        auto* balloon = new (std::nothrow) UITransBalloonText();
        if (!balloon)
            return nullptr;
        balloon->Create(kBalloonSize, kBalloonSize);
        g_windowMgr.AddWindowBottom(balloon);
        m_announceBalloon = balloon;
    }
    return m_announceBalloon;
}

void CGameMode::PlaceAnnounceBalloon() {
    // The terms add up to centring: with a screen of 1024 and a balloon of 200 this is 192 - 100 +
    // 320 = 412, which puts the middle at 512. It reads the current width, so call it after the
    // text is set.
    if (m_announceBalloon)
        m_announceBalloon->Move((ScreenWidth() - 640) / 2 - m_announceBalloon->m_w / 2 + 320,
                                kBalloonY);
}

void CGameMode::ShowColouredAnnouncement(const std::string& text, uint32_t colour) {
    UITransBalloonText* balloon = TouchAnnounceBalloon();
    if (!balloon)
        return;
    std::vector<std::string> lines;
    SplitTextByLength(text.c_str(), lines, kBalloonBytesPerLine);
    // The lines as SetColoredText and AddColoredText would leave them, laid out once, not once
    // per line.
    balloon->m_lineColors.assign(lines.size(), colour);
    // The colours had to be counted before this move, which takes the strings out of the local
    // vector.
    balloon->m_lines = std::move(lines);
    // The members were written directly, so the layout must be redone here before the placement
    // reads the width.
    balloon->Relayout();
    PlaceAnnounceBalloon();
}

void CGameMode::ShowTextAnnouncement(const std::string& text, uint32_t colour) {
    UITransBalloonText* balloon = TouchAnnounceBalloon();
    if (!balloon)
        return;
    balloon->SetText(text.c_str(), kBalloonBytesPerLine);
    PlaceAnnounceBalloon();
    balloon->m_textColor = colour;
    balloon->m_secondColor = 0;
}

void OnBroadcast(CGameMode& mode, const PacketIn& packet) {
    const Broadcast b = ReadBroadcast(packet);
    // The style travels as a pointer inside an integer and points into b, so b has to outlive the
    // print calls. An empty style is passed as a pointer to zeros, not as null.
    const intptr_t style = reinterpret_cast<intptr_t>(b.style.empty() ? kNoStyle : b.style.c_str());
    ShowChatWindow();
    if (b.once)
        PrintChatLine(b.shown, b.colour, b.channel, style);
    else
        PrintChatLineTwice(b.shown, b.colour, b.channel, style);
    mode.ShowColouredAnnouncement(b.shown, b.colour);
}

void OnBroadcastColored(CGameMode& mode, const PacketIn& packet) {
    const std::string text = ApplyHashRule(PacketTextFrom(packet, 16, kColoredBroadcastBytes));
    // Bytes 4, 5 and 6 go from high to low: 0x10, 0x20, 0x30 give 0x102030, with byte 4 in the
    // place of blue.
    const uint32_t colour =
        uint32_t(packet.U8(4)) << 16 | uint32_t(packet.U8(5)) << 8 | packet.U8(6);
    // A missing balloon skips just this block; the chat lines below are still printed.
    if (UITransBalloonText* balloon = mode.TouchAnnounceBalloon()) {
        balloon->SetText(text.c_str(), kBalloonBytesPerLine);
        balloon->SetFontHeight(int16_t(packet.U16(10)));
        balloon->m_textColor = colour;
        balloon->m_secondColor = 0;
        mode.PlaceAnnounceBalloon();
    }
    ShowChatWindow();
    PrintChatLineTwice(text, colour, kBroadcastChannel, 0);
}
