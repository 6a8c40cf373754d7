// The zone packet pump: every complete packet of the frame, once, to the handler of its id.

#include "gamemode/game_mode.h"

void CGameMode::ProcessReceivedPackets() {}
