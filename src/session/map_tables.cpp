/*
 * Loads the map tables from '#'-separated text files and answers lookups by map name. The name
 * tables are sorted right after loading because the lookups are binary searches, so a table must
 * not be changed without sorting it again. The world map rectangles go a separate way: they are
 * filed by group, joined into one box per group, and later scaled to the screen in place.
 */
#include "session/map_tables.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/display_options.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "text/token_text_files.h"

// Drops three of the four characters before the last '@', so numbered copies of a map share one
// table entry: "0121@cata" becomes "1@cata". Names with fewer than four characters before the '@'
// stay whole, and null gives an empty name.
std::string NormalizeMapName(const char* name) {
    std::string text = name ? name : "";
    const size_t at = text.rfind('@');
    if (at != std::string::npos && at >= 4)
        text.erase(at - 4, 3);
    return text;
}

namespace {

// Tokens end at '#' (and at '@' when atIsSeparator says so); a line break drops the text after
// the last '#'.
template <typename OnToken, typename IsSeparator>
bool ScanTokens(const char* fileName, OnToken onToken, IsSeparator isSeparator) {
    // Each token is passed on with the character that ended it. Empty tokens count: "a##b#" gives
    // "a", "" and "b". A line break discards unfinished text but tells the callback nothing, so a
    // record may run over several lines.
    std::vector<char> bytes;
    if (!TextFiles().ReadFile(fileName, bytes))
        return false;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            start = i + 1;
        } else if (c == '#' || isSeparator(c)) {
            onToken(std::string(bytes.data() + start, i - start), c);
            start = i + 1;
        }
    }
    return true;
}

// A record is a name followed by valueCount values, so a count of 4 takes five tokens. A record
// left incomplete at the end of the file is dropped.
bool LoadValueTable(std::vector<MapValueEntry>& table, const char* fileName, size_t valueCount) {
    table.clear();
    MapValueEntry pending;
    bool hasName = false;
    const bool read = ScanTokens(
        fileName,
        [&](std::string token, char) {
            if (!hasName) {
                pending.name = std::move(token);
                hasName = true;
                return;
            }
            pending.values.push_back(std::move(token));
            if (pending.values.size() == valueCount) {
                table.push_back(std::move(pending));
                // The entry has just been moved from, so it is replaced with a fresh one before
                // the next record uses it.
                pending = MapValueEntry();
                hasName = false;
            }
        },
        [](char) { return false; });
    // Stable, so among duplicate names the first in the file stays first, and that is the one
    // lower_bound finds.
    std::stable_sort(
        table.begin(), table.end(),
        [](const MapValueEntry& a, const MapValueEntry& b) { return a.name < b.name; });
    return read;
}

// The result refers either into the table or to none, so none must outlive the call and a reload
// of the table invalidates the reference.
const std::vector<std::string>& FindValues(const std::vector<MapValueEntry>& table,
                                           const char* mapName, int& found,
                                           const std::vector<std::string>& none) {
    found = 0;
    const std::string name = NormalizeMapName(mapName);
    auto it = std::lower_bound(
        table.begin(), table.end(), name,
        [](const MapValueEntry& e, const std::string& key) { return e.name < key; });
    if (it == table.end() || it->name != name)
        return none;
    found = 1;
    return it->values;
}

// Compares the text and not the pointers. Sorting and searching must both use this order.
bool ByteLess(const char* a, const char* b) {
    return std::strcmp(a, b) < 0;
}

// lower_bound gives the first entry not less than the key, which may be a different name, hence
// the equality test.
template <typename Pairs> auto FindPair(const Pairs& pairs, const std::string& key) {
    auto it =
        std::lower_bound(pairs.begin(), pairs.end(), key, [](const auto& p, const std::string& k) {
            return ByteLess(p.first, k.c_str());
        });
    if (it != pairs.end() && key == it->first)
        return it;
    return pairs.end();
}

// Tokens alternate between name and value; an odd one at the end is ignored. The pairs keep the
// token pointers without copying the text, so that text must live as long as the table.
template <typename Pairs, typename MakeValue>
bool LoadPairTable(CTextTable& reader, Pairs& pairs, const char* fileName, MakeValue makeValue) {
    pairs.clear();
    pairs.reserve(512);
    std::vector<const char*> tokens;
    const bool read = reader.Load(tokens, fileName, CTextTable::kFieldMode);
    for (size_t i = 0; i + 1 < tokens.size(); i += 2)
        pairs.emplace_back(tokens[i], makeValue(tokens[i + 1]));
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return ByteLess(a.first, b.first); });
    return read;
}

// A group count beyond this is not a world map.
constexpr int kMaxMapGroups = 4096;

} // namespace

bool CGameSession::LoadViewPointTable() {
    return LoadValueTable(m_viewPoints, "ViewPointTable.txt", 9);
}

bool CGameSession::LoadFogParameterTable() {
    return LoadValueTable(m_fogParameters, "fogParameterTable.txt", 4);
}

const std::vector<std::string>& CGameSession::GetViewPoint(const char* mapName, int& found) const {
    // Static because a reference to it is returned. It holds nine empty strings, so a caller can
    // index a miss like a hit.
    static const std::vector<std::string> none(9);
    return FindValues(m_viewPoints, mapName, found, none);
}

const std::vector<std::string>& CGameSession::GetFogParameter(const char* mapName,
                                                              int& found) const {
    static const std::vector<std::string> none(4);
    return FindValues(m_fogParameters, mapName, found, none);
}

bool CGameSession::LoadIndoorMapTable() {
    m_textTable.Load(m_indoorMaps, "indoorRswTable.txt", CTextTable::kFieldMode);
    // Sorted by text for the binary search in IsIndoorMap.
    std::sort(m_indoorMaps.begin(), m_indoorMaps.end(), ByteLess);
    return true;
}

bool CGameSession::IsIndoorMap(const char* mapName) const {
    const std::string name = NormalizeMapName(mapName);
    auto it = std::lower_bound(m_indoorMaps.begin(), m_indoorMaps.end(), name.c_str(), ByteLess);
    return it != m_indoorMaps.end() && name == *it;
}

// The file starts with the group count, ended by '@'. Each record after it has six tokens: group,
// map name, left, top, right, bottom.
bool CGameSession::LoadMapPosTable() {
    m_mapPosGroups.clear();
    m_mapPosAll.clear();
    m_mapGroupBoxes.clear();
    m_worldMapGroupCount = -1;
    std::string groupText, name;
    bool hasGroup = false, hasName = false;
    std::vector<int> values;
    int group = 0;
    MapRect box;
    // Files the box gathered for the current group and starts an empty one. Coming back to a group
    // later in the file replaces its box, so a group's records belong together.
    auto storeBox = [&] {
        if (box.valid)
            m_mapGroupBoxes[group] = box;
        box = MapRect();
    };
    // '@' separates only until the count is known; after that it can be part of a map name.
    auto separator = [&](char c) { return c == '@' && m_worldMapGroupCount == -1; };
    const bool read = ScanTokens(
        "mapPosTable.txt",
        [&](std::string token, char end) {
            if (end == '@') {
                const int n = std::atoi(token.c_str());
                m_worldMapGroupCount = std::clamp(n, 0, kMaxMapGroups);
                m_mapPosGroups.assign(size_t(m_worldMapGroupCount), {});
                return;
            }
            if (!hasGroup) {
                groupText = std::move(token);
                hasGroup = true;
                // The group changes at its first record even when the one before had no
                // rectangle, so a file that does not begin with group 0 files it where it says.
                const int v = std::atoi(groupText.c_str());
                if (v != group) {
                    storeBox();
                    group = v;
                }
                return;
            }
            if (!hasName) {
                name = std::move(token);
                hasName = true;
                return;
            }
            values.push_back(std::atoi(token.c_str()));
            if (values.size() < 4)
                return;
            const MapRect r{values[0], values[1], values[2], values[3], 1};
            // A record with a group outside the count is not stored, yet the state below is still
            // reset so the next record starts cleanly.
            if (group >= 0 && group < m_worldMapGroupCount) {
                m_mapPosGroups[size_t(group)][name] = r;
                // Holds the maps of all groups by name; a map listed in several groups keeps the
                // last rectangle read.
                m_mapPosAll[name] = r;
                if (box.valid) {
                    box.left = std::min(box.left, r.left);
                    box.top = std::min(box.top, r.top);
                    box.right = std::max(box.right, r.right);
                    box.bottom = std::max(box.bottom, r.bottom);
                } else {
                    box = r;
                }
            }
            hasGroup = hasName = false;
            values.clear();
        },
        separator);
    // No change of group follows the last one, so its box is stored here.
    storeBox();
    return read;
}

// Converts from a 1280 by 1024 layout to the real size, keeping the top 17 rows free. On a 640 by
// 529 screen both factors are 0.5, so x 100 becomes 50 and y 200 becomes 100 + 17 = 117. Adding
// 0.5 before the cast rounds positive values to the nearest pixel.
void CGameSession::ScaleMapRect(MapRect& r) const {
    int width = g_screenWidth, height = g_screenHeight;
    if (g_renderer && g_renderer->m_width > 0) {
        width = g_renderer->m_width;
        height = g_renderer->m_height;
    }
    const float sx = float(width) / 1280.0f;
    const float sy = float(height - 17) / 1024.0f;
    auto scale = [](int32_t v, float s) { return int32_t(float(v) * s + 0.5f); };
    r.left = scale(r.left, sx);
    r.right = scale(r.right, sx);
    r.top = scale(r.top, sy) + 17;
    r.bottom = scale(r.bottom, sy) + 17;
}

// Overwrites the loaded rectangles, so a second call without a reload would scale them twice.
// m_mapPosAll keeps the file's coordinates.
int CGameSession::ScaleMapPosTable() {
    for (auto& groupMap : m_mapPosGroups)
        for (auto& entry : groupMap)
            ScaleMapRect(entry.second);
    for (auto& entry : m_mapGroupBoxes)
        ScaleMapRect(entry.second);
    return 1;
}

// Swaps the last three characters, so "prontera.gat" becomes "prontera.rsw"; names of four
// characters or fewer are left alone. The pointer is into a shared static string that the next
// call overwrites.
const char* ToRswName(const char* mapFileName) {
    static std::string text;
    text = mapFileName ? mapFileName : "";
    if (text.size() > 4)
        text.replace(text.size() - 3, 3, "rsw");
    return text.c_str();
}

bool CGameSession::LoadMapNameTable() {
    return LoadPairTable(m_textTable, m_mapNames, "mapNameTable.txt",
                         [](const char* v) { return v; });
}

bool CGameSession::LoadMapBgmTable() {
    return LoadPairTable(m_textTable, m_mapBgmNames, "mp3NameTable.txt",
                         [](const char* v) { return v; });
}

bool CGameSession::LoadMapObjLightTable() {
    // Only the exact text "off" gives 0; other values count as on.
    return LoadPairTable(m_textTable, m_mapObjLights, "mapObjLightTable.txt",
                         [](const char* v) { return uint8_t(std::strcmp(v, "off") != 0); });
}

std::string CGameSession::GetMapDisplayName(const char* mapName) const {
    auto it = FindPair(m_mapNames, NormalizeMapName(mapName));
    // A map without an entry shows message 187 instead.
    return it != m_mapNames.end() ? std::string(it->second) : std::string(GetMsgStr(187));
}

std::string CGameSession::GetMapBgmName(const char* mapName) const {
    auto it = FindPair(m_mapBgmNames, NormalizeMapName(mapName));
    return it != m_mapBgmNames.end() ? std::string(it->second) : std::string("bgm\\01.mp3");
}

bool CGameSession::IsMapObjLightOn(const char* mapName) const {
    // Looked up as given, without NormalizeMapName, and a map that is not listed counts as lit.
    auto it = FindPair(m_mapObjLights, std::string(mapName ? mapName : ""));
    return it != m_mapObjLights.end() ? it->second != 0 : true;
}
