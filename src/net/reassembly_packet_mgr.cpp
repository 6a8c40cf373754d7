/*
 * Creates and destroys a single manager object together with the global packet key stream.
 * Creation refuses to run while a manager exists, leaving that one untouched, and succeeds only
 * with a stream that reports itself valid.
 */
#include "net/reassembly_packet_mgr.h"

#include "net/packet_key_stream.h"

#include <new>

namespace {
CReassemblyPacketMgr* g_reassemblyPacketMgr = nullptr;
}

bool CReassemblyPacketMgr::CreateInstance() {
    if (g_reassemblyPacketMgr != nullptr) {
        return false;
    }
    g_reassemblyPacketMgr = new (std::nothrow) CReassemblyPacketMgr;
    if (g_reassemblyPacketMgr == nullptr) {
        return false;
    }
    g_packetKeyStream = CreatePacketKeyStream();
    if (g_packetKeyStream != nullptr && g_packetKeyStream->m_valid) {
        g_reassemblyPacketMgr->m_hasKeyStream = true;
        return true;
    }
    // Rolls back the manager and also a stream that was made but is not valid, so a later call can
    // start again.
    DestroyInstance();
    return false;
}

void CReassemblyPacketMgr::DestroyInstance() {
    DestroyPacketKeyStream(g_packetKeyStream);
    g_packetKeyStream = nullptr;
    delete g_reassemblyPacketMgr;
    g_reassemblyPacketMgr = nullptr;
}

CReassemblyPacketMgr* CReassemblyPacketMgr::GetInstance() {
    return g_reassemblyPacketMgr;
}
