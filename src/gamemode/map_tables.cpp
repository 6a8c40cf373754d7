// The background colours and the weather of the maps, as data. Names are compared exactly; the
// first row that matches wins.

#include "gamemode/map_tables.h"

#include <cstring>

#include "common/client_locale.h"
#include "render/world/light_fade.h"

namespace {

// Finds the colour and the weather of a map by scanning small constant tables for its world file
// name, and starts that weather on the light fade. Ordinary maps go through FindByName, an exact
// comparison, while instance maps go through FindInstance and RowMatches, which can skip a prefix.
// The lookups keep no state and answer a null or unlisted name with 0, -1 or false.
// ApplyMapWeather tries the weather lookups one after another and does not stop at the first hit.
struct MapColour {
    const char* name;
    uint32_t colour;
};
constexpr MapColour kMapColours[] = {
    {"yuno.rsw", 0xFF99CCFF},       {"valkyrie.rsw", 0xFF99CCFF},
    {"mhx01.rsw", 0xFF99CCFF},      {"himinn.rsw", 0xFF99CCFF},
    {"airplane.rsw", 0xFF99CCFF},   {"airplane_01.rsw", 0xFF99CCFF},
    {"sch_gld.rsw", 0xFF99CCFF},    {"bat_fild02.rsw", 0xFF99CCFF},
    {"que_qsch01.rsw", 0xFF99CCFF}, {"gld2_ald.rsw", 0xFF99CCFF},
    {"que_qsch02.rsw", 0xFF99CCFF}, {"que_qsch03.rsw", 0xFF99CCFF},
    {"que_qsch04.rsw", 0xFF99CCFF}, {"que_qsch05.rsw", 0xFF99CCFF},
    {"que_qaru01.rsw", 0xFF99CCFF}, {"que_qaru02.rsw", 0xFF99CCFF},
    {"que_qaru03.rsw", 0xFF99CCFF}, {"que_qaru04.rsw", 0xFF99CCFF},
    {"que_qaru05.rsw", 0xFF99CCFF}, {"bat_b01.rsw", 0xFF99CCFF},
    {"bat_b02.rsw", 0xFF99CCFF},    {"2009mhx_03.rsw", 0xFF99CCFF},
    {"2009mhx_07.rsw", 0xFF99CCFF}, {"gonryun.rsw", 0xFF6699CC},
    {"gon_dun02.rsw", 0xFF6699CC},  {"ra_temsky.rsw", 0xFF6699CC},
    {"que_temsky.rsw", 0xFF6699CC}, {"sky1.rsw", 0xFF6699CC},
    {"thana_boss.rsw", 0xFFE0D5C2}, {"user@example.com", 0xFF290086},
    {"bif_dun01.rsw", 0xFF290086},  {"bif_fild01.rsw", 0xFF0F3A93},
    {"ecl_fild01.rsw", 0xFF061523}, {"bif_fild02.rsw", 0xFF13003B},
};

struct MapKind {
    const char* name;
    int kind;
};
// Kind 0 is a real weather, so a missing map has to be told by -1. The table is independent of the
// colours: einbroch.rsw has a weather here but no listed colour.
constexpr MapKind kMapWeather[] = {
    {"gef_fild07.rsw", 0}, {"mjolnir_01.rsw", 0},  {"yuno.rsw", 1},         {"gonryun.rsw", 1},
    {"gon_dun02.rsw", 1},  {"ra_temsky.rsw", 1},   {"que_temsky.rsw", 1},   {"sch_gld.rsw", 1},
    {"bat_fild02.rsw", 1}, {"bat_b01.rsw", 1},     {"bat_b02.rsw", 1},      {"gld2_ald.rsw", 1},
    {"2009mhx_03.rsw", 1}, {"2009mhx_07.rsw", 1},  {"sky1.rsw", 1},         {"valkyrie.rsw", 2},
    {"mhx01.rsw", 2},      {"himinn.rsw", 2},      {"que_qsch01.rsw", 2},   {"que_qsch02.rsw", 2},
    {"que_qsch03.rsw", 2}, {"que_qsch04.rsw", 2},  {"que_qsch05.rsw", 2},   {"que_qaru01.rsw", 2},
    {"que_qaru02.rsw", 2}, {"que_qaru03.rsw", 2},  {"que_qaru04.rsw", 2},   {"que_qaru05.rsw", 2},
    {"einbroch.rsw", 3},   {"airplane.rsw", 4},    {"airplane_01.rsw", 4},  {"thana_boss.rsw", 5},
    {"moc_fild22.rsw", 5}, {"moc_fild22b.rsw", 5}, {"user@example.com", 9}, {"bif_fild01.rsw", 9},
    {"bif_fild02.rsw", 9}, {"bif_dun01.rsw", 9},   {"ecl_fild01.rsw", 9},
};

// Instance maps carry a three-character prefix before the name of their kind ("5@tower"). A
// row matches either those characters or, when `part` is null, the whole name.
struct InstanceRow {
    const char* part;
    // Read only when part is null, and must be set then, since it goes straight to strcmp.
    const char* whole;
    // An ARGB colour in kInstanceColours, a weather kind in kInstanceWeather.
    uint32_t value;
};
constexpr InstanceRow kInstanceColours[] = {
    {"5@tower", nullptr, 0xFF330033},
    {"1@mist", nullptr, 0xFF290086},
    {nullptr, "user@example.com", 0xFF330033},
};
constexpr InstanceRow kInstanceWeather[] = {
    {"6@tower", nullptr, 7},          {"5@tower", nullptr, 8}, {nullptr, "user@example.com", 8},
    {nullptr, "user@example.com", 7}, {"1@mist", nullptr, 9},
};

constexpr const char* kSnowMaps[] = {"xmas_fild01.rsw", "xmas.rsw"};

constexpr int kPrefixLength = 3;

bool RowMatches(const InstanceRow& row, const char* name) {
    if (!row.part)
        return std::strcmp(name, row.whole) == 0;
    const size_t n = std::strlen(row.part);
    // The length test must come first: for a name shorter than the prefix, the comparison would
    // start past its terminator.
    return std::strlen(name) >= kPrefixLength + n &&
           std::strncmp(name + kPrefixLength, row.part, n) == 0;
}

// Returns a pointer into the constant table, or null. N is deduced, so rows can be added without
// keeping a count. The name must not be null; the callers test that first.
template <class Row, size_t N> const Row* FindByName(const Row (&rows)[N], const char* name) {
    for (const Row& row : rows)
        if (std::strcmp(row.name, name) == 0)
            return &row;
    return nullptr;
}

template <size_t N>
const InstanceRow* FindInstance(const InstanceRow (&rows)[N], const char* name) {
    for (const InstanceRow& row : rows)
        if (RowMatches(row, name))
            return &row;
    return nullptr;
}

} // namespace

uint32_t MapBackgroundColour(const char* worldName) {
    if (!worldName)
        return 0;
    const MapColour* listed = FindByName(kMapColours, worldName);
    // An instance row overrides the exact row found above.
    if (const InstanceRow* instance = FindInstance(kInstanceColours, worldName))
        return instance->value;
    // The 0 cannot be mistaken for a listed colour, as every colour in both tables has FF as its
    // top byte.
    return listed ? listed->colour : 0;
}

int MapWeatherKind(const char* worldName) {
    const MapKind* row = worldName ? FindByName(kMapWeather, worldName) : nullptr;
    return row ? row->kind : -1;
}

int InstanceWeatherKind(const char* worldName) {
    const InstanceRow* row = worldName ? FindInstance(kInstanceWeather, worldName) : nullptr;
    return row ? int(row->value) : -1;
}

bool IsSnowMap(const char* worldName) {
    if (!worldName)
        return false;
    for (const char* name : kSnowMaps)
        if (std::strcmp(name, worldName) == 0)
            return true;
    return false;
}

void ApplyMapWeather(CLightFade& lightFade, const char* worldName, bool effectsOn,
                     int serviceType) {
    // Has to stand before the effectsOn return below, or the snow could not be stopped when the
    // effects are off.
    if (IsSnowMap(worldName)) {
        if (effectsOn)
            lightFade.StartSnow();
        else
            lightFade.StopWeather();
    }
    if (!effectsOn)
        return;
    if (const int kind = MapWeatherKind(worldName); kind >= 0)
        lightFade.StartWeatherByCode(kind);
    if (const int kind = InstanceWeatherKind(worldName); kind >= 0)
        lightFade.StartWeatherByCode(kind);
    // The lookups above accept a null name themselves, but strcmp does not, hence the test of
    // worldName before it.
    if ((serviceType == kServiceMalaysia || serviceType == kServiceSingapore) && worldName &&
        std::strcmp(worldName, "comodo.rsw") == 0)
        lightFade.StartFireworks();
}
