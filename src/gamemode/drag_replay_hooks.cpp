// The user-interface records whose playback comes with the replay hooks; until then a replay
// shows these records' effects only through the packets around them.

#include "gamemode/drag_record.h"
#include "gamemode/game_mode.h"

void PlayWindowMessageRecord(const PacketIn&) {}
void PlayWindowTextsRecord(const PacketIn&) {}
void PlayShopTitleRecord(const PacketIn&) {}
void PlayNavigationRecord(const PacketIn&) {}

void CGameMode::PlayModeMessageRecord(const PacketIn&) {}
void CGameMode::PlayWhisperRecord(const PacketIn&) {}
