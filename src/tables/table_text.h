#pragma once

#include <string>
#include <string_view>

// Narrow texts of the spreadsheet layer are bytes of the program's active code page; wide texts
// are 16-bit units as the files hold them. The program tells the layer which page is active.
namespace table_text {

// The active code page; 949 until the program installs its own source.
using CodePageSource = int (*)();
void SetCodePageSource(CodePageSource source);
int ActiveCodePage();

std::u16string Widen(std::string_view narrow);
std::string Narrow(std::u16string_view wide);

// The longest prefix of at most maxBytes bytes that does not cut a character of the page.
std::string_view FitBytes(std::string_view narrow, size_t maxBytes);

} // namespace table_text
