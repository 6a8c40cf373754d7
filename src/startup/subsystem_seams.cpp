#include "startup/subsystem_seams.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "actors/effect_services.h"
#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/device_settings.h"
#include "app/display_options.h"
#include "app/error_msg.h"
#include "app/lua_host_seams.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/sound_seams.h"
#include "effects/particles/emitter_info.h"
#include "effects/scene_effect_services.h"
#include "files/file_error.h"
#include "files/file_mgr.h"
#include "gamemode/drag_record.h"
#include "gamemode/game_mode.h"
#include "net/net_seams.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "platform/shell/process.h"
#include "platform/window/clipboard.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"
#include "render/device/device_messages.h"
#include "render/device/device_start.h"
#include "render/world/model_node.h"
#include "replay/windows/replay_control_wnd.h"
#include "session/game_session.h"
#include "startup/client_info_seams.h"
#include "tables/table_text.h"
#include "text/embedded_font.h"
#include "text/language_env.h"
#include "text/language_host.h"
#include "text/msg_string.h"
#include "ui/framework/ui_path.h"
#include "ui/windows/quest/map/map_service_routes.h"

namespace {

// The file layer's texts name files by the program's own names, code-page-949 text whatever the
// service type: read in the language's page they would show garbled. A name that is no 949
// text is one of the language's page and goes the usual way.
void FileError(const char* text) {
    std::string utf8;
    if (text && code_page_convert::ToUtf8(949, text, utf8) &&
        utf8.find("\xEF\xBF\xBD") == std::string::npos) {
        ErrorMsgUtf8(utf8.c_str());
        return;
    }
    ErrorMsg(text);
}

// Names are bytes of the code page the client information chose; read at each call, since the
// file layer is in use before and after that choice.
bool NameToUtf8(std::string_view name, std::string* utf8) {
    return code_page_convert::ToUtf8(g_codePage, name, *utf8);
}

// Box texts are bytes of the language's code page; the system dialog wants UTF-8.
std::string BoxTextToUtf8(const std::string& text) {
    std::string utf8;
    if (!code_page_convert::ToUtf8(LangCodePage(), text, utf8))
        return text;
    return utf8;
}

// A missing embedded face ends the program, as the Korean service cannot draw without it.
void EmbedFontMissing(const std::string& text) {
    ErrorMsg(text.c_str());
    std::exit(0);
}

// The settings, sound, timed-task, self-update, crash-report and intro-movie code reach the
// program's services. What is not built yet keeps its least body: the session's sound option.
void InstallSoundSeams() {
    SoundSeams& s = GetSoundSeams();
    s.clientRegKeyPath = [] { return g_regKeyPath; };
    s.serviceType = [] { return g_serviceType; };
    s.errorMsg = [](const std::string& text) { ErrorMsg(text.c_str()); };
    s.messageBox = [](const std::string& text, const std::string& caption, UINT type) {
        return platform::MessageBox(g_hMainWnd, text, caption, type);
    };
    s.copyToClipboard = [](const std::string& text) {
        return clipboard::SetText(BoxTextToUtf8(text));
    };
    s.codePageLiteral = [](const char* utf8) { return CodePageLiteral(utf8, g_codePage); };
    s.getMsgStr = [](int id) { return std::string(GetMsgStr(id)); };
    s.displayOptions = [] {
        DisplayOptions mode;
        mode.width = g_screenWidth;
        mode.height = g_screenHeight;
        mode.bitsPerPixel = g_bitsPerPixel;
        mode.fullScreen = g_isFullScreen != 0;
        return mode;
    };
    s.init3dDevice = [](const uint8_t* driverGuid, const uint8_t* deviceGuid,
                        const DisplayOptions& mode, int flags) {
        DeviceStartRequest request;
        request.driverGuid = driverGuid;
        request.deviceGuid = deviceGuid;
        request.width = static_cast<uint32_t>(mode.width);
        request.height = static_cast<uint32_t>(mode.height);
        request.bitCount = static_cast<uint32_t>(mode.bitsPerPixel);
        request.flags = static_cast<uint32_t>(flags);
        request.trilinearFilter = g_trilinearFilter != 0;
        return StartMainDevice(g_hMainWnd, request);
    };
    s.setModelVoodooFlag = [](int isVoodoo) { g_modelVoodooFlag = isVoodoo; };
    s.pumpOneMessage = [] { return PumpOneMessage(); };
    s.tickCount = [] { return platform::timeGetTime(); };
    s.runProgram = [](const std::string& path) { return platform::StartProgram(path) != 0; };
    // The shutdown notices wait for the game mode and show in its announcement balloon.
    s.isGameModeCurrent = [] { return g_modeMgr.m_curMode && g_modeMgr.m_curMode->AsGameMode(); };
    s.showShutdownNotice = [](const std::string&) {
        if (CGameMode* mode = g_modeMgr.m_curMode ? g_modeMgr.m_curMode->AsGameMode() : nullptr)
            mode->ShowShutdownNotice();
    };
}

} // namespace

void InstallEffectServices() {
    SetEffectServices(&SceneEffectServices());
}

void InstallSubsystemSeams() {
    InstallEffectServices();
    InstallSoundSeams();
    InstallClientInfoSeams();
    SetEffectInfoFunction(LuaSetEffectInfo);
    SetWorldMapLuaRegistrar(RegisterWorldMapLuaFunctions);
    SetCmdSwitchFunctions(c_GetCmdOnOffValue,
                          [](const char* name, int value) { c_SetCmdOnOffList(name, value); });
    SetUIPathGameModeQuery([] { return g_modeMgr.m_curModeType == 1; });
    SetFileErrorHandler(FileError);
    g_fileMgr.SetNameToUtf8(NameToUtf8);
    SetNetErrorMsgHandler(ErrorMsg);
    SetDeviceErrorHandler(ErrorMsg);
    SetEmbedFontMissingHandler(EmbedFontMissing);
    InstallTextInputConverter();
    platform::SetMessageBoxTextConverter(BoxTextToUtf8);
    // A quit from a signal or the close button must end without anyone to answer a box.
    platform::SetQuietBoxesCheck([] { return g_isQuitting != 0; });
    table_text::SetCodePageSource([] { return g_codePage; });
    SetReplayLocationSource([] {
        CMode* mode = g_modeMgr.GetCurMode();
        CGameMode* game = mode ? mode->AsGameMode() : nullptr;
        return game ? game->GetLocationText() : std::string();
    });
}

// The effect services stay: an actor or a world that outlives the other seams still tells its
// effects that it goes, and the effects hold no state of their own there.
void RemoveSubsystemSeams() {
    ResetSoundSeams();
    RemoveClientInfoSeams();
    SetEffectInfoFunction(nullptr);
    SetWorldMapLuaRegistrar(nullptr);
    SetCmdSwitchFunctions(nullptr, nullptr);
    SetUIPathGameModeQuery(nullptr);
    SetFileErrorHandler(nullptr);
    g_fileMgr.SetNameToUtf8(nullptr);
    SetNetErrorMsgHandler(nullptr);
    SetDeviceErrorHandler(nullptr);
    SetEmbedFontMissingHandler(nullptr);
    platform::SetTextInputConverter(nullptr);
    platform::SetMessageBoxTextConverter(nullptr);
    platform::SetQuietBoxesCheck(nullptr);
    table_text::SetCodePageSource(nullptr);
    SetReplayLocationSource(nullptr);
}
