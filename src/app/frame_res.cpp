/*
 * Loads a resource by name for callers that ask at every frame, and keeps the names that exist but
 * failed to load in a locked set, which is checked before the resource manager.
 */
#include "app/frame_res.h"

#include <mutex>
#include <set>
#include <string>

#include "files/res_mgr.h"

namespace {
std::mutex g_unreadableLock;
std::set<std::string> g_unreadable;
} // namespace

CRes* GetFrameRes(const char* name) {
    if (!name)
        return nullptr;
    {
        std::lock_guard<std::mutex> hold(g_unreadableLock);
        if (g_unreadable.count(name))
            return nullptr;
    }
    CResMgr& mgr = GetResMgr();
    if (!mgr.Exists(name))
        return nullptr;
    CRes* res = mgr.GetRes(name);
    if (!res) {
        std::lock_guard<std::mutex> hold(g_unreadableLock);
        g_unreadable.insert(name);
    }
    return res;
}
