/*
 * Keeps the place, size and extra values of the UI windows in records named by a prefix, and
 * carries them to and from the registry. The Groups table drives this: it creates the records,
 * supplies their defaults and names the values that are loaded and saved. A second table, used by
 * ApplyWindowCheck, tests a record against its window class and the screen and puts defaults in
 * place of one that fails. The last part stores shortcut bars and skill use levels in keys of
 * their own. All keys lie below g_regKeyPath; while it is empty nothing is read or saved, and
 * loading the window records falls back to the defaults.
 */
#include "ui/framework/ui_rect_info.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/client_info.h"
#include "app/display_options.h"
#include "common/client_locale.h"
#include "platform/code_page_convert.h"
#include "platform/registry/registry.h"
#include "session/game_session.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

// ManagerValues points at the first two, so they are loaded and saved with the window manager's
// values. They stay at -1 as long as no acceptable number is stored.
int g_memorialDunWndX = -1;
int g_memorialDunWndY = -1;
int g_memorialDunPosSet = 0;

namespace {

using platform::RegHive;

// Default values that depend on the screen, and "keeps its constructor value".
constexpr int kKeep = INT_MIN;
// These markers sit next to INT_MIN, far from real coordinates, so one table can mix them with
// plain numbers. ScreenValue has to translate them before a value reaches a record.
constexpr int kCentreX200 = INT_MIN + 1; // (W - 640) / 2 + 200
constexpr int kScaleY200 = INT_MIN + 2;  // H * 200 / 480
constexpr int kBottom119 = INT_MIN + 3;  // H - 119
constexpr int kRight124 = INT_MIN + 4;   // W - 124

// Missing-value rules of the extras.
enum class Missing : uint8_t { Keep, Zero, One };

// A value's registry name is the group's prefix followed by this suffix. For a byteFlag only the
// low byte counts, both in loading and in saving.
struct Extra {
    const char* suffix;
    bool byteFlag = false;
    Missing missing = Missing::Keep;
};

// An extra's position in extras is also its index in the record's extra array, and its default
// stands four places further on in defaults. Inserting or moving an extra therefore means moving
// its default and adapting the window checks that use the index.
struct Group {
    std::string prefix;
    std::vector<Extra> extras;
    std::vector<int> defaults; // x, y, w, h, extras...
    bool rect = true;          // false: only the extras are values
    bool stored = true;        // false: the record lives only for the run
};

// A missing value is loaded as 0. The item and quest groups list a ".SHOW" of their own, which
// keeps the record's value instead.
const Extra kShow{".SHOW", false, Missing::Zero};

// The table is built on the first call and does not change afterwards, so pointers into it, such
// as those from FindGroup, stay valid.
const std::vector<Group>& Groups() {
    static const std::vector<Group> groups = [] {
        std::vector<Group> g = {
            {"SAYDIALOGWNDINFO", {}, {200, 100, 280, 180}},
            {"CHOOSEWNDINFO", {}, {200, 300, 280, 120}},
            {"BASICINFOWNDINFO", {}, {0, 0, 220, 134}},
            {"ITEMWNDINFO",
             {{".ORGHEIGHT"},
              {".CURTAB"},
              {".CURRADIO1"},
              {".CURRADIO2"},
              {".CURRADIO3"},
              {".SHOW"}},
             {0, 120, 280, 120, 120, 0, 3, 3, 4, 0}},
            {"QUESTWNDINFO",
             {{".ORGHEIGHT"}, {".CURTAB"}, {".SHOW"}, {".QUESTDISPLAY"}},
             {0, 120, 280, 200, 200, 0, 0, kKeep}},
            {"QUESTDISPWNDINFO", {{".QUESTDISPLAY"}}, {kKeep, kKeep, kKeep, kKeep, kKeep}, false},
            {"STATUSWNDINFO", {{".ORGHEIGHT"}, kShow}, {185, 300, 280, 120, 120, 0}},
            {"EQUIPWNDINFO", {{".ORGHEIGHT"}, kShow}, {185, 300, 280, 167, 167, 0}},
            {"OPTIONWNDINFO", {{".ORGHEIGHT"}, kShow}, {185, 300, 250, 60, 60, 0}},
            {"SHORTENITEMWNDINFO", {kShow}, {185, 300, 140, 30, 0}},
            {"SHORTCUTWNDINFO", {kShow}, {185, 300, 280, 34, 0}},
            {"CHATROOMWNDINFO", {}, {500, 180, 280, 120}},
            {"ITEMSTOREWNDINFO",
             {{".subWnd", true}, {".findWnd", true}},
             {360, 200, 280, 330, 0, kKeep}},
        };
        // The seven sub-windows differ only in their place: index 2 becomes ITEMSTOREWNDINFO_2 at
        // 210, 205 with a size of 140 by 145. ApplyWindowCheck holds the same places in its own
        // table, so a change belongs in both.
        const int subPlaces[7][2] = {{210, 50},  {60, 50},  {210, 205}, {60, 205},
                                     {210, 360}, {60, 360}, {360, 360}};
        for (int i = 0; i < 7; ++i)
            g.push_back({"ITEMSTOREWNDINFO_" + std::to_string(i),
                         {},
                         {subPlaces[i][0], subPlaces[i][1], 140, 145}});
        const std::vector<Group> rest = {
            {"ITEMSTOREFINDWNDINFO", {}, {510, 360, 280, 312}},
            {"ITEMSHOPWNDINFO", {}, {0, 120, 280, 312}},
            {"ITEMSELLWNDINFO", {}, {280, 280, 280, 152}},
            {"ITEMPURCHASEWNDINFO", {}, {280, 280, 280, 152}},
            {"MESSENGERGROUPWNDINFO",
             {kShow, {".RADIO", false, Missing::One}},
             {300, 200, 140, 155, 0, 1}},
            {"EXCHANGEACCEPTWNDINFO", {}, {200, 200, 280, 120}},
            {"SKILLLISTWNDINFO", {kShow}, {360, 200, 280, 240, kKeep}},
            {"MERCHANTITEMWNDINFO", {kShow}, {200, 120, 280, 120, kKeep}},
            {"MERCHANTMIRRORITEMWNDINFO", {}, {0, 120, 280, 120}},
            {"MERCHANTSHOPMAKEWNDINFO", {}, {0, 240, 280, 220}},
            {"MERCHANTITEMSHOPWNDINFO", {}, {0, 120, 280, 312}},
            {"MERCHANTITEMMYSHOPWNDINFO", {}, {200, 120, 280, 120}},
            {"MERCHANTITEMPURCHASEWNDINFO", {}, {280, 280, 280, 152}},
            {"ITEMCOLLECTIONWNDINFO", {}, {280, 126, 280, 120}},
            {"COMBINEDCARDITEMCOLLECTIONWNDINFO", {}, {280, 278, 280, 120}},
            {"ITEMPARAMCHANGEDISPLAYWNDINFO", {}, {280, 246, 280, 34}},
            {"PARTYSETTINGWNDINFO", {}, {280, 246, 280, 180}},
            {"DETAILLEVELWNDINFO", {}, {200, 200, 260, 175}},
            {"WHISPERWNDINFO", {}, {0, 347, 280, 120}},
            {"FRIENDOPTIONWNDINFO", {}, {kKeep, kKeep, kKeep, kKeep}},
            {"ITEMCOMPOSITIONWNDINFO", {}, {kCentreX200, kScaleY200, 200, 200}},
            {"ITEMIDENTIFYWNDINFO", {}, {kCentreX200, kScaleY200, 200, 200}},
            {"SUBCHATWNDST", {}, {0, kBottom119, 300, 95}},
            {"SUBCHATWNDBT", {}, {300, kBottom119, 300, 95}},
            {"QUICKSLOTWNDINFO", {}, {kRight124, 0, 77, 34}},
            {"BATTLEFIELDWNDINFO", {}, {350, 150, 280, 360}},
            {"GUILDHELPERWNDINFO", {}, {kKeep, kKeep, kKeep, kKeep}},
            {"BUYINGSTOREMAKEWNDINFO", {}, {0, 240, 280, 220}},
            {"BUYINGSTOREMIRRORITEMWNDINFO", {}, {0, 120, 280, 120}},
            {"BUYINGSTOREITEMMYSHOPWNDINFO", {}, {200, 120, 280, 120}},
            {"BUYINGSTOREITEMSHOPWNDINFO", {}, {0, 120, 350, 312}},
            {"BUYINGSTOREITEMSELLWNDINFO", {}, {280, 280, 280, 152}},
            {"BUYINGSTOREMIRRORSELLLISTWNDINFO", {}, {0, 120, 280, 120}},
            // Records kept only for the run.
            {"SHORTENITEMWNDINFO2", {}, {185, 300, 140, 30}, true, false},
            {"GUILDWNDINFO", {{".CURTAB"}}, {0, 34, 400, 317, 0}, true, false},
            {"EMOTIONWNDINFO", {}, {200, 150, 375, 280}, true, false},
            {"EMOTIONLISTWNDINFO", {}, {200, 200, 246, 330}, true, false},
            {"PETINFOWNDINFO", {}, {150, 100, 280, 200}, true, false},
            {"HOMUNINFOWNDINFO", {}, {150, 100, 280, 180}, true, false},
            {"MERINFOWNDINFO", {}, {150, 100, 280, 180}, true, false},
        };
        g.insert(g.end(), rest.begin(), rest.end());
        return g;
    }();
    return groups;
}

const Group* FindGroup(const std::string& prefix) {
    for (const Group& g : Groups())
        if (g.prefix == prefix)
            return &g;
    return nullptr;
}

// On a screen of 1024 by 768 the markers become 392, 320, 649 and 900, in the order of the cases.
// Other values pass through unchanged, kKeep included, so callers filter that one out first.
int ScreenValue(int value, int W, int H) {
    switch (value) {
    case kCentreX200:
        return (W - 640) / 2 + 200;
    case kScaleY200:
        return H * 200 / 480;
    case kBottom119:
        return H - 119;
    case kRight124:
        return W - 124;
    default:
        return value;
    }
}

// Gives a record's fields the numbering that the default lists use: 0 to 3 for the rectangle, then
// the extras.
int* Field(WndRectInfo& r, size_t index) {
    switch (index) {
    case 0:
        return &r.x;
    case 1:
        return &r.y;
    case 2:
        return &r.width;
    case 3:
        return &r.height;
    default:
        // Index 9 is the last extra, extra[5]. From 10 on the result is null, and the writers of
        // defaults drop such a value.
        return index - 4 < 6 ? &r.extra[index - 4] : nullptr;
    }
}

// Writes the listed defaults; kKeep leaves a field.
void WriteDefaults(WndRectInfo& r, const std::vector<int>& values, int W, int H) {
    size_t i = 0;
    for (int v : values) {
        if (v != kKeep)
            if (int* f = Field(r, i))
                *f = ScreenValue(v, W, H);
        // The index advances for kept fields as well, since a value's position in the list decides
        // which field it belongs to.
        ++i;
    }
}

// The order has to match indexes 0 to 3 of Field, because loading and saving pair the two by
// index.
const char* const kRectSuffixes[4] = {".X", ".Y", ".W", ".H"};

std::string UIRectKey() {
    return g_regKeyPath + "\\UIRectInfo";
}

// The window manager's own values: name, member, kind.
enum class Kind : uint8_t { Int, ByteFlag, Float, Colour };
// The pointer carries no type, so kind alone decides how many bytes are touched: one for ByteFlag,
// four for the others. A kind that does not fit the member would read or overwrite its neighbours.
struct MgrValue {
    const char* name;
    void* field;
    Kind kind;
};

// The names are the registry value names; changing one would cut it off from the value already
// stored. LoadUIRectInfo also compares three of them by text to find their fallbacks.
std::vector<MgrValue> ManagerValues() {
    UIWindowMgr& m = g_windowMgr;
    return {
        {"m_minimapZoomWnd", &m.m_minimapZoom, Kind::Float},
        {"M_ISDRAGALL", &m.m_isDragAll, Kind::ByteFlag},
        {"M_ISDRAWCOMPASS", &m.m_isDrawCompass, Kind::Int},
        {"M_MINIMAPARGB", &m.m_minimapArgb, Kind::Colour},
        {"M_CHATWNDSTATUS", &m.m_chatWndStatus, Kind::Int},
        {"M_CHATWNDHEIGHT", &m.m_chatWndHeight, Kind::Int},
        {"M_CHATWNDX", &m.m_chatWndX, Kind::Int},
        {"M_CHATWNDY", &m.m_chatWndY, Kind::Int},
        {"M_CHATWNDSHOW", &m.m_chatWndShow, Kind::Int},
        {"CHATWNDSTICKON", &m.m_chatWndStickOn, Kind::ByteFlag},
        {"ONSTSUBCHAT", &m.m_onStSubChat, Kind::ByteFlag},
        {"ONBTSUBCHAT", &m.m_onBtSubChat, Kind::ByteFlag},
        {"MEMORIALDUNWND.X", &g_memorialDunWndX, Kind::Int},
        {"MEMORIALDUNWND.Y", &g_memorialDunWndY, Kind::Int},
    };
}

// Packs any kind into the 32 bits of a registry value. A float keeps its bit pattern instead of
// being converted, so a zoom of 1.0 is stored as 0x3F800000.
uint32_t ReadField(const MgrValue& v) {
    switch (v.kind) {
    case Kind::ByteFlag:
        return *static_cast<uint8_t*>(v.field);
    case Kind::Float: {
        uint32_t bits;
        std::memcpy(&bits, v.field, 4);
        return bits;
    }
    default:
        return *static_cast<uint32_t*>(v.field);
    }
}

// The reverse of ReadField; both must treat a kind alike or a saved value would not come back the
// same.
void WriteField(const MgrValue& v, uint32_t value) {
    switch (v.kind) {
    case Kind::ByteFlag:
        *static_cast<uint8_t*>(v.field) = uint8_t(value & 0xFF);
        break;
    case Kind::Float:
        std::memcpy(v.field, &value, 4);
        break;
    default:
        *static_cast<uint32_t*>(v.field) = value;
        break;
    }
}

// Lets one reset through and then blocks further ones until AllowUIRectReset is called.
bool g_resetAllowed = true;

// The settings hold 32-bit values. A place, size or count past any screen is taken as missing,
// before the windows' arithmetic overflows on it; so is a zoom the minimap does not step through
// (NaN would hide the minimap for good).
bool IsScreenNumber(uint32_t value) {
    // Negative numbers are stored in two's complement, so the value is made signed before the
    // comparison: 0xFFFFFFFF counts as -1, while 0x80000000 becomes INT_MIN and is refused.
    const int v = int(value);
    return v >= -kLargestScreenSide && v <= kLargestScreenSide;
}

// Skill levels come in 16 bits; a larger one would overflow the level arrows' arithmetic.
bool IsSkillLevel(uint32_t value) {
    // The comparison is unsigned, so this one bound also refuses stored negative numbers:
    // 0xFFFFFFFF is far above 32767.
    return value <= uint32_t(INT16_MAX);
}

bool Acceptable(const MgrValue& v, uint32_t value) {
    switch (v.kind) {
    case Kind::Int:
        return IsScreenNumber(value);
    case Kind::Float: {
        float zoom;
        std::memcpy(&zoom, &value, 4);
        // Comparisons with NaN are false, so NaN fails here. Rewritten as a test for being outside
        // the range, the condition would let it through.
        return zoom >= UIWindowMgr::kMinMinimapZoom && zoom <= UIWindowMgr::kMaxMinimapZoom;
    }
    // Flags and colours need no range: a flag is cut to its low byte, and LoadUIRectInfo reduces
    // the colour to one of two values at its end.
    default:
        return true;
    }
}

} // namespace

std::map<std::string, WndRectInfo>& UIRectInfos() {
    // Never destroyed: windows still open when the program ends store their records from the
    // window manager's destructor, which runs after this file's statics would be gone.
    static auto* records = new std::map<std::string, WndRectInfo>([] {
        std::map<std::string, WndRectInfo> r;
        // Indexing by the prefix is enough to create a record. Groups that live only for the run
        // get one too.
        for (const Group& g : Groups())
            r[g.prefix];
        return r;
    }());
    return *records;
}

// Returns null for an unknown prefix and does not create a record, as indexing the map would. The
// pointer stays valid while the map keeps the entry, because map nodes do not move.
WndRectInfo* GetUIRectInfo(const std::string& prefix) {
    auto& records = UIRectInfos();
    auto it = records.find(prefix);
    return it == records.end() ? nullptr : &it->second;
}

// The result indexes the record's extra array directly. Callers must handle -1, which stands for
// an unknown prefix, a null suffix or a suffix the group does not list.
int UIRectExtraIndex(const std::string& prefix, const char* suffix) {
    const Group* g = FindGroup(prefix);
    if (!g || !suffix)
        return -1;
    for (size_t i = 0; i < g->extras.size(); ++i)
        if (std::strcmp(g->extras[i].suffix, suffix) == 0)
            return int(i);
    return -1;
}

void AllowUIRectReset() {
    g_resetAllowed = true;
}

// Writes the defaults of all groups, those kept only for the run included. The screen size comes
// from the window manager, so that must be set first for the defaults that depend on it. A second
// call does nothing until AllowUIRectReset.
void ResetUIRectInfo() {
    if (!g_resetAllowed)
        return;
    g_resetAllowed = false;
    const int W = g_windowMgr.m_width, H = g_windowMgr.m_height;
    for (const Group& g : Groups()) {
        WndRectInfo& r = UIRectInfos()[g.prefix];
        size_t i = 0;
        for (int v : g.defaults) {
            // A record without a rectangle lists its extras after four placeholders.
            if (v != kKeep)
                if (int* f = Field(r, i))
                    *f = ScreenValue(v, W, H);
            ++i;
        }
    }
}

// Values are taken one by one, so a bad or missing one does not discard the rest. An existing key
// does not trigger a reset: what it lacks keeps its present value unless a fallback applies.
void LoadUIRectInfo() {
    // Without the client's settings key (no client information read) the defaults hold.
    if (g_regKeyPath.empty()) {
        ResetUIRectInfo();
        return;
    }
    const std::string key = UIRectKey();
    if (!platform::RegKeyExists(RegHive::LocalMachine, key)) {
        ResetUIRectInfo();
        return;
    }
    auto query = [&](const std::string& name, uint32_t& out) {
        return platform::RegQueryDword(RegHive::LocalMachine, key, name, out);
    };
    // A refused value is treated like a missing one. Only the drag flag, the compass and the
    // minimap colour have a fallback here; the other members stay as they are.
    for (const MgrValue& v : ManagerValues()) {
        uint32_t value = 0;
        if (query(v.name, value) && Acceptable(v, value))
            WriteField(v, v.kind == Kind::ByteFlag ? value & 0xFF : value);
        else if (std::strcmp(v.name, "M_ISDRAGALL") == 0)
            WriteField(v, 1);
        else if (std::strcmp(v.name, "M_ISDRAWCOMPASS") == 0)
            WriteField(v, 0);
        else if (std::strcmp(v.name, "M_MINIMAPARGB") == 0)
            WriteField(v, 0xAAFFFFFFu);
    }
    for (const Group& g : Groups()) {
        // Records kept only for the run have no registry values, so loading leaves them alone.
        if (!g.stored)
            continue;
        WndRectInfo& r = UIRectInfos()[g.prefix];
        uint32_t value = 0;
        // A group without a rectangle skips its four placeholders but still has its extras read
        // below.
        if (g.rect)
            for (size_t i = 0; i < 4; ++i)
                if (query(g.prefix + kRectSuffixes[i], value) && IsScreenNumber(value))
                    *Field(r, i) = int(value);
        for (size_t i = 0; i < g.extras.size(); ++i) {
            const Extra& e = g.extras[i];
            // A byte flag needs no range test because it is masked: 0x101 is loaded as 1. For
            // other extras a number out of range falls under the missing rule, so a refused
            // ".RADIO" becomes 1 and a refused ".CURTAB" keeps its value.
            if (query(g.prefix + e.suffix, value) && (e.byteFlag || IsScreenNumber(value)))
                r.extra[i] = e.byteFlag ? int(value & 0xFF) : int(value);
            else if (e.missing == Missing::Zero)
                r.extra[i] = 0;
            else if (e.missing == Missing::One)
                r.extra[i] = 1;
        }
    }
    // The minimap is either opaque or translucent; dragging is on or off.
    if (g_windowMgr.m_isDragAll != 0)
        g_windowMgr.m_isDragAll = 1;
    // A stored 0x80FFFFFF, for instance, is loaded as 0xAAFFFFFF; only full opaque white stays as
    // it is.
    if (g_windowMgr.m_minimapArgb != 0xFFFFFFFFu)
        g_windowMgr.m_minimapArgb = 0xAAFFFFFFu;
}

// Writes the same names that LoadUIRectInfo reads, since both walk ManagerValues and the stored
// groups. Without a settings key, or when the key cannot be created, the function returns before
// any value is written.
void SaveUIRectInfo() {
    if (g_regKeyPath.empty())
        return;
    const std::string key = UIRectKey();
    // One file write for every value: a kill during the save leaves the previous file whole.
    platform::RegBatch batch;
    if (!platform::RegCreateKey(RegHive::LocalMachine, key))
        return;
    auto put = [&](const std::string& name, uint32_t value) {
        platform::RegSetDword(RegHive::LocalMachine, key, name, value);
    };
    for (const MgrValue& v : ManagerValues())
        put(v.name, ReadField(v));
    for (const Group& g : Groups()) {
        if (!g.stored)
            continue;
        WndRectInfo& r = UIRectInfos()[g.prefix];
        // The four placeholders of a group without a rectangle are not written, which matches what
        // loading skips.
        if (g.rect)
            for (size_t i = 0; i < 4; ++i)
                put(g.prefix + kRectSuffixes[i], uint32_t(*Field(r, i)));
        for (size_t i = 0; i < g.extras.size(); ++i)
            put(g.prefix + g.extras[i].suffix,
                g.extras[i].byteFlag ? uint32_t(r.extra[i] & 0xFF) : uint32_t(r.extra[i]));
    }
    // The commit has to follow the last value, because it ends the batch that all the writes above
    // belong to.
    batch.Commit();
}

// ---- window checks ----

namespace {

// Always and Never settle the matter alone, without looking at the screen or the extras: an Always
// record is never replaced, a Never record goes back to its defaults at each check. The other
// kinds test the size and are combined with both.
enum class Test : uint8_t { Exact, AtLeast, Positive, Always, Never, ExactWidthMaxHeight };
enum class ExtraTest : uint8_t {
    None,
    ItemTabs,
    GuildTab,
    MessengerRadio,
    EquipHeights,
    StatusHeights
};

// For Exact, a w or h of 0 accepts any value in that direction. The defaults are in the order of
// Group's list, and fields beyond the end of the list stay untouched.
struct WndCheck {
    const char* className;
    Test test;
    int w, h, h2; // h2: a second accepted height (0: none)
    ExtraTest extra;
    std::vector<int> defaults;
};

// Many defaults repeat those in Groups, which serves the reset while this table serves the check,
// so a changed default usually belongs in both. The class names are compared as text and must
// match what ApplyWindowCheck is given.
const WndCheck kChecks[] = {
    {"UISayDialogWnd", Test::Exact, 280, 180, 0, ExtraTest::None, {200, 100, 280, 180}},
    {"UIChooseWnd", Test::Exact, 280, 120, 0, ExtraTest::None, {200, 300, 280, 120}},
    {"UIBasicInfoWnd", Test::Exact, 220, 55, 134, ExtraTest::None, {0, 0, 220, 134}},
    {"UIItemWnd",
     Test::AtLeast,
     0,
     0,
     0,
     ExtraTest::ItemTabs,
     {0, 120, 280, 120, 120, 0, 3, 3, 4, 0}},
    {"UINewQuestWnd", Test::Always, 0, 0, 0, ExtraTest::None, {0, 120, 280, 200, 200, 0, 0}},
    {"UIQuestWnd", Test::Always, 0, 0, 0, ExtraTest::None, {0, 120, 280, 200, 200, 0, 0}},
    {"UIPartySettingWnd", Test::Exact, 280, 180, 0, ExtraTest::None, {280, 246, 280, 180}},
    {"UIItemParamChangeDisplayWnd", Test::Exact, 280, 34, 0, ExtraTest::None, {280, 246, 280, 34}},
    {"UIItemCollectionWnd", Test::Exact, 280, 120, 0, ExtraTest::None, {280, 126, 280, 120}},
    {"UICombinedCardItemCollectionWnd",
     Test::Exact,
     280,
     120,
     0,
     ExtraTest::None,
     {280, 278, 280, 120}},
    {"UIGuildWnd", Test::Exact, 400, 317, 0, ExtraTest::GuildTab, {0, 34, 400, 317, 0}},
    {"UIDetailLevelWnd", Test::Exact, 260, 175, 0, ExtraTest::None, {200, 200, 260, 175}},
    {"UIExchangeAcceptWnd", Test::Exact, 280, 120, 0, ExtraTest::None, {200, 200, 280, 120}},
    {"UIEquipWnd", Test::Exact, 280, 0, 0, ExtraTest::EquipHeights, {185, 300, 280, 167, 167, 0}},
    {"UINewSkillListWnd", Test::AtLeast, 280, 120, 0, ExtraTest::None, {360, 200, 280, 240}},
    {"UISkillListWnd", Test::AtLeast, 280, 120, 0, ExtraTest::None, {360, 200, 280, 240}},
    {"UIItemStoreWnd", Test::AtLeast, 280, 120, 0, ExtraTest::None, {360, 200, 280, 330, 0, 0}},
    {"UIItemStoreFindWnd", Test::AtLeast, 140, 145, 0, ExtraTest::None, {510, 360, 280, 312}},
    {"UISeekPartyListWnd", Test::AtLeast, 550, 350, 0, ExtraTest::None, {510, 360, 550, 350}},
    {"UISeekPartyMBWnd", Test::AtLeast, 360, 350, 0, ExtraTest::None, {510, 360, 360, 350}},
    {"UISeekPartyMBReMakeWnd", Test::AtLeast, 360, 350, 0, ExtraTest::None, {510, 360, 360, 350}},
    {"UISeekPartyWnd", Test::AtLeast, 152, 199, 0, ExtraTest::None, {510, 360, 152, 199}},
    {"UIItemShopWnd", Test::AtLeast, 280, 120, 0, ExtraTest::None, {0, 120, 280, 312}},
    {"UIItemShopWnd2", Test::AtLeast, 280, 120, 0, ExtraTest::None, {0, 120, 280, 312}},
    {"UIItemSellWnd", Test::AtLeast, 280, 120, 0, ExtraTest::None, {280, 280, 280, 152}},
    {"UIItemSellWnd2", Test::AtLeast, 280, 120, 0, ExtraTest::None, {280, 280, 280, 152}},
    {"UIMessengerGroupWnd",
     Test::AtLeast,
     140,
     155,
     0,
     ExtraTest::MessengerRadio,
     {300, 200, 140, 155, 0, 1}},
    {"UIItemPurchaseWnd", Test::AtLeast, 280, 120, 0, ExtraTest::None, {280, 280, 280, 152}},
    {"UIChatRoomWnd", Test::AtLeast, 280, 120, 0, ExtraTest::None, {500, 180, 280, 120}},
    {"UIWhisperWnd", Test::AtLeast, 280, 120, 0, ExtraTest::None, {0, 347, 280, 120}},
    {"UIStatusWnd", Test::Exact, 280, 0, 0, ExtraTest::StatusHeights, {185, 300, 280, 120, 120, 0}},
    {"UIOptionWnd", Test::Never, 0, 0, 0, ExtraTest::None, {185, 300, 250, 60, 60, 0}},
    {"UIShortCutWnd",
     Test::ExactWidthMaxHeight,
     280,
     136,
     0,
     ExtraTest::None,
     {185, 300, 280, 34, 0}},
    {"UIMerchantItemWnd", Test::AtLeast, 280, 120, 0, ExtraTest::None, {200, 120, 280, 120}},
    {"UIMerchantMirrorItemWnd", Test::AtLeast, 280, 120, 0, ExtraTest::None, {0, 120, 280, 120}},
    {"UIMerchantShopMakeWnd", Test::Exact, 280, 220, 0, ExtraTest::None, {0, 240, 280, 220}},
    {"UIMerchantItemShopWnd", Test::AtLeast, 280, 120, 0, ExtraTest::None, {0, 120, 280, 312}},
    {"UIMerchantItemMyShopWnd", Test::AtLeast, 280, 120, 0, ExtraTest::None, {200, 120, 280, 120}},
    {"UIMerchantItemPurchaseWnd",
     Test::AtLeast,
     280,
     120,
     0,
     ExtraTest::None,
     {280, 280, 280, 152}},
    {"UIFriendOptionWnd", Test::Exact, 280, 120, 0, ExtraTest::None, {200, 120, 280, 120}},
    {"UIItemIdentifyWnd",
     Test::Exact,
     200,
     200,
     0,
     ExtraTest::None,
     {kCentreX200, kScaleY200, 200, 200}},
    {"UIItemCompositionWnd",
     Test::Exact,
     200,
     200,
     0,
     ExtraTest::None,
     {kCentreX200, kScaleY200, 200, 200}},
    {"UIEmotionWnd", Test::Positive, 0, 0, 0, ExtraTest::None, {200, 150, 375, 280}},
    {"UIEmotionListWnd", Test::Positive, 0, 0, 0, ExtraTest::None, {200, 200, 246, 330}},
    {"UIPetInfoWnd", Test::Positive, 0, 0, 0, ExtraTest::None, {150, 100, 280, 200}},
    {"UIHomunInfoWnd", Test::Positive, 0, 0, 0, ExtraTest::None, {150, 100, 280, 180}},
    {"UIMerInfoWnd", Test::Positive, 0, 0, 0, ExtraTest::None, {150, 100, 280, 180}},
    {"UIQuikSlotWnd", Test::Positive, 0, 0, 0, ExtraTest::None, {kRight124, 0, 77, 34}},
    {"UIEntryQueueWnd", Test::Positive, 0, 0, 0, ExtraTest::None, {350, 150, 280, 360}},
    {"UIGuildHelperWnd", Test::Positive, 0, 0, 0, ExtraTest::None, {230, 0, 200, 150}},
};

bool InRange(int v, int low, int high) {
    return v >= low && v <= high;
}

bool Passes(const WndCheck& c, const WndRectInfo& r, int W, int H) {
    // The whole window must fit: at a screen width of 1024 a window 280 wide may have x from 0 to
    // 744. For a window larger than the screen the upper bound is negative, so no position passes.
    const bool onScreen = InRange(r.x, 0, W - r.width) && InRange(r.y, 0, H - r.height);
    bool size = true;
    switch (c.test) {
    case Test::Always:
        return true;
    case Test::Never:
        return false;
    case Test::Exact:
        // The basic info window, for example, must be 220 wide and either 55 or 134 high, the
        // second height coming from h2.
        size = (c.w == 0 || r.width == c.w) &&
               (c.h == 0 || r.height == c.h || (c.h2 && r.height == c.h2));
        break;
    case Test::AtLeast:
        size = r.width >= c.w && r.height >= c.h;
        break;
    case Test::Positive:
        size = r.width > 0 && r.height > 0;
        break;
    case Test::ExactWidthMaxHeight:
        // Here h is an upper limit: the shortcut window must be exactly 280 wide and at most 136
        // high.
        size = r.width == c.w && r.height <= c.h;
        break;
    }
    bool extra = true;
    switch (c.extra) {
    case ExtraTest::None:
        break;
    case ExtraTest::ItemTabs:
        // The indexes follow the extras of ITEMWNDINFO: 1 is ".CURTAB" and 2 to 4 are the three
        // radio values, of which the last may reach 4. Index 0, ".ORGHEIGHT", is not tested.
        extra = InRange(r.extra[1], 0, 3) && InRange(r.extra[2], 0, 3) &&
                InRange(r.extra[3], 0, 3) && InRange(r.extra[4], 0, 4);
        break;
    case ExtraTest::GuildTab:
        // The guild group has ".CURTAB" as its first extra, so the tab is at index 0 here and not
        // at 1 as in the item window.
        extra = InRange(r.extra[0], 0, 6);
        break;
    case ExtraTest::MessengerRadio:
        // Index 1 is ".RADIO", because ".SHOW" comes first in the messenger group.
        extra = r.extra[1] == 0 || r.extra[1] == 1;
        break;
    case ExtraTest::EquipHeights:
        // The table gives this class a height of 0, so Exact tests only the width and the heights
        // are settled here. A record 17 high passes as long as extra[0], its ".ORGHEIGHT", holds
        // 167 or 187.
        extra = (r.height == 17 || r.height == 167 || r.height == 187) &&
                (r.extra[0] == 167 || r.extra[0] == 187);
        break;
    case ExtraTest::StatusHeights:
        // Works as for the equipment window, but with 120 as the only full height.
        extra = (r.height == 120 || r.height == 17) && r.extra[0] == 120;
        break;
    }
    return size && extra && onScreen;
}

// Returns true when the record was left as it is and false when defaults were written over it. The
// defaults are not tested in turn, and extras without a listed default keep their values.
bool CheckOrDefault(const WndCheck& c, WndRectInfo& record, int W, int H) {
    if (Passes(c, record, W, H))
        return true;
    WriteDefaults(record, c.defaults, W, H);
    return false;
}

} // namespace

// Returns false only when the record was changed. A null class name or a class without a check
// counts as passed. The index matters just for the classes handled before the table; the others
// ignore it.
bool ApplyWindowCheck(const char* className, WndRectInfo& record, int screenW, int screenH,
                      int index) {
    if (!className)
        return true;
    // Classes that serve several records take their defaults by the record's index.
    if (std::strcmp(className, "UIItemStoreSubWnd") == 0) {
        static const int kSubPlaces[7][2] = {{210, 50},  {60, 50},  {210, 205}, {60, 205},
                                             {210, 360}, {60, 360}, {360, 360}};
        // An index outside 0 to 6 takes the first place, which keeps the table access within
        // bounds.
        const int i = index >= 0 && index < 7 ? index : 0;
        const WndCheck c{className,
                         Test::AtLeast,
                         140,
                         145,
                         0,
                         ExtraTest::None,
                         {kSubPlaces[i][0], kSubPlaces[i][1], 140, 145}};
        return CheckOrDefault(c, record, screenW, screenH);
    }
    if (std::strcmp(className, "UISubChatHisWnd") == 0) {
        // Index 1 starts at x 300, right beside the 300 wide window that any other index places at
        // x 0. The marker for y is resolved when the defaults are written: a screen height of 768
        // gives 649.
        const WndCheck c{className,
                         Test::Positive,
                         0,
                         0,
                         0,
                         ExtraTest::None,
                         {index == 1 ? 300 : 0, kBottom119, 300, 95}};
        return CheckOrDefault(c, record, screenW, screenH);
    }
    // This case must come before the table, which lists the same class with a minimum width of
    // 280. Index 1 needs 350 and has the defaults of BUYINGSTOREITEMSHOPWNDINFO.
    if (std::strcmp(className, "UIMerchantItemShopWnd") == 0 && index == 1) {
        const WndCheck c{className,       Test::AtLeast,     350, 120, 0,
                         ExtraTest::None, {0, 120, 350, 312}};
        return CheckOrDefault(c, record, screenW, screenH);
    }
    for (const WndCheck& c : kChecks)
        if (std::strcmp(c.className, className) == 0)
            return CheckOrDefault(c, record, screenW, screenH);
    return true;
}

// ---- shortcut slots and skill use levels ----

std::string ShortcutItemValueName(int slot, int serviceType, int charSlot) {
    char name[100];
    std::snprintf(name, sizeof name, "SITEM%d_%d_%d", slot, serviceType, charSlot);
    return name;
}

std::string ShortcutLevelValueName(int slot, int serviceType, int charSlot) {
    char name[100];
    std::snprintf(name, sizeof name, "S_SKILL_USE_LEVEL%d_%d_%d", slot, serviceType, charSlot);
    return name;
}

std::string ShortcutKeyPath() {
    // The test servers share one set of bars.
    static const std::string testServers = CodePageLiteral("모르벳", 949);
    const std::string& server = g_session.m_serverName;
    // It is enough that the server name contains the text; such servers use the text itself as
    // their key name, and the others use their full name.
    const std::string sub = server.find(testServers) != std::string::npos ? testServers : server;
    return g_regKeyPath + "\\ShortcutItem\\" + sub;
}

// The session is cleared only after the key is found, so without a key its present shortcuts
// remain. Loading uses the selected character slot, which must be set beforehand.
void LoadShortcutItems() {
    if (g_regKeyPath.empty())
        return;
    const std::string key = ShortcutKeyPath();
    if (!platform::RegKeyExists(RegHive::LocalMachine, key))
        return;
    g_session.ClearShortcutNames();
    g_session.ClearShortcutLevels();
    const int c = g_session.m_selectedCharSlot;
    for (int i = 0; i < CGameSession::kShortcutSlots; ++i) {
        // The page follows the slot during the loop, nine slots to a page: slot 12 belongs to page
        // 1.
        g_session.m_shortcutPage = i / 9;
        std::string text;
        const bool present = platform::RegQueryString(
            RegHive::LocalMachine, key, ShortcutItemValueName(i, g_serviceType, c), text, 33);
        // A missing value becomes "nothing", while a stored empty text is set as it is. A text
        // starting with '#' has to wait, since it is set together with its level further down.
        if (!present)
            g_session.SetShortcutName("nothing", i);
        else if (text.empty() || text[0] != '#')
            g_session.SetShortcutName(text.c_str(), i);
        uint32_t level = 0;
        // A missing level and one that is too large both end as 0, so a failed query leaves no
        // stale number behind.
        if (!platform::RegQueryDword(RegHive::LocalMachine, key,
                                     ShortcutLevelValueName(i, g_serviceType, c), level) ||
            !IsSkillLevel(level))
            level = 0;
        g_session.SetShortcutLevel(int(level), i);
        // This comes last because the level must already be read and checked by the time the text
        // is handed over with it.
        if (present && !text.empty() && text[0] == '#')
            g_session.SetShortcutNameAndLevel(text.c_str(), int(level), i);
    }
    // The loop leaves the page of the last slot set, so the first page is put back.
    g_session.m_shortcutPage = 0;
}

// Each slot is written, whatever it holds, so old values for this character are replaced. The
// names come from the same two helpers that loading uses.
void SaveShortcutItems() {
    if (g_regKeyPath.empty())
        return;
    const std::string key = ShortcutKeyPath();
    platform::RegBatch batch;
    if (!platform::RegCreateKey(RegHive::LocalMachine, key))
        return;
    const int c = g_session.m_selectedCharSlot;
    for (int i = 0; i < CGameSession::kShortcutSlots; ++i) {
        // The value holds at most 32 bytes of the text.
        std::string text = g_session.GetShortcutName(i);
        if (text.size() > 32)
            text.resize(32);
        platform::RegSetString(RegHive::LocalMachine, key,
                               ShortcutItemValueName(i, g_serviceType, c), text);
        platform::RegSetDword(RegHive::LocalMachine, key,
                              ShortcutLevelValueName(i, g_serviceType, c),
                              uint32_t(g_session.GetShortcutLevel(i)));
    }
    batch.Commit();
}

namespace {

// The three ranges include both ends and cover 3035 + 45 + 243 = 3323 ids. Loading and saving
// share this walk, so an id added here is handled by both.
template <class Visit> void ForEachLevelSkill(Visit visit) {
    for (int id = 1; id <= 3035; ++id)
        visit(id);
    for (int id = 8000; id <= 8044; ++id)
        visit(id);
    for (int id = 8200; id <= 8442; ++id)
        visit(id);
}

// The use level of a player, homunculus or mercenary skill by its id.
int UseLevelOf(int id) {
    // The highest limit is tested first; the other way round, ids from 8200 on would already be
    // caught by the test for 8000.
    if (id >= 8200)
        return g_session.GetMerceSkillUseLevel(id);
    if (id >= 8000)
        return g_session.GetHomunSkillUseLevel(id);
    return g_session.GetSkillUseLevel(id);
}

// The limits must stay the same as in UseLevelOf, or a level would be saved from one list and
// loaded into another.
void SetUseLevelOf(int id, int level) {
    if (id >= 8200)
        g_session.SetMerceSkillUseLevel(id, level);
    else if (id >= 8000)
        g_session.SetHomunSkillUseLevel(id, level);
    else
        g_session.SetSkillUseLevel(id, level);
}

std::string SkillLevelValueName(int skillId) {
    std::string name = GetSkillIdName(skillId);
    // The character slot is appended to the skill's name so that each character has levels of its
    // own.
    name += std::to_string(g_session.m_selectedCharSlot);
    // Value names stay below 100 bytes.
    if (name.size() > 99)
        name.resize(99);
    return name;
}

std::string SkillLevelKey() {
    return g_regKeyPath + "\\SkillUseLevelInfo";
}

} // namespace

// Without the key the levels in the session stay as they are. With it every id in the walk is set,
// so levels left from an earlier load do not remain.
void LoadSkillUseLevels() {
    if (g_regKeyPath.empty())
        return;
    const std::string key = SkillLevelKey();
    if (!platform::RegKeyExists(RegHive::LocalMachine, key))
        return;
    ForEachLevelSkill([&](int id) {
        uint32_t level = 0;
        // Three cases give level 0: no stored value, a value too large, and a skill that
        // IsLevelUseSkill refuses even though a level is stored for it.
        if (!platform::RegQueryDword(RegHive::LocalMachine, key, SkillLevelValueName(id), level) ||
            !IsSkillLevel(level) || !IsLevelUseSkill(id))
            level = 0;
        SetUseLevelOf(id, int(level));
    });
}

// Writes all ids of the walk, zeros included, so a level that was lowered to 0 replaces the older
// number. The filter for skills without a use level is applied only in loading.
void SaveSkillUseLevels() {
    if (g_regKeyPath.empty())
        return;
    const std::string key = SkillLevelKey();
    platform::RegBatch batch;
    if (!platform::RegCreateKey(RegHive::LocalMachine, key))
        return;
    ForEachLevelSkill([&](int id) {
        platform::RegSetDword(RegHive::LocalMachine, key, SkillLevelValueName(id),
                              uint32_t(UseLevelOf(id)));
    });
    batch.Commit();
}
