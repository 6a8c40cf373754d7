/*
 * Answers questions about skill ids from two sources. Names, SP amounts and the level-use flag
 * come from the data scripts through the session's Lua host, each with a fallback for a failed
 * call. The two fixed id sets are tables in memory, searched by InRanges.
 */
#include "session/skill_info.h"

#include <algorithm>
#include <iterator>

#include "app/lua_host.h"
#include "session/game_session.h"

namespace {

// Ranges of skill ids, both ends included, sorted.
struct IdRange {
    int first, last;
};

// InRanges searches by halving, so a new range must go in at its sorted place and must not overlap
// its neighbours.
const IdRange kShiftTargetSkills[] = {
    {4, 4},       {28, 29},     {34, 35},     {53, 54},     {66, 68},     {71, 73},
    {108, 108},   {138, 139},   {231, 231},   {234, 237},   {255, 256},   {262, 262},
    {280, 283},   {361, 361},   {445, 458},   {460, 465},   {479, 479},   {494, 494},
    {564, 564},   {572, 575},   {577, 577},   {593, 593},   {621, 622},   {626, 626},
    {636, 637},   {641, 643},   {645, 646},   {688, 691},   {694, 694},   {1015, 1015},
    {2001, 2001}, {2012, 2012}, {2026, 2026}, {2041, 2043}, {2050, 2053}, {2275, 2275},
    {2287, 2287}, {2322, 2322}, {2341, 2341}, {2345, 2345}, {2347, 2348}, {2383, 2383},
    {2421, 2421}, {2425, 2425}, {2451, 2451}, {2482, 2482}, {2515, 2515}, {2537, 2537},
    {3025, 3027}, {3031, 3034}, {8021, 8021}, {8226, 8231}, {8238, 8240},
};

const IdRange kNoDefaultEffectSkills[] = {
    {11, 21},   {27, 27},   {29, 30},     {32, 33},     {77, 77},     {86, 86},
    {340, 340}, {690, 690}, {2008, 2008}, {2533, 2534}, {2536, 2536},
};

// Finds the first range that starts after id; the range before it is the one that can hold id. In
// the shift table, 29 and 30 both stop at {34, 35} and step back to {28, 29}, where 29 passes and
// 30 fails. An id below the first range yields begin(), which has no range before it.
template <size_t N> bool InRanges(const IdRange (&ranges)[N], int id) {
    auto it = std::upper_bound(std::begin(ranges), std::end(ranges), id,
                               [](int v, const IdRange& r) { return v < r.first; });
    return it != std::begin(ranges) && id <= std::prev(it)->last;
}

// The fallback also covers a call that succeeds but leaves the text null. The caller receives its
// own copy as a std::string.
std::string ScriptText(DataScript function, int skillId, const char* fallback) {
    const char* text = nullptr;
    if (!LuaCall(g_session.m_luaHost, function, "d>s", skillId, &text) || !text)
        return fallback;
    return text;
}

} // namespace

std::string SkillInfo::GetIdName() const {
    return GetSkillIdName(m_skillId);
}

std::string SkillInfo::GetName() const {
    return GetSkillName(m_skillId);
}

int SkillInfo::GetLevelUseSpAmount(int level) const {
    int amount = level;
    if (!LuaCall(g_session.m_luaHost, DataScript::GetLevelUseSpAmount, "dd>d", m_skillId, level,
                 &amount))
        return level;
    return amount;
}

std::string GetSkillIdName(int skillId) {
    return ScriptText(DataScript::GetSkillIdName, skillId, "Zero Skill");
}

std::string GetSkillName(int skillId) {
    return ScriptText(DataScript::GetSkillName, skillId, "Unknown-Skill");
}

bool IsLevelUseSkill(int skillId) {
    unsigned char answer = 0;
    // A failed call counts as no.
    return LuaCall(g_session.m_luaHost, DataScript::IsLevelUseSkill, "d>b", skillId, &answer) &&
           answer;
}

bool IsShiftTargetSkill(int skillId) {
    return InRanges(kShiftTargetSkills, skillId);
}

bool UsesDefaultSkillEffect(int skillId) {
    return !InRanges(kNoDefaultEffectSkills, skillId);
}
