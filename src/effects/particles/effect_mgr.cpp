#include "effects/particles/effect_mgr.h"

#include <new>

CEffectMgr* CEffectMgr::s_instance = nullptr;

CEffectMgr::CEffectMgr() : m_ready(true) {}

bool CEffectMgr::CreateInstance() {
    if (s_instance)
        return false;
    s_instance = new (std::nothrow) CEffectMgr();
    if (s_instance && !s_instance->m_ready) {
        delete s_instance;
        s_instance = nullptr;
    }
    return s_instance != nullptr;
}

CEffectMgr* CEffectMgr::GetInstance() {
    return s_instance;
}

void CEffectMgr::DeleteInstance() {
    delete s_instance;
    s_instance = nullptr;
}
