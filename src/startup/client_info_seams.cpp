/*
 * Answers the client information's requests by passing them to the program's globals and managers.
 * One object with no data of its own, g_programSeams, serves the requests once
 * InstallClientInfoSeams has set it. The language objects live in static slots, because the
 * language environment is given plain pointers to them.
 */
#include "startup/client_info_seams.h"

#include "app/app_globals.h"
#include "app/client_info.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "render/device/device.h"
#include "render/world/light_fade.h"
#include "text/language.h"
#include "text/language_arb.h"
#include "text/language_env.h"
#include "text/language_tc.h"
#include "text/language_th.h"
#include "text/token_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

#include <algorithm>
#include <cstring>

#include <memory>

// The program's connections.

HWND CProgramClientInfoSeams::MainWindow() {
    return g_hMainWnd;
}

// The leading :: picks the free function; without it this method would call itself without end.
void CProgramClientInfoSeams::FlipToGdiSurface() {
    ::FlipToGdiSurface();
}

bool CProgramClientInfoSeams::LoadTokenTable(const char* name, std::vector<std::string>& tokens) {
    tokens.clear();
    CTextTable table;
    std::vector<const char*> cut;
    if (!table.Load(cut, name, CTextTable::kFieldMode))
        return false;
    // Copies the cut pieces into strings while table still exists, so the caller's tokens do not
    // depend on it.
    tokens.assign(cut.begin(), cut.end());
    return true;
}

bool CProgramClientInfoSeams::ResourceExists(const char* name) {
    return GetResMgr().Exists(name);
}

bool CProgramClientInfoSeams::AddPak(const char* fileName) {
    return g_fileMgr.AddPak(fileName);
}

void CProgramClientInfoSeams::SetReadFolder() {
    g_readFolder = true;
}

void CProgramClientInfoSeams::AddWeatherRow(const std::string& map, const std::string& weather) {
    g_lightFade.AddWeatherRow(map, weather);
}

void CProgramClientInfoSeams::SetHomePage(const std::string& page) {
    char* field = g_windowMgr.m_homePage;
    // Keeps one byte for the closing zero: a field of 64 bytes would take at most 63 characters,
    // the rest being cut.
    const size_t n = std::min(page.size(), sizeof g_windowMgr.m_homePage - 1);
    std::memcpy(field, page.data(), n);
    field[n] = '\0';
}

namespace {
// Each language object is made on first use and kept for the rest of the run.
template <class T> CLanguage* Once(std::unique_ptr<CLanguage>& slot) {
    if (!slot)
        slot = std::make_unique<T>();
    return slot.get();
}
} // namespace

// g_codePage and g_langTextMark are read during the call, so they have to be set before it. A kind
// outside the four cases leaves the language null.
void CProgramClientInfoSeams::UseLanguageObject(LanguageObjectKind kind) {
    static std::unique_ptr<CLanguage> base, tc, th, arb;
    CLanguage* language = nullptr;
    switch (kind) {
    case LanguageObjectKind::Base:
        language = Once<CLanguage>(base);
        break;
    case LanguageObjectKind::TraditionalChinese:
        language = Once<CLanguageTC>(tc);
        break;
    case LanguageObjectKind::Thai:
        language = Once<CLanguageTH>(th);
        break;
    case LanguageObjectKind::Arabic:
        language = Once<CLanguageARB>(arb);
        break;
    }
    LanguageEnv env;
    env.codePage = g_codePage;
    env.langTextMark = g_langTextMark != 0;
    env.language = language;
    SetLanguageEnv(env);
}

namespace {
CProgramClientInfoSeams g_programSeams;
} // namespace

void InstallClientInfoSeams() {
    SetClientInfoSeams(&g_programSeams);
}

void RemoveClientInfoSeams() {
    SetClientInfoSeams(nullptr);
}
