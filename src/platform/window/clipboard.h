#pragma once

#include <string>

// The desktop clipboard, in UTF-8. Needs the window layer's video subsystem; without it every
// call fails the way a clipboard that cannot be opened does.
namespace clipboard {

// Replaces the clipboard's text. False when the clipboard cannot be written.
bool SetText(const std::string& utf8);

// The clipboard's text. False when it holds no text or cannot be read.
bool GetText(std::string& utf8);

} // namespace clipboard
