#pragma once
// Drawing for the demo's pictures and sprites: labels in a small block font, bevelled faces,
// shaded round shapes with an outline, written as the formats the data folders use (24-bit
// bitmaps, 32-bit Targa pictures, palette sprite frames).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/sprite_writers.h"

// Magenta is transparent in a bitmap.
inline constexpr uint32_t kDemoSeeThrough = 0xFF00FF;

// The colour scaled towards black (factor below 1) or white (above 1).
uint32_t Shade(uint32_t rgb, double factor);

// A picture of 0xRRGGBB pixels, rows top first.
class DemoCanvas {
public:
    DemoCanvas(int w, int h, uint32_t fill);
    int Width() const { return m_w; }
    int Height() const { return m_h; }
    void Put(int x, int y, uint32_t rgb);
    uint32_t At(int x, int y) const;
    void Box(int x, int y, int w, int h, uint32_t rgb);
    void Frame(int x, int y, int w, int h, uint32_t rgb);
    // A raised face: light upper and left edges, dark lower and right ones, a dark outline.
    void Bevel(int x, int y, int w, int h, uint32_t face, bool pressed);
    // A filled ellipse lit from the upper left, with a dark rim.
    void Ball(int cx, int cy, int rx, int ry, uint32_t rgb);
    void Line(int x0, int y0, int x1, int y1, uint32_t rgb);
    // Capitals, digits and a few signs in cells of 4 x 6 pixels times scale.
    void Text(int x, int y, const std::string& text, int scale, uint32_t rgb);
    // Centred in the picture, as large as fits (scale 1 to 3), with a dark shadow.
    void Label(const std::string& text, uint32_t rgb);
    static int TextWidth(const std::string& text, int scale);

    std::vector<uint8_t> Bmp() const;
    // Pixels of the see-through colour get alpha 0, the others alpha.
    std::vector<uint8_t> Tga(uint8_t alpha = 255) const;

private:
    int m_w, m_h;
    std::vector<uint32_t> m_pixels;
};

// A button face of a state (0 plain, 1 hovered, 2 pressed, 3 disabled) with its label.
std::vector<uint8_t> DemoButtonBmp(int w, int h, uint32_t face, const std::string& label,
                                   int state);

// A sprite palette: entry 0 is transparent, entry 1 the outline; ramps of four shades (dark,
// shadow, base, light) follow.
using DemoPalette = std::array<uint8_t, 1024>;
inline constexpr uint8_t kOutline = 1;
void SetEntry(DemoPalette& palette, int index, uint32_t rgb);
// Entries first .. first + 3 from the base colour.
void SetRamp(DemoPalette& palette, int first, uint32_t rgb);
// A palette with the outline and up to five ramps, at 2, 6, 10, 14, 18.
DemoPalette MakeRampPalette(std::initializer_list<uint32_t> ramps);
inline constexpr uint8_t Ramp(int n) {
    return uint8_t(2 + 4 * n);
}

// A palette frame drawn in steps.
class DemoSpriteCanvas {
public:
    DemoSpriteCanvas(int w, int h);
    int Width() const { return m_w; }
    int Height() const { return m_h; }
    void Put(int x, int y, uint8_t index);
    uint8_t At(int x, int y) const;
    // A shaded ellipse of a ramp, lit from the upper left; rows below cutY stay empty.
    void Ball(double cx, double cy, double rx, double ry, uint8_t ramp, int cutY = 1 << 20);
    void Box(int x, int y, int w, int h, uint8_t ramp);
    void Line(int x0, int y0, int x1, int y1, uint8_t index);
    // Every drawn pixel beside an empty one becomes the outline.
    void Outline();
    SpriteFrameFixture Frame() const;

private:
    int m_w, m_h;
    std::vector<uint8_t> m_indexes;
};
