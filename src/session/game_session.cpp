#include "session/game_session.h"

#include "common/client_locale.h"
#include "common/code_page.h"
#include "ui/framework/embedded_font.h"
#include "ui/framework/msg_string.h"
#include "ui/framework/word_filter.h"

CGameSession g_session;

void CGameSession::ResetSession() {
    m_accountId = 0;
    m_playerCellX = 0;
    m_playerCellY = 0;
    m_serverName.clear();
    m_isBattleMode = 0;
    m_isBattleModeChat = 0;
}

// Of the data load only the text services' tables are read so far: the message texts, then the
// word filter. The option file is not read yet.
bool CGameSession::InitAtStartup() {
    LoadMsgStringTable();
    g_wordFilter.Load("manner.txt");
    StartEmbeddedFonts();
    return false;
}

bool CGameSession::SaveOptions() {
    return false;
}

int CGameSession::GetOptionValue(const char* name, int defaultValue) {
    auto it = m_optionValues.find(name ? name : "");
    return it == m_optionValues.end() || it->second == -1 ? defaultValue : it->second;
}

// The item icon table is not read yet: no item has a picture.
void CGameSession::GetItemBitmapPath(const char*, char (&out)[128], bool) const {
    out[0] = '\0';
}

// The garment tables are not read yet: no garment has a sprite.
void CGameSession::GetRobeSprName(std::string& out, int, int, int, int) const {
    out.clear();
}
void CGameSession::GetRobeActName(std::string& out, int, int, int, int) const {
    out.clear();
}
float CGameSession::GetJobSpriteScale(int) const {
    return 1.0f;
}

namespace {

bool Listed(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name)
            return true;
    return false;
}

// Look-alike names: equal when ASCII letter case is ignored.
bool ListedAlike(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names) {
        if (n.size() != name.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < n.size() && same; ++i) {
            char a = n[i], b = name[i];
            if (a >= 'A' && a <= 'Z')
                a = char(a - 'A' + 'a');
            if (b >= 'A' && b <= 'Z')
                b = char(b - 'A' + 'a');
            same = a == b;
        }
        if (same)
            return true;
    }
    return false;
}

} // namespace

bool CGameSession::IsFriendName(const std::string& name) const {
    return Listed(m_friendNames, name);
}
bool CGameSession::IsFriendNameMatch(const std::string& name) const {
    return ListedAlike(m_friendNames, name);
}
bool CGameSession::IsGuildMemberName(const std::string& name) const {
    return Listed(m_guildMemberNames, name);
}
bool CGameSession::IsGuildMemberNameMatch(const std::string& name) const {
    return ListedAlike(m_guildMemberNames, name);
}

// Whole characters of the active code page: in 932, 936 and 950 a trail byte can take the
// value of '_', and such a byte is half of another character.
void CGameSession::UnderscoreToSpace(const char* text, std::string& out) const {
    out = text ? text : "";
    for (size_t i = 0; i < out.size(); i = code_page::CharNext(g_codePage, out, i)) {
        if (out[i] == '_')
            out[i] = ' ';
    }
}

int CGameSession::GetOriginalHotKeyListSize(int page) const {
    return page >= 0 && size_t(page) < m_originalHotKeys.size()
               ? int(m_originalHotKeys[size_t(page)].size())
               : 0;
}

const HotKeyEntry* CGameSession::GetHotKey(int page, int index) const {
    if (index < 0 || index >= GetOriginalHotKeyListSize(page))
        return nullptr;
    return &m_originalHotKeys[size_t(page)][size_t(index)];
}

void CGameSession::ResetFirstShortcutPage() {
    for (int i = 0; i < 9; ++i)
        m_shortcutItems[i] = "nothing";
}

void CGameSession::ClearShortcutUseLevels() {
    for (int& level : m_shortcutUseLevels)
        level = 0;
}

void CGameSession::SetShortcutItem(const char* text, int slot) {
    if (slot >= 0 && slot < kShortcutSlots)
        m_shortcutItems[slot] = text ? text : "nothing";
}

void CGameSession::SetShortcutUseLevel(int level, int slot) {
    if (slot >= 0 && slot < kShortcutSlots)
        m_shortcutUseLevels[slot] = level;
}

void CGameSession::SetShortcutSkill(const char* text, int level, int slot) {
    SetShortcutItem(text, slot);
    SetShortcutUseLevel(level, slot);
}

const char* CGameSession::GetShortcutItem(int slot) const {
    if (slot < 0 || slot >= kShortcutSlots || m_shortcutItems[slot].empty())
        return "nothing";
    return m_shortcutItems[slot].c_str();
}

int CGameSession::GetShortcutUseLevel(int slot) const {
    return slot >= 0 && slot < kShortcutSlots ? m_shortcutUseLevels[slot] : 0;
}

bool CGameSession::GetSkillIdName(int skillId, std::string& out) const {
    auto it = m_skillIdNames.find(skillId);
    if (it == m_skillIdNames.end())
        return false;
    out = it->second;
    return true;
}

bool CGameSession::IsLevelUseSkill(int skillId) const {
    return m_skillIdNames.count(skillId) != 0;
}

void CGameSession::ClearHomunculusInfo() {
    for (int& value : m_homunInfo)
        value = 0;
}

void CGameSession::ClearMercenaryInfo() {
    for (int& value : m_merInfo)
        value = 0;
}

int CGameSession::ReqEmotionByMsgStr(const char*) {
    return 0;
}

int CGameSession::ParseChatPrefixCommand(const char*, int& command,
                                         std::vector<std::string>& args) {
    command = 0;
    args.clear();
    return -1;
}
