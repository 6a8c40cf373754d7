#pragma once
// What the chat, broadcast, whisper-result and chat-room packets share: texts taken from the
// packet, the actor a line is said by, and the lines printed through the window manager.

#include <cstddef>
#include <cstdint>
#include <string>

class CGameActor;
struct ChatRoomInfo;
class CGameMode;
class PacketIn;

// The bytes from `at` to the packet's end, up to their first zero and at most `limit` of them.
std::string PacketTextFrom(const PacketIn& packet, size_t at, size_t limit);
// The local player's actor for the own account id, else the world's actor of the id; null
// without a world or such an actor.
CGameActor* ChatActorOf(const CGameMode& mode, uint32_t id);
// The actor's speech balloon; nothing for a missing actor.
void SayOverActor(CGameActor* actor, const std::string& text, uint32_t colour = 0);

void ShowChatWindow();
// A line of the chat window (window manager message 1), and the same line through its second
// message (19).
void PrintChatLine(const std::string& line, uint32_t colour, int channel = 0, intptr_t extra = 0);
// The same for a text held elsewhere (a literal, a message text, a buffer), without a copy.
void PrintChatLine(const char* line, uint32_t colour, int channel = 0, intptr_t extra = 0);
void PrintChatLineTwice(const std::string& line, uint32_t colour, int channel, intptr_t extra);
// A line of the open chat room (message 5).
void PrintChatRoomLine(const std::string& line, uint32_t colour);
// The line goes to the auto-save log while the option is on.
void LogChatLine(CGameMode& mode, const std::string& line);
// The room settings the mode keeps after entering or making a room, as the room window takes
// them.
ChatRoomInfo KeptChatRoomInfo(const CGameMode& mode);
