#include "text/language_env.h"

// Until the client-information globals are wired in here, the values live in this file.
namespace {
LanguageEnv g_env;
}

int LangCodePage() {
    return g_env.codePage;
}
bool LangTextMark() {
    return g_env.langTextMark;
}
CLanguage* LangCurrent() {
    return g_env.language;
}
void SetLanguageEnv(const LanguageEnv& env) {
    g_env = env;
}
