#pragma once
// The demo data: an archive of the files start-up and the login screens read, and the few files
// the client reads from its folder, all made here from plain colours, simple shapes and short
// texts.

#include <cstdint>
#include <string>

// The archive the demo data goes into, and the client-information file inside it.
inline constexpr char kDemoArchiveName[] = "data.dnf";
inline constexpr char kDemoClientInfoName[] = "data\\clientinfo.xml";

// The client-information file: one connection, to the account server on 127.0.0.1 at port.
std::string DemoClientInfo(uint16_t port);

// Writes the demo data into folder (made when missing); false with a reason when a file could
// not be written.
bool WriteDemoFolder(const std::string& folder, uint16_t port, std::string* error);

// The demo's own display size, which it starts at where the display has room (the program
// itself falls back to 640 x 480 where it has not).
inline constexpr int kDemoScreenWidth = 1024, kDemoScreenHeight = 768;
inline constexpr char kDemoOptionFile[] = "SaveData/OptionInfo.lua";

// The demo's option file with that size, written only when the folder has none, so that what
// the player chose and the client saved stays; false with a reason when it could not be written.
bool WriteDemoOptions(const std::string& folder, std::string* error);
