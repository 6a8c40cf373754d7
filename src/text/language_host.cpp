#include "text/language_host.h"

#include "common/client_locale.h"
#include "platform/code_page_convert.h"
#include "platform/window/clipboard.h"
#include "platform/window/window.h"
#include "text/language.h"
#include "text/language_env.h"

namespace {

struct ServiceLanguage {
    int serviceType;
    uint16_t langId;
};

constexpr ServiceLanguage kServiceLanguages[] = {
    {0, 0x0412},  // korea
    {2, 0x0411},  // japan
    {3, 0x0804},  // china, simplified
    {4, 0x0404},  // taiwan, traditional
    {5, 0x041E},  // thai
    {10, 0x0407}, // germany
    {12, 0x0416}, // brazil
    {14, 0x0419}, // russia
    {15, 0x042A}, // vietnam
    {17, 0x340A}, // chile
    {18, 0x040C}, // france
    {19, 0x0401}, // uae
};

class CDefaultLanguageHost final : public CLanguageHost {
public:
    bool IsKeyDown(int virtualKey) override { return platform::IsKeyDown(virtualKey); }
    bool SetClipboardText(const std::string& utf8) override { return clipboard::SetText(utf8); }
    bool GetClipboardText(std::string& utf8) override { return clipboard::GetText(utf8); }
    // Asked only while a composition is open, so text input is on: turning it off and on again
    // makes the desktop's input method drop what it holds.
    void CancelComposition() override {
        platform::EnableTextInput(false);
        platform::EnableTextInput(true);
    }
    uint16_t GetKeyboardLangId() override { return ServiceTypeLangId(g_serviceType); }
    uint16_t GetUserDefaultLangId() override { return ServiceTypeLangId(g_serviceType); }
};

CDefaultLanguageHost g_defaultHost;
CLanguageHost* g_host = &g_defaultHost;

} // namespace

CLanguageHost& LanguageHost() {
    return *g_host;
}

void SetLanguageHost(CLanguageHost* host) {
    g_host = host ? host : &g_defaultHost;
}

uint16_t ServiceTypeLangId(int serviceType) {
    for (const ServiceLanguage& entry : kServiceLanguages) {
        if (entry.serviceType == serviceType)
            return entry.langId;
    }
    return 0x0409; // English
}

std::string TextInputToCodePage(const char* utf8) {
    std::string out;
    if (!utf8)
        return out;
    const CLanguage* language = LangCurrent();
    code_page_convert::FromUtf8(language ? language->GetCodePage() : LangCodePage(), utf8, out);
    return out;
}

void InstallTextInputConverter() {
    platform::SetTextInputConverter(TextInputToCodePage);
}
