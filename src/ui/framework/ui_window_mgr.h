#pragma once
// The window manager: the single owner of every window on the screen. It keeps them in one
// z-order, remembers many by window id, defers their deletion to a safe point, draws them once
// a frame, hands mouse and keyboard input to them, prints chat lines and runs modal boxes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "actors/actor_windows.h"
#include "platform/win32_defs.h"

class CBitmapRes;
class CSurface;
class CWebBrowser;
class UIFrameWnd;
class UISubChatHisWnd;
class UIWhisperWnd;
class UIWindow;
struct GameDragInfo;

// x, y, width, height.
struct WndRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The saved rectangle and open state of a window kind.
struct SavedWndInfo {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int isOpen = 0;
};

inline constexpr int kMaxWindowId = 232;

// The serial of this build, drawn on the login screens.
inline constexpr char kBuildSerial[] = "B4NDR2E-HOLV9TK-WEPM3YG-FA6SNQC-ZT8LUBR";

class UIWindowMgr : public CActorWindows {
public:
    UIWindowMgr();
    ~UIWindowMgr() override;
    UIWindowMgr(const UIWindowMgr&) = delete;
    UIWindowMgr& operator=(const UIWindowMgr&) = delete;

    void SetSize(int width, int height);
    void InitWndOptions();

    // ---- lists and z-order ----
    void AddWindow(UIWindow* window);
    void AddWindowBottom(UIWindow* window) override;
    void BringToTop(UIWindow* window);
    // Queues the window for deletion at the next mouse step outside a modal box.
    void RemoveWindow(UIWindow* window) override;
    void FreeWindow(UIWindow* window);
    UIWindow* HitTest(int x, int y);
    UIWindow* GetWindow(int id);
    // Nothing asks for the list of ids; the manager walks its windows itself.
    int GetWindowIds(int* out) const;
    void RemoveAllWindows();
    void RemoveAllWindowsButChat();
    void ClearWindowPointers();
    bool HasWindow(const UIWindow* window) const;
    size_t WindowCount() const { return m_zOrder.size(); }
    void DeleteWallPaper();

    // ---- the actors' gauges, balloons and signs (ui_window_mgr_actor_windows.cpp) ----
    UIWindow* MakeActorWindow(ActorWindowKind kind) override;
    UIWindow* MakeCompanionGauge(const CompanionGaugeBars& bars) override;
    void MoveWindow(UIWindow* window, int x, int y) override;
    void InvalidateWindow(UIWindow* window) override;
    void GetWindowSize(const UIWindow* window, int& w, int& h) override;
    intptr_t SendWindowMsg(UIWindow* window, int message, intptr_t a, intptr_t b, intptr_t c,
                           intptr_t d) override;
    void SetHpGauge(UIWindow* gauge, int hp, int maxHp) override;
    void SetBalloonText(UIWindow* balloon, const char* text, int bytesPerLine, int fontFace,
                        uint32_t colour) override;
    void DrawLoadingScreen(int percent) override;

    // ---- window catalogue ----
    UIWindow* MakeWindow(int windowId) override;
    bool DeleteWindow(int windowId) override;
    bool SetWindowShow(int windowId, int flag);
    UIWindow* MakeLuaPlacedWindow(int windowId);
    bool DeleteLuaPlacedWindow(int windowId);
    // A character was chosen: the windows open on the last map start closed, and the chat and
    // shortcut windows take the character's shown flags.
    void ResetOpenFlags(int chatShown, int shortcutShown);
    void RefreshItemWindows();
    void RefreshGuildWindows();
    // Nothing asks: the stopwatch redraws itself as its own buttons change it.
    void RefreshStopWatch();

    // ---- drawing and per-frame work ----
    void OnProcess();
    void Render();
    void InvalidateAll();
    void InvalidatePlayerInfoWnds();
    void AddDeferredInvalidate(UIWindow* window);
    void InvalidateDeferred();
    void RemoveDeferredInvalidate(UIWindow* window);
    void HideChatWnd();
    void DrawBitmapAt(int x, int y, CBitmapRes* bitmap);
    // Starts a frame's window drawing: player windows may redraw again, and the wallpaper, when
    // there is one, is drawn centred.
    void RenderWallPaper();
    // The login screens' picture tiles with their movable pieces, and the build serial.
    void SetWallPaper(CBitmapRes* bitmap);
    void RenderLoginBackground();
    void RenderSerial();
    // Names what RenderSerial draws now (0: nothing), for telling repeated frames.
    uint64_t SerialKey() const;
    CWebBrowser* OpenWebBrowser(int width, int height);
    void CloseWebBrowser();
    // The open browser's per-frame check (the mouse taken back with the focus).
    void CheckWebBrowser();

    // ---- snapping, saved rectangles and options ----
    void UpdateSnapRect(UIFrameWnd* frame);
    void RemoveSnapRect(UIFrameWnd* frame);
    void GetSnapOffset(UIFrameWnd* frame, int& dx, int& dy, int mode);
    void SaveWindowRect(int id);
    int GetWndOption(int option, int id) const;

    // ---- Escape order ----
    void PushRecentWindow(int id);
    bool IsEscapeExempt(int id);
    void RemoveRecentWindow(int id);
    int GetTopRecentWindow() const;

    // At playback start: options 0 basic information, 1 equipment, 2 items (and storage), 3
    // skills, 5 party, 6 chat and 7 shortcuts decide what is shown of the recording; only the
    // first count options are read.
    void SetReplayOptions(const uint8_t* options, int count);

    // ---- replay state blocks (tagged records) ----
    void WriteReplayWindowBlock(std::vector<uint8_t>& out);
    int ReadReplayWindowBlock(const uint8_t* data, size_t size);
    void WriteReplayValueBlock(std::vector<uint8_t>& out) const;
    int ReadReplayValueBlock(const uint8_t* data, size_t size);
    void WriteReplayEmptyBlock(std::vector<uint8_t>& out) const;
    int SkipReplayEmptyBlock(const uint8_t* data, size_t size);
    void RecordReplayOpen(int id);

    // ---- mouse and keyboard ----
    int ProcessMouse();
    bool ProcessKeyboard(int key, LPARAM keyData, int firstPress);
    int TranslateKey(int key, LPARAM keyData);
    bool DispatchKey(int key, int firstPress);
    bool OnEnterKey();
    static bool IsCommandKey(int key);
    bool CancelByEscape(int id);
    bool PassEscapeToEdit();
    // ---- hot keys ----
    int GetHotKeyBehavior();
    bool RunHotKeyAction(int translation);
    bool RunChatMacro(int index);
    bool OpenServiceLink(int behaviour);
    void ToggleHideWindows();
    bool ProcessBattleKey(int key, LPARAM keyData);
    void SetCapture(UIWindow* window) { m_capture = window; }
    UIWindow* GetCapture() const { return m_capture; }
    void ReleaseCapture() { m_capture = nullptr; }
    void SetFocusEdit(UIWindow* control);
    UIWindow* GetFocusEdit() const { return m_focusEdit; }
    void SendKillFocus();
    void FocusChatInput();
    bool IsChatEditFocused() const;
    bool IsEditFocusedInWindow() const;
    void ClearChatEdit();
    bool DropOnWindow(int x, int y, GameDragInfo* drag);
    void FocusFirstEdit();
    void FocusNextEdit();
    // Nothing moves the focus back; the edits only ever move it forward.
    void FocusPrevEdit();
    void FocusFirstEditInParent();
    void FocusLastEditInParent();

    // ---- messages, chat lines and message boxes ----
    intptr_t SendMsg(int message, intptr_t text, intptr_t colour, intptr_t value1,
                     intptr_t value2) override;
    int ErrorMsg(const char* text, int buttonKind, int flag, int passToRunningBox, int timeoutMs,
                 const char* title);
    // The countdown box with Cancel; 139 at once when another box is up. No caller asks for it.
    int ErrorMsgAutoreturn(const char* text, int timeoutMs);
    int RunModal(UIFrameWnd* box);
    int EmailAddressBox();
    bool ReceiveWhisper(const char* name, const char* text, uint32_t colour);
    void AddWhisperWnd(const std::string& name, UIWhisperWnd* window);
    void RemoveWhisperWnd(const std::string& name);
    void RefreshWhisperWnd(const std::string& name);
    void AddWhisperHistoryName(const std::string& name);
    void AddWhisperName(const std::string& name);
    UISubChatHisWnd* MakeSubChatWnd(int index, int x, int y, int width, int height);
    void DeleteSubChatWnd(int index);
    bool IsFriendName(const std::string& name) const;
    void ReqAddFriend(const char (&name)[24]);

    // ---- members ----
    int m_key = 0;
    int m_keyModifier = 0;
    std::list<int> m_recentWindowIds;
    int m_pressedFrameId = -1;
    uint8_t m_isChatInputOn = 0;
    uint8_t m_keyToEdit = 0;
    uint8_t m_bCanSetChatMode = 1;
    std::map<int, UISubChatHisWnd*> m_subChatWnds;
    int m_chatWndX = 0;
    int m_chatWndY = 0;
    int m_chatWndHeight = 98;
    int m_chatWndShow = 1;
    uint8_t m_chatWndStickOn = 1;
    uint8_t m_onStSubChat = 0;
    uint8_t m_onBtSubChat = 0;
    int m_isSkillDescribeShown = 0;
    int m_chatWndStatus = 1;
    // The minimap zoom window steps between these.
    static constexpr float kMinMinimapZoom = 1.0f;
    static constexpr float kMaxMinimapZoom = 4.0f;
    float m_minimapZoom = kMaxMinimapZoom;
    uint8_t m_isDragAll = 1;
    uint32_t m_minimapArgb = 0xAAFFFFFFu;
    // The minimap shows the town-information icons only while this is set.
    uint8_t m_showTownInfo = 0;
    int m_isDrawCompass = 1;
    int m_shopCheckState = 0;
    int m_isJapanese = 0;
    uint8_t m_isRightToLeft = 0;
    char m_homePage[259] = {};
    std::list<UIWindow*> m_zOrder;
    // Counts the windows that left m_zOrder, so that a walk over a copy knows whether any did.
    uint64_t m_zOrderRemovals = 0;
    // OnProcess's copies of the list, one for each walk under way (a modal loop comes back).
    std::deque<std::vector<UIWindow*>> m_walkCopies;
    size_t m_walkDepth = 0;
    std::list<UIWindow*> m_deleteQueue;
    std::list<UIWindow*> m_deferredInvalidate;
    std::map<UIFrameWnd*, WndRect> m_snapRects;
    UIWindow* m_capture = nullptr;
    UIWindow* m_focusEdit = nullptr;
    UIFrameWnd* m_modalBox = nullptr;
    UIWindow* m_hoverWnd = nullptr;
    // The windows of the ids that have a singleton pointer, by id.
    std::array<UIWindow*, kMaxWindowId + 1> m_idWindows{};
    UIFrameWnd* m_lastMessageBox = nullptr;
    int m_modalResult = 0;
    // A texture when the picture fits one, else a screen-sized wallpaper surface.
    CSurface* m_wallPaper = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_lastCursorX = -1;
    int m_lastCursorY = -1;
    int m_playerInfoDone = 0;
    std::map<std::string, UIWhisperWnd*> m_whisperWnds;
    int m_hideState = 0;
    std::map<int, bool> m_hideShown;
    SavedWndInfo m_whisperWndInfo{0, 0, 280, 120, 0};
    CWebBrowser* m_webBrowser = nullptr;
    // The login backdrop's movable pieces.
    short m_rateTextX = 0;
    short m_rateTextY = 0;
    short m_pieceX5 = 0;
    short m_pieceY5 = 0;
    short m_tapeY = 0;
    short m_tapeTop = 0;
    short m_adultMarkX = 0;
    short m_adultMarkY = 0;
    uint8_t m_dragPiece = 0;
    int m_badgeW = 203;
    int m_badgeH = 115;
    int m_badgeX = 0;
    int m_badgeY = 0;
    bool m_backdropStarted = false;
    int m_wndOptions[kMaxWindowId + 1][8] = {};
    std::map<int, WndRect*> m_savedRects;

    // Whether a key is held at this moment (the system's key state; tests replace it).
    bool (*m_isKeyHeld)(int virtualKey) = nullptr;

    // Drops the focus, capture, hover, box and id pointers into the window or its children;
    // every window's destructor calls it.
    void ForgetPointersInto(UIWindow* window);

private:
    // Every window MakeWindow returned, by its id; read through GetWindow.
    std::map<int, UIWindow*> m_windowById;

    bool KeyHeld(int virtualKey) const;
    // Shows a set-up box on top and runs it until it answers.
    int ShowModalBox(UIFrameWnd* box);
    bool IsInGameMode() const;
    void ProcessDeleteQueue();
    void SendToFrames(int message, intptr_t a);
    UIWindow* FirstExisting(std::initializer_list<int> ids);
    bool FocusIsInChat() const;
    bool OpenWhisperWnd(const char* name, const char* label);
    UIWindow* BuildCatalogueWindow(int id);
    // The id's rule, after the Escape order has the id.
    UIWindow* MakeCatalogueWindow(int id);
    // The refusals and the windows closed before an id is made; false refuses it.
    bool PrepareToMake(int id);
    // Ids that name another window (59, 69) or make theirs out of sight of the caller (204).
    UIWindow* MakeReachedWindow(int id);
    // The windows made or closed along with an id, and its flags.
    void FinishMake(int id, UIWindow* window, bool built);
    bool PressBasicButton(int button);
    bool ToggleWindow(int id);
    bool ReplayAllowsBehavior(int behaviour) const;
    void PlaceCatalogueWindow(int id, UIWindow* window);
    // The main chat window's input line, when the window of id 1 is the chat window.
    void LayoutChatInputLine();
    void ToggleChatInputLine();
    bool IsSubChatWnd(const UIWindow* window) const;
    // Drops the window from the whisper and sub chat lists.
    void ForgetChatWindows(const UIWindow* window);

    // Chat windows
public:
    // Gives the sub chat windows the indexes 0, 1, 2 ... in their order; each learns its own.
    void RenumberSubChatWnds();

    // ---- trade windows
    // The shop list's quick-move box: whole stacks move between the shop list and the sell cart.
    int m_quickMove = 0;

    // ---- drawing under a window's surface
};

// Flags the party-booking and store-search windows read; set while their windows are open.
// The party flag is the advertisement store's own: the store resets it with the browsing state.
extern int& g_isPartyBookingOn;
extern int g_isStoreSearchOn;
// The auto message window's flag, which Escape clears.
extern uint8_t g_autoMessageWndFlag;
// The navigation window's place, kept across its openings; -1, -1 until it first opened.
extern int g_navigationWndX;
extern int g_navigationWndY;
// The messenger window's tab (the "MESSENGERGROUPWNDINFO.RADIO" setting): 0 or 1.
int MessengerTab();
void SetMessengerTab(int tab);

// A random place in the lower right part of the screen for the second-password windows; false
// on a screen too small for one (they then keep their place).
bool PlaceSecondPasswordWindow(int screenW, int screenH, int& x, int& y);

// Places laid out on a 640 x 480 screen, centred on the real one.
int CentreScreenX(int x);
int CentreScreenY(int y);

// Decimal text of a value; with digits, at least ten digits zero-padded and only the last
// digits characters kept. The windows format their numbers themselves; nothing uses it.
std::string IntToString(int value, int digits);
