// The top-ten lists of the job races and the kill ranking, and the points gained in them, as
// chat lines.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/code_page_convert.h"
#include "text/msg_format.h"

namespace {

// The offsets follow from one another: the packet id takes 2 bytes, ten names of 24 bytes end at 2
// + 240 = 242, and ten points of 4 bytes end at 282, where the job form keeps its job.
constexpr size_t kPlaces = 10, kNameField = 24, kPointsAt = 242, kRankJobAt = 282;
// In the job form of the points packet the job comes after the packet id and two 32-bit numbers: 2
// + 4 + 4 = 10.
constexpr size_t kPointJobAt = 10;
constexpr const char* kFooter = "===========================================";

// The look of one list, chosen by packet id. The rule colour is used for the header and the
// footer, the line colour for the ten places between them.
struct TopTen {
    uint16_t id;
    // PrintTopTen converts the header to code page 949 before printing, since one of them holds
    // Korean text. Footers are printed unconverted, so they have to stay plain ASCII.
    const char* header; // UTF-8
    uint32_t rule, line;
    const char* footer;
};

// OnTopTenRank stops at the first row with the packet's id, so each id should have a single row.
constexpr TopTen kTopTens[] = {
    {PACKET_ZC_BLACKSMITH_RANK, "========== BLACKSMITH RANK ============", 0x9B9B9B, 0xCDCDCD,
     kFooter},
    {PACKET_ZC_ALCHEMIST_RANK, "=========== ALCHEMIST RANK =============", 0x9BCD9B, 0xCDFFCD,
     kFooter},
    {PACKET_ZC_TAEKWON_RANK, "============ TAEKWON RANK =============", 0xCD9B9B, 0xFFCDCD,
     kFooter},
    {PACKET_ZC_KILLER_RANK, "=========== 학살자 RANK ==============", 0x9B9B9B, 0xCDCDCD,
     "======================================"},
};

// The same look as in TopTen, but chosen by the job inside the packet, because these races share
// one packet id. They also share kFooter, so a row has no footer.
struct JobRank {
    int job;
    const char* header;
    uint32_t rule, line;
};

// The job form: the header's colour and the lines' lighter one.
constexpr JobRank kJobRanks[] = {
    {4050, "============ TAIMING RANK ===============", 0x9B9BCD, 0xCDCDFF},
    {4051, "========== DEATHKNIGHT RANK ===========", 0x050505, 0x9B9B9B},
    {4052, "========== COLLECTOR RANK ===========", 0x9BCDCD, 0xCDFFFF},
};
// Another job has no header of its own: the first race's look stands in.
constexpr JobRank kOtherJobRank = {0, "", 0x9B9B9B, 0xCDCDCD};

// A row applies when both the packet id and the job match. OnRankPoint uses job 0 for packets
// other than the job form, which is why their rows hold 0.
struct PointText {
    uint16_t id;
    int job; // 0: any
    int text;
    uint32_t colour;
};

constexpr PointText kPointTexts[] = {
    {PACKET_ZC_BLACKSMITH_POINT, 0, 901, 0xCDCDCD}, {PACKET_ZC_ALCHEMIST_POINT, 0, 902, 0xCDFFCD},
    {PACKET_ZC_TAEKWON_POINT, 0, 926, 0xFFCDCD},    {PACKET_ZC_KILLER_POINT, 0, 953, 0xCDCDCD},
    {PACKET_ZC_JOB_POINT, 4050, 1189, 0xFFCDCD},    {PACKET_ZC_JOB_POINT, 4051, 1209, 0xFFCDCD},
    {PACKET_ZC_JOB_POINT, 4052, 1264, 0xFFCDCD},
};

// The id is the packet's first two bytes, so the other offsets in these handlers start at 2 or
// later.
uint16_t IdOf(const PacketIn& packet) {
    return packet.U16(0);
}

// Prints the header if there is one, then ten places, then the footer. A place with an empty name
// still gets its line, so the list keeps its length.
void PrintTopTen(const PacketIn& packet, const char* header, uint32_t rule, uint32_t line,
                 const char* footer) {
    // The row for an unlisted job has an empty header, and its list starts directly with the first
    // place.
    if (*header)
        PrintChatLine(CodePageLiteral(header, 949), rule);
    for (size_t place = 0; place < kPlaces; ++place) {
        // The name is printed from the packet, up to its first zero, without a copy.
        const size_t at = 2 + place * kNameField;
        // The room is what the packet really holds of this name. The tenth name starts at 2 + 9 *
        // 24 = 218, so a packet of 230 bytes leaves it 12 bytes. With no bytes left the name is
        // empty and the packet is not touched.
        const size_t room = at < packet.Length() ? std::min(kNameField, packet.Length() - at) : 0;
        const char* name = room ? reinterpret_cast<const char*>(packet.At(at)) : "";
        char text[96];
        // The tenth place drops the leading blank, so " [ 9 ]" and "[ 10 ]" both take 6 characters
        // and the columns line up. The name is set right in 16 columns, but a longer one is
        // printed in full, up to 24 bytes. The longest line then has 53 characters, well inside
        // the buffer.
        std::snprintf(text, sizeof text,
                      place + 1 < kPlaces ? " [ %d ] %16.*s  :  %4d POINT"
                                          : "[ %d ] %16.*s  :  %4d POINT",
                      int(place + 1), int(strnlen(name, room)), name,
                      int32_t(packet.U32(kPointsAt + place * 4)));
        PrintChatLine(text, line);
    }
    PrintChatLine(footer, rule);
}

} // namespace

// One handler serves the four lists of kTopTens; a packet id without a row prints nothing.
void OnTopTenRank(CGameMode&, const PacketIn& packet) {
    for (const TopTen& list : kTopTens)
        if (list.id == IdOf(packet))
            return PrintTopTen(packet, list.header, list.rule, list.line, list.footer);
}

void OnJobRank(CGameMode&, const PacketIn& packet) {
    const int job = int16_t(packet.U16(kRankJobAt));
    // The pointer starts at the general look, so a job missing from the table still gets its ten
    // lines and footer.
    const JobRank* rank = &kOtherJobRank;
    for (const JobRank& row : kJobRanks)
        if (row.job == job)
            rank = &row;
    PrintTopTen(packet, rank->header, rank->rule, rank->line, kFooter);
}

void OnRankPoint(CGameMode&, const PacketIn& packet) {
    const uint16_t id = IdOf(packet);
    // Only the job form has a job field to read. A job without a row in kPointTexts prints
    // nothing.
    const int job = id == PACKET_ZC_JOB_POINT ? int16_t(packet.U16(kPointJobAt)) : 0;
    for (const PointText& row : kPointTexts) {
        if (row.id != id || row.job != job)
            continue;
        // The numbers at 2 and 6 go into the text in packet order, so the text's own places decide
        // how they are read.
        PrintChatLine(FormatMsg(row.text, {int32_t(packet.U32(2)), int32_t(packet.U32(6))}),
                      row.colour);
        return;
    }
}
