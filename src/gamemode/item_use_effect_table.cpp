/*
 * Turns an item id into the sound, the main effect and up to two extra effects shown when the item
 * is used. The lookup scans two constant tables in turn: a matching row fills the whole answer,
 * then a matching range replaces the effect number alone. An id found in neither table keeps the
 * empty defaults of the result. Nothing is stored between calls, so new items need only new table
 * entries.
 */
#include "gamemode/item_use_effect_table.h"

#include <iterator>

namespace {

// Items first..last; with `step` 1 the effect counts up with the item id from `effect`.
struct ItemUseRow {
    // Both ends belong to the range; a row for one item has them equal.
    int first;
    int last;
    const char* sound;
    int effect;
    // With 0 the whole range shares one effect: items 12122 to 12124 all give 491.
    int step;
    // Empty braces in a row set both to 0. Item 684 starts 261 besides its main effect 220, while
    // 12218 has no main effect and starts just 375 and 440.
    int atOnce[2];
};

// The result carries these as bare pointers. They point at string literals, which live as long as
// the program, so nobody has to copy or free them.
constexpr const char* kHeal = "_heal_effect.wav";
constexpr const char* kBlessing = "effect\\EF_Blessing.wav";
constexpr const char* kMapae = "effect\\mapae.wav";
constexpr const char* kFast = "effect\\fast.wav";
constexpr const char* kPokjuk = "effect\\itempokjuk.wav";
constexpr const char* kVo2 = "effect\\vo2effect.wav";
constexpr const char* kWraith = "wraith_die.wav";
constexpr const char* kOrc = "ork_warrior_breath.wav";
constexpr const char* kHermit = "evil_cloud_hermit_attack.wav";
constexpr const char* kStorm = "effect\\storm.wav";
constexpr const char* kPokjukJap = "effect\\pokjuk_jap.wav";

// One item a row unless a range; in the order of the item groups.
constexpr ItemUseRow kItemUseRows[] = {
    {501, 501, nullptr, 204, 0, {}},      {507, 507, nullptr, 204, 0, {}},
    {545, 545, nullptr, 204, 0, {}},      {569, 569, nullptr, 204, 0, {}},
    {578, 578, nullptr, 204, 0, {}},      {598, 598, nullptr, 204, 0, {}},
    {14601, 14601, nullptr, 204, 0, {}},  {502, 502, nullptr, 205, 0, {}},
    {579, 579, nullptr, 205, 0, {}},      {599, 599, nullptr, 205, 0, {}},
    {12574, 12574, nullptr, 205, 0, {}},  {503, 503, nullptr, 206, 0, {}},
    {508, 508, nullptr, 206, 0, {}},      {546, 546, nullptr, 206, 0, {}},
    {11500, 11500, nullptr, 206, 0, {}},  {504, 504, nullptr, 207, 0, {}},
    {509, 509, nullptr, 207, 0, {}},      {547, 547, nullptr, 207, 0, {}},
    {555, 557, nullptr, 207, 0, {}},      {11501, 11501, nullptr, 207, 0, {}},
    {11503, 11503, nullptr, 207, 0, {}},  {11548, 11548, nullptr, 207, 0, {}},
    {505, 505, nullptr, 208, 0, {}},      {510, 510, nullptr, 208, 0, {}},
    {11502, 11502, nullptr, 208, 0, {}},  {11504, 11504, nullptr, 208, 0, {}},
    {11549, 11549, nullptr, 208, 0, {}},  {506, 506, nullptr, 209, 0, {}},
    {511, 511, nullptr, 209, 0, {}},      {512, 513, nullptr, 210, 0, {}},
    {515, 516, nullptr, 210, 0, {}},      {531, 532, nullptr, 210, 0, {}},
    {534, 535, nullptr, 210, 0, {}},      {548, 550, nullptr, 210, 0, {}},
    {574, 574, nullptr, 210, 0, {}},      {582, 582, nullptr, 210, 0, {}},
    {682, 682, nullptr, 210, 0, {}},      {12342, 12342, nullptr, 210, 0, {}},
    {12344, 12344, nullptr, 210, 0, {}},  {514, 514, nullptr, 211, 0, {}},
    {533, 533, nullptr, 211, 0, {}},      {568, 568, nullptr, 211, 0, {}},
    {607, 607, nullptr, 211, 0, {}},      {680, 680, nullptr, 211, 0, {}},
    {683, 683, nullptr, 211, 0, {}},      {12333, 12333, nullptr, 211, 0, {}},
    {12343, 12343, nullptr, 211, 0, {}},  {12345, 12345, nullptr, 211, 0, {}},
    {12353, 12353, nullptr, 211, 0, {}},  {517, 521, nullptr, 7, 0, {}},
    {526, 526, nullptr, 7, 0, {}},        {528, 530, nullptr, 7, 0, {}},
    {536, 544, nullptr, 7, 0, {}},        {551, 553, nullptr, 7, 0, {}},
    {562, 567, nullptr, 7, 0, {}},        {570, 572, nullptr, 7, 0, {}},
    {575, 577, nullptr, 7, 0, {}},        {580, 581, nullptr, 7, 0, {}},
    {583, 586, nullptr, 7, 0, {}},        {663, 663, nullptr, 7, 0, {}},
    {11547, 11547, nullptr, 7, 0, {}},    {522, 522, kHeal, 0, 0, {}},
    {523, 523, kBlessing, 0, 0, {}},      {554, 554, kHeal, 491, 0, {}},
    {12122, 12124, kHeal, 491, 0, {}},    {12195, 12198, kHeal, 491, 0, {}},
    {12238, 12239, kHeal, 491, 0, {}},    {559, 560, nullptr, 363, 0, {}},
    {11701, 11701, nullptr, 363, 0, {}},  {558, 558, nullptr, 364, 0, {}},
    {561, 561, nullptr, 364, 0, {}},      {12237, 12237, nullptr, 364, 0, {}},
    {573, 573, nullptr, 509, 0, {}},      {596, 597, nullptr, 509, 0, {}},
    {12234, 12234, nullptr, 509, 0, {}},  {645, 645, nullptr, 218, 0, {}},
    {14509, 14509, nullptr, 218, 0, {}},  {656, 656, nullptr, 219, 0, {}},
    {14510, 14510, nullptr, 219, 0, {}},  {657, 657, nullptr, 220, 0, {}},
    {14511, 14511, nullptr, 220, 0, {}},  {662, 662, kMapae, 507, 0, {}},
    {12262, 12262, kMapae, 507, 0, {}},   {684, 684, nullptr, 220, 0, {261, 0}},
    {685, 685, nullptr, 492, 0, {}},      {12016, 12016, kFast, 519, 0, {}},
    {12017, 12017, nullptr, 38, 0, {}},   {12018, 12018, kPokjuk, 508, 0, {}},
    {12023, 12023, kVo2, 545, 0, {}},     {12027, 12027, kWraith, 0, 0, {}},
    {12028, 12033, nullptr, 576, 1, {}},  {12034, 12034, kOrc, 0, 0, {}},
    {12118, 12118, kHermit, 603, 0, {}},  {12119, 12119, kHermit, 51, 0, {}},
    {12120, 12120, kHermit, 147, 0, {}},  {12121, 12121, kHermit, 52, 0, {}},
    {12131, 12131, nullptr, 612, 0, {}},  {12218, 12218, nullptr, 0, 0, {375, 440}},
    {12250, 12250, nullptr, 593, 0, {}},  {12251, 12251, nullptr, 596, 0, {}},
    {12252, 12252, nullptr, 594, 0, {}},  {12253, 12253, nullptr, 597, 0, {}},
    {12254, 12254, nullptr, 598, 0, {}},  {12255, 12255, nullptr, 595, 0, {}},
    {12310, 12311, nullptr, 699, 0, {}},  {12315, 12315, nullptr, 338, 0, {}},
    {12316, 12316, nullptr, 705, 0, {}},  {12318, 12318, nullptr, 707, 0, {}},
    {12317, 12317, kStorm, 706, 0, {}},   {12326, 12326, kPokjukJap, 709, 0, {}},
    {12696, 12696, kPokjuk, 987, 0, {}},  {12697, 12697, kPokjuk, 988, 0, {}},
    {12788, 12788, kPokjuk, 1006, 0, {}}, {12928, 12928, nullptr, 86, 0, {}},
    {14546, 14550, nullptr, 682, 1, {}},
};

// Item ranges whose effect id they set, after the rows.
struct ItemEffectRange {
    // Inclusive at both ends, like a row, but with no sound field: a range cannot change the
    // sound.
    int first;
    int last;
    int effect;
};

// Each effect from 593 to 598 has two runs of five ids and one single id. The single ids do not
// rise with the effect (12203 gives 596, 12204 gives 594), so the number cannot be computed from
// the id.
constexpr ItemEffectRange kItemEffectRanges[] = {
    {12041, 12045, 593}, {12071, 12075, 593}, {12202, 12202, 593}, {12046, 12050, 594},
    {12076, 12080, 594}, {12204, 12204, 594}, {12051, 12055, 595}, {12081, 12085, 595},
    {12207, 12207, 595}, {12056, 12060, 596}, {12086, 12090, 596}, {12203, 12203, 596},
    {12061, 12065, 597}, {12091, 12095, 597}, {12205, 12205, 597}, {12066, 12070, 598},
    {12096, 12100, 598}, {12206, 12206, 598},
};

} // namespace

// Both tables are searched from the front because neither is sorted by item id; a binary search
// would miss entries. An id outside the tables, negative ones included, simply matches nothing.
ItemUseEffect FindItemUseEffect(int itemId) {
    ItemUseEffect found;
    for (const ItemUseRow& row : kItemUseRows) {
        if (itemId < row.first || itemId > row.last)
            continue;
        found.sound = row.sound;
        // Item 12030 lies in the row 12028 to 12033 with effect 576 and step 1, which gives 576 +
        // 1 * (12030 - 12028) = 578. With step 0 the offset drops out.
        found.effect = row.effect + row.step * (itemId - row.first);
        found.atOnce[0] = row.atOnce[0];
        found.atOnce[1] = row.atOnce[1];
        // The first matching row wins. The rows do not overlap now, so their order is free; an
        // overlapping row added later would make it count.
        break;
    }
    // Runs whether or not a row matched. No id stands in both tables at present, so a range
    // usually fills an otherwise empty result: 12063 falls in 12061 to 12065 and gives 597 with no
    // sound.
    for (const ItemEffectRange& range : kItemEffectRanges)
        if (itemId >= range.first && itemId <= range.last) {
            // Sound and extra effects from a row would stay as they are; only the number is
            // replaced.
            found.effect = range.effect;
            break;
        }
    return found;
}
