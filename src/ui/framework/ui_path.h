#pragma once

#include <string>

// What ResolveUIPath needs of the skin manager and the mode manager.
class CUIPathHost {
public:
    virtual ~CUIPathHost() = default;
    // True when there is at least one skin and one is selected (index not -1).
    virtual bool HasSelectedSkin() = 0;
    // Unpacks a packed skin on its first use.
    virtual void PrepareCurrentSkin() = 0;
    virtual std::string GetCurrentSkinPath() = 0;
    // True while the current mode is the game mode.
    virtual bool IsGameMode() = 0;
};

// The host in use; never null. Null puts the default back.
CUIPathHost& UIPathHost();
// Only tests install another host; the program keeps the default.
void SetUIPathHost(CUIPathHost* host);

// Whether the current mode is the game mode, as the default host answers it: the start-up
// installs the mode manager's answer; without one (null), never.
void SetUIPathGameModeQuery(bool (*isGameMode)());

// The file to load for a UI picture named under the UI folder ("유저인터페이스\..."): the
// current skin's copy, the language folder's copy, the "UI\" copy, or the path itself. Never
// null; a returned path other than the argument stays valid until the next call.
const char* ResolveUIPath(const char* path);
