/*
 * Turns the session's tab and sub chat window lists into Lua text and replaces the layout file
 * with it. ChatWndInfoText only builds the string; SaveChatWndInfo finds or makes the folder and
 * then hands over the whole text in one piece.
 */
#include "ui/windows/social/chat_layout_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/lua_quote.h"
#include "files/file_mgr.h"
#include "platform/files/folders.h"
#include "platform/files/temporary_file.h"
#include "session/game_session.h"

namespace {

constexpr char kLayoutFile[] = "SaveData\\ChatWndInfo_U.lua";

void AppendTable(std::string& out, int number, const ChatTabInfo& entry, bool isTab) {
    // Holds only fixed text and numbers; the name can be of any length and is joined to the string
    // directly.
    char line[96];
    std::snprintf(line, sizeof line, "ChatSubWnd_%d = {\r\n", number);
    out += line;
    // A tab has no place of its own: its rectangle is always written as zeros.
    std::snprintf(line, sizeof line, "\tXPos = %d,\r\n\tYPos = %d,\r\n", isTab ? 0 : entry.x,
                  isTab ? 0 : entry.y);
    out += line;
    std::snprintf(line, sizeof line, "\tWidth = %d,\r\n\tHeight = %d,\r\n", isTab ? 0 : entry.w,
                  isTab ? 0 : entry.h);
    out += line;
    // This field tells the two kinds of table apart, as they share one name pattern.
    out += isTab ? "\tTabState = \"On\",\r\n" : "\tTabState = \"Off\",\r\n";
    // Names are the player's own text: quoted so that none can close the string and run code.
    out += "\tTabName = " + QuoteLua(entry.name) + ",\r\n";
    for (int k = 1; k <= ChatTabInfo::kOptionCount; ++k) {
        std::snprintf(line, sizeof line, "\toption%d = %u,\r\n", k, unsigned(entry.option[k - 1]));
        out += line;
    }
    out += "}\r\n\r\n";
}

} // namespace

std::string ChatWndInfoText(bool canDragWnd, const ChatTabList& tabs, const ChatTabList& subs) {
    std::string out = canDragWnd ? "CanDragWnd = 1\r\n\r\n" : "CanDragWnd = 0\r\n\r\n";
    // The count runs on from tabs to sub windows, and the map keys are not written: two tabs and
    // one sub window become ChatSubWnd_1, _2 and _3.
    int number = 1;
    for (const auto& [key, entry] : tabs)
        AppendTable(out, number++, entry, true);
    for (const auto& [key, entry] : subs)
        AppendTable(out, number++, entry, false);
    return out;
}

bool SaveChatWndInfo() {
    // Without a program folder there is nowhere the next start would read it from.
    if (g_fileMgr.GetDiskRoot().empty())
        return false;
    std::string path;
    if (!g_fileMgr.DiskPath(kLayoutFile, true, &path)) {
        MakeDirs((g_fileMgr.GetDiskRoot() + "/SaveData").c_str());
        // The lookup above may have been answered from remembered listings; they are dropped so
        // that the second try can find the new folder.
        g_fileMgr.ForgetDiskListings();
        if (!g_fileMgr.DiskPath(kLayoutFile, true, &path))
            return false;
    }
    const std::string text = ChatWndInfoText(g_session.m_canDragWnd == 1, g_session.m_chatTabList,
                                             g_session.m_subChatWndList);
    const bool written =
        platform::ReplaceFileDurably(path + ".tmp", path, text.data(), text.size());
    if (!written)
        std::fprintf(stderr, "The chat layout was not saved to %s: %s\n", path.c_str(),
                     std::strerror(errno));
    // The file may be new, so later lookups must not rely on listings taken before the write.
    g_fileMgr.ForgetDiskListings();
    return written;
}
