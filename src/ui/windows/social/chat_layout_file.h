#pragma once
// The chat layout file "SaveData\ChatWndInfo_U.lua": the session's tab and sub chat window lists
// written as the Lua tables that the layout script turns back into those lists at the next start.

#include <string>

#include "session/chat_tab_info.h"

// The whole file text, CR LF line ends, every name a %q-quoted Lua string.
std::string ChatWndInfoText(bool canDragWnd, const ChatTabList& tabs, const ChatTabList& subs);

// Writes the session's layout through a temporary file renamed over the old one; false when
// nothing was written (the old file then stays).
bool SaveChatWndInfo();
