/*
 * Turns an effect id into the name of its animation file, written to the caller's buffer. A table
 * sorted by id holds a normal name, for some ids a shorter lite name, and a number range for names
 * that come in variants. ChooseEffectAnimName finds the row by halving, picks the normal or lite
 * name, converts it to the resource code page and, for a numbered row, puts a random number in
 * place of the mark. The table's order is checked when the program is built, since the search
 * depends on it.
 */
#include "effects/byid/effect_names.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "effects/byid/common_frame.h"
#include "platform/code_page_convert.h"

namespace {

// The Korean names in the table are written as UTF-8 and must be converted to this code page
// before use; plain ASCII names come out with the same bytes.
constexpr int kNameCodePage = 949;

// By id, in id order.
constexpr EffectAnimName kNames[] = {
    {10, "Maemor.str", "memor_min.str", 0, 0},
    {13, "SafetyWall.str", nullptr, 0, 0},
    {23, "StoneCurse.str", nullptr, 0, 0},
    {25, "Firewall%d.str", nullptr, 1, 2},
    {29, "Lightning.str", nullptr, 0, 0},
    {30, "ThunderStorm.str", nullptr, 0, 0},
    {40, "Cross.str", nullptr, 0, 0},
    {41, "Angelus.str", "jong_mini.str", 0, 0},
    {49, "FireHit%d.str", nullptr, 1, 3},
    {52, "WindHit%d.str", nullptr, 1, 3},
    {64, "ArrowShot.str", nullptr, 0, 0},
    {65, "Invenom.str", nullptr, 0, 0},
    {66, "Cure.str", "cure_min.str", 0, 0},
    {67, "Provoke.str", nullptr, 0, 0},
    {68, "Mvp.str", nullptr, 0, 0},
    {69, "SkidTrap.str", nullptr, 0, 0},
    {70, "Brandish.str", nullptr, 0, 0},
    {75, "Gloria.str", "gloria_min.str", 0, 0},
    {76, "Magnificat.str", "magnificat_min.str", 0, 0},
    {77, "Resurrection.str", "resurrection_min.str", 0, 0},
    {78, "Recovery.str", nullptr, 0, 0},
    {83, "Sanctuary.str", nullptr, 0, 0},
    {84, "Impositio.str", nullptr, 0, 0},
    {85, "LexAeterna.str", "lexaeterna_min.str", 0, 0},
    {86, "Aspersio.str", nullptr, 0, 0},
    {87, "LexDivina.str", nullptr, 0, 0},
    {88, "Suffragium.str", "suffragium_min.str", 0, 0},
    {89, "StormGust.str", nullptr, 0, 0},
    {90, "Lord.str", nullptr, 0, 0},
    {91, "Benedictio.str", nullptr, 0, 0},
    {92, "Meteor%d.str", nullptr, 1, 3},
    {95, "Quagmire.str", nullptr, 0, 0},
    {96, "FirePillar.str", nullptr, 0, 0},
    {97, "FirePillarBomb.str", nullptr, 0, 0},
    {101, "RepairWeapon.str", nullptr, 0, 0},
    {102, "CrashEarth.str", nullptr, 0, 0},
    {103, "WeaponPerfection.str", "WeaponPerfection_min.str", 0, 0},
    {104, "MaximizePower.str", "maximize_min.str", 0, 0},
    {106, "BlastMine.str", nullptr, 0, 0},
    {107, "Claymore.str", nullptr, 0, 0},
    {108, "Freezing.str", nullptr, 0, 0},
    {109, "Bubble%d.str", nullptr, 1, 4},
    {110, "GasPush.str", nullptr, 0, 0},
    {111, "Spring.str", nullptr, 0, 0},
    {112, "Kyrie.str", "kyrie_min.str", 0, 0},
    {113, "Magnus.str", nullptr, 0, 0},
    {124, "VenomDust.str", nullptr, 0, 0},
    {126, "PoisonReact_1st.str", nullptr, 0, 0},
    {127, "PoisonReact.str", nullptr, 0, 0},
    {129, "VenomSplasher.str", nullptr, 0, 0},
    {130, "TwoHand.str", nullptr, 0, 0},
    {131, "AutoCounter.str", nullptr, 0, 0},
    {133, "Freeze.str", nullptr, 0, 0},
    {134, "Freezed.str", nullptr, 0, 0},
    {135, "IceCrash.str", nullptr, 0, 0},
    {136, "slowp.str", nullptr, 0, 0},
    {139, "SandMan.str", nullptr, 0, 0},
    {141, "Pneuma%d.str", nullptr, 1, 3},
    {143, "SonicBlow.str", nullptr, 0, 0},
    {144, "Brandish2.str", nullptr, 0, 0},
    {145, "ShockWave.str", nullptr, 0, 0},
    {146, "ShockWaveHit.str", nullptr, 0, 0},
    {147, "EarthHit.str", nullptr, 0, 0},
    {148, "Pierce.str", nullptr, 0, 0},
    {149, "Bowling.str", nullptr, 0, 0},
    {150, "SpearStab.str", nullptr, 0, 0},
    {151, "SpearBoomerang.str", nullptr, 0, 0},
    {152, "HolyHit.str", nullptr, 0, 0},
    {153, "Concentration.str", nullptr, 0, 0},
    {154, "bs_RefineSuccess.str", nullptr, 0, 0},
    {155, "bs_RefineFailed.str", nullptr, 0, 0},
    {156, "JobChange.str", nullptr, 0, 0},
    {157, "LevelUP.str", nullptr, 0, 0},
    {158, "JobLvUP.str", nullptr, 0, 0},
    {167, "TamingSuccess.str", nullptr, 0, 0},
    {168, "TamingFailed.str", nullptr, 0, 0},
    {169, "EnergyCoat.str", nullptr, 0, 0},
    {170, "CartRevolution.str", nullptr, 0, 0},
    {181, "MentalBreak.str", nullptr, 0, 0},
    {182, "magical.str", nullptr, 0, 0},
    {183, "sui_explosion.str", nullptr, 0, 0},
    {185, "suicide.str", nullptr, 0, 0},
    {186, "yunta_1.str", nullptr, 0, 0},
    {187, "yunta_2.str", nullptr, 0, 0},
    {188, "yunta_3.str", nullptr, 0, 0},
    {189, "yunta_4.str", nullptr, 0, 0},
    {190, "yunta_5.str", nullptr, 0, 0},
    {191, "homing.str", nullptr, 0, 0},
    {192, "poison.str", nullptr, 0, 0},
    {193, "silence.str", nullptr, 0, 0},
    {194, "stun.str", nullptr, 0, 0},
    {195, "StoneCurse.str", nullptr, 0, 0},
    {197, "sleep.str", nullptr, 0, 0},
    {199, "Pong%d.str", nullptr, 1, 3},
    {204, "빨간포션.str", nullptr, 0, 0},
    {205, "주홍포션.str", nullptr, 0, 0},
    {206, "노란포션.str", nullptr, 0, 0},
    {207, "하얀포션.str", nullptr, 0, 0},
    {208, "파란포션.str", nullptr, 0, 0},
    {209, "초록포션.str", nullptr, 0, 0},
    {210, "fruit.str", nullptr, 0, 0},
    {211, "fruit_.str", nullptr, 0, 0},
    {213, "Deffender.str", nullptr, 0, 0},
    {214, "Keeping.str", nullptr, 0, 0},
    {218, "집중.str", nullptr, 0, 0},
    {219, "각성.str", nullptr, 0, 0},
    {220, "버서크.str", nullptr, 0, 0},
    {234, "spell.str", nullptr, 0, 0},
    {235, "디스펠.str", nullptr, 0, 0},
    {244, "매직로드.str", nullptr, 0, 0},
    {245, "holy_cross.str", nullptr, 0, 0},
    {246, "shield_charge.str", nullptr, 0, 0},
    {248, "providence.str", nullptr, 0, 0},
    {250, "TwoHand.str", nullptr, 0, 0},
    {251, "devotion.str", nullptr, 0, 0},
    {255, "enc_fire.str", nullptr, 0, 0},
    {256, "enc_ice.str", nullptr, 0, 0},
    {257, "enc_wind.str", nullptr, 0, 0},
    {258, "enc_earth.str", nullptr, 0, 0},
    {268, "steal_coin.str", nullptr, 0, 0},
    {269, "strip_weapon.str", nullptr, 0, 0},
    {270, "strip_shield.str", nullptr, 0, 0},
    {271, "strip_armor.str", nullptr, 0, 0},
    {272, "strip_helm.str", nullptr, 0, 0},
    {273, "연환.str", nullptr, 0, 0},
    {305, "p_success.str", nullptr, 0, 0},
    {306, "p_failed.str", nullptr, 0, 0},
    {311, "loud.str", nullptr, 0, 0},
    {315, "SafetyWall.str", nullptr, 0, 0},
    {337, "JobLvUP.str", nullptr, 0, 0},
    {369, "TwoHand.str", nullptr, 0, 0},
    {371, "angel.str", nullptr, 0, 0},
    {372, "devil.str", nullptr, 0, 0},
    {390, "melt.str", nullptr, 0, 0},
    {391, "cart.str", nullptr, 0, 0},
    {392, "sword.str", nullptr, 0, 0},
    {406, "소울번.str", nullptr, 0, 0},
    {407, "사람효과.str", nullptr, 0, 0},
    {440, "asum.str", nullptr, 0, 0},
    {491, "찹쌀떡.str", nullptr, 0, 0},
    {492, "ramadan.str", nullptr, 0, 0},
    {507, "mapae.str", nullptr, 0, 0},
    {508, "itempokjuk.str", nullptr, 0, 0},
    {565, "moonlight_1.str", nullptr, 0, 0},
    {566, "moonlight_2.str", nullptr, 0, 0},
    {567, "moonlight_3.str", nullptr, 0, 0},
    {568, "h_levelup.str", nullptr, 0, 0},
    {569, "defense.str", nullptr, 0, 0},
    {593, "food_str.str", nullptr, 0, 0},
    {594, "food_int.str", nullptr, 0, 0},
    {595, "food_vit.str", nullptr, 0, 0},
    {596, "food_agi.str", nullptr, 0, 0},
    {597, "food_dex.str", nullptr, 0, 0},
    {598, "food_luk.str", nullptr, 0, 0},
    {603, "FireHit%d.str", nullptr, 1, 3},
    {608, "cook_suc.str", nullptr, 0, 0},
    {609, "cook_fail.str", nullptr, 0, 0},
    {612, "itempokjuk.str", nullptr, 0, 0},
    {635, "fire dragon.str", nullptr, 0, 0},
    {636, "icy.str", nullptr, 0, 0},
    {646, "트랙킹.str", nullptr, 0, 0},
    {649, "불스아이.str", nullptr, 0, 0},
    {668, "dfear.str", nullptr, 0, 0},
    {669, "wideb.str", nullptr, 0, 0},
    {670, "dfear.str", nullptr, 0, 0},
    {677, "cwound.str", nullptr, 0, 0},
    {699, "flower_leaf.str", nullptr, 0, 0},
    {704, "mobile_ef02.str", nullptr, 0, 0},
    {705, "mobile_ef01.str", nullptr, 0, 0},
    {706, "mobile_ef03.str", nullptr, 0, 0},
    {708, "storm_min.str", nullptr, 0, 0},
    {709, "pokjuk_jap.str", nullptr, 0, 0},
    {717, "Angelus.str", "jong_mini.str", 0, 0},
    {721, "ado.str", nullptr, 0, 0},
    {722, "이그니션브레이크.str", nullptr, 0, 0},
    {727, "crimson_r.str", nullptr, 0, 0},
    {728, "hell_in.str", nullptr, 0, 0},
    {731, "dragon_h.str", nullptr, 0, 0},
    {734, "chainlight.str", nullptr, 0, 0},
    {745, "aimed.str", nullptr, 0, 0},
    {746, "arrowstorm.str", nullptr, 0, 0},
    {747, "laulamus.str", nullptr, 0, 0},
    {748, "lauagnus.str", nullptr, 0, 0},
    {749, "mil_shield.str", nullptr, 0, 0},
    {750, "Concentration.str", nullptr, 0, 0},
    {756, "버서크.str", nullptr, 0, 0},
    {795, "powerswing.str", nullptr, 0, 0},
    {813, "enervation.str", nullptr, 0, 0},
    {814, "groomy.str", nullptr, 0, 0},
    {815, "ignorance.str", nullptr, 0, 0},
    {816, "laziness.str", nullptr, 0, 0},
    {817, "unlucky.str", nullptr, 0, 0},
    {818, "weakness.str", nullptr, 0, 0},
    {920, "Firewall_per.str", nullptr, 0, 0},
    {926, "hunter_shockwave_blue.str", nullptr, 0, 0},
    {959, "poison_mist.str", nullptr, 0, 0},
    {960, "eraser_cutter.str", nullptr, 0, 0},
    {964, "lava_slide.str", nullptr, 0, 0},
    {965, "sonic_claw.str", nullptr, 0, 0},
    {966, "tinder.str", nullptr, 0, 0},
    {967, "mid_frenzy.str", nullptr, 0, 0},
    {975, "vash00.str", nullptr, 0, 0},
    {987, "mhx2011.str", nullptr, 0, 0},
    {988, "mhx2011_2.str", nullptr, 0, 0},
    {1006, "100.str", nullptr, 0, 0},
};

// Run only by the static_assert below.
constexpr bool NamesInOrder() {
    // Comparing neighbours is enough to prove the whole table ascending. Using >= also rejects a
    // repeated id, of which the search would only ever find the first row.
    for (size_t i = 1; i < sizeof kNames / sizeof kNames[0]; ++i)
        if (kNames[i - 1].id >= kNames[i].id)
            return false;
    return true;
}
// A new row in the wrong place stops the build: one for id 24 put after id 25 makes the function
// return false.
static_assert(NamesInOrder(), "names are looked up by halving: keep them in id order");

} // namespace

// Returns a pointer into the constant table, so there is nothing to free and it stays valid for
// the whole run. Null means the id has no animation name here.
const EffectAnimName* FindEffectAnimName(int effectId) {
    const EffectAnimName* end = std::end(kNames);
    const EffectAnimName* it =
        std::lower_bound(std::begin(kNames), end, effectId,
                         [](const EffectAnimName& row, int id) { return row.id < id; });
    // The end test must come first, because an id above 1006 yields end, which must not be read.
    // An id in a gap stops at the next row: 11 lands on 13, the ids differ, and the result is
    // null.
    return it != end && it->id == effectId ? it : nullptr;
}

// Numbered rows draw from the shared random generator on each call, so two calls for the same id
// can give different names; a caller that needs one steady name should call once and keep the
// result. The lite choice comes from the argument and is not read from the session here.
void ChooseEffectAnimName(int effectId, bool lite, char* out, size_t size) {
    // With no buffer or no room even for the terminator, nothing is written.
    if (!out || size == 0)
        return;
    // Written before the look-up, so an id without a row leaves an empty string and not the
    // buffer's earlier contents. Callers can test for that to learn that no name was found.
    out[0] = '\0';
    const EffectAnimName* row = FindEffectAnimName(effectId);
    if (!row)
        return;
    // Lite mode falls back to the normal name when a row has no lite one: id 10 gives
    // memor_min.str, while id 13 gives SafetyWall.str in both modes.
    const char* name = lite && row->liteName ? row->liteName : row->name;
    // Converted before the mark is looked for, so the byte offsets below refer to the converted
    // text. In this code page the second byte of a character is never a percent sign, so the
    // search cannot match inside a Korean character.
    const char* bytes = CodePageLiteral(name, kNameCodePage);
    // A row with 0, 0 has no number. The first test catches any real range, even one starting at
    // 0; the second catches a single fixed number such as 3, 3.
    if (row->last > row->first || row->first > 0) {
        // Both ends count, hence the + 1. Bubble has 1 to 4: the span is 4, R(4) gives 0 to 3, and
        // the number comes out as 1 to 4. If last were below first, the span would be 0 or less, R
        // would return 0, and first would be used.
        const int span = row->last - row->first + 1;
        const int number = row->first + effect_frame::R(span);
        // The number goes where the name holds its mark; the name is never a format.
        const char* mark = std::strstr(bytes, "%d");
        // For Firewall%d.str the mark is at offset 8, so head is 8. Without a mark head covers the
        // whole name and the number would follow it. The casts are needed because the precision
        // argument below must be an int.
        const int head = mark ? int(mark - bytes) : int(std::strlen(bytes));
        // Joins the part before the mark, the number and the rest; mark + 2 steps over the two
        // bytes of the mark. Firewall%d.str with 2 becomes Firewall2.str. The buffer needs room
        // for the full name and its terminator: snprintf cuts whatever does not fit and still ends
        // the string.
        std::snprintf(out, size, "%.*s%d%s", head, bytes, number, mark ? mark + 2 : "");
    } else {
        // The name goes in as an argument, so a percent sign in it would be copied as plain text.
        // No random draw is made on this branch.
        std::snprintf(out, size, "%s", bytes);
    }
}
