#pragma once

#include <cstdint>
#include <vector>

#include "text/token_text.h"

// The message-string table: every text shown to the player, by message id.
constexpr int kMsgStringCount = 2098;

extern const char* g_msgStringTable[kMsgStringCount];
extern CTextTable g_msgTextTable;

// Reads "msgStringTable.txt" (language folder first); service type 0 puts its built-in texts
// over it, so the file only gives the ids those lack. Ids no source reaches read "NO MSG".
void LoadMsgStringTable();

// Never null. Ids outside the table give "NO MSG : <id>"; with the text mark on, texts get the
// user language's charset prefix (not chat commands, not "NO MSG"). The text stays valid until
// the next out-of-range lookup or reload.
const char* GetMsgStr(int id);

// The table entry itself, without prefix. Callers keep id in range; outside it gives "NO MSG".
const char* GetMsgStrRaw(int id);

// The Korean service's second operator sprite set goes to these accounts. The ids are an
// operator setting; none are set by default.
bool IsGm2Aid(uint32_t accountId);
void SetGm2AccountIds(const std::vector<uint32_t>& accountIds);

// The Korean service's data-file letter substitution, in place; its own inverse. Other services
// leave the text as it is.
char* MirrorLetters(char* text);
