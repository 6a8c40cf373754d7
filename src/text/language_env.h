#pragma once

class CLanguage;

// The start-up choices the text services read: the global code page, the charset text mark and
// the current language object. They are owned by the client-information code; these accessors
// are the one place the text services reach them. The service type they read is g_serviceType
// (common/client_locale.h).
struct LanguageEnv {
    int codePage = 949;
    bool langTextMark = false;
    CLanguage* language = nullptr;
};

int LangCodePage();
bool LangTextMark();
CLanguage* LangCurrent();

// Replaces all three values (start-up and tests).
void SetLanguageEnv(const LanguageEnv& env);
