/*
 * Paints one motion of an action file, layer by layer, into the button and passes mouse input on
 * to the root window. SetSprName derives both file names, and the drawing and size methods fetch
 * the resources by name at each call, so no resource pointer is kept. m_action and m_frame choose
 * the motion. OnDraw itself advances m_frame when m_animate is set, so the animation runs at the
 * pace of the redraws.
 */
#include "ui/controls/sprite_button.h"

#include "files/action.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "render/device/dc_bitmap.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"

namespace {

constexpr size_t kMaxNameBytes = 255;

const SprFrame* FirstLayerImage(const std::string& spr, const std::string& act, int action,
                                int frame) {
    // The cast also gives null when the name leads to a resource of another type; the size methods
    // turn that null into 0.
    auto* sprite = dynamic_cast<CSprRes*>(GetResMgr().GetRes(spr.c_str()));
    auto* actions = dynamic_cast<CActRes*>(GetResMgr().GetRes(act.c_str()));
    if (!sprite || !actions)
        return nullptr;
    const ActMotion& motion = actions->GetMotion(action, frame);
    if (motion.layers.empty())
        return nullptr;
    return sprite->GetFrame(0, motion.layers[0].spriteIndex);
}

} // namespace

UISpriteButton::UISpriteButton() = default;
UISpriteButton::~UISpriteButton() = default;

void UISpriteButton::SetSprName(const char* name) {
    std::string base = name ? name : "";
    if (base.size() > kMaxNameBytes)
        base.resize(kMaxNameBytes);
    // Swaps the last three bytes, so the name must end in a three-letter extension: "a.act"
    // becomes "a.", then "a.spr" and "a.act". A name under three bytes leaves just "spr" and
    // "act".
    base.resize(base.size() >= 3 ? base.size() - 3 : 0);
    m_sprName = base + "spr";
    m_actName = base + "act";
}

int UISpriteButton::GetSprWidth(int action, int frame) {
    const SprFrame* image = FirstLayerImage(m_sprName, m_actName, action, frame);
    return image ? image->width : 0;
}

int UISpriteButton::GetSprHeight(int action, int frame) {
    const SprFrame* image = FirstLayerImage(m_sprName, m_actName, action, frame);
    return image ? image->height : 0;
}

void UISpriteButton::OnDraw() {
    auto* actions = dynamic_cast<CActRes*>(GetResMgr().GetRes(m_actName.c_str()));
    auto* sprite = dynamic_cast<CSprRes*>(GetResMgr().GetRes(m_sprName.c_str()));
    if (!actions || !sprite || !m_dc)
        return;
    const ActMotion& motion = actions->GetMotion(m_action, m_frame);
    int x0 = 0, y0 = 0;
    for (size_t i = 0; i < motion.layers.size(); ++i) {
        const ActLayer& layer = motion.layers[i];
        if (layer.spriteIndex == -1)
            return; // no animation step either
        const bool indexed = layer.spriteType == 0;
        const SprFrame* image = sprite->GetFrame(indexed ? 0 : 1, layer.spriteIndex);
        if (!image)
            continue;
        CTexture* texture = image->texture;
        int sx = 0, sy = 0;
        if (indexed) {
            // An indexed image has to be placed in a shared texture with the sprite's palette
            // first. The place comes back as fractions of that texture: left 0.25 in a texture
            // 1024 wide gives sx 256.
            if (!g_renderer)
                continue;
            AtlasRect place;
            texture = g_renderer->FindOrAddSpriteTexture(image, &sprite->m_palette, place);
            if (!texture)
                continue;
            sx = int(place.left * float(texture->m_w));
            sy = int(place.top * float(texture->m_h));
        }
        // The first layer is centred, and the others keep their distance from it. In a button 40
        // wide an image 24 wide starts at x 8; a layer whose x is 5 greater than the first layer's
        // starts at 13.
        if (i == 0) {
            x0 = m_w / 2 - image->width / 2;
            y0 = m_h / 2 - image->height / 2;
        }
        int x = i == 0 ? x0 : x0 + (layer.x - motion.layers[0].x);
        int y = i == 0 ? y0 : y0 + (layer.y - motion.layers[0].y);
        int w = image->width, h = image->height;
        // Cutting at the left or top must also move the source start: x -6 with w 24 becomes x 0,
        // w 18 and sx 6 further in. Cutting at the right or bottom only shortens the size.
        if (x < 0) {
            sx -= x;
            w += x;
            x = 0;
        }
        if (y < 0) {
            sy -= y;
            h += y;
            y = 0;
        }
        if (x + w > m_w)
            w = m_w - x;
        if (y + h > m_h)
            h = m_h - y;
        if (w <= 0 || h <= 0)
            continue;
        m_dc->DrawTexture(x, y, texture, sx, sy, w, h, layer.mirror != 0, 1, 1);
    }
    if (!m_animate)
        return;
    ++m_frame;
    // The action is brought into range before GetMotionCount is asked about it. With 4 frames the
    // redraws run 0, 1, 2, 3 and back to 0.
    if (m_action >= int(actions->m_actions.size())) {
        m_action = 0;
        m_frame = 0;
    }
    if (m_frame >= actions->GetMotionCount(m_action))
        m_frame = 0;
}

void UISpriteButton::OnMouseMove(int x, int y) {
    if (UIWindow* root = m_parent ? GetRoot() : nullptr)
        root->OnMouseMove(x + m_x, y + m_y);
}

void UISpriteButton::OnLBtnDown(int x, int y) {
    UIButton::OnLBtnDown(x, y);
    if (UIWindow* root = m_parent ? GetRoot() : nullptr)
        root->OnLBtnDown(x + m_x, y + m_y);
}

void UISpriteButton::OnLBtnDblClk(int x, int y) {
    // A double click counts as a press too, so the root gets the press first and the double click
    // after it.
    OnLBtnDown(x, y);
    if (UIWindow* root = m_parent ? GetRoot() : nullptr)
        root->OnLBtnDblClk(x + m_x, y + m_y);
}
