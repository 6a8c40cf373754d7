// The navigation window's drawing: the target square with its cross or route dots, the target's
// sprite, the info lines, and the manager's picture the renderer shows through the square.

#include <algorithm>
#include <cstdint>

#include "files/action.h"
#include "files/sprite.h"
#include "platform/clock.h"
#include "render/device/dc_bitmap.h"
#include "render/device/renderer.h"
#include "render/device/screen_draw.h"
#include "render/device/texture.h"
#include "session/game_session.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "ui/windows/quest/navigation/navigation_wnd.h"

namespace {

// The target square and the box around it.
constexpr int kSquareX = 8, kSquareY = 43, kSquareSize = 128;
// One pixel larger than the target square on every side: 7 to 137 around 8 to 136. Clearing the
// square therefore leaves a one-pixel rim of this box as its frame.
constexpr int kBoxX = 7, kBoxY = 42, kBoxSize = 130;
constexpr uint32_t kBoxColour = 0x646464;
constexpr uint32_t kCrossColour = 0x1414C8;
constexpr uint32_t kRouteDotColour = 0xF0F00A;
constexpr uint32_t kDotOuter = 0x0000FF, kDotInner = 0x00FFFF;
constexpr uint32_t kPictureUnder = 0xAAAAAA;
// Length of one loop whatever the number of frames: 10 frames get 150 ms each.
constexpr uint32_t kSpritePeriod = 1500;
// Least time in ms between two redraws asked for by RenderPicture. Frames shorter than this are
// partly skipped: 30 frames last 50 ms each, so about every second one shows.
constexpr uint32_t kAnimationStep = 100;

// The NPC's and the monster's map picture beside their sprite.
constexpr int kNpcPlaceX = 76, kNpcPlaceY = 111, kNpcPlaceSize = 58;
// Like the NPC's place, this one ends at x 134 and y 169, two pixels inside the square's right and
// bottom edges.
constexpr int kMobPlaceX = 102, kMobPlaceY = 137, kMobPlaceSize = 32;

struct Point {
    int x, y;
};
// Text positions for one target kind. Line j of the manager's info lines goes to at[j], and only
// the first count entries are used.
struct InfoPlaces {
    int kind;
    int count;
    Point at[5];
};
// A kind without a row here gets no info lines. The order of the points is tied to the order in
// which the manager fills m_infoLines.
constexpr InfoPlaces kInfoPlaces[] = {
    {0, 2, {{10, 45}, {10, 157}}},
    {1, 1, {{10, 45}}},
    {2, 2, {{10, 45}, {77, 99}}},
    {3, 5, {{10, 45}, {10, 157}, {93, 59}, {112, 87}, {100, 73}}},
    {6, 4, {{10, 45}, {10, 157}, {10, 123}, {10, 141}}},
};

// Turns a size into the exclusive right and bottom edges of a RECT: (8, 43, 128, 128) becomes {8,
// 43, 136, 171}.
RECT Rect(int x, int y, int w, int h) {
    return RECT{x, y, x + w, y + h};
}

} // namespace

void UINavigationWnd::OnDraw() {
    DrawTitleBar(false, m_titleText.c_str(), m_w);
    DrawBody(17, m_w, nullptr);
    if (IsMini()) {
        TextOutA(6, 20, m_statusText.c_str(), 0, 0, 12, 0);
        return;
    }
    DrawTargetSquare();
}

// Draws the box first and then clears parts of it to transparent, so that the picture from
// RenderPicture shows through. Drawing the box after a clear would cover the hole again.
void UINavigationWnd::DrawTargetSquare() {
    if (!g_naviMgr)
        return;
    CNaviMgr& navi = *g_naviMgr;
    DrawBox(kBoxX, kBoxY, kBoxSize, kBoxSize, kBoxColour);
    const int kind = navi.GetShownTarget().kind;
    const int mx = navi.m_markerX, my = navi.m_markerY;
    const bool spriteMode = navi.m_displayMode == 2;
    switch (kind) {
    case 0:
    case 6:
        // A marker coordinate of 0 or less counts as no marker. The square is then only cleared,
        // and the info lines are left out too.
        if (mx <= 0 || my <= 0) {
            ClearDCRect(Rect(kSquareX, kSquareY, kSquareSize, kSquareSize), kDCTransparent);
            return;
        }
        DrawPlace(kSquareX, kSquareY, kSquareSize, mx, my);
        // The marker is relative to the square. The inner dot starts at square plus marker and the
        // outer one a pixel up and left: marker (60, 60) puts them at (68, 103) and (67, 102).
        DrawBox(mx + 7, my + 42, 4, 4, kDotOuter);
        DrawBox(mx + 8, my + 43, 2, 2, kDotInner);
        DrawInfoLines(kind);
        return;
    case 1:
        ClearDCRect(Rect(kSquareX, kSquareY, kSquareSize, kSquareSize), kDCTransparent);
        DrawInfoLines(1);
        return;
    case 2:
    case 3: {
        // The sprite goes first because the picture's place is cleared afterwards, which cuts away
        // any sprite pixels reaching into it. An NPC's sprite gets 67 pixels and so ends at x 75,
        // just before its picture at 76.
        if (spriteMode) {
            if (kind == 2) {
                DrawTargetSprite(kSquareX, kSquareY, 67, kSquareSize);
            } else {
                DrawTargetSprite(kSquareX, kSquareY, kSquareSize, kSquareSize);
                // A plain strip behind the info line at (10, 157). It ends at x 102, where the
                // monster's picture begins.
                DrawBox(10, 155, 92, 13, 0xC8C8C8);
            }
            DrawInfoLines(kind);
        }
        int px = 0, py = 0, size = 0;
        PicturePlace(px, py, size);
        // Kind 3 shows its picture without cross, route or dots, even when a marker is set.
        if (kind == 3 || mx <= 0 || my <= 0) {
            ClearDCRect(Rect(px, py, size, size), kDCTransparent);
            return;
        }
        // The marker is kept for the whole square.
        const float scale = float(size) / float(kSquareSize);
        // Example for the NPC's small picture: size 58 gives a scale of 58 / 128, so marker 64
        // becomes 29 and the inner dot starts at x 76 + 29 = 105.
        const int sx = int(float(mx) * scale), sy = int(float(my) * scale);
        DrawPlace(px, py, size, sx, sy);
        DrawBox(px + sx - 1, py + sy - 1, 4, 4, kDotOuter);
        DrawBox(px + sx, py + sy, 2, 2, kDotInner);
        return;
    }
    default:
        return;
    }
}

// Away from the target's map, or before guiding, a cross through the marker; on it, the route
// and the player over the cleared picture.
void UINavigationWnd::DrawPlace(int px, int py, int size, int mx, int my) {
    CNaviMgr& navi = *g_naviMgr;
    if (navi.m_guideMode != 2 || !navi.IsShownTargetOnMap(g_session.m_curMap)) {
        DrawCross(px, py, size, mx, my, kCrossColour);
        return;
    }
    ClearDCRect(Rect(px, py, size, size), kDCTransparent);
    DrawRouteDots(px, py, size);
    DrawPlayerDot(px, py, size);
}

// Fills the whole square with the colour and clears the four corners, which leaves two bars, each
// two pixels thick. With px 8 and mx 60, columns 68 and 69 stay coloured. mx and my must already
// be scaled to size.
void UINavigationWnd::DrawCross(int px, int py, int size, int mx, int my, uint32_t colour) {
    DrawBox(px, py, size, size, colour);
    ClearDCRect(RECT{px, py, px + mx, py + my}, kDCTransparent);
    ClearDCRect(RECT{px + mx + 2, py, px + size, py + my}, kDCTransparent);
    ClearDCRect(RECT{px, py + my + 2, px + mx, py + size}, kDCTransparent);
    ClearDCRect(RECT{px + mx + 2, py + my + 2, px + size, py + size}, kDCTransparent);
}

void UINavigationWnd::DrawRouteDots(int px, int py, int size) {
    // The dots are kept for the 128-pixel square and scaled here: 64 becomes 29 at size 58.
    for (const auto& [x, y] : g_naviMgr->m_minimapDots)
        DrawBox(px + x * size / kSquareSize, py + y * size / kSquareSize, 2, 2, kRouteDotColour);
}

void UINavigationWnd::DrawPlayerDot(int px, int py, int size) {
    int32_t cx = 0, cy = 0;
    if (!g_naviMgr->GetPlayerCell(cx, cy))
        return;
    // The size is passed in, so the result is not scaled again as the route dots are. A negative
    // coordinate means no dot is drawn.
    const auto [x, y] = g_naviMgr->MapCellToMinimap(g_session.m_curMap, cx, cy, size);
    if (x < 0 || y < 0)
        return;
    DrawBox(px + x - 1, py + y - 1, 3, 3, kDotOuter);
    DrawBox(px + x, py + y, 1, 1, kDotInner);
}

void UINavigationWnd::DrawInfoLines(int kind) {
    const InfoPlaces* places = nullptr;
    for (const InfoPlaces& p : kInfoPlaces)
        if (p.kind == kind)
            places = &p;
    if (!places)
        return;
    const std::vector<std::string>& lines = g_naviMgr->m_infoLines;
    // Stops at the shorter of the two lists, so surplus lines are not drawn and surplus places
    // stay empty.
    for (int j = 0; j < places->count && j < int(lines.size()); ++j) {
        const Point at = places->at[j];
        // The light copy goes one pixel down and right, and first, so the dark text lies on top of
        // it.
        TextOutA(at.x + 1, at.y + 1, lines[size_t(j)].c_str(), 0, 0, 12, 0xE6E6E6);
        TextOutA(at.x, at.y, lines[size_t(j)].c_str(), 0, 0, 12, 0x1E1E1E);
    }
}

// Frame by frame over 1500 ms, centred on the largest picture of the first frame.
void UINavigationWnd::DrawTargetSprite(int bx, int by, int bw, int bh) {
    const CNaviMgr& navi = *g_naviMgr;
    const CSprRes* sprite = navi.m_sprite;
    const CActRes* action = navi.m_action;
    // The motion count check also keeps frames - 1 and the reading of frame 0 below valid.
    if (!sprite || !action || !m_dc || action->GetMotionCount(0) <= 0)
        return;
    const int frames = action->GetMotionCount(0);
    const uint32_t now = platform::timeGetTime();
    // The clock alone picks the frame: with 10 frames and 700 ms into the period, 4.67 is cut to
    // frame 4.
    const int f = std::min(int(float(now % kSpritePeriod) * (float(frames) / float(kSpritePeriod))),
                           frames - 1);
    // Used when no layer of the first frame has an image: the origin then lies at the left edge,
    // 70% of the way down.
    float ox = 0.0f, oy = 0.7f * float(bh);
    const ActLayer* largest = nullptr;
    const SprFrame* largestImage = nullptr;
    // Frame 0 sets the origin for all frames. Centring each frame by itself would make the figure
    // jump whenever the size of its largest layer changes.
    for (const ActLayer& layer : action->GetMotion(0, 0).layers) {
        const SprFrame* image = sprite->GetFrame(layer.spriteType, layer.spriteIndex);
        if (image && (!largestImage ||
                      image->width * image->height > largestImage->width * largestImage->height)) {
            largest = &layer;
            largestImage = image;
        }
    }
    if (largest) {
        // Cancels the layer's own offset, so its left edge lands on the margin: box 128, image 40
        // and layer x -20 at scale 1 give 44 + 20 = 64, and -20 + 64 is 44 again. An image wider
        // than the box gets margin 0.
        ox = float(bw > largestImage->width ? (bw - largestImage->width) / 2 : 0) -
             float(largest->x) * largest->xScale;
        oy = float(bh > largestImage->height ? (bh - largestImage->height) / 2 : 0) -
             float(largest->y) * largest->yScale;
    }
    for (const ActLayer& layer : action->GetMotion(0, f).layers) {
        const SprFrame* image = sprite->GetFrame(layer.spriteType, layer.spriteIndex);
        if (!image || image->width <= 0 || image->height <= 0)
            continue;
        // The layer's scale acts on its offset only; the image keeps its own width and height.
        const int left = bx + int(float(layer.x) * layer.xScale + ox);
        const int top = by + int(float(layer.y) * layer.yScale + oy);
        const int right = left + image->width, bottom = top + image->height;
        if (left >= bx + bw || top >= by + bh || right <= bx || bottom <= by)
            continue;
        AtlasRect cell;
        CTexture* texture = image->texture;
        // Layers of other types than 1 are looked up in the renderer with the sprite's palette,
        // and cell receives their place in that texture.
        if (layer.spriteType != 1 && g_renderer)
            texture = g_renderer->FindOrAddSpriteTexture(image, &sprite->m_palette, cell);
        if (!texture || !texture->Gpu())
            continue;
        // The cell's edges are fractions of the texture, so they are multiplied out and rounded to
        // whole pixels.
        const int sx = int(cell.left * float(texture->Gpu()->Width()) + 0.5f);
        const int sy = int(cell.top * float(texture->Gpu()->Height()) + 0.5f);
        // Cuts the layer to the box and moves the source start by the same amount: a layer
        // starting 10 pixels left of the box is read from its tenth column on. Source and target
        // sizes stay equal, so nothing is stretched.
        const int cl = std::max(left, bx), ct = std::max(top, by);
        const int cw = std::min(right, bx + bw) - cl, ch = std::min(bottom, by + bh) - ct;
        m_dc->DrawTextureStretched(cl, ct, texture, sx + cl - left, sy + ct - top, cw, ch, false,
                                   cw, ch);
    }
}

// Both the clearing in DrawTargetSquare and the drawing in RenderPicture take their place from
// here, which keeps hole and picture aligned.
void UINavigationWnd::PicturePlace(int& x, int& y, int& size) const {
    x = kSquareX;
    y = kSquareY;
    size = kSquareSize;
    if (!g_naviMgr || g_naviMgr->m_displayMode != 2)
        return;
    const int kind = g_naviMgr->GetShownTarget().kind;
    if (kind == 2) {
        x = kNpcPlaceX;
        y = kNpcPlaceY;
        size = kNpcPlaceSize;
    } else if (kind == 3) {
        x = kMobPlaceX;
        y = kMobPlaceY;
        size = kMobPlaceSize;
    }
}

void UINavigationWnd::RenderPicture() {
    if (!g_naviMgr || IsMini())
        return;
    CNaviMgr& navi = *g_naviMgr;
    if (navi.m_displayMode == 2) {
        // Unsigned difference: the clock's wrap does not stall the animation.
        const uint32_t now = platform::timeGetTime();
        if (now - m_lastAnimation >= kAnimationStep) {
            m_lastAnimation = now;
            Invalidate();
        }
    }
    int px = 0, py = 0, size = 0;
    PicturePlace(px, py, size);
    // Moves the window's opacity into the top byte of the colour: 0x80 makes the fill 0x80AAAAAA.
    const uint32_t alpha = (m_alpha & 0xFF) << 24;
    // Filled even when there is no picture, so the cleared hole shows grey instead of what lies
    // behind the window.
    FillScreenRect(m_x + px, m_y + py, size, size, alpha | kPictureUnder);
    if (navi.m_picture)
        navi.m_picture->DrawStretchColored(m_x + px, m_y + py, size, size, alpha | 0xFFFFFF);
}
