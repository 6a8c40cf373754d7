#include "ui/windows/items/item_base_wnd.h"

#include <vector>

#include "replay/replay_mgr.h"
#include "session/drag_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

} // namespace

void UIItemBaseWnd::RecordReplayItemMsg(UIWindow* window, int x, int y, const GameDragInfo& drag,
                                        int id) {
    if (!window || !CReplayMgr::GetInstance()->IsRecording() ||
        !g_windowMgr.GetWndOption(5, window->m_id))
        return;
    std::vector<uint8_t> body;
    body.reserve(362);
    Put32(body, uint32_t(x));
    Put32(body, uint32_t(y));
    for (int32_t v : {drag.kind, drag.itemIndex, drag.itemValueA, drag.itemValueB, drag.count,
                      drag.extra, drag.itemType, drag.refine})
        Put32(body, uint32_t(v));
    body.push_back(drag.identified);
    for (const std::string* text : {&drag.resName, &drag.idText, &drag.skillName}) {
        const size_t used = std::min<size_t>(text->size(), 100);
        body.insert(body.end(), text->begin(), text->begin() + long(used));
        body.insert(body.end(), 100 - used, 0);
    }
    Put32(body, uint32_t(drag.skillLevel));
    for (int32_t v : drag.cards)
        Put32(body, uint32_t(v));
    body.push_back(drag.isSkill);
    WriteUIRecord(901, id == -1 ? window->m_id : id, body.data(), body.size(), 42);
}
