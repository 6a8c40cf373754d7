#pragma once
// Service data that the login road leaves to configuration. Read at start-up from the settings
// file, below the client's key (g_regKeyPath) in the machine-wide hive:
//   "\Service": "RegistrationPage1", "RegistrationPage3", "PasswordChangePage" (web addresses,
//     empty by default), "ServerName1" to "ServerName4" with
//     "ServerMerged1" to "ServerMerged4" (the names of servers merged into a server; none by
//     default), "DebugAccountId" (a DWORD: the account that is told the server's names of the
//     disconnection reasons on service type 0; 0, none, by default), "PrivilegedAccountId1" to
//     "PrivilegedAccountId4" (DWORDs: the four staff accounts of service type 0, which see the
//     staff-only texts and logs; 0, none, by default);
//   "\Protocol": "ZoneKeyState", "ZoneKeyMultiplier", "ZoneKeyAddend" (DWORDs),
//     "BlockCipherKey", "BlockCipherChain" (24 binary bytes each), "ValueCipherSeedMultiplier",
//     "ValueCipherSeedConstant1", "ValueCipherSeedConstant2" (DWORDs), "ValueCipherKey" (32
//     binary bytes), "SecondPwdMultiplier", "SecondPwdIncrement" (DWORDs), "FixedReplies"
//     (binary, 4 bytes a pair: a received handshake id and its reply id, little-endian; none
//     by default).
// A value that is missing or has the wrong type or size keeps today's default.

#include <array>
#include <cstdint>
#include <string>

struct ServerNamePair {
    std::string name;
    std::string merged;
};

struct LoginServiceSettings {
    std::string registrationPage1;
    std::string registrationPage3;
    std::string passwordChangePage;
    std::array<ServerNamePair, 4> serverNames;
    uint32_t debugAccountId = 0; // 0: none
    uint32_t privilegedAccountIds[4] = {};
};

LoginServiceSettings& GetLoginServiceSettings();
// Reads the service and protocol values; called once at start-up.
void LoadLoginSettings();
