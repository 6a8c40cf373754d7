/*
 * Walks the system's interface list for the first link-layer entry that is no loopback and carries
 * a six-byte, non-zero hardware address, copies that address out and frees the list; the caller's
 * buffer stays untouched when none fits.
 */
#include "platform/net/adapter_address.h"

#include <cstring>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

bool NetGetAdapterAddress(uint8_t address[6]) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return false;
    }
    bool found = false;
    for (ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
        // An entry may have no address, so null is tested first.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET ||
            (entry->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen != 6) {
            continue;
        }
        static const uint8_t kZero[6] = {};
        if (std::memcmp(link->sll_addr, kZero, 6) == 0) {
            continue;
        }
        std::memcpy(address, link->sll_addr, 6);
        found = true;
    }
    ::freeifaddrs(list);
    return found;
}
