// Chat messages: public, party, guild and battle chat, broadcasts, whispers and the random line.
// Their packets and the flood guard come with the chat family; until then they answer 0.

#include "gamemode/messages/message_handlers.h"

intptr_t ChatMessageToCome(CGameMode&, const ModeMsgArgs&) {
    return 0;
}
