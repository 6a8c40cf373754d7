#pragma once

// The service the client runs for and the language it shows, set once at start-up from the
// client-information file. They live this low because the text drawing, the sprite cache and
// the session read them; only the client-information code writes them.
extern int g_serviceType;
extern int g_codePage;     // 0: the system's default code page
extern int g_languageType; // 2: Japanese, 11: Arabic (right to left)
extern unsigned char g_langTextMark;
