#pragma once
// What the character make and rename windows both refuse without a word.

// True for a name that holds "던미어" (code page 949), whose lower-case form holds "dunmere", or
// whose lower-case form has "[gm" starting at byte 0, 1 or 2.
bool IsSilentlyRefusedCharName(const char* name);
