#pragma once

#include <string>

// Lua's %q form of a text, quotes included: it reads back byte for byte, whatever it holds, and
// nothing in it can end the string early.
std::string QuoteLua(const std::string& text);
