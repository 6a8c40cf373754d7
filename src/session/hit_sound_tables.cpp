/*
 * Chooses hit sounds by weapon, body and enemy kind, and fills the session's tables of job sizes
 * and buying-store items. The Build methods first give every table entry a default and then
 * overwrite the exceptions from the constant rows here. The sound getters read those tables, and
 * fall back to the default sound for an index past the end, which includes a table not built yet.
 * Bare hands and unknown attackers bypass the tables and get a random sound from a small set.
 */
#include <cstdlib>

#include "common/random.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/hit_sound_tables.h"

namespace {

constexpr int kBodyHitSoundCount = CGameSession::kSpriteIndexCount;
constexpr const char* kDefaultWeaponSound = "_hit_mace.wav";
constexpr const char* kClothes = "player_clothes.wav";

// Both ends of a row are included. Weapon types that no row names, such as 8 or 12, keep the
// default sound.
struct WeaponRow {
    int first, last;
    const char* utf8;
};

constexpr WeaponRow kWeaponRows[] = {
    {1, 3, "_hit_sword.wav"},    {4, 5, "_hit_spear.wav"},   {6, 7, "_hit_axe.wav"},
    {10, 10, "_hit_rod.wav"},    {11, 11, "_hit_arrow.wav"}, {17, 17, "_hit_권총.wav"},
    {18, 18, "_hit_라이플.wav"}, {23, 23, "_hit_rod.wav"},
};

// These are sprite indices, not job ids: GetBodyHitSoundName takes 3950 off the high job ids, so
// index 52 stands for job 4002. The table must be longer than the largest index listed, as the
// writes are not range-checked.
constexpr int kMetalBodies[] = {1,  7,  14, 15,  52,  58,  65,  66,  74,  80, 87,
                                88, 97, 98, 101, 104, 110, 116, 120, 123, 127};
constexpr int kWoodenBodies[] = {3,   6,   11,  12,  17,  19,  20,  24,  25,  54,  57, 62,  63,
                                 68,  70,  71,  76,  79,  84,  85,  90,  92,  93,  96, 100, 106,
                                 109, 112, 115, 118, 119, 122, 125, 126, 129, 261, 262};

struct SizeRow {
    int first, last;
    float size;
};

// Ranges include both ends, and a job in no row keeps size 1. The gaps count: 4036, 4039 and 4044
// lie between the 0.82 rows and stay at 1.
constexpr SizeRow kJobSizeRows[] = {
    {13, 13, 1.5f},      {21, 21, 1.5f},      {111, 111, 0.0f},    {1004, 1005, 0.5f},
    {1007, 1007, 0.5f},  {1008, 1008, 0.3f},  {1011, 1011, 0.5f},  {1025, 1025, 0.0f},
    {1030, 1030, 0.0f},  {1035, 1035, 0.5f},  {1037, 1037, 0.0f},  {1040, 1040, 2.0f},
    {1042, 1042, 0.5f},  {1047, 1048, 0.2f},  {1049, 1051, 0.3f},  {1070, 1070, 0.1f},
    {1078, 1085, 0.0f},  {1091, 1091, 0.5f},  {1127, 1127, 0.0f},  {1167, 1167, 0.5f},
    {1174, 1175, 0.5f},  {1365, 1365, 2.0f},  {1401, 1401, 1.6f},  {1685, 1685, 0.0f},
    {1686, 1686, 0.5f},  {4014, 4014, 1.5f},  {4022, 4022, 1.5f},  {4023, 4029, 0.75f},
    {4030, 4035, 0.82f}, {4037, 4038, 0.82f}, {4040, 4043, 0.82f}, {4045, 4045, 0.75f},
    {4080, 4083, 1.5f},  {4084, 4087, 2.0f},  {4096, 4108, 0.82f}, {4111, 4112, 1.5f},
    {4191, 4191, 0.75f},
};

constexpr const char* kUnknownAttacker[] = {"_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav",
                                            "_enemy_hit_normal3.wav", "_enemy_hit_normal4.wav"};
constexpr const char* kBareHand[] = {"_hit_fist1.wav", "_hit_fist2.wav", "_hit_fist3.wav",
                                     "_hit_fist4.wav"};
constexpr const char* kFire[] = {"_enemy_hit_fire1.wav", "_enemy_hit_fire2.wav"};
constexpr const char* kWind[] = {"_enemy_hit_wind1.wav", "_enemy_hit_wind2.wav"};

// The array length is deduced from the argument, so sets of two and of four share this code. The
// cast to an unsigned type keeps the index within the set whatever sign the random number has.
template <size_t N> const char* Pick(const char* const (&set)[N]) {
    return set[size_t(Rand()) % N];
}

} // namespace

void CGameSession::BuildWeaponHitSoundTable() {
    m_weaponHitSounds.assign(kWeaponTypeCount, kDefaultWeaponSound);
    // The names are written in UTF-8 and converted to code page 949, the Korean one, because two
    // of them contain Hangul. The table holds pointers, so the converted text has to outlive it.
    for (const WeaponRow& row : kWeaponRows)
        for (int type = row.first; type <= row.last; ++type)
            m_weaponHitSounds[size_t(type)] = CodePageLiteral(row.utf8, 949);
}

void CGameSession::BuildBodyHitSoundTable() {
    m_bodyHitSounds.assign(kBodyHitSoundCount, kClothes);
    for (int index : kMetalBodies)
        m_bodyHitSounds[size_t(index)] = "player_metal.wav";
    for (int index : kWoodenBodies)
        m_bodyHitSounds[size_t(index)] = "player_wooden_male.wav";
}

void CGameSession::BuildJobSizeTable() {
    m_jobSizes.assign(kJobNameCount, 1.0f);
    for (const SizeRow& row : kJobSizeRows)
        for (int job = row.first; job <= row.last; ++job)
            m_jobSizes[size_t(job)] = row.size;
}

bool CGameSession::LoadBuyingStoreItemList() {
    // Emptied before the load, so a failed load leaves no items rather than the old ones.
    m_buyingStoreItemIds.clear();
    m_buyingStoreItemIds.reserve(512);
    std::vector<const char*> tokens;
    if (!m_textTable.Load(tokens, "BuyingStoreItemList.txt", CTextTable::kFieldMode))
        return false;
    for (const char* token : tokens)
        m_buyingStoreItemIds.push_back(std::atoi(token));
    return true;
}

// A weapon type outside the table gives the table's default sound.
const char* CGameSession::GetHitSoundName(int weaponType) const {
    // Tested before the range check below, which would otherwise give -1 the default weapon sound.
    if (weaponType == -1)
        return Pick(kUnknownAttacker);
    // Job 4046 skips the fist sounds and goes on to table entry 0, which no weapon row changes, so
    // it gets the mace sound.
    if (weaponType == 0 && GetPlayerJob() != 4046)
        return Pick(kBareHand);
    if (weaponType < 0 || size_t(weaponType) >= m_weaponHitSounds.size())
        return kDefaultWeaponSound;
    return m_weaponHitSounds[size_t(weaponType)];
}

// A job beyond the sprite indices gives the table's default sound.
const char* CGameSession::GetBodyHitSoundName(int jobId) const {
    // Ids from 28 to 4000 are not player jobs here, so they get one of the enemy sounds.
    if (jobId < 0 || (jobId >= 28 && jobId <= 4000))
        return Pick(kUnknownAttacker);
    // After the test above only 0 to 27 and ids from 4001 remain. The low ones are used as they
    // are; 4001 becomes 51, so the two groups cannot collide.
    const size_t index = size_t(jobId <= 3950 ? jobId : jobId - 3950);
    return index < m_bodyHitSounds.size() ? m_bodyHitSounds[index] : kClothes;
}

const char* GetEnemyHitSoundName(int kind) {
    if (kind == 3)
        return Pick(kFire);
    if (kind == 4)
        return Pick(kWind);
    return Pick(kUnknownAttacker);
}
