#include "login/login_windows.h"

#include <cstdint>

#include "ui/framework/ui_window.h"

namespace {

void NoRow(UIWindow*, const std::string&, const std::string&) {}

// The wait window's own text operation: its viewer takes the text as its only content.
void WaitText(UIWindow* window, const char* text) {
    if (window)
        window->SendMsg(nullptr, 29, reinterpret_cast<intptr_t>(text), 38, 0, 0);
}

} // namespace

LoginWindowSeams& GetLoginWindowSeams() {
    static LoginWindowSeams seams{NoRow, WaitText};
    return seams;
}

void ResetLoginWindowSeams() {
    GetLoginWindowSeams() = LoginWindowSeams{NoRow, WaitText};
}
