/*
 * Turns two groups of session values into tagged byte blocks and reads such blocks back into the
 * session. SessionRows and StatusRows each build a table that pairs a tag with the address of a
 * session member, and both directions use it: WriteRows copies values out through the addresses,
 * while FieldsOf turns the same rows into reader fields that store into them. A value added to a
 * table is therefore written and restored together. The rows own nothing, so the session has to
 * outlive them and the fields made from them.
 */
#include "replay/character_state_blocks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "replay/tagged_block_reader.h"
#include "session/game_session.h"
#include "session/tagged_block.h"

namespace {

// Each start tag has its end tag one above it (1001 and 2001, written by WriteRows), so no value
// may take those numbers.
enum : uint16_t {
    kSessionStart = 1000,
    kStatusStart = 2000,
};

// One stored field: its tag, where the session keeps it and how many bytes it has there, and
// how many bytes the block gives it. A text field names its text instead: stored 0 writes it
// whole, another width pads or cuts it to that width.
struct ValueRow {
    uint16_t tag;
    void* value;
    size_t width;
    size_t stored;
    std::string* text = nullptr;
};

// The width comes from the member's own type, so a changed type changes how the value is fetched
// from memory, but not the stored width, which stays 4 unless the row says otherwise.
template <typename T> ValueRow Row(uint16_t tag, T& value, size_t stored = 4) {
    static_assert(sizeof(T) <= 4, "values are at most 32 bits");
    return {tag, &value, sizeof value, stored};
}
ValueRow TextRow(uint16_t tag, std::string& text, size_t stored = 0) {
    return {tag, nullptr, 0, stored, &text};
}

// The derived value of a status parameter from 41 on.
int& Derived(CGameSession& s, int param) { return s.m_derivedValues[param - 41]; }

// Gives neighbouring array elements consecutive tags: the six stats from 1024 take 1024 to 1029,
// and the next run starts at 1030. A larger count would run into the tags that follow.
void AddRun(std::vector<ValueRow>& rows, uint16_t firstTag, int* values, int count) {
    for (int i = 0; i < count; ++i)
        rows.push_back(Row(uint16_t(firstTag + i), values[i]));
}

// The look of the character whose equipment was last shown, as its packet gives it.
void AddViewedLook(std::vector<ValueRow>& rows, ViewedLook& v) {
    const ValueRow look[] = {Row(1072, v.job), Row(1073, v.head)};
    rows.insert(rows.end(), std::begin(look), std::end(look));
    AddRun(rows, 1074, v.lookValues, 4);
    const ValueRow rest[] = {Row(1078, v.headPalette), Row(1079, v.bodyPalette), Row(1080, v.sex),
                             TextRow(1081, v.name, 24)};
    rows.insert(rows.end(), std::begin(rest), std::end(rest));
}

// The character values in their tag order. Tags this session keeps nothing for are not written.
std::vector<ValueRow> SessionRows(CGameSession& s) {
    std::vector<ValueRow> rows = {
        Row(1010, s.m_accountId),
        Row(1011, s.m_charId),
        Row(1014, s.m_job),
        Row(1015, s.m_baseExp),
        Row(1016, s.m_baseLevel),
        Row(1017, s.m_statusPoints),
        Row(1018, s.m_baseExpLimit),
        Row(1019, s.m_jobLevel),
        Row(1020, s.m_skillPoints),
        Row(1021, s.m_guildSkillPoints),
        Row(1022, s.m_homunSkillPoint),
        Row(1023, s.m_merceSkillPoint),
    };
    AddRun(rows, 1024, s.m_stats, 6);
    AddRun(rows, 1030, s.m_statRaiseCosts, 6);
    // The position in this list picks the tag and the entry picks the parameter: the first, 53, is
    // m_derivedValues[12] under tag 1036, the second, 41, is m_derivedValues[0] under 1037.
    // Reordering the list would change the meaning of blocks already stored.
    const int derived[] = {53, 41, 47, 54, 45, 46, 42, 43, 44, 48, 49, 50, 52, 51};
    for (int i = 0; i < 14; ++i)
        rows.push_back(Row(uint16_t(1036 + i), Derived(s, derived[i])));
    const ValueRow own[] = {
        Row(1051, s.m_money),          Row(1052, s.m_ownMoveSpeed),   Row(1053, s.m_manner),
        Row(1054, s.m_jobExpLimit),    Row(1055, s.m_jobExp),         Row(1056, s.m_param3),
        Row(1060, s.m_ownHead),        Row(1061, s.m_ownWeapon),      Row(1062, s.m_ownAccessory),
        Row(1063, s.m_ownAccessory2),  Row(1064, s.m_ownAccessory3),  Row(1065, s.m_ownShield),
        Row(1066, s.m_ownHeadPalette), Row(1067, s.m_ownBodyPalette), Row(1068, s.m_ownBodyState),
        Row(1069, s.m_ownHealthState), Row(1070, s.m_ownStateFlags),  Row(1071, s.m_ownRobe),
    };
    rows.insert(rows.end(), std::begin(own), std::end(own));
    AddViewedLook(rows, s.m_viewedLook);
    const ValueRow rest[] = {
        Row(1082, s.m_ownTeam, 1),
        Row(1083, s.m_teamScoreA),
        Row(1084, s.m_teamScoreB),
        Row(1085, s.m_chatFont, 1),
    };
    rows.insert(rows.end(), std::begin(rest), std::end(rest));
    AddRun(rows, 1086, s.m_cartValues, 4);
    const ValueRow last[] = {
        Row(1090, s.m_shopSlotCount),    Row(1091, s.m_buyingStoreSlotCount),
        Row(1094, s.m_partyExpShare),    Row(1095, s.m_partyItemOption1),
        Row(1096, s.m_partyItemOption2), TextRow(1097, s.m_shopTitle),
        Row(1099, s.m_skill336Flag),
    };
    rows.insert(rows.end(), std::begin(last), std::end(last));
    return rows;
}

// The status values: the stat bonuses, the attack range, weight and HP and SP.
std::vector<ValueRow> StatusRows(CGameSession& s) {
    std::vector<ValueRow> rows;
    AddRun(rows, 2010, s.m_statBonuses, 6);
    const ValueRow rest[] = {Row(2016, s.m_playerAttackRange),
                             Row(2017, s.m_weight),
                             Row(2018, s.m_maxWeight),
                             Row(2029, s.m_hp),
                             Row(2030, s.m_maxHp),
                             Row(2031, s.m_sp),
                             Row(2032, s.m_maxSp)};
    rows.insert(rows.end(), std::begin(rest), std::end(rest));
    return rows;
}

// A value as its stored bytes, narrower session values widened with the sign they are kept with.
void AppendValue(std::vector<uint8_t>& out, const ValueRow& row) {
    int32_t value = 0;
    // Widening depends on the member's width: a 16-bit -2 becomes FE FF FF FF, while a single byte
    // 254 is taken as unsigned and becomes FE 00 00 00.
    if (row.width == 4)
        std::memcpy(&value, row.value, 4);
    else if (row.width == 2)
        value = *static_cast<const int16_t*>(row.value);
    else
        value = *static_cast<const uint8_t*>(row.value);
    uint8_t bytes[4];
    // Shifting puts the lowest byte first whatever the machine's byte order. With a stored width
    // of 1 just that first byte goes out; the width must not exceed the four bytes prepared here.
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(uint32_t(value) >> (8 * i));
    AppendTaggedBlock(out, row.tag, bytes, uint32_t(row.stored));
}

void AppendRow(std::vector<uint8_t>& out, const ValueRow& row) {
    if (!row.text) {
        AppendValue(out, row);
        return;
    }
    if (row.stored == 0) {
        AppendTaggedBlock(out, row.tag, row.text->data(), uint32_t(row.text->size()));
        return;
    }
    // Cut first, then pad: with a width of 24 a 30-byte name loses its last 6 bytes and a 5-byte
    // one gains 19 zeros.
    std::string fixed = row.text->substr(0, row.stored);
    fixed.resize(row.stored, '\0');
    AppendTaggedBlock(out, row.tag, fixed.data(), uint32_t(fixed.size()));
}

// Makes the reading counterpart of AppendRow. The lambdas copy the row's pointers and widths
// instead of referring to the row, so they do not depend on the row table still existing when they
// run.
TaggedField FieldOf(const ValueRow& row) {
    if (row.text && row.stored == 0)
        return TextField(row.tag, *row.text);
    if (row.text) {
        std::string* text = row.text;
        const size_t width = row.stored;
        return NestedField(row.tag, [text, width](const uint8_t* d, size_t n) {
            const char* chars = reinterpret_cast<const char*>(d);
            // The text ends at the first zero, or at the fixed width or the end of the data if no
            // zero comes sooner, so the padding does not end up in the string.
            text->assign(chars, strnlen(chars, std::min(n, width)));
        });
    }
    if (row.stored == row.width)
        return ValueField(row.tag, row.value, row.width);
    // Stored in another width than the session keeps it: the stored bytes make the value.
    void* value = row.value;
    const size_t width = row.width, stored = row.stored;
    return NestedField(row.tag, [value, width, stored](const uint8_t* d, size_t n) {
        // Missing high bytes count as zero: a single stored byte FF gives 255 in a 4-byte member,
        // not -1. A member narrower than the stored value takes its low bytes.
        uint32_t v = 0;
        for (size_t i = 0; i < std::min(n, stored); ++i)
            v |= uint32_t(d[i]) << (8 * i);
        uint8_t bytes[4];
        for (int i = 0; i < 4; ++i)
            bytes[i] = uint8_t(v >> (8 * i));
        std::memcpy(value, bytes, width);
    });
}

std::vector<uint8_t> WriteRows(uint16_t startTag, const std::vector<ValueRow>& rows) {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, startTag, nullptr, 0);
    for (const ValueRow& row : rows)
        AppendRow(out, row);
    AppendTaggedBlock(out, uint16_t(startTag + 1), nullptr, 0);
    return out;
}

std::vector<TaggedField> FieldsOf(const std::vector<ValueRow>& rows) {
    std::vector<TaggedField> fields;
    for (const ValueRow& row : rows)
        fields.push_back(FieldOf(row));
    return fields;
}

} // namespace

std::vector<uint8_t> SerializeSessionState(const CGameSession& cs) {
    // The rows need writable addresses because restoring uses the same table; WriteRows only reads
    // through them.
    CGameSession& s = const_cast<CGameSession&>(cs); // read only
    return WriteRows(kSessionStart, SessionRows(s));
}

int RestoreSessionState(CGameSession& s, const std::vector<uint8_t>& block) {
    return ReadTaggedBlock(block, kSessionStart, FieldsOf(SessionRows(s))).result;
}

std::vector<uint8_t> SerializeStatusState(const CGameSession& cs) {
    CGameSession& s = const_cast<CGameSession&>(cs); // read only
    return WriteRows(kStatusStart, StatusRows(s));
}

int RestoreStatusState(CGameSession& s, const std::vector<uint8_t>& block) {
    const TaggedBlockRead read = ReadTaggedBlock(block, kStatusStart, FieldsOf(StatusRows(s)));
    // The fields store straight into the session members, so the windows are told here, once the
    // values are in place.
    if (read.endSeen)
        s.InvalidateStatusWindows();
    return read.result;
}
