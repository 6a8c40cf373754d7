#pragma once
// The demo data folder as the client finds it: the archive mounted, the client information and
// the message table read, and on request the offscreen device with the resource loaders and the
// data scripts run by the session's own loader. Every system box is noted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/lua_host.h"
#include "app/lua_host_seams.h"
#include "demo_folder.h"
#include "files/action.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "files/palette.h"
#include "files/res_mgr.h"
#include "platform/window/message_box.h"
#include "render/device/sprite_resource_seams.h"
#include "session/game_session.h"
#include "session/script_seams.h"
#include "startup/client_info_seams.h"
#include "support/temp_folder.h"
#include "support/test_device.h"
#include "text/language_env.h"
#include "text/msg_string.h"

class DemoDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(WriteDemoFolder(m_folder.Path(), 7001, &error)) << error;
        g_fileMgr.Clear();
        g_fileMgr.SetDiskRoot(m_folder.Path());
        ASSERT_TRUE(g_fileMgr.AddPak(kDemoArchiveName));
        InstallClientInfoSeams();
        m_savedEnv = LanguageEnv{LangCodePage(), LangTextMark(), LangCurrent()};
        LoadClientInfo("clientinfo.xml");
        LoadMsgStringTable();
        NoteBoxes();
    }
    void TearDown() override {
        g_session.m_luaHost = nullptr;
        g_luaHost.Close();
        SetLuaHostSeams(nullptr);
        GetResMgr().UnloadAll();
        g_fileMgr.Clear();
        ClearClientInfo();
        RemoveClientInfoSeams();
        SetLanguageEnv(m_savedEnv);
        LoadMsgStringTable();
        platform::SetMessageBoxHandler(nullptr);
        StopTestDevice();
    }
    // The device and the picture, sprite and action loaders; false without an OpenGL context.
    bool StartDevice(int w, int h) {
        TestDeviceSetup setup;
        setup.width = uint32_t(w);
        setup.height = uint32_t(h);
        if (!StartTestDevice(setup))
            return false;
        NoteBoxes(); // the device answers boxes on its own otherwise
        InstallSpriteResourceSeams();
        RegisterPictureResources();
        RegisterSpriteResources();
        RegisterActionResources();
        return true;
    }
    // The data scripts, through the session's loader into the program's script state.
    void LoadScripts() {
        SetLuaHostSeams(&SessionScriptSeams());
        g_session.m_luaHost = nullptr;
        g_luaHost.Close();
        g_session.LoadScriptDataFiles();
        ASSERT_EQ(g_session.m_luaHost, &g_luaHost);
    }
    void NoteBoxes() {
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            m_boxes.push_back(r.caption + ": " + r.text);
            return IDOK;
        });
    }
    TempFolder m_folder;
    LanguageEnv m_savedEnv;
    std::vector<std::string> m_boxes;
};
