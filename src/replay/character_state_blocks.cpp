#include "replay/character_state_blocks.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "replay/tagged_block_reader.h"
#include "session/game_session.h"
#include "session/tagged_block.h"

namespace {

enum : uint16_t {
    kSessionStart = 1000,
    kShopTitleField = 1097,
    kStatusStart = 2000,
};

// One stored value: its tag, where the session keeps it and how many bytes it has there.
struct ValueRow {
    uint16_t tag;
    void* value;
    size_t width;
};

template <typename T> ValueRow Row(uint16_t tag, T& value) {
    static_assert(sizeof(T) <= 4, "values are at most 32 bits");
    return {tag, &value, sizeof value};
}

// The derived value of a status parameter from 41 on.
int& Derived(CGameSession& s, int param) { return s.m_derivedValues[param - 41]; }

// The character values in their tag order. Tags this session keeps nothing for are not written.
std::vector<ValueRow> SessionRows(CGameSession& s) {
    std::vector<ValueRow> rows = {
        Row(1010, s.m_accountId),     Row(1011, s.m_charId),        Row(1014, s.m_job),
        Row(1015, s.m_baseExp),       Row(1016, s.m_baseLevel),     Row(1017, s.m_statusPoints),
        Row(1018, s.m_baseExpLimit),  Row(1019, s.m_jobLevel),      Row(1020, s.m_skillPoints),
    };
    for (int i = 0; i < 6; ++i)
        rows.push_back(Row(uint16_t(1024 + i), s.m_stats[i]));
    for (int i = 0; i < 6; ++i)
        rows.push_back(Row(uint16_t(1030 + i), s.m_statRaiseCosts[i]));
    const int derived[] = {53, 41, 47, 54, 45, 46, 42, 43, 44, 48, 49, 50, 52, 51};
    for (int i = 0; i < 14; ++i)
        rows.push_back(Row(uint16_t(1036 + i), Derived(s, derived[i])));
    const ValueRow rest[] = {
        Row(1051, s.m_money),         Row(1052, s.m_ownMoveSpeed),  Row(1053, s.m_manner),
        Row(1054, s.m_jobExpLimit),   Row(1055, s.m_jobExp),        Row(1056, s.m_param3),
        Row(1060, s.m_ownHead),       Row(1061, s.m_ownWeapon),     Row(1062, s.m_ownAccessory),
        Row(1063, s.m_ownAccessory2), Row(1064, s.m_ownAccessory3), Row(1065, s.m_ownShield),
        Row(1066, s.m_ownHeadPalette), Row(1067, s.m_ownBodyPalette), Row(1068, s.m_ownBodyState),
        Row(1069, s.m_ownHealthState), Row(1070, s.m_ownStateFlags), Row(1071, s.m_ownRobe),
        Row(1094, s.m_partyExpShare), Row(1095, s.m_partyItemOption1),
        Row(1096, s.m_partyItemOption2),
    };
    rows.insert(rows.end(), std::begin(rest), std::end(rest));
    return rows;
}

// The status values: the stat bonuses, weight and HP and SP.
std::vector<ValueRow> StatusRows(CGameSession& s) {
    std::vector<ValueRow> rows;
    for (int i = 0; i < 6; ++i)
        rows.push_back(Row(uint16_t(2010 + i), s.m_statBonuses[i]));
    const ValueRow rest[] = {Row(2017, s.m_weight), Row(2018, s.m_maxWeight), Row(2029, s.m_hp),
                             Row(2030, s.m_maxHp),  Row(2031, s.m_sp),        Row(2032, s.m_maxSp)};
    rows.insert(rows.end(), std::begin(rest), std::end(rest));
    return rows;
}

// A value as 32 bits, narrower ones widened with their sign as the session keeps them.
void AppendValue(std::vector<uint8_t>& out, const ValueRow& row) {
    int32_t value = 0;
    if (row.width == 4)
        std::memcpy(&value, row.value, 4);
    else if (row.width == 2)
        value = *static_cast<const int16_t*>(row.value);
    else
        value = *static_cast<const uint8_t*>(row.value);
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(uint32_t(value) >> (8 * i));
    AppendTaggedBlock(out, row.tag, bytes, 4);
}

std::vector<TaggedField> FieldsOf(const std::vector<ValueRow>& rows) {
    std::vector<TaggedField> fields;
    for (const ValueRow& row : rows)
        fields.push_back(ValueField(row.tag, row.value, row.width));
    return fields;
}

} // namespace

std::vector<uint8_t> SerializeSessionState(const CGameSession& cs) {
    CGameSession& s = const_cast<CGameSession&>(cs); // read only
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kSessionStart, nullptr, 0);
    for (const ValueRow& row : SessionRows(s))
        AppendValue(out, row);
    AppendTaggedBlock(out, kShopTitleField, s.m_shopTitle.data(), uint32_t(s.m_shopTitle.size()));
    AppendTaggedBlock(out, kSessionStart + 1, nullptr, 0);
    return out;
}

int RestoreSessionState(CGameSession& s, const std::vector<uint8_t>& block) {
    std::vector<TaggedField> fields = FieldsOf(SessionRows(s));
    fields.push_back(TextField(kShopTitleField, s.m_shopTitle));
    return ReadTaggedBlock(block, kSessionStart, fields).result;
}

std::vector<uint8_t> SerializeStatusState(const CGameSession& cs) {
    CGameSession& s = const_cast<CGameSession&>(cs); // read only
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kStatusStart, nullptr, 0);
    for (const ValueRow& row : StatusRows(s))
        AppendValue(out, row);
    AppendTaggedBlock(out, kStatusStart + 1, nullptr, 0);
    return out;
}

int RestoreStatusState(CGameSession& s, const std::vector<uint8_t>& block) {
    const TaggedBlockRead read = ReadTaggedBlock(block, kStatusStart, FieldsOf(StatusRows(s)));
    if (read.endSeen)
        s.InvalidateStatusWindows();
    return read.result;
}
