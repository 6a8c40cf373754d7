#pragma once
// The world map's transport routes: which maps a map's transport service reaches and the popup
// offsets of particular maps, both fed by the data scripts through two script functions, and
// the arrows the world map grows from a hovered map to its destinations.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "session/map_tables.h"

class CLuaHost;
class CTexture;
struct lua_State;

// Map file name (".rsw") -> destination map names, in the order the scripts added them.
extern std::map<std::string, std::vector<std::string>> g_mapMoveServices;
// Map file name -> the offset (dx, dy) added to that map's rectangle when its popup is placed.
extern std::map<std::string, std::pair<float, float>> g_miniMapPosExceptions;

// "AddItmeTokafraServiceMapList" and "AddItmeToExceptionMiniMapPosList" as globals of L.
void RegisterWorldMapLuaFunctions(lua_State* L);
// Runs the scripts' "ReadRarivMoveMapServiceInfo" and "ReadRarivMiniMapPosInfo" once, so that
// the tables hold each entry once for the whole run; a script without them leaves them empty.
void ReadWorldMapServiceTables(CLuaHost* host);

struct MapArrowPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Queues the arrow from start towards aim, grown to progress (0 to 1), its body of the given
// texture between the two rectangles' borders and, once fully grown, its head.
void DrawMapArrow(MapArrowPoint start, MapArrowPoint aim, const MapRect& source,
                  const MapRect& destination, float progress, float width, CTexture* texture,
                  uint32_t colour);
