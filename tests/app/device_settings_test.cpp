/*
 * Tests the reading of device and sound settings from the registry and the start of sound and 3D
 * device that follows from them. ReadRegistrySettings fills the globals and writes defaults where
 * the keys are missing; InitDevices then acts on those globals, so the tests call them in that
 * order. The 3D device, the message strings and the error display are replaced through the sound
 * seams, which are reset around each test. The case where audio cannot start runs in a process of
 * its own, because it needs a different environment.
 */
#include "app/device_settings.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <cstring>

#include "app/crash_dump.h"
#include "app/sound_seams.h"
#include "platform/registry/registry.h"
#include "platform/sound/sound_driver.h"
#include "platform/sound/sound_system.h"
#include "support/settings_folder.h"

extern char** environ;

namespace {

using platform::RegHive;

const std::string kClientKey = "Software\\Dunmere Soft\\Velmoran";

// Gives each test an empty settings folder and the same starting globals, since those would
// otherwise carry over from the test before.
class DeviceSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        ResetSoundSeams();
        // The hook holds a pointer to this fixture, so TearDown must reset the seams before the
        // fixture goes away.
        GetSoundSeams().errorMsg = [this](const std::string& text) { m_errors.push_back(text); };
        g_isVoodoo = 0;
        g_showTipsAtStartup = 1;
        g_trilinearFilter = 0;
        g_deviceName.clear();
        std::memset(g_deviceGuid, 0, sizeof g_deviceGuid);
        std::memset(g_driverGuid, 0, sizeof g_driverGuid);
        g_soundMode = g_speakerType = g_sampleRateType = g_sampleBitsType = 0;
        g_sampleCountType = 2;
        g_providerName.clear();
        g_isSoundReady = 0;
    }
    void TearDown() override {
        SoundShutdown();
        g_isSoundReady = 0;
        ResetSoundSeams();
    }
    // Both keys are needed: if either is missing, reading takes the path that writes the defaults.
    void MakeKeys() {
        ASSERT_TRUE(platform::RegCreateKey(RegHive::LocalMachine, g_setupKeyPath));
        ASSERT_TRUE(platform::RegCreateKey(RegHive::LocalMachine, kClientKey));
    }
    void Set(const char* name, uint32_t v) {
        ASSERT_TRUE(platform::RegSetDword(RegHive::LocalMachine, kClientKey, name, v));
    }

    SettingsFolder m_folder;
    std::vector<std::string> m_errors;
};

TEST_F(DeviceSettingsTest, MissingSettingsGetTheirDefaultsWrittenAndStartUpGoesOn) {
    // Both start away from their defaults, 0 instead of 2 and 1 instead of 0, so the checks below
    // show that the defaults were really applied.
    g_sampleCountType = 0;
    g_trilinearFilter = 1;
    EXPECT_EQ(ReadRegistrySettings(), 1);
    EXPECT_TRUE(platform::RegKeyExists(RegHive::LocalMachine, g_setupKeyPath));
    EXPECT_TRUE(platform::RegKeyExists(RegHive::LocalMachine, kClientKey));
    EXPECT_EQ(g_soundMode, 0);
    EXPECT_EQ(g_isSoundReady, 0);
    EXPECT_EQ(g_sampleCountType, 2);
    EXPECT_EQ(g_trilinearFilter, 0);
    EXPECT_EQ(g_showTipsAtStartup, 1);

    platform::RegReload(); // they are in the file
    // Starts at a value that is never stored, so a query that leaves it alone cannot pass for a 2.
    uint32_t v = 99;
    EXPECT_TRUE(platform::RegQueryDword(RegHive::LocalMachine, kClientKey, "NUMSAMPLETYPE", v));
    EXPECT_EQ(v, 2u);
    std::vector<uint8_t> guid;
    EXPECT_TRUE(
        platform::RegQueryBinary(RegHive::LocalMachine, kClientKey, "GUIDDEVICE", guid, 16));
    EXPECT_EQ(guid, std::vector<uint8_t>(16, 0));
    // Eight numbers, two GUIDs and two strings make the twelve values.
    EXPECT_EQ(platform::RegListValues(RegHive::LocalMachine, kClientKey).size(), 12u);
}

TEST_F(DeviceSettingsTest, AMissingClientKeyCountsAsMissingButKeepsValuesThatExist) {
    ASSERT_TRUE(platform::RegCreateKey(RegHive::LocalMachine, g_setupKeyPath));
    EXPECT_EQ(ReadRegistrySettings(), 1);
    EXPECT_TRUE(platform::RegKeyExists(RegHive::LocalMachine, kClientKey));

    // The setup key went missing, but the user's sound choice is still there.
    ASSERT_TRUE(platform::RegDeleteKey(RegHive::LocalMachine, g_setupKeyPath));
    // Filling in defaults must not overwrite this value: mode 2 survives although the setup key is
    // gone, and g_isSoundReady takes the same value.
    Set("SOUNDMODE", 2);
    EXPECT_EQ(ReadRegistrySettings(), 1);
    EXPECT_EQ(g_soundMode, 2);
    EXPECT_EQ(g_isSoundReady, 2);
}

// The rows build on each other, as a stored value stays in the registry for the later ones. The
// checks after the loop rely on that: SOUNDMODE 1 gives g_isSoundReady 1, and ISVOODOO 1 is what
// reaches the model flag.
TEST_F(DeviceSettingsTest, ValuesAreReadByTheirRules) {
    MakeKeys();
    struct Case {
        const char* name;
        uint32_t stored;
        int* global;
        int expected;
    } cases[] = {
        {"SHOWTIPSATSTARTUP", 5, &g_showTipsAtStartup, 1},
        {"SHOWTIPSATSTARTUP", 0, &g_showTipsAtStartup, 0},
        {"ISVOODOO", 1, &g_isVoodoo, 1},
        {"TRILINEARFILTER", 1, &g_trilinearFilter, 1},
        {"SOUNDMODE", 1, &g_soundMode, 1},
        {"SPEAKERTYPE", 3, &g_speakerType, 3},
        {"DIGITALRATETYPE", 1, &g_sampleRateType, 1},
        {"DIGITALBITSTYPE", 1, &g_sampleBitsType, 1},
        {"NUMSAMPLETYPE", 0, &g_sampleCountType, 0},
    };
    // The tips value is brought down to 0 or 1, so a stored 5 reads as 1, while SPEAKERTYPE keeps
    // its 3. A stored NUMSAMPLETYPE of 0 is a real choice and stays 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(c.name, c.stored);
        EXPECT_EQ(ReadRegistrySettings(), 1);
        EXPECT_EQ(*c.global, c.expected);
    }
    EXPECT_EQ(g_isSoundReady, 1);

    int voodoo = -1;
    GetSoundSeams().setModelVoodooFlag = [&](int v) { voodoo = v; };
    ASSERT_TRUE(platform::RegSetString(RegHive::LocalMachine, kClientKey, "DEVICENAME", "gl"));
    // Bytes 1 to 16 differ from the cleared GUID and from each other, so a partial or shifted copy
    // would be noticed.
    std::vector<uint8_t> guid(16);
    for (int i = 0; i < 16; ++i)
        guid[i] = static_cast<uint8_t>(i + 1);
    ASSERT_TRUE(RegSetBinary(RegHive::LocalMachine, kClientKey, "GUIDDRIVER", guid));
    ASSERT_TRUE(platform::RegSetString(RegHive::LocalMachine, kClientKey, "PROVIDERNAME", "p"));
    EXPECT_EQ(ReadRegistrySettings(), 1);
    EXPECT_EQ(voodoo, 1);
    EXPECT_EQ(g_deviceName, "gl");
    EXPECT_EQ(std::memcmp(g_driverGuid, guid.data(), 16), 0);
    EXPECT_EQ(g_providerName, "p");

    // Missing values: most keep what they had, two fall back to fixed values.
    for (const char* name : {"NUMSAMPLETYPE", "TRILINEARFILTER", "SOUNDMODE", "DEVICENAME"}) {
        // Before this the globals hold 0, 1, 1 and "gl". Afterwards NUMSAMPLETYPE becomes 2 and
        // TRILINEARFILTER 0, while the sound mode and the device name stay as they were.
        ASSERT_TRUE(platform::RegDeleteValue(RegHive::LocalMachine, kClientKey, name));
    }
    // A name too long for its 40-byte buffer does not fit and counts as missing.
    ASSERT_TRUE(platform::RegSetString(RegHive::LocalMachine, kClientKey, "DEVICENAME",
                                       std::string(40, 'x')));
    EXPECT_EQ(ReadRegistrySettings(), 1);
    EXPECT_EQ(g_sampleCountType, 2) << "missing NUMSAMPLETYPE means 16 voices";
    EXPECT_EQ(g_trilinearFilter, 0);
    EXPECT_EQ(g_soundMode, 1);
    EXPECT_EQ(g_deviceName, "gl");
}

// With no settings stored the mode is 0, so the device starts without sound: no voices are made
// and no error is shown.
TEST_F(DeviceSettingsTest, SoundModeZeroSkipsTheSoundSystem) {
    ASSERT_EQ(ReadRegistrySettings(), 1);
    int flags = -1;
    GetSoundSeams().init3dDevice = [&](const uint8_t*, const uint8_t*, const DisplayOptions&,
                                       int f) {
        flags = f;
        return S_OK;
    };
    EXPECT_EQ(InitDevices(), 1);
    EXPECT_EQ(flags, 6);
    EXPECT_EQ(g_isSoundReady, 0);
    EXPECT_EQ(GetSoundState().voices2D, 0);
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(DeviceSettingsTest, InitDevicesStartsSoundAndTheDevice) {
    MakeKeys();
    Set("SOUNDMODE", 2);
    Set("NUMSAMPLETYPE", 1);
    ASSERT_EQ(ReadRegistrySettings(), 1);
    // Loopback output lets the real sound system start on a machine without a sound card. It has
    // to be chosen before InitDevices.
    platform::sound::SetOutput(platform::sound::Output::Loopback);
    const uint8_t* driverGuid = nullptr;
    DisplayOptions seen;
    int flags = -1;
    GetSoundSeams().displayOptions = [] { return DisplayOptions{800, 600, 32, true}; };
    GetSoundSeams().init3dDevice = [&](const uint8_t* driver, const uint8_t*,
                                       const DisplayOptions& mode, int f) {
        driverGuid = driver;
        seen = mode;
        flags = f;
        return S_OK;
    };
    EXPECT_EQ(InitDevices(), 1);
    // Compares the pointers, not the bytes: the device is handed the global array itself.
    EXPECT_EQ(driverGuid, g_driverGuid);
    EXPECT_EQ(seen.width, 800);
    EXPECT_EQ(flags, 7);
    EXPECT_EQ(g_providerName, platform::sound::kPositionalProviderName);
    // NUMSAMPLETYPE 1 stands for 32 voices, where the default 2 stands for 16.
    EXPECT_EQ(GetSoundState().voices3D, 32);
    EXPECT_EQ(g_isSoundReady, 2);
}

TEST_F(DeviceSettingsTest, TheCrashReportTakesItsTextOnceTheMessageStringsAreThere) {
    // At the handler's installation the table is not loaded yet.
    RefreshCrashReportText();
    ASSERT_EQ(CrashReportText(), "NO MSG : 1942");
    // The strings become available only now, as in a real start. The result of InitDevices is not
    // checked, because no 3D device is provided here and the text must be refreshed regardless.
    GetSoundSeams().getMsgStr = [](int id) { return "loaded text " + std::to_string(id); };
    ASSERT_EQ(ReadRegistrySettings(), 1);
    InitDevices();
    EXPECT_EQ(CrashReportText(), "loaded text 1942");
}

// The sound mode is 0, so the one message can come only from the device.
TEST_F(DeviceSettingsTest, AFailingDeviceShowsItsMessage) {
    ASSERT_EQ(ReadRegistrySettings(), 1);
    EXPECT_EQ(InitDevices(), 0); // the least body has no 3D device to start
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_EQ(m_errors[0], "Cannot init d3d OR dnf file has problem.");
}

// Runs in a child process whose OpenAL has no output back end at all.
TEST_F(DeviceSettingsTest, SoundThatCannotStartFailsCleanlyChild) {
    // The parent test sets this variable. In an ordinary run the test skips itself, since audio
    // might well start there.
    if (!std::getenv("GC_SOUND_FAILURE_CHILD"))
        GTEST_SKIP() << "runs as a child only";
    MakeKeys();
    Set("SOUNDMODE", 1);
    ASSERT_EQ(ReadRegistrySettings(), 1);
    ASSERT_EQ(g_isSoundReady, 1);
    platform::sound::SetOutput(platform::sound::Output::System);
    // Records whether the device start was reached: a sound failure must end InitDevices before
    // it.
    bool deviceStarted = false;
    GetSoundSeams().init3dDevice = [&](const uint8_t*, const uint8_t*, const DisplayOptions&, int) {
        deviceStarted = true;
        return S_OK;
    };
    EXPECT_EQ(InitDevices(), 0);
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_EQ(m_errors[0], "Audio System Init Failed");
    EXPECT_EQ(g_isSoundReady, 0);
    EXPECT_FALSE(deviceStarted);
    // Sound calls made after the failure must do nothing and return, with playback reporting
    // false.
    SetSampleVolume(50);
    EXPECT_FALSE(PlaySample2D(nullptr, 0, 0, 0, 250, 40, 1));
}

TEST_F(DeviceSettingsTest, SoundThatCannotStartFailsCleanly) {
    if (std::getenv("GC_SOUND_FAILURE_CHILD"))
        GTEST_SKIP();
    // The spawned process is this same test program. The link still leads to it in the child,
    // which has the parent's image until the new one is loaded.
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=DeviceSettingsTest.SoundThatCannotStartFailsCleanlyChild";
    char* argv[] = {self.data(), filter.data(), nullptr};
    // OpenAL Soft takes its list of back ends from the environment, and an unknown name leaves it
    // with none. The settings folder is passed on so that the child uses this test's folder.
    std::vector<std::string> env = {"GC_SOUND_FAILURE_CHILD=1", "ALSOFT_DRIVERS=no-such-driver",
                                    "GC_CONFIG_DIR=" + m_folder.Path()};
    for (char** e = environ; *e; ++e) {
        // strncmp returns non-zero for a different name, so the inherited entries for these two
        // are dropped and cannot compete with the ones set above.
        if (std::strncmp(*e, "ALSOFT_DRIVERS=", 15) && std::strncmp(*e, "GC_CONFIG_DIR=", 14)) {
            env.push_back(*e);
        }
    }
    std::vector<char*> envp;
    // The pointers are collected after the list is complete, because adding to it could move the
    // strings.
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Hides the child's normal output; its error stream is left open.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child killed by a signal has no exit status, so this must hold before the status is read.
    ASSERT_TRUE(WIFEXITED(status));
    // A skipped test also exits with 0, so the variable set here and the one the child test looks
    // for must keep the same name, or this would pass without testing anything.
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's checks failed";
}

} // namespace
