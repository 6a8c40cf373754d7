#pragma once

// Start-up singleton that owns the packet-id key stream (g_packetKeyStream).
class CReassemblyPacketMgr {
public:
    static bool CreateInstance();
    static void DestroyInstance();
    static CReassemblyPacketMgr* GetInstance();

    bool m_hasKeyStream = false;
};
