#pragma once
// Display-device and sound settings kept under the setup key and the client's key of the
// machine-wide settings. There is no setup program: missing settings get their defaults
// written, and start-up goes on with them.

#include <cstdint>
#include <string>

extern const char* const g_setupKeyPath; // "Software\Dunmere Soft\RefitSetup"

extern int g_isVoodoo;
extern int g_showTipsAtStartup;
extern int g_trilinearFilter;
extern std::string g_deviceName; // at most 39 bytes
extern uint8_t g_deviceGuid[16];
extern uint8_t g_driverGuid[16];
extern int g_soundMode;
extern int g_speakerType;
extern int g_sampleRateType;
extern int g_sampleBitsType;
extern int g_sampleCountType;
extern std::string g_providerName; // at most 1023 bytes

// 1 when both keys exist and the values were read. Missing keys are made first, with every
// value at its default, so this fails only when the settings cannot be kept even in memory.
int ReadRegistrySettings();

// Creates the two keys and writes every value at its default. False when a write failed (the
// settings still hold in memory for this run).
bool WriteDefaultRegistrySettings();

// 1 when the sound system (when switched on) and the 3D device started, 0 otherwise (after
// the error box).
int InitDevices();
