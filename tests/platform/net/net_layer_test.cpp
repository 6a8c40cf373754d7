/*
 * Exercises the socket helpers on the local machine alone: dotted addresses, name lookup, the
 * adapter address, polling and connecting with a time limit. Tests that depend on the machine's
 * setup skip themselves when it lacks what they need.
 */
#include "platform/net/adapter_address.h"
#include "platform/net/host_name.h"
#include "platform/net/tcp_socket.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

TEST(NetLayer, ParsesAndFormatsDottedAddresses) {
    uint32_t address = 0;
    ASSERT_TRUE(NetParseDottedV4("127.0.0.1", &address));
    // Parsed addresses are in network byte order, the form that sockaddr_in takes, hence htonl on
    // the constant.
    EXPECT_EQ(address, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(NetDottedTextOf(address), "127.0.0.1");
    EXPECT_FALSE(NetParseDottedV4("127.0.0", &address));
    EXPECT_FALSE(NetParseDottedV4("300.1.1.1", &address));
    EXPECT_FALSE(NetParseDottedV4(nullptr, &address));
    EXPECT_EQ(NetHostToNetworkPort(0x1234), htons(0x1234));
}

TEST(NetLayer, ResolvesDottedAddressesAndRefusesNoName) {
    uint32_t address = 0;
    ASSERT_TRUE(NetResolveHostV4("127.0.0.1", &address));
    EXPECT_EQ(address, htonl(INADDR_LOOPBACK));
    EXPECT_FALSE(NetResolveHostV4("", &address));
    EXPECT_FALSE(NetResolveHostV4(nullptr, &address));
    // The argument caps the length of the name; a longer host name must come back cut.
    EXPECT_LE(NetLocalHostName(3).size(), 3u);
}

// True when the machine's host table gives "localhost" an IPv4 address; a bare root may have
// no table at all.
bool HostTableNamesLocalhostV4() {
    std::ifstream hosts("/etc/hosts");
    for (std::string line; std::getline(hosts, line);) {
        // Everything from a '#' on is a comment. Without one, find gives npos and substr keeps the
        // whole line.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string address, name;
        in_addr parsed{};
        // Blank lines and IPv6 entries such as "::1" fail here and are passed over.
        if (!(words >> address) || ::inet_pton(AF_INET, address.c_str(), &parsed) != 1)
            continue;
        // One address may have several names on its line.
        while (words >> name)
            if (name == "localhost")
                return true;
    }
    return false;
}

TEST(NetLayer, ResolvesLocalhostThroughTheHostTable) {
    if (!HostTableNamesLocalhostV4())
        GTEST_SKIP() << "/etc/hosts gives localhost no IPv4 address on this machine";
    uint32_t address = 0;
    EXPECT_TRUE(NetResolveHostV4("localhost", &address));
}

TEST(NetLayer, AdapterAddressIsNeverAllZero) {
    uint8_t address[6] = {};
    if (!NetGetAdapterAddress(address))
        GTEST_SKIP() << "no network adapter with a hardware address here";
    bool any = false;
    for (uint8_t b : address) {
        any = any || b != 0;
    }
    EXPECT_TRUE(any);
}

TEST(NetLayer, ReadinessOfAClosedHandleIsAnError) {
    // The result -1 stands for an error, apart from the 1 that means ready.
    EXPECT_EQ(NetPollWritable(kNoSocket), -1);
    EXPECT_EQ(NetPollReadable(kNoSocket), -1);
}

TEST(NetLayer, ConnectWithATimeOutReportsSuccessAndRefusal) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    // The port was left at 0, so the system picks a free one and getsockname reads it back.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &size), 0);
    // The system completes connections for a listening socket by itself, so the test never has to
    // accept.
    ASSERT_EQ(::listen(listener, 4), 0);
    NetAddressV4 peer{addr.sin_addr.s_addr, addr.sin_port};

    int client = NetCreateTcpSocket();
    ASSERT_TRUE(NetSetNonBlocking(client));
    // A non-blocking connect may still be under way on return, so anything but an error is
    // accepted and the wait gives the verdict.
    ASSERT_NE(NetConnect(client, peer), NetStatus::kError);
    EXPECT_EQ(NetWaitConnected(client, 5000), 1);
    NetCloseSocket(client);

    ::close(listener); // nobody listens on the port any more
    client = NetCreateTcpSocket();
    ASSERT_TRUE(NetSetNonBlocking(client));
    // A refusal may come from the connect at once or only from the wait; both are accepted.
    if (NetConnect(client, peer) != NetStatus::kError) {
        EXPECT_EQ(NetWaitConnected(client, 5000), -1);
    }
    NetCloseSocket(client);
    EXPECT_EQ(NetWaitConnected(kNoSocket, 0), -1);
}
