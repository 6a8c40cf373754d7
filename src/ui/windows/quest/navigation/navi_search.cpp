// Finding maps, NPCs and monsters by words, and describing the target the window shows.

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "files/action.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "platform/code_page_convert.h"
#include "render/device/texture_manager.h"
#include "session/game_session.h"
#include "ui/windows/quest/navigation/navi_mgr.h"

namespace {

const char* K(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

// Bounded, and never split inside a double-byte character.
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

// Splits at spaces only, and runs of them give no empty words: "  ab  cd " becomes "ab" and "cd".
// An empty word would match every text in AllIn.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Every word must occur somewhere as a substring, in any order and with matching case. An empty
// list would match everything, which is why Search turns blank text away first.
bool AllIn(const std::vector<std::string>& words, const std::string& text) {
    for (const std::string& w : words)
        if (text.find(w) == std::string::npos)
            return false;
    return true;
}

struct ElementName {
    int element;
    const char* text;
};
constexpr ElementName kElements[] = {{1, "수속성%d"}, {2, "지속성%d"}, {3, "화속성%d"},
                                     {4, "풍속성%d"}, {5, "독속성%d"}, {6, "성속성%d"},
                                     {7, "암속성%d"}, {8, "염속성%d"}, {9, "언데드%d"}};
constexpr const char* kSizes[] = {"소형", "중형", "대형"};
constexpr const char* kRaces[] = {"무형",   "불사형", "동물형", "식물형", "곤충형",
                                  "어패형", "악마형", "인간형", "천사형", "용족"};

// The number of bytes of text that fit in limit without cutting a double-byte character.
size_t CharBoundary(const std::string& text, size_t limit) {
    size_t i = 0;
    while (i < text.size()) {
        // A byte of 0x81 or more opens a two-byte character. With two such characters and a limit
        // of 3, the second would end at 4, so the result is 2. A lone lead byte at the end counts
        // as one.
        const size_t step = (uint8_t(text[i]) >= 0x81 && i + 1 < text.size()) ? 2 : 1;
        if (i + step > limit)
            break;
        i += step;
    }
    return i;
}

} // namespace

bool CNaviMgr::Search(const std::string& text, int kind, std::vector<NaviTarget>& results) {
    const std::vector<std::string> words = Words(text);
    // Tested before the results are cleared, so a blank query keeps the previous list.
    if (words.empty())
        return false;
    results.clear();
    for (const auto& map : m_maps) {
        // The map's names are part of the text for its NPCs and monsters too, so a map word and an
        // NPC word together narrow the search to that NPC on that map.
        const std::string mapText = map->name + " " + map->displayName + " ";
        // A map with "_in" in its name is not listed itself, but its NPCs and monsters still are.
        // Kind 0 searches all three groups.
        if ((kind == 0 || kind == 1) && map->name.find("_in") == std::string::npos &&
            AllIn(words, mapText))
            results.push_back(NaviTarget{1, map.get()});
        if (kind == 0 || kind == 2)
            for (const auto& npc : map->npcs)
                if (AllIn(words, mapText + " " + npc->GetName()))
                    results.push_back(NaviTarget{2, npc.get()});
        if (kind == 0 || kind == 3)
            for (const auto& monster : map->monsters)
                if (AllIn(words, mapText + " " + monster->GetName()))
                    results.push_back(NaviTarget{3, monster.get()});
    }
    return true;
}

NaviTarget CNaviMgr::GetSearchResult(int index) const {
    // A bad index gives a target with a null object, which SelectSearchResult tests for.
    if (index < 0 || index >= int(m_searchResults.size()))
        return NaviTarget{-1, nullptr};
    return m_searchResults[size_t(index)];
}

bool CNaviMgr::SelectSearchResult(int index) {
    const NaviTarget target = GetSearchResult(index);
    if (!target.object)
        return false;
    // Only the shown target changes; the goal stays until AdoptShownTarget copies it over.
    m_shownTarget = target;
    RefreshTargetDisplay();
    return true;
}

bool CNaviMgr::BuildInfoLines(int kind, void* object) {
    // The lines are emptied even when the object is null. The casts below are unchecked, so kind
    // must match what object points to: a map for 0 and 1, an NPC, monster or link otherwise.
    m_infoLines.clear();
    if (!object)
        return false;
    auto& out = m_infoLines;
    if (kind == 0) {
        const auto* map = static_cast<NaviMapInfo*>(object);
        out.push_back("[" + map->displayName + "]");
        // A map target carries no cell, so the coordinates come from the manager's current goal.
        out.push_back(Printf(K("도착점 : ( %d %d )"), m_goalX, m_goalY));
    } else if (kind == 1) {
        out.push_back("[" + static_cast<NaviMapInfo*>(object)->name + "]");
    } else if (kind == 2) {
        const auto* npc = static_cast<CNavi_Object*>(object);
        out.push_back("[" + npc->GetName() + "] ");
        out.push_back(Printf("( %d %d )", npc->m_x, npc->m_y));
    } else if (kind == 3) {
        const auto* mob = static_cast<CNavi_Object*>(object);
        out.push_back("[" + mob->GetName() + "] ");
        // For a monster m_x holds its level, not a column; type 301 selects the boss label.
        out.push_back(
            Printf(mob->GetType() == 301 ? K("Level:%d (보스)") : K("Level:%d (일반)"), mob->m_x));
        // m_y packs three bytes: element, size and race. For 0x2B0107 the element byte is 43,
        // where 43 % 10 = 3 picks the fire row and 43 / 20 = 2 is its level; size 1 is the medium
        // row and race 7 the human one.
        const int e = (mob->m_y >> 16) & 0xFF, size = (mob->m_y >> 8) & 0xFF,
                  race = mob->m_y & 0xFF;
        // Stands for a last digit of 0, which has no row in kElements.
        const char* element = "무속성%d";
        for (const ElementName& n : kElements)
            if (n.element == e % 10)
                element = n.text;
        out.push_back(Printf(K(element), e / 20));
        // Sizes above 2 count as large, and a race outside 1 to 9 falls back to the first row, so
        // neither index can leave its table.
        out.push_back(K(kSizes[size < 2 ? size : 2]));
        out.push_back(K(kRaces[race >= 1 && race <= 9 ? race : 0]));
    } else if (kind == 6) {
        const auto* link = static_cast<CNavi_Object*>(object)->AsLink();
        if (!link)
            return true;
        const std::string dest = link->GetDestMap() ? link->GetDestMap()->displayName : "";
        // A scroll is not tied to a place, so its lines name the destination only and the function
        // returns before the link's own map is read.
        if (link->GetType() == 400) {
            out.push_back(Printf(K("%s 이동 클릭"), dest.c_str()));
            out.push_back(dest);
            out.push_back(K("Npc 이동서비스 이용!"));
            out.push_back(K("NPC 클릭"));
            return true;
        }
        const NaviMapInfo* own = link->GetMap();
        out.push_back(Printf("[%s]", own ? own->displayName.c_str() : ""));
        out.push_back(Printf("%s (%d %d)", own ? own->name.c_str() : "", link->m_x, link->m_y));
        const int type = link->GetType();
        const std::string destName = link->GetDestMap() ? link->GetDestMap()->name : "";
        if (type == 201) {
            out.push_back(K("Npc 이동 서비스 이용"));
            out.push_back(K("NPC 클릭"));
        } else if (type >= 202 && type <= 204) {
            out.push_back(K("Npc 이동 서비스 이용"));
            out.push_back(Printf(K("%s 이동"), destName.c_str()));
        } else if (type == 205) {
            out.push_back(K("비공정 이동"));
            out.push_back(K("비용 지급 후 진입"));
        } else {
            out.push_back(K("워프 이용"));
            // The blank line keeps a link's description at four lines, as in the other branches.
            out.push_back(" ");
        }
    }
    return true;
}

void CNaviMgr::ChooseSprite(const CNavi_Object& object, bool npc) {
    // m_sprite and m_action stay null here, and also when neither folder has the files;
    // RefreshTargetDisplay cleared them beforehand.
    if (object.GetValue() < 0)
        return;
    const std::string job = g_session.GetJobName(object.GetValue());
    const std::string npcBase = std::string("npc\\") + job;
    const std::string mobBase = std::string(K("몬스터\\")) + job;
    CResMgr& res = GetResMgr();
    // An NPC may look like a monster and the other way round, so both folders are tried, the
    // expected one first.
    for (const std::string& base :
         npc ? std::vector{npcBase, mobBase} : std::vector{mobBase, npcBase}) {
        const std::string spr = base + ".spr", act = base + ".act";
        // Sprite and action are taken only as a pair from the same folder; a base with just one of
        // the two files is passed over.
        if (res.Exists(spr.c_str()) && res.Exists(act.c_str())) {
            m_sprite = dynamic_cast<CSprRes*>(res.GetRes(spr.c_str()));
            m_action = dynamic_cast<CActRes*>(res.GetRes(act.c_str()));
            return;
        }
    }
}

void CNaviMgr::ChoosePicture(const NaviMapInfo* map, const std::string& mapName, int32_t mapType) {
    std::string name;
    // The type decides the picture: 5001 has a bitmap named after the map, and other types share
    // the interior one. 5004 is also passed in by RefreshTargetDisplay for scroll links, whatever
    // map they belong to.
    if (mapType == 5004)
        name = K("유저인터페이스\\collection\\불의주문서.bmp");
    else if (mapType == 5001)
        name = std::string(K("유저인터페이스\\map\\")) + mapName + ".bmp";
    else
        name = K("유저인터페이스\\navigation_interface\\Interior.bmp");
    m_picture = g_textureCache.GetTexture(name.c_str(), false);
    // Only a 5001 picture shows the map itself, so only there does a marker make sense. Kinds 1
    // and 3 get none: a whole map has no cell, and a monster's m_x and m_y hold its level and
    // traits.
    if (mapType == 5001 && map) {
        int32_t x = -1, y = -1;
        const int kind = m_shownTarget.kind;
        if (kind == 0) {
            x = m_goalX;
            y = m_goalY;
        } else if (kind == 2 || kind == 6) {
            x = m_shownTarget.Object()->m_x;
            y = m_shownTarget.Object()->m_y;
        }
        if (kind == 0 || kind == 2 || kind == 6) {
            const auto p = MapCellToMinimap(map->name, x, y, 126);
            m_markerX = p.first;
            m_markerY = p.second;
        }
    }
    // The lookup can also answer with the shared blank texture, so both that and null lead to the
    // "no image" picture.
    if (!m_picture || m_picture == &g_blankTexture)
        m_picture = g_textureCache.GetTexture(
            K("유저인터페이스\\navigation_interface\\NoImage.bmp"), false);
}

bool CNaviMgr::RefreshTargetDisplay() {
    const NaviTarget target = m_shownTarget;
    // With a null target nothing is touched, and the previous display stays.
    if (!target.object || !BuildInfoLines(target.kind, target.object))
        return false;
    // Cleared first because the Choose functions set these only when they find something;
    // otherwise a new target could show the last one's sprite or marker.
    m_markerX = m_markerY = -1;
    m_sprite = nullptr;
    m_action = nullptr;
    m_picture = nullptr;
    m_displayMode = 1;
    if (target.kind == 2 || target.kind == 3) {
        ChooseSprite(*target.Object(), target.kind == 2);
        // Mode 2 goes with an NPC or a monster, mode 1 with maps and links.
        m_displayMode = 2;
        const NaviMapInfo* map = target.Object()->GetMap();
        if (map)
            ChoosePicture(map, map->name, map->mapType);
    } else if (target.kind == 6) {
        const CNavi_Link* link = target.Link();
        if (link && link->GetType() == 400)
            ChoosePicture(nullptr, link->GetName(), 5004);
        else if (link && link->GetMap())
            ChoosePicture(link->GetMap(), link->GetMap()->name, link->GetMap()->mapType);
    } else if (target.kind == 0 || target.kind == 1) {
        ChoosePicture(target.Map(), target.Map()->name, target.Map()->mapType);
    }
    return true;
}

bool CNaviMgr::FormatGoal(char* buffer, size_t size) const {
    if (!buffer || size == 0 || !m_goal.object)
        return false;
    // An unsupported kind thus returns false with an empty string, while a null goal returns
    // earlier and leaves the buffer alone.
    buffer[0] = 0;
    std::string text;
    const int kind = m_goal.kind;
    if (kind == 0)
        text = Printf("%s %d %d", m_goal.Map()->name.c_str(), m_goalX, m_goalY);
    else if (kind == 1)
        text = m_goal.Map()->name;
    else if (kind == 2 || kind == 3) {
        const CNavi_Object* o = m_goal.Object();
        const std::string map = o->GetMap() ? o->GetMap()->name : "";
        text = kind == 2 ? Printf("%s %d %d", map.c_str(), o->m_x, o->m_y) : map;
    } else
        return false;
    // Strictly less, so that the terminator fits too.
    if (text.size() < size) {
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return true;
    }
    // The cut text and "..." fill the buffer exactly, the terminator included.
    const size_t keep = size >= 4 ? CharBoundary(text, size - 4) : 0;
    // There is no room for the dots and the terminator, so the text is left empty, and the call
    // still counts as a success.
    if (size < 4) {
        buffer[0] = 0;
        return true;
    }
    // A size of 16 leaves 12 bytes for text. If the twelfth byte opens a two-byte character,
    // CharBoundary gives 11 and that character is dropped whole. The 4 bytes copied next include
    // the terminator.
    std::memcpy(buffer, text.data(), keep);
    std::memcpy(buffer + keep, "...", 4);
    return true;
}

bool CNaviMgr::IsShownTargetOnMap(const std::string& mapName) const {
    const NaviTarget& t = m_shownTarget;
    if (!t.object)
        return false;
    const NaviMapInfo* map = nullptr;
    // For a link this is the map it stands on, not the one it leads to. An unknown kind leaves map
    // null and gives false.
    if (t.kind == 0 || t.kind == 1)
        map = t.Map();
    else if (t.kind == 2 || t.kind == 3 || t.kind == 6)
        map = t.Object()->GetMap();
    return map && map->name == mapName;
}
