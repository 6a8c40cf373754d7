#pragma once

class CLanguage;

// The start-up choices the text services read: the service type, the global code page, the
// charset text mark and the current language object. They are owned by the client-information
// code; these accessors are the one place the text services reach them.
struct LanguageEnv {
    int serviceType = 0;
    int codePage = 949;
    bool langTextMark = false;
    CLanguage* language = nullptr;
};

int LangServiceType();
int LangCodePage();
bool LangTextMark();
CLanguage* LangCurrent();

// Replaces all four values (start-up and tests).
void SetLanguageEnv(const LanguageEnv& env);
