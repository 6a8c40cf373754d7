#pragma once

#include <string>
#include <vector>

// The one table of the faces the program names (Windows face names, in UTF-8) and the installed
// families that draw the same script in their place, and the families that cover the script of
// each GDI character set.
namespace text {

// Installed families standing in for a Windows face name, best first; empty when the name is
// not one the table knows (it may still be an installed family of its own).
std::vector<std::string> StandInFamilies(const std::string& faceUtf8);

// A character the script of a GDI character set cannot do without; the test of whether a face
// covers the set.
char32_t CharsetSample(int charset);

// Installed families for the script of a character set, best first.
std::vector<std::string> ScriptFamilies(int charset);

// Families tried for a character no chosen face has, in order.
std::vector<std::string> FallbackFamilies();

} // namespace text
