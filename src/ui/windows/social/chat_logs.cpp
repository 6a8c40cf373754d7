/*
 * Saves chat boxes as text files and tells the player in the chat where each one went. The public
 * functions differ only in folder, name, separator and key line; SaveLog does the rest, making the
 * folder, trying names until a write succeeds and announcing the path.
 */
#include "ui/windows/social/chat_logs.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/window_mgr_messages.h"
#include "common/valid_file_name.h"
#include "platform/files/private_files.h"
#include "session/game_session.h"
#include "ui/controls/chat_his_box.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "ui/windows/social/sub_chat_his_wnd.h"

namespace {

constexpr uint32_t kGreen = 0x00FF00u;

void Tell(const std::string& text, uint32_t colour) {
    // The chat is asked to show first, so that the line added next can be seen.
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(text.c_str()), colour, 0, 0);
}

// The log folder under the base folder, made private to the user when missing. A log that
// cannot be written is not reported.
bool LogFolder(const char* name) {
    return platform::MakePrivateFolder(BaseFolderPath(name));
}

// Tries "<stem>.txt", then "<stem><sep><nnn>.txt" from 1 upwards, never over an existing file.
bool SaveLog(const char* folder, const std::string& stem, const char* separator,
             const UIChatHisBox& box, bool withKey) {
    if (!LogFolder(folder))
        return false;
    std::string path = std::string(folder) + "\\" + stem + ".txt";
    for (int n = 1; n <= 999; ++n) {
        // A result other than 1 is a failed try. With Chat_Main.txt and Chat_Main_001.txt present,
        // the third try writes Chat_Main_002.txt.
        if ((withKey ? box.SaveReport(path.c_str()) : box.SaveToFile(path.c_str())) == 1) {
            Tell(BaseFolderPath(path.c_str()) + " is Saved.", kGreen);
            return true;
        }
        std::error_code error;
        // If the write failed though no such file exists, the name was not the obstacle, and
        // further numbers would fail alike.
        if (!std::filesystem::exists(BaseFolderPath(path.c_str()), error))
            break;
        char number[8];
        std::snprintf(number, sizeof number, "%03d", n);
        path = std::string(folder) + "\\" + stem + separator + number + ".txt";
    }
    return false;
}

} // namespace

std::string CleanLogName(const std::string& name) {
    std::string clean = name;
    MakeValidFileName(clean);
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';
    // Stops at the first other character: "..a.b" becomes "__a.b".
    for (char& c : clean) {
        if (c != '.')
            break;
        c = '_';
    }
    return clean;
}

int SaveChatLog() {
    // A null or differently typed window gives null from the cast, and nothing is written.
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.m_idWindows[1]);
    if (!chat || !LogFolder("Chat"))
        return 0;
    int written = 0;
    size_t i = 0;
    for (const auto& [key, entry] : g_session.m_chatTabList) {
        // Boxes are matched to tabs by position in the map's order, not by key, so i must advance
        // even for a tab that is skipped.
        const UIChatHisBox* box = i < chat->m_tabBoxes.size() ? chat->m_tabBoxes[i] : nullptr;
        ++i;
        if (box && !entry.name.empty())
            written += SaveLog("Chat", "Chat_" + CleanLogName(entry.name), "_", *box, false);
    }
    for (const auto& [index, sub] : g_windowMgr.m_subChatWnds)
        if (sub && sub->m_box)
            written +=
                SaveLog("Chat", "Chat_" + CleanLogName(sub->m_name), "_", *sub->m_box, false);
    return written;
}

bool SaveWhisperLog(const std::string& partner, const UIChatHisBox& box) {
    return SaveLog("Whisper", CleanLogName(partner), "", box, false);
}

bool SaveChatRoomLog(const std::string& title, const UIChatHisBox& box) {
    return SaveLog("Chat", CleanLogName(title), "", box, false);
}

bool SaveReportLog(const UIChatHisBox& box) {
    return SaveLog("Report", CleanLogName(g_session.GetCharName()), "", box, true);
}
