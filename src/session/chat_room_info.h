#pragma once
// The chat room the player is in, as the zone server last described it: the game mode keeps it,
// the room's windows read and restore it, and the signs above players show one of their own.

#include <string>

struct ChatRoomInfo {
    std::string title;
    std::string password;
    int type = 0; // 0 private, 3 shown without counts, other values public
    int memberCount = 0;
    int memberLimit = 0;
    int roomId = 0;
};
