#include "login/login_settings.h"

#include <iterator>
#include <vector>

#include "actors/own_status_visuals.h"
#include "app/client_info.h"
#include "net/protocol_settings.h"
#include "platform/registry/registry.h"
#include "session/game_session.h"

namespace {

using platform::RegHive;

void ReadText(const std::string& key, const char* name, std::string& value) {
    std::string text;
    if (platform::RegQueryString(RegHive::LocalMachine, key, name, text, 1024))
        value = text;
}

void ReadDword(const std::string& key, const char* name, uint32_t& value) {
    uint32_t v = 0;
    if (platform::RegQueryDword(RegHive::LocalMachine, key, name, v))
        value = v;
}

void ReadWord(const std::string& key, const char* name, uint16_t& value) {
    uint32_t v = value;
    ReadDword(key, name, v);
    value = uint16_t(v);
}

template <size_t N>
void ReadBytes(const std::string& key, const char* name, std::array<uint8_t, N>& value) {
    std::vector<uint8_t> bytes;
    if (platform::RegQueryBinary(RegHive::LocalMachine, key, name, bytes, N) && bytes.size() == N)
        std::copy(bytes.begin(), bytes.end(), value.begin());
}

} // namespace

LoginServiceSettings& GetLoginServiceSettings() {
    static LoginServiceSettings settings;
    return settings;
}

void LoadLoginSettings() {
    const std::string service = g_regKeyPath + "\\Service";
    LoginServiceSettings& s = GetLoginServiceSettings();
    ReadText(service, "RegistrationPage1", s.registrationPage1);
    ReadText(service, "RegistrationPage3", s.registrationPage3);
    ReadText(service, "PasswordChangePage", s.passwordChangePage);
    for (size_t i = 0; i < s.serverNames.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        ReadText(service, ("ServerName" + n).c_str(), s.serverNames[i].name);
        ReadText(service, ("ServerMerged" + n).c_str(), s.serverNames[i].merged);
    }
    ReadDword(service, "DebugAccountId", s.debugAccountId);
    for (size_t i = 0; i < std::size(s.privilegedAccountIds); ++i)
        ReadDword(service, ("PrivilegedAccountId" + std::to_string(i + 1)).c_str(),
                  s.privilegedAccountIds[i]);
    SetPrivilegedAccountIds(s.privilegedAccountIds);

    const std::string protocol = g_regKeyPath + "\\Protocol";
    ZoneKeyStreamSettings& zone = GetZoneKeyStreamSettings();
    ReadDword(protocol, "ZoneKeyState", zone.initialState);
    ReadDword(protocol, "ZoneKeyMultiplier", zone.multiplier);
    ReadDword(protocol, "ZoneKeyAddend", zone.addend);
    FixedBlockCipherSettings& block = GetFixedBlockCipherSettings();
    ReadBytes(protocol, "BlockCipherKey", block.key);
    ReadBytes(protocol, "BlockCipherChain", block.chain);
    FixedValueCipherSettings& value = GetFixedValueCipherSettings();
    ReadDword(protocol, "ValueCipherSeedMultiplier", value.seedMultiplier);
    ReadWord(protocol, "ValueCipherSeedConstant1", value.seedConstant1);
    ReadWord(protocol, "ValueCipherSeedConstant2", value.seedConstant2);
    ReadBytes(protocol, "ValueCipherKey", value.key);
    SecondPasswordRandomSettings& keypad = GetSecondPasswordRandomSettings();
    ReadDword(protocol, "SecondPwdMultiplier", keypad.multiplier);
    ReadDword(protocol, "SecondPwdIncrement", keypad.increment);
    std::vector<uint8_t> replies;
    if (platform::RegQueryBinary(RegHive::LocalMachine, protocol, "FixedReplies", replies, 4096))
        GetFixedReplySettings().SetFromBytes(replies);

    ReadBytes(service, "Status152Name", GetOwnStatusVisualSettings().status152Name);
}
