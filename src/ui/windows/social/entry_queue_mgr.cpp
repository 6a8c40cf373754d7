#include "ui/windows/social/entry_queue_mgr.h"

#include <new>

CEntryQueueMgr* CEntryQueueMgr::s_instance = nullptr;

CEntryQueueMgr::CEntryQueueMgr() : m_ready(true) {}

bool CEntryQueueMgr::CreateInstance() {
    if (s_instance)
        return false;
    // Only an allocation failure counts here.
    s_instance = new (std::nothrow) CEntryQueueMgr();
    return s_instance != nullptr;
}

CEntryQueueMgr* CEntryQueueMgr::GetInstance() {
    return s_instance;
}

void CEntryQueueMgr::DeleteInstance() {
    delete s_instance;
    s_instance = nullptr;
}
