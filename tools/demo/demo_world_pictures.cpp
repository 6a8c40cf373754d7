// The pictures of the demo's world: the login backdrop, the world map with the two maps on it
// and their table, each map's own picture, the player's mini-map arrow, the navigation's trail,
// the portal's light and the battleground's picture.

#include <algorithm>
#include <cmath>
#include <string>

#include "demo_account.h"
#include "demo_data_parts.h"
#include "demo_map_parts.h"
#include "demo_paint.h"
#include "support/archive_writer.h"
#include "support/bitmap_writer.h"

namespace {

// Where the two maps lie on the world map, in the layout of 1280 x 1024 the table is read in.
struct WorldPlace {
    const char* map;
    const char* label;
    int left, top, right, bottom;
    uint32_t ground;
};
const WorldPlace kWorldPlaces[] = {
    {kDemoMapName, "GREENFIELD", 260, 340, 600, 680, 0x5C8C4C},
    {kDemoSecondMapName, "MEADOW", 720, 300, 1060, 640, 0xA8B860},
};

constexpr int kWorldW = 256, kWorldH = 256;

int WorldX(int x) {
    return x * kWorldW / 1280;
}
int WorldY(int y) {
    return y * kWorldH / 1024;
}

// The sea with the two maps as islands, their names on them and the way between them; with the
// monsters of each where they live when asked.
std::vector<uint8_t> WorldPicture(bool monsters) {
    DemoCanvas canvas(kWorldW, kWorldH, 0);
    for (int y = 0; y < kWorldH; ++y)
        for (int x = 0; x < kWorldW; ++x)
            canvas.Put(x, y,
                       Shade(0x3868A8, 0.8 + 0.4 * y / kWorldH + 0.05 * ((x / 8 + y / 8) % 2)));
    for (const WorldPlace& p : kWorldPlaces) {
        const int l = WorldX(p.left), t = WorldY(p.top), r = WorldX(p.right), b = WorldY(p.bottom);
        canvas.Ball((l + r) / 2, (t + b) / 2, (r - l) / 2 + 4, (b - t) / 2 + 4, 0xD8C890);
        canvas.Ball((l + r) / 2, (t + b) / 2, (r - l) / 2, (b - t) / 2, p.ground);
        const int w = DemoCanvas::TextWidth(p.label, 1);
        canvas.Text((l + r - w) / 2 + 1, (t + b) / 2 - 1, p.label, 1, 0x202020);
        canvas.Text((l + r - w) / 2, (t + b) / 2 - 2, p.label, 1, 0xFFFFFF);
        if (monsters) {
            canvas.Ball(l + 12, b - 14, 3, 3, 0x40C040);
            canvas.Ball(r - 14, b - 14, 3, 3, 0x8040A0);
        }
    }
    // The portal's way across the water.
    for (int x = WorldX(600); x < WorldX(720); x += 4)
        canvas.Box(x, WorldY(490), 2, 2, 0xF0F0F0);
    return canvas.Bmp();
}

// One map seen from above: what lies on it, a border, the portal and the guide.
std::vector<uint8_t> MapPicture(const WorldPlace& place) {
    constexpr int kSide = 128;
    DemoCanvas canvas(kSide, kSide, place.ground);
    const bool first = std::string(place.map) == kDemoMapName;
    PaintDemoMapOverview(canvas, first ? 0 : 1);
    canvas.Frame(0, 0, kSide, kSide, Shade(place.ground, 0.5));
    canvas.Frame(1, 1, kSide - 2, kSide - 2, Shade(place.ground, 0.7));
    // Cells are 40 to a side, the picture's top the map's far edge.
    auto at = [](int cell) { return cell * kSide / 40; };
    canvas.Ball(at(first ? 32 : 8), kSide - at(20), 6, 4, 0x4080F0);
    if (first)
        canvas.Ball(at(22), kSide - at(20), 3, 3, 0xD0A020);
    canvas.Text(4, 4, place.label, 1, 0xFFFFFF);
    return canvas.Bmp();
}

// The portal's rings: a blue wall of light that fades upwards.
std::vector<uint8_t> RingTexture() {
    DemoCanvas canvas(32, 64, 0x60A8FF);
    std::vector<uint8_t> tga = canvas.Tga();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x) {
            const double up = double(y) / 63.0; // 0 at the top
            const double streak = (x % 8 < 2) ? 1.0 : 0.75;
            // Rows are stored bottom first.
            uint8_t* p = tga.data() + 18 + (size_t(63 - y) * 32 + size_t(x)) * 4;
            p[3] = uint8_t(std::clamp(255.0 * std::pow(up, 1.5) * streak, 0.0, 255.0));
        }
    return tga;
}

// The glow on the ground: bright in the middle, gone at the edge.
std::vector<uint8_t> GlowTexture() {
    DemoCanvas canvas(64, 64, 0x90C8FF);
    std::vector<uint8_t> tga = canvas.Tga();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double dx = (x + 0.5 - 32) / 32.0, dy = (y + 0.5 - 32) / 32.0;
            const double r = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = tga.data() + 18 + (size_t(63 - y) * 64 + size_t(x)) * 4;
            p[3] = uint8_t(std::clamp(255.0 * (1.0 - r), 0.0, 255.0));
        }
    return tga;
}

// The player on the mini-map: a red arrow pointing up, which the map turns to the player's
// facing.
std::vector<uint8_t> MapArrow() {
    DemoCanvas canvas(10, 10, kDemoSeeThrough);
    for (int y = 1; y < 9; ++y) {
        const int left = 5 - (y + 1) / 2, right = 4 + (y + 1) / 2;
        for (int x = left; x <= right; ++x)
            canvas.Put(x, y, y == 8 || x == left || x == right ? 0x601010 : 0xF03030);
    }
    return canvas.Bmp();
}

// A step of the navigation's trail on the ground: a soft dot the guidance tints, the same for
// every direction.
std::vector<uint8_t> TrailDot() {
    DemoCanvas canvas(32, 32, 0xFFFFFF);
    std::vector<uint8_t> tga = canvas.Tga();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double dx = (x + 0.5 - 16) / 10.0, dy = (y + 0.5 - 16) / 10.0;
            const double r = std::sqrt(dx * dx + dy * dy);
            tga[18 + (size_t(y) * 32 + size_t(x)) * 4 + 3] =
                uint8_t(std::clamp(255.0 * (1.4 - r), 0.0, 255.0));
        }
    return tga;
}

std::vector<uint8_t> BattlefieldPicture() {
    DemoCanvas canvas(120, 90, 0x7C9C5C);
    canvas.Box(0, 0, 60, 90, 0x9C5C5C);
    canvas.Line(20, 20, 20, 70, 0x302010);
    canvas.Box(21, 20, 16, 10, 0xE04040);
    canvas.Line(100, 20, 100, 70, 0x302010);
    canvas.Box(84, 20, 16, 10, 0x4040E0);
    canvas.Frame(0, 0, 120, 90, 0x202020);
    return canvas.Bmp();
}

} // namespace

// The login backdrop: three rows of four tiles in two sets, the tape strip and the badges.
void AddDemoBackdrop(CArchiveWriter& pak, const std::string& ui) {
    for (const char* set : {"T_배경", "T2_배경"})
        for (int r = 1; r <= 3; ++r)
            for (int k = 1; k <= 4; ++k) {
                const uint32_t shade = 0x203050 + uint32_t((r * 4 + k) * 0x040404);
                pak.Add(ui + DemoKorean(std::string(set) + std::to_string(r) + "-" +
                                        std::to_string(k) + ".bmp"),
                        DemoText(MakeSolidBmp(16, 16, shade)));
            }
    for (int k = 1; k <= 4; ++k)
        pak.Add(ui + DemoKorean("T_테입" + std::to_string(k) + ".tga"),
                DemoText(MakeSolidTga(16, 8, 0xFF405070)));
    pak.Add(ui + "T_GameGrade.tga", DemoText(MakeSolidTga(16, 16, 0x60808080)));
    pak.Add(ui + DemoKorean("T_던미어성인.tga"), DemoText(MakeSolidTga(16, 8, 0x60606060)));
    for (int k = 1; k <= 4; ++k)
        pak.Add(ui + "T_R" + std::to_string(k) + ".tga", DemoText(MakeSolidTga(16, 8, 0x60506070)));
}

void AddDemoMapPictures(CArchiveWriter& pak, const std::string& ui) {
    pak.Add(ui + "worldmap.bmp", DemoText(WorldPicture(false)));
    pak.Add(ui + "worldmap_mob.bmp", DemoText(WorldPicture(true)));
    DemoCanvas title(640, 17, 0x4A5A7A);
    title.Text(8, 6, "WORLD MAP", 1, 0xFFFFFF);
    pak.Add(ui + "titlebarmap.bmp", DemoText(title.Bmp()));
    // The table of where each map lies: one group, a record of four edges per map.
    std::string table = "1@\n";
    for (const WorldPlace& p : kWorldPlaces) {
        table += "0#" + std::string(p.map) + ".rsw#" + std::to_string(p.left) + "#" +
                 std::to_string(p.top) + "#" + std::to_string(p.right) + "#" +
                 std::to_string(p.bottom) + "#\n";
        pak.Add(ui + "map\\" + p.map + ".bmp", DemoText(MapPicture(p)));
    }
    pak.Add("data\\mapPosTable.txt", table);
    pak.Add(ui + "map\\map_arrow.bmp", DemoText(MapArrow()));
    for (int direction = 0; direction < 8; ++direction)
        pak.Add(ui + "navigation_interface\\Navi_grid_" + std::to_string(direction) + ".tga",
                DemoText(TrailDot()));
    pak.Add("data\\texture\\effect\\ring_blue.tga", DemoText(RingTexture()));
    pak.Add("data\\texture\\effect\\alpha_down.tga", DemoText(GlowTexture()));
    pak.Add(ui + "battle_field\\demo_field.bmp", DemoText(BattlefieldPicture()));
}
