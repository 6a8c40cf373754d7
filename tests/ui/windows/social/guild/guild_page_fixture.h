#pragma once
// A guild page test: the recording game mode as the current mode, the UI pictures with the
// colour chip, a guild in g_guildInfo and the guild window's record reset.

#include <gtest/gtest.h>

#include <string>

#include "app/window_messages.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_window_fixture.h"
#include "ui/windows/social/guild/guild_wnd.h"

// Chip cell (col, row) of the pattern chip, as the surface shows it.
inline uint32_t ChipPixel(int col, int row) {
    return 0x7F0000u | uint32_t(row) << 8 | uint32_t(col);
}

class GuildPageTest : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        PatternPicture("colorchip.bmp", 32, 32);
        for (const char* stem : {"btn_ok", "btn_cancel", "btn_edit", "btn_disBand", "btn_send",
                                 "btn_use", "btn_close", "btn_help", "guild_helper\\btn_help",
                                 "guild_helper\\create_guild", "guild_helper\\btn_ok",
                                 "basic_interface\\txtbox_btn_a", "basic_interface\\skill_up_a"})
            for (const char* state : {".bmp", "_a.bmp", "_b.bmp"})
                Picture(std::string(stem) + state, 42, 20, 0x336699);
        Picture("checkbox_0.bmp", 10, 10, 0x000000);
        Picture("checkbox_1.bmp", 10, 10, 0xFFFFFF);
        AddFiles();
        Mount();
        g_guildWndInfo = GuildWndInfo{};
        g_session.m_guildTab = -1;
        g_guildInfo.Clear();
        g_guildInfo.m_guildId = 77;
        g_guildInfo.m_name = "Lions";
        g_guildInfo.m_masterName = "Ayla";
        g_guildInfo.m_guildMenuMask = 0xFFu;
        g_session.SetCharName("Ayla");
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_guildInfo.Clear();
        g_guildWndInfo = GuildWndInfo{};
        g_session.m_guildTab = -1;
        g_serviceType = 0;
        ItemWindowTest::TearDown();
    }
    // Further files of the archive, added before it is mounted.
    virtual void AddFiles() {}
    template <class T> T* Page(int id) {
        m_mode.m_calls.clear();
        return dynamic_cast<T*>(g_windowMgr.MakeWindow(id));
    }
    // The calls of one mode message.
    std::vector<ModeCall> Calls(int message) const {
        std::vector<ModeCall> out;
        for (const ModeCall& c : m_mode.m_calls)
            if (c.message == message)
                out.push_back(c);
        return out;
    }
};
