#pragma once

// The start-up and loader error box: titled "Error", an OK button, owned by the main window.
void ErrorMsg(const char* text);
// The same box with the number as its text.
void ErrorMsgInt(int n);
