// NPC, shop, deal, vending and buying-store messages. Their packets and windows come with the
// NPC and trade family; until then they answer 0.

#include "gamemode/messages/message_handlers.h"

intptr_t NpcTradeMessageToCome(CGameMode&, const ModeMsgArgs&) {
    return 0;
}
