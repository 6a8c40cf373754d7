#include "session/town_info_mgr.h"

#include <new>

CTownInfoMgr* CTownInfoMgr::s_instance = nullptr;

CTownInfoMgr::CTownInfoMgr() : m_ready(true) {}

bool CTownInfoMgr::CreateInstance() {
    if (s_instance)
        return false;
    s_instance = new (std::nothrow) CTownInfoMgr();
    if (s_instance && !s_instance->m_ready) {
        delete s_instance;
        s_instance = nullptr;
    }
    return s_instance != nullptr;
}

CTownInfoMgr* CTownInfoMgr::GetInstance() {
    return s_instance;
}

void CTownInfoMgr::DeleteInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// The script host is not wired to the session yet, so no town information can be read.
bool CTownInfoMgr::LoadTownInfo() {
    return false;
}
