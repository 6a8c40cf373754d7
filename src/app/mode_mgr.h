#pragma once
// Runs one mode at a time: builds the mode of the requested type, runs it, deletes it, and
// builds the next one until the program quits.

#include <functional>
#include <memory>

class CMode;
class CGameMode;
class CLoginMode;

class CModeMgr {
public:
    using ModeFactory = std::function<std::unique_ptr<CMode>(int type)>;

    CModeMgr();
    ~CModeMgr();

    void Run(int type, const char* world);
    void Switch(int type, const char* world);
    void Quit();
    CGameMode* GetGameMode() const;
    CLoginMode* GetLoginMode() const;
    CMode* GetCurMode() const { return m_curMode; }

    // Tests build their own modes; null restores the login and game modes.
    // The composition root installs what builds the login and game modes.
    void SetModeFactory(ModeFactory factory) { m_factory = std::move(factory); }
    bool HasModeFactory() const { return static_cast<bool>(m_factory); }
    // Called when the run ends by a quit, before the last mode ends: the composition root gathers
    // what the end of the program stores into one write of the settings. Null removes it.
    void SetQuitHook(std::function<void()> hook) { m_quitHook = std::move(hook); }

    int m_running = 1;
    CMode* m_curMode = nullptr;
    char m_curWorld[40] = {};
    char m_nextWorld[40] = {};
    int m_curModeType = 0;
    int m_nextModeType = 0;

private:
    ModeFactory m_factory;
    std::function<void()> m_quitHook;
};

extern CModeMgr g_modeMgr;

// Opens the service's web page on quitting (service type 11 only).
void OpenQuitPage();
