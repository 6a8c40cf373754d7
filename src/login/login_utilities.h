#pragma once
// Small services of the login road: the texts that name the player's machine, the service's
// web pages, the rating of a latency, and the PC-room login packet.

#include <cstdint>
#include <string>

// What these services ask of the network layer; tests put in their own.
struct LoginNetSeams {
    bool (*adapterAddress)(uint8_t address[6]);
    std::string (*localHostName)(int maxLength);
    bool (*resolveHost)(const char* name, uint32_t* address);
};
LoginNetSeams& GetLoginNetSeams();
void ResetLoginNetSeams();

// The first adapter's address as "%02X-%02X-..." ("11-22-33-44-55-66" without one).
std::string GetMacAddressText();
// The local host's first IPv4 address as dotted text ("111.111.111.111" when it does not
// resolve).
std::string GetLocalAddressText();
// The adapter address as twelve lower-case hex digits and a line break ("111111111111" when it
// cannot be read).
std::string GetAdapterHexText();
void OpenRegistrationPage();
const char* GetPingRatingText(uint16_t latency);
// The PC-room login packet (84 bytes) into out; no login state sends it.
void BuildPcRoomLogin(uint8_t (&out)[84], const char* accountName, const char* password);
// The client type byte of the login packets, by server and service type.
int GetClientType();
