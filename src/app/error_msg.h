#pragma once

// The start-up and loader error box: titled "Error", an OK button, owned by the main window.
// Returns the box's result.
int ErrorMsg(const char* text);
// The same box for a text that is UTF-8 already (it skips the conversion from the code page).
int ErrorMsgUtf8(const char* text);
