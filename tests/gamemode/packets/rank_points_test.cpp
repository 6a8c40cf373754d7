// The top-ten lists and point gains of the job races and the kill ranking through the zone
// dispatch table: names of every length, the job forms' headers and colours, and the point
// texts by job.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gamemode/game_mode.h"
#include "net/packet_ids.h"
#include "platform/code_page_convert.h"
#include "support/msg_text_overrides.h"
#include "support/window_fixtures.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "zone_delivery.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low byte first and stops at the end of the buffer, so a field that lies past a
// shorter packet is left out without a check by the caller.
void Put(Bytes& b, size_t at, uint32_t v, int width) {
    for (int i = 0; i < width && at + size_t(i) < b.size(); ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Two bytes of id, ten names of 24 bytes from offset 2, ten 4-byte scores from 242, and in the job
// form a 2-byte job at 282, which makes 284 bytes instead of 282.
Bytes TopTen(uint16_t id, int job = 0) {
    Bytes b(id == PACKET_ZC_JOB_RANK ? 284 : 282, 0);
    Put(b, 0, id, 2);
    // Shorter than the 16-character column, exactly as wide, and the longest name that still
    // leaves room for a terminator.
    const std::string names[] = {"Ayla", std::string(16, 'S'), std::string(23, 'B')};
    for (size_t i = 0; i < 3; ++i)
        for (size_t c = 0; c < names[i].size(); ++c)
            b[2 + 24 * i + c] = uint8_t(names[i][c]);
    // The tenth name ends at offset 241 and the first score follows at once. Its low byte is 100,
    // the letter 'd', so a reader that ignores the field's width would print more than 24 letters.
    for (size_t c = 0; c < 24; ++c)
        b[2 + 24 * 9 + c] = 'Z'; // no terminator
    for (size_t i = 0; i < 10; ++i)
        Put(b, 242 + 4 * i, uint32_t(100 - i), 4);
    if (id == PACKET_ZC_JOB_RANK)
        Put(b, 282, uint32_t(uint16_t(job)), 2);
    return b;
}

// The job field at offset 10 exists only in the 12-byte form; for the others Put finds it past the
// end and writes nothing.
Bytes Points(uint16_t id, int gained, int total, int job = 0) {
    Bytes b(id == PACKET_ZC_JOB_POINT ? 12 : 10, 0);
    Put(b, 0, id, 2);
    Put(b, 2, uint32_t(gained), 4);
    Put(b, 6, uint32_t(total), 4);
    Put(b, 10, uint32_t(uint16_t(job)), 2);
    return b;
}

// Delivers packets straight to a game mode of its own, without a connection, and reads the result
// from a chat window. Each message id gets a text that names its race, so a line shows which
// message was chosen and in which order the two numbers went in.
class RankPoints : public ::testing::Test {
protected:
    void SetUp() override {
        m_texts.Set({{901, "smith %d %d"},
                     {902, "chemist %d %d"},
                     {926, "taekwon %d %d"},
                     {953, "killer %d %d"},
                     {1189, "taming %d %d"},
                     {1209, "knight %d %d"},
                     {1264, "collector %d %d"}});
        m_chat = AddChatWindow();
    }
    void TearDown() override {
        m_texts.Restore();
        g_windowMgr.RemoveAllWindows();
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }

    CGameMode m_mode;
    ChatLineLog* m_chat = nullptr;
    MsgTextOverrides m_texts;
};

TEST_F(RankPoints, TopTenListsPadShortNamesAndKeepLongOnes) {
    const struct {
        Bytes packet;
        std::string header;
        uint32_t rule, line;
        std::string footer;
    } cases[] = {
        {TopTen(PACKET_ZC_BLACKSMITH_RANK), "========== BLACKSMITH RANK ============", 0x9B9B9B,
         0xCDCDCD, "==========================================="},
        {TopTen(PACKET_ZC_ALCHEMIST_RANK), "=========== ALCHEMIST RANK =============", 0x9BCD9B,
         0xCDFFCD, "==========================================="},
        {TopTen(PACKET_ZC_TAEKWON_RANK), "============ TAEKWON RANK =============", 0xCD9B9B,
         0xFFCDCD, "==========================================="},
        {TopTen(PACKET_ZC_KILLER_RANK),
         CodePageLiteral("=========== 학살자 RANK ==============", 949), 0x9B9B9B, 0xCDCDCD,
         "======================================"},
        {TopTen(PACKET_ZC_JOB_RANK, 4050), "============ TAIMING RANK ===============", 0x9B9BCD,
         0xCDCDFF, "==========================================="},
        {TopTen(PACKET_ZC_JOB_RANK, 4051), "========== DEATHKNIGHT RANK ===========", 0x050505,
         0x9B9B9B, "==========================================="},
        {TopTen(PACKET_ZC_JOB_RANK, 4052), "========== COLLECTOR RANK ===========", 0x9BCDCD,
         0xCDFFFF, "==========================================="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        m_chat->m_lines.clear();
        Deliver(m_mode, c.packet);
        const std::vector<std::string> lines = Lines();
        // A header, ten ranks and a footer. It is an assertion because the checks below index up
        // to 11.
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[0], c.header);
        // Names are right-aligned in 16 columns, so "Ayla" gets 12 spaces in front.
        EXPECT_EQ(lines[1], " [ 1 ]             Ayla  :   100 POINT");
        EXPECT_EQ(lines[2], " [ 2 ] " + std::string(16, 'S') + "  :    99 POINT");
        // The column width is a minimum: 23 letters are printed whole and push the score to the
        // right.
        EXPECT_EQ(lines[3], " [ 3 ] " + std::string(23, 'B') + "  :    98 POINT");
        // Rank 10 gives up the leading space so that the names stay in line, and all 24 letters
        // appear with nothing from the scores after them.
        EXPECT_EQ(lines[10], "[ 10 ] " + std::string(24, 'Z') + "  :    91 POINT");
        EXPECT_EQ(lines[11], c.footer);
        EXPECT_EQ(m_chat->m_lines[0].colour, c.rule);
        EXPECT_EQ(m_chat->m_lines[1].colour, c.line);
        EXPECT_EQ(m_chat->m_lines[11].colour, c.rule);
    }
    // Another job has no header but its lines and footer, in the first race's colours.
    m_chat->m_lines.clear();
    Deliver(m_mode, TopTen(PACKET_ZC_JOB_RANK, 4053));
    // Eleven lines, since the header is missing: index 0 is already the first rank and index 10
    // the footer.
    ASSERT_EQ(Lines().size(), 11u);
    EXPECT_EQ(m_chat->m_lines[0].colour, 0xCDCDCDu);
    EXPECT_EQ(m_chat->m_lines[10].colour, 0x9B9B9Bu);
}

// The three job forms share one colour here, although their top-ten lists each have their own. The
// total of -2 checks that the number is read as signed.
TEST_F(RankPoints, PointGainsNameTheirRaceAndAnUnknownJobPrintsNothing) {
    const struct {
        Bytes packet;
        std::vector<std::string> lines;
        uint32_t colour;
    } cases[] = {
        {Points(PACKET_ZC_BLACKSMITH_POINT, 3, 40), {"smith 3 40"}, 0xCDCDCD},
        {Points(PACKET_ZC_ALCHEMIST_POINT, 1, -2), {"chemist 1 -2"}, 0xCDFFCD},
        {Points(PACKET_ZC_TAEKWON_POINT, 2, 5), {"taekwon 2 5"}, 0xFFCDCD},
        {Points(PACKET_ZC_KILLER_POINT, 4, 9), {"killer 4 9"}, 0xCDCDCD},
        {Points(PACKET_ZC_JOB_POINT, 1, 2, 4050), {"taming 1 2"}, 0xFFCDCD},
        {Points(PACKET_ZC_JOB_POINT, 1, 2, 4051), {"knight 1 2"}, 0xFFCDCD},
        {Points(PACKET_ZC_JOB_POINT, 1, 2, 4052), {"collector 1 2"}, 0xFFCDCD},
        {Points(PACKET_ZC_JOB_POINT, 1, 2, 4053), {}, 0},
        {Points(PACKET_ZC_JOB_POINT, 1, 2, 0), {}, 0},
    };
    for (const auto& c : cases) {
        // Lines left from the case before would otherwise count against the jobs that must print
        // nothing.
        m_chat->m_lines.clear();
        Deliver(m_mode, c.packet);
        EXPECT_EQ(Lines(), c.lines);
        // With no line there is no m_lines[0] to read, so the colour of 0 in those rows is never
        // compared.
        if (!c.lines.empty()) {
            EXPECT_EQ(m_chat->m_lines[0].colour, c.colour);
        }
    }
}

} // namespace
