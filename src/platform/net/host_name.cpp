/*
 * Wraps the system's name calls for IPv4: a name to its first address, an address to dotted text,
 * and the local machine's name; addresses stay in network byte order throughout, and failure gives
 * false or an empty string.
 */
#include "platform/net/host_name.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

bool NetResolveHostV4(const char* name, uint32_t* address) {
    if (name == nullptr || address == nullptr || name[0] == '\0') {
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* list = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &list) != 0 || list == nullptr) {
        return false;
    }
    // The caller's address is written only on a match, and leaving by break still frees the list.
    bool found = false;
    for (addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addr != nullptr) {
            *address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr;
            found = true;
            break;
        }
    }
    ::freeaddrinfo(list);
    return found;
}

std::string NetDottedTextOf(uint32_t address) {
    in_addr addr{};
    addr.s_addr = address;
    char text[INET_ADDRSTRLEN] = {};
    if (::inet_ntop(AF_INET, &addr, text, sizeof text) == nullptr) {
        return std::string();
    }
    return std::string(text);
}

std::string NetLocalHostName(int maxLength) {
    // One byte is held back from the call, so the zeroed buffer ends the text even when a long
    // name is cut.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return std::string();
    }
    std::string result(name);
    if (maxLength >= 0 && result.size() > static_cast<size_t>(maxLength)) {
        result.resize(static_cast<size_t>(maxLength));
    }
    return result;
}
