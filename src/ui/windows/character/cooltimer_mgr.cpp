/*
 * Makes, hands out and deletes the one manager held in s_instance; GetInstance gives null until
 * CreateInstance succeeds and again after DeleteInstance, which leaves CreateInstance free to make
 * another.
 */
#include "ui/windows/character/cooltimer_mgr.h"

#include <new>

CCooltimerMgr* CCooltimerMgr::s_instance = nullptr;

CCooltimerMgr::CCooltimerMgr() : m_ready(true) {}

bool CCooltimerMgr::CreateInstance() {
    if (s_instance)
        return false;
    s_instance = new (std::nothrow) CCooltimerMgr();
    if (s_instance && !s_instance->m_ready) {
        delete s_instance;
        s_instance = nullptr;
    }
    return s_instance != nullptr;
}

CCooltimerMgr* CCooltimerMgr::GetInstance() {
    return s_instance;
}

void CCooltimerMgr::DeleteInstance() {
    delete s_instance;
    s_instance = nullptr;
}
