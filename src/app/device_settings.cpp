/*
 * Carries the display and sound settings from the machine-wide registry keys into globals, and
 * starts the sound system and the 3D device from them. ReadRegistrySettings has to run before
 * InitDevices, which uses the globals as they stand. Missing keys are filled with defaults on the
 * way, and values already stored are kept. A sound failure ends InitDevices before the 3D device
 * is tried.
 */
#include "app/device_settings.h"

#include <cstring>
#include <vector>

#include "app/crash_dump.h"
#include "app/sound_seams.h"
#include "platform/registry/registry.h"
#include "platform/sound/sound_system.h"

const char* const g_setupKeyPath = "Software\\Dunmere Soft\\RefitSetup";

int g_isVoodoo = 0;
int g_showTipsAtStartup = 1;
int g_trilinearFilter = 0;
std::string g_deviceName;
uint8_t g_deviceGuid[16] = {};
uint8_t g_driverGuid[16] = {};
int g_soundMode = 0;
int g_speakerType = 0;
int g_sampleRateType = 0;
int g_sampleBitsType = 0;
int g_sampleCountType = 2;
std::string g_providerName;

namespace {

using platform::RegHive;

constexpr size_t kDeviceNameBytes = 40;
constexpr size_t kProviderNameBytes = 1024;

// A missing value, or one of another type or size, leaves the variable as it is.
void ReadDword(const std::string& key, const char* name, int& value) {
    // A local takes the result, so the caller's variable changes only on success.
    uint32_t v = 0;
    if (platform::RegQueryDword(RegHive::LocalMachine, key, name, v))
        value = static_cast<int>(v);
}

void ReadString(const std::string& key, const char* name, std::string& value, size_t bytes) {
    platform::RegQueryString(RegHive::LocalMachine, key, name, value, bytes);
}

void ReadGuid(const std::string& key, const char* name, uint8_t (&guid)[16]) {
    std::vector<uint8_t> bytes;
    if (platform::RegQueryBinary(RegHive::LocalMachine, key, name, bytes, sizeof guid)) {
        std::memcpy(guid, bytes.data(), bytes.size());
    }
}

} // namespace

bool WriteDefaultRegistrySettings() {
    const std::string key = GetSoundSeams().clientRegKeyPath();
    platform::RegBatch batch; // one write of the file for all of them
    bool ok = platform::RegCreateKey(RegHive::LocalMachine, g_setupKeyPath);
    // The call stands before `&& ok` so that it is made even after an earlier failure; `ok` only
    // gathers the results. The same order is used for the values below.
    ok = platform::RegCreateKey(RegHive::LocalMachine, key) && ok;
    platform::RegValue zero, one, two, empty, zeroGuid;
    one.dword = 1;
    two.dword = 2;
    empty.type = platform::RegType::String;
    zeroGuid.type = platform::RegType::Binary;
    zeroGuid.bytes.assign(16, 0);
    struct Default {
        const char* name;
        const platform::RegValue& value;
    } const defaults[] = {
        {"ISVOODOO", zero},        {"SHOWTIPSATSTARTUP", one}, {"TRILINEARFILTER", zero},
        {"DEVICENAME", empty},     {"GUIDDEVICE", zeroGuid},   {"GUIDDRIVER", zeroGuid},
        {"SOUNDMODE", zero},       {"SPEAKERTYPE", zero},      {"DIGITALRATETYPE", zero},
        {"DIGITALBITSTYPE", zero}, {"NUMSAMPLETYPE", two},     {"PROVIDERNAME", empty},
    };
    // Values already there (the keys may have been made by other settings) are kept.
    for (const Default& d : defaults) {
        platform::RegValue existing;
        if (platform::RegQueryValue(RegHive::LocalMachine, key, d.name, existing))
            continue;
        ok = platform::RegSetValue(RegHive::LocalMachine, key, d.name, d.value) && ok;
    }
    // Commit comes first in the condition, so whatever was set is still written when one of the
    // steps failed.
    return batch.Commit() && ok;
}

int ReadRegistrySettings() {
    const std::string key = GetSoundSeams().clientRegKeyPath();
    if (!platform::RegKeyExists(RegHive::LocalMachine, g_setupKeyPath) ||
        !platform::RegKeyExists(RegHive::LocalMachine, key)) {
        WriteDefaultRegistrySettings();
        // The keys are looked up again instead of using the write's result: settings that could
        // not be saved but hold in memory are enough to go on with.
        if (!platform::RegKeyExists(RegHive::LocalMachine, g_setupKeyPath) ||
            !platform::RegKeyExists(RegHive::LocalMachine, key)) {
            return 0;
        }
    }

    ReadDword(key, "ISVOODOO", g_isVoodoo);
    ReadDword(key, "SHOWTIPSATSTARTUP", g_showTipsAtStartup);
    // Any non-zero value is brought to 1.
    if (g_showTipsAtStartup != 0)
        g_showTipsAtStartup = 1;
    // Reset before the read, so a missing value gives 0 even on a second call. The settings
    // without such a reset keep what they held.
    g_trilinearFilter = 0;
    ReadDword(key, "TRILINEARFILTER", g_trilinearFilter);
    ReadString(key, "DEVICENAME", g_deviceName, kDeviceNameBytes);
    ReadGuid(key, "GUIDDEVICE", g_deviceGuid);
    ReadGuid(key, "GUIDDRIVER", g_driverGuid);
    GetSoundSeams().setModelVoodooFlag(g_isVoodoo);

    ReadDword(key, "SOUNDMODE", g_soundMode);
    ReadDword(key, "SPEAKERTYPE", g_speakerType);
    ReadDword(key, "DIGITALRATETYPE", g_sampleRateType);
    ReadDword(key, "DIGITALBITSTYPE", g_sampleBitsType);
    // As for the filter above, a missing value means 2, whatever an earlier read left.
    g_sampleCountType = 2;
    ReadDword(key, "NUMSAMPLETYPE", g_sampleCountType);
    ReadString(key, "PROVIDERNAME", g_providerName, kProviderNameBytes);

    // Sound counts as ready from the stored mode alone until InitDevices tries it and sets this to
    // 0 on failure.
    g_isSoundReady = g_soundMode;
    return 1;
}

int InitDevices() {
    SoundSeams& seams = GetSoundSeams();
    // The message strings are loaded by now; the crash report was set up before them.
    RefreshCrashReportText();
    // With sound switched off this whole step is skipped and only the 3D device decides the
    // result.
    if (g_soundMode != 0) {
        SoundStartupSettings settings;
        settings.soundMode = g_soundMode;
        settings.sampleCountType = g_sampleCountType;
        settings.sampleRateType = g_sampleRateType;
        settings.sampleBitsType = g_sampleBitsType;
        settings.providerName = g_providerName;
        settings.speakerType = g_speakerType;
        if (!SoundStartup(settings)) {
            seams.errorMsg("Audio System Init Failed");
            g_isSoundReady = 0;
            return 0;
        }
        // SoundStartup may change the provider and speaker type in `settings`, so both are taken
        // back. The name is cut to 1023 bytes, the limit of the global.
        g_providerName = settings.providerName.substr(0, kProviderNameBytes - 1);
        g_speakerType = settings.speakerType;
    }
    DisplayOptions mode = seams.displayOptions();
    HRESULT hr = seams.init3dDevice(g_driverGuid, g_deviceGuid, mode, mode.fullScreen ? 7 : 6);
    // A negative HRESULT is a failure; zero and positive values are successes.
    if (hr < 0) {
        seams.errorMsg("Cannot init d3d OR dnf file has problem.");
        return 0;
    }
    return 1;
}
