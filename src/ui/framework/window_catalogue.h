#pragma once
// The window catalogue: what the window manager builds for each window id, where, and how often.
// The window classes register their factories at start-up (ui/windows/window_factories.h); an id
// without one makes nothing.

#include <cstdint>

class UIWindow;

enum class WndRule : uint8_t {
    Singleton,         // kept in its per-id pointer; making it again shows the existing one
    Fresh,             // a new window on every call; the pointer names the newest
    SingleUntilClosed, // null without building while its window exists
    Toggle,            // closes its window and yields null while it exists
    Found,             // no pointer of its own: an existing window of the id is shown again
    LuaPlaced,         // size and place from the script's "GetWindowInfo"
    Reached,           // names another window (a guild or messenger tab) or places itself (the
                       // quest display): never returned
};

enum class WndPlace : uint8_t {
    NotMoved,      // the class or its saved record places it
    CentredScaled, // CentreScreenX(a), ScaleScreenY(b) + c
    Centred,       // CentreScreenX(a), CentreScreenY(b)
    CentredX,      // CentreScreenX(a), y b
    Fixed,         // a, b
    Screen,        // (a ? W / a : 0) + b, (c ? H / c : 0) + d
    BottomRight,   // W - width, H - height
    Special,       // computed by the manager for its id
};

struct WndCatalogueEntry {
    int id;
    const char* className;
    WndRule rule;
    int width, height; // -1 height: the chat window's height; -1 width: the screen
    WndPlace place;
    int a, b, c, d;
    // The value-name prefix of the window's saved rectangle record; null for none.
    const char* record = nullptr;

    constexpr WndCatalogueEntry Saved(const char* prefix) const {
        WndCatalogueEntry entry = *this;
        entry.record = prefix;
        return entry;
    }
};

// The program's factory of a row's window class.
void RegisterCatalogueFactory(int id, UIWindow* (*make)());
// A stand-in for an id's factory, for tests (plain frames in for classes they do not need).
// Null puts the registered factory back.
void SetCatalogueFactory(int id, UIWindow* (*make)());
UIWindow* (*CatalogueFactory(int id))();
// What a window class does once the manager has made (or shown again) a window of the id, such
// as the buttons of the login state; registered with the factories.
void RegisterCatalogueMadeHook(int id, void (*made)(int id, UIWindow* window));
void (*CatalogueMadeHook(int id))(int id, UIWindow* window);
// What a window queues on the renderer every frame just before the manager puts its surface on
// the screen (pictures and fills that lie under its surface); registered with the factories.
void RegisterCatalogueTexturePass(int id, void (*pass)(UIWindow* window));
void (*CatalogueTexturePass(int id))(UIWindow* window);

// The row of an id, or null for the ids that name no window.
const WndCatalogueEntry* FindCatalogueEntry(int id);
// Every row, in id order, for the tests that walk every window id; the program looks rows up.
const WndCatalogueEntry* CatalogueBegin();
const WndCatalogueEntry* CatalogueEnd();
