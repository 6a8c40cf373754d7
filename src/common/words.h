#pragma once

#include <istream>
#include <string>
#include <vector>

// Words of one text-table line: runs of characters between white space, where a byte of 0x80 or
// more is never white space. "//" where a word could begin or continue ends the line, and a word
// that it directly follows is dropped with it. A word keeps at most 1023 characters.
void SplitWords(std::vector<std::string>& words, const std::string& line);

// Reads one line (at most 1023 characters are kept) and splits it. The words are empty at the
// end of the stream.
void ReadWords(std::istream& stream, std::vector<std::string>& words);
