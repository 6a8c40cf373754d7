#pragma once
// The base of the two modes: the operations the mode manager drives, the state changes of the
// frame loop, fades, the animated cursor, the tooltip and screenshots.

#include <cstdint>
#include <string>

class CActRes;
class CGameMode;
class CLoginMode;
class CSprRes;
class CTexture;
class UITransBalloonText;

class CMode {
public:
    CMode();
    virtual ~CMode();

    virtual int Run();
    virtual void OnInit(const char* worldName);
    virtual void OnExit();
    virtual void OnUpdate();
    // A second frame operation every mode has and the login mode fills; the loop never calls it.
    virtual void OnUpdateInactive(int pollFlag);
    virtual intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d);
    virtual void OnChangeState(int state);
    // The mode manager asks which of the two modes it runs without knowing their classes.
    virtual CGameMode* AsGameMode() { return nullptr; }
    virtual CLoginMode* AsLoginMode() { return nullptr; }

    // Runs the frame loop of a mode until its loop flag clears or the program quits. The game
    // mode sleeps 1 ms after each frame; the login mode counts its frames instead.
    int RunLoop(bool sleepAfterFrame);
    // Applies a requested state change unless a modal box runs; true when one was applied.
    bool ApplyPendingState();
    void RequestState(int state) { m_nextState = state; }

    void DrawFadeIn();
    void FadeOut(bool showLogo);
    void DrawMouseCursor();
    void SetCursorAction(int kind);
    void ShowTooltip(const char* text, int x, int y, uint32_t rgb);
    void UpdateTooltip();
    void RemoveTooltip();
    void SaveScreenShot();

    // Queues one 2D quad per layer of a frame of an action; the number of layers queued.
    static int DrawSprite(float x, float y, const CActRes* act, const CSprRes* spr, int action,
                          int frame, float scale, int angle, uint32_t color);
    // The same with the resources by name; nothing when either is missing.
    static int DrawSprite(float x, float y, const char* act, const char* spr, int action, int frame,
                          float scale, int angle, uint32_t color);
    // Queues one 2D quad of a texture over a rectangle, rotated about its centre.
    static void DrawTexture(float left, float top, float right, float bottom, int angle, float rhw,
                            uint32_t color, CTexture* texture, float u0, float v0, float u1,
                            float v1);

    int m_state = 0;
    int m_stateFrames = 0;
    int m_nextState = -1;
    int m_fadeInPending = 0;
    int m_loopCond = 1;
    int m_isConnected = 1;
    UITransBalloonText* m_tooltip = nullptr;
    uint32_t m_tooltipTime = 0;
    uint32_t m_cursorStart = 0;
    void* m_modePtr = nullptr;
    int m_screenshotPending = 0;
    float m_cursorOffsetX = 0.0f;
    float m_cursorOffsetY = 0.0f;
    std::string m_screenshotPrefix;
    int m_cursorKind = 0;
    int m_cursorFrame = 0;
    // The sub-state flag and its two values; a new map sets them back.
    int m_subStateFlag = 1;
    int m_subStateValues[2] = {};
};

// Fade start shared by the fade-in and the fade-out.
extern uint32_t g_fadeStartTime;
// Grows with every screenshot of a run.
extern int g_screenshotCounter;
