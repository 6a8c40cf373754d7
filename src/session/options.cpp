#include "session/game_session.h"

#include "app/display_options.h"
#include "session/option_writer.h"
#include "session/session_events.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/app_globals.h"
#include "app/device_settings.h"
#include "app/lua_host.h"
#include "common/lua_quote.h"
#include "files/file.h"
#include "files/file_mgr.h"
#include "files/sprite.h"
#include "platform/files/file_io.h"
#include "platform/files/folders.h"
#include "platform/files/temporary_file.h"
#include "platform/sound/sound_system.h"
#include "platform/window/window.h"
#include "render/device/texture_manager.h"

namespace {

const char kOptionFile[] = "SaveData\\OptionInfo.lua";

// The window layouts are made for 640 x 480 at least; the display itself bounds the size further
// when the window is made.
constexpr int kDefaultScreenWidth = 640;
constexpr int kDefaultScreenHeight = 480;

bool IsUsableScreenSize(int width, int height) {
    return width >= kDefaultScreenWidth && width <= kLargestScreenSide &&
           height >= kDefaultScreenHeight && height <= kLargestScreenSide;
}

// The script's number truncated towards zero, when it is an int at all.
bool TruncatedInt(double value, int& out) {
    if (!std::isfinite(value))
        return false;
    const double whole = std::trunc(value);
    if (whole < double(INT_MIN) || whole > double(INT_MAX))
        return false;
    out = int(whole);
    return true;
}

float Clamp(float v, float low, float high) {
    if (v < low)
        v = low;
    if (v > high)
        v = high;
    return v;
}

void AppendLine(std::string& out, const char* key, const std::string& value) {
    out += "OptionInfoList[\"";
    out += key;
    out += "\"] = ";
    out += value;
    out += "\r\n";
}

} // namespace

int CGameSession::GetOptionValue(const char* name, int defaultValue) {
    // Asked as a real number, so that one that fits no int (NaN, 1e308) is seen as such; the
    // script's value is still truncated, and -1 still reads as absent.
    double value = -1.0;
    LuaCall(m_luaHost, DataScript::l_GetOptionValue, "s>l", name, &value);
    int whole = 0;
    if (!TruncatedInt(value, whole) || whole == -1)
        return defaultValue;
    return whole;
}

std::string CGameSession::GetOptionString(const char* name, const std::string& defaultValue) {
    const char* value = "-1";
    LuaCall(m_luaHost, DataScript::l_GetOptionValue, "s>s", name, &value);
    if (!value || std::strcmp(value, "-1") == 0)
        return defaultValue;
    return value;
}

float CGameSession::GetOptionFloat(const char* name, float defaultValue) {
    double value = -1.0;
    LuaCall(m_luaHost, DataScript::l_GetOptionValue, "s>l", name, &value);
    // A value no float holds would pass every clamp and reach the camera as NaN or infinity.
    if (value == -1.0 || !std::isfinite(value) || std::fabs(value) > FLT_MAX)
        return defaultValue;
    return float(value);
}

void WriteOptionInt(std::string& out, const char* key, int value) {
    AppendLine(out, key, std::to_string(value));
}

// Six decimals in the C numeric form, whatever the locale.
void WriteOptionFloat(std::string& out, const char* key, float value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, double(value), std::chars_format::fixed, 6);
    AppendLine(out, key, std::string(buf, r.ptr));
}

void WriteOptionString(std::string& out, const char* key, const std::string& value) {
    AppendLine(out, key, QuoteLua(value));
}

void CGameSession::SelectMonsterSnap(int aimingSkill) {
    m_monsterSnapOn = (aimingSkill ? m_monsterSnapOn_Skill : m_monsterSnapOn_NoSkill) != 0;
}

void CGameSession::LoadOptions() {
    LuaCall(m_luaHost, DataScript::SetCmdOnOffList, "");
    g_trilinearFilter = GetOptionValue("Trilinear", 0);
    // Volumes out of range are the sound layer's to clamp; the session keeps the music's as saved.
    Bgm_Volume = GetOptionValue("Bgm_Volume", 100);
    SetStreamVolume(Bgm_Volume);
    const int effectVolume = GetOptionValue("Effect_Volume", 100);
    SetSampleVolume(effectVolume);
    Set3DSampleVolume(effectVolume);
    AutoOpen1to1Window = GetOptionValue("AutoOpen1to1Window", 1);
    AutoOpen1to1Window_Friend = GetOptionValue("AutoOpen1to1Window_Friend", 1);
    PlaySound_Open1to1Window = GetOptionValue("PlaySound_Open1to1Window", 1);
    Simplicity_SkillList = GetOptionValue("Simplicity_SkillList", 0);
    Show_SkillDescript = GetOptionValue("Show_SkillDescript", 0);
    LockMouse = GetOptionValue("LockMouse", 0) != 0;
    ChannelCopID = GetOptionValue("ChannelCopID", 0);

    g_outdoorViewLatitude = GetOptionFloat("Outdoor_ViewLatitude", -45.0f);
    g_outdoorViewDistance = GetOptionFloat("Outdoor_ViewDistance", 300.0f);
    g_indoorViewLatitude = GetOptionFloat("Indoor_ViewLatitude", -45.0f);
    g_indoorViewDistance = GetOptionFloat("Indoor_ViewDistance", 300.0f);
    g_indoorViewLatitude = Clamp(g_indoorViewLatitude, -55.0f, -35.0f);
    g_indoorViewDistance = Clamp(g_indoorViewDistance, g_viewMinDist, g_viewMaxDistIndoor);
    g_outdoorViewLatitude = Clamp(g_outdoorViewLatitude, -65.0f, -25.0f);
    g_outdoorViewDistance = Clamp(g_outdoorViewDistance, g_viewMinDist, g_viewMaxDistOutdoor);

    WindowOptions windowOptions;
    windowOptions.canSetChatMode = GetOptionValue("ChangeChatMode", 1) != 0;
    windowOptions.skinName = GetOptionString("SkinName", kBasicSkinName);
    session_events::OptionsLoaded(windowOptions);
    m_monsterSnapOn = m_monsterSnapOn_NoSkill != 0;

    m_bShowBattleFieldIcon = GetOptionValue("ShowBattleFieldIcon", 1) != 0;
    MouseExclusive = GetOptionValue("MouseExclusive", 1) != 0;
    g_isFullScreen = GetOptionValue("ISFULLSCREENMODE", 0);
    g_screenWidth = GetOptionValue("WIDTH", kDefaultScreenWidth);
    g_screenHeight = GetOptionValue("HEIGHT", kDefaultScreenHeight);
    // A size no window can have would fail every start, or be saved back at every exit.
    if (!IsUsableScreenSize(g_screenWidth, g_screenHeight)) {
        g_screenWidth = kDefaultScreenWidth;
        g_screenHeight = kDefaultScreenHeight;
    }
    g_bitsPerPixel = GetOptionValue("BITPERPIXEL", 16);
    g_deviceCount = GetOptionValue("DEVICECNT", 0);
    g_modeCount = GetOptionValue("MODECNT", 0);
    // A mode other than 0 and 1 is kept as saved and reduces nothing, as does one of 2.
    g_spriteMode = GetOptionValue("SPRITEMODE", 2);
    if (g_spriteMode == 0) {
        g_spriteReduce1 = g_spriteReduce2 = 1;
    } else if (g_spriteMode == 1) {
        g_spriteReduce2 = 1;
    } else {
        g_spriteReduce1 = g_spriteReduce2 = 0;
    }
    g_textureMode = GetOptionValue("TEXTUREMODE", 2);
    g_textureScale = g_textureMode == 0 ? 4 : g_textureMode == 1 ? 2 : 1;
    bLockItemDropFromItemWnd = GetOptionValue("bLockItemDropFromItemWnd", 0) != 0;
}

namespace {

// What the script left on the disk: its part in the temporary file, or the old file when it
// wrote none.
bool ReadScriptPart(const std::string& temporary, const std::string& finalPath, std::string* text) {
    FILE* in = std::fopen(temporary.c_str(), "rb");
    if (!in && errno == ENOENT)
        in = std::fopen(finalPath.c_str(), "rb");
    if (!in)
        return false;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
        text->append(buf, n);
    const bool ok = !std::ferror(in);
    std::fclose(in);
    return ok;
}

// The save runs at exit, where nobody sees a box: the log says what was lost.
bool ReportUnsaved(const std::string& path, const char* why) {
    std::fprintf(stderr, "The options were not saved to %s: %s\n", path.c_str(), why);
    return false;
}

// The option lines that follow the script's part of the file.
void AppendOptionLines(const CGameSession& s, std::string& text) {
    WriteOptionInt(text, "Trilinear", g_trilinearFilter);
    WriteOptionInt(text, "Bgm_Volume", s.Bgm_Volume);
    WriteOptionInt(text, "Effect_Volume", GetSampleVolume());
    WriteOptionInt(text, "AutoOpen1to1Window", s.AutoOpen1to1Window);
    WriteOptionInt(text, "AutoOpen1to1Window_Friend", s.AutoOpen1to1Window_Friend);
    WriteOptionInt(text, "PlaySound_Open1to1Window", s.PlaySound_Open1to1Window);
    WriteOptionFloat(text, "Outdoor_ViewLatitude", g_outdoorViewLatitude);
    WriteOptionFloat(text, "Outdoor_ViewDistance", g_outdoorViewDistance);
    WriteOptionFloat(text, "Indoor_ViewLatitude", g_indoorViewLatitude);
    WriteOptionFloat(text, "Indoor_ViewDistance", g_indoorViewDistance);
    const WindowOptions windowOptions = session_events::CurrentWindowOptions();
    WriteOptionString(text, "SkinName", windowOptions.skinName);
    WriteOptionInt(text, "ChannelCopID", s.ChannelCopID);
    int left = 0, top = 0;
    platform::GetWindowPosition(g_hMainWnd, left, top);
    WriteOptionInt(text, "Window_XPos", left);
    WriteOptionInt(text, "Window_YPos", top);
    WriteOptionInt(text, "Simplicity_SkillList", s.Simplicity_SkillList);
    WriteOptionInt(text, "Show_SkillDescript", s.Show_SkillDescript);
    WriteOptionInt(text, "ChangeChatMode", windowOptions.canSetChatMode);
    WriteOptionInt(text, "LockMouse", s.LockMouse != 0);
    WriteOptionInt(text, "ShowBattleFieldIcon", s.m_bShowBattleFieldIcon != 0);
    WriteOptionInt(text, "MouseExclusive", s.MouseExclusive != 0);
    WriteOptionInt(text, "ISFULLSCREENMODE", g_isFullScreen);
    WriteOptionInt(text, "WIDTH", g_screenWidth);
    WriteOptionInt(text, "HEIGHT", g_screenHeight);
    WriteOptionInt(text, "BITPERPIXEL", g_bitsPerPixel);
    WriteOptionInt(text, "DEVICECNT", g_deviceCount);
    WriteOptionInt(text, "MODECNT", g_modeCount);
    WriteOptionInt(text, "SPRITEMODE", g_spriteMode);
    WriteOptionInt(text, "TEXTUREMODE", g_textureMode);
    WriteOptionInt(text, "bLockItemDropFromItemWnd", s.bLockItemDropFromItemWnd != 0);
}

} // namespace

// The script writes its part into a temporary file, the option lines follow it there, and the
// temporary file then replaces the option file: until that rename the old file stays whole.
bool CGameSession::SaveOptions() {
    std::string finalPath;
    if (!g_fileMgr.DiskPath(kOptionFile, true, &finalPath)) {
        const std::string folder = g_fileMgr.GetDiskRoot() + "/SaveData";
        MakeDirs(folder.c_str());
        g_fileMgr.ForgetDiskListings();
        if (!g_fileMgr.DiskPath(kOptionFile, true, &finalPath))
            return ReportUnsaved(folder, "the folder cannot be made");
    }
    const std::string temporary = finalPath + ".tmp";
    std::remove(temporary.c_str());
    SetScriptIoRedirect(kOptionFile, temporary.c_str());
    const bool scripted = LuaCall(m_luaHost, DataScript::SaveToFileCmdOnOffValueEx, "d", 0);
    SetScriptIoRedirect(kOptionFile, nullptr);

    std::string text;
    if (!scripted || !ReadScriptPart(temporary, finalPath, &text)) {
        const int error = errno;
        std::remove(temporary.c_str());
        return ReportUnsaved(finalPath, scripted ? std::strerror(error)
                                                 : "the option script did not write its part");
    }
    AppendOptionLines(*this, text);
    const bool replaced =
        platform::ReplaceFileDurably(temporary, finalPath, text.data(), text.size());
    const int error = errno;
    g_fileMgr.ForgetDiskListings();
    return replaced || ReportUnsaved(finalPath, std::strerror(error));
}
