#pragma once
// The session's people: party, friends, guild flags, chat windows and filters, the chat command
// tables and the chat-ban log. Plain data held by value in CGameSession, which reads them under the
// same names.

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "session/chat_tab_info.h"
#include "session/member_info.h"
#include "session/party_list_mgr.h"

struct SocialState {
    int m_guildTab = -1; // the guild window last used, 0 to 6; -1 until one was chosen
    ChatTabList m_chatTabList;
    ChatTabList m_subChatWndList;
    uint8_t m_canDragWnd = 0;
    // The chat mode of plain lines: 0 normal, 1 party, 2 guild.
    int m_chatMode = 0;
    // The layout lists were read from the layout scripts at start-up.
    bool m_chatLayoutLoaded = false;
    std::list<MemberInfo> m_partyList;
    std::list<MemberInfo> m_friendList;
    int m_friendLoginNotice = 0;
    int m_isPartyLeader = 0;
    PartyListMgr m_partyListMgr;
    std::vector<std::pair<std::string, int>> m_slashCommands;
    std::vector<std::pair<std::string, int>> m_cmdListCommands;
    std::vector<std::pair<std::string, int>> m_cmdListWindows;
    std::vector<std::string> m_cmdListHotKeys;
    // The chat lines of the ten emotion shortcut slots.
    std::vector<std::string> m_emotionCommands;
    std::string m_partyName;
    std::list<int> m_filteredIds;
    // The "/nm" and "/nm2" switches: the talk lines of pets and monsters stay out of the chat.
    int m_isNoTalkMsgOn = 0;
    int m_isNoTalkMsg2On = 0;
    std::list<std::string> m_whisperBlockList;
    struct ProhibitionRecord {
        int32_t actorId = 0;
        int32_t actorKeptId = 0;
        int32_t minutes = 0;
        int32_t date = 0; // year * 65536 + month * 256 + day
        int32_t time = 0; // hour * 65536 + minute * 256 + second
        char name[32] = {};
        char serverName[32] = {};
    };
    std::vector<ProhibitionRecord> m_prohibitionLog;
};
