// The demo's message table against the client's code: every id the code can show has an English
// text in it, as the client reads the table, and a text the client fills carries the conversions
// the client passes.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/client_locale.h"
#include "demo_data_fixture.h"
#include "demo_messages.h"
#include "support/python_tool.h"
#include "text/msg_string_builtin.h"

namespace {

// The ids the scan of the client's source finds (tools/demo/message_ids.py).
std::set<int> IdsTheCodeCanShow() {
    const char* root = std::getenv("GC_TEST_SOURCE_DIR");
    const std::string base = root ? root : ".";
    std::ifstream in(base + "/tools/demo/message_ids.py", std::ios::binary);
    const std::string script{std::istreambuf_iterator<char>(in), {}};
    std::string output;
    std::set<int> ids;
    if (script.empty() || !RunPython(script, {base + "/src"}, &output))
        return ids;
    std::istringstream lines(output);
    for (int id; lines >> id;)
        ids.insert(id);
    return ids;
}

// The printf conversions of a text, in order ("%%" among them): flags, width, precision and
// length as printf reads them, then the conversion letter.
std::vector<std::string> Conversions(const std::string& text) {
    const std::string kFlags = "-+ #0", kLengths = "hl", kLetters = "diouxXeEfgGcs%";
    std::vector<std::string> found;
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at)) {
        size_t end = at + 1;
        while (end < text.size() && kFlags.find(text[end]) != std::string::npos)
            ++end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (end < text.size() && text[end] == '.') {
            ++end;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                ++end;
        }
        while (end < text.size() && kLengths.find(text[end]) != std::string::npos)
            ++end;
        if (end < text.size() && kLetters.find(text[end]) != std::string::npos) {
            found.push_back(text.substr(at, end - at + 1));
            at = end + 1;
        } else {
            at = at + 1;
        }
    }
    return found;
}

bool IsEnglishLine(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

class DemoMessagesTest : public DemoDataTest {};

TEST_F(DemoMessagesTest, EveryIdTheClientCanShowHasAnEnglishTextInTheDemosTable) {
    // The demo's service reads every text from the table: none of the program's own.
    ASSERT_NE(g_serviceType, kServiceKorea);
    std::set<int> ids = IdsTheCodeCanShow();
    // The program's own texts are of ids it shows too; four of them are empty, as the demo's.
    std::set<int> empty;
    for (size_t i = 0; i < g_builtinMsgTextCount; ++i) {
        ids.insert(g_builtinMsgTexts[i].id);
        if (g_builtinMsgTexts[i].utf8[0] == '\0')
            empty.insert(g_builtinMsgTexts[i].id);
    }
    // Hundreds of ids, among them the ones a first hour meets: the agreement question, the
    // failed connection, the quit question, the recording name's refusal, the seek tooltips.
    ASSERT_GT(ids.size(), 1000u);
    for (int id : {0, 1, 17, 1972, 1975, 1976, 153, 1604, 1605, 1607})
        EXPECT_TRUE(ids.count(id)) << id;
    std::vector<int> missing, notEnglish;
    for (int id : ids) {
        const std::string text = GetMsgStrRaw(id);
        if (text == "NO MSG" || (text.empty() && !empty.count(id)))
            missing.push_back(id);
        else if (!IsEnglishLine(text))
            notEnglish.push_back(id);
    }
    EXPECT_TRUE(missing.empty()) << "no text for " << ::testing::PrintToString(missing);
    EXPECT_TRUE(notEnglish.empty()) << "not English: " << ::testing::PrintToString(notEnglish);
}

// Where the program knows a text of its own, the client fills that text's conversions: the
// demo's carries the same ones, in the same order.
TEST_F(DemoMessagesTest, TextsTheClientFillsCarryItsConversions) {
    int compared = 0;
    for (size_t i = 0; i < g_builtinMsgTextCount; ++i) {
        const BuiltinMsgText& own = g_builtinMsgTexts[i];
        const std::string demo = GetMsgStrRaw(own.id);
        if (demo == "NO MSG")
            continue;
        EXPECT_EQ(Conversions(demo), Conversions(own.utf8)) << own.id << ": " << demo;
        ++compared;
    }
    EXPECT_GT(compared, 300);
}

// The battle lines name who hit whom: the attacker's and the target's names go into them.
TEST_F(DemoMessagesTest, TheBattleLinesNameTheAttackerAndTheTarget) {
    EXPECT_EQ(Conversions(GetMsgStrRaw(1605)), (std::vector<std::string>{"%s", "%d"}));
    EXPECT_EQ(Conversions(GetMsgStrRaw(1607)), (std::vector<std::string>{"%s", "%d"}));
    EXPECT_EQ(Conversions(GetMsgStrRaw(1606)), (std::vector<std::string>{"%s", "%s", "%d"}));
    EXPECT_EQ(Conversions(GetMsgStrRaw(1608)), (std::vector<std::string>{"%s", "%s", "%d"}));
    EXPECT_NE(std::string(GetMsgStrRaw(1607)).find("You"), std::string::npos);
}

// Each id has one text, and the table's lines hold no field separator of their own.
TEST(DemoMessageTable, OneTextPerIdAndNoSeparatorInside) {
    std::set<int> seen;
    for (const DemoMessage& m : DemoMessages()) {
        EXPECT_TRUE(seen.insert(m.id).second) << m.id;
        EXPECT_GE(m.id, 0);
        EXPECT_LT(m.id, 2098);
        EXPECT_EQ(std::string(m.text).find('#'), std::string::npos) << m.id;
    }
}

} // namespace
