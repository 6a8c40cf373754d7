/*
 * Joins folder words, table names and numbers into the resource paths of a player character. Each
 * path builder first checks that the name tables are set, and those that take an extension index
 * turn it into text; a failed check gives an empty string, which callers must take as "no file".
 * Literal words pass through Word for conversion, while text from the tables and the robe script
 * is appended as it comes, so it must already be in the archives' code page. One global instance
 * lives between CreateInstance and DestroyInstance.
 */
#include "files/ui_resource_mgr.h"

#include <new>

#include "files/ui_resource_mgr_names.h"
#include "platform/code_page_convert.h"

CUIResourceMgr* g_uiResourceMgr = nullptr;

namespace {

constexpr int kPathCodePage = 949;
// The order must match kExtAct (0) and kExtSpr (1), because Extension indexes this array directly.
constexpr const char* kExtensions[] = {"act", "spr"};

// The folder and file words of the data folder, as the archives spell them in code page 949.
std::string Word(const char* utf8) {
    return CodePageLiteral(utf8, kPathCodePage);
}

bool Extension(int ext, std::string* out) {
    if (ext < 0 || ext > 1)
        return false;
    *out = kExtensions[ext];
    return true;
}

int Reduced(int job) {
    // Maps the high job numbers onto the range the name tables use: 4001 becomes 51, while 3950
    // and below stay as they are.
    return job > 3950 ? job - 3950 : job;
}

// The weapon sprite's path up to its extension; the glow sprites add their word to it.
std::string WeaponStem(const UIResourceNameTables& tables, int job, int sex, int weapon, int view) {
    std::string path =
        Word("인간족\\") + tables.GetJobWeaponName(job) + "_" + tables.GetSexName(sex);
    // A view of -1 takes the weapon's name from the table, with no underscore added here; any
    // other view is written as a number, so 1201 appends "_1201". The job is looked up as given,
    // without Reduced.
    if (view == -1)
        path += tables.GetWeaponName(weapon);
    else
        path += "_" + std::to_string(view);
    return path;
}

} // namespace

CUIResourceMgr::CUIResourceMgr() : m_created(true) {}

bool CUIResourceMgr::CreateInstance() {
    if (g_uiResourceMgr)
        return false;
    // With nothrow, a failed allocation gives null and a false result instead of an exception.
    g_uiResourceMgr = new (std::nothrow) CUIResourceMgr();
    if (g_uiResourceMgr && !g_uiResourceMgr->m_created) {
        delete g_uiResourceMgr;
        g_uiResourceMgr = nullptr;
    }
    return g_uiResourceMgr != nullptr;
}

CUIResourceMgr* CUIResourceMgr::GetInstance() {
    return g_uiResourceMgr;
}

void CUIResourceMgr::DestroyInstance() {
    // Deleting null does nothing, so a repeated call is harmless; clearing the pointer lets
    // CreateInstance build a new instance.
    delete g_uiResourceMgr;
    g_uiResourceMgr = nullptr;
}

std::string CUIResourceMgr::GetBodyResPath(int ext, int job, int sex) const {
    std::string e;
    if (!m_tables || !Extension(ext, &e))
        return {};
    const std::string s = m_tables->GetSexName(sex);
    return Word("인간족\\몸통\\") + s + "\\" + m_tables->GetBodyName(Reduced(job)) + "_" + s + "." +
           e;
}

std::string CUIResourceMgr::GetHeadResPath(int ext, int sex, int* head) const {
    std::string e;
    if (!m_tables || !head || !Extension(ext, &e))
        return {};
    // The corrected style is written back through the pointer, so the caller's own head value
    // changes too: 28 or -1 becomes 13.
    if (*head < 0 || *head >= kHeadStyles)
        *head = kDefaultHead;
    // Any nonzero sex counts as 1 here, so both table lookups get 0 or 1.
    const int sexValue = sex ? 1 : 0;
    const std::string s = m_tables->GetSexName(sexValue);
    return Word("인간족\\머리통\\") + s + "\\" + m_tables->GetHeadName(sexValue, *head) + "_" + s +
           "." + e;
}

std::string CUIResourceMgr::GetAccessoryResPath(int ext, int sex, int head, int accessory) const {
    std::string e;
    // Accessory 0 means nothing is worn. Accessory 185 has a picture for each head style, so a
    // head of 28 or more has no file.
    if (!m_tables || !Extension(ext, &e) || accessory == 0 ||
        (accessory == 185 && head >= kHeadStyles))
        return {};
    const std::string name = m_tables->GetAccessoryName(accessory);
    if (name.empty())
        return {};
    const std::string s = m_tables->GetSexName(sex);
    if (accessory == 185)
        return Word("악세사리\\") + s + "\\" + s + Word("_하르벤디아") +
               m_tables->GetHeadName(sex, head) + "." + e;
    return Word("악세사리\\") + s + "\\" + s + name + "." + e;
}

std::string CUIResourceMgr::GetAccessoryResPathByName(int ext, int sex, const char* name) const {
    std::string e;
    if (!m_tables || !Extension(ext, &e))
        return {};
    const std::string s = m_tables->GetSexName(sex);
    // Unlike GetAccessoryResPath, this path carries the "sprite\\" folder itself. The name follows
    // the sex word directly, so any separator must be part of it; a null name adds nothing.
    return "sprite\\" + Word("악세사리\\") + s + "\\" + s + (name ? name : "") + "." + e;
}

std::string CUIResourceMgr::GetShieldResPath(int ext, int job, int sex, int shield) const {
    std::string e;
    // IsShieldShown is asked with the job as given; only the name lookup below uses the reduced
    // one.
    if (!m_tables || !Extension(ext, &e) || shield == 0 || !m_tables->IsShieldShown(job, shield))
        return {};
    return Word("방패\\") + m_tables->GetJobWeaponName(Reduced(job)) + "_" +
           m_tables->GetSexName(sex) + m_tables->GetShieldName(shield) + "." + e;
}

std::string CUIResourceMgr::GetWeaponResPath(int ext, int job, int sex, int weapon,
                                             int view) const {
    std::string e;
    if (!m_tables || !Extension(ext, &e))
        return {};
    std::string path = WeaponStem(*m_tables, job, sex, weapon, view);
    return path + "." + e;
}

std::string CUIResourceMgr::GetWeaponGlowResPath(int ext, int job, int sex, int weapon, int view,
                                                 int kind) const {
    std::string e;
    if (!m_tables || !Extension(ext, &e))
        return {};
    std::string path = WeaponStem(*m_tables, job, sex, weapon, view);
    // Any other kind adds no word, which leaves the same path as GetWeaponResPath.
    if (kind == 0)
        path += Word("_검광");
    else if (kind == 1)
        path += Word("_발광");
    return path + "." + e;
}

std::string CUIResourceMgr::GetRobeResPath(int ext, int job, int sex, int robe,
                                           bool alternate) const {
    std::string e;
    if (!m_tables || !Extension(ext, &e) || robe <= 0)
        return {};
    const std::string name = GetRobeName(robe);
    // An empty name covers both a missing script and a failed script call; without this test the
    // path would have an empty folder in it.
    if (name.empty())
        return {};
    // The swap comes before Reduced, so an alternate job above 3950 is still brought into the
    // table's range.
    if (alternate)
        job = m_tables->GetAlternateBodyJob(job);
    const std::string s = m_tables->GetSexName(sex);
    return "sprite\\" + Word("로브\\") + name + "\\" + s + "\\" +
           m_tables->GetBodyName(Reduced(job)) + "_" + s + "." + e;
}

std::string CUIResourceMgr::GetHeadPalettePath(int head, int kind, int sex, int n) const {
    if (!m_tables)
        return {};
    // Head 0 stands for a default that depends on kind: kind 3 gives head 4, while kind 0 or 7
    // gives head 1. Other heads ignore kind.
    if (head == 0)
        head = kind >= 1 && kind <= 6 ? kind + 1 : 1;
    return Word("머리\\머리") + m_tables->GetHeadName(sex, head) + "_" + m_tables->GetSexName(sex) +
           "_" + std::to_string(n) + ".pal";
}

std::string CUIResourceMgr::GetBodyPalettePath(int job, int sex, int n) const {
    if (!m_tables)
        return {};
    // Numbers above 1 are kept. For 1 and below the job decides: 4001 to 4007 use palette 1 and
    // the others palette 0, so n = 1 with job 10 gives 0. The range is tested on the job before it
    // is reduced.
    const int m = n > 1 ? n : (job >= 4001 && job <= 4007 ? 1 : 0);
    return Word("몸\\") + m_tables->GetBodyPaletteName(Reduced(job)) + "_" +
           m_tables->GetSexName(sex) + "_" + std::to_string(m) + ".pal";
}

std::string CUIResourceMgr::GetImfPath(int job, int sex) const {
    if (!m_tables)
        return {};
    return m_tables->GetImfName(Reduced(job)) + "_" + m_tables->GetSexName(sex) + ".imf";
}

std::string CUIResourceMgr::GetRobeName(int robe) const {
    std::string name;
    if (!m_robeNameScript || !m_robeNameScript(robe, &name))
        return {};
    return name;
}
