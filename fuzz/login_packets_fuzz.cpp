// The login mode's packet handlers from arbitrary packets: the first byte picks the service
// type, then each packet is a 16-bit length and that many bytes. No handler reads past its
// packet, and the server and character lists stay within their room.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/client_locale.h"
#include "login/login_mode.h"
#include "session/login_globals.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/window_factories.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The boxes the handlers show are made as in the program.
    [[maybe_unused]] static const bool makers = [] {
        RegisterWindowMakers();
        return true;
    }();
    if (size < 1)
        return 0;
    g_serviceType = data[0] % 20;
    CLoginMode mode;
    size_t at = 1;
    while (at + 2 <= size) {
        const size_t length = size_t(data[at] | data[at + 1] << 8) % 4096;
        at += 2;
        if (at + length > size)
            break;
        // An exact-size copy, so that the sanitizer sees any read past the packet.
        std::vector<uint8_t> packet(data + at, data + at + length);
        mode.DispatchLoginPacket(packet.data(), int(packet.size()));
        at += length;
        if (mode.m_charCount < 0 || mode.m_charCount > CLoginMode::kMaxChars ||
            mode.m_serverCount < 0 || mode.m_serverCount > CLoginMode::kMaxServers)
            __builtin_trap();
    }
    g_blockedCharList.clear();
    g_windowMgr.RemoveAllWindows(); // the boxes the handlers showed
    return 0;
}
