/*
 * Forwards the main window's input method messages, keys and characters to the language object
 * that LangCurrent returns. That object is fetched anew on every call and nothing is kept here, so
 * a language chosen later takes effect with the next message. Without one, queries give zero,
 * false or empty text and keys are dropped.
 */
#include "app/language_input.h"

#include "text/language.h"
#include "text/language_env.h"

LRESULT LanguageImeFilter(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    // Cleared first, so that without a language the caller sees the message as not handled.
    handled = false;
    CLanguage* language = LangCurrent();
    return language ? language->HandleImeMessage(window, message, wParam, lParam, handled) : 0;
}
bool LanguageComposing() {
    const CLanguage* language = LangCurrent();
    return language && language->IsComposing();
}
int LanguageCandidateCount() {
    const CLanguage* language = LangCurrent();
    return language ? language->GetCandidateCount() : 0;
}
int LanguageCandidateSelection() {
    const CLanguage* language = LangCurrent();
    return language ? language->GetCandidateSelection() : 0;
}
std::string LanguageCandidate(int index) {
    CLanguage* language = LangCurrent();
    return language ? std::string(language->GetCandidate(index)) : std::string();
}
void LanguageProcessKey(int virtualKey) {
    if (CLanguage* language = LangCurrent())
        language->OnImeKey(virtualKey);
}
void LanguageOnChar(int character, LPARAM keyData) {
    if (CLanguage* language = LangCurrent())
        language->OnChar(static_cast<uint32_t>(character), keyData);
}
void LanguageOnKeyDown(int key, LPARAM keyData) {
    if (CLanguage* language = LangCurrent())
        language->OnKeyDown(key, keyData);
}
