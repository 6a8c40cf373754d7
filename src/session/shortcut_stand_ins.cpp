/*
 * Stores the text and use level of the shortcut slots and reads the original hot-key lists by page
 * and index. Writes to a slot outside 0 to kShortcutSlots - 1 are dropped, and reads there give
 * "nothing" or level 0.
 */
#include "session/game_session.h"

// The hot keys, shortcut slots and chat commands as far as they are kept before their own work.

int CGameSession::GetOriginalHotKeyListSize(int page) const {
    return page >= 0 && size_t(page) < m_originalHotKeys.size()
               ? int(m_originalHotKeys[size_t(page)].size())
               : 0;
}

const HotKeyEntry* CGameSession::GetHotKey(int page, int index) const {
    // The list size is 0 for a bad page, so this one test rejects a bad page as well as a bad
    // index before either is used below.
    if (index < 0 || index >= GetOriginalHotKeyListSize(page))
        return nullptr;
    return &m_originalHotKeys[size_t(page)][size_t(index)];
}

void CGameSession::ResetFirstShortcutPage() {
    // Slots 0 to 8 are page 0; their use levels stay as they were.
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

// An empty string also reads as "nothing". The pointer belongs to the stored string, so a later
// write to the slot can invalidate it.
const char* CGameSession::GetShortcutItem(int slot) const {
    if (slot < 0 || slot >= kShortcutSlots || m_shortcutItems[slot].empty())
        return "nothing";
    return m_shortcutItems[slot].c_str();
}

int CGameSession::GetShortcutUseLevel(int slot) const {
    return slot >= 0 && slot < kShortcutSlots ? m_shortcutUseLevels[slot] : 0;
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
