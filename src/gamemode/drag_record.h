#pragma once
// Small services of the game mode that other subsystems call by name: the switch of a chat
// command set from the option scripts.

// 0 for an empty name, a name that is no command or a command without a switch; otherwise the
// switch takes the value, the command is noted in the session's switched commands and the
// result is 1.
int c_SetCmdOnOffList(const char* name, int value);
// The low byte of the switch of the command in the name; false (and -1) when the name is no
// command or the command has no switch.
bool c_GetCmdOnOffValue(const char* name, int& value);

class PacketIn;

// The user-interface records of a replay that the replay hooks play back: a window message,
// window texts, a shop title and a navigation request.
void PlayWindowMessageRecord(const PacketIn& record);
void PlayWindowTextsRecord(const PacketIn& record);
void PlayShopTitleRecord(const PacketIn& record);
void PlayNavigationRecord(const PacketIn& record);
