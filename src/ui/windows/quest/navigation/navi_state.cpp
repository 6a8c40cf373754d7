// The guidance state as one tagged block, kept with a replay and read back at its first map.
// Records come from files: every length is checked against what remains before it is read.

#include <cstring>

#include "session/tagged_block.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/navigation/navi_mgr.h"

namespace {

// RestoreState turns an option tag into an index by its distance from kTagAllow204: 8004 - 8002
// gives bit 2. The three option tags must therefore stay consecutive and in the order of
// m_optionBits.
enum NaviTag : uint16_t {
    kTagBegin = 8000,
    kTagEnd = 8001,
    kTagAllow204 = 8002,
    kTagScrolls = 8003,
    kTagAirship = 8004,
    kTagReserved = 8005,
    kTagSearchResult = 8006,
    kTagShownTarget = 8007,
    kTagGoal = 8008,
    kTagWindowX = 8009,
    kTagWindowY = 8010,
    kTagWindowStyle = 8011,
    kTagGuideMode = 8012,
    kTagStarted = 8013,
    kTagSearchKind = 8014,
    kTagSearchText = 8015,
    kTagDisplayMode = 8016,
    kTagDrawFlag = 8017,
    kTagRouteCost = 8018,
    kTagInMap = 8019,
    kTagCurrentStep = 8020,
    kTagPathEnds = 8021,
    kTagRouteStep = 8022,
    kTagQuiet = 8023,
};

// The low byte goes first whatever the machine's byte order, so -100 is written as 9C FF FF FF.
// Reader::Int and ValueOf assemble the bytes in the same order.
void PutInt(std::vector<uint8_t>& out, int32_t v) {
    const uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(u >> (8 * i)));
}

// A two-byte length, low byte first, precedes the characters: "abc" becomes 03 00 61 62 63. Text
// longer than 65535 bytes is cut so that its length fits.
void PutText(std::vector<uint8_t>& out, const std::string& text) {
    const size_t n = text.size() > 0xFFFF ? 0xFFFF : text.size();
    out.push_back(uint8_t(n));
    out.push_back(uint8_t(n >> 8));
    out.insert(out.end(), text.begin(), text.begin() + std::ptrdiff_t(n));
}

void Field(std::vector<uint8_t>& out, uint16_t tag, const std::vector<uint8_t>& bytes) {
    AppendTaggedBlock(out, tag, bytes.data(), uint32_t(bytes.size()));
}

void IntField(std::vector<uint8_t>& out, uint16_t tag, int32_t v) {
    std::vector<uint8_t> bytes;
    PutInt(bytes, v);
    Field(out, tag, bytes);
}

void FlagField(std::vector<uint8_t>& out, uint16_t tag, bool v) {
    Field(out, tag, {uint8_t(v ? 1 : 0)});
}

// A bounded reader over one record.
struct Reader {
    const uint8_t* data;
    size_t size;
    // Never passes size, so size - at in the length checks cannot wrap below zero.
    size_t at = 0;
    // Stays false after the first failed read, and later reads then return 0 or an empty string. A
    // decoder can read its whole field list and test ok once at the end.
    bool ok = true;
    int32_t Int() {
        if (!ok || size - at < 4) {
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(data[at + size_t(i)]) << (8 * i);
        at += 4;
        return int32_t(v);
    }
    std::string Text() {
        if (!ok || size - at < 2) {
            ok = false;
            return {};
        }
        const size_t n = size_t(data[at]) | size_t(data[at + 1]) << 8;
        at += 2;
        // With 3 bytes left and a stored length of 4, the read fails here before any character is
        // touched.
        if (size - at < n) {
            ok = false;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return text;
    }
};

// A value field copies at most the field's size.
int32_t ValueOf(const uint8_t* data, uint32_t length) {
    // Zero filled, so a short field widens without a sign: a single byte FF gives 255 and an empty
    // field gives 0. RestoreState calls this before it looks at the tag, so any length must be
    // accepted.
    uint8_t bytes[4] = {};
    std::memcpy(bytes, data, length < 4 ? length : 4);
    return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                   uint32_t(bytes[3]) << 24);
}

} // namespace

// The order of the writes is the record's layout, and DecodeObject must read in the same order. A
// null object gives an empty record; an object without a map writes an empty map name, which keeps
// the layout intact.
std::vector<uint8_t> CNaviMgr::EncodeObject(const CNavi_Object* object) const {
    std::vector<uint8_t> out;
    if (!object)
        return out;
    PutInt(out, object->GetType());
    PutInt(out, object->GetValue());
    PutInt(out, object->m_x);
    PutInt(out, object->m_y);
    PutText(out, object->GetName());
    PutText(out, object->GetSubName());
    PutText(out, object->GetMap() ? object->GetMap()->name : std::string());
    return out;
}

// Begins with the same seven fields as an object record, then adds the destination cell and map,
// which DecodeLink needs to tell apart links that leave from one cell.
std::vector<uint8_t> CNaviMgr::EncodeLink(const CNavi_Link* link) const {
    std::vector<uint8_t> out;
    if (!link)
        return out;
    PutInt(out, link->GetType());
    PutInt(out, link->GetValue());
    PutInt(out, link->m_x);
    PutInt(out, link->m_y);
    PutText(out, link->GetName());
    PutText(out, link->GetSubName());
    PutText(out, link->GetMap() ? link->GetMap()->name : std::string());
    PutInt(out, link->m_destX);
    PutInt(out, link->m_destY);
    PutText(out, link->GetDestMap() ? link->GetDestMap()->name : std::string());
    return out;
}

// The kind decides what follows it. A map name (kind 1) runs to the end of the field without a
// length of its own, because the enclosing block carries one. Kinds 2 and 3 append an object
// record, and other kinds are the four bytes alone.
std::vector<uint8_t> CNaviMgr::EncodeTarget(const NaviTarget& target) const {
    std::vector<uint8_t> out;
    PutInt(out, target.kind);
    if (target.kind == 1 && target.object) {
        const std::string& name = target.Map()->name;
        out.insert(out.end(), name.begin(), name.end());
    } else if ((target.kind == 2 || target.kind == 3) && target.object) {
        const std::vector<uint8_t> object = EncodeObject(target.Object());
        out.insert(out.end(), object.begin(), object.end());
    }
    return out;
}

// Builds no object: the result is one found through the loaded map, or null when the record is
// short, the type is out of range or the map is unknown. Fields that are not used still have to be
// read, since each read moves on to the next.
CNavi_Object* CNaviMgr::DecodeObject(const uint8_t* bytes, size_t length) const {
    Reader r{bytes, length};
    const int32_t type = r.Int();
    r.Int(); // value
    const int32_t x = r.Int(), y = r.Int();
    const std::string name = r.Text();
    r.Text(); // sub name
    const std::string mapName = r.Text();
    if (!r.ok || !((type >= 100 && type <= 198) || (type >= 300 && type <= 398)))
        return nullptr;
    const NaviMapInfo* map = FindMap(mapName);
    if (!map)
        return nullptr;
    // These types are looked up by cell, and the name must match too, so a different NPC on that
    // cell is not taken for the recorded one.
    if (type >= 100 && type <= 104) {
        CNavi_Object* npc = map->FindNpcAt(x, y);
        return npc && npc->GetName() == name ? npc : nullptr;
    }
    return map->FindMonsterByName(name);
}

CNavi_Link* CNaviMgr::DecodeLink(const uint8_t* bytes, size_t length) const {
    Reader r{bytes, length};
    const int32_t type = r.Int();
    r.Int(); // value
    const int32_t x = r.Int(), y = r.Int();
    r.Text();
    r.Text();
    const std::string source = r.Text();
    const int32_t dx = r.Int(), dy = r.Int();
    const std::string dest = r.Text();
    if (!r.ok || type < 199 || type > 299)
        return nullptr;
    const NaviMapInfo* from = FindMap(source);
    const NaviMapInfo* to = FindMap(dest);
    if (!from || !to)
        return nullptr;
    // The maps and cells at both ends identify the link; the recorded names take no part. The
    // pointer returned still belongs to the map.
    for (const auto& link : from->links)
        if (link->GetMap() == from && link->m_x == x && link->m_y == y &&
            link->GetDestMap() == to && link->m_destX == dx && link->m_destY == dy)
            return link.get();
    return nullptr;
}

NaviTarget CNaviMgr::DecodeTarget(const uint8_t* bytes, size_t length) const {
    Reader r{bytes, length};
    const int32_t kind = r.Int();
    if (!r.ok)
        return NaviTarget{};
    if (kind == 1) {
        // The successful read of kind proves that at least four bytes are present, so length - 4
        // cannot wrap.
        NaviMapInfo* map =
            FindMap(std::string(reinterpret_cast<const char*>(bytes + 4), length - 4));
        return map ? NaviTarget{1, map} : NaviTarget{};
    }
    if (kind == 2 || kind == 3) {
        CNavi_Object* object = DecodeObject(bytes + 4, length - 4);
        // The kind is kept even when no object was found, so callers must test object before using
        // it.
        return NaviTarget{kind, object};
    }
    return NaviTarget{kind, nullptr};
}

// RestoreState applies the fields in the order they are written here. It rejects a record that
// does not start with the begin tag, and runs its final update on the end tag.
void CNaviMgr::SaveState(std::vector<uint8_t>& out) const {
    out.clear();
    Field(out, kTagBegin, {});
    FlagField(out, kTagAllow204, m_optionBits[0]);
    FlagField(out, kTagScrolls, m_optionBits[1]);
    FlagField(out, kTagAirship, m_optionBits[2]);
    IntField(out, kTagReserved, m_reserved);
    for (const CNavi_Link* step : m_route)
        Field(out, kTagRouteStep, EncodeLink(step));
    // Only the first and last cells are stored; the restore computes the path between them again.
    // A path with fewer than two cells writes no field.
    if (m_cellPath.m_cells.size() >= 2) {
        std::vector<uint8_t> ends;
        PutInt(ends, m_cellPath.m_cells.front().x);
        PutInt(ends, m_cellPath.m_cells.front().y);
        PutInt(ends, m_cellPath.m_cells.back().x);
        PutInt(ends, m_cellPath.m_cells.back().y);
        Field(out, kTagPathEnds, ends);
    }
    IntField(out, kTagWindowX, g_navigationWndX);
    IntField(out, kTagWindowY, g_navigationWndY);
    FlagField(out, kTagWindowStyle, m_windowStyle);
    IntField(out, kTagStarted, m_started);
    IntField(out, kTagSearchKind, m_searchKind);
    IntField(out, kTagDisplayMode, m_displayMode);
    FlagField(out, kTagDrawFlag, m_drawFlag);
    IntField(out, kTagRouteCost, m_routeCost);
    FlagField(out, kTagInMap, m_inMapGuiding);
    IntField(out, kTagCurrentStep, m_currentStep);
    FlagField(out, kTagQuiet, m_quiet);
    IntField(out, kTagGuideMode, m_guideMode);
    // Empty text gets no field, and neither does a target without an object below; the restore
    // then keeps what Reset left.
    if (!m_searchText.empty())
        Field(out, kTagSearchText, std::vector<uint8_t>(m_searchText.begin(), m_searchText.end()));
    for (const NaviTarget& result : m_searchResults)
        if (result.object)
            Field(out, kTagSearchResult, EncodeTarget(result));
    if (m_shownTarget.object)
        Field(out, kTagShownTarget, EncodeTarget(m_shownTarget));
    if (m_goal.object)
        Field(out, kTagGoal, EncodeTarget(m_goal));
    Field(out, kTagEnd, {});
}

// The window is closed and the state reset before the record is checked, so a rejected record
// still clears the current guidance. Returns -1 when no begin block is found, otherwise the offset
// reached, which can be less than the input size.
int CNaviMgr::RestoreState(const std::vector<uint8_t>& bytes) {
    g_windowMgr.DeleteWindow(kNavigationWnd);
    Reset();
    TaggedBlockHeader header;
    if (bytes.empty() || !ReadTaggedBlockHeader(bytes.data(), bytes.size(), 0, header) ||
        header.tag != kTagBegin)
        return -1;
    size_t at = 0;
    while (at < bytes.size()) {
        if (!ReadTaggedBlockHeader(bytes.data(), bytes.size(), at, header))
            break;
        const size_t body = at + kTaggedBlockHeaderSize;
        // A block cut off by the end of the data stops the loop. Fields already applied stay, and
        // UpdateOnMapEnter is not called.
        if (bytes.size() - body < header.length)
            break;
        const uint8_t* data = bytes.data() + body;
        const uint32_t n = header.length;
        // Moved on before the switch, so a case can simply break, and the end case returns the
        // offset just past its own block.
        at = body + n;
        const int32_t value = ValueOf(data, n);
        switch (header.tag) {
        case kTagAllow204:
        case kTagScrolls:
        case kTagAirship:
            m_optionBits[header.tag - kTagAllow204] = n > 0 && data[0] != 0;
            break;
        case kTagReserved:
            m_reserved = value;
            break;
        case kTagWindowX:
            g_navigationWndX = value;
            break;
        case kTagWindowY:
            g_navigationWndY = value;
            break;
        case kTagWindowStyle:
            m_windowStyle = n > 0 && data[0] != 0;
            break;
        case kTagStarted:
            m_started = value;
            break;
        case kTagSearchKind:
            m_searchKind = value;
            break;
        case kTagDisplayMode:
            m_displayMode = value;
            break;
        case kTagDrawFlag:
            m_drawFlag = n > 0 && data[0] != 0;
            break;
        case kTagRouteCost:
            m_routeCost = value;
            break;
        case kTagInMap:
            m_inMapGuiding = n > 0 && data[0] != 0;
            break;
        case kTagCurrentStep:
            m_currentStep = value;
            break;
        case kTagQuiet:
            m_quiet = n > 0 && data[0] != 0;
            break;
        case kTagGuideMode:
            m_guideMode = value;
            break;
        case kTagSearchText:
            m_searchText.assign(reinterpret_cast<const char*>(data), n);
            break;
        case kTagSearchResult: {
            const NaviTarget t = DecodeTarget(data, n);
            if (t.object)
                m_searchResults.push_back(t);
            break;
        }
        case kTagShownTarget:
            m_shownTarget = DecodeTarget(data, n);
            break;
        case kTagGoal:
            m_goal = DecodeTarget(data, n);
            break;
        case kTagRouteStep:
            if (CNavi_Link* step = DecodeLink(data, n))
                m_route.push_back(step);
            break;
        case kTagPathEnds:
            // Four integers of four bytes each; a shorter field is ignored.
            if (n >= 16) {
                Reader r{data, n};
                const int32_t sx = r.Int(), sy = r.Int(), gx = r.Int(), gy = r.Int();
                AttachWorldGrid();
                BuildCellPath(sx, sy, gx, gy, true);
            }
            break;
        case kTagEnd:
            // SaveState writes the end tag last, so this update sees the other fields already
            // applied. Anything after the end tag is not read.
            UpdateOnMapEnter();
            return int(at);
        // The begin block lands here, as does an unknown tag, which is skipped by its length.
        default:
            break;
        }
    }
    return int(at);
}
