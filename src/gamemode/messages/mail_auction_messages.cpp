// Mail and auction messages. Their packets come with the mail and auction family; until then
// they answer 0.

#include "gamemode/messages/message_handlers.h"

intptr_t MailAuctionMessageToCome(CGameMode&, const ModeMsgArgs&) {
    return 0;
}
