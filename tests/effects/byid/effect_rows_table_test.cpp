// The row tables against a separate reading of what every id 0 to 1006 does, written out one id
// a line: its kind (invalid, a row of the older table, an inline body, a row of the middle or
// upper range, or none), the things its row touches, and the routines it names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "effects/byid/effect_dispatch.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/row_actions.h"

namespace {

using effect_dispatch::RowKind;
using effect_rows::ActionRow;
using effect_rows::Op;

// Sets drop repeats and keep their members sorted, so the text made from them does not depend on
// the order or number of a row's actions.
struct Seen {
    std::set<char> touches;
    std::set<std::string> routines;
};

// Gives each op the letter of what it touches, and several ops share one. The default of 0 means
// that nothing is noted, so a new op stays out of the comparison until it is listed here.
char Letter(Op op) {
    switch (op) {
    case Op::Sound:
    case Op::SoundListener:
    case Op::SoundFalling:
        return 'S';
    case Op::Shake:
        return 'K';
    case Op::Flag:
    case Op::OrFlag:
    case Op::Companion:
        return 'F';
    case Op::Tint:
    case Op::TintLine:
    case Op::TintPulse:
    case Op::TintRandom:
    case Op::BlinkNoFlag:
        return 'T';
    case Op::Spin:
        return 'P';
    case Op::Str:
    case Op::StrResult:
        return 'A';
    case Op::OwnerMsg:
        return 'M';
    case Op::HalluCopy:
        return 'C';
    case Op::MotionSet:
    case Op::MotionIf:
        return 'O';
    default:
        return 0;
    }
}

void Collect(const ActionRow& row, Seen& seen, int depth = 0) {
    for (const effect_rows::Action& a : row.actions) {
        // A blink touches both the flags and the tint, which Letter can't express with its single
        // character, so it is handled before.
        if (a.op == Op::Blink) {
            seen.touches.insert('F');
            seen.touches.insert('T');
        } else if (a.op == Op::Call) {
            // Relies on the routine pointer being set, which the test of the table ranges checks
            // for each row.
            seen.routines.insert(a.routine->name);
        } else if (a.op == Op::CallOwnRoutine) {
            // The prefix keeps these apart from named routines: a call of behaviour 1 is noted as
            // own:1.
            seen.routines.insert("own:" + std::to_string(a.v[0]));
        } else if (a.op == Op::AsRow && depth == 0) {
            // The other row's touches and routines are added to this one's. Only one level is
            // followed: at depth 1 an AsRow reaches Letter, gives 0 and is dropped, so two rows
            // naming each other can't recurse without end.
            const ActionRow* other = effect_rows::FindActionRow(a.v[0]);
            ASSERT_NE(other, nullptr);
            Collect(*other, seen, 1);
        } else if (char c = Letter(a.op)) {
            seen.touches.insert(c);
        }
    }
}

std::string Joined(const std::set<char>& s) {
    // Letters come out in alphabetical order, so F and T always read FT; an empty set is written
    // as a dash.
    return s.empty() ? "-" : std::string(s.begin(), s.end());
}
std::string Joined(const std::set<std::string>& s) {
    std::string out;
    for (const std::string& x : s)
        out += (out.empty() ? "" : ",") + x;
    return out.empty() ? "-" : out;
}

// What the built tables say of an id, in the form of the file's lines.
std::string Describe(int id) {
    // The middle range is cut out of the ids below kUpperFirst, because its ids are described by
    // action rows alone.
    const bool lower = id < effect_dispatch::kUpperFirst &&
                       (id < effect_dispatch::kMiddleFirst || id > effect_dispatch::kMiddleLast);
    std::string kind;
    Seen seen;
    if (lower) {
        const effect_dispatch::IdBehaviour* row = effect_dispatch::FindRow(id);
        if (!row)
            return std::to_string(id) + "\tinvalid";
        // Of the older table, only inline bodies and StrStep rows from id 136 on are described in
        // detail. The others are just marked lower.
        const bool body =
            row->kind == RowKind::Inline || (row->kind == RowKind::StrStep && id >= 136);
        if (!body)
            return std::to_string(id) + "\tlower";
        kind = "inline";
        // This touch comes from the kind of the older row, so it is added here and doesn't need an
        // action.
        if (row->kind == RowKind::StrStep)
            seen.touches.insert('A');
    } else {
        kind = "row";
    }
    const ActionRow* row = effect_rows::FindActionRow(id);
    // A middle or upper id without a row is none. An inline body may lack one too, and then only
    // what was noted above is printed.
    if (!lower && !row)
        return std::to_string(id) + "\tnone";
    if (row)
        Collect(*row, seen);
    return std::to_string(id) + "\t" + kind + "\t" + Joined(seen.touches) + "\t" +
           Joined(seen.routines);
}

TEST(EffectRowsTableTest, EveryIdMatchesTheLinesWrittenOut) {
    const char* root = std::getenv("GC_TEST_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") +
                     "/tests/effects/byid/data/effect_row_features.tsv");
    ASSERT_TRUE(in.good());
    std::string line;
    int id = 0;
    while (std::getline(in, line)) {
        // Line and id advance together, so the first line is id 0. EXPECT lets the loop go on and
        // report each id that differs.
        EXPECT_EQ(Describe(id), line);
        ++id;
    }
    // Ids count from 0, so there is one line more than the last id. A file that is cut short fails
    // here.
    EXPECT_EQ(id, effect_dispatch::kLastBehaviourId + 1);
}

TEST(EffectRowsTableTest, TablesAreInIdOrderAndInTheirRanges) {
    using Table = const ActionRow* (*)(size_t&);
    const struct {
        Table table;
        int first, last;
    } tables[] = {
        {&effect_rows::InlineRows, 0, effect_dispatch::kUpperFirst - 1},
        {&effect_rows::MiddleRangeRows, effect_dispatch::kMiddleFirst,
         effect_dispatch::kMiddleLast},
        {&effect_rows::CastAndStatusRows, effect_dispatch::kUpperFirst, 599},
        {&effect_rows::OwnerMessageRows, 600, 699},
        {&effect_rows::IconAndCounterRows, 700, 799},
        {&effect_rows::RingAndBubbleRows, 800, 899},
        {&effect_rows::SphereAndCopyRows, 900, effect_dispatch::kLastBehaviourId},
    };
    for (const auto& t : tables) {
        size_t count = 0;
        const ActionRow* rows = t.table(count);
        // An empty table would pass the loop below without checking anything.
        ASSERT_GT(count, 0u);
        for (size_t i = 0; i < count; ++i) {
            EXPECT_GE(rows[i].id, t.first);
            EXPECT_LE(rows[i].id, t.last);
            // Compares addresses, not contents, so an id listed twice fails: the lookup can return
            // only one of the two entries.
            EXPECT_EQ(effect_rows::FindActionRow(rows[i].id), &rows[i]);
            for (const effect_rows::Action& a : rows[i].actions) {
                if (a.op == Op::Call) {
                    EXPECT_NE(a.routine, nullptr) << rows[i].id;
                }
            }
        }
    }
}

TEST(EffectRowsTableTest, IdsOutsideTheTablesHaveNoRow) {
    // Negative ids and ids past the last one must give null; 1007 is the first beyond the end.
    for (int id : {-1, -500, 1007, 1500, 60000})
        EXPECT_EQ(effect_rows::FindActionRow(id), nullptr);
}

TEST(EffectRowsTableTest, RoutineEntriesAreFoundByName) {
    size_t count = 0;
    effect_rows::RoutineEntry* const* all = effect_rows::AllRoutines(count);
    // A lower bound and not the exact number, so adding a routine does not break the test.
    ASSERT_GT(count, 100u);
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(effect_rows::FindRoutineEntry(all[i]->name), all[i]);
    EXPECT_EQ(effect_rows::FindRoutineEntry("NoSuchRoutine"), nullptr);
    // A null name is a valid question and gives null, like an unknown name.
    EXPECT_EQ(effect_rows::FindRoutineEntry(nullptr), nullptr);
}

} // namespace
