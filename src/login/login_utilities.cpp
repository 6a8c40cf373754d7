#include "login/login_utilities.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/client_info.h"
#include "app/web_browser.h"
#include "common/client_locale.h"
#include "login/login_settings.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/net/adapter_address.h"
#include "platform/net/host_name.h"
#include "text/msg_string.h"

namespace {

constexpr char kNoAdapterText[] = "11-22-33-44-55-66";
constexpr char kNoAddressText[] = "111.111.111.111";
constexpr char kNoAdapterHex[] = "111111111111";
constexpr int kHostNameMax = 100;

LoginNetSeams DefaultSeams() {
    return LoginNetSeams{NetGetAdapterAddress, NetLocalHostName, NetResolveHostV4};
}

std::string AdapterText(const char* format, const char* fallback) {
    uint8_t a[6] = {};
    if (!GetLoginNetSeams().adapterAddress(a))
        return fallback;
    char text[32] = {};
    std::snprintf(text, sizeof text, format, a[0], a[1], a[2], a[3], a[4], a[5]);
    return text;
}

// The client type by service type, for one server type: pairs of (service, type) and the type
// of every other service.
struct ClientTypeRow {
    int service;
    int type;
};
struct ClientTypeTable {
    int serverType; // -1: every other server type
    const ClientTypeRow* rows;
    size_t count;
    int otherwise;
};
constexpr ClientTypeRow kTestServer[] = {{1, 14},  {2, 9},   {3, 4},   {4, 5},   {5, 10},  {6, 13},
                                         {7, 18},  {8, 16},  {9, 17},  {10, 20}, {11, 21}, {12, 22},
                                         {13, 23}, {14, 25}, {15, 33}, {19, 35}};
constexpr ClientTypeRow kServerType5[] = {{2, 28}, {5, 29}, {6, 34}, {7, 27}, {15, 32}};
constexpr ClientTypeRow kOtherServers[] = {
    {1, 1},   {2, 3},   {3, 4},   {4, 5},   {5, 7},   {6, 12},  {7, 15},  {8, 16},  {9, 17},
    {10, 20}, {11, 21}, {12, 22}, {13, 23}, {14, 25}, {15, 26}, {17, 30}, {18, 31}, {19, 35}};
constexpr ClientTypeTable kClientTypes[] = {
    {1, kTestServer, std::size(kTestServer), 2},
    {5, kServerType5, std::size(kServerType5), 0},
    {-1, kOtherServers, std::size(kOtherServers), 0},
};

} // namespace

LoginNetSeams& GetLoginNetSeams() {
    static LoginNetSeams seams = DefaultSeams();
    return seams;
}

void ResetLoginNetSeams() {
    GetLoginNetSeams() = DefaultSeams();
}

std::string GetMacAddressText() {
    return AdapterText("%02X-%02X-%02X-%02X-%02X-%02X", kNoAdapterText);
}

std::string GetAdapterHexText() {
    return AdapterText("%02x%02x%02x%02x%02x%02x\n", kNoAdapterHex);
}

std::string GetLocalAddressText() {
    const LoginNetSeams& seams = GetLoginNetSeams();
    const std::string host = seams.localHostName(kHostNameMax);
    uint32_t address = 0;
    if (host.empty() || !seams.resolveHost(host.c_str(), &address))
        return kNoAddressText;
    return NetDottedTextOf(address);
}

void OpenRegistrationPage() {
    const LoginServiceSettings& settings = GetLoginServiceSettings();
    switch (g_serviceType) {
    case 1:
        OpenWebPage(settings.registrationPage1.c_str());
        break;
    case 3:
        OpenWebPage(settings.registrationPage3.c_str());
        break;
    case 2:
        break;
    default:
        OpenWebPage(GetMsgStr(528));
        break;
    }
}

const char* GetPingRatingText(uint16_t latency) {
    if (latency <= 1000)
        return GetMsgStr(825);
    if (latency <= 3000)
        return GetMsgStr(826);
    if (latency <= 6000)
        return GetMsgStr(827);
    if (latency <= 10000)
        return GetMsgStr(828);
    return GetMsgStr(829);
}

int GetClientType() {
    for (const ClientTypeTable& table : kClientTypes) {
        if (table.serverType != -1 && table.serverType != g_serverType)
            continue;
        for (size_t i = 0; i < table.count; ++i)
            if (table.rows[i].service == g_serviceType)
                return table.rows[i].type;
        return table.otherwise;
    }
    return 0;
}

void BuildPcRoomLogin(uint8_t (&out)[84], const char* accountName, const char* password) {
    PacketOut p(out, sizeof out);
    p.U16(0, PACKET_CA_LOGIN_PCROOM);
    p.U32(2, uint32_t(g_clientVersion));
    p.Text(6, accountName, 24);
    p.Text(30, password, 24);
    p.U8(54, uint32_t(GetClientType()));
    p.Text(55, GetLocalAddressText().c_str(), 16);
    p.Text(71, GetAdapterHexText().c_str(), 13);
    if (CVelConnection* connection = ConnectionInstance())
        connection->PostPacket(int(sizeof out), out);
}
