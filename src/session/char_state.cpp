/*
 * Keeps the session's values for the own character: the masked name, the sex held twice, the
 * server clock estimate, reply delays, the job as shown and the chosen skill levels. Packet
 * handlers and windows share these fields through CGameSession, and the Refresh and Invalidate
 * methods pass changes on as session events instead of touching windows. The free functions check
 * or convert typed text. The clock needs SetServerTime first, since AdjustServerTime corrects an
 * offset that is already there.
 */
#include "session/game_session.h"

#include <algorithm>
#include <cstring>

#include "app/client_info.h"
#include "common/client_locale.h"
#include "common/code_page.h"
#include "platform/clock.h"
#include "session/session_events.h"
#include "session/text_checks.h"

namespace {

// Keeps the own name out of plain sight in memory; obfuscation, not secrecy.
const char kNameMask[65] = "Velmoran:the-night-wind-carries-the-names-of-those-who-wandered!";
static_assert(sizeof kNameMask == 65);

// All zero until SetPrivilegedAccountIds is called.
uint32_t g_privilegedIds[4] = {};

// The server's tick runs this far behind the estimate.
constexpr uint32_t kServerLag = 72;
constexpr uint32_t kServerWindow = 144;

struct MountedJob {
    int bit;
    int job;
    int mounted;
};

// The own job as shown while mounted, by the state bit that selects the mount.
const MountedJob kMountedJobs[] = {
    {5, 7, 13},       {5, 14, 21},      {5, 4008, 4014},  {5, 4030, 4036},  {5, 4015, 4022},
    {5, 4037, 4044},  {5, 4066, 4082},  {5, 4073, 4083},  {5, 4102, 4110},  {19, 4054, 4080},
    {19, 4060, 4081}, {19, 4096, 4109}, {23, 4054, 4088}, {23, 4060, 4089}, {24, 4054, 4090},
    {24, 4060, 4091}, {25, 4054, 4092}, {25, 4060, 4093}, {26, 4054, 4094}, {26, 4060, 4095},
    {15, 4047, 4048}, {21, 4056, 4084}, {21, 4062, 4085}, {21, 4098, 4111}, {22, 4058, 4086},
    {22, 4064, 4087}, {22, 4100, 4112},
};

// An index outside the table reads as 0, and SetTableAt drops such a write, so a table shorter
// than its id range is harmless to both.
int TableAt(const std::vector<int>& table, int index) {
    return index >= 0 && size_t(index) < table.size() ? table[size_t(index)] : 0;
}

void SetTableAt(std::vector<int>& table, int index, int value) {
    if (index >= 0 && size_t(index) < table.size())
        table[size_t(index)] = value;
}

} // namespace

void SetPrivilegedAccountIds(const uint32_t (&ids)[4]) {
    std::copy(ids, ids + 4, g_privilegedIds);
}

// Copies at most 63 bytes and masks all 64, the zero tail included, so GetCharName gets the
// terminator back by applying the same XOR. A null name is stored as an empty one.
void CGameSession::SetCharName(const char* name) {
    std::memset(m_charName, 0, sizeof m_charName);
    if (name)
        std::strncpy(reinterpret_cast<char*>(m_charName), name, sizeof m_charName - 1);
    for (size_t i = 0; i < sizeof m_charName; ++i)
        m_charName[i] ^= uint8_t(kNameMask[i]);
}

const char* CGameSession::GetCharName() const {
    // One buffer serves all calls: the next call overwrites the text, so a caller that needs it
    // longer must copy it.
    static char name[64];
    for (size_t i = 0; i < sizeof name; ++i)
        name[i] = char(m_charName[i] ^ uint8_t(kNameMask[i]));
    // The placeholder of the data load is stored unmasked; either way the text ends in the field.
    name[63] = '\0';
    return name;
}

void CGameSession::SetSex(int value) {
    m_sex = m_sex2 = value & 1;
}

// Where the two copies differ, m_sex2 wins and m_sex is set back to it. Both must therefore be
// written together, as SetSex does.
int CGameSession::GetSex() {
    if (m_sex != m_sex2)
        m_sex = m_sex2;
    return m_sex;
}

void CGameSession::SetServerTime(uint32_t tick) {
    // The offset is local clock minus server tick. The unsigned subtraction keeps it right when
    // the millisecond clock wraps past 32 bits.
    m_serverTimeOffset = int32_t(platform::timeGetTime() - tick);
    m_lateTickCount = 0;
}

uint32_t CGameSession::GetServerTime() const {
    return platform::timeGetTime() - uint32_t(m_serverTimeOffset) - kServerLag;
}

// With an offset of 1000 and now = 5000, the estimate is 3928, or 4000 without the lag. A tick of
// 4100 is ahead of that, so the offset becomes 900 at once. A tick of 3900 lies within the window
// and changes nothing but the count.
void CGameSession::AdjustServerTime(uint32_t tick) {
    const uint32_t now = platform::timeGetTime();
    const uint32_t estimate = now - uint32_t(m_serverTimeOffset) - kServerLag;
    if (estimate + kServerLag < tick) {
        m_serverTimeOffset = int32_t(now - tick);
        m_lateTickCount = 0;
    } else if (estimate + kServerLag > tick + kServerWindow) {
        // One late packet proves little, so the clock goes back at the fourth late tick in a row.
        // The step is fixed: in the example above 5000 + 72 - 3928 = 1144, which is 144 more than
        // the old offset, whatever the tick was.
        if (++m_lateTickCount >= 4) {
            m_serverTimeOffset = int32_t(now + kServerLag - estimate);
            m_lateTickCount = 0;
        }
    } else {
        m_lateTickCount = 0;
    }
}

// Holds the newest three delays. After 30, 60 and 90, a sample of 120 pushes out the 30 and the
// mean becomes 90. The sample is stored before dividing, so the count is at least 1, and the
// 64-bit sum cannot overflow.
void CGameSession::AddPingSample(uint32_t ms) {
    constexpr int kKept = int(sizeof m_pingSamples / sizeof m_pingSamples[0]);
    if (m_pingSampleCount == kKept) {
        for (int i = 1; i < kKept; ++i)
            m_pingSamples[i - 1] = m_pingSamples[i];
        --m_pingSampleCount;
    }
    m_pingSamples[m_pingSampleCount++] = ms;
    uint64_t sum = 0;
    for (int i = 0; i < m_pingSampleCount; ++i)
        sum += m_pingSamples[i];
    m_averageReplyDelay = uint32_t(sum / uint64_t(m_pingSampleCount));
}

void CGameSession::SetMapPosition(int x, int y, int direction) {
    m_playerCellX = x;
    m_playerCellY = y;
    m_playerDir = direction;
}

// The first row whose job and state bit both match wins, so the table's order decides when several
// bits are set: job 4054 with bits 19 and 23 gives 4080. Without a match the plain job is
// returned.
int CGameSession::GetPlayerJob() const {
    for (const MountedJob& m : kMountedJobs)
        if (m.job == m_job && ((m_ownStateFlags >> m.bit) & 1))
            return m.mounted;
    return m_job;
}

void CGameSession::ClearHomunculusInfo() {
    std::memset(m_homunInfo, 0, sizeof m_homunInfo);
}
void CGameSession::ClearMercenaryInfo() {
    std::memset(m_merInfo, 0, sizeof m_merInfo);
}

void CGameSession::SetSkillUseLevel(int skillId, int level) {
    if (skillId >= 1 && skillId <= 3035)
        SetTableAt(m_skillUseLevels, skillId, level);
}
void CGameSession::SetHomunSkillUseLevel(int skillId, int level) {
    // Homunculus skills are stored from index 0, so id 8003 goes to entry 3. Ids outside the range
    // are ignored.
    if (skillId >= 8000 && skillId <= 8044)
        SetTableAt(m_homunSkillUseLevels, skillId - 8000, level);
}
int CGameSession::GetHomunSkillUseLevel(int skillId) const {
    return skillId < 8000 ? 0 : TableAt(m_homunSkillUseLevels, skillId - 8000);
}
void CGameSession::SetMerceSkillUseLevel(int skillId, int level) {
    if (skillId >= 8200 && skillId <= 8442)
        SetTableAt(m_merceSkillUseLevels, skillId - 8200, level);
}
int CGameSession::GetMerceSkillUseLevel(int skillId) const {
    return skillId < 8200 ? 0 : TableAt(m_merceSkillUseLevels, skillId - 8200);
}

int CGameSession::GetSkillUseLevel(int skillId) const {
    if (skillId >= 1 && skillId <= 3035)
        return TableAt(m_skillUseLevels, skillId);
    // Guild skills are stored from index 1: id 10001 reads entry 1. Mercenary ids are not known
    // here and give 0; GetAnySkillUseLevel covers them.
    if (skillId >= 10001 && skillId <= 10015)
        return TableAt(m_guildSkillUseLevels, skillId - 10000);
    if (skillId >= 8000 && skillId <= 8044)
        return TableAt(m_homunSkillUseLevels, skillId - 8000);
    return 0;
}

int CGameSession::GetAnySkillUseLevel(int skillId) const {
    if (skillId >= 8000 && skillId <= 8044)
        return GetHomunSkillUseLevel(skillId);
    if ((skillId >= 8200 && skillId <= 8240) || (skillId >= 8400 && skillId <= 8442))
        return GetMerceSkillUseLevel(skillId);
    return GetSkillUseLevel(skillId);
}

// The window that shows the value comes with its own work; until then the value is only kept.
void CGameSession::SetPlayerJob(int job) {
    m_job = job;
    InvalidateStatusWindows();
}

void CGameSession::SetStatus673Value(int value) {
    m_status673Value = value;
}

bool CGameSession::IsPrivilegedAccount(int kind) const {
    // Asked before the service type, so an administrator passes for kind 7 on every service.
    if (kind == 7 && IsAdminAccount(int(m_accountId)))
        return true;
    // Account 0 is turned away because it would equal the privileged ids while they are still
    // unset.
    if (g_serviceType != kServiceKorea || m_accountId == 0)
        return false;
    if (m_accountId == g_privilegedIds[0])
        return kind == 5;
    if (m_accountId == g_privilegedIds[1] || m_accountId == g_privilegedIds[2])
        return kind == 2 || kind == 1;
    if (m_accountId == g_privilegedIds[3])
        return kind == 1;
    return false;
}

bool IsServiceType0() {
    return g_serviceType == kServiceKorea;
}

// Changes the caller's text, which must be writable: a comma is taken out and a blank added at the
// end, so the length stays the same. "1,234" becomes "1234 " and passes. Empty text passes too.
bool IsDigitText(char* text) {
    size_t length = std::strlen(text);
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == ',') {
            std::memmove(text + i, text + i + 1, length - i - 1);
            text[length - 1] = ' ';
        }
        const char c = text[i];
        if (!(c >= '0' && c <= '9') && c != ' ')
            return false;
    }
    return true;
}

bool IsAsciiText(const char* text) {
    for (const char* p = text; *p; ++p)
        if (uint8_t(*p) & 0x80)
            return false;
    return true;
}

bool HasControlChar(const char* text) {
    for (const char* p = text; *p; ++p)
        if (uint8_t(*p) < 0x20 || *p == 0x7F)
            return true;
    return false;
}

bool HasEdgeBlank(const char* text) {
    const size_t n = std::strlen(text);
    // Empty text counts as having an edge blank, which also keeps text[n - 1] in range.
    return n == 0 || text[0] == ' ' || text[n - 1] == ' ';
}

// Whole characters of the active code page: in 932, 936 and 950 a trail byte can take the
// value of '_', and such a byte is half of another character.
void UnderscoresToBlanks(const char* text, std::string& out) {
    out = text ? text : "";
    for (size_t i = 0; i < out.size(); i = code_page::CharNext(g_codePage, out, i))
        if (out[i] == '_')
            out[i] = ' ';
}

// The buffer needs room for the text and its terminator; the length does not change. The result is
// built aside first, so out may be the same memory as text.
char* UnderscoresToBlanks(const char* text, char* out) {
    std::string converted;
    UnderscoresToBlanks(text, converted);
    std::memcpy(out, converted.c_str(), converted.size() + 1);
    return out;
}

// The windows showing the values, the party's own HP bar among them, listen.
void CGameSession::RefreshHpSp() {
    // The flag tells the listeners that HP or SP stands above its maximum.
    session_events::HpSpChanged(m_hp > m_maxHp || m_sp > m_maxSp);
}

void CGameSession::RefreshCartWnd() {
    session_events::ListChanged(SessionList::kCart);
}
void CGameSession::RefreshStorageWnd() {
    session_events::ListChanged(SessionList::kStorage);
}
void CGameSession::RefreshPartyWnd() {
    session_events::ListChanged(SessionList::kMessenger);
}
void CGameSession::RefreshPartyRecruitCallWnd() {
    session_events::ListChanged(SessionList::kPartyRecruit);
}
void CGameSession::RefreshHomunSkillWnds() {
    session_events::ListChanged(SessionList::kHomunSkills);
}
void CGameSession::RefreshMerceSkillWnds() {
    session_events::ListChanged(SessionList::kMerceSkills);
}
void CGameSession::RefreshSkillWnds() {
    session_events::ListChanged(SessionList::kSkills);
}
void CGameSession::RefreshQuestWnds() {
    session_events::ListChanged(SessionList::kQuests);
}
void CGameSession::RefreshQuestInfoWnd() {
    session_events::QuestInfoChanged();
}
void CGameSession::InvalidateStatusWindows() {
    session_events::PlayerInfoChanged();
}

void CGameSession::RelayoutFrameWnd3() {
    session_events::RelayoutFrame(SessionFrame::kHomunInfo);
}
void CGameSession::RelayoutFrameWnd4() {
    session_events::RelayoutFrame(SessionFrame::kMerceInfo);
}

void CGameSession::PrepareReplayRestore() {
    m_charSlotCount = 1;
    m_premiumSlotFirst = 1;
    m_lastUsableSlot = 1;
    m_petId = -1;
    // Statuses of the live session do not carry into the playback.
    m_status260 = 0;
    m_status673Value = 0;
}
