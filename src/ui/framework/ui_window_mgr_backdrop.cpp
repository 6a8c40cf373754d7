// What the window manager draws straight onto the screen: the wallpaper, the login screens'
// backdrop of picture tiles with its movable pieces, and the build serial.

#include <cstdio>
#include <iterator>
#include <new>
#include <utility>

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/mode.h"
#include "app/mouse_device.h"
#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "platform/code_page_convert.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/surface.h"
#include "render/device/text_dc_back_buffer.h"
#include "render/device/texture_manager.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Fills the wallpaper surface, and draws the login backdrop and the build serial. The backdrop is
// laid out on a grid of four columns by three rows: mouse input first changes the pieces' stored
// offsets, then the pictures are drawn from them, so a drag shows in the same frame. Drawing the
// backdrop also leaves the strip's top in m_tapeTop. SerialKey and RenderSerial read that value to
// decide whether the serial shows, so the backdrop has to be drawn before them for their answer to
// fit the frame.
constexpr float kBackdropDepth = 0.0999f;

void DrawPicture(const char* name, float left, float top, float right, float bottom) {
    CTexture* texture = g_textureCache.GetTexture(name, false);
    CMode::DrawTexture(left, top, right, bottom, 0, kBackdropDepth, 0xFFFFFFFFu, texture, 0.0f,
                       0.0f, 1.0f, 1.0f);
}

// Both ends are excluded, so a point exactly on the edge of a piece does not grab it.
bool Inside(float v, float low, float high) {
    return low < v && v < high;
}

// The pictures' names, formatted once per set of tiles: nothing else in them changes.
struct BackdropNames {
    char tiles[12][128];
    char tapes[4][128];
    char rates[4][128];
    const char* grade;
    const char* adultMark;
};

// The two sets are cached apart, so switching between them formats nothing again, and the returned
// reference stays valid because the sets are static. Tiles are stored row by row: row 2, column 3
// lands at (2 - 1) * 4 + 3 - 1 = 6, the same sum the drawing loop uses.
const BackdropNames& NamesFor(bool secondTiles) {
    static BackdropNames sets[2];
    static bool made[2] = {};
    BackdropNames& names = sets[secondTiles ? 1 : 0];
    if (made[secondTiles ? 1 : 0])
        return names;
    made[secondTiles ? 1 : 0] = true;
    const char* tileName = secondTiles
                               ? CodePageLiteral("유저인터페이스\\T2_배경%d-%d.bmp", 949)
                               : CodePageLiteral("유저인터페이스\\T_배경%d-%d.bmp", 949);
    for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 4; ++k)
            std::snprintf(names.tiles[(r - 1) * 4 + k - 1], sizeof names.tiles[0], tileName, r, k);
    for (int k = 1; k <= 4; ++k)
        std::snprintf(names.tapes[k - 1], sizeof names.tapes[0],
                      CodePageLiteral("유저인터페이스\\T_테입%d.tga", 949), k);
    for (int n = 1; n <= 4; ++n)
        std::snprintf(names.rates[n - 1], sizeof names.rates[0],
                      CodePageLiteral("유저인터페이스\\T_R%d.tga", 949), n);
    // These two are kept as bare pointers, not copied into a buffer as the numbered names are, so
    // the text behind them has to last as long as the set.
    names.grade = CodePageLiteral("유저인터페이스\\T_GameGrade.tga", 949);
    names.adultMark = CodePageLiteral("유저인터페이스\\T_던미어성인.tga", 949);
    return names;
}

} // namespace

// A null bitmap removes the wallpaper. Otherwise the surface is made from the picture's size if
// there is none yet, and later pictures are copied into the surface already there.
void UIWindowMgr::SetWallPaper(CBitmapRes* bitmap) {
    if (!bitmap) {
        DeleteWallPaper();
        return;
    }
    if (!m_wallPaper)
        m_wallPaper =
            g_device.CreateWallpaper(uint32_t(bitmap->m_width), uint32_t(bitmap->m_height));
    if (m_wallPaper)
        m_wallPaper->Update(0, 0, bitmap->m_width, bitmap->m_height, bitmap->m_pixels.data(), false,
                            0);
}

void UIWindowMgr::RenderLoginBackground() {
    if (!g_renderer)
        return;
    // Runs once, so a piece the player has dragged is not put back on the next frame.
    if (!m_backdropStarted) {
        m_backdropStarted = true;
        m_rateTextY = g_serviceType == kServiceKorea ? -25 : 0;
    }
    const int W = g_renderer->m_width, H = g_renderer->m_height;
    // The divisions are whole-number ones: a width of 1366 gives columns of 341, and four of them
    // cover 1364 pixels.
    const float c = float(W / 4), b = float(H / 3);
    // Zero stands for a position not chosen yet; the picture then starts 10 pixels in from the
    // right and from the top.
    if (m_badgeX == 0)
        m_badgeX = W - m_badgeW - 10;
    if (m_badgeY == 0)
        m_badgeY = 10;
    const bool variantPiece = g_serviceType != kServiceKorea && g_loginBackdropIndex != 0;

    const float mx = float(g_mouse.m_x), my = float(g_mouse.m_y);
    // The press picks the piece and the held state moves it. The tests are separate ifs, so where
    // areas overlap the later one wins, and the strip, tested last, beats the others. A press
    // outside them leaves 0, and holding then moves nothing.
    if (g_mouse.m_leftState == kButtonPressed) {
        m_dragPiece = 0;
        if (Inside(mx, float(m_badgeX), float(m_badgeX + m_badgeW)) &&
            Inside(my, float(m_badgeY), float(m_badgeY + m_badgeH)))
            m_dragPiece = 3;
        if (Inside(mx, m_adultMarkX + 3.3f * c, m_adultMarkX + 3.9f * c) &&
            Inside(my, m_adultMarkY + 2.4f * b, m_adultMarkY + 2.8f * b))
            m_dragPiece = 2;
        if (Inside(mx, m_rateTextX + 0.1f * c, m_rateTextX + 1.8f * c) &&
            Inside(my, m_rateTextY + 0.3f * b, m_rateTextY + 1.2f * b))
            m_dragPiece = 1;
        if (variantPiece && Inside(mx, m_pieceX5 + 2.2f * c, m_pieceX5 + 3.5f * c) &&
            Inside(my, float(m_pieceY5), m_pieceY5 + 3.0f * b))
            m_dragPiece = 5;
        // The strip is grabbed by its lower part: it is drawn from 2.5 rows down, but the band
        // that takes the mouse starts at 2.7.
        if (Inside(my, m_tapeY + 2.7f * b, m_tapeY + 3.0f * b))
            m_dragPiece = 4;
    } else if (g_mouse.m_leftState == kButtonHeld) {
        const int dx = g_mouse.m_dx, dy = g_mouse.m_dy;
        switch (m_dragPiece) {
        case 1:
            m_rateTextX = short(m_rateTextX + dx);
            m_rateTextY = short(m_rateTextY + dy);
            break;
        case 2:
            m_adultMarkX = short(m_adultMarkX + dx);
            m_adultMarkY = short(m_adultMarkY + dy);
            break;
        case 3:
            m_badgeX += dx;
            m_badgeY += dy;
            break;
        case 4:
            // The strip can be pulled down from its resting place but not above it: a step that
            // would make the offset negative is dropped whole, not cut to zero.
            if (m_tapeY + dy >= 0)
                m_tapeY = short(m_tapeY + dy);
            break;
        case 5:
            if (g_serviceType != kServiceKorea || m_pieceX5 + dx >= 0)
                m_pieceX5 = short(m_pieceX5 + dx);
            break;
        default:
            break;
        }
    }

    const BackdropNames& names =
        NamesFor(g_serviceType != kServiceKorea && g_loginBackdropIndex == 0);
    for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 4; ++k)
            DrawPicture(names.tiles[(r - 1) * 4 + k - 1], (k - 1) * c, (r - 1) * b, k * c, r * b);
    const float tapeTop = float(int(m_tapeY + 2.5f * b)),
                tapeBottom = float(int(m_tapeY + 3.0f * b));
    // Kept for SerialKey and RenderSerial. On a 640 x 480 screen with no offset, a row is 160 high
    // and the top is 400.
    m_tapeTop = short(tapeTop);
    for (int k = 1; k <= 4; ++k)
        DrawPicture(names.tapes[k - 1], (k - 1) * c, tapeTop, k * c, tapeBottom);
    DrawPicture(names.grade, float(m_badgeX), float(m_badgeY), float(m_badgeX + m_badgeW),
                float(m_badgeY + m_badgeH));
    const float markX = float(int(m_adultMarkX + 3.1f * c)),
                markY = float(int(m_adultMarkY + 2.4f * b));
    DrawPicture(names.adultMark, markX, markY, markX + c, markY + float(int(b) / 2));
    // The four pictures form two columns: the first two are a full row high, and the other two sit
    // right under them at half that height.
    const float rowY = m_rateTextY + 0.1f * b;
    for (int j = 0; j < 2; ++j) {
        const float x = m_rateTextX + j * c + 0.2f * c;
        DrawPicture(names.rates[j], x, rowY, x + c, rowY + b);
        DrawPicture(names.rates[2 + j], x, rowY + b, x + c, rowY + b + float(int(b) / 2));
    }
}

// Zero means no serial is to be drawn, by the same strip test as RenderSerial, so the two must
// change together. Otherwise the key packs the height into the low 20 bits and the width into the
// next 20, and the constant above them keeps it from ever being zero.
uint64_t UIWindowMgr::SerialKey() const {
    if (!g_renderer)
        return 0;
    const int W = g_renderer->m_width, H = g_renderer->m_height;
    if (m_tapeTop + 80 < H)
        return 0;
    return 0x5E81A1ull << 40 | uint64_t(uint32_t(W) & 0xFFFFF) << 20 | (uint32_t(H) & 0xFFFFF);
}

void UIWindowMgr::RenderSerial() {
    if (!g_renderer)
        return;
    const int W = g_renderer->m_width, H = g_renderer->m_height;
    // Only while the tape strip sits at the bottom.
    if (m_tapeTop + 80 < H)
        return;
    const SIZE size = MeasureTextBackBuffer(kBuildSerial, 0, 0, 12, false);
    // The text ends 60 pixels from the right edge: a serial 100 wide on a 1024 screen starts at
    // 864.
    const int x = W - int(size.cx) - 60, y = H - 16;
    // A black outline under the white text, drawn through one reading of the back buffer.
    const TextPass passes[] = {
        {1, 0, 0x000000}, {-1, 0, 0x000000}, {0, 1, 0x000000}, {0, -1, 0x000000}, {0, 0, 0xFFFFFF}};
    TextOutBackBufferPasses(x, y, kBuildSerial, passes, std::size(passes));
}
