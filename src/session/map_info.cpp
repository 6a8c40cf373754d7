/*
 * Keeps a grid of numbers, one row per map type, filled from a text file and then overwritten row
 * by row from packets. Column reads go through the current row index, which either a plain set or
 * a packet moves. A packet also refreshes the session flags derived from its row.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/error_msg.h"
#include "common/client_locale.h"
#include "session/game_session.h"
#include "session/session_events.h"
#include "text/token_text_files.h"

namespace {

constexpr int kValueBytes = 15;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

// Any line end (LF, CR LF, a lone CR) separates values, comments end at the end of the file,
// and the last byte is read like the others.
bool CGameSession::LoadMapInfoTable() {
    std::vector<char> bytes;
    // Without the file, the Korean service reports an error and leaves the grid alone here, while
    // the others zero it.
    if (!TextFiles().ReadFile("MapInfoTable.scp", bytes)) {
        if (g_serviceType == kServiceKorea)
            ErrorMsg("Load MapInfoTable Failed!");
        else
            std::memset(m_mapInfo, 0, sizeof m_mapInfo);
        return false;
    }
    const size_t size = bytes.size();
    size_t p = 0;
    int base = 0, column = 0;
    // Stops at a full grid or at the end of the bytes; a short file leaves the remaining cells as
    // they were.
    while (base < kMapInfoRecords * kMapInfoColumns && p < size) {
        const char c = bytes[p];
        if (IsBlank(c)) {
            ++p;
            continue;
        }
        // Comments are recognised only where a value could start; a slash inside a value is read
        // as part of it.
        if (c == '/') {
            const char next = p + 1 < size ? bytes[p + 1] : '\0';
            if (next == '/') {
                while (p < size && bytes[p] != '\n' && bytes[p] != '\r')
                    ++p;
            } else if (next == '*') {
                p += 2;
                while (p < size && !(bytes[p] == '*' && p + 1 < size && bytes[p + 1] == '/'))
                    ++p;
                // The closing '/' is read again: "*//" opens a line comment, "*/*" a block.
                p = std::min(size, p + 1);
            } else {
                ++p;
            }
            continue;
        }
        // One byte longer than the text kept and zero-filled, so atoi finds an end. Characters
        // past the fifteenth are consumed but dropped.
        char value[kValueBytes + 1] = {};
        int n = 0;
        while (p < size && !IsBlank(bytes[p])) {
            if (n < kValueBytes)
                value[n++] = bytes[p];
            ++p;
        }
        m_mapInfo[base + column] = std::atoi(value);
        if (++column == kMapInfoColumns) {
            column = 0;
            base += kMapInfoColumns;
        }
    }
    return true;
}

int CGameSession::GetMapInfoColumn(int column) const {
    if (m_mapInfoIndex < 0 || m_mapInfoIndex >= kMapInfoRecords || column < 0 ||
        column >= kMapInfoColumns)
        return 0;
    return m_mapInfo[m_mapInfoIndex * kMapInfoColumns + column];
}

// The index is stored even when out of range; GetMapInfoColumn then returns 0 for each column.
bool CGameSession::SetMapInfoIndex(int mapType) {
    m_mapInfoIndex = mapType;
    return mapType >= 0 && mapType < kMapInfoRecords;
}

// Six bytes of header, with the map type in bytes 4 and 5, then one signed byte per column. At
// most 27 columns fit, so 33 bytes is the longest packet accepted; a shorter one leaves the later
// columns unchanged.
bool CGameSession::SetMapInfoRecord(const uint8_t* packet, size_t length) {
    if (!packet || length < 6 || length - 6 > size_t(kMapInfoColumns))
        return false;
    // Read as signed, so 0xFFFF becomes -1 and is refused.
    const int mapType = int16_t(uint16_t(packet[4] | (packet[5] << 8)));
    if (mapType < 0 || mapType >= kMapInfoRecords)
        return false;
    for (size_t i = 0; i + 6 < length; ++i)
        m_mapInfo[mapType * kMapInfoColumns + int(i)] = int8_t(packet[6 + i]);
    m_mapInfoIndex = mapType;
    m_minEffect = GetMapInfo15() != 0;
    m_mapPartyFoeFlag = GetMapInfo16() != 0;
    m_mapShowRankTime = GetMapInfo17() != 0;
    m_mapNoPartyRequests = GetMapInfo18() != 0;
    // The world's flags are only ever raised here.
    session_events::RaiseMapAttackFlags(GetMapInfo9() != 0, IsEntryQueueBlockedMap() != 0);
    return true;
}

void CGameSession::ClearMapInfoTable() {
    std::memset(m_mapInfo, 0, sizeof m_mapInfo);
}
