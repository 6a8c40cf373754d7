/*
 * Copies character records out of packets and edits fields in their raw bytes.
 */
#include "session/character_info.h"

#include <cstring>

void CHARACTER_INFO::Name(char (&out)[25]) const {
    std::memcpy(out, bytes + 78, 24);
    out[24] = 0;
}

void CHARACTER_INFO::MapToRsw() {
    char* map = reinterpret_cast<char*>(bytes + 112);
    size_t n = 0;
    while (n < 16 && map[n])
        ++n;
    // "prontera.gat" has 12 characters, so bytes 9 to 11 become "rsw"; four or fewer are left
    // alone.
    if (n <= 4)
        return;
    std::memcpy(map + n - 3, "rsw", 3);
}

CHARACTER_INFO ReadCharacterInfo(const uint8_t* bytes) {
    CHARACTER_INFO info;
    std::memcpy(info.bytes, bytes, CHARACTER_INFO::kSize);
    return info;
}
