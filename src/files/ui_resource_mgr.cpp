#include "files/ui_resource_mgr.h"

#include <new>

CUIResourceMgr* CUIResourceMgr::s_instance = nullptr;

CUIResourceMgr::CUIResourceMgr() : m_ready(true) {}

bool CUIResourceMgr::CreateInstance() {
    if (s_instance)
        return false;
    s_instance = new (std::nothrow) CUIResourceMgr();
    if (s_instance && !s_instance->m_ready) {
        delete s_instance;
        s_instance = nullptr;
    }
    return s_instance != nullptr;
}

CUIResourceMgr* CUIResourceMgr::GetInstance() {
    return s_instance;
}

void CUIResourceMgr::DeleteInstance() {
    delete s_instance;
    s_instance = nullptr;
}
