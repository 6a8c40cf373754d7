// The start and end columns of the status changes as data: rows of message ids, rows where the
// plain and the timed forms differ, and the ids known without a text.

#include "gamemode/packets/status_change_table.h"

#include <array>
#include <cstddef>

namespace {

// Answers what a status id means at its start or end by looking it up in a table of 674 entries
// with four columns. The table is built from two lists on the first lookup and then just read:
// ranges of quiet ids go in first, then the rows with message ids or differing forms. An id named
// in neither list stays unlisted. A new status needs a row or a range, and an id above the last
// one also needs a larger kLastStatus.
constexpr int kLastStatus = 673;
constexpr int U = kStatusUnlisted;
constexpr int Q = kStatusQuiet;

// Statuses first..last; the four columns: start plain, start timed, end plain, end timed.
struct Row {
    // Both ends of a range are included, and 16 bits hold every id and message number used below.
    int16_t first, last;
    int16_t onPlain, onTimed, offPlain, offTimed;
};

// For statuses whose plain and timed forms agree: the start entry fills both start columns and the
// end entry both end columns.
constexpr Row Same(int first, int last, int on, int off) {
    return {int16_t(first), int16_t(last), int16_t(on), int16_t(on), int16_t(off), int16_t(off)};
}
// One(13, 210, 209) makes status 13 print message 210 at its start and 209 at its end, in either
// form.
constexpr Row One(int id, int on, int off) {
    return Same(id, id, on, off);
}
// For statuses whose forms differ. Split(621, 621, U, Q, Q, U) makes 621 known at a timed start
// and a plain end, but unlisted at a plain start and a timed end.
constexpr Row Split(int first, int last, int onPlain, int onTimed, int offPlain, int offTimed) {
    return {int16_t(first),   int16_t(last),     int16_t(onPlain),
            int16_t(onTimed), int16_t(offPlain), int16_t(offTimed)};
}

// Positive numbers are message ids, Q is known without a text and U is unlisted. Some rows mix
// them: status 61 is quiet at its start and unlisted at its end, status 32 prints 650 at its start
// and nothing from the table at its end.
constexpr Row kRows[] = {
    One(2, 463, 464),
    One(37, 463, 464),
    One(38, 463, 464),
    One(39, 463, 464),
    One(68, 463, 464),
    One(161, 463, 464),
    One(6, 469, 471),
    One(7, 620, 621),
    One(8, 622, 623),
    One(9, 624, 625),
    One(10, 626, 627),
    One(12, 209, 210),
    One(42, 209, 210),
    One(13, 210, 209),
    One(14, 630, 631),
    One(15, 465, 466),
    One(16, 467, 468),
    One(17, 470, 471),
    One(64, 470, 471),
    One(18, 472, 473),
    One(19, 474, 475),
    One(20, 632, 633),
    One(21, 634, 635),
    One(22, 636, 637),
    One(23, 638, 639),
    One(147, 638, 639),
    One(24, 476, 477),
    One(25, 478, 479),
    One(188, 478, 479),
    One(26, 480, 481),
    One(29, Q, Q),
    One(30, 646, 647),
    One(31, 648, 649),
    One(32, 650, Q),
    One(33, 652, Q),
    One(40, 463, 210),
    One(41, 209, 210),
    One(61, Q, U),
    One(182, Q, Q),
    One(241, 1231, 1232),
    One(271, 1231, 1232),
    One(242, 1233, 1234),
    One(272, 1233, 1234),
    One(243, 1235, 1236),
    One(273, 1235, 1236),
    One(244, 1239, 1240),
    One(274, 1239, 1240),
    One(245, 1237, 1238),
    One(275, 1237, 1238),
    One(246, 1241, 1242),
    One(276, 1241, 1242),
    One(247, 1243, 1244),
    One(248, 1245, 1246),
    One(249, 1247, 1248),
    One(250, Q, Q),
    One(251, 1250, Q),
    One(252, 1251, Q),
    One(253, 1252, Q),
    One(260, Q, Q),
    One(312, 1383, Q),
    One(339, Q, Q),
    One(354, Q, Q),
    Same(363, 367, Q, Q),
    One(433, Q, Q),
    One(434, Q, Q),
    One(435, Q, Q),
    One(439, Q, Q),
    One(441, Q, Q),
    One(451, Q, Q),
    One(452, Q, Q),
    One(453, Q, Q),
    Split(150, 151, U, Q, Q, Q),
    Split(297, 297, U, Q, Q, Q),
    Split(299, 299, U, Q, Q, Q),
    Split(613, 613, U, Q, Q, Q),
    Split(618, 618, U, Q, Q, Q),
    Split(358, 358, U, Q, Q, Q),
    Split(621, 621, U, Q, Q, U),
    Split(651, 651, U, Q, Q, U),
    Split(665, 665, U, Q, Q, U),
    Split(636, 636, U, Q, Q, Q),
    Split(645, 646, U, Q, Q, U),
    Split(655, 657, U, Q, Q, U),
    Split(659, 660, U, Q, Q, U),
    Split(673, 673, U, Q, Q, Q),
};

// Known without a text or an action in every column.
constexpr std::pair<int16_t, int16_t> kQuiet[] = {
    {0, 1},     {3, 5},     {11, 11},   {27, 28},   {34, 34},   {54, 57},   {86, 87},   {95, 95},
    {97, 98},   {103, 105}, {107, 107}, {110, 110}, {112, 118}, {120, 125}, {130, 130}, {132, 135},
    {137, 137}, {139, 139}, {141, 141}, {143, 143}, {145, 145}, {149, 149}, {152, 153}, {156, 160},
    {165, 167}, {169, 171}, {181, 181}, {184, 184}, {186, 186}, {191, 191}, {197, 201}, {203, 236},
    {238, 240}, {254, 259}, {261, 270}, {282, 282}, {286, 286}, {289, 296}, {298, 298}, {300, 302},
    {313, 314}, {316, 316}, {318, 323}, {328, 328}, {330, 330}, {333, 334}, {336, 337}, {341, 353},
    {355, 355}, {357, 357}, {360, 362}, {373, 375}, {377, 377}, {379, 379}, {381, 390}, {393, 394},
    {396, 399}, {401, 405}, {407, 419}, {421, 423}, {425, 427}, {429, 430}, {436, 438}, {440, 440},
    {442, 448}, {450, 450}, {454, 454}, {461, 461}, {463, 464}, {472, 473}, {476, 476}, {491, 496},
    {571, 571}, {577, 577}, {580, 581}, {584, 584}, {605, 608}, {611, 611}, {648, 649}, {670, 670},
};

// The cells begin as unlisted, not as 0, since 0 means quiet: an id left out of both lists, such
// as 35, must stop the handling instead of passing as known.
struct Columns {
    int16_t cell[4] = {U, U, U, U};
};

using Table = std::array<Columns, kLastStatus + 1>;

Table BuildTable() {
    Table table{};
    // The range {3, 5} sets all four columns of 3, 4 and 5 to quiet. Indexing here is unchecked,
    // so no range or row may end beyond kLastStatus.
    for (const auto& [first, last] : kQuiet)
        for (int id = first; id <= last; ++id)
            table[size_t(id)].cell[0] = table[size_t(id)].cell[1] = table[size_t(id)].cell[2] =
                table[size_t(id)].cell[3] = Q;
    // Rows come second and overwrite whole entries, so an id put in both lists takes its row. With
    // the loops swapped a quiet range would wipe out its messages.
    for (const Row& row : kRows)
        for (int id = row.first; id <= row.last; ++id)
            table[size_t(id)] = {{row.onPlain, row.onTimed, row.offPlain, row.offTimed}};
    return table;
}

} // namespace

int StatusChangeEntry(int statusId, bool on, StatusForm form) {
    // The id comes from a packet as a signed 16-bit number, so negative and too large values are
    // turned away before they become an index.
    if (statusId < 0 || statusId > kLastStatus)
        return kStatusUnlisted;
    // Built on the first valid call and constant afterwards, so later calls cost one array access.
    static const Table table = BuildTable();
    // The end adds 2 and the timed form adds 1: plain start 0, timed start 1, plain end 2, timed
    // end 3.
    const size_t column = (on ? 0 : 2) + (form == StatusForm::kTimed ? 1 : 0);
    return table[size_t(statusId)].cell[column];
}
