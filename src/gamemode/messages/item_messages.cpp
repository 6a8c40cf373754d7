// Item, equipment, cart, storage and pet messages. Their packets come with the item family;
// until then the pet talk asked for is kept and the rest answer 0.

#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"

intptr_t RequestPetAct(CGameMode& mode, const ModeMsgArgs& msg) {
    mode.m_lastPetTalk = int(msg.a1);
    return 0;
}

intptr_t ItemMessageToCome(CGameMode&, const ModeMsgArgs&) {
    return 0;
}
