/*
 * Shows one picture chosen by file name, optionally under a title bar with a close button. A
 * message sets the path and fits the window to the picture, and drawing then fetches the picture
 * again by that path. An empty path means there is no picture. The set-up message switches the
 * title, the close button and dragging, and those flags decide whether the window takes the mouse
 * and which base class handles its other messages.
 */
#include "ui/framework/illust_wnd.h"

#include <cstring>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "platform/code_page_convert.h"
#include "ui/controls/bitmap_button.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_path.h"

namespace {

// Takes a full path already in code page 949 and, unlike LoadUIBitmap, does not pass it through
// ResolveUIPath.
CBitmapRes* LoadPicture(const std::string& path) {
    return dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(path.c_str()));
}

} // namespace

UIIllustWnd::~UIIllustWnd() {
    // Deleting the window lets its picture go too, not only a released surface.
    ReleasePicture();
}

// The name is appended to a folder, so it must be a bare file name: "card.bmp" passes, while one
// with a separator, a drive colon or two dots in a row is refused.
bool UIIllustWnd::IsSafePictureName(const char* name) {
    if (!name || !*name)
        return false;
    return !std::strchr(name, '\\') && !std::strchr(name, '/') && !std::strchr(name, ':') &&
           !std::strstr(name, "..");
}

// Fetched by path on each call, so the window keeps no pointer that could outlive an unloaded
// picture.
CBitmapRes* UIIllustWnd::Picture() const {
    return m_path.empty() ? nullptr : LoadPicture(m_path);
}

// The path is kept, so a later Picture() can load the picture again after a release.
void UIIllustWnd::ReleasePicture() {
    if (m_path.empty())
        return;
    // A picture another window holds (a card shown twice) stays for that holder.
    if (CRes* picture = GetResMgr().GetRes(m_path.c_str()); picture && picture->GetRefCount() == 0)
        GetResMgr().Unload(picture);
}

void UIIllustWnd::ReleaseHook() {
    ReleasePicture();
}

intptr_t UIIllustWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                              intptr_t d) {
    switch (message) {
    case kWndMsgShowIllust: {
        const char* name = reinterpret_cast<const char*>(a);
        CBitmapRes* picture = nullptr;
        if (IsSafePictureName(name)) {
            m_path = std::string(CodePageLiteral("유저인터페이스\\Illust\\", 949)) + name;
            // The first folder is tested for the file before loading, and the second is tried only
            // when that yields no bitmap.
            picture = GetResMgr().Exists(m_path.c_str()) ? LoadPicture(m_path) : nullptr;
            if (!picture) {
                m_path = std::string(CodePageLiteral("유저인터페이스\\cardbmp\\", 949)) + name;
                picture = LoadPicture(m_path);
            }
        }
        // A name that is refused or found nowhere shows no picture, and no frame asks for it
        // again.
        if (!picture)
            m_path.clear();
        if (picture && (picture->m_width != m_w || picture->m_height != m_h)) {
            int height = picture->m_height;
            if (m_hasTitle)
                if (CBitmapRes* title =
                        LoadUIBitmap("유저인터페이스\\basic_interface\\titlebar_left.bmp"))
                    height += title->m_height;
            Resize(picture->m_width, height);
        }
        Invalidate();
        return 0;
    }
    case kWndMsgSetUp:
        // -1 strips the window to the bare picture, -2 turns the title on, and other values add
        // the close button and allow dragging.
        if (a == -1) {
            m_hasTitle = 0;
            m_movable = 0;
            DeleteChildren();
        } else if (a == -2) {
            m_hasTitle = 1;
        } else {
            if (UIBitmapButton* close = MakeCloseButton("", 0))
                close->Move(m_w - 16, 3);
            m_movable = 1;
            Invalidate();
        }
        return 0;
    case kWndMsgCommand:
        if (a == kClose) {
            // The window does not close itself; it asks the current mode for an empty
            // illustration.
            if (CMode* mode = g_modeMgr.GetCurMode())
                mode->SendMsg(MM_SET_ILLUST, reinterpret_cast<intptr_t>(""), -1, 0, 0);
            return 0;
        }
        break;
    default:
        break;
    }
    // Without dragging the frame's handling is bypassed, and with it the confirm and cancel
    // commands.
    return m_movable ? UIFrameWnd::SendMsg(sender, message, a, b, c, d)
                     : UIWindow::SendMsg(sender, message, a, b, c, d);
}

void UIIllustWnd::OnDraw() {
    ClearDC(0xFFFF00FF);
    int top = 0;
    // The picture starts below the title bar, or at 0 without one.
    if (m_hasTitle)
        top = DrawTitleBar(false, "", 0);
    if (CBitmapRes* picture = Picture())
        DrawBitmap(0, top, picture, true);
}

// A bare picture takes no mouse input.
bool UIIllustWnd::CanHitTest() {
    return m_hasTitle || m_movable;
}

void UIIllustWnd::OnMouseMove(int x, int y) {
    if (m_movable)
        UIFrameWnd::OnMouseMove(x, y);
}
