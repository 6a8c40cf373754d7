#include "session/game_session.h"

// The chat commands as far as they are known before the command parser's own work.

int CGameSession::ReqEmotionByMsgStr(const char*) {
    return 0;
}

int CGameSession::ParseChatPrefixCommand(const char*, int& command,
                                         std::vector<std::string>& args) {
    command = 0;
    args.clear();
    return -1;
}
