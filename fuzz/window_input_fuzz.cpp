// What windows read from outside: replay state blocks and edit-text records from a replay file,
// and chat texts from other players (colour codes, item links, tags) cut into lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/edit_ctrl.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_windowMgr.ReadReplayWindowBlock(data, size);
    g_windowMgr.ReadReplayValueBlock(data, size);
    g_windowMgr.SkipReplayEmptyBlock(data, size);

    UIFrameWnd frame;
    frame.AddChild(new UIEditCtrl());
    frame.AddChild(new UIEditCtrl());
    frame.RestoreEditTexts(data, size);

    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* s = text.c_str();
    std::vector<std::string> lines;
    SplitTextWithItemLinks(s, lines, int(size % 64), size % 2 == 0);
    SplitTextByLength(s, lines, int(size % 48));
    int consumed = 0, id = 0;
    ParseItemLink(s, s + text.size(), consumed, id);
    UIWindow::RemoveInfoTags(s);
    UIWindow::StripUrlTags(s);
    UIWindow::StripColorCode(s);
    StripColorCodeKeepCharset(s, 0);
    return 0;
}
