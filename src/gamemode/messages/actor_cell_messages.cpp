// The handler's own messages: the cells the standing actors report, which the reachable-cell
// search counts as taken, and the ids that are answered with 0 and change nothing.

#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"

intptr_t SetActorCell(CGameMode& mode, const ModeMsgArgs& msg) {
    mode.m_actorCells[uint32_t(msg.a1)] = {int32_t(msg.a2), int32_t(msg.a3)};
    return 0;
}

intptr_t RemoveActorCell(CGameMode& mode, const ModeMsgArgs& msg) {
    mode.m_actorCells.erase(uint32_t(msg.a1));
    return 0;
}

intptr_t IgnoreMessage(CGameMode&, const ModeMsgArgs&) {
    return 0;
}
