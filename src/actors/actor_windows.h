#pragma once
// What the scene asks of the window manager: the gauges, balloons and signs the actors make under
// every window, placed, filled and removed through here; the windows an actor opens or closes by
// id; the manager's messages (app/window_mgr_messages.h); the loading screen a map load draws.
// The window manager implements it; start-up installs it, so that the scene never includes the
// windows and holds its windows only as handles.

#include <cstdint>

class UIWindow;

// The windows an actor keeps of its own.
enum class ActorWindowKind {
    kHpGauge,           // the HP bar under a player or a monster
    kCastGauge,         // the bar of a cast in progress, filled by kWndMsgSetGauge
    kChatBalloon,       // the chat line over the head
    kChatRoomTitle,     // set up by kWndMsgSetUp
    kMerchantShopTitle, // set up by kWndMsgSetUp and kWndMsgSetOwner
    kBuyingStoreTitle,  // likewise
};

// The values a companion's gauge reads each time it is drawn, as current and maximum; a bar
// without values is not drawn.
struct CompanionGaugeBars {
    const int* hp = nullptr;
    const int* maxHp = nullptr;
    const int* sp = nullptr;
    const int* maxSp = nullptr;
    const int* third = nullptr;
    const int* maxThird = nullptr;
    int mode = 0; // 7: one third-value bar; 8: three bars; other: HP and SP
    int height = 9;
};

class CActorWindows {
public:
    virtual ~CActorWindows() = default;

    virtual void AddWindowBottom(UIWindow* window) = 0;
    // The window goes at the next safe moment, deleted by the manager.
    virtual void RemoveWindow(UIWindow* window) = 0;
    // Null when the id makes no window.
    virtual UIWindow* MakeWindow(int windowId) = 0;
    virtual bool DeleteWindow(int windowId) = 0;
    virtual intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) = 0;

    // ---- the actors' own windows, made under every other one; null without memory
    virtual UIWindow* MakeActorWindow(ActorWindowKind kind) = 0;
    virtual UIWindow* MakeCompanionGauge(const CompanionGaugeBars& bars) = 0;
    virtual void MoveWindow(UIWindow* window, int x, int y) = 0;
    virtual void InvalidateWindow(UIWindow* window) = 0;
    virtual void GetWindowSize(const UIWindow* window, int& w, int& h) = 0;
    // A window message (app/window_messages.h).
    virtual intptr_t SendWindowMsg(UIWindow* window, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) = 0;
    // An HP gauge at hp of maxHp, without its SP bar.
    virtual void SetHpGauge(UIWindow* gauge, int hp, int maxHp) = 0;
    // The balloon's text cut every bytesPerLine bytes, in the face; a colour of 0 keeps its own.
    virtual void SetBalloonText(UIWindow* balloon, const char* text, int bytesPerLine, int fontFace,
                                uint32_t colour) = 0;

    // The loading picture at percent with the windows over it, drawn in the middle of a map load.
    virtual void DrawLoadingScreen(int percent) = 0;
};

// The installed window manager; before start-up installs it, one that drops every call.
CActorWindows& ActorWindows();
// Null takes the manager away.
void SetActorWindows(CActorWindows* windows);
