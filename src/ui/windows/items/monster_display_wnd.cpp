#include "ui/windows/items/monster_display_wnd.h"

#include <algorithm>

#include "files/action.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/framework/window_messages.h"

namespace {

constexpr int kClose = 155;
constexpr size_t kMaxNameBytes = 64;
constexpr int kBoxW = 75;
constexpr int kBoxH = 125;

bool NameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

bool UIMonsterDisplayWnd::IsSpriteName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxNameBytes &&
           std::all_of(name.begin(), name.end(), NameChar);
}

void UIMonsterDisplayWnd::OnCreate(int w, int) {
    MakeCloseButton("", w);
}

void UIMonsterDisplayWnd::OnDraw() {
    DrawTitleBar(true, "", m_w);
    DrawBox(0, 17, m_w, m_h - 38, ColorChipColorRef(2, 2));
    DrawSprite();
}

void UIMonsterDisplayWnd::DrawSprite() {
    if (!IsSpriteName(m_spriteName))
        return;
    const std::string spr = "npc\\" + m_spriteName + ".spr";
    const std::string act = "npc\\" + m_spriteName + ".act";
    CResMgr& res = GetResMgr();
    if (!res.Exists(spr.c_str()) || !res.Exists(act.c_str()))
        return;
    auto* sprite = dynamic_cast<CSprRes*>(res.GetRes(spr.c_str()));
    auto* action = dynamic_cast<CActRes*>(res.GetRes(act.c_str()));
    if (!sprite || !action || action->m_actions.empty() || action->GetMotionCount(0) < 1)
        return;
    const ActMotion& motion = action->GetMotion(0, 0);
    // The layer reaching furthest left and the one reaching furthest up centre the figure.
    int mx = 0, my = 0, dx = 0, dy = 0;
    bool first = true;
    for (const ActLayer& layer : motion.layers) {
        const SprFrame* image = sprite->GetFrame(layer.spriteType == 1 ? 1 : 0, layer.spriteIndex);
        if (!image)
            continue;
        if (first || -layer.x > mx) {
            mx = -layer.x;
            dx = (kBoxW - image->width) / 2;
        }
        if (first || -layer.y > my) {
            my = -layer.y;
            dy = (kBoxH - image->height) / 2;
        }
        first = false;
    }
    for (const ActLayer& layer : motion.layers) {
        const SprFrame* image = sprite->GetFrame(layer.spriteType == 1 ? 1 : 0, layer.spriteIndex);
        if (!image)
            continue;
        ActLayer placed = layer;
        placed.x = std::max(0, layer.x + dx + mx);
        placed.y = std::max(0, layer.y + dy + my);
        DrawSpriteLayer(0, 0, image, placed, &sprite->m_palette, 1.0f);
    }
}

intptr_t UIMonsterDisplayWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                      intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kClose)
            g_windowMgr.DeleteWindow(kMonsterDisplayWnd);
        return 0;
    case kWndMsgOpenLink: {
        const char* name = reinterpret_cast<const char*>(a);
        m_spriteName = name ? name : "";
        Invalidate();
        g_windowMgr.BringToTop(this);
        return 0;
    }
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
