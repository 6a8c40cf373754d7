/*
 * Translates hot-key positions between the client and the Lua script, and edits the shortcut bar's
 * slots, names and levels. List 1 of the script contains reserved indices that the client leaves
 * out, so sizes and positions pass through CountSkippedHotKeys. The slot array holds the paged
 * shortcuts first and the quick slots behind them. Setters first remove an equal entry from the
 * current page, or from the quick slots, and then write the target. Slot setters report each slot
 * they touch, while the clearing methods and the name and level setters report nothing.
 */
#include <algorithm>
#include <cstring>

#include "app/lua_host.h"
#include "session/game_session.h"
#include "session/hot_keys.h"
#include "session/session_events.h"

namespace {

constexpr int kReservedIndices[] = {30, 33, 34, 36, 37, 38, 39, 40, 41};
constexpr int kPageSlots = 9;
constexpr int kQuickSlotBase = CGameSession::kShortcutSlots;
constexpr const char* kNothing = "nothing";

void ReportSlot(int slot) {
    session_events::ShortcutChanged(slot);
}

bool Holds(const CGameSession::ShortcutSlot& s, uint8_t kind, int32_t id, int32_t count) {
    // The count is cut to 16 bits just as it is when stored; otherwise a count of 70000, stored as
    // 4464, would never be found again.
    return s.id == id && s.count == int16_t(count) && s.kind == kind;
}

bool InSlots(int slot) {
    return slot >= 0 && slot < CGameSession::kShortcutSlots;
}

} // namespace

HotKeyInfo CGameSession::GetHotKey(int list, int index) const {
    HotKeyInfo info;
    const char* first = nullptr;
    const char* second = nullptr;
    // The script numbers its lists from 1 and the client from 0, hence the added 1; the index is
    // passed unchanged. The format means two integers in, two integers and two strings out.
    if (LuaCall(m_luaHost, DataScript::GetHotKey, "dd>ddss", list + 1, index, &info.key,
                &info.modifier, &first, &second)) {
        info.firstText = first ? first : "";
        info.secondText = second ? second : "";
    }
    return info;
}

bool IsSkippedHotKeyIndex(int list, int index) {
    return list == 1 && std::find(std::begin(kReservedIndices), std::end(kReservedIndices),
                                  index) != std::end(kReservedIndices);
}

// Counts the reserved indices to step over so that the given number of usable ones fits. Each one
// found moves the end one further, as it uses up an index without filling a position. For 33,
// index 30 moves the end to 34, 33 to 35 and 34 to 36, which gives 3.
int CountSkippedHotKeys(int list, int count) {
    if (list != 1 || count <= 30)
        return 0;
    int skipped = 0;
    for (int i = 30; i < count; ++i) {
        if (IsSkippedHotKeyIndex(list, i)) {
            ++skipped;
            ++count;
        }
    }
    return skipped;
}

int CGameSession::GetOriginalHotKeyListSize(int list) const {
    int n = 0;
    if (!LuaCall(m_luaHost, DataScript::GetOriginalHotKeyListSize, "d>d", list + 1, &n))
        return 0;
    // A script list of 42 entries contains the nine reserved ones, so 33 remain.
    return n - CountSkippedHotKeys(list, n);
}

// Turns a position in the client's list into the script's index, or -1 past the end. Position 32
// of list 1 has one reserved index before it and lands on 33; 33 and 34 are reserved, so the
// result is 35.
int CGameSession::GetHotKeyListIndex(int list, int index) const {
    int b = index + CountSkippedHotKeys(list, index);
    while (IsSkippedHotKeyIndex(list, b))
        ++b;
    // Stays 0 if the script call fails, so positions from 0 up then give -1.
    int size = 0;
    LuaCall(m_luaHost, DataScript::GetOriginalHotKeyListSize, "d>d", list + 1, &size);
    return b < size ? b : -1;
}

void CGameSession::ClearShortcutSlots() {
    std::fill(m_shortcutSlots, m_shortcutSlots + kShortcutSlots, ShortcutSlot());
}

void CGameSession::ClearShortcutSlots2() {
    std::fill(m_shortcutSlots + kShortcutSlots, m_shortcutSlots + kShortcutRecords, ShortcutSlot());
}

void CGameSession::SetShortcutSlot(uint8_t kind, int32_t id, int32_t count, int slot) {
    if (!InSlots(slot))
        return;
    for (int i = 0; i < kPageSlots; ++i) {
        // Page 2 covers slots 18 to 26. Just the current page is searched, so the same entry may
        // stay on another page.
        const int onPage = kPageSlots * m_shortcutPage + i;
        if (!InSlots(onPage))
            break;
        // Kind, id and count must all agree, so the same id with a different count is kept as a
        // separate entry.
        if (Holds(m_shortcutSlots[onPage], kind, id, count)) {
            m_shortcutSlots[onPage] = ShortcutSlot();
            ReportSlot(onPage);
        }
    }
    // Written after the search, which would otherwise wipe the new entry when the target is on the
    // current page. An id of 0 empties the slot.
    m_shortcutSlots[slot] = id != 0 ? ShortcutSlot{kind, id, int16_t(count)} : ShortcutSlot();
    ReportSlot(slot);
}

void CGameSession::SetQuickSlot(uint8_t kind, int32_t id, int32_t count, int quickSlot) {
    if (quickSlot < 0 || quickSlot > 1)
        return;
    // The search covers the quick slots alone, so an entry can be on a shortcut page and in a
    // quick slot at once.
    for (int onPage = kQuickSlotBase; onPage < kShortcutRecords; ++onPage) {
        if (Holds(m_shortcutSlots[onPage], kind, id, count)) {
            m_shortcutSlots[onPage] = ShortcutSlot();
            ReportSlot(onPage);
        }
    }
    const int slot = kQuickSlotBase + quickSlot;
    m_shortcutSlots[slot] = id != 0 ? ShortcutSlot{kind, id, int16_t(count)} : ShortcutSlot();
    ReportSlot(slot);
}

void CGameSession::ClearShortcutNames() {
    for (int i = 0; i < kPageSlots; ++i)
        m_shortcutNames[i] = kNothing;
}

// Moves a name to the slot, leaving at most one copy on the current page. Null or empty text
// stores the placeholder, and the slot's level is left alone.
void CGameSession::SetShortcutName(const char* name, int slot) {
    if (!InSlots(slot))
        return;
    const std::string text = name ? name : "";
    for (int i = 0; i < kPageSlots; ++i) {
        const int onPage = kPageSlots * m_shortcutPage + i;
        if (InSlots(onPage) && m_shortcutNames[onPage] == text)
            m_shortcutNames[onPage] = kNothing;
    }
    m_shortcutNames[slot] = text.empty() ? kNothing : text;
}

void CGameSession::SetShortcutNameAndLevel(const char* name, int level, int slot) {
    if (!InSlots(slot))
        return;
    const std::string text = name ? name : "";
    for (int i = 0; i < kPageSlots; ++i) {
        const int onPage = kPageSlots * m_shortcutPage + i;
        // Name and level must both match, so the same name at levels 3 and 5 can fill two slots of
        // one page.
        if (InSlots(onPage) && m_shortcutNames[onPage] == text &&
            m_shortcutLevels[onPage] == level) {
            m_shortcutNames[onPage] = kNothing;
            m_shortcutLevels[onPage] = 0;
        }
    }
    m_shortcutNames[slot] = text.empty() ? kNothing : text;
    m_shortcutLevels[slot] = text.empty() ? 0 : level;
}

// The pointer belongs to the stored string and is good until that slot's name changes. Slots never
// named read the same as cleared ones.
const char* CGameSession::GetShortcutName(int slot) const {
    if (!InSlots(slot) || m_shortcutNames[slot].empty())
        return kNothing;
    return m_shortcutNames[slot].c_str();
}

void CGameSession::SetShortcutLevel(int level, int slot) {
    if (InSlots(slot))
        m_shortcutLevels[slot] = level;
}

void CGameSession::ClearShortcutLevels() {
    std::fill(std::begin(m_shortcutLevels), std::end(m_shortcutLevels), 0);
}

int CGameSession::GetShortcutLevel(int slot) const {
    return InSlots(slot) ? m_shortcutLevels[slot] : 0;
}
