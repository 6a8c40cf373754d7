/*
 * Types keys into the Vietnamese composer and the input engine and compares the text a pretend
 * window ends up with. The sink applies each message at once, so the backspaces and replacements
 * sent by the composer show in the final text. Mode 1 is TELEX, where letters set tones and marks,
 * and mode 0 is VNI, where digits do. In code page 1258 a tone is a byte of its own after the
 * vowel, such as EC for the acute.
 */
#include "text/vietnamese_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A target window that keeps what it is sent: backspace erases one byte.
struct Target {
    std::string text;
    int messages = 0;
    // The returned function holds the address of this Target, so the Target must stay in place and
    // outlive the composer or engine using it.
    VietnameseSink Sink() {
        return [this](UINT message, WPARAM wParam, LPARAM lParam) {
            EXPECT_EQ(message, 0x464u);
            EXPECT_EQ(lParam, 1);
            ++messages;
            // A backspace on empty text erases nothing but still counts as a message.
            if (wParam == 8) {
                if (!text.empty())
                    text.pop_back();
            } else {
                text += static_cast<char>(wParam);
            }
        };
    }
};

struct TypingCase {
    std::string keys;
    std::string expect; // code page 1258
};

void RunCases(int mode, const std::vector<TypingCase>& cases) {
    for (const TypingCase& c : cases) {
        // A new target and composer for each case keep the state of one word from reaching the
        // next. The target is declared first and so is destroyed last.
        Target target;
        CViComposer composer(mode, target.Sink());
        for (char key : c.keys)
            composer.OnCharacter(static_cast<unsigned char>(key));
        EXPECT_EQ(target.text, c.expect) << (mode ? "TELEX " : "VNI ") << c.keys;
    }
}

TEST(VietnameseInput, Telex) {
    // For aas, the second a turns the letter into E2 and s then adds the tone EC. For ass, the
    // second s takes the tone away again and stays as a plain letter.
    RunCases(
        1,
        {
            {"as", "a\xEC"}, {"af", "a\xCC"},     {"ar", "a\xD2"}, {"ax", "a\xDE"},
            {"aj", "a\xF2"}, {"asf", "a\xCC"}, // a new tone replaces the old one
            {"ass", "as"},                     // the same tone key twice gives it back as a letter
            {"aa", "\xE2"},  {"aas", "\xE2\xEC"}, {"aaa", "aa"},   {"aw", "\xE3"},
            {"aaw", "\xE3"}, // the breve replaces the circumflex
            {"ee", "\xEA"},  {"oo", "\xF4"},      {"ow", "\xF5"},  {"uw", "\xFD"},
            {"uu", "uu"},    {"ew", "ew"},        {"dd", "\xF0"},  {"ds", "ds"}, // d takes no tone
            {"Aa", "\xC2"},  {"Os", "O\xEC"},     {"ban", "ban"},  {"bas", "ba\xEC"},
        });
}

TEST(VietnameseInput, Vni) {
    // For e61, 6 gives EA and 1 adds EC after it. The digit 7 works on o and u but not on a, so a7
    // stays as typed.
    RunCases(0, {
                    {"a1", "a\xEC"},
                    {"a2", "a\xCC"},
                    {"a5", "a\xF2"},
                    {"a6", "\xE2"},
                    {"a8", "\xE3"},
                    {"o7", "\xF5"},
                    {"u7", "\xFD"},
                    {"a7", "a7"},
                    {"d9", "\xF0"},
                    {"d1", "d1"},
                    {"a11", "a1"},
                    {"e61", "\xEA\xEC"},
                    {"as", "as"},
                });
}

TEST(VietnameseInput, KeysBeyondAByteAreNoLetters) {
    for (int mode : {0, 1}) {
        Target target;
        CViComposer composer(mode, target.Sink());
        composer.OnCharacter('a');
        // Cut down to a byte, 0x10061 would be 'a' and 0x141 would be 'A', so the range has to be
        // tested before the key is taken for a letter.
        for (int key : {0x10061, -1, 0x7FFFFFFF, 0x141})
            composer.OnCharacter(key);
        EXPECT_EQ(composer.GetStatus(), CViComposer::kIdle);
        // One message for each of the five keys: the odd ones are passed on without any
        // correction.
        EXPECT_EQ(target.messages, 5);
    }
}

TEST(VietnameseInput, LetterTable) {
    // The low byte is the letter and the high byte the tone, if there is one: 0xEC61 is 'a' with
    // EC. The toneless vowels tested here stand at the end of groups of six, as at 5, 23, 41, 59
    // and 71, while 72 and 73 are d and its barred form. PlainIndex ignores case and gives -1 for
    // other letters.
    EXPECT_EQ(vietnamese::Letter(5, false), 0x61);
    EXPECT_EQ(vietnamese::Letter(0, false), 0xEC61);
    EXPECT_EQ(vietnamese::Letter(71, true), 0x59);
    EXPECT_EQ(vietnamese::Letter(72, false), 0x64);
    EXPECT_EQ(vietnamese::Letter(73, true), 0xD0);
    EXPECT_EQ(vietnamese::PlainIndex('e'), 23);
    EXPECT_EQ(vietnamese::PlainIndex('O'), 41);
    EXPECT_EQ(vietnamese::PlainIndex('u'), 59);
    EXPECT_EQ(vietnamese::PlainIndex('b'), -1);
}

TEST(VietnameseInput, ControlAltSwitchesTheEngine) {
    Target target;
    CViInputEngine engine;
    engine.Start(target.Sink(), 1);
    engine.OnKeyDown(VK_CONTROL);
    engine.OnKeyDown(VK_MENU);
    // Releasing the first key of the pair makes the switch; releasing the second must not switch
    // back.
    engine.OnKeyUp(VK_MENU);
    EXPECT_FALSE(engine.IsOn());
    engine.OnKeyUp(VK_CONTROL);
    EXPECT_FALSE(engine.IsOn());
    for (char key : std::string("as"))
        engine.OnCharacter(key);
    // While the engine is off, keys reach the window unchanged.
    EXPECT_EQ(target.text, "as");
    // The same pair pressed in the other order switches as well.
    engine.OnKeyDown(VK_MENU);
    engine.OnKeyDown(VK_CONTROL);
    engine.OnKeyUp(VK_CONTROL);
    EXPECT_TRUE(engine.IsOn());
    target.text.clear();
    for (char key : std::string("as"))
        engine.OnCharacter(key);
    EXPECT_EQ(target.text, "a\xEC");
    // The mode can change while the engine is on, and the digit 1 then sets the tone that s set
    // before.
    engine.SetMode(0);
    target.text.clear();
    for (char key : std::string("a1"))
        engine.OnCharacter(key);
    EXPECT_EQ(target.text, "a\xEC");
}

} // namespace
