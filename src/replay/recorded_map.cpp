#include "replay/recorded_map.h"

#include <cstring>
#include <string>

#include "files/altitude.h"
#include "files/file_error.h"
#include "files/world.h"

bool IsStartCellOnRecordedMap(const ReplayHeaderInfo& header) {
    const std::string map(header.mapName, strnlen(header.mapName, sizeof header.mapName));
    // The map's own loads show what is wrong with its files, once, when it is entered.
    FileErrorReach quiet(FileErrorReachKind::kNone);
    C3dWorldRes world;
    if (map.empty() || !world.Load((map + ".rsw").c_str()) || world.m_altitudeFile.empty())
        return true;
    C3dAttr grid;
    if (!grid.Load(world.m_altitudeFile.c_str()))
        return true;
    return header.cellX >= 0 && header.cellX < grid.m_width && header.cellY >= 0 &&
           header.cellY < grid.m_height;
}
