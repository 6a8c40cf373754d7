#pragma once
// The chat logs: every tab and sub chat window of the main chat ("Chat"), one whisper
// conversation ("Whisper") and a report of one ("Report"), as text files under the base folder.
// Names are made safe for a file name and a log never replaces an older one.

#include <string>

class UIChatHisBox;

// The file name part for a name: MakeValidFileName, control bytes and leading dots made '_'.
std::string CleanLogName(const std::string& name);

// Writes every tab and sub chat window of the main chat window; the number of files written.
int SaveChatLog();
// The conversation of a whisper window with its partner.
bool SaveWhisperLog(const std::string& partner, const UIChatHisBox& box);
// A chat room's conversation, named after the room's title ("Title.txt", then "Title001.txt").
bool SaveChatRoomLog(const std::string& title, const UIChatHisBox& box);
// The conversation with a key line, named after the player's own character.
bool SaveReportLog(const UIChatHisBox& box);
