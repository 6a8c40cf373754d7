#pragma once

#include <cstdint>
#include <string>

// What the language objects need of the window layer: the modifier keys, the clipboard in UTF-8,
// cancelling a composition, and the language ids of the keyboard and the user. The desktop gives
// no keyboard-layout or user language the way the original platform did; the default host takes
// both from the configured service type.
class CLanguageHost {
public:
    virtual ~CLanguageHost() = default;
    virtual bool IsKeyDown(int virtualKey) = 0;
    virtual bool SetClipboardText(const std::string& utf8) = 0;
    virtual bool GetClipboardText(std::string& utf8) = 0;
    virtual void CancelComposition() = 0;
    virtual uint16_t GetKeyboardLangId() = 0;
    virtual uint16_t GetUserDefaultLangId() = 0;
};

// The host in use; never null.
CLanguageHost& LanguageHost();

// Tests install their own host; null puts the default back, which the program keeps.
void SetLanguageHost(CLanguageHost* host);

// The Windows language id that stands for a service type's language.
uint16_t ServiceTypeLangId(int serviceType);

// Committed text of the window layer in the current language object's code page (the global
// one before a language object exists).
std::string TextInputToCodePage(const char* utf8);

// Makes the window layer type committed text in that code page.
void InstallTextInputConverter();
