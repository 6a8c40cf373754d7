/*
 * Paints a text flat on the ground. A text message stores the string and its centre cell, lays the
 * letters out on a pixel canvas copied from a letter sheet, and turns the canvas into a texture.
 * Render then spreads that texture over a square of ground cells, turned to the angle taken when
 * the texture was built. Until a text has arrived there is no texture and Render draws nothing.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "actors/player.h"
#include "actors/skill.h"
#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "render/device/texture_manager.h"
#include "render/world/ground.h"
#include "world/world.h"

namespace {

constexpr int kGlyph = 32;
constexpr int kGlyphsPerRow = 8;
constexpr int kLineHeight = 36;
constexpr int kLineEnd = 352;
constexpr int kCells = 18;

void DrawGlyph(int glyph, int advance, const uint32_t* sheet, int sheetW, int sheetH,
               std::vector<uint32_t>& out, int penX, int penY) {
    constexpr int size = CGraffiSkill::kTextureSize;
    // A box not wholly on the texture is left out.
    if (penX < 0 || penY < 0 || penX + advance > size || penY + kGlyph > size)
        return;
    const int sx = (glyph % kGlyphsPerRow) * kGlyph;
    const int sy = (glyph / kGlyphsPerRow) * kGlyph;
    // The glyph cell is fitted into the advance's width.
    for (int y = 0; y < kGlyph; ++y)
        for (int x = 0; x < advance; ++x) {
            // Narrow glyphs are squeezed by skipping source columns: with an advance of 16, x = 5
            // reads column 10 of the 32-wide cell.
            const int gx = sx + x * kGlyph / advance;
            const int gy = sy + y;
            // A sheet smaller than the glyph table expects leaves those pixels as they were,
            // instead of reading past its end.
            if (gx >= sheetW || gy >= sheetH)
                continue;
            out[size_t(penY + y) * size + size_t(penX + x)] = sheet[size_t(gy) * sheetW + gx];
        }
}

} // namespace

void GraffitiGlyph(char ch, int& glyph, int& advance) {
    advance = 32;
    if (ch >= 'A' && ch <= 'Z')
        glyph = ch - 'A';
    else if (ch >= 'a' && ch <= 'z')
        glyph = 26 + (ch - 'a');
    else if (ch >= '0' && ch <= '9')
        glyph = 54 + (ch - '0');
    else if (ch == '?') {
        glyph = 53;
        advance = 16;
    } else if (ch == '!') {
        glyph = 54;
        advance = 16;
    } else {
        // No glyph for this character; the layout still moves the pen by the advance, leaving a
        // gap.
        glyph = -1;
        advance = 16;
    }
}

void LayOutGraffiti(const char* text, const uint32_t* sheet, int sheetW, int sheetH,
                    std::vector<uint32_t>& out, int& penX, int& penY) {
    out.assign(size_t(CGraffiSkill::kTextureSize) * CGraffiSkill::kTextureSize, 0);
    penX = 0;
    penY = 0;
    const int length = int(std::strlen(text));
    // Short texts start lower, one line for each 24 characters short of 144: with 20 characters,
    // 124 / 24 gives 5 lines, so penY starts at 180.
    penY += ((144 - length) / 24) * kLineHeight;
    for (int i = 0; i < length; ++i) {
        const char ch = text[i];
        if (ch == ' ') {
            int word = 0;
            for (int k = i + 1; k < length && text[k] != ' '; ++k)
                ++word;
            // Word wrap looks ahead and counts 32 for each letter, even the narrow ones. At penX
            // 96 a word of 8 letters reaches 352 and moves to a new line, while one of 7 stays and
            // the space takes 16.
            if (penX + 32 * word >= kLineEnd) {
                penY += kLineHeight;
                penX = 0;
            } else {
                penX += 16;
            }
            continue;
        }
        int glyph = 0, advance = 0;
        GraffitiGlyph(ch, glyph, advance);
        if (glyph < 0) {
            penX += advance;
            continue;
        }
        // Breaks a word too long for the line. Since reaching 352 already wraps, a line holds ten
        // letters of full width.
        if (penX + advance >= kLineEnd) {
            penY += kLineHeight;
            penX = 0;
        }
        // Without a sheet the pen still moves, so the caller gets the same end position with a
        // blank canvas.
        if (sheet)
            DrawGlyph(glyph, advance, sheet, sheetW, sheetH, out, penX, penY);
        penX += advance;
    }
}

CGraffiSkill::CGraffiSkill() = default;

CGraffiSkill::~CGraffiSkill() {
    DeleteTexture();
}

intptr_t CGraffiSkill::SetGraffiti(CGameObject* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    if (message == 22) {
        m_objectId = uint32_t(a);
        return 0;
    }
    if (message == kMsgText) {
        const char* text = reinterpret_cast<const char*>(a);
        // Clearing first and copying one byte less than the array keeps the text terminated when
        // it is cut; a null text leaves it empty.
        std::memset(m_text, 0, sizeof m_text);
        if (text)
            std::strncpy(m_text, text, sizeof m_text - 1);
        m_cellX = int(b);
        m_cellY = int(c);
        BuildTexture();
        return 0;
    }
    return CGameActor::SendMsg(sender, message, a, b, c, d);
}

void CGraffiSkill::BuildTexture() {
    // The old texture must go before m_texture is overwritten, or it would leak.
    DeleteTexture();
    auto* sheet = dynamic_cast<CBitmapRes*>(GetResMgr().GetRes("effect\\alpabet.bmp"));
    const bool has = sheet && !sheet->m_pixels.empty();
    LayOutGraffiti(m_text, has ? sheet->m_pixels.data() : nullptr, has ? sheet->m_width : 0,
                   has ? sheet->m_height : 0, m_pixels, m_penX, m_penY);
    m_texture =
        CTexMgr::CreateTextureFromPixels(kTextureSize, kTextureSize, m_pixels.data(), 1, false);
    CWorld* world = CurrentWorld();
    // Taken once here, so the writing stays put when the player turns later.
    m_angle = world && world->m_player ? world->m_player->m_roty : 0.0f;
}

void CGraffiSkill::DeleteTexture() {
    delete m_texture;
    m_texture = nullptr;
}

void CGraffiSkill::Render(const Matrix& view) {
    CWorld* world = CurrentWorld();
    if (!world || !world->m_ground || !m_texture)
        return;
    const float rad = m_angle * 3.141592f / 180.0f;
    const float s = std::sin(rad), c = std::cos(rad);
    auto corner = [&](int p, int q, float* uv) {
        const float rx = c * float(p) + s * float(q);
        // Each cell corner is rotated about the centre cell's corner and scaled from -9..9 to
        // 0..1, with u mirrored. At angle 0 the corner (-9, -9) gets u = 1, v = 0, and (9, 9) gets
        // u = 0, v = 1.
        const float ry = c * float(q) - s * float(p);
        uv[0] = 1.0f - (rx + 9.0f) / 18.0f;
        uv[1] = (ry + 9.0f) / 18.0f;
    };
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            const int p = i - 9, q = j - 9;
            // Corners in the ground's order: low x and low z first, then high x, then the far
            // row.
            float uv[8];
            corner(p, q, uv + 0);
            corner(p + 1, q, uv + 2);
            corner(p, q + 1, uv + 4);
            corner(p + 1, q + 1, uv + 6);
            world->m_ground->DrawCellTexture(view, m_cellX + p, m_cellY + q, 0xFFFFFFFFu, m_texture,
                                             uv);
        }
}
