#pragma once
// The session's maps: the current map and server time, the map tables loaded at start-up and the
// map-information records. Plain data held by value in CGameSession, which reads them under the
// same names.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "session/map_tables.h"

struct MapState {
    std::string m_memorialDunName;
    // The memorial dungeon's queue place and times, and its state: 0 queued, 1 running with
    // time left to enter, 2 running without, 3 vanished.
    int m_memorialQueuePosition = 0;
    uint32_t m_memorialDestroyTime = 0;
    uint32_t m_memorialEnterTimeLimit = 0;
    int m_memorialState = 0;
    void ClearMemorialStatus() {
        m_memorialDunName.clear();
        m_memorialQueuePosition = 0;
        m_memorialDestroyTime = m_memorialEnterTimeLimit = 0;
        m_memorialState = 0;
    }
    int32_t m_serverTimeOffset = 0;
    char m_curMap[20] = {};
    int m_lateTickCount = 0;
    int m_worldMapScaled = 0;
    int m_worldMapGroupCount = -1;
    std::vector<MapValueEntry> m_viewPoints;
    std::vector<MapValueEntry> m_fogParameters;
    std::vector<const char*> m_indoorMaps;
    std::map<std::string, MapRect> m_mapPosAll;
    std::vector<std::map<std::string, MapRect>> m_mapPosGroups;
    std::map<int, MapRect> m_mapGroupBoxes;
    std::vector<std::pair<const char*, const char*>> m_mapNames;
    std::vector<std::pair<const char*, const char*>> m_mapBgmNames;
    std::vector<std::pair<const char*, uint8_t>> m_mapObjLights;
    static constexpr int kMapInfoRecords = 30;
    static constexpr int kMapInfoColumns = 27;
    int m_mapInfoIndex = 0;
    int32_t m_mapInfo[kMapInfoRecords * kMapInfoColumns] = {};
    int m_minEffect = 0;
    int m_minEffectChoice = 0;
    int m_mapPartyFoeFlag = 0;
    int m_mapShowRankTime = 0;
    int m_mapNoPartyRequests = 0;
    // The two team scores drawn on the screen and the cell of the store the store search found;
    // -1 hides them.
    int m_teamScoreA = -1;
    int m_teamScoreB = -1;
    int m_storeSearchMarkX = -1;
    int m_storeSearchMarkY = -1;
};
