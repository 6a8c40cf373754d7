#pragma once

#include <string>

// Independent references for texts: the system's iconv and xmllint.
// The bytes of a UTF-8 text in a code page ("CP949" ...); empty when iconv failed.
std::string IconvFromUtf8(const std::string& utf8, const std::string& codePage);
// True when xmllint finds the text well-formed.
bool XmllintAccepts(const std::string& xml);
