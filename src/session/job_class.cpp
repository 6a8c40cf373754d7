/*
 * Answers questions about jobs, weapons and shields from fixed tables, and about the session's
 * companions, party and statuses from live state. An item id is first turned into a small type by
 * scanning id ranges, and that type is then tested against the class set of the job's row. The
 * three row tables are built on the first call that needs them and do not change afterwards. What
 * an absent row means is decided by the caller: class 1 for weapons, a refusal for shields and the
 * second motion. The session methods scan lists or compare ids, and a separate helper picks the
 * frame of one action file that goes with a frame of another.
 */
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "common/first_row_index.h"
#include "files/action.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "session/session_events.h"
#include "session/status_timers.h"

namespace {

// Both ends are included, so a single value is written with lo equal to hi.
struct Range {
    int lo, hi;
};

// The spans may come in any order and may overlap; an empty list matches nothing.
bool InRanges(std::initializer_list<Range> ranges, int v) {
    for (const Range& r : ranges)
        if (v >= r.lo && v <= r.hi)
            return true;
    return false;
}

// A set of classes 0..63; "every" also takes values outside that span.
struct ClassSet {
    // Bit n stands for class n.
    uint64_t bits = 0;
    // Answers for values that have no bit, such as the -1 GetWeaponType gives for an id it does
    // not know.
    bool every = false;
    // The range test comes before the shift because shifting a 64-bit value by a negative count or
    // by 64 and more is undefined.
    bool Has(int c) const { return (c >= 0 && c < 64) ? ((bits >> c) & 1) != 0 : every; }
};

// The spans must stay within 0..63, as each class is shifted into its bit without a check. {1, 2}
// and {6, 6} set bits 1, 2 and 6, giving 0x46. Values outside the span are refused by the result,
// since "every" stays false.
constexpr ClassSet Classes(std::initializer_list<Range> ranges) {
    ClassSet s;
    for (const Range& r : ranges)
        for (int c = r.lo; c <= r.hi; ++c)
            s.bits |= uint64_t(1) << c;
    return s;
}

// The class left out must itself be in 0..63. With 11 left out, Has(11) is false while Has(10),
// Has(64) and Has(-1) are true.
ClassSet EveryClassBut(int c) {
    ClassSet s{~uint64_t(0), true};
    s.bits &= ~(uint64_t(1) << c);
    return s;
}

// Takes -1 as well, so a job with this set accepts even a weapon whose type is not known.
const ClassSet kEveryClass{~uint64_t(0), true};

// Jobs and the classes they take; by sex where a row gives two sets.
struct JobRow {
    // Inclusive spans of job numbers; they need not be sorted.
    std::vector<Range> jobs;
    // The set for both sexes, or for any sex other than 1 when bySex is set.
    ClassSet classes;
    // Read only when bySex is set and the sex is 1.
    ClassSet classesSex1;
    bool bySex = false;
};

// Each job's first row is found by one look-up: the rows are asked of every actor that strikes
// or moves, and most jobs (the monsters') are in none of them.
using JobTable = FirstRowTable<JobRow>;

// Tells the look-up table which jobs a row covers, handing on each span with both ends included.
constexpr auto kJobRanges = [](const JobRow& row, auto add) {
    for (const Range& r : row.jobs)
        add(r.lo, r.hi);
};

// The one set is stored in both places, so classesSex1 holds a usable set here too.
JobRow Row(std::vector<Range> jobs, ClassSet classes) {
    return JobRow{std::move(jobs), classes, classes, false};
}
// The order of the sets matters: the first serves as the default, the second only for sex 1.
JobRow RowBySex(std::vector<Range> jobs, ClassSet sex0, ClassSet sex1) {
    return JobRow{std::move(jobs), sex0, sex1, true};
}

// Weapon classes by job. Listing a job replaces the fallback of CanJobHoldWeapon instead of adding
// to it: job 4 has classes 8, 10 and 23 and so is refused class 1, which a job without a row would
// get.
const JobTable& WeaponRows() {
    static const std::vector<JobRow> rows = {
        Row({{0, 0}, {23, 23}, {4001, 4001}, {4023, 4023}, {4045, 4045}, {4190, 4191}},
            Classes({{1, 2}, {6, 6}, {8, 8}, {10, 10}, {23, 23}})),
        Row({{1, 1},
             {7, 7},
             {13, 13},
             {4002, 4002},
             {4008, 4008},
             {4014, 4014},
             {4024, 4024},
             {4030, 4030},
             {4036, 4036},
             {4054, 4054},
             {4060, 4060},
             {4080, 4081},
             {4088, 4096},
             {4109, 4109}},
            Classes({{1, 9}})),
        Row({{2, 2},
             {9, 9},
             {4003, 4003},
             {4010, 4010},
             {4025, 4025},
             {4032, 4032},
             {4049, 4049},
             {4055, 4055},
             {4061, 4061},
             {4097, 4097}},
            Classes({{1, 1}, {10, 10}, {23, 23}})),
        Row({{3, 3},
             {11, 11},
             {4004, 4004},
             {4012, 4012},
             {4026, 4026},
             {4034, 4034},
             {4056, 4056},
             {4062, 4062},
             {4084, 4085},
             {4098, 4098},
             {4111, 4111}},
            Classes({{1, 1}, {11, 11}})),
        Row({{4, 4}, {4005, 4005}, {4027, 4027}}, Classes({{8, 8}, {10, 10}, {23, 23}})),
        Row({{5, 5},
             {10, 10},
             {4006, 4006},
             {4011, 4011},
             {4028, 4028},
             {4033, 4033},
             {4058, 4058},
             {4064, 4064},
             {4086, 4087},
             {4100, 4100},
             {4112, 4112}},
            Classes({{1, 2}, {6, 8}})),
        Row({{6, 6},
             {17, 17},
             {4007, 4007},
             {4018, 4018},
             {4029, 4029},
             {4040, 4040},
             {4072, 4072},
             {4079, 4079},
             {4108, 4108}},
            Classes({{1, 2}, {11, 11}})),
        Row({{8, 8}, {4009, 4009}, {4031, 4031}, {4057, 4057}, {4063, 4063}, {4099, 4099}},
            Classes({{8, 8}, {10, 10}, {15, 15}, {23, 23}})),
        Row({{12, 12}, {4013, 4013}, {4035, 4035}, {4059, 4059}, {4065, 4065}, {4101, 4101}},
            Classes({{1, 2}, {6, 6}, {16, 16}, {25, 30}})),
        Row({{14, 14},
             {21, 21},
             {4015, 4015},
             {4022, 4022},
             {4037, 4037},
             {4044, 4044},
             {4066, 4066},
             {4073, 4073},
             {4082, 4083},
             {4102, 4102},
             {4110, 4110}},
            Classes({{1, 8}})),
        Row({{15, 15}, {4016, 4016}, {4038, 4038}, {4070, 4070}, {4077, 4077}, {4106, 4106}},
            Classes({{8, 8}, {10, 10}, {12, 12}, {23, 23}})),
        Row({{16, 16}, {4017, 4017}, {4039, 4039}, {4067, 4067}, {4074, 4074}, {4103, 4103}},
            Classes({{1, 2}, {10, 10}, {15, 15}, {23, 23}})),
        Row({{18, 18}, {4019, 4019}, {4041, 4041}, {4071, 4071}, {4078, 4078}, {4107, 4107}},
            Classes({{1, 2}, {6, 8}, {10, 10}, {23, 23}})),
        Row({{19, 19}, {4020, 4020}, {4042, 4042}, {4068, 4068}, {4075, 4075}, {4104, 4104}},
            Classes({{1, 1}, {11, 11}, {13, 13}})),
        Row({{24, 24}}, Classes({{17, 21}})),
        Row({{25, 25}}, Classes({{22, 22}})),
        Row({{4047, 4048}}, Classes({{15, 15}})),
        Row({{4050, 4052}}, kEveryClass),
    };
    // The rows are a static declared before the table, so they exist when it is built and outlive
    // it at exit.
    static const JobTable table(rows, kJobRanges);
    return table;
}

// Weapon classes that make a job strike with its second attack motion. The classes here are those
// of GetWeaponType and GetDualWeaponType, and a job without a row keeps the first motion whatever
// it holds.
const JobTable& SecondMotionRows() {
    static const std::vector<JobRow> rows = {
        RowBySex({{0, 0}, {23, 23}, {4001, 4001}, {4023, 4023}, {4045, 4045}, {4190, 4191}},
                 Classes({{1, 1}}), Classes({{2, 3}, {6, 10}, {23, 23}})),
        Row({{2, 2}, {5, 5}, {4003, 4003}, {4006, 4006}, {4025, 4025}, {4028, 4028}},
            Classes({{1, 1}})),
        Row({{1, 1},       {7, 7},       {13, 14},     {21, 21},     {4002, 4002},
             {4008, 4008}, {4014, 4015}, {4022, 4022}, {4024, 4024}, {4030, 4030},
             {4036, 4037}, {4044, 4044}, {4054, 4054}, {4060, 4060}, {4066, 4066},
             {4073, 4073}, {4080, 4083}, {4088, 4096}, {4102, 4102}, {4109, 4110}},
            Classes({{4, 5}})),
        Row({{3, 3}, {4004, 4004}, {4026, 4026}}, EveryClassBut(11)),
        Row({{6, 6},       {11, 11},     {17, 17},     {19, 20},     {4007, 4007}, {4012, 4012},
             {4018, 4018}, {4020, 4021}, {4029, 4029}, {4034, 4034}, {4040, 4040}, {4042, 4043},
             {4056, 4056}, {4062, 4062}, {4068, 4069}, {4072, 4072}, {4075, 4076}, {4079, 4079},
             {4084, 4085}, {4098, 4098}, {4104, 4105}, {4108, 4108}, {4111, 4111}},
            Classes({{11, 11}})),
        Row({{8, 8}, {4009, 4009}, {4031, 4031}, {4057, 4057}, {4063, 4063}, {4099, 4099}},
            Classes({{15, 15}})),
        RowBySex({{9, 9},
                  {4010, 4010},
                  {4032, 4032},
                  {4055, 4055},
                  {4061, 4061},
                  {4097, 4097},
                  {4049, 4049}},
                 Classes({{10, 10}, {23, 23}}), Classes({{1, 1}})),
        Row({{10, 10},
             {18, 18},
             {4011, 4011},
             {4019, 4019},
             {4033, 4033},
             {4041, 4041},
             {4058, 4058},
             {4064, 4064},
             {4071, 4071},
             {4078, 4078},
             {4086, 4087},
             {4100, 4100},
             {4107, 4107},
             {4112, 4112}},
            Classes({{2, 2}, {6, 8}})),
        Row({{12, 12}, {4013, 4013}, {4035, 4035}, {4059, 4059}, {4065, 4065}, {4101, 4101}},
            Classes({{16, 16}, {25, 30}})),
        Row({{15, 15}, {4016, 4016}, {4038, 4038}, {4070, 4070}, {4077, 4077}, {4106, 4106}},
            Classes({{0, 0}, {12, 12}})),
        Row({{16, 16}, {4017, 4017}, {4039, 4039}, {4067, 4067}, {4074, 4074}, {4103, 4103}},
            Classes({{5, 5}, {10, 10}, {15, 15}, {23, 23}})),
        Row({{24, 24}}, Classes({{18, 21}})),
        Row({{25, 25}}, Classes({{22, 22}})),
    };
    static const JobTable table(rows, kJobRanges);
    return table;
}

// Shield types by job, in three grades: types 1 to 4, 1 to 2, or 1 alone. No row contains 0, the
// type of an id that is not a known shield, so such an id is refused for all jobs.
const JobTable& ShieldRows() {
    static const std::vector<JobRow> rows = {
        Row({{1, 1},
             {7, 7},
             {14, 14},
             {4002, 4002},
             {4008, 4008},
             {4015, 4015},
             {4024, 4024},
             {4030, 4030},
             {4037, 4037},
             {4054, 4054},
             {4060, 4060},
             {4066, 4066},
             {4073, 4073},
             {4096, 4096},
             {4102, 4102}},
            Classes({{1, 4}})),
        Row({{4, 6},       {8, 8},       {10, 10},     {12, 12},     {17, 18},     {4005, 4007},
             {4009, 4009}, {4011, 4011}, {4013, 4013}, {4018, 4019}, {4027, 4029}, {4031, 4031},
             {4033, 4033}, {4035, 4035}, {4040, 4041}, {4057, 4059}, {4063, 4065}, {4071, 4072},
             {4078, 4079}, {4099, 4101}, {4107, 4108}},
            Classes({{1, 2}})),
        Row({{0, 0},       {2, 3},       {9, 9},       {11, 11},     {16, 16},     {19, 20},
             {23, 23},     {4001, 4001}, {4003, 4004}, {4010, 4010}, {4012, 4012}, {4017, 4017},
             {4020, 4021}, {4023, 4023}, {4025, 4026}, {4032, 4032}, {4034, 4034}, {4039, 4039},
             {4042, 4043}, {4045, 4045}, {4055, 4056}, {4061, 4062}, {4067, 4069}, {4074, 4076},
             {4097, 4098}, {4103, 4105}, {4190, 4191}},
            Classes({{1, 1}})),
    };
    static const JobTable table(rows, kJobRanges);
    return table;
}

// An inclusive span of item ids and the type they share; the shield table uses it as well.
struct WeaponRange {
    int lo, hi, type;
};
// The spans do not overlap, so their order does not affect the result. Id 0, an empty hand, has
// its own entry with type 0, which keeps it apart from an id in a gap, such as 1750, that gets -1.
// Types 1, 2 and 6 are also spelled out as id spans in the one-hand sword, dagger and axe tests
// below, so a new span for one of them has to go in both places.
const WeaponRange kWeaponRanges[] = {
    {0, 0, 0},          {1100, 1149, 2},    {1150, 1199, 3},    {1200, 1249, 1},
    {1250, 1299, 16},   {1300, 1349, 6},    {1350, 1399, 7},    {1400, 1449, 4},
    {1450, 1471, 5},    {1472, 1473, 10},   {1474, 1499, 5},    {1500, 1549, 8},
    {1550, 1599, 15},   {1600, 1699, 10},   {1700, 1749, 11},   {1800, 1899, 12},
    {1900, 1949, 13},   {1950, 1999, 14},   {2000, 2099, 23},   {13000, 13099, 1},
    {13100, 13149, 17}, {13150, 13199, 18}, {13300, 13399, 22}, {13400, 13499, 2},
    {16000, 16099, 8},  {18100, 18499, 11}, {21000, 21999, 3},
};

// Grouped by type and not by id, which a linear scan allows but a binary search would not. Ids in
// the gaps, such as 2109, have no type.
const WeaponRange kShieldRanges[] = {
    {2101, 2102, 1}, {2112, 2112, 1}, {2116, 2120, 1}, {2146, 2146, 1}, {2153, 2153, 1},
    {2103, 2104, 2}, {2114, 2114, 2}, {2124, 2124, 2}, {2132, 2132, 2}, {2134, 2136, 2},
    {2147, 2147, 2}, {2105, 2106, 3}, {2113, 2113, 3}, {2145, 2145, 3}, {2148, 2148, 3},
    {2107, 2108, 4}, {2110, 2111, 4}, {2115, 2115, 4}, {2122, 2123, 4}, {2125, 2125, 4},
    {2128, 2128, 4}, {2130, 2130, 4}, {2133, 2133, 4}, {2137, 2137, 4}, {2140, 2140, 4},
};

// The first span holding the id wins. The caller chooses the answer for no match, because 0 is a
// real type for weapons but means no shield type for shields.
template <size_t N> int TypeOf(const WeaponRange (&ranges)[N], int id, int none) {
    for (const WeaponRange& r : ranges)
        if (id >= r.lo && id <= r.hi)
            return r.type;
    return none;
}

// Job and the job whose body its alternate look uses, sorted by job.
const int kAlternateBodies[][2] = {
    {0, 4124},    {1, 4116},    {2, 4130},    {3, 4122},    {4, 4126},    {5, 4119},
    {6, 4141},    {7, 4199},    {8, 4156},    {9, 4134},    {10, 4138},   {11, 4154},
    {12, 4145},   {14, 4203},   {15, 4125},   {16, 4131},   {17, 4142},   {18, 4137},
    {19, 4149},   {20, 4147},   {23, 4128},   {24, 4115},   {25, 4114},   {4001, 4183},
    {4002, 4184}, {4003, 4185}, {4004, 4186}, {4005, 4187}, {4006, 4188}, {4007, 4189},
    {4008, 4200}, {4009, 4157}, {4010, 4136}, {4011, 4118}, {4012, 4150}, {4013, 4146},
    {4015, 4204}, {4016, 4139}, {4017, 4135}, {4018, 4144}, {4019, 4121}, {4020, 4153},
    {4021, 4152}, {4023, 4158}, {4024, 4159}, {4025, 4160}, {4026, 4161}, {4027, 4162},
    {4028, 4163}, {4029, 4181}, {4030, 4207}, {4031, 4194}, {4032, 4195}, {4033, 4196},
    {4034, 4164}, {4035, 4165}, {4037, 4210}, {4038, 4166}, {4039, 4167}, {4040, 4168},
    {4041, 4169}, {4042, 4170}, {4043, 4171}, {4045, 4172}, {4046, 4155}, {4047, 4123},
    {4048, 4123}, {4049, 4117}, {4054, 4202}, {4055, 4133}, {4056, 4198}, {4057, 4129},
    {4058, 4197}, {4059, 4140}, {4060, 4202}, {4061, 4133}, {4062, 4198}, {4063, 4129},
    {4064, 4197}, {4065, 4140}, {4066, 4201}, {4067, 4132}, {4068, 4148}, {4069, 4151},
    {4070, 4127}, {4071, 4120}, {4072, 4143}, {4073, 4201}, {4074, 4132}, {4075, 4148},
    {4076, 4151}, {4077, 4127}, {4078, 4120}, {4079, 4143}, {4096, 4209}, {4097, 4173},
    {4098, 4206}, {4099, 4174}, {4100, 4205}, {4101, 4175}, {4102, 4208}, {4103, 4176},
    {4104, 4177}, {4105, 4178}, {4106, 4179}, {4107, 4180}, {4108, 4182}, {4190, 4192},
    {4191, 4193}, {4211, 4213}, {4212, 4214},
};

// Must cover the same ids as type 2 in kWeaponRanges.
bool IsDagger(int id) {
    return InRanges({{1100, 1149}, {13400, 13499}}, id);
}
// Must cover the same ids as type 1 in kWeaponRanges.
bool IsOneHandSword(int id) {
    return InRanges({{1200, 1249}, {13000, 13099}}, id);
}
// Must cover the same ids as type 6 in kWeaponRanges.
bool IsAxe(int id) {
    return id >= 1300 && id <= 1349;
}

// The same jobs as the rows that take the paired classes 25 to 30 in the weapon and second-motion
// tables; a job added here needs those classes there too, or its pairs are turned down.
bool IsDualWieldJob(int job) {
    return InRanges(
        {{12, 12}, {4013, 4013}, {4035, 4035}, {4059, 4059}, {4065, 4065}, {4101, 4101}}, job);
}

} // namespace

// The cast folds the lower bound into one comparison: -1 becomes 4294967295 and fails both tests.
bool IsPcJob(int job) {
    const uint32_t u = uint32_t(job);
    return u <= 27 || (u >= 4001 && u <= 5999);
}
bool IsCharacterJob(int job) {
    return IsPcJob(job);
}
// Holds for the plain job numbers only: job 4054 passes, while 4202, the body its alternate look
// uses, does not.
bool IsThirdJob(int job) {
    return job >= 4054 && job <= 4112;
}
// The two narrower tests below divide this span unevenly: 6017 is in neither of them, and 6048 to
// 6052 are in both.
bool IsHomunculusJob(int job) {
    return job >= 6001 && job <= 6052;
}
bool IsJob6018To6052(int job) {
    return job >= 6018 && job <= 6052;
}
bool IsJob6001To6016Or6048To6052(int job) {
    return InRanges({{6001, 6016}, {6048, 6052}}, job);
}
bool IsJob1285To1287(int job) {
    return job >= 1285 && job <= 1287;
}
// 4128 and 4172 are the alternate bodies of 23 and 4045, so the test holds before and after
// GetAlternateBodyJob.
bool IsSuperNoviceJob(int job) {
    return job == 23 || job == 4045 || job == 4128 || job == 4172;
}
// Takes in 4192 and 4193, the alternate bodies of 4190 and 4191.
bool IsExpandedSuperNoviceJob(int job) {
    return job >= 4190 && job <= 4193;
}
// Takes in 4213 and 4214, the alternate bodies of 4211 and 4212.
bool IsKagerouOboroJob(int job) {
    return job >= 4211 && job <= 4214;
}
bool IsAnySuperNoviceJob(int job) {
    return IsSuperNoviceJob(job) || IsExpandedSuperNoviceJob(job);
}
// Includes the jobs that GetJobSpriteScale draws smaller still, so a true answer does not by
// itself mean a scale of 0.82.
bool IsSmallBodyJob(int job) {
    return InRanges(
        {{4023, 4045}, {4096, 4112}, {4158, 4182}, {4191, 4191}, {4193, 4196}, {4205, 4210}}, job);
}
bool IsNotJob45Or104Or111(int job) {
    return job != 45 && job != 104 && job != 111;
}
bool IsPetEggItem(int id) {
    return id >= 9001 && id <= 9099;
}
bool IsSkill291To303(int skillId) {
    return skillId >= 291 && skillId <= 303;
}
bool IsActionType0Or4(int type) {
    return type == 0 || type == 4;
}

// An id of -1 is refused first, so it cannot match a stored id that is also -1. The companion
// tests below keep the same rule.
bool CGameSession::IsMyHomunculus(int id) const {
    return id != -1 && id == m_homunId;
}
bool CGameSession::IsMyMercenary(int id) const {
    return id != -1 && id == m_merId;
}
bool CGameSession::IsMyPet(int id) const {
    return id != -1 && id == m_petId;
}
bool CGameSession::IsMyCompanionId(int id) const {
    return id != -1 &&
           (id == m_homunId || id == m_merId || id == m_petId || id == m_fourthCompanionId);
}
// An offline entry does not end the search when onlineOnly is set; the scan goes on and a later
// entry with the same account can still match.
bool CGameSession::IsPartyMemberId(uint32_t accountId, int onlineOnly) const {
    for (const MemberInfo& m : m_partyList)
        if (uint32_t(m.m_accountId) == accountId && (!onlineOnly || m.m_offline == 0))
            return true;
    return false;
}
// Id 0 is refused before the comparison, so two zero ids do not count as the same guild.
bool CGameSession::IsOwnGuildId(int id) const {
    return id != 0 && id == session_events::OwnGuildId();
}
int CGameSession::GetMapAttackFlag() const {
    return session_events::MapAttackFlag(1);
}
int CGameSession::GetMapAttackFlag2() const {
    return session_events::MapAttackFlag(2);
}
// Reads the global timer list and not a member of the session, so a status counts for as long as
// its entry stays in that list.
bool CGameSession::HasStatus(int statusId) const {
    for (const StatusTimer& t : g_statusTimers)
        if (t.statusId == statusId)
            return true;
    return false;
}

// Gives 0 for an empty hand and -1 for an id in no span; a caller that wants a real weapon has to
// test for more than 0.
int GetWeaponType(int itemId) {
    return TypeOf(kWeaponRanges, itemId, -1);
}
// Gives 0 for an id in no span, which no row of the shield table accepts.
int GetShieldType(int itemId) {
    return TypeOf(kShieldRanges, itemId, 0);
}

// Takes item ids and gives one class for both hands: 25 to 27 for two of a kind, 28 to 30 for
// mixed pairs, and the single type 1, 2 or 6 where no pair is formed. Ids 1201 and 1101 give 28;
// 1201 with an empty left hand gives 1.
int GetDualWeaponType(int right, int left) {
    if (right == 0) {
        if (left == 0)
            return 0;
        // The tests below branch on the right hand, so a lone left weapon is moved there;
        // otherwise it would fall through to 0.
        right = left;
        left = 0;
    }
    if (IsDagger(right))
        return IsDagger(left) ? 26 : IsAxe(left) ? 30 : 2;
    if (IsOneHandSword(right))
        return IsOneHandSword(left) ? 25 : IsDagger(left) ? 28 : IsAxe(left) ? 29 : 1;
    if (IsAxe(right))
        return IsAxe(left) ? 27 : 6;
    return 0;
}

// Expects a weapon class, not an item id.
bool CanJobHoldWeapon(int job, int weaponClass) {
    const JobRow* row = WeaponRows().Find(job);
    return row ? row->classes.Has(weaponClass) : weaponClass == 1;
}

// The weapon is either a class already, up to 30, or two item ids packed into one int. Packed ids
// are reduced to a class first, and the job's row then decides.
bool UsesSecondAttackMotion(int job, int sex, int weapon) {
    int weaponClass = weapon;
    if (weapon > 30) {
        // The right hand is in the low 16 bits and the left in the high 16. 72156337 is 1101 *
        // 65536 + 1201, which gives low 1201 and high 1101; for job 12 that becomes class 28 and
        // the second motion.
        const int low = weapon & 0xFFFF, high = (weapon >> 16) & 0xFFFF;
        // The left hand can hold something that is no weapon: a shield id such as 2101 has weapon
        // type -1, so only the right hand is counted then.
        if (IsDualWieldJob(job) && GetWeaponType(high) > 0)
            weaponClass = GetDualWeaponType(low, high);
        else
            weaponClass = GetWeaponType(low);
    }
    const JobRow* row = SecondMotionRows().Find(job);
    if (!row)
        return false;
    // Sex matters only in rows made by RowBySex. Job 0 with class 1 uses the second motion for sex
    // 0 but not for sex 1.
    return (row->bySex && sex == 1 ? row->classesSex1 : row->classes).Has(weaponClass);
}

// The weapon must already be a class here, since packed item ids would miss the comparisons with
// 16 and 25 to 30. It has an effect only for the second motion of a dual-wield job.
float GetMotionSpeedFactor(int job, int sex, int weaponClass, int secondMotion) {
    if (!secondMotion) {
        if (job == 5)
            return 5.85f;
        if (job == 6)
            return 5.75f;
        return 6.0f;
    }
    if (sex == 1 && (job == 0 || job == 23 || job == 4045 || job == 4190 || job == 4191))
        return 5.85f;
    if (IsDualWieldJob(job) && (weaponClass == 16 || (weaponClass >= 25 && weaponClass <= 30)))
        return 3.0f;
    return 6.0f;
}

// The argument is a shield type or an item id, told apart by size. Id 2105 becomes type 3, which
// job 1 may hold and job 4 may not. A job without a row holds no shield, unlike the weapon test
// with its fallback.
bool CanJobHoldShield(int job, int shield) {
    if (shield > 2000)
        shield = GetShieldType(shield);
    const JobRow* row = ShieldRows().Find(job);
    return row && row->classes.Has(shield);
}

// A job without an alternate body comes back unchanged. None of the alternate bodies has a row in
// the weapon, second-motion or shield tables, so those need to be asked with the job from before
// this mapping.
int GetAlternateBodyJob(int job) {
    const auto* end = std::end(kAlternateBodies);
    // The binary search relies on the table staying in ascending job order; an entry added out of
    // place could hide itself or others.
    const auto* it = std::lower_bound(std::begin(kAlternateBodies), end, job,
                                      [](const int(&e)[2], int j) { return e[0] < j; });
    // The search stops at the first job not below the one asked for, so the key has to be
    // compared: 13 lands on the entry of 14 and is returned as 13.
    return it != end && (*it)[0] == job ? (*it)[1] : job;
}

float CGameSession::GetJobSpriteScale(int job) const {
    // These jobs are also in IsSmallBodyJob, so they must be tested first or they would get 0.82.
    if (InRanges({{4023, 4029}, {4045, 4045}, {4191, 4191}}, job))
        return 0.75f;
    return IsSmallBodyJob(job) ? 0.82f : 1.0f;
}

// Finds the frame of b to show beside a frame of a when b has a whole number of frames, two or
// more, for each one of a. Otherwise it returns null and leaves outFrame untouched. frameOfA must
// be a valid frame of a, as it is not checked and goes straight into the index.
const ActMotion* SyncActionFrame(const CActRes* a, const CActRes* b, int action, int frameOfA,
                                 uint32_t startTime, int* outFrame) {
    if (!a || !b)
        return nullptr;
    const int countA = a->GetMotionCount(action), countB = b->GetMotionCount(action);
    // The zero tests come first so that the remainder is never taken by a zero count. Equal counts
    // are turned down too.
    if (countA <= 0 || countB <= 0 || countB <= countA || countB % countA != 0)
        return nullptr;
    const int d = countB / countA;
    int delay = int(b->GetDelay(action));
    // Keeps the division below from dividing by zero when the delay is absent or is cut to 0 by
    // the cast.
    if (delay <= 0)
        delay = 4;
    // Unsigned subtraction gives the right span even when the millisecond clock has wrapped past
    // zero since the start.
    const uint32_t elapsed = platform::timeGetTime() - startTime;
    const int t = int(float(elapsed) / 24.0f / float(delay));
    // Cycles within the group of d frames that belongs to frameOfA. With counts 3 and 12, d is 4;
    // after 600 ms at delay 4, t is 6, so frame 2 of a gives 6 % 4 + 2 * 4 = 10.
    const int frame = t % d + frameOfA * d;
    if (outFrame)
        *outFrame = frame;
    return &b->GetMotion(action, frame);
}

// -1 marks a kind with no override, and GetJobOverride skips it.
void CGameSession::ClearJobOverrides() {
    m_jobOverrides[0] = m_jobOverrides[1] = m_jobOverrides[2] = -1;
}
// A kind outside 0..2 is ignored. Setting -1 removes the override of that kind alone.
void CGameSession::SetJobOverride(int value, int kind) {
    if (kind >= 0 && kind < 3)
        m_jobOverrides[kind] = value;
}
// The highest kind that is set wins, whatever the order of the calls that set them: 4050, -1 and 7
// give 7. With none set the answer is -1.
int CGameSession::GetJobOverride() const {
    int job = -1;
    for (int v : m_jobOverrides)
        if (v != -1)
            job = v;
    return job;
}
