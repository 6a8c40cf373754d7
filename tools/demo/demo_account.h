#pragma once
// What the demo data and the demo server agree on.

#include <cstdint>

// The one account the demo server accepts unless it is started with others.
inline constexpr char kDemoAccountName[] = "demo";
inline constexpr char kDemoPassword[] = "demo1234";
// The account server's port unless another is asked for.
inline constexpr uint16_t kDemoDefaultPort = 6900;
// The characters made in the demo, kept in the demo folder.
inline constexpr char kDemoCharactersFile[] = "demo_characters.txt";
// The map the demo characters stand on (its ".rsw", ".gnd" and ".gat" files).
inline constexpr char kDemoMapName[] = "Greenfield";
// The second map, behind the first map's portal.
inline constexpr char kDemoSecondMapName[] = "Meadow";
// Ground tiles per side of each map: two altitude cells each.
inline constexpr int kDemoMapTiles = 20;
// The cell the zone server puts a character on, in the middle of the map.
inline constexpr int kDemoStartX = 20;
inline constexpr int kDemoStartY = 20;
// Hair styles and colours the character make window offers.
inline constexpr int kDemoHairStyles = 23;
inline constexpr int kDemoHairColours = 8;
