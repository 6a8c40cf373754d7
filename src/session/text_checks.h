#pragma once
// The checks of names and texts a player types, and the service type they depend on.

#include <string>

bool IsServiceType0();
bool IsDigitText(char* text);
bool IsAsciiText(const char* text);
bool HasControlChar(const char* text);
bool HasEdgeBlank(const char* text);
// Every '_' made a blank, stepping over whole characters of the code page.
char* UnderscoresToBlanks(const char* text, char* out);
void UnderscoresToBlanks(const char* text, std::string& out);
