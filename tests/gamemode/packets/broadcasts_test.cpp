// Broadcasts: the prefixes that choose colour and channel, the '#' rule, the cut at 1,023 bytes
// and the announcement balloon in lines of 72 bytes.

#include <string>

#include "chat_packets_test.h"

namespace chat_test {
namespace {

using Broadcasts = ChatPacketsTest;

// The text is copied by its length, so zero bytes inside it reach the packet and no terminator is
// added here.
Bytes Broadcast(const std::string& text) {
    return Packet(PACKET_ZC_BROADCAST, Bytes(text.begin(), text.end()), true);
}

// A missing balloon yields an empty list, so a comparison fails in the ordinary way instead of
// reading through a null pointer.
std::vector<uint32_t> BalloonColours(const CGameMode& mode) {
    return mode.m_announceBalloon ? mode.m_announceBalloon->m_lineColors : std::vector<uint32_t>{};
}

TEST_F(Broadcasts, APrefixChoosesTheColourAndTheChannel) {
    // After the prefix comes a name field of 24 bytes, 5 letters and 19 zeros, then six colour
    // digits and the words. The zeros need the counted string constructor, as a literal would end
    // at the first one.
    std::string micc = "micc" + std::string("Style") + std::string(19, '\0') + "00FF00" + "hey";
    // The digits after "tool" are in the opposite byte order to the stored colour: 0000FF becomes
    // 0xFF0000, and the short 12 becomes 0x120000. The "blue" prefix matches in mixed case and
    // leaves the space after it in the text. Only the "ssss" row expects message 37 without a
    // matching 115.
    struct Case {
        std::string text;
        std::vector<Line> lines;
    } cases[] = {
        {"BlUe hello", {{37, " hello", 0xFFFF00, 20, ""}, {115, " hello", 0xFFFF00, 20, ""}}},
        {"tool0000FFgreetings",
         {{37, "greetings", 0xFF0000, 20, ""}, {115, "greetings", 0xFF0000, 20, ""}}},
        {"tool12", {{37, "", 0x120000, 20, ""}, {115, "", 0x120000, 20, ""}}},
        {micc, {{37, "hey", 0x00FF00, 0, "Style"}, {115, "hey", 0x00FF00, 0, "Style"}}},
        {"micc", {{37, "", 0, 0, ""}, {115, "", 0, 0, ""}}},
        {"ssssloud", {{37, "loud", 0x00FFFF, 13, ""}}},
        {"plain words",
         {{37, "plain words", 0x00FFFF, 20, ""}, {115, "plain words", 0x00FFFF, 20, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12));
        m_chat->m_seen.clear();
        Run(Broadcast(c.text));
        std::vector<Line> lines = c.lines;
        for (Line& l : lines)
            if (l.colour == 0)
                l.colour = 0xFFFFFF; // the window takes a colour of 0 as white
        EXPECT_EQ(m_chat->m_seen, lines);
    }
}

// With a colon present, the part from '#' up to it is dropped; without one, everything from '#' on
// goes. A '#' in first place has no name before it, and the text stays whole.
TEST_F(Broadcasts, TheHashRuleKeepsTheNameAndTheWords) {
    Run(Broadcast("Alice#1234 : the words"));
    Run(Broadcast("#1234 : printed whole"));
    Run(Broadcast("no colon#5"));
    std::vector<std::string> first;
    // These broadcasts also reach the window as message 115, so counting one message keeps each
    // text single.
    for (const Line& l : m_chat->m_seen)
        if (l.message == 37)
            first.push_back(l.text);
    EXPECT_EQ(first,
              (std::vector<std::string>{"Alice: the words", "#1234 : printed whole", "no colon"}));
}

// The input is 4 + 300 * 5 = 1504 bytes. The cut at 1023 counts the prefix, which leaves 1019
// bytes of words.
TEST_F(Broadcasts, ALongTextIsCutAndTheBalloonTakesItInLinesOf72Bytes) {
    std::string words;
    for (int i = 0; i < 300; ++i)
        words += "word ";
    Run(Broadcast("blue" + words));
    ASSERT_EQ(m_chat->m_seen.size(), 2u);
    EXPECT_EQ(m_chat->m_seen[0].text.size(), 1023u - 4);
    ASSERT_NE(m_mode->m_announceBalloon, nullptr);
    const auto& lines = m_mode->m_announceBalloon->m_lines;
    EXPECT_GT(lines.size(), 10u);
    std::string joined;
    for (const std::string& line : lines) {
        // The allowance of 5 is one "word " with its space, so a line may pass 72 bytes by that
        // much at most.
        EXPECT_LE(line.size(), 72u + 5);
        joined += line;
    }
    EXPECT_EQ(BalloonColours(*m_mode), std::vector<uint32_t>(lines.size(), 0xFFFF00));
    EXPECT_EQ(m_mode->m_announceBalloon->m_y, 51);
    EXPECT_EQ(m_mode->m_announceTime, 500000u);
}

TEST_F(Broadcasts, AnEmptyTextPrintsAnEmptyLineAndEmptiesTheBalloon) {
    Run(Broadcast("first"));
    Run(Broadcast(""));
    // Each broadcast gives two lines, so index 2 is the first line of the empty one. The balloon
    // object remains, but the earlier text must be gone from it.
    ASSERT_EQ(m_chat->m_seen.size(), 4u);
    EXPECT_EQ(m_chat->m_seen[2].text, "");
    ASSERT_NE(m_mode->m_announceBalloon, nullptr);
    EXPECT_TRUE(m_mode->m_announceBalloon->m_lines.empty());
}

// The first colour byte is the high one: 11 22 33 gives 0x112233, without the reversal seen for
// "tool". Three different bytes make a swap visible. The '#' rule applies here too, turning
// "Bob#9: x" into "Bob: x".
TEST_F(Broadcasts, AColouredBroadcastTakesItsComponents) {
    const Bytes packet = Packet(PACKET_ZC_BROADCAST_COLORED,
                                Cat({Bytes{0x11, 0x22, 0x33}, Bytes(3, 0), Le16(14), Bytes(4, 0),
                                     Bytes{'B', 'o', 'b', '#', '9', ':', ' ', 'x'}}),
                                true);
    Run(packet);
    EXPECT_EQ(m_chat->m_seen, (std::vector<Line>{{37, "Bob: x", 0x112233, 20, ""},
                                                 {115, "Bob: x", 0x112233, 20, ""}}));
    ASSERT_NE(m_mode->m_announceBalloon, nullptr);
    EXPECT_EQ(m_mode->m_announceBalloon->m_textColor, 0x112233u);
    EXPECT_EQ(m_mode->m_announceBalloon->m_fontHeight, 14);
    EXPECT_EQ(m_mode->m_announceBalloon->m_lines, std::vector<std::string>{"Bob: x"});
}

} // namespace
} // namespace chat_test
