#pragma once
// The pop-up menu the party windows open at the mouse.

#include <string>
#include <vector>

class UIWindow;

struct PartyMenuItem {
    std::string text;
    int kind = 0;
};

// Opens the shared menu window just below and right of the mouse, kept on the screen, with the
// items' texts; it answers to the owner under ownerId. False when no menu could be made.
bool OpenPartyMenu(UIWindow* owner, int ownerId, const std::vector<PartyMenuItem>& items);
