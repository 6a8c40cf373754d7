#include "ui/framework/ui_path.h"

#include "common/client_locale.h"

#include <cstring>

#include "session/token_text_files.h"
#include "ui/framework/language.h"
#include "ui/framework/language_env.h"

namespace {

// The UI folder prefix "유저인터페이스\" in code page 949.
constexpr size_t kUIFolderBytes = 15;

// The skin manager offers no skins yet (no list, no unpacking, no path prefix), so no skin is
// selected here until it does. Whether the game mode runs only matters with a skin selected; the
// skin manager's host, installed by the application, will answer it.
class CDefaultUIPathHost final : public CUIPathHost {
public:
    bool HasSelectedSkin() override { return false; }
    void PrepareCurrentSkin() override {}
    std::string GetCurrentSkinPath() override { return {}; }
    bool IsGameMode() override { return false; }
};

CDefaultUIPathHost g_defaultHost;
CUIPathHost* g_host = &g_defaultHost;
std::string g_skinCandidate;
std::string g_uiCandidate;

} // namespace

CUIPathHost& UIPathHost() {
    return *g_host;
}

void SetUIPathHost(CUIPathHost* host) {
    g_host = host ? host : &g_defaultHost;
}

const char* ResolveUIPath(const char* path) {
    if (!path || path[0] == '\0')
        return path ? path : "";
    const bool longEnough = std::strlen(path) >= kUIFolderBytes;
    CUIPathHost& host = UIPathHost();
    if (longEnough && host.HasSelectedSkin() && host.IsGameMode()) {
        host.PrepareCurrentSkin();
        g_skinCandidate = host.GetCurrentSkinPath() + (path + kUIFolderBytes);
        if (TextFiles().ResourceExists(g_skinCandidate))
            return g_skinCandidate.c_str();
    }
    if (LangServiceType() != kServiceKorea) {
        const char* localized = path;
        if (CLanguage* language = LangCurrent())
            localized = language->LocalizePath(path);
        if (TextFiles().ResourceExists(localized))
            return localized;
        if (longEnough) {
            g_uiCandidate = std::string("UI\\") + (path + kUIFolderBytes);
            if (TextFiles().ResourceExists(g_uiCandidate))
                return g_uiCandidate.c_str();
        }
    }
    return path;
}
