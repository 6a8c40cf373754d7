#pragma once
// Message-table texts used as formats. The table is data read from a file: a text whose
// conversions do not match the values given (a "%s" where a number goes, a "%n", one too many)
// is shown as it stands, never handed to printf with the wrong values.

#include <initializer_list>
#include <string>

struct FormatArg {
    FormatArg(int v) : number(v) {}
    FormatArg(unsigned v) : number(v), isUnsigned(true) {}
    // A text is read where it is: the values live as long as the call they are given to.
    FormatArg(const char* v) : text(v ? v : ""), isText(true) {}
    FormatArg(const std::string& v) : text(v.c_str()), isText(true) {}
    long long number = 0;
    const char* text = "";
    bool isText = false;
    bool isUnsigned = false;
};

// The format with its conversions ("%d", "%i", "%u", "%x", "%s" with flags and a width, and
// "%%") filled from the values in order; the format itself when they do not match.
std::string FormatChecked(const char* format, std::initializer_list<FormatArg> args);
// The same with message id's text.
std::string FormatMsg(int id, std::initializer_list<FormatArg> args);
