#pragma once
// The guild window: six tab pages that share one base. The base draws the tab strip and the
// panel, switches pages by the menu rights, remembers the place and the last page, and carries
// the list rules, the context menu and the drop-down the pages use.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UIScrollBar;
class UIStaticText;

// Where the guild pages stand and which one was closed last; one record for the run.
struct GuildWndInfo {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int tab = 0;
    bool IsValid(int screenW, int screenH) const;
    void SetDefault();
};
extern GuildWndInfo g_guildWndInfo;

// The rights bit a tab needs; 0 for none, -1 for a tab that never opens.
int GuildTabRight(int tab);
bool GuildTabAllowed(int tab, uint32_t rights);
// The tab under a point of the strip.
int GuildTabAt(int x);

// A request to the current mode; 0 without one.
intptr_t GuildModeMsg(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0);
// The basic information, asked for while the master's name has not come.
void RequestGuildBasics();

// A scrolled list of rows, one entry each.
struct GuildRowList {
    int first = 0;
    int perRow = 1;
    int visible = 0;
    int selected = -1;
    int scrollable = 0;
    UIScrollBar* bar = nullptr;

    void UpdateScroll(int count);
    // Messages 7, 9 and 10; the change of the first row after clamping.
    int Scroll(int message, int rows, int count);
    // The rows a wheel notch moves, 0 when the list does not scroll.
    int WheelStep(int delta) const;
    // The entry of a row band point, -1 for none.
    int Hit(int y, int top, int rowHeight, int rows, int count) const;
};

struct GuildMenuItem {
    std::string text;
    int command = 0;
};

class UIGuildWnd : public UIFrameWnd {
public:
    ~UIGuildWnd() override;
    void StoreInfo() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    virtual int GetTabIndex() const = 0;

    void MakeTabBar();
    void DrawTabs();
    // The shared popup menu with the entries, answering this page; none opens without entries.
    void OpenMenu(const std::vector<GuildMenuItem>& items);
    // The shared drop-down with the names, answering this page, at the page point + (1, 1).
    UIWindow* OpenDropDown(const std::vector<std::string>& names, int w, int h, int pageX,
                           int pageY);

    GuildWndInfo* m_info = nullptr;
    UIStaticText* m_tabs[6] = {};
    std::vector<GuildMenuItem> m_menuItems;

protected:
    // Wheel and scroll messages of a list page.
    intptr_t ListScroll(GuildRowList& list, int message, intptr_t rows, int count);
    void ListWheel(GuildRowList& list, int delta);
};

// A button of three named pictures (UTF-8 paths under the UI folder), sized to them.
UIBitmapButton* MakeGuildButton(UIWindow* parent, const char* normal, const char* hover,
                                const char* pressed, int x, int y, int id);

// An edit that reports Enter and the loss of the focus with its id: w x h at (x, y), at most
// limit bytes (cut at a character), on a grey of the given level.
class UIEditCtrlVarId;
UIEditCtrlVarId* MakeGuildEdit(UIWindow* parent, int x, int y, int w, int h, int limit, int grey,
                               int id);

// The longest start of the text of at most maxBytes that ends at a character.
std::string CutAtChar(const std::string& text, size_t maxBytes);
// The bytes of the language's text mark that the packets put before a text.
size_t LanguagePrefixBytes();

// The player is the guild's master by name.
bool PlayerIsGuildMaster();
