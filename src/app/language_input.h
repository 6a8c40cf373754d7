#pragma once
// The main window's text input, routed to the current language object. Before the client
// information has chosen one there is no input method and typed text goes nowhere.

#include <string>

#include "platform/win32_defs.h"

LRESULT LanguageImeFilter(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
bool LanguageComposing();
int LanguageCandidateCount();
int LanguageCandidateSelection();
// A candidate converted to the active code page.
std::string LanguageCandidate(int index);
void LanguageProcessKey(int virtualKey);
void LanguageOnChar(int character, LPARAM keyData);
void LanguageOnKeyDown(int key, LPARAM keyData);
