#pragma once
// The pieces of the demo data folder, each written into the demo's archive by its own file, and
// the few helpers they share.

#include <cstdint>
#include <string>
#include <vector>

#include "demo_paint.h"

class CArchiveWriter;

// The data names of the Korean data folders are in code page 949, whatever the service type.
std::string DemoKorean(const std::string& utf8);
std::string DemoText(const std::vector<uint8_t>& bytes);
// JPEG comes from the platform's encoder, which can fail; ok then turns false.
std::string DemoJpeg(int w, int h, uint32_t rgb, bool& ok);

// The data scripts start-up runs (demo_scripts.cpp).
void AddDemoScripts(CArchiveWriter& pak);
// The emotions the demo has: numbers 0 to 9, each an action of the emotion sprite, in the emotion
// list in that order, each with its chat word.
inline constexpr int kDemoEmotionCount = 10;
// The interface pictures (demo_pictures.cpp), below ui ("data\texture\유저인터페이스\").
void AddDemoPictures(CArchiveWriter& pak, bool& ok);
// The login backdrop, the world map, the maps' own pictures and the portal's light
// (demo_world_pictures.cpp).
void AddDemoBackdrop(CArchiveWriter& pak, const std::string& ui);
void AddDemoMapPictures(CArchiveWriter& pak, const std::string& ui);
// The sprites (demo_sprites.cpp); an item's icon and, onGround, its look on the ground, of a
// kind (0 a potion, 1 a knife, 2 a shirt, 3 a jelly).
void AddDemoSprites(CArchiveWriter& pak);
void AddDemoItemLook(CArchiveWriter& pak, const std::string& res, int kind, uint32_t rgb,
                     bool onGround);
// The two maps with their ground, altitude and world files, textures, models and water
// (demo_maps.cpp).
void AddDemoMaps(CArchiveWriter& pak, bool& ok);
// The palette of the heads with a hair colour of the make window (0 to 7).
DemoPalette DemoHeadPalette(int hairColour);
