/*
 * Builds the look of a player character from layers, each with a sprite and an action resource.
 * The setters turn job, sex, head and item numbers into file names through the session, and
 * ReplaceLayer loads them; a layer holds one reference to each resource until it changes or the
 * actor goes. SetLook and SetLook2 call the setters in a fixed order: the job first, because the
 * names depend on it, and the palettes after the head has settled. For operator accounts the body,
 * weapon and trail names are replaced at the layer level, whatever a setter asked for.
 */
#include "actors/pc.h"

#include <algorithm>

#include "app/client_info.h"
#include "files/action.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "text/msg_string.h"

bool IsOperatorAid(uint32_t accountId) {
    // The "yellow" list, or the "aid" list when the file has none.
    const std::vector<int>& list = g_yellowAccounts.empty() ? g_adminAccounts : g_yellowAccounts;
    // The search needs the list in ascending order; in an unsorted one it could miss an account.
    return std::binary_search(list.begin(), list.end(), int(accountId));
}

namespace {

// The operator sprites: [second set][sex female 0, male 1][body 0, weapon 1], without extension.
constexpr const char* kOperatorNames[2][2][2] = {
    {{"인간족\\몸통\\여\\운영자_여", "인간족\\운영자\\운영자_여_검"},
     {"인간족\\몸통\\남\\운영자_남", "인간족\\운영자\\운영자_남_검"}},
    {{"인간족\\몸통\\여\\운영자2_여", "인간족\\운영자\\운영자2_여_검"},
     {"인간족\\몸통\\남\\운영자2_남", "인간족\\운영자\\운영자2_남_검"}},
};

// The emotion a negative remote value keeps over the actor.
constexpr int kKeptEmotion = 34;

bool InList(int value, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

CPc::CPc() {
    // All four lists have PC_LAYER_COUNT entries from here on, and the code that indexes them
    // relies on it.
    m_sprResList.assign(PC_LAYER_COUNT, nullptr);
    m_actResList.assign(PC_LAYER_COUNT, nullptr);
    m_layerSprNames.resize(PC_LAYER_COUNT);
    m_layerActNames.resize(PC_LAYER_COUNT);
    m_guildId = 0;
    m_emblemVersion = 0;
    m_isPc = 1;
}

CPc::~CPc() {
    // Gives back the reference that Hold took for each filled slot.
    for (int i = 0; i < PC_LAYER_COUNT; ++i) {
        if (m_sprResList[size_t(i)])
            m_sprResList[size_t(i)]->Release();
        if (m_actResList[size_t(i)])
            m_actResList[size_t(i)]->Release();
    }
    HideGauge();
}

// ---- layers

bool CPc::OperatorName(int index, const char* ext, std::string& name) const {
    // False leaves the name untouched, and the caller then uses the requested one. The trail
    // answers true with an empty name, which empties that layer for an operator.
    if (!IsOperatorAid(m_gid) ||
        (index != PC_LAYER_BODY && index != PC_LAYER_WEAPON && index != PC_LAYER_TRAIL))
        return false;
    if (index == PC_LAYER_TRAIL) {
        name.clear();
        return true;
    }
    const char* stem =
        kOperatorNames[IsGm2Aid(m_gid) ? 1 : 0][m_sex ? 1 : 0][index == PC_LAYER_BODY ? 0 : 1];
    name = std::string(CodePageLiteral(stem, 949)) + ext;
    return true;
}

// Gives up the slot's old reference and takes one on the new resource. An empty name, or a
// resource of another type, leaves the slot null.
template <class Res> static void Hold(Res*& slot, const std::string& name) {
    if (slot)
        slot->Release();
    slot = name.empty() ? nullptr : dynamic_cast<Res*>(GetResMgr().GetRes(name.c_str()));
    if (slot)
        slot->AddRef();
}

void CPc::SetLayerSpr(int index, const char* name) {
    if (index < 0 || index >= PC_LAYER_COUNT)
        return;
    std::string& kept = m_layerSprNames[size_t(index)];
    // The name kept is the one really loaded, so for an operator the name getters return the
    // replacement.
    if (!OperatorName(index, ".Spr", kept))
        kept = name ? name : "";
    Hold(m_sprResList[size_t(index)], kept);
}

void CPc::SetLayerAct(int index, const char* name) {
    if (index < 0 || index >= PC_LAYER_COUNT)
        return;
    std::string& kept = m_layerActNames[size_t(index)];
    if (!OperatorName(index, ".Act", kept))
        kept = name ? name : "";
    Hold(m_actResList[size_t(index)], kept);
}

void CPc::ReplaceLayer(int index, const std::string& actName, const std::string& sprName) {
    SetLayerAct(index, actName.c_str());
    SetLayerSpr(index, sprName.c_str());
}

void CPc::EmptyLayer(int index) {
    ReplaceLayer(index, std::string(), std::string());
}

CSprRes* CPc::GetLayerSpr(int index) const {
    return index >= 0 && index < PC_LAYER_COUNT ? m_sprResList[size_t(index)] : nullptr;
}
CActRes* CPc::GetLayerAct(int index) const {
    return index >= 0 && index < PC_LAYER_COUNT ? m_actResList[size_t(index)] : nullptr;
}
const char* CPc::GetLayerSprName(int index) const {
    return index >= 0 && index < PC_LAYER_COUNT ? m_layerSprNames[size_t(index)].c_str() : "";
}
const char* CPc::GetLayerActName(int index) const {
    return index >= 0 && index < PC_LAYER_COUNT ? m_layerActNames[size_t(index)].c_str() : "";
}
std::vector<std::string> CPc::GetLayerSprNames() const {
    return m_layerSprNames;
}
std::vector<std::string> CPc::GetLayerActNames() const {
    return m_layerActNames;
}
void CPc::SetLayerSprNames(const std::vector<std::string>& names) {
    // A list that is too short empties the remaining layers.
    for (int i = 0; i < PC_LAYER_COUNT; ++i)
        SetLayerSpr(i, size_t(i) < names.size() ? names[size_t(i)].c_str() : "");
}
void CPc::SetLayerActNames(const std::vector<std::string>& names) {
    for (int i = 0; i < PC_LAYER_COUNT; ++i)
        SetLayerAct(i, size_t(i) < names.size() ? names[size_t(i)].c_str() : "");
}

// The index is not checked here, unlike in the getters, so the caller must pass a real layer. One
// missing name of the two is enough to count as empty.
bool CPc::IsLayerEmpty(int index) const {
    return m_layerSprNames[size_t(index)].empty() || m_layerActNames[size_t(index)].empty();
}

// ---- look

int CPc::BodyJobOf(int job, uint32_t bits) const {
    // The first match wins: bit 12 gives 22 whatever else is set, and bits 16 and 18 count only
    // while bit 15 is clear. Bits 0x10000 give 26, but 0x18000 go on to the body style.
    auto bit = [bits](int n) { return (bits >> n) & 1u; };
    if (bit(12))
        return 22;
    if (bit(16) && !bit(15))
        return 26;
    if (bit(18) && !bit(15))
        return 27;
    if (m_bodyStyle == 1)
        return GetAlternateBodyJob(job);
    return job;
}

namespace {

struct SexOfJob {
    int job;
    int sex;
};
// Jobs that exist for one sex only.
constexpr SexOfJob kSingleSexJobs[] = {
    {19, 1}, {4020, 1}, {4042, 1}, {4068, 1}, {4075, 1},
    {20, 0}, {4021, 0}, {4043, 0}, {4069, 0}, {4076, 0},
};

} // namespace

void CPc::SetBodySprite(int job) {
    // The sex is corrected before any name is built, since the names depend on it: job 4020 forces
    // 1, job 4021 forces 0.
    for (const SexOfJob& s : kSingleSexJobs)
        if (s.job == job)
            m_sex = s.sex;
    m_shadowZoom = g_session.GetNpcLocationRadius(job);
    // A disguise swaps only the body layer for a monster's files; the other layers are not touched
    // here.
    if (GetDisguiseId() > 0) {
        const int id = GetDisguiseId();
        SetLayerAct(PC_LAYER_BODY, g_session.GetMonsterActName(id).c_str());
        SetLayerSpr(PC_LAYER_BODY, g_session.GetMonsterSprName(id).c_str());
    } else {
        const int bodyJob = BodyJobOf(job, m_effectState);
        std::string act, spr;
        g_session.GetBodyActName(act, bodyJob, m_sex);
        g_session.GetBodySprName(spr, bodyJob, m_sex);
        ReplaceLayer(PC_LAYER_BODY, act, spr);
    }
    // The actor's single action and sprite follow the body layer. They are taken from the kept
    // names, so an operator's replacement carries over.
    AssignActRes(m_layerActNames[PC_LAYER_BODY].c_str());
    AssignSpriteRes(m_layerSprNames[PC_LAYER_BODY].c_str());
}

void CPc::SetHead(int head) {
    m_head = head;
    std::string act, spr;
    const int job = SpriteJobOf();
    // The builder settles a head style outside its table; the settled one is kept.
    g_session.GetHeadActName(act, job, m_sex, &m_head);
    // The call above may have changed m_head, so this one works with the settled style and both
    // files belong together.
    g_session.GetHeadSprName(spr, job, m_sex, &m_head);
    ReplaceLayer(PC_LAYER_HEAD, act, spr);
}

void CPc::SetAccessoryLayer(int layer, int id) {
    std::string act, spr;
    const int job = SpriteJobOf();
    g_session.GetAccessoryActName(act, job, m_sex, &m_head, id);
    g_session.GetAccessorySprName(spr, job, m_sex, &m_head, id);
    ReplaceLayer(layer, act, spr);
}

void CPc::SetAccessory1(int id) {
    m_accessory = id;
    SetAccessoryLayer(PC_LAYER_ACCESSORY, id);
}

void CPc::SetAccessory2(int id) {
    m_accessory2 = id;
    SetAccessoryLayer(PC_LAYER_ACCESSORY2, id);
    // Effect 678 stands for the group: when it is running, all three are told to end.
    if (HasEffect(678))
        for (int effect : {678, 679, 680})
            SendMsg(this, AM_END_EFFECT, effect, 0, 0);
}

void CPc::SetAccessory3(int id) {
    m_accessory3 = id;
    SetAccessoryLayer(PC_LAYER_ACCESSORY3, id);
}

void CPc::SetShield(int shield) {
    // A number above 2000 is an item and is turned into its shield type; a smaller one already is
    // a type.
    m_shield = shield > 2000 ? GetShieldType(shield) : shield;
    std::string act, spr;
    const int job = SpriteJobOf();
    g_session.GetShieldActName(act, job, m_shield, m_sex);
    g_session.GetShieldSprName(spr, job, m_shield, m_sex);
    ReplaceLayer(PC_LAYER_SHIELD, act, spr);
}

namespace {

bool HasTrail(int weaponClass) {
    return (weaponClass >= 1 && weaponClass <= 7) || (weaponClass >= 16 && weaponClass <= 18) ||
           (weaponClass >= 25 && weaponClass <= 30);
}

} // namespace

void CPc::SetWeaponLayer(int job, int weaponClass, int item) {
    std::string act, spr;
    g_session.GetWeaponActName(act, job, weaponClass, m_sex, item);
    g_session.GetWeaponSprName(spr, job, weaponClass, m_sex, item);
    ReplaceLayer(PC_LAYER_WEAPON, act, spr);
}

void CPc::SetTrailLayer(int job, int weaponClass, int item, int glow) {
    std::string act, spr;
    g_session.GetWeaponGlowActName(act, job, weaponClass, m_sex, item, glow);
    g_session.GetWeaponGlowSprName(spr, job, weaponClass, m_sex, item, glow);
    ReplaceLayer(PC_LAYER_TRAIL, act, spr);
}

// Takes a weapon class, where SetWeaponLayers takes item numbers; the -1 asks for the files of the
// class, not of an item.
void CPc::SetWeapon(int weapon) {
    m_weapon = weapon;
    const int job = SpriteJobOf();
    if (!CanJobHoldWeapon(job, weapon)) {
        EmptyLayer(PC_LAYER_WEAPON);
        EmptyLayer(PC_LAYER_TRAIL);
        return;
    }
    SetWeaponLayer(job, weapon, -1);
    if (HasTrail(weapon))
        SetTrailLayer(job, weapon, -1, 0);
    else
        EmptyLayer(PC_LAYER_TRAIL);
}

// The right-hand item is in the low 16 bits and the left-hand one in the high 16: 0x04B10515 is
// 1301 on the right and 1201 on the left.
void CPc::SetWeaponLayers(int weapon) {
    m_weapon = weapon;
    const int spriteJob = SpriteJobOf();
    // The file names use a lowered job number, so 4054 becomes 104, while the job lists below test
    // the unlowered one.
    const int job = spriteJob > 3950 ? spriteJob - 3950 : spriteJob;
    const uint32_t bits = m_effectState;
    if (m_bodyStyle > 0 || (bits & ((1u << 12) | (1u << 16) | (1u << 18))))
        return;
    // Emptied up front, because several paths below return without filling one or both layers.
    EmptyLayer(PC_LAYER_WEAPON);
    EmptyLayer(PC_LAYER_TRAIL);
    if (InList(spriteJob, {4084, 4085, 4086, 4087, 4111, 4112})) {
        SetTrailLayer(job, 0, -1, 0);
        return;
    }
    if (spriteJob >= 4046 && spriteJob <= 4048) {
        SetTrailLayer(job, 0, -1, 1);
        return;
    }
    if (weapon == 0)
        return;
    const int right = weapon & 0xFFFF;
    const int left = int((uint32_t(weapon) >> 16) & 0xFFFF);
    if (GetWeaponType(left) < 1) {
        int drawn = 0;
        const int itemClass = GetWeaponType(weapon);
        std::string act;
        g_session.GetWeaponActName(act, job, itemClass, m_sex, right);
        // An item with an action file of its own is drawn with it. Otherwise the files of its
        // class are used, after the class has been adapted to the job.
        if (GetResMgr().Exists(act.c_str())) {
            std::string spr;
            g_session.GetWeaponSprName(spr, job, itemClass, m_sex, right);
            ReplaceLayer(PC_LAYER_WEAPON, act, spr);
            drawn = WeaponClassForJob(itemClass);
        } else {
            const int cls = GetWeaponType(right);
            if (cls == -1 || cls == 0 || right == 1599 ||
                (InList(spriteJob, {8, 4009, 4031, 4057, 4063, 4099}) && cls == 12))
                return;
            drawn = WeaponClassForJob(cls);
            SetWeaponLayer(job, drawn, -1);
        }
        if (HasTrail(drawn)) {
            std::string trailAct, trailSpr;
            g_session.GetWeaponGlowActName(trailAct, job, drawn, m_sex, right, 0);
            g_session.GetWeaponGlowSprName(trailSpr, job, drawn, m_sex, right, 0);
            // The trail falls back in the same way: first the item's own, then that of the class.
            if (!GetResMgr().Exists(trailSpr.c_str())) {
                g_session.GetWeaponGlowActName(trailAct, job, drawn, m_sex, -1, 0);
                g_session.GetWeaponGlowSprName(trailSpr, job, drawn, m_sex, -1, 0);
            }
            ReplaceLayer(PC_LAYER_TRAIL, trailAct, trailSpr);
        }
        return;
    }
    int cls = DualWeaponClass(right, left);
    // DualWeaponClass gives 0 for a pair it does not know; these jobs then draw class 2.
    if (InList(spriteJob, {12, 4013, 4035, 4059, 4065, 4101}) && InList(cls, {0, 7, 8}))
        cls = 2;
    SetWeaponLayer(job, cls, -1);
    if (HasTrail(cls))
        SetTrailLayer(job, cls, -1, 0);
}

namespace {

bool InR1(int id) {
    return (id >= 1100 && id <= 1149) || (id >= 13400 && id <= 13499);
}
bool InR2(int id) {
    return (id >= 1200 && id <= 1249) || (id >= 13000 && id <= 13099);
}
bool InR3(int id) {
    return id >= 1300 && id <= 1349;
}

// How a sprite job draws weapon classes: {from class, to class} pairs for a set of jobs.
struct ClassSwap {
    std::initializer_list<int> jobs;
    std::initializer_list<std::pair<int, int>> swaps;
};
// WeaponClassForJob uses only the first rule that lists the job, so a job belongs in one rule. Job
// 6 draws class 7 as 2, and job 2 draws class 5 as 10.
const ClassSwap kClassSwaps[] = {
    {{2, 9, 16, 4003, 4010, 4017, 4025, 4032, 4039}, {{5, 10}}},
    {{6, 4007, 4029}, {{6, 2}, {7, 2}, {8, 2}}},
    {{17, 4018, 4040}, {{6, 1}, {7, 2}, {8, 2}}},
    {{12, 4013, 4035, 4059, 4065, 4072, 4079, 4101, 4108}, {{7, 2}, {8, 2}}},
};

} // namespace

int CPc::DualWeaponClass(int a, int b) {
    // A lone left-hand item is treated as the first one, so 0 and 1201 give 1. With two items the
    // order matters: 1101 with 1201 gives 2, the reverse gives 28.
    if (a == 0)
        std::swap(a, b);
    if (InR1(a))
        return InR1(b) ? 26 : InR3(b) ? 30 : 2;
    if (InR3(a))
        return InR3(b) ? 27 : 6;
    if (InR2(a))
        return InR1(b) ? 28 : InR2(b) ? 25 : InR3(b) ? 29 : 1;
    return 0;
}

int CPc::WeaponClassForJob(int weaponClass) const {
    const int job = SpriteJobOf();
    for (const ClassSwap& rule : kClassSwaps) {
        if (!InList(job, rule.jobs))
            continue;
        for (const auto& [from, to] : rule.swaps)
            if (from == weaponClass)
                return to;
        return weaponClass;
    }
    return weaponClass;
}

void CPc::SetLook(int job, int sex, int head, int weapon, int accessory, int accessory2,
                  int accessory3, int shield, int headPalette, int bodyPalette) {
    m_sex = sex & 1;
    m_head = head;
    m_weapon = weapon;
    m_accessory = accessory;
    m_accessory2 = accessory2;
    m_accessory3 = accessory3;
    m_shield = shield;
    m_headPalette = headPalette;
    m_usePalName = bodyPalette;
    SetJob(job);
    // The body job may differ from the plain one, and the setters below build their names from the
    // job set here.
    SetJob(BodyJobOf(m_job, m_effectState));
    SetHead(m_head);
    SetWeapon(m_weapon);
    SetAccessory1(m_accessory);
    SetAccessory2(m_accessory2);
    SetAccessory3(m_accessory3);
    SetShield(m_shield);
    UpdateImf();
    RefreshHeadPalette();
    SetBodyPalette(bodyPalette);
    RefreshBodyPalette();
}

void CPc::SetLook2(int job, int sex, int head, int weaponAndShield, int accessory, int accessory2,
                   int accessory3, int, int headPalette, int bodyPalette, uint32_t optionBits) {
    m_sex = sex & 1;
    m_head = head;
    m_accessory = accessory;
    m_accessory2 = accessory2;
    m_accessory3 = accessory3;
    m_weapon = weaponAndShield;
    const int left = int((uint32_t(weaponAndShield) >> 16) & 0xFFFF);
    // The high half counts as a shield only when it has no weapon type; otherwise it is a
    // left-hand weapon and the shield is 0.
    m_shield = GetWeaponType(left) < 0 ? left : 0;
    if (m_shield > 2000)
        m_shield = GetShieldType(m_shield);
    m_headPalette = headPalette;
    // Body palettes below 2 are not used as given: jobs 4001 to 4007 get 1 and the others 0, for
    // which no palette name is built. The job tested is the one passed in, before the option bits
    // change it.
    m_usePalName = bodyPalette < 2 ? (job >= 4001 && job <= 4007 ? 1 : 0) : bodyPalette;
    SetJob(BodyJobOf(job, optionBits));
    SetHead(m_head);
    // With one of these bits set, or an alternate body, the weapon and shield layers are left as
    // they were.
    const bool armed = !(optionBits & ((1u << 12) | (1u << 16) | (1u << 18))) && m_bodyStyle < 1;
    if (armed) {
        int value = m_weapon;
        // Only the listed jobs can show a left-hand weapon. For the others the high half is cut
        // off, and SetWeaponLayers stores the cut value in m_weapon.
        if (!InList(SpriteJobOf(), {12, 4013, 4035, 4059, 4065, 4101}))
            value &= 0xFFFF;
        SetWeaponLayers(value);
    }
    SetAccessory1(m_accessory);
    SetAccessory2(m_accessory2);
    SetAccessory3(m_accessory3);
    if (armed)
        SetShield(m_shield);
    UpdateImf();
    RefreshHeadPalette();
    RefreshBodyPalette();
}

// ---- palettes and the layer order

void CPc::SetBodyPalette(int n) {
    const int job = SpriteJobOf();
    m_usePalName = n < 2 ? (job >= 4001 && job <= 4007 ? 1 : 0) : n;
    RefreshBodyPalette();
}

void CPc::RefreshBodyPalette() {
    // With palette 0 the last name stays in m_palName.
    if (m_usePalName)
        g_session.GetBodyPalName(m_palName, SpriteJobOf(), m_sex, m_usePalName);
}

void CPc::SetHeadPalette(int n) {
    m_headPalette = n;
    RefreshHeadPalette();
}

void CPc::RefreshHeadPalette() {
    if (m_headPalette)
        g_session.GetHeadPalName(m_headPalName, m_head, SpriteJobOf(), m_sex, m_headPalette);
}

void CPc::UpdateImf() {
    // The name depends on the head style, so this has to run after SetHead has settled it.
    g_session.GetImfName(m_imfName, SpriteJobOf(), m_sex, m_head);
}

// ---- other values

void CPc::SetAttackSpeed(int value) {
    // Weapon values up to 31 are classes already; larger ones are items. Except for class 11 the
    // value is capped at 432, so the factor stays at 1 or below: 288 gives about 0.67 and 600
    // gives 1, but about 1.39 for class 11.
    const int cls = m_weapon <= 31 ? m_weapon : GetWeaponType(m_weapon);
    if (cls != 11)
        value = std::min(value, 432);
    m_modifyFactor = float(value) / 432.0f;
}

void CPc::SetRemoteParam(int value) {
    // The sign alone switches the emotion: any negative value shows it, while zero and above take
    // it off.
    if (value < 0)
        SendMsg(this, AM_EMOTION, kKeptEmotion, 0, 0);
    else
        SendMsg(this, AM_EMOTION_34_OFF, kKeptEmotion, 0, 0);
    m_paramValue = value;
}

void CPc::SetRemoteParam2(int value, int value2) {
    SetRemoteParam(value);
    m_paramValue2 = value2;
}

void CPc::SetOptionValue(int robe, int keep) {
    // A nonzero keep leaves the robe alone. Only the number is stored here; no layer is rebuilt.
    if (robe != m_robe && keep == 0)
        m_robe = robe;
}
