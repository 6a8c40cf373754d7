// The chat auto-save log: a "Chat" folder private to the user in the base folder, and in it a
// file whose name no file had when saving started. Lines are only ever appended, so nothing that
// was there before is lost, and the file is the user's alone.

#include "gamemode/chatcmd/chat_log.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/app_globals.h"
#include "app/window_mgr_messages.h"
#include "gamemode/game_mode.h"
#include "platform/files/file_io.h"
#include "platform/files/folders.h"
#include "platform/files/write_all.h"
#include "session/game_session.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

std::string g_chatLogPath;
int g_chatLogFile = -1;

namespace {

constexpr int kLogPermission = 7;
constexpr uint32_t kNoticeColour = 0xFFFF;
// Past this many numbered logs saving does not start.
constexpr int kMostNumberedLogs = 99999;

std::string ChatLogFolder() {
    return std::string(g_baseDir[0] ? g_baseDir : ".") + "/Chat";
}

bool MakeChatLogFolder(const std::string& folder) {
    std::error_code ec;
    return platform::MakeFolders(folder) && std::filesystem::is_directory(folder, ec);
}

// Chat.txt, else the first of Chat001.txt, Chat002.txt ... that does not exist; empty when all
// are taken.
std::string FreeChatLogName(const std::string& folder) {
    std::string name = folder + "/Chat.txt";
    for (int n = 1; platform::PathExists(name); ++n) {
        if (n > kMostNumberedLogs)
            return {};
        char numbered[32];
        std::snprintf(numbered, sizeof numbered, "/Chat%03d.txt", n);
        name = folder + numbered;
    }
    return name;
}

} // namespace

bool CGameMode::StartChatLog() {
    if (!g_session.IsPrivilegedAccount(kLogPermission))
        return false;
    const std::string folder = ChatLogFolder();
    if (!MakeChatLogFolder(folder)) {
        const std::string told = "Chatting Auto Save: the folder " + folder + " cannot be made";
        g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(told.c_str()),
                            kNoticeColour, 0, 0);
        return false;
    }
    std::string name = FreeChatLogName(folder);
    if (name.empty())
        return false;
    StopChatLog();
    g_chatLogPath = std::move(name);
    return true;
}

void CGameMode::AppendChatLog(const char* line) {
    if (!line || !g_session.IsPrivilegedAccount(kLogPermission))
        return;
    if (g_chatLogFile < 0 && !g_chatLogPath.empty())
        g_chatLogFile = platform::OpenForAppending(g_chatLogPath);
    if (g_chatLogFile < 0)
        return;
    // One write per line, so that lines of two runs never interleave inside a line.
    std::string record(line, std::strlen(line));
    record += "\r\n";
    platform::WriteAll(g_chatLogFile, record.data(), record.size());
}

void CGameMode::StopChatLog() {
    platform::CloseFile(g_chatLogFile);
    g_chatLogFile = -1;
}
