/*
 * Draws an NPC's standing figure in two passes over the same layers: the first finds the offsets
 * that centre the figure, the second draws with them. Both must skip the same missing images.
 */
#include "ui/framework/npc_figure.h"

#include <algorithm>

#include "files/action.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "ui/framework/ui_window.h"

void DrawCentredNpcFigure(UIWindow& window, const std::string& name, int boxW, int boxH,
                          bool keepInBox) {
    const std::string spr = "npc\\" + name + ".spr";
    const std::string act = "npc\\" + name + ".act";
    CResMgr& res = GetResMgr();
    if (!res.Exists(spr.c_str()) || !res.Exists(act.c_str()))
        return;
    auto* sprite = dynamic_cast<CSprRes*>(res.GetRes(spr.c_str()));
    auto* action = dynamic_cast<CActRes*>(res.GetRes(act.c_str()));
    // A resource of another type makes the cast null and ends here too.
    if (!sprite || !action || action->m_actions.empty() || action->GetMotionCount(0) < 1)
        return;
    const ActMotion& motion = action->GetMotion(0, 0);
    int mx = 0, my = 0, dx = 0, dy = 0;
    bool first = true;
    for (const ActLayer& layer : motion.layers) {
        const SprFrame* image = sprite->GetFrame(layer.spriteType == 1 ? 1 : 0, layer.spriteIndex);
        if (!image)
            continue;
        // The first usable layer seeds the maximum, which may be negative. The axes are separate
        // because different layers may reach furthest left and up.
        if (first || -layer.x > mx) {
            mx = -layer.x;
            dx = (boxW - image->width) / 2;
        }
        if (first || -layer.y > my) {
            my = -layer.y;
            dy = (boxH - image->height) / 2;
        }
        first = false;
    }
    for (const ActLayer& layer : motion.layers) {
        const SprFrame* image = sprite->GetFrame(layer.spriteType == 1 ? 1 : 0, layer.spriteIndex);
        if (!image)
            continue;
        ActLayer placed = layer;
        // With boxW 100, a leftmost layer at -30 and 40 wide gives mx 30 and dx 30, so it lands at
        // 30.
        placed.x = std::max(0, layer.x + dx + mx);
        placed.y = std::max(0, layer.y + dy + my);
        if (keepInBox && (placed.x >= boxW || placed.y >= boxH))
            continue;
        window.DrawSpriteLayer(0, 0, image, placed, &sprite->m_palette, 1.0f);
    }
}
