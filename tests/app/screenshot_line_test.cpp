/*
 * Makes CMode::SaveScreenShot fail by taking the renderer away, then checks that the chat window
 * gets the failure line and not the success one. The globals it replaces are saved first and put
 * back at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/app_globals.h"
#include "app/mode.h"
#include "render/device/renderer.h"
#include "support/temp_data_folder.h"
#include "support/window_fixtures.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/social/new_chat_wnd.h"

namespace {

TEST(ScreenshotLine, AFailedSaveSaysSoInTheChat) {
    TempDataFolder folder;
    char savedBase[sizeof g_baseDir];
    std::memcpy(savedBase, g_baseDir, sizeof g_baseDir);
    std::snprintf(g_baseDir, sizeof g_baseDir, "%s", folder.root.string().c_str());
    CRenderer* savedRenderer = g_renderer;
    g_renderer = nullptr; // nothing to save from
    auto* chat = new ChatLineLog();
    chat->Create(600, 98);
    g_windowMgr.AddWindow(chat);
    // Besides being added, the chat is entered in the id table by hand, under 1.
    g_windowMgr.m_idWindows[1] = chat;

    CMode mode;
    mode.m_screenshotPending = 1;
    mode.SaveScreenShot();
    // Stops here if no line came, since m_lines[0] is read next.
    ASSERT_EQ(chat->m_lines.size(), 1u);
    const std::string& line = chat->m_lines[0].text;
    EXPECT_EQ(line.find(" is Saved."), std::string::npos);
    EXPECT_NE(line.find("could not be saved."), std::string::npos);
    EXPECT_EQ(chat->m_lines[0].colour, 0x00FF00u);

    g_windowMgr.RemoveAllWindows();
    g_renderer = savedRenderer;
    std::memcpy(g_baseDir, savedBase, sizeof g_baseDir);
}

} // namespace
