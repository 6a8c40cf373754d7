/*
 * Chooses which copy of a UI picture to load by trying candidates in order and returning the first
 * that exists. The current skin comes first, then outside the Korean service the localized path
 * and the "UI\" folder, and last the path as given. Skin and mode questions go through a
 * replaceable host, whose default asks the skin manager and an installed mode query.
 */
#include "ui/framework/ui_path.h"

#include "common/client_locale.h"

#include <cstring>

#include "text/language.h"
#include "text/language_env.h"
#include "text/token_text_files.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"

namespace {

// The UI folder prefix "유저인터페이스\" in code page 949.
constexpr size_t kUIFolderBytes = 15;

bool (*g_isGameMode)() = nullptr;

// The program's skin manager, and the current mode as the start-up reports it.
class CDefaultUIPathHost final : public CUIPathHost {
public:
    bool HasSelectedSkin() override {
        return g_skinMgr.GetSkinCount() > 0 && g_skinMgr.GetCurrentSkin() != -1;
    }
    void PrepareCurrentSkin() override { g_skinMgr.UnpackCurrentSkin(); }
    std::string GetCurrentSkinPath() override { return g_skinMgr.GetCurrentSkinPath(); }
    bool IsGameMode() override { return g_isGameMode && g_isGameMode(); }
};

CDefaultUIPathHost g_defaultHost;
CUIPathHost* g_host = &g_defaultHost;
// Both candidates outlive the call because ResolveUIPath returns pointers into them; the next call
// may overwrite them.
std::string g_skinCandidate;
std::string g_uiCandidate;

} // namespace

CUIPathHost& UIPathHost() {
    return *g_host;
}

void SetUIPathHost(CUIPathHost* host) {
    g_host = host ? host : &g_defaultHost;
}

void SetUIPathGameModeQuery(bool (*isGameMode)()) {
    g_isGameMode = isGameMode;
}

const char* ResolveUIPath(const char* path) {
    if (!path || path[0] == '\0')
        return path ? path : "";
    // The folder prefix is cut off by its length alone, so a shorter path must skip the skin and
    // "UI\" candidates or the pointer would run past its end.
    const bool longEnough = std::strlen(path) >= kUIFolderBytes;
    CUIPathHost& host = UIPathHost();
    if (longEnough && host.HasSelectedSkin() && host.IsGameMode()) {
        // The skin is unpacked before its path is asked for and its file is looked up, and only
        // when a skin is selected in game mode.
        host.PrepareCurrentSkin();
        g_skinCandidate = host.GetCurrentSkinPath() + (path + kUIFolderBytes);
        if (TextFiles().ResourceExists(g_skinCandidate))
            return g_skinCandidate.c_str();
    }
    if (g_serviceType != kServiceKorea) {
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
