/*
 * Draws pictures in memory, pixel by pixel, and hands them out as file bytes or sprite frames.
 * Shapes, lines and text all end in a canvas's Put, which drops pixels outside the picture, so
 * callers may draw across its edges. DemoCanvas holds colours and becomes a bitmap or Targa
 * picture; DemoSpriteCanvas holds palette indexes, 0 being empty, and becomes a frame. The sprite
 * shapes add 0 to 3 to a ramp's first index, so they need a palette laid out as SetRamp does.
 * Later strokes cover earlier ones, so fills come before edges and Outline after the shapes.
 */
#include "demo_paint.h"

#include <algorithm>
#include <cmath>

#include "support/bitmap_writer.h"

namespace {

// A glyph of five rows of three pixels, each row's left pixel its highest bit.
constexpr uint16_t G(int a, int b, int c, int d, int e) {
    // The top row lands in bits 14 to 12, the bottom one in bits 2 to 0. Each argument must be 0
    // to 7 or it spills into the row above. The plus sign, G(0, 2, 7, 2, 0), becomes 0x05D0.
    return uint16_t(a << 12 | b << 9 | c << 6 | d << 3 | e);
}

uint16_t Glyph(char c) {
    static const uint16_t kLetters[26] = {0x2BED, 0x6BAE, 0x3923, 0x6B6E, 0x79A7, 0x79A4, 0x396B,
                                          0x5BED, 0x7497, 0x126A, 0x5BAD, 0x4927, 0x5FED, 0x6B6D,
                                          0x2B6A, 0x6BA4, 0x2B73, 0x6BAD, 0x388E, 0x7492, 0x5B6F,
                                          0x5B6A, 0x5BFD, 0x5AAD, 0x5A92, 0x72A7};
    static const uint16_t kDigits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x72CF, 0x5BC9,
                                         0x79CF, 0x79EF, 0x7292, 0x7BEF, 0x7BCF};
    static const struct {
        char c;
        uint16_t glyph;
    } kSigns[] = {
        {'+', G(0, 2, 7, 2, 0)}, {'-', G(0, 0, 7, 0, 0)},  {'<', G(1, 2, 4, 2, 1)},
        {'>', G(4, 2, 1, 2, 4)}, {'/', G(1, 1, 2, 4, 4)},  {'!', G(2, 2, 2, 0, 2)},
        {'?', G(6, 1, 2, 0, 2)}, {'.', G(0, 0, 0, 0, 2)},  {':', G(0, 2, 0, 2, 0)},
        {',', G(0, 0, 0, 2, 4)}, {'\'', G(2, 2, 0, 0, 0)}, {'(', G(1, 2, 2, 2, 1)},
        {')', G(4, 2, 2, 2, 4)},
    };
    if (c >= 'a' && c <= 'z')
        c = char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return kLetters[c - 'A'];
    if (c >= '0' && c <= '9')
        return kDigits[c - '0'];
    for (const auto& sign : kSigns)
        if (sign.c == c)
            return sign.glyph;
    // No bits set: Text draws nothing but still moves on one cell. A space becomes a gap this way,
    // and so does each byte of a character outside ASCII.
    return 0;
}

uint8_t Channel(uint32_t rgb, int shift) {
    return uint8_t(rgb >> shift);
}

} // namespace

uint32_t Shade(uint32_t rgb, double factor) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        double v = Channel(rgb, shift);
        // Above 1 a channel covers part of its distance to 255, so even a black one brightens. A
        // channel of 100 gives 50 at 0.5 and, from 100 + 155 * 0.5 = 177.5, 178 at 1.5.
        v = factor <= 1.0 ? v * factor : v + (255.0 - v) * (factor - 1.0);
        out |= uint32_t(std::clamp(int(v + 0.5), 0, 255)) << shift;
    }
    return out;
}

// ---- pictures

DemoCanvas::DemoCanvas(int w, int h, uint32_t fill)
    : m_w(std::max(w, 1)), m_h(std::max(h, 1)), m_pixels(size_t(m_w) * size_t(m_h), fill) {}

void DemoCanvas::Put(int x, int y, uint32_t rgb) {
    if (x >= 0 && y >= 0 && x < m_w && y < m_h)
        m_pixels[size_t(y) * size_t(m_w) + size_t(x)] = rgb;
}

uint32_t DemoCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h)
        return kDemoSeeThrough;
    return m_pixels[size_t(y) * size_t(m_w) + size_t(x)];
}

void DemoCanvas::Box(int x, int y, int w, int h, uint32_t rgb) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Put(i, j, rgb);
}

void DemoCanvas::Frame(int x, int y, int w, int h, uint32_t rgb) {
    for (int i = x; i < x + w; ++i) {
        Put(i, y, rgb);
        Put(i, y + h - 1, rgb);
    }
    for (int j = y; j < y + h; ++j) {
        Put(x, j, rgb);
        Put(x + w - 1, j, rgb);
    }
}

void DemoCanvas::Bevel(int x, int y, int w, int h, uint32_t face, bool pressed) {
    Box(x, y, w, h, face);
    // Pressing swaps the roles: the upper left edge darkens and the lower right one lightens, so
    // the face looks sunken.
    const uint32_t light = Shade(face, pressed ? 0.7 : 1.45);
    const uint32_t dark = Shade(face, pressed ? 1.3 : 0.6);
    for (int i = x + 1; i < x + w - 1; ++i) {
        Put(i, y + 1, light);
        Put(i, y + h - 2, dark);
    }
    for (int j = y + 1; j < y + h - 1; ++j) {
        Put(x + 1, j, light);
        Put(x + w - 2, j, dark);
    }
    Frame(x, y, w, h, Shade(face, 0.3));
}

void DemoCanvas::Ball(int cx, int cy, int rx, int ry, uint32_t rgb) {
    // A radius of at least 1 keeps the divisions below from dividing by zero.
    rx = std::max(rx, 1);
    ry = std::max(ry, 1);
    for (int y = cy - ry; y <= cy + ry; ++y)
        for (int x = cx - rx; x <= cx + rx; ++x) {
            const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
            const double d = dx * dx + dy * dy;
            if (d > 1.0)
                continue;
            // The rim starts at about 0.87 of the radius, the root of 0.75, so it grows with the
            // ball.
            if (d > 0.75) {
                Put(x, y, Shade(rgb, 0.35));
                continue;
            }
            // Height of a unit sphere over this pixel; with dx and dy it forms the surface normal
            // that the light direction is multiplied with.
            const double z = std::sqrt(1.0 - d);
            const double lit = std::clamp(-0.5 * dx - 0.55 * dy + 0.67 * z, 0.0, 1.0);
            Put(x, y, Shade(rgb, 0.55 + 0.75 * lit));
        }
}

void DemoCanvas::Line(int x0, int y0, int x1, int y1, uint32_t rgb) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        // One step per pixel of the longer axis leaves no gaps. Equal end points give zero steps,
        // and t is set to 0 to avoid 0 / 0.
        const double t = steps ? double(i) / steps : 0.0;
        Put(int(std::lround(x0 + (x1 - x0) * t)), int(std::lround(y0 + (y1 - y0) * t)), rgb);
    }
}

void DemoCanvas::Text(int x, int y, const std::string& text, int scale, uint32_t rgb) {
    for (size_t i = 0; i < text.size(); ++i) {
        const uint16_t glyph = Glyph(text[i]);
        // Bit 14 is the top left pixel and bit 0 the bottom right; each set bit becomes a square
        // of scale pixels.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph >> (14 - row * 3 - col) & 1)
                    Box(x + (int(i) * 4 + col) * scale, y + row * scale, scale, scale, rgb);
    }
}

int DemoCanvas::TextWidth(const std::string& text, int scale) {
    // The last letter's gap column is not counted: "MAP" at scale 2 is (3 * 4 - 1) * 2 = 22 pixels
    // wide.
    return text.empty() ? 0 : (int(text.size()) * 4 - 1) * scale;
}

void DemoCanvas::Label(const std::string& text, uint32_t rgb) {
    // Two pixels stay free on each side. On a 42 x 20 button "OK" fits at scale 3 (25 x 19), while
    // "CANCEL" needs 50 pixels at 2 and drops to 1. Scale 1 is used even if the text is too wide;
    // Put then cuts it.
    int scale = 3;
    while (scale > 1 && (TextWidth(text, scale) + 4 > m_w || 5 * scale + 4 > m_h))
        --scale;
    const int x = (m_w - TextWidth(text, scale)) / 2, y = (m_h - 5 * scale) / 2;
    Text(x + 1, y + 1, text, scale, Shade(rgb, 0.15));
    Text(x, y, text, scale, rgb);
}

std::vector<uint8_t> DemoCanvas::Bmp() const {
    std::vector<uint8_t> bmp = MakeSolidBmp(m_w, m_h, 0);
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x)
            PutBmpPixel(bmp, x, y, At(x, y));
    return bmp;
}

std::vector<uint8_t> DemoCanvas::Tga(uint8_t alpha) const {
    std::vector<uint8_t> tga = MakeSolidTga(m_w, m_h, 0);
    // Rows bottom first, each pixel blue, green, red, alpha.
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            const uint32_t rgb = At(x, y);
            // The pixels follow the 18-byte Targa header, four bytes each. Row y of the canvas is
            // row m_h - 1 - y of the file.
            uint8_t* p = tga.data() + 18 + (size_t(m_h - 1 - y) * size_t(m_w) + size_t(x)) * 4;
            p[0] = Channel(rgb, 0);
            p[1] = Channel(rgb, 8);
            p[2] = Channel(rgb, 16);
            p[3] = rgb == kDemoSeeThrough ? 0 : alpha;
        }
    return tga;
}

std::vector<uint8_t> DemoButtonBmp(int w, int h, uint32_t face, const std::string& label,
                                   int state) {
    const double factors[4] = {1.0, 1.25, 0.8, 1.0};
    // Disabled buttons share one grey whatever their face. The clamp keeps the index inside the
    // table for other states.
    const uint32_t shown = state == 3 ? 0x909090 : Shade(face, factors[std::clamp(state, 0, 3)]);
    DemoCanvas canvas(w, h, shown);
    canvas.Bevel(0, 0, w, h, shown, state == 2);
    canvas.Label(label, state == 3 ? 0xD0D0D0 : 0xFFFFFF);
    return canvas.Bmp();
}

// ---- sprites

void SetEntry(DemoPalette& palette, int index, uint32_t rgb) {
    if (index < 0 || index > 255)
        return;
    // Entries are four bytes: red, green, blue, and a fourth left as it was.
    palette[size_t(index) * 4] = Channel(rgb, 16);
    palette[size_t(index) * 4 + 1] = Channel(rgb, 8);
    palette[size_t(index) * 4 + 2] = Channel(rgb, 0);
}

void SetRamp(DemoPalette& palette, int first, uint32_t rgb) {
    // The order dark, shadow, base, light is what Ball and Box count on when they add a shade to
    // the ramp's first index.
    SetEntry(palette, first, Shade(rgb, 0.5));
    SetEntry(palette, first + 1, Shade(rgb, 0.75));
    SetEntry(palette, first + 2, rgb);
    SetEntry(palette, first + 3, Shade(rgb, 1.5));
}

DemoPalette MakeRampPalette(std::initializer_list<uint32_t> ramps) {
    DemoPalette palette{};
    SetEntry(palette, 0, kDemoSeeThrough);
    SetEntry(palette, kOutline, 0x181818);
    int n = 0;
    for (uint32_t rgb : ramps)
        SetRamp(palette, Ramp(n++), rgb);
    return palette;
}

DemoSpriteCanvas::DemoSpriteCanvas(int w, int h)
    : m_w(std::max(w, 1)), m_h(std::max(h, 1)), m_indexes(size_t(m_w) * size_t(m_h), 0) {}

void DemoSpriteCanvas::Put(int x, int y, uint8_t index) {
    if (x >= 0 && y >= 0 && x < m_w && y < m_h)
        m_indexes[size_t(y) * size_t(m_w) + size_t(x)] = index;
}

uint8_t DemoSpriteCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h)
        return 0;
    return m_indexes[size_t(y) * size_t(m_w) + size_t(x)];
}

void DemoSpriteCanvas::Ball(double cx, double cy, double rx, double ry, uint8_t ramp, int cutY) {
    rx = std::max(rx, 0.5);
    ry = std::max(ry, 0.5);
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            // Row cutY itself is still drawn.
            if (y > cutY)
                continue;
            // Pixels are measured at their centres, so cx 8 with rx 4 covers columns 4 to 11,
            // evenly on both sides.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            const double d = dx * dx + dy * dy;
            if (d > 1.0)
                continue;
            const double z = std::sqrt(1.0 - d);
            // In the middle of the ellipse this is about 0.7, the base shade; only a small spot
            // towards the upper left passes 0.92.
            const double lit = -0.45 * dx - 0.55 * dy + 0.7 * z;
            // The base colour takes most of the shape: it is the one the figure is known by.
            const int shade = lit > 0.92 ? 3 : lit > 0.3 ? 2 : lit > 0.0 ? 1 : 0;
            Put(x, y, uint8_t(ramp + shade));
        }
}

void DemoSpriteCanvas::Box(int x, int y, int w, int h, uint8_t ramp) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // Lit from the left, shaded to the right and at the bottom.
            const int shade = i == x ? 3 : (i >= x + w - 2 || j >= y + h - 1) ? 1 : 2;
            Put(i, j, uint8_t(ramp + shade));
        }
}

void DemoSpriteCanvas::Line(int x0, int y0, int x1, int y1, uint8_t index) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        const double t = steps ? double(i) / steps : 0.0;
        Put(int(std::lround(x0 + (x1 - x0) * t)), int(std::lround(y0 + (y1 - y0) * t)), index);
    }
}

void DemoSpriteCanvas::Outline() {
    std::vector<uint8_t> out = m_indexes;
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            if (!At(x, y))
                continue;
            // The figure's own outer pixels are recoloured, so it does not grow, and a line one
            // pixel wide turns wholly into outline. Diagonal neighbours do not count.
            const bool edge = x == 0 || y == 0 || x == m_w - 1 || y == m_h - 1 || !At(x - 1, y) ||
                              !At(x + 1, y) || !At(x, y - 1) || !At(x, y + 1);
            if (edge)
                out[size_t(y) * size_t(m_w) + size_t(x)] = kOutline;
        }
    m_indexes = std::move(out);
}

SpriteFrameFixture DemoSpriteCanvas::Frame() const {
    SpriteFrameFixture frame;
    frame.width = uint16_t(m_w);
    frame.height = uint16_t(m_h);
    frame.indexes = m_indexes;
    return frame;
}
