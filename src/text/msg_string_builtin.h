#pragma once

#include <cstddef>

// One built-in text of the Korean service: its message id and the text in UTF-8 (converted to
// code page 949 when the table is filled).
struct BuiltinMsgText {
    int id;
    const char* utf8;
};

extern const BuiltinMsgText g_builtinMsgTexts[];
extern const size_t g_builtinMsgTextCount;
