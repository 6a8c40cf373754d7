// The player's requests whose packets come with their families: each is noted as it comes, the
// latest kKeptRequests of them, so that the actors' requests can be followed until they are sent.

#include "app/mode_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"

intptr_t CGameMode::KeepRequest(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    ModeRequest request;
    request.message = message;
    request.a = a;
    request.b = b;
    request.c = c;
    request.d = d;
    // The record is the caller's: only a copy outlives the call.
    if (message == MM_REQ_USE_CELL_SKILL && a)
        for (int i = 0; i < 4; ++i)
            request.record[i] = reinterpret_cast<const int32_t*>(a)[i];
    if (m_requests.size() >= kKeptRequests)
        m_requests.erase(m_requests.begin());
    m_requests.push_back(request);
    return message == MM_GET_SKILL_USE_STATE ? m_skillUseState : 0;
}

intptr_t KeepPlayerRequest(CGameMode& mode, const ModeMsgArgs& msg) {
    return mode.KeepRequest(msg.message, msg.a1, msg.a2, msg.a3, msg.a4);
}
