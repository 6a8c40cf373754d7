/*
 * Gives a test a Lua state that the session calls into, with helpers to run script code and read
 * values back. SetUp hooks the message box handler and the host into program-wide state and
 * TearDown unhooks both, so a derived fixture that overrides either must call the base version
 * too.
 */
#pragma once
// A data folder of its own, a fresh script state given to the session, and the message boxes
// collected, for the session's tests.

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

#include "app/lua_host.h"
#include "platform/window/message_box.h"
#include "session/game_session.h"
#include "support/settings_folder.h"
#include "support/temp_data_folder.h"

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.root.empty());
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r.caption + "|" + r.text);
            return IDOK;
        });
        host.Open();
        g_session.m_luaHost = &host;
    }
    void TearDown() override {
        // The host dies with the fixture, so the session must not keep its address.
        g_session.m_luaHost = nullptr;
        platform::SetMessageBoxHandler(nullptr);
    }

    void Run(const std::string& code) {
        lua_State* L = host.GetState();
        ASSERT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
        lua_settop(L, 0);
    }
    std::string Text(const std::string& expression) {
        lua_State* L = host.GetState();
        EXPECT_EQ(luaL_dostring(L, ("return " + expression).c_str()), 0);
        const char* s = lua_tostring(L, -1);
        // lua_tostring gives null for nil, booleans and tables. The text is copied before the
        // stack is cleared, since the pointer is only good while the value is on it.
        std::string text = s ? s : "(nil)";
        lua_settop(L, 0);
        return text;
    }

    SettingsFolder settings;
    TempDataFolder folder;
    CLuaHost host;
    std::vector<std::string> boxes;
};
