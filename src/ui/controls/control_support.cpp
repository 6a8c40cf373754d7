/*
 * Looks up pictures through the resource manager and passes tooltip, cursor and message requests
 * on to the current mode. With no current mode those requests are silently dropped, so controls
 * can make them at any time.
 */
#include "ui/controls/control_support.h"

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "platform/code_page_convert.h"
#include "ui/framework/ui_path.h"
#include "ui/framework/ui_window.h"

CBitmapRes* GetUIBitmap(const std::string& name) {
    if (name.empty())
        return nullptr;
    // The cast also gives null when the name leads to a resource that is not a bitmap.
    return dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(ResolveUIPath(name.c_str())));
}

CBitmapRes* GetBitmapAsNamed(const std::string& name) {
    if (name.empty())
        return nullptr;
    return dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(name.c_str()));
}

CBitmapRes* GetSizingBitmap(const std::string& name) {
    return g_serviceType == kServiceKorea ? GetBitmapAsNamed(name) : GetUIBitmap(name);
}

std::string UIPathText(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

void ShowTooltipAt(UIWindow* window, const std::string& text, int x, int y) {
    CMode* mode = g_modeMgr.GetCurMode();
    if (!mode || text.empty())
        return;
    // Turns x and y, in place, from window into global coordinates, which the mode expects.
    window->GetGlobalCoor(x, y);
    mode->ShowTooltip(text.c_str(), x, y, 0xFFFFFFFFu);
}

void SetModeCursor(int kind) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SetCursorAction(kind);
}

void SendModeMsg(int message, int a, int b) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, a, b, 0, 0);
}

uint32_t ApplyColorCodes(const char* begin, const char* end, uint32_t colour) {
    const char* p = begin;
    // The search reports end when no code is left. Each code overwrites colour, so later ones
    // build on earlier ones.
    for (const char* code = UIWindow::FindColorCode(p, end); code < end;
         code = UIWindow::FindColorCode(p, end))
        p = UIWindow::ParseColorCode(code, colour);
    return colour;
}
