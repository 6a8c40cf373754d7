/*
 * Carries what all windows share: a tree in which the parent owns and deletes its children, a
 * surface for each window, and default hooks that mostly do nothing. Invalidate only sets a flag;
 * a later DrawTree paints the flagged windows and copies each of them, children included, into the
 * surface of its parent. Positions count from the parent, so hit tests subtract them on the way
 * down and GetGlobalCoor adds them on the way up. Sprite quads bypass the surfaces: they are
 * queued and go to the renderer in FlushSpriteQuads.
 */
#include "ui/framework/ui_window.h"

#include <algorithm>
#include <cmath>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "files/action.h"
#include "files/sprite.h"
#include "platform/clock.h"
#include "render/device/dc_bitmap.h"
#include "render/device/render_types.h"
#include "render/device/renderer.h"
#include "render/device/screen_draw.h"
#include "render/device/texture.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {
constexpr uint32_t kSpriteQuadFlags = PF_BLENDED | PF_NO_DEPTH_TEST; // 0x201
} // namespace

UIWindow::UIWindow() : m_fadeStart(platform::timeGetTime()) {}

UIWindow::~UIWindow() {
    // A window deleted by its owner rather than the manager (a sub window, a control) leaves
    // no focus, capture or hover pointing at it or its children.
    g_windowMgr.ForgetPointersInto(this);
    // Only the base's empty hook runs from here; a derived release is reached through
    // ReleaseSurface.
    UIWindow::ReleaseHook();
    m_dc.reset();
    DeleteChildren();
    // The deferred list holds plain pointers that InvalidateDeferred calls through, so the window
    // has to leave it before its memory goes.
    g_windowMgr.RemoveDeferredInvalidate(this);
}

// Unlike Create, this calls neither OnCreate nor OnSize; an override that lays out children has to
// do so itself.
void UIWindow::Resize(int w, int h) {
    // The surface is made anew in place where it can be: the same pixels as a new one, without
    // handing its storage back and asking for it again.
    if (!m_dc || !m_dc->Renew(w, h))
        m_dc = CreateDCBitmap(w, h);
    m_w = w;
    m_h = h;
    Invalidate();
}

bool UIWindow::IsFrameWnd() {
    return false;
}
bool UIWindow::IsPlayerInfoWnd() {
    return false;
}
// Marks nothing dirty. A top-level window is drawn at its new place by the next Render, but the
// copy of a moved child stays in the parent's surface until the parent is repainted.
void UIWindow::Move(int x, int y) {
    m_x = x;
    m_y = y;
}
bool UIWindow::CanGetFocus() {
    return false;
}
bool UIWindow::GetTransBoxInfo(TransBoxInfo*) {
    return false;
}
bool UIWindow::IsMouseThrough() {
    return false;
}
bool UIWindow::CanHitTest() {
    return true;
}

// The default for a window that takes no drops: the current mode is told to cancel the drag, and
// its answer is returned, or 0 without a mode.
intptr_t UIWindow::DragAndDrop(int, int, void*) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        return mode->SendMsg(MM_CANCEL_DRAG, 0, 0, 0, 0);
    return 0;
}

void UIWindow::StoreInfo() {}
void UIWindow::SaveOrgPos() {}
void UIWindow::MoveDelta(int, int) {}
void UIWindow::SetShow(int flag) {
    m_show = flag;
}
void UIWindow::OnCreate(int, int) {}
void UIWindow::ReleaseHook() {}
void UIWindow::OnProcess() {}
void UIWindow::OnDraw() {}
void UIWindow::SpareHook() {}
void UIWindow::OnSize(int, int) {}
void UIWindow::OnSetFocus() {}
void UIWindow::OnKillFocus() {}
void UIWindow::OnLBtnDown(int, int) {}
void UIWindow::OnLBtnDblClk(int, int) {}
void UIWindow::OnMouseMove(int, int) {}
void UIWindow::OnMouseHover(int, int) {}

void UIWindow::OnSetCursor(int, int) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SetCursorAction(0);
}

void UIWindow::OnLBtnUp(int, int) {}
void UIWindow::OnRBtnDown(int, int) {}
void UIWindow::OnRBtnUp(int, int) {}
void UIWindow::OnRBtnDblClk(int, int) {}
void UIWindow::OnWheel(int) {}
void UIWindow::SnapToEdges() {}

// Messages 0 and 1 climb to the parent with this window as the sender and their arguments replaced
// by zeros. The parent's answer is dropped: the result is 0 either way.
intptr_t UIWindow::SendMsg(UIWindow*, int message, intptr_t, intptr_t, intptr_t, intptr_t) {
    if ((message == 0 || message == 1) && m_parent)
        m_parent->SendMsg(this, message, 0, 0, 0, 0);
    return 0;
}

void UIWindow::Invalidate() {
    m_isDirty = 1;
}
void UIWindow::OnInvalidateTree() {}

uint32_t UIWindow::GetTransparency() {
    // One step for every 16 ms since the fade began; the unsigned difference stays right when the
    // clock wraps. With alpha 255 and target 100, a call after 160 ms gives 245 and one after 176
    // ms gives 234, so the fade speeds up and depends on how often this is called.
    const uint32_t step = (platform::timeGetTime() - m_fadeStart) / 16;
    // The fade start stays put, so each call moves by the whole time since the fade began.
    if (m_alpha < m_targetAlpha)
        m_alpha = m_alpha + step <= m_targetAlpha ? m_alpha + step : m_targetAlpha;
    else if (m_alpha > m_targetAlpha)
        m_alpha = m_alpha >= m_targetAlpha + step ? m_alpha - step : m_targetAlpha;
    // White with the alpha in the top byte, so the surface keeps its colours: alpha 128 gives
    // 0x80FFFFFF.
    return (m_alpha << 24) | 0xFFFFFFu;
}

bool UIWindow::GetTransBoxInfo2(void*) {
    return false;
}
void UIWindow::DrawTransBox() {}
std::vector<uint8_t> UIWindow::GetStateData() {
    return {};
}
int UIWindow::GetWndType() {
    return 0;
}

// ---- the tree ----

void UIWindow::Create(int w, int h) {
    m_dc = CreateDCBitmap(w, h);
    m_w = w;
    m_h = h;
    Invalidate();
    // The surface and the size are in place before the hooks run, so OnCreate can build children
    // and OnSize can lay them out.
    OnCreate(w, h);
    OnSize(w, h);
}

// Ownership passes to this window. Every entry of the list is deleted with it, so a child may be
// added only once and to one parent. Later children are drawn over earlier ones.
void UIWindow::AddChild(UIWindow* child) {
    if (!child)
        return;
    child->m_parent = this;
    m_children.push_back(child);
}

void UIWindow::RemoveChild(UIWindow* child) {
    if (!child)
        return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return; // not ours to delete
    m_children.erase(it);
    delete child;
}

void UIWindow::DeleteChildren() {
    // Unlinked first, so that a child's destructor never finds itself in the list.
    std::list<UIWindow*> children;
    children.swap(m_children);
    for (UIWindow* child : children)
        delete child;
}

UIWindow* UIWindow::GetRoot() {
    UIWindow* w = this;
    while (w->m_parent)
        w = w->m_parent;
    return w;
}

// A window is not its own descendant; IsInTree is the test that counts it in.
bool UIWindow::IsDescendantOf(const UIWindow* window) const {
    for (const UIWindow* p = m_parent; p; p = p->m_parent)
        if (p == window)
            return true;
    return false;
}

// Adds to what the caller passes in, so start from 0, 0 for the window's corner or from a local
// point for that point on the screen. A child at (10, 5) in a window at (100, 50) turns 0, 0 into
// 110, 55.
void UIWindow::GetGlobalCoor(int& x, int& y) const {
    for (const UIWindow* w = this; w; w = w->m_parent) {
        x += w->m_x;
        y += w->m_y;
    }
}

// A window that is hidden or refuses hits hides its children from the test as well.
UIWindow* UIWindow::HitTest(int x, int y) {
    if (!CanHitTest() || !m_show)
        return nullptr;
    // The right and bottom edges are outside. A child reaching beyond its parent cannot be hit
    // there, since the parent is tested first.
    if (x < m_x || x >= m_x + m_w || y < m_y || y >= m_y + m_h)
        return nullptr;
    // From last to first, as the last child is drawn on top.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if (UIWindow* hit = (*it)->HitTest(x - m_x, y - m_y))
            return hit;
    return this;
}

UIWindow* UIWindow::GetNextFocusChild(UIWindow* child) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // The list test comes first, so a null or foreign child returns before it is dereferenced. The
    // search does not wrap: after the last focusable child the answer is null.
    if (it == m_children.end() || !child->CanGetFocus())
        return nullptr;
    for (++it; it != m_children.end(); ++it)
        if ((*it)->CanGetFocus())
            return *it;
    return nullptr;
}

UIWindow* UIWindow::GetPrevFocusChild(UIWindow* child) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end() || !child->CanGetFocus())
        return nullptr;
    while (it != m_children.begin()) {
        --it;
        if ((*it)->CanGetFocus())
            return *it;
    }
    return nullptr;
}

// Hidden children are passed over and keep their flag as it was, so one whose content has changed
// needs its own Invalidate when it is shown.
void UIWindow::InvalidateTree() {
    Invalidate();
    OnInvalidateTree();
    for (UIWindow* child : m_children)
        if (child->m_show)
            child->InvalidateTree();
}

void UIWindow::DrawTree(bool parentRedrawn) {
    if (m_isDirty) {
        OnDraw();
        // Cleared after OnDraw, so an Invalidate made while drawing does not ask for another
        // paint.
        m_isDirty = 0;
        // Painting may have covered the children's pictures on this surface, so they are copied
        // again even when they are clean themselves.
        parentRedrawn = true;
    }
    for (UIWindow* child : m_children)
        if (child->m_show)
            child->DrawTree(parentRedrawn);
    // Comes after the children so that their pictures go along. A top-level window has no parent;
    // the window manager's Render puts its surface on the screen.
    if (parentRedrawn && m_parent && m_parent->m_dc)
        m_parent->m_dc->BlitFrom(m_x, m_y, m_w, m_h, m_dc.get());
}

// The queue lasts for one flush and is emptied even without a renderer, so quads have to be queued
// again for each drawing.
void UIWindow::FlushSpriteQuads() {
    if (g_renderer)
        for (RenderQuad* quad : m_spriteQuads)
            g_renderer->AddPoly(quad, kSpriteQuadFlags);
    m_spriteQuads.clear();
}

void UIWindow::QueueSpriteQuad(int x, int y, const CSprRes*, const SprFrame* image,
                               const ActLayer& layer, float scale, uint32_t colour,
                               const SprPalette* palette) {
    if (!g_renderer || !image)
        return;
    // The point counts from this window's corner; only its own position is added, not those of its
    // ancestors.
    x += m_x;
    y += m_y;
    RenderQuad* quad = g_renderer->AllocQuad();
    if (!quad)
        return;
    AtlasRect cell;
    CTexture* texture = nullptr;
    // Sprite type 1 brings its own texture and leaves the cell at its default; other types are
    // looked up in the atlas, which takes the palette and fills in the cell.
    if (layer.spriteType == 1) {
        texture = image->texture;
    } else {
        texture = g_renderer->FindOrAddSpriteTexture(image, palette, cell);
    }
    quad->texture = texture;
    // A halved axis is doubled back: 32 stored pixels with halvedX 1 count as 64.
    const float w = float(image->width * (image->halvedX + 1));
    const float h = float(image->height * (image->halvedY + 1));
    const float ox = float(layer.x), oy = float(layer.y);
    float left = ox * scale * layer.xScale;
    // The edges run from the first pixel to the last, hence the minus one: width 64 with offset
    // -32 at scale 1 spans -32 to 31.
    float right = (w + ox - 1.0f) * scale * layer.xScale;
    const float top = oy * scale * layer.yScale;
    const float bottom = (h + oy - 1.0f) * scale * layer.yScale;
    // Swapping the edges while the texture coordinates stay in order flips the picture in place.
    if (layer.mirror & 1)
        std::swap(left, right);
    // Half a pixel in, so the corners sit on pixel centres.
    const float fx = float(x), fy = float(y);
    const float xs[4] = {fx + left + 0.5f, fx + right + 0.5f, fx + left + 0.5f, fx + right + 0.5f};
    const float ys[4] = {fy + top + 0.5f, fy + top + 0.5f, fy + bottom + 0.5f, fy + bottom + 0.5f};
    const float us[4] = {cell.left, cell.right, cell.left, cell.right};
    const float vs[4] = {cell.top, cell.top, cell.bottom, cell.bottom};
    FillQuadCorners(quad->quad, xs, ys, 0.000001f, 0.999999f, colour, 0xFFFFFFFFu, us, vs);
    m_spriteQuads.push_back(quad);
}

bool UIWindow::DrawSpriteLayer(int x, int y, const SprFrame* image, const ActLayer& layer,
                               const SprPalette* palette, float scale) {
    if (!m_dc || !g_renderer || !image || image->width <= 0 || image->height <= 0)
        return false;
    AtlasRect cell;
    CTexture* texture = image->texture;
    if (layer.spriteType != 1) {
        texture = g_renderer->FindOrAddSpriteTexture(image, palette, cell);
    }
    if (!texture || !texture->Gpu())
        return false;
    // Turns the cell's fractions into whole texels, rounded to the nearest: 0.125 of a texture
    // 1024 wide is 128.
    const int sx = int(cell.left * float(texture->Gpu()->Width()) + 0.5f);
    const int sy = int(cell.top * float(texture->Gpu()->Height()) + 0.5f);
    // The sign of a scale is dropped here; only the mirror flag flips the picture.
    const float sw = scale * std::fabs(layer.xScale), sh = scale * std::fabs(layer.yScale);
    const int dw = int(float(image->width * (image->halvedX + 1)) * sw + 0.5f);
    const int dh = int(float(image->height * (image->halvedY + 1)) * sh + 0.5f);
    // Offsets may be negative, so lround is used: -10.6 becomes -11, where adding 0.5 and cutting
    // off would give -10.
    const int left = x + int(std::lround(float(layer.x) * sw));
    const int top = y + int(std::lround(float(layer.y) * sh));
    m_dc->DrawTextureStretched(left, top, texture, sx, sy, image->width, image->height,
                               (layer.mirror & 1) != 0, dw, dh);
    return true;
}

void UIWindow::ReleaseSurface() {
    // Called on a live object, so the hook of the derived class runs, which the destructor cannot
    // reach.
    ReleaseHook();
    m_dc.reset();
    DeleteChildren();
}

bool UIWindow::IsInTree(const UIWindow* window) const {
    return window == this || (window && window->IsDescendantOf(this));
}

// Goes through hidden children too, unlike InvalidateTree.
void UIWindow::ResetStateTree() {
    m_state = 0;
    Invalidate();
    for (UIWindow* child : m_children)
        child->ResetStateTree();
}

// The moment must come from the clock that GetTransparency reads. The current alpha is kept, so a
// new fade starts from wherever the last one had got to.
void UIWindow::SetTargetAlpha(uint32_t alpha, uint32_t now) {
    m_targetAlpha = alpha;
    m_fadeStart = now;
}

int ScaleScreenX(int v) {
    // Multiplied before dividing so that the fraction is not lost early: 320 on a screen 1024 wide
    // gives 512. Without a renderer the value comes back unchanged.
    return g_renderer ? v * g_renderer->m_width / 640 : v;
}

int ScaleScreenY(int v) {
    return g_renderer ? v * g_renderer->m_height / 480 : v;
}
