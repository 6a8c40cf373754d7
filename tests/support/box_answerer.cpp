/*
 * Looks for a window by title on an X display and sends it a key. Each public call opens its own
 * connection through OpenDisplay, polls with Await, which repeats FindShown until the wanted state
 * or the time limit comes, and closes the connection on return. AnswerBox then adds SendKey for
 * the window it found.
 */
#include "support/box_answerer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstring>
#include <thread>

namespace {

// A window may go between the listing and a look at it; Xlib's own handler would end the test.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

// Xlib's error handler is shared by the whole process, so it is replaced for this object's
// lifetime and then put back. Objects that overlap must be destroyed in reverse order for the
// right handler to return.
class OpenDisplay {
public:
    explicit OpenDisplay(const std::string& name)
        : m_previous(XSetErrorHandler(IgnoreError)), m_display(XOpenDisplay(name.c_str())) {}
    ~OpenDisplay() {
        // Closing comes before the handler is restored, because errors still pending can be
        // delivered during the close.
        if (m_display)
            XCloseDisplay(m_display);
        XSetErrorHandler(m_previous);
    }
    OpenDisplay(const OpenDisplay&) = delete;
    OpenDisplay& operator=(const OpenDisplay&) = delete;
    Display* Get() const { return m_display; }

private:
    XErrorHandler m_previous;
    Display* m_display;
};

// The shown top-level window of that title, or None.
Window FindShown(Display* display, const std::string& title) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return None;
    Window found = None;
    for (unsigned i = 0; i < count && found == None; ++i) {
        XTextProperty name{};
        XWindowAttributes attributes{};
        // The window may vanish between these calls, so a failure of any of them just skips it.
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable || !XGetWMName(display, children[i], &name))
            continue;
        // The title must match exactly; the first match in the listing ends the search.
        if (name.value && title == reinterpret_cast<const char*>(name.value))
            found = children[i];
        XFree(name.value);
    }
    XFree(children);
    return found;
}

void SendKey(Display* display, Window window, KeySym key) {
    for (int type : {KeyPress, KeyRelease}) {
        XKeyEvent event;
        // Zeroing leaves the modifier state empty and the time at CurrentTime.
        std::memset(&event, 0, sizeof event);
        event.type = type;
        event.display = display;
        event.window = window;
        event.root = DefaultRootWindow(display);
        event.keycode = XKeysymToKeycode(display, key);
        event.same_screen = True;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&event));
    }
    // XSendEvent only queues the request; the flush pushes it out to the server.
    XFlush(display);
}

// The box once it is shown (or None at the limit); with shown false, None once it has gone (or
// the box still there at the limit).
Window Await(Display* display, const std::string& title, bool shown,
             std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const Window box = FindShown(display, title);
        // The limit is checked after a look, so even a limit of 0 looks once.
        if ((box != None) == shown || std::chrono::steady_clock::now() >= until)
            return box;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace

bool WaitForBox(const std::string& displayName, const std::string& title, bool shown,
                std::chrono::milliseconds limit) {
    OpenDisplay display(displayName);
    // At the limit Await may return the state that was not wanted, so its result is compared with
    // shown again.
    return display.Get() && (Await(display.Get(), title, shown, limit) != None) == shown;
}

bool AnswerBox(const std::string& displayName, const std::string& title, BoxKey key,
               std::chrono::milliseconds limit) {
    OpenDisplay display(displayName);
    if (!display.Get())
        return false;
    const Window box = Await(display.Get(), title, true, limit);
    if (box != None)
        SendKey(display.Get(), box, key == BoxKey::kReturn ? XK_Return : XK_Escape);
    // Reports that the box was found and the key sent, not that the box reacted.
    return box != None;
}
