// The pictures the demo's ground and water are drawn with: grass with light and dark patches,
// tufts and flowers; a path's dirt with pebbles; the pond's sand; rock for the cliffs; and the
// water's frames, ripples and glints that move round in 32 steps. Every picture tiles: its noise
// repeats over the picture, so one cube's texture meets the next one's without a seam, and a
// cube of two kinds blends them along a ragged line that meets its neighbours' too.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "demo_data_parts.h"
#include "demo_map_parts.h"
#include "demo_paint.h"
#include "support/bitmap_writer.h"

namespace {

constexpr int kSide = 64; // texels of a cube's texture
constexpr int kGrassVariants = 4;
constexpr double kTau = 6.283185307179586;

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Smooth value noise of `period` lattice steps across the unit square, 0 to 1; the same at u and
// at u + 1, and at v and v + 1.
double TiledNoise(double u, double v, int period, uint32_t seed) {
    const double x = u * period, y = v * period;
    const double fx = x - std::floor(x), fy = y - std::floor(y);
    const int i = int(std::floor(x)), j = int(std::floor(y));
    auto at = [&](int a, int b) {
        const uint32_t wa = uint32_t(((a % period) + period) % period);
        const uint32_t wb = uint32_t(((b % period) + period) % period);
        return double(Hash(wa, wb, seed) & 0xFFFFFF) / double(0xFFFFFF);
    };
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = at(i, j) + (at(i + 1, j) - at(i, j)) * sx;
    const double bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * sx;
    return top + (bottom - top) * sy;
}

uint32_t Mix(uint32_t a, uint32_t b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= uint32_t(std::clamp(int(ca + (cb - ca) * t + 0.5), 0, 255)) << shift;
    }
    return out;
}

// ---- the kinds of ground, each a colour at a point of the unit square

uint32_t GrassAt(const DemoGroundLook& look, double u, double v) {
    const double patches = TiledNoise(u, v, 3, 1), mid = TiledNoise(u, v, 8, 2);
    const double fine = TiledNoise(u, v, 32, 3);
    const uint32_t c = Mix(look.grass, look.grassLight, patches * 0.9 + (fine - 0.5) * 0.5);
    double light = 0.86 + 0.14 * mid + 0.2 * (fine - 0.5);
    // Blades: short dark and light strokes, longer up and down than across.
    const double blades = TiledNoise(u, v, 64, 4);
    if (blades > 0.8)
        light *= 0.9;
    else if (blades < 0.15)
        light *= 1.07;
    return Shade(c, light);
}

uint32_t DirtAt(const DemoGroundLook& look, double u, double v) {
    const double mid = TiledNoise(u, v, 6, 21), fine = TiledNoise(u, v, 32, 22);
    uint32_t c = Shade(look.dirt, 0.88 + 0.18 * mid + 0.14 * (fine - 0.5));
    // A few pebbles, lit from above with a shadow under them.
    const double pebble = TiledNoise(u, v, 28, 23);
    if (pebble > 0.86)
        c = Shade(Mix(look.dirt, 0xA8A090, 0.5), 1.1);
    else if (TiledNoise(u, v - 1.0 / kSide, 28, 23) > 0.86)
        c = Shade(c, 0.82);
    return c;
}

uint32_t SandAt(const DemoGroundLook& look, double u, double v) {
    const double mid = TiledNoise(u, v, 5, 31), fine = TiledNoise(u, v, 40, 32);
    const double ripple = std::sin(kTau * (3 * v + u) + kTau * 0.6 * mid);
    return Shade(look.sand, 0.9 + 0.1 * mid + 0.12 * (fine - 0.5) + 0.05 * ripple);
}

uint32_t KindAt(const DemoGroundLook& look, DemoGround kind, double u, double v) {
    switch (kind) {
    case DemoGround::Dirt:
        return DirtAt(look, u, v);
    case DemoGround::Sand:
        return SandAt(look, u, v);
    case DemoGround::Grass:
        break;
    }
    return GrassAt(look, u, v);
}

// Things in a plain grass cube's middle, clear of its edges so that they never cut off there:
// darker tufts, flowers, a stone.
void Decorate(DemoCanvas& c, const DemoGroundLook& look, int variant) {
    const uint32_t seed = 100 + uint32_t(variant);
    constexpr int kMargin = 6;
    const int count = variant == 0 ? 0 : 7 + variant * 2;
    const bool blooms = variant <= look.flowers && variant > 0;
    const uint32_t petals[] = {0xF8F8F0, 0xF8E060, 0xE880B0, 0xA0B0F8};
    for (int k = 0; k < count; ++k) {
        const uint32_t h = Hash(uint32_t(k), uint32_t(variant), seed);
        const int x = kMargin + int(h % (kSide - 2 * kMargin));
        const int y = kMargin + int((h >> 8) % (kSide - 2 * kMargin));
        if (blooms && k % 3 != 2) {
            const uint32_t petal = petals[(h >> 16) % 4];
            c.Put(x, y, petal);
            c.Put(x + 1, y, Shade(petal, 0.85));
            c.Put(x, y + 1, Shade(petal, 0.85));
            c.Put(x + 1, y + 1, 0xE0C040);
            c.Put(x + 1, y + 2, Shade(look.grass, 0.6));
        } else if (k % 5 == 4 && variant == kGrassVariants - 1) {
            c.Ball(x, y, 2, 1, 0x9A968C);
        } else {
            // A tuft: a few blades fanning up.
            for (int b = -2; b <= 2; ++b)
                c.Line(x, y + 3, x + b, y - 1 - (b == 0), Shade(look.grass, 0.62 + 0.05 * b));
        }
    }
}

std::vector<uint8_t> GrassTexture(const DemoGroundLook& look, int variant) {
    DemoCanvas c(kSide, kSide, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            c.Put(x, y, GrassAt(look, (x + 0.5) / kSide, (y + 0.5) / kSide));
    Decorate(c, look, variant);
    return c.Bmp();
}

// A cube whose corners in `mask` (bit k: corner k of the ground file's order) are of `kind` and
// the others grass: the kind fills the part near its corners, bounded by a ragged line whose
// noise repeats across the picture, with the grass darkened along it.
std::vector<uint8_t> BlendTexture(const DemoGroundLook& look, DemoGround kind, int mask) {
    DemoCanvas c(kSide, kSide, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double u = (x + 0.5) / kSide, v = (y + 0.5) / kSide;
            const double corner[4] = {(1 - u) * (1 - v), u * (1 - v), (1 - u) * v, u * v};
            double w = 0.0;
            for (int k = 0; k < 4; ++k)
                if (mask & (1 << k))
                    w += corner[k];
            const double t =
                w + 0.4 * (TiledNoise(u, v, 4, 41) - 0.5) + 0.08 * (TiledNoise(u, v, 16, 42) - 0.5);
            uint32_t colour = t > 0.5 ? KindAt(look, kind, u, v) : GrassAt(look, u, v);
            // The grass's edge over the path or the shore, and the kind's edge under it.
            if (t <= 0.5 && t > 0.44)
                colour = Shade(colour, 0.8 + (0.5 - t) * 3.0);
            else if (t > 0.5 && t < 0.56)
                colour = Shade(colour, 0.88 + (t - 0.5) * 2.0);
            c.Put(x, y, colour);
        }
    return c.Bmp();
}

// Rock in layers with cracks, 10 units across and 20 down.
std::vector<uint8_t> CliffTexture() {
    constexpr int kW = 64, kH = 128;
    DemoCanvas c(kW, kH, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double u = (x + 0.5) / kW, v = (y + 0.5) / kH;
            const double warp = TiledNoise(u, v, 4, 51);
            const double layer = std::sin(kTau * (6 * v + 0.9 * warp));
            const double grain = TiledNoise(u, v, 24, 52);
            uint32_t colour = Mix(0x8C8272, 0x6E6658, 0.5 + 0.5 * layer);
            colour = Shade(colour, 0.85 + 0.3 * grain);
            const double crack = TiledNoise(u * 1.0, v, 7, 53);
            if (std::abs(crack - 0.5) < 0.025)
                colour = Shade(colour, 0.55);
            c.Put(x, y, colour);
        }
    return c.Bmp();
}

int MaskOf(const DemoGround corners[4], DemoGround kind) {
    int mask = 0;
    for (int k = 0; k < 4; ++k)
        if (corners[k] == kind)
            mask |= 1 << k;
    return mask;
}

// ---- the water: a deep blue-green lit from above, ripples and sparkles that move with the
// frames and come round after the 32nd

// The slow swell under the ripples, the same in every frame.
std::vector<double> WaterSwell(int side) {
    std::vector<double> swell(size_t(side) * size_t(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            swell[size_t(y) * size_t(side) + size_t(x)] =
                TiledNoise((x + 0.5) / side, (y + 0.5) / side, 4, 61);
    return swell;
}

std::vector<uint32_t> WaterFrame(int frame, int side, const std::vector<double>& swells) {
    std::vector<uint32_t> out(size_t(side) * size_t(side));
    const double phase = kTau * frame / 32.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double u = (x + 0.5) / side, v = (y + 0.5) / side;
            const double swell = swells[size_t(y) * size_t(side) + size_t(x)];
            const double a = std::sin(kTau * (3 * u + 2 * v) + phase + 2.0 * swell);
            const double b = std::sin(kTau * (-2 * u + 5 * v) - phase + 1.5 * swell);
            const double waves = (a + b) * 0.5;
            uint32_t colour = Mix(0x245A80, 0x4A96B8, 0.5 + 0.3 * waves + 0.3 * (swell - 0.5));
            // The sky's light on the crests, in soft bands that move with the waves.
            const double crest = std::max(0.0, waves - 0.55) / 0.45;
            colour = Mix(colour, 0xD8ECF8, crest * crest * 0.7);
            out[size_t(y) * size_t(side) + size_t(x)] = colour;
        }
    return out;
}

} // namespace

std::string DemoGroundTextureName(const DemoGroundLook& look, const DemoGround corners[4],
                                  int variant) {
    for (DemoGround kind : {DemoGround::Dirt, DemoGround::Sand})
        if (const int mask = MaskOf(corners, kind))
            return look.prefix + (kind == DemoGround::Dirt ? "dirt" : "sand") +
                   std::to_string(mask) + ".bmp";
    const int v = ((variant % kGrassVariants) + kGrassVariants) % kGrassVariants;
    return look.prefix + "grass" + std::to_string(v) + ".bmp";
}

std::string DemoCliffTextureName(const DemoGroundLook& look) {
    return look.prefix + "cliff.bmp";
}

void AddDemoGroundTextures(DemoFileList& pak, const DemoGroundLook& look) {
    const std::string folder = "data\\texture\\";
    for (int v = 0; v < kGrassVariants; ++v)
        pak.Add(folder + look.prefix + "grass" + std::to_string(v) + ".bmp",
                DemoText(GrassTexture(look, v)));
    for (int mask = 1; mask < 16; ++mask) {
        pak.Add(folder + look.prefix + "dirt" + std::to_string(mask) + ".bmp",
                DemoText(BlendTexture(look, DemoGround::Dirt, mask)));
        pak.Add(folder + look.prefix + "sand" + std::to_string(mask) + ".bmp",
                DemoText(BlendTexture(look, DemoGround::Sand, mask)));
    }
    pak.Add(folder + DemoCliffTextureName(look), DemoText(CliffTexture()));
}

void AddDemoWaterFrames(DemoFileList& pak, bool& ok) {
    constexpr int kWaterSide = 64;
    const std::vector<double> swell = WaterSwell(kWaterSide);
    for (int frame = 0; frame < 32; ++frame) {
        const std::vector<uint8_t> jpeg =
            MakeJpeg(kWaterSide, kWaterSide, WaterFrame(frame, kWaterSide, swell));
        ok = ok && !jpeg.empty();
        pak.Add("data\\texture\\" + DemoKorean("워터\\water0") + (frame < 10 ? "0" : "") +
                    std::to_string(frame) + ".jpg",
                DemoText(jpeg));
    }
}
