/*
 * Fills the session's table from job id to job name and answers lookups in it. The build gives
 * each slot a default name, then lays the other sources over it in turn: the fixed runs, the rows
 * of the current service type, the script's names, and last the homunculus and mercenary names. A
 * later source wins where ids overlap, so the order matters. The same build also resets the four
 * tables of skill use levels. Lookups only read the result.
 */
#include "session/game_session.h"

#include "app/lua_host.h"
#include "common/client_locale.h"
#include "platform/code_page_convert.h"

namespace {

// Names for consecutive ids: the first name belongs to first, the next to first + 1. With first =
// 23 and three names, the run covers 23, 24 and 25.
struct JobRun {
    int first;
    std::initializer_list<const char*> names;
};

// Position decides the id, so a name added or removed inside a run shifts the ones after it; that
// is why a name is repeated where several ids share it. Ids between runs, such as 22 and 4053,
// keep the default.
const JobRun kPlayerJobs[] = {
    {0, {"Novice", "Swordman", "Magician",   "Archer", "Acolyte",  "Merchant", "Thief",    "Knight",
         "Priest", "Wizard",   "Blacksmith", "Hunter", "Assassin", "Knight",   "Crusader", "Monk",
         "Sage",   "Rogue",    "Alchemist",  "Bard",   "Dancer",   "Crusader"}},
    {23, {"Super Novice", "Gunslinger", "Ninja"}},
    {4001, {"Novice High",   "Swordman High", "Magician High",  "Archer High", "Acolyte High",
            "Merchant High", "Thief High",    "Lord Knight",    "High Priest", "High Wizard",
            "Whitesmith",    "Sniper",        "Assassin Cross", "Lord Knight", "Paladin",
            "Champion",      "Professor",     "Stalker",        "Creator",     "Clown",
            "Gypsy",         "Paladin"}},
    {4023, {"Baby",          "Baby Swordman", "Baby Magician",   "Baby Archer",
            "Baby Acolyte",  "Baby Merchant", "Baby Thief",      "Baby Knight",
            "Baby Priest",   "Baby Wizard",   "Baby Blacksmith", "Baby Hunter",
            "Baby Assassin", "Baby Knight",   "Baby Crusader",   "Baby Monk",
            "Baby Sage",     "Baby Rogue",    "Baby Alchemist",  "Baby Bard",
            "Baby Dancer",   "Baby Crusader", "Super Baby",      "TaeKwon Boy"}},
    {4047,
     {"Star Gladiator", "Star Gladiator", "Soul Linker", "Munak", "Death Knight",
      "Dark Collector"}},
    {4054, {"Rune Knight",   "Warlock",      "Ranger",   "Arch Bishop", "Mechanic", "Glt. Cross",
            "Rune Knight",   "Warlock",      "Ranger",   "Arch Bishop", "Mechanic", "Glt. Cross",
            "Royal Guard",   "Sorcerer",     "Minstrel", "Wanderer",    "Sura",     "Genetic",
            "Shadow Chaser", "Royal Guard",  "Sorcerer", "Minstrel",    "Wanderer", "Sura",
            "Genetic",       "Shadow Chaser"}},
    {4080,
     {"Rune Knight", "Rune Knight", "Royal Guard", "Royal Guard", "Ranger", "Ranger", "Mechanic",
      "Mechanic", "Rune Knight", "Rune Knight", "Rune Knight", "Rune Knight", "Rune Knight",
      "Rune Knight", "Rune Knight", "Rune Knight"}},
    {4096,
     {"Baby Rune", "Baby Warlock", "Baby Ranger", "Baby Bishop", "Baby Mechanic", "Baby Cross",
      "Baby Guard", "Baby Sorcerer", "Baby Minstrel", "Baby Wanderer", "Baby Sura", "Baby Genetic",
      "Baby Chaser", "Baby Rune", "Baby Guard", "Ranger", "Baby Mechanic"}},
    {4190, {"Super Novice", "Super Baby"}},
    {4211, {"Kagerou", "Oboro"}},
};

// Rows that differ by service type.
struct JobVariant {
    int serviceType;
    int job;
    const char* name;
};

// Applied after kPlayerJobs, so these replace its names: id 2 reads "Mage" for service type 1 and
// stays "Magician" for the others.
const JobVariant kVariants[] = {
    {1, 2, "Mage"},
    {1, 4001, "High Novice"},
    {1, 4002, "High Swordman"},
    {1, 4003, "High Mage"},
    {1, 4004, "High Archer"},
    {1, 4005, "High Acolyte"},
    {1, 4006, "High Merchant"},
    {1, 4007, "High Thief"},
    {1, 4011, "Mastersmith"},
    {1, 4017, "Scholar"},
    {1, 4019, "Biochemist"},
    {1, 4020, "Minstrel"},
    {1, 4047, "Taekwon Master"},
    {1, 4048, "Taekwon Master"},
    {2, 4018, "Chaser"},
    {6, 14, "Defender"},
    {6, 21, "Defender"},
    {6, 4037, "Baby Defender"},
    {6, 4044, "Baby Defender"},
    {7, 4011, "Mastersmith"},
    {7, 4017, "Scholar"},
    {7, 4019, "Biochemist"},
    {7, 4020, "Minstrel"},
};

// The script names these ranges, in this order.
const int kScriptRanges[][2] = {{45, 125}, {400, 999}, {1001, 3998}};

// Sixteen names, for ids 6001 to 6016; the mercenary groups follow directly at 6017.
const JobRun kHomunculi = {6001,
                           {"LIF", "AMISTR", "FILIR", "VANILMIRTH", "LIF2", "AMISTR2", "FILIR2",
                            "VANILMIRTH2", "LIF_H", "AMISTR_H", "FILIR_H", "VANILMIRTH_H", "LIF_H2",
                            "AMISTR_H2", "FILIR_H2", "VANILMIRTH_H2"}};
const JobRun kNamedMercenaries = {
    6048, {"MER_EIRA", "MER_BAYERI", "MER_SERA", "MER_DIETER", "MER_ELEANOR"}};

// Mercenaries of the first 30 ids share one folder-qualified name per group of ten.
const char* const kMercenaryGroups[] = {"여\\활용병", "남\\창용병", "남\\검용병"};

// Indexes without a bounds check, so the table must already be sized past the last id of the run.
void Store(std::vector<std::string>& table, const JobRun& run) {
    int id = run.first;
    for (const char* name : run.names)
        table[size_t(id++)] = name;
}

} // namespace

void CGameSession::BuildJobNameTableEnglish() {
    // Sizes the table and wipes names from an earlier build. The writes below are unchecked, so
    // kJobNameCount has to be above 6052, the highest id stored.
    m_jobNames.assign(kJobNameCount, "Deraze");
    for (const JobRun& run : kPlayerJobs)
        Store(m_jobNames, run);
    for (const JobVariant& v : kVariants)
        if (v.serviceType == g_serviceType)
            m_jobNames[size_t(v.job)] = v.name;
    for (const auto& range : kScriptRanges) {
        for (int id = range[0]; id <= range[1]; ++id) {
            // Starts at null for each id, so a failed call or a missing name leaves the slot as it
            // was.
            const char* name = nullptr;
            if (LuaCall(m_luaHost, DataScript::ReqJobName, "d>s", id, &name) && name)
                m_jobNames[size_t(id)] = name;
        }
    }
    Store(m_jobNames, kHomunculi);
    // Covers ids 6017 to 6046: group 2 with i = 9 gives 6017 + 20 + 9 = 6046. Id 6047 keeps the
    // default, as the named mercenaries begin at 6048.
    for (int group = 0; group < 3; ++group)
        for (int i = 0; i < 10; ++i)
            m_jobNames[size_t(6017 + group * 10 + i)] =
                CodePageLiteral(kMercenaryGroups[group], 949);
    Store(m_jobNames, kNamedMercenaries);

    // Each build zeroes these levels, so running it again drops whatever was stored in them.
    m_skillUseLevels.assign(kSkillUseLevelCount, 0);
    m_guildSkillUseLevels.assign(kGuildSkillUseLevelCount, 0);
    m_homunSkillUseLevels.assign(kHomunSkillUseLevelCount, 0);
    m_merceSkillUseLevels.assign(kMerceSkillUseLevelCount, 0);
}

// Ids outside the table read as the table's default.
std::string CGameSession::GetJobName(int jobId) const {
    // A table that is still empty takes this path too.
    if (jobId < 0 || size_t(jobId) >= m_jobNames.size())
        return "Deraze";
    return m_jobNames[size_t(jobId)];
}
