#pragma once
// The chat auto-save log ("/autosavechat"): the file chosen when saving starts, and the open
// file the lines are appended to (-1 while none is open).

#include <string>

extern std::string g_chatLogPath;
extern int g_chatLogFile;
