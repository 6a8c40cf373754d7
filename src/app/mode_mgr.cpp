#include "app/mode_mgr.h"

#include <cstring>

#include "app/app_globals.h"
#include "app/mode.h"
#include "app/web_browser.h"
#include "app/window_seams.h"
#include "common/client_locale.h"

CModeMgr g_modeMgr;

namespace {

// World names are at most 39 characters; a longer one is cut rather than overrunning.
void CopyWorld(char (&dst)[40], const char* src) {
    std::strncpy(dst, src ? src : "", sizeof dst - 1);
    dst[sizeof dst - 1] = '\0';
}

} // namespace

// The page of service type 11 shown on quitting; a value of our own choosing.
constexpr const char* kQuitPageUrl = "about:blank";

void OpenQuitPage() {
    if (g_serviceType == kServiceIndia)
        OpenWebPage(kQuitPageUrl);
}

CModeMgr::CModeMgr() = default;
CModeMgr::~CModeMgr() = default;

void CModeMgr::Run(int type, const char* world) {
    m_curModeType = m_nextModeType = type;
    CopyWorld(m_curWorld, world);
    CopyWorld(m_nextWorld, world);
    while (m_running == 1 && g_isQuitting == 0) {
        m_curModeType = m_nextModeType;
        std::memcpy(m_curWorld, m_nextWorld, sizeof m_curWorld);
        std::unique_ptr<CMode> mode;
        if (m_factory)
            mode = m_factory(m_curModeType);
        if (!mode)
            break;
        m_curMode = mode.get();
        mode->OnInit(m_curWorld);
        mode->Run();
        if ((m_running != 1 || g_isQuitting != 0) && m_quitHook)
            m_quitHook();
        mode->OnExit();
        // A mode's windows end with it, but the chat stays with the player from map to map.
        if (m_running == 1 && g_isQuitting == 0 && m_curModeType == 1 && m_nextModeType == 1)
            WindowSeams().RemoveAllWindowsButChat();
        else
            WindowSeams().RemoveAllWindows();
        m_curMode = nullptr;
        mode.reset();
    }
}

void CModeMgr::Switch(int type, const char* world) {
    if (m_curMode)
        m_curMode->m_loopCond = 0;
    CopyWorld(m_nextWorld, world);
    m_nextModeType = type;
}

void CModeMgr::Quit() {
    if (m_curMode)
        m_curMode->m_loopCond = 0;
    OpenQuitPage();
    m_running = 0;
}

CGameMode* CModeMgr::GetGameMode() const {
    return m_curModeType == 1 && m_curMode ? m_curMode->AsGameMode() : nullptr;
}

CLoginMode* CModeMgr::GetLoginMode() const {
    return m_curModeType == 0 && m_curMode ? m_curMode->AsLoginMode() : nullptr;
}
