/*
 * Answers the application layer's questions about options, screen, sound and account from
 * g_session and the display globals. One static object does this: installing hands its address to
 * SetSessionSeams and removing hands over null, so nothing is allocated or freed.
 */
#include "session/app_session_seams.h"

#include "app/display_options.h"
#include "app/session_seams.h"
#include "session/game_session.h"

namespace {

class CGameSessionSeams final : public CAppSessionSeams {
public:
    int GetOptionValue(const char* name, int defaultValue) override {
        return g_session.GetOptionValue(name, defaultValue);
    }
    bool MouseExclusive() override { return g_session.MouseExclusive != 0; }
    bool FullScreen() override { return g_isFullScreen != 0; }
    int ScreenWidth() override { return g_screenWidth; }
    int ScreenHeight() override { return g_screenHeight; }
    // Writes the same globals that ScreenWidth and ScreenHeight return, so the next read sees the
    // new size.
    void SetScreenSize(int width, int height) override {
        g_screenWidth = width;
        g_screenHeight = height;
    }
    int MusicVolume() override { return g_session.Bgm_Volume; }
    // False while battle mode's chat is on, even though battle mode itself is on.
    bool BattleModeWithoutChat() override {
        return g_session.m_isBattleMode && !g_session.m_isBattleModeChat;
    }
    unsigned AccountId() override { return g_session.m_accountId; }
    std::string ServerName() override { return g_session.m_serverName; }
};

// Made before any constructor runs, so the session can point at it from its own.
constinit CGameSessionSeams g_seams;

} // namespace

void InstallAppSessionSeams() {
    SetSessionSeams(&g_seams);
}

void RemoveAppSessionSeams() {
    SetSessionSeams(nullptr);
}
