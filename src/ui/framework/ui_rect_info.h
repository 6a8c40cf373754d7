#pragma once
// The user-interface settings kept under the client's settings key: the saved rectangle and
// extras of every window kind ("UIRectInfo"), the shortcut slots of the chosen character
// ("ShortcutItem") and its skill use levels ("SkillUseLevelInfo"). Windows get their record from
// the window manager, check it with their own rule, and write it back when they close.

#include <map>
#include <string>

// A window kind's record: x, y, width, height, then the extras of its kind in the order of
// their value names.
struct WndRectInfo {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int extra[6] = {};
};

// The records by their value-name prefix ("ITEMWNDINFO", "ITEMSTOREWNDINFO_3", ...).
std::map<std::string, WndRectInfo>& UIRectInfos();
// The record of a prefix; null for a prefix that is not one of the settings.
WndRectInfo* GetUIRectInfo(const std::string& prefix);
// The index of an extra of a kind by its value-name suffix (".SHOW" -> 5 for the item window), or
// -1.
int UIRectExtraIndex(const std::string& prefix, const char* suffix);

// The memorial dungeon window's saved place, and whether this run placed that window (its place
// is then kept when the windows go).
extern int g_memorialDunWndX;
extern int g_memorialDunWndY;
extern int g_memorialDunPosSet;

void LoadUIRectInfo();
void SaveUIRectInfo();
// Writes the defaults into the records; only the first call of a run does anything.
void ResetUIRectInfo();
// Lets the next ResetUIRectInfo run again; a run resets once, so only tests need this.
void AllowUIRectReset();

// The window checks: the record must fit the window class's rule, else the class's defaults
// are written into it. False when the defaults were written. A class without a rule keeps its
// record. The index tells the records of one class apart: the storage sub-window (0 to 6), the
// sub chat window (0, 1), the wide form of the vending shop (1).
bool ApplyWindowCheck(const char* className, WndRectInfo& record, int screenW, int screenH,
                      int index = 0);

// Shortcut slots and skill use levels of the chosen character.
void LoadShortcutItems();
void SaveShortcutItems();
void LoadSkillUseLevels();
void SaveSkillUseLevels();
// The value names of slot i (a separator between the three numbers keeps them apart).
std::string ShortcutItemValueName(int slot, int serviceType, int charSlot);
std::string ShortcutLevelValueName(int slot, int serviceType, int charSlot);
// The key of the shortcut slots for the selected server.
std::string ShortcutKeyPath();
