// Replay messages: recording, playback speed, pause and end. They come with the replay family;
// until then they answer 0.

#include "gamemode/messages/message_handlers.h"

intptr_t ReplayMessageToCome(CGameMode&, const ModeMsgArgs&) {
    return 0;
}
