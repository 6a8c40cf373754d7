/*
 * Answers questions about keys, clipboard and languages from public fields that a test sets and
 * reads directly. The constructor registers the object and the destructor registers null, not an
 * earlier host, so two instances should not overlap.
 */
#pragma once

#include <set>
#include <string>

#include "text/language_host.h"

// Modifier keys, clipboard and language ids under the test's control; installs itself while it
// lives.
class FakeLanguageHost final : public CLanguageHost {
public:
    FakeLanguageHost() { SetLanguageHost(this); }
    ~FakeLanguageHost() override { SetLanguageHost(nullptr); }

    bool IsKeyDown(int virtualKey) override { return keysDown.count(virtualKey) != 0; }
    bool SetClipboardText(const std::string& utf8) override {
        if (!clipboardOpens)
            return false;
        clipboard = utf8;
        hasClipboard = true;
        return true;
    }
    bool GetClipboardText(std::string& utf8) override {
        // Leaves utf8 untouched on failure. Text that was set to an empty string still counts as
        // content.
        if (!clipboardOpens || !hasClipboard)
            return false;
        utf8 = clipboard;
        return true;
    }
    void CancelComposition() override { ++cancels; }
    uint16_t GetKeyboardLangId() override { return keyboardLangId; }
    uint16_t GetUserDefaultLangId() override { return userLangId; }

    std::set<int> keysDown;
    std::string clipboard;
    // A test that fills clipboard directly must set this too, or GetClipboardText fails.
    bool hasClipboard = false;
    bool clipboardOpens = true;
    int cancels = 0;
    uint16_t keyboardLangId = 0x0412;
    uint16_t userLangId = 0x0409;
};
