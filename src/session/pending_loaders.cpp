#include "session/game_session.h"

// Loaders whose tables come with later work. Each is called in its place of the data load and
// leaves its table empty.

bool CGameSession::LoadMapObjLightTable() {
    return false;
}
bool CGameSession::LoadMapBgmTable() {
    return false;
}
bool CGameSession::LoadIndoorMapTable() {
    return false;
}
bool CGameSession::LoadViewPointTable() {
    return false;
}
void CGameSession::LoadXmlTables() {}
bool CGameSession::LoadMapNameTable() {
    return false;
}
bool CGameSession::LoadFogParameterTable() {
    return false;
}
void CGameSession::BuildSlashCommandTable() {}
void CGameSession::BuildEmotionCommandTable() {}
bool CGameSession::LoadMapPosTable() {
    return false;
}
bool CGameSession::LoadMapInfoTable() {
    return false;
}
void CGameSession::BuildPetEmotionTable() {}
void CGameSession::LoadProhibitionLog() {}
